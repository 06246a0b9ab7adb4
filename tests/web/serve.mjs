// What the page's tests and benchmark share: a static server of one folder on the loopback
// address, headless Chromium as this machine runs it, a page that keeps its script errors, and
// the tests' checks.
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import http from "node:http";
import path from "node:path";

const types = {
  ".html": "text/html",
  ".js": "text/javascript",
  ".css": "text/css",
  ".wasm": "application/wasm",
  ".ttf": "font/ttf",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};

// Resolves to { address, port, close } once the server listens on `port` (a free one where 0).
// `headers` go with every file served. With `precompressed`, a file's brotli or gzip copy beside
// it goes to a browser that takes it, as a server set up as the README says sends it. Closed, it
// drops its open connections too, as a network gone would. The files whose names `held` matches
// are answered only once `release()` has been called (`heldAsked()` counts the requests held).
export async function serve(
  folder,
  headers = {},
  port = 0,
  { precompressed = false, held = null } = {},
) {
  let release,
    heldAsked = 0;
  const released = new Promise((resolve) => (release = resolve));
  const server = http.createServer(async (request, response) => {
    // A query is the page's own (a static server serves the file whatever follows it).
    const { pathname } = new URL(request.url, "http://localhost");
    const name = pathname === "/" ? "index.html" : pathname.slice(1);
    if (held?.test(name)) {
      ++heldAsked;
      await released;
    }
    const file = path.join(folder, path.basename(name));
    const accepted = request.headers["accept-encoding"] ?? "";
    const encodings = precompressed
      ? [
          ["br", ".br"],
          ["gzip", ".gz"],
        ].filter(([encoding]) => accepted.includes(encoding))
      : [];
    try {
      let body = null,
        encoding = null;
      for (const [name, ending] of encodings) {
        body = await readFile(file + ending).catch(() => null);
        if (body) {
          encoding = name;
          break;
        }
      }
      body ??= await readFile(file);
      response.writeHead(200, {
        "Content-Type": types[path.extname(name)] ?? "text/plain",
        ...(encoding ? { "Content-Encoding": encoding, Vary: "Accept-Encoding" } : {}),
        ...headers,
      });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(port, "127.0.0.1", resolve));
  return {
    address: `http://127.0.0.1:${server.address().port}/`,
    port: server.address().port,
    release,
    heldAsked: () => heldAsked,
    close: () => {
      server.close();
      server.closeAllConnections();
    },
  };
}

// The headers that make a page cross-origin isolated, so that its clocks give microseconds, not
// tenths of a millisecond.
export const crossOriginIsolated = {
  "Cross-Origin-Opener-Policy": "same-origin",
  "Cross-Origin-Embedder-Policy": "require-corp",
};

// Headless Chromium as this machine runs it: no sandbox for root, no network of its own.
export const chromiumOptions = {
  executablePath: "/usr/bin/chromium",
  headless: true,
  args: [
    "--no-sandbox",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
  ],
};

// A new page at the desktop's size, with the script errors it raises.
export async function openPage(browser) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 1024 });
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  return { page, errors };
}

// For the benchmarks: once a page sets `window.afterTick`, it runs whenever the page has taken a
// tick's answer from its engine's worker (to refill the store after every tick, from here, not
// from the page).
export function runAfterEveryTick(page) {
  return page.evaluateOnNewDocument(() => {
    const onmessage = Object.getOwnPropertyDescriptor(Worker.prototype, "onmessage");
    Object.defineProperty(Worker.prototype, "onmessage", {
      ...onmessage,
      set(handler) {
        onmessage.set.call(this, (event) => {
          handler(event);
          if (event.data.tick && window.afterTick) window.afterTick();
        });
      },
    });
  });
}

// A step's check: the tests are cases of Node's test runner, which names the case that failed.
export function check(condition, what) {
  assert.ok(condition, what);
}

// How many pixels of an R, G, B, A array are the curves' pure red and pure black.
export function curveInks(rgba) {
  let red = 0,
    black = 0;
  for (let i = 0; i < rgba.length; i += 4) {
    red += rgba[i] === 255 && rgba[i + 1] === 0 && rgba[i + 2] === 0;
    black += rgba[i] === 0 && rgba[i + 1] === 0 && rgba[i + 2] === 0;
  }
  return { red, black };
}

// What the screen shows in a part of the page, as the compositor drew it: R, G, B, A a pixel,
// at the device's pixel ratio.
export async function screenPixels(page, clip) {
  const png = await page.screenshot({ clip, encoding: "base64" });
  const { width, height, base64 } = await page.evaluate(async (png) => {
    const image = await createImageBitmap(
      await (await fetch("data:image/png;base64," + png)).blob(),
    );
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const data = context.getImageData(0, 0, image.width, image.height).data;
    let text = "";
    for (let i = 0; i < data.length; i += 0x8000)
      text += String.fromCharCode(...data.subarray(i, i + 0x8000));
    return { width: image.width, height: image.height, base64: btoa(text) };
  }, png);
  return { width, height, rgba: new Uint8Array(Buffer.from(base64, "base64")) };
}

// Where an element stands in the viewport.
export function rectOf(page, selector) {
  return page.$eval(selector, (e) => {
    const { left, top, right, bottom } = e.getBoundingClientRect();
    return { left, top, right, bottom };
  });
}

export function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// Each caption button shown, its name and size on the screen: none is to be under a finger's
// 24 x 24 pixels.
export function captionButtons(page) {
  return page.$$eval(".caption button", (buttons) =>
    buttons
      .filter((b) => b.getClientRects().length > 0)
      .map((b) => {
        const { width, height } = b.getBoundingClientRect();
        return { name: `${b.closest(".window").id} ${b.className}`, width, height };
      }),
  );
}
export const kFingerPixels = 24;
export function checkCaptionButtons(buttons, where) {
  const small = buttons.filter((b) => Math.min(b.width, b.height) < kFingerPixels - 0.01);
  const sizes = buttons.map((b) => `${b.name} ${b.width.toFixed(1)} x ${b.height.toFixed(1)}`);
  assert.ok(
    buttons.length > 0 && small.length === 0,
    `${where}: every caption button is at least ${kFingerPixels} x ${kFingerPixels} (${sizes.join(", ")})`,
  );
}
