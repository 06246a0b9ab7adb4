// The main window stands before the module has started, as the module would first show it, and
// nothing moves when the module takes over: the server holds the module back while the page is
// looked at, then lets it go. The page is kept hidden from the engine (as a page opened behind
// another is), so that no tick runs and the window the module takes over is its first; the
// viewport is the main window's size, where the page shows it at its own.
//   node page_first_window_test.mjs PAGE_DIR SCREENS_DIR
import { mkdir, writeFile } from "node:fs/promises";
import assert from "node:assert/strict";
import { test } from "node:test";
import { screenPixels } from "./serve.mjs";
import { servedToABrowser } from "./cases.mjs";

const [pageDir, screensDir] = process.argv.slice(2);
await mkdir(screensDir, { recursive: true });
let server, browser, page, standing, first, beforeModule, beforePixels;
const errors = [];
servedToABrowser(pageDir, (started) => ({ server, browser } = started), {}, 0, {
  held: /^ostrel_module/,
});

// Where a picture stands in the window's pixels, and how many of its pixels differ.
const inWindow = (id, boxes) => {
  const [x, y, width, height] = boxes[id];
  return { x: x - beforeModule.window.x, y: y - beforeModule.window.y, width, height };
};
const differing = (a, b, box = { x: 0, y: 0, width: a.width, height: a.height }) => {
  let count = 0;
  for (let y = Math.max(0, Math.round(box.y)); y < Math.min(a.height, box.y + box.height); ++y)
    for (let x = Math.max(0, Math.round(box.x)); x < Math.min(a.width, box.x + box.width); ++x) {
      const i = 4 * (y * a.width + x);
      count += [0, 1, 2].some((c) => a.rgba[i + c] !== b.rgba[i + c]);
    }
  return count;
};

test("the main window stands, with its first pictures, while the module is held back", async () => {
  page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 1024 });
  page.on("pageerror", (e) => errors.push(e.message));
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(Document.prototype, "hidden", { get: () => true });
  });
  const asked = Date.now();
  await page.goto(server.address);

  // Every control of the main window with its box, and the window's pixels as the screen shows.
  standing = () =>
    page.evaluate(async () => {
      await document.fonts.ready;
      await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
      const boxes = {};
      for (const element of document.querySelectorAll("#Form1 [id]")) {
        const { x, y, width, height } = element.getBoundingClientRect();
        boxes[element.id] = [x, y, width, height].map((n) => Math.round(n * 100) / 100);
      }
      const { x, y, width, height } = document.getElementById("Form1").getBoundingClientRect();
      return { boxes, window: { x, y, width, height } };
    });
  await page.waitForSelector("#Form1 #Image2", { timeout: 60000 });
  const outer = await page.$eval("#Form1", (w) => ({
    width: w.offsetWidth,
    height: w.offsetHeight,
  }));
  await page.setViewport(outer);
  await page.waitForFunction(
    (width) => Math.round(document.getElementById("Form1").getBoundingClientRect().width) === width,
    { timeout: 60000 },
    outer.width,
  );
  beforeModule = await standing();
  const stoodAfter = Date.now() - asked;
  beforePixels = await screenPixels(page, beforeModule.window);
  await writeFile(
    `${screensDir}/before-the-module.png`,
    await page.screenshot({ clip: beforeModule.window }),
  );
  assert.ok(
    server.heldAsked() > 0 && (await page.evaluate(() => window.ostrel === undefined)),
    `the window stands while the module is held back (${server.heldAsked()} requests held), ` +
      `${stoodAfter} ms after the page was asked for`,
  );
  first = await page.evaluate(async () => (await import("./first_window.js")).default);
  const missing = first.design.windows[0].controls
    .filter((c) => c.kind !== "timer" && !beforeModule.boxes[c.id])
    .map((c) => c.id);
  assert.ok(
    missing.length === 0,
    `every control of the main window stands (${missing.join(", ")})`,
  );

  // Each first picture stands where its control is, pixel for pixel, clipped to its box.
  const firstPictures = await page.evaluate(async (pictures) => {
    const decoded = {};
    for (const [id, address] of Object.entries(pictures)) {
      const image = await createImageBitmap(await (await fetch(address)).blob());
      const context = new OffscreenCanvas(image.width, image.height).getContext("2d");
      context.drawImage(image, 0, 0);
      const { width, height, data } = context.getImageData(0, 0, image.width, image.height);
      decoded[id] = { width, height, rgba: [...data] };
    }
    return decoded;
  }, first.pictures);
  for (const [id, picture] of Object.entries(firstPictures)) {
    if (!(beforeModule.boxes[id]?.[2] > 0)) continue; // not shown at the start
    const box = inWindow(id, beforeModule.boxes);
    const width = Math.min(picture.width, Math.round(box.width));
    const height = Math.min(picture.height, Math.round(box.height));
    let differ = 0;
    for (let y = 0; y < height; ++y)
      for (let x = 0; x < width; ++x) {
        const i = 4 * (y * picture.width + x);
        const j = 4 * ((Math.round(box.y) + y) * beforePixels.width + Math.round(box.x) + x);
        differ += [0, 1, 2].some((c) => picture.rgba[i + c] !== beforePixels.rgba[j + c]);
      }
    assert.ok(
      differ === 0,
      `${id} shows its first picture, ${width} x ${height} (${differ} differ)`,
    );
  }
});

test("nothing moves when the module takes over", async () => {
  server.release();
  await page.waitForFunction(() => window.ostrel, { timeout: 120000, polling: 50 });
  await page.evaluate(() => window.ostrel.settled());
  const after = await standing();
  const afterPixels = await screenPixels(page, after.window);
  await writeFile(
    `${screensDir}/after-the-module.png`,
    await page.screenshot({ clip: after.window }),
  );
  const moved = Object.keys(beforeModule.boxes).filter(
    (id) => JSON.stringify(beforeModule.boxes[id]) !== JSON.stringify(after.boxes[id]),
  );
  assert.ok(
    moved.length === 0,
    `no control moves when the module takes over (${moved.join(", ")})`,
  );
  const models = await page.evaluate(() => window.ostrel.models());
  const differentEntries = Object.keys(first.changes).filter(
    (id) => JSON.stringify(first.changes[id]) !== JSON.stringify(models[id]),
  );
  assert.ok(
    differentEntries.length === 0,
    `the module's first entries are those written at build time (${differentEntries.join(", ")})`,
  );
  const withoutFaces = (design) =>
    JSON.stringify(design, (key, value) => (key === "faces" ? undefined : value));
  assert.ok(
    withoutFaces(await page.evaluate(() => window.ostrel.design)) === withoutFaces(first.design),
    "the module describes the windows as written at build time",
  );
  // The gauges' percent text is drawn in the page's font by the engine and by the build's tool
  // alike, smoothed a little differently; every other pixel is the same.
  const gauges = first.design.windows[0].controls.filter((c) => c.kind === "gauge");
  const inGauges = gauges.reduce(
    (n, { id }) =>
      n + (after.boxes[id] ? differing(beforePixels, afterPixels, inWindow(id, after.boxes)) : 0),
    0,
  );
  let mostApart = 0; // the largest difference of a colour's value in a pixel of the gauges
  for (const { id } of gauges) {
    if (!after.boxes[id]) continue;
    const { x, y, width, height } = inWindow(id, after.boxes);
    for (let row = y; row < y + height; ++row)
      for (let column = x; column < x + width; ++column) {
        const i = 4 * (row * afterPixels.width + column);
        for (const c of [0, 1, 2])
          mostApart = Math.max(
            mostApart,
            Math.abs(beforePixels.rgba[i + c] - afterPixels.rgba[i + c]),
          );
      }
  }
  const all = differing(beforePixels, afterPixels);
  assert.ok(
    all - inGauges === 0 && mostApart <= 64,
    `the window's pixels stay as they stood: ${all - inGauges} differ outside the gauges; ` +
      `${inGauges} of the gauges' percent texts, smoothed apart by at most ${mostApart} of 255`,
  );
  assert.deepEqual(errors, [], "no script error");
});
