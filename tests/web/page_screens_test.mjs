// The page on the screens a class has, from a turned tablet to a projector (a narrow or upright
// screen has a test of its own, page_phone_test.mjs): the main window whole and unscrolled in
// the viewport, the core view in nothing but its own colours (unsmoothed at any scale), every
// caption button a finger's size, and the plot windows kept within reach, closed by Escape with
// the focus given back.
// When the viewport changes under a held rod drive, the rod stops; under a plot window, the
// window stays within reach.
//   node page_screens_test.mjs PAGE_DIR SCREENSHOT_DIR
import { mkdirSync } from "node:fs";
import path from "node:path";
import assert from "node:assert/strict";
import { test } from "node:test";
import { captionButtons, checkCaptionButtons, rectOf, screenPixels, sleep } from "./serve.mjs";
import { servedToABrowser } from "./cases.mjs";

const [pageDir, screenshots] = process.argv.slice(2);
mkdirSync(screenshots, { recursive: true });

const screens = [
  {
    name: "tablet-turned",
    width: 1024,
    height: 768,
    deviceScaleFactor: 2,
    isMobile: true,
    hasTouch: true,
  },
  { name: "laptop", width: 1024, height: 640, deviceScaleFactor: 1 },
  { name: "school-laptop", width: 1366, height: 768, deviceScaleFactor: 1 },
  { name: "desktop", width: 1280, height: 1024, deviceScaleFactor: 1 },
  { name: "projector", width: 1920, height: 1080, deviceScaleFactor: 1 },
  { name: "projector-4k", width: 3840, height: 2160, deviceScaleFactor: 1 },
];

let server, browser;
servedToABrowser(pageDir, (started) => ({ server, browser } = started));

for (const screen of screens) {
  test(`the page on a ${screen.name}, ${screen.width} x ${screen.height}`, async () => {
    const page = await browser.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    await page.setViewport(screen);
    await page.goto(server.address);
    await page.waitForFunction(() => window.ostrel && window.ostrel.ticks >= 2, { polling: 50 });
    const where = `at ${screen.width} x ${screen.height}`;

    const fit = await page.evaluate(() => {
      const r = document.getElementById("Form1").getBoundingClientRect();
      const root = document.documentElement;
      return {
        // To within a rounding of the scale.
        inside:
          r.left > -0.5 &&
          r.top > -0.5 &&
          r.right < root.clientWidth + 0.5 &&
          r.bottom < root.clientHeight + 0.5,
        scrolled: window.scrollX !== 0 || window.scrollY !== 0,
        scrollable: root.scrollWidth > root.clientWidth || root.scrollHeight > root.clientHeight,
        share: Math.max(r.width / root.clientWidth, r.height / root.clientHeight),
      };
    });
    assert.ok(
      fit.inside && !fit.scrolled && !fit.scrollable && fit.share > 0.75,
      `${where} the main window stands whole and unscrolled, filling ${(fit.share * 100).toFixed(0)} % ` +
        `of the viewport`,
    );

    // The view on screen has no colour its own pixels do not have: no smoothing at this scale.
    // Its own colours are read from the module's picture of it before the screen is taken and
    // after, with the neutrons' pens (a tick between may show a neutron of a kind neither
    // picture has), since the engine ticks on in its worker meanwhile.
    const pens = ["255,0,0", "0,0,0", "255,255,255"]; // fast, thermal, a square's inside
    const ownColours = () =>
      page.$eval("#Image1", async (e) => {
        const { data } = await window.ostrel.picture(e.width, e.height, "ostrel_picture", "Image1");
        const colours = new Set();
        for (let i = 0; i < data.length; i += 4) colours.add(data.slice(i, i + 3).join());
        return [...colours];
      });
    const clip = await page.$eval("#Image1", (e) => {
      const r = e.getBoundingClientRect();
      const inset = r.width / 50; // off the view's edge, where it meets the window
      return {
        x: r.left + inset,
        y: r.top + inset,
        width: r.width - 2 * inset,
        height: r.height - 2 * inset,
      };
    });
    const before = await ownColours();
    const shown = await screenPixels(page, clip);
    const own = new Set([...before, ...(await ownColours()), ...pens]);
    const foreign = { count: 0, pixels: shown.width * shown.height };
    for (let i = 0; i < shown.rgba.length; i += 4)
      foreign.count += !own.has(shown.rgba.slice(i, i + 3).join());
    assert.ok(
      foreign.count === 0,
      `${where} the core view shows only its own colours (${foreign.count} of ${foreign.pixels} ` +
        `screen pixels are not)`,
    );
    await page.screenshot({ path: path.join(screenshots, `${screen.name}.png`) });
    await gaugeTextIsSmoothedAsTheLabels(page, where);
    if (screen.hasTouch) await holdTheRodDriveByTouch(page, where);
    await page.$eval("#Button1", (e) => e.click());
    await page.$eval("#Button2", (e) => e.click());
    await page.waitForFunction(() =>
      ["Form2", "Form3"].every((id) => document.getElementById(id).style.display === "block"),
    );
    checkCaptionButtons(await captionButtons(page), `${where} with both plot windows open`);
    assert.deepEqual(errors, [], `${where} no script errors`);
    await page.close();
  });
}

// A plot window dragged past the page's top comes to rest with its caption inside; Escape
// closes it and the focus is back on the button that opened it.
test("the plot windows stay within reach, come to the front and close by Escape", async () => {
  const page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 640 });
  await page.goto(server.address);
  await page.waitForFunction(() => window.ostrel && window.ostrel.ticks >= 2, { polling: 50 });
  await page.click("#Button1");
  await page.waitForFunction(
    () => getComputedStyle(document.getElementById("Form2")).display === "block",
  );
  const caption = await page.$eval("#Form2 .caption", (e) => {
    const r = e.getBoundingClientRect();
    return { x: r.left + 40, y: r.top + r.height / 2 };
  });
  await page.mouse.move(caption.x, caption.y);
  await page.mouse.down();
  await page.mouse.move(caption.x + 900, caption.y - 900, { steps: 5 });
  await page.mouse.up();
  const reach = await page.$eval("#Form2 .caption", (e) => {
    const r = e.getBoundingClientRect();
    return {
      top: r.top,
      left: r.left,
      right: r.right,
      width: document.documentElement.clientWidth,
    };
  });
  assert.ok(
    reach.top >= 0 && reach.left < reach.width - 20 && reach.right > 20,
    `a plot window dragged past the top right keeps its caption within reach (${JSON.stringify(reach)})`,
  );
  const settled = () => page.evaluate(() => window.ostrel.settled());
  await page.click("#Button2");
  await settled();
  await page.click("#Form2 canvas");
  assert.ok(
    await page.evaluate(
      () =>
        Number(getComputedStyle(document.getElementById("Form2")).zIndex) >
        Number(getComputedStyle(document.getElementById("Form3")).zIndex),
    ),
    "a click on a plot window brings it to the front",
  );
  await page.focus("#Form3 .close");
  await page.keyboard.press("Escape");
  await settled();
  assert.ok(
    await page.evaluate(
      () =>
        getComputedStyle(document.getElementById("Form3")).display === "none" &&
        document.activeElement === document.getElementById("Button2"),
    ),
    "Escape closes the focused plot window and gives the focus back to the button that opened it",
  );
  await page.click("#Language");
  await settled();
  assert.ok(
    await page.evaluate(
      () =>
        document.documentElement.lang === "en" &&
        document.querySelector("#Form2 .close").getAttribute("aria-label") === "Close",
    ),
    "the page's language and the close buttons' names follow the language",
  );
  // The projector's button: the main window fills the screen, and gives it back.
  assert.ok(
    (await page.$eval(".full-screen", (e) => e.getAttribute("aria-label"))) === "Full screen",
    "the full-screen button is named in the language",
  );
  await page.click(".full-screen");
  await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 10000 });
  await page.click(".full-screen");
  await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 10000 });
  assert.ok(
    await page.evaluate(() => {
      const ids = [...document.querySelectorAll("[id]")].map((e) => e.id);
      return new Set(ids).size === ids.length;
    }),
    "no two elements share an id",
  );
  await page.close();
});

test("a held rod drive stops when the viewport moves it away", () =>
  heldRodDriveStopsWhenTheViewportMovesItAway(browser));
test("the plot windows stay within reach when the viewport changes", () =>
  plotWindowsStayWithinReachWhenTheViewportChanges(browser));

// A finger held on the spin button's upper half steps the rod out, at once and then repeatedly;
// lifted, the rod stands.
async function holdTheRodDriveByTouch(page, where) {
  const rod = () => page.evaluate(() => window.ostrel.models().SpinButton1.position);
  await page.tap("#SCR_UP"); // the circuit armed, the rod may move
  const upper = await page.$eval("#SpinButton1 canvas", (e) => {
    const r = e.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  await page.touchscreen.touchStart(upper.x, upper.y);
  const first = await page.waitForFunction(
    () =>
      window.ostrel.models().SpinButton1.position > 0 &&
      window.ostrel.models().SpinButton1.position,
    { polling: 20 },
  );
  const once = await first.jsonValue();
  await page.waitForFunction(
    (once) => window.ostrel.models().SpinButton1.position > once,
    { polling: 20 },
    once,
  );
  await page.touchscreen.touchEnd();
  const lifted = await rod();
  await new Promise((resolve) => setTimeout(resolve, 400));
  assert.ok(
    (await rod()) === lifted,
    `${where} a finger held on the rod drive steps the rod out (${once} %, then ${lifted} %), and ` +
      `lifted it stops`,
  );
}

async function openAt(browser, viewport) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.goto(server.address);
  await page.waitForFunction(() => window.ostrel && window.ostrel.ticks >= 2, { polling: 50 });
  return page;
}

// The upper half held with the mouse until the rod steps on its own; then the viewport changes,
// the page is fitted anew and the half moves away from the still pointer: no step after that,
// though no pointer event came, until the release.
async function heldRodDriveStopsWhenTheViewportMovesItAway(browser) {
  const page = await openAt(browser, { width: 1280, height: 1024 });
  const rod = () => page.evaluate(() => window.ostrel.models().SpinButton1.position);
  await page.click("#SCR_UP");
  const upper = await rectOf(page, "#SpinButton1 canvas");
  const at = { x: (upper.left + upper.right) / 2, y: (upper.top + upper.bottom) / 2 };
  await page.mouse.move(at.x, at.y);
  await page.mouse.down();
  // The first repeats have come.
  await page.waitForFunction(() => window.ostrel.models().SpinButton1.position >= 8, {
    polling: 20,
    timeout: 30000,
  });
  await page.setViewport({ width: 700, height: 500 });
  // The page fitted anew: the half stands elsewhere.
  await page.waitForFunction(
    (left) => document.querySelector("#SpinButton1 canvas").getBoundingClientRect().left !== left,
    { polling: 20, timeout: 30000 },
    upper.left,
  );
  const moved = await rectOf(page, "#SpinButton1 canvas");
  assert.ok(
    at.x < moved.left || at.x >= moved.right || at.y < moved.top || at.y >= moved.bottom,
    `the fitted page moves the upper half away from the pointer (${JSON.stringify(moved)})`,
  );
  await sleep(300); // a repeat under way as the viewport changed
  const movedAway = await rod();
  await sleep(1000);
  const later = await rod();
  await page.mouse.up();
  assert.ok(
    later === movedAway && movedAway < 100,
    `a held rod drive moved away from the still pointer steps no more (${movedAway} %, then ` +
      `${later} %)`,
  );
  await page.close();
}

// A plot window dragged to the bottom of the viewport, then the viewport turned or a projector
// plugged in: the caption comes back within reach, and the module has the window where it stands.
async function plotWindowsStayWithinReachWhenTheViewportChanges(browser) {
  const changes = [
    [
      { width: 375, height: 667 },
      { width: 1920, height: 1080 },
    ],
    [
      { width: 414, height: 896 },
      { width: 896, height: 414 },
    ],
    [
      { width: 1280, height: 1024 },
      { width: 390, height: 844 },
    ],
  ];
  for (const [before, after] of changes) {
    const page = await openAt(browser, before);
    await page.click("#Button1");
    await page.waitForFunction(
      () => getComputedStyle(document.getElementById("Form2")).display === "block",
    );
    const caption = await rectOf(page, "#Form2 .caption");
    const grip = { x: caption.left + 10, y: (caption.top + caption.bottom) / 2 };
    await page.mouse.move(grip.x, grip.y);
    await page.mouse.down();
    await page.mouse.move(grip.x, before.height + 400, { steps: 5 });
    await page.mouse.up();
    await page.setViewport(after);
    // The page fitted anew to the new viewport, and what it told the module answered.
    await page.waitForFunction(
      (width) => document.documentElement.clientWidth === width,
      { polling: 20, timeout: 30000 },
      after.width,
    );
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
    await page.evaluate(() => window.ostrel.settled());
    const reach = await rectOf(page, "#Form2 .caption");
    const where = `${before.width} x ${before.height} turned to ${after.width} x ${after.height}`;
    assert.ok(
      reach.top >= 0 &&
        reach.bottom <= after.height + 0.5 &&
        reach.left < after.width - 20 &&
        reach.right > 20,
      `${where}: the plot window dragged to the bottom keeps its caption within reach ` +
        `(${JSON.stringify(reach)})`,
    );
    const told = await page.evaluate(() => window.ostrel.models().Form2);
    const shown = await page.$eval("#Form2", (e) => [e.offsetLeft, e.offsetTop]);
    assert.ok(
      Math.abs(told.left - shown[0]) <= 1 && Math.abs(told.top - shown[1]) <= 1,
      `${where}: the module has the window where it stands (${told.left}, ${told.top})`,
    );
    await page.close();
  }
}

// The detector's percent text on the screen, where the bar leaves the gauge white, has the
// smoothed edges of the labels' text beside it (shades of grey between its black and the white),
// not the stair steps of glyphs cut to whole pixels.
async function gaugeTextIsSmoothedAsTheLabels(page, where) {
  const shades = async (selector) => {
    const box = await page.$eval(selector, (e) => {
      const { left, top, width, height } = e.getBoundingClientRect();
      return { x: left, y: top, width, height };
    });
    const { rgba } = await screenPixels(page, box);
    const greys = new Set();
    for (let i = 0; i < rgba.length; i += 4) {
      const [r, g, b] = rgba.slice(i, i + 3);
      if (r === g && g === b && r > 0 && r < 255) greys.add(r);
    }
    return greys.size;
  };
  // The engine paints the gauge at the size the page shows it once the page has said so: on a
  // loaded machine, some frames after the first.
  let gauge = await shades("#Gauge1");
  for (const start = Date.now(); gauge < 4 && Date.now() - start < 30000;)
    gauge = await page
      .evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)))
      .then(() => shades("#Gauge1"));
  const label = await shades("#Label10");
  assert.ok(
    gauge >= 4 && label >= 4,
    `${where} the gauge's percent text is smoothed as the labels' (${gauge} shades of grey in ` +
      `the gauge, ${label} in the label beside it)`,
  );
}
