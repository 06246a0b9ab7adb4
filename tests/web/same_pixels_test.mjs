// The page shows the pictures it takes from the module pixel for pixel as the desktop does: the
// desktop's session (tests/desktop_pixels.cpp) is replayed in the page from the same seed, with
// the page's clock and timer held by the test, and every picture the desktop took is compared
// with the page's canvas. The one exception is a gauge's percent text, which each shell draws
// with its own font: there, each must invert the module's bar under its own glyphs only, by the
// share of each pixel they cover.
// With --without-simd, Chromium's engine runs as on a processor without the instructions that its
// WebAssembly SIMD needs, so that the page must take the module built without SIMD.
//   node same_pixels_test.mjs PAGE_DIR DESKTOP_PIXELS [--without-simd]
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import puppeteer from "puppeteer-core";
import { chromiumOptions, curveInks, openPage, serve } from "./serve.mjs";

const [pageDir, desktopPixels, simdOption] = process.argv.slice(2);
const withoutSimd = simdOption === "--without-simd";
const expectedModule = withoutSimd ? "ostrel_module_without_simd.wasm" : "ostrel_module.wasm";

// The wall clock the page starts on, and the seed the module's start-up makes of it (the
// microseconds, folded to 32 bits).
const wallClock = 1_700_000_000_000;
const micros = BigInt(wallClock) * 1000n;
const seed = Number((micros ^ (micros >> 32n)) & 0xffffffffn);

const out = path.join(mkdtempSync(path.join(tmpdir(), "ostrel-pixels-")), "desktop.json");
execFileSync(desktopPixels, [String(seed), out], {
  env: { ...process.env, QT_QPA_PLATFORM: "offscreen" },
  stdio: ["ignore", "inherit", "inherit"],
});
const desktop = JSON.parse(readFileSync(out, "utf8"));
const rgba = (base64) => new Uint8Array(Buffer.from(base64, "base64"));

let server, browser, page, errors;
const taken = {};
before(async () => {
  server = await serve(pageDir);
  browser = await puppeteer.launch(
    withoutSimd
      ? { ...chromiumOptions, args: [...chromiumOptions.args, "--js-flags=--no-enable-sse4-1"] }
      : chromiumOptions,
  );
});
after(async () => {
  await browser?.close();
  server?.close();
});

test(`the page runs the engine itself and takes ${expectedModule}`, async () => {
  ({ page, errors } = await openPage(browser));
  const modules = [];
  page.on("request", (request) => {
    const file = path.basename(new URL(request.url()).pathname);
    if (file.endsWith(".wasm")) modules.push(file);
  });
  // The main window's own size, at which the page shows it pixel for pixel.
  await page.setViewport({ width: 897, height: 643 });
  // The clock stands still and the page's timer fires only when the test says so. The engine runs
  // on the page's thread, as where a browser has no worker for it, since a worker's clock is its
  // own: each tick is then answered and shown before the next one fires.
  await page.evaluateOnNewDocument((wallClock) => {
    delete window.Worker;
    Date.now = () => wallClock;
    window.setInterval = (callback) => {
      window.fireTimer = callback;
      return 1;
    };
    window.clearInterval = () => {};
  }, wallClock);
  await page.goto(server.address);
  // Polled on animation frames: the page's timers are the test's now.
  await page.waitForFunction(() => window.ostrel && window.fireTimer, { polling: "raf" });
  assert.ok(
    (await page.evaluate(() => window.ostrel.engineInWorker)) === false,
    "without a worker the page runs the engine itself",
  );
  assert.ok(
    modules.length === 1 && modules[0] === expectedModule,
    `the page takes ${expectedModule} (it asked for ${modules.join(", ") || "no module"})`,
  );
});

test("the page replays the desktop's session", async () => {
  // A canvas's pixels, or those of the spin button's halves stacked as the button shows them.
  const pixelsOf = (id) =>
    page.evaluate((id) => {
      const element = document.getElementById(id);
      // A control's canvases (the spin button's two halves), not a picture of its own within it
      // (the trend window's 1/M, which has its id).
      const canvases =
        element.tagName === "CANVAS"
          ? [element]
          : [...element.querySelectorAll("canvas")].filter((canvas) => !canvas.id);
      const width = canvases[0].width;
      let rows = [];
      for (const canvas of canvases)
        rows = rows.concat(
          Array.from(canvas.getContext("2d").getImageData(0, 0, width, canvas.height).data),
        );
      return { width, height: rows.length / 4 / width, rgba: rows };
    }, id);

  for (const [what, arg] of desktop.steps) {
    if (what === "tick")
      await page.evaluate((n) => {
        for (let i = 0; i < n; ++i) window.fireTimer();
      }, Number(arg));
    if (what === "click") await page.click("#" + arg);
    if (what === "key") await page.keyboard.press(arg.toLowerCase());
    if (what === "take") {
      // What the steps before asked for is answered and on the screen: the answers' pictures are
      // painted once a frame, so a picture is read after the frame that follows the last answer.
      await page.evaluate(() =>
        window.ostrel
          .settled()
          .then(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))),
      );
      // A picture taken again later is named after its control, a blank and when.
      const [id] = arg.split(" ");
      taken[arg] = id.startsWith("Form") ? await formPixels(page, id) : await pixelsOf(id);
      if (id === "Trend") {
        const { black } = curveInks(taken[arg].rgba);
        assert.ok(black > 20, `${arg} has the count's curve (${black} pixels)`);
      }
      if (id === "Approach") {
        const { black } = curveInks(taken[arg].rgba);
        assert.ok(black > 8, `${arg} has its noted readings' points (${black} pixels)`);
      }
      if (desktop.pictures[arg].bare) taken[arg].bare = await barePixels(page, id);
    }
    if (what === "hold") {
      const upper = await page.$eval(`#${arg} canvas`, (e) => {
        const r = e.getBoundingClientRect();
        return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
      });
      await page.mouse.move(upper.x, upper.y);
      await page.mouse.down();
      taken[arg + " held"] = await pixelsOf(arg);
      await page.mouse.up();
    }
  }

  assert.deepEqual(errors, [], "no script errors");
});

for (const [name, expected] of Object.entries(desktop.pictures)) {
  test(`${name} shows the desktop's pixels`, () => {
    const shown = taken[name];
    const want = rgba(expected.rgba);
    assert.ok(
      shown.width === expected.width && shown.height === expected.height,
      `${name}: ${shown.width} x ${shown.height} in the page, ${expected.width} x ` +
        `${expected.height} on the desktop`,
    );
    if (expected.bare) return compareGauge(name, shown, want, rgba(expected.bare));
    const ignored = shown.ignored ?? [];
    let differing = 0,
      compared = 0;
    for (let i = 0; i < want.length; i += 4) {
      const x = (i / 4) % shown.width,
        y = Math.floor(i / 4 / shown.width);
      if (ignored.some((r) => x >= r.left && x < r.right && y >= r.top && y < r.bottom)) continue;
      ++compared;
      differing += [0, 1, 2].some((c) => shown.rgba[i + c] !== want[i + c]);
    }
    assert.ok(
      differing === 0,
      `${name}: ${compared} pixels as on the desktop (${differing} differ)`,
    );
  });
}

test("every control stands, shows and reads as on the desktop", () =>
  compareControls(page, desktop.controls));

// The plot window's canvas, with the boxes of its legend's texts, which the toolkits' fonts draw
// over it, left out (a few pixels wider on every side, for the fonts' different advances).
async function formPixels(page, id) {
  const pixels = await page.evaluate((id) => {
    const canvas = document.querySelector(`#${id} canvas`);
    // In the window's own pixels, whatever the page's scale.
    const ignored = [...document.querySelectorAll(`#${id} .label`)].map((label) => ({
      left: label.offsetLeft - canvas.offsetLeft - 4,
      right: label.offsetLeft + label.offsetWidth - canvas.offsetLeft + 4,
      top: label.offsetTop - canvas.offsetTop - 2,
      bottom: label.offsetTop + label.offsetHeight - canvas.offsetTop + 2,
    }));
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    return { width: canvas.width, height: canvas.height, rgba: [...data], ignored };
  }, id);
  const { red, black } = curveInks(pixels.rgba);
  assert.ok(red > 50 && black > 50, `${id} has its curves (${red}, ${black})`);
  return pixels;
}

// The gauge as the module's rules draw it, before the page's font inverts its text.
function barePixels(page, id) {
  return page.evaluate(async (id) => {
    const { width, height } = document.getElementById(id);
    const picture = await window.ostrel.picture(
      width,
      height,
      "ostrel_gauge",
      ...[id, width, height, width, height, 0],
    );
    return [...picture.data];
  }, id);
}

// A gauge: the module's bar the same pixels in both shells, and each shell's shown gauge that bar
// inverted where its own glyphs stand, at nearly the same place.
function compareGauge(name, shown, desktopShown, desktopBare) {
  const pageBare = shown.bare;
  let bareDiffers = 0;
  for (let i = 0; i < desktopBare.length; i += 4)
    bareDiffers += [0, 1, 2].some((c) => pageBare[i + c] !== desktopBare[i + c]);
  assert.ok(
    bareDiffers === 0,
    `${name}: the module's bar is the desktop's (${bareDiffers} differ)`,
  );
  const glyphBox = (picture, bare) => {
    const box = { left: Infinity, right: -1, top: Infinity, bottom: -1, count: 0, notInverted: 0 };
    for (let i = 0; i < bare.length; i += 4) {
      if ([0, 1, 2].every((c) => picture[i + c] === bare[i + c])) continue;
      const x = (i / 4) % shown.width,
        y = Math.floor(i / 4 / shown.width);
      // Inverted by the share of the pixel its glyph covers: each channel between the bar's and
      // its inverse.
      box.notInverted += [0, 1, 2].some(
        (c) =>
          picture[i + c] < Math.min(bare[i + c], 255 - bare[i + c]) ||
          picture[i + c] > Math.max(bare[i + c], 255 - bare[i + c]),
      );
      box.count += 1;
      Object.assign(box, {
        left: Math.min(box.left, x),
        right: Math.max(box.right, x + 1),
        top: Math.min(box.top, y),
        bottom: Math.max(box.bottom, y + 1),
      });
    }
    return box;
  };
  const inPage = glyphBox(shown.rgba, pageBare);
  const onDesktop = glyphBox(desktopShown, desktopBare);
  assert.ok(
    inPage.notInverted === 0 && onDesktop.notInverted === 0,
    `${name}: only pixels inverted, wholly or in part, differ from the bar (${inPage.count} in the page, ` +
      `${onDesktop.count} on the desktop)`,
  );
  const near = (a, b) => Math.abs(a - b) <= 2;
  assert.ok(
    inPage.count === 0
      ? onDesktop.count === 0
      : ["left", "right", "top", "bottom"].every((side) => near(inPage[side], onDesktop[side])),
    `${name}: the percent text stands at the same place within 2 pixels ` +
      `(page ${JSON.stringify(inPage)}, desktop ${JSON.stringify(onDesktop)})`,
  );
}

// Every control of the table's windows as the page shows it beside the desktop, by its id: its
// box in its window's client area (a control sized by its content, its left and top), whether
// it is shown, its place in the keyboard's round, and what assistive tools read of it, its name
// and its role.
async function compareControls(page, desktopControls) {
  // What assistive tools read of a label or a gauge follows what it shows within a while.
  await page.waitForFunction(
    () =>
      [...document.querySelectorAll(".label > .spoken.caption")].every(
        (spoken) => spoken.textContent === spoken.parentElement.firstElementChild.textContent,
      ) &&
      [...document.querySelectorAll('[role="meter"]')].every(
        (meter) =>
          meter.getAttribute("aria-valuenow") === String(window.ostrel.models()[meter.id].percent),
      ),
    { timeout: 30000 },
  );
  const first = Object.entries(desktopControls).find(([, c]) => c.tab === 1)[0];
  await page.focus(`#${first}`);
  const round = [first];
  for (let i = 0; i < Object.keys(desktopControls).length; ++i) {
    await page.keyboard.press("Tab");
    const id = await page.evaluate(() => document.activeElement.closest("[id]")?.id);
    if (id === first || !(id in desktopControls)) break;
    round.push(id);
  }
  // The page's roles by the desktop's names; a gauge is a meter in the page (Qt has no such role),
  // and the rod drive a group of its halves (Orca's review reaches no half of a browser's spin
  // button).
  const kRoles = {
    img: "image",
    StaticText: "text",
    generic: "text",
    LabelText: "text",
    meter: "progressbar",
    group: "spinbutton",
  };
  // What a screen reader reads of an element: a text's words, or the control it wraps (a check
  // box inside its caption's label).
  const plain = (node) => ["generic", "none", "LabelText", "StaticText"].includes(node.role);
  const words = (node) =>
    node.role === "StaticText" ? node.name : (node.children ?? []).map(words).join("");
  const readAs = (node) => {
    const wrapped = (node.children ?? []).find((child) => !plain(child));
    if (plain(node) && wrapped) return wrapped;
    return plain(node) ? { role: "StaticText", name: node.name || words(node) } : node;
  };
  const differ = [];
  for (const [id, want] of Object.entries(desktopControls)) {
    const handle = await page.$(`#${id}`);
    const shown = await page.evaluate((e) => {
      const visible = e.getClientRects().length > 0;
      const { offsetLeft, offsetTop, offsetWidth, offsetHeight } = e;
      return { visible, box: [offsetLeft, offsetTop, offsetWidth, offsetHeight] };
    }, handle);
    const read = readAs(
      (await page.accessibility.snapshot({ root: handle, interestingOnly: false })) ?? {},
    );
    const got = {
      shown: shown.visible,
      box: want.sized ? shown.box.slice(0, 2) : shown.box,
      tab: round.indexOf(id) + 1,
      name: (read.name ?? "").trim(),
      description: read.description ?? "",
      role: read.role === undefined ? "none" : (kRoles[read.role] ?? read.role),
    };
    const expected = {
      shown: want.shown,
      box: want.sized ? want.box.slice(0, 2) : want.box,
      tab: want.tab,
      name: want.name.trim(),
      description: want.description,
      role: want.role,
    };
    const unseen = { box: [], name: "", description: "", role: "" };
    if (!want.shown) Object.assign(got, unseen);
    if (!want.shown) Object.assign(expected, unseen);
    if (JSON.stringify(got) !== JSON.stringify(expected))
      differ.push(`${id}: page ${JSON.stringify(got)}, desktop ${JSON.stringify(expected)}`);
  }
  assert.ok(
    differ.length === 0,
    `all ${Object.keys(desktopControls).length} controls stand, take the keyboard and read in ` +
      `the page as on the desktop${differ.length ? ":\n  " + differ.join("\n  ") : ""}`,
  );
}
