// The page on a phone, upright and turned, worked by a finger: every control at least 16 pixels
// either way and axe-core's target-size rule clean, the core view whole in view beside whichever
// control is used, nothing to scroll sideways; a tap arms the circuit, a finger held on the rod
// drive withdraws the rod and lifted stops it, a plot window opens, moves by its caption and
// closes, and turning the phone keeps what the reactor does.
//   node page_phone_test.mjs PAGE_DIR SCREENSHOT_DIR
import { mkdirSync } from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import puppeteer from "puppeteer-core";
import { chromiumOptions, rectOf, serve, sleep } from "./serve.mjs";

const [pageDir, screenshots] = process.argv.slice(2);
mkdirSync(screenshots, { recursive: true });
const axePath = createRequire(import.meta.url).resolve("axe-core/axe.min.js");
const phone = { deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const orientations = [
  { name: "phone-upright", width: 390, height: 844 },
  { name: "phone-turned", width: 844, height: 390 },
];
const kSmallest = 16; // no control smaller either way, in the page's pixels

let server, browser;
before(async () => {
  server = await serve(pageDir);
  browser = await puppeteer.launch(chromiumOptions);
});
after(async () => {
  await browser?.close();
  server?.close();
});

for (const [i, orientation] of orientations.entries()) {
  test(`${orientation.name}: worked by a finger, and turned`, async () => {
    const turned = orientations[1 - i];
    const page = await browser.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    await page.setViewport({ ...phone, width: orientation.width, height: orientation.height });
    await page.goto(server.address);
    await page.waitForFunction(() => window.ostrel && window.ostrel.ticks >= 2, { polling: 50 });
    const where = `${orientation.name} (${orientation.width} x ${orientation.height})`;
    const models = () => page.evaluate(() => window.ostrel.models());
    const settled = () => page.evaluate(() => window.ostrel.settled());

    await everyControlIsAFingersSize(page, where);
    await theCoreViewStaysInViewBesideEveryControl(page, where);
    await page.addScriptTag({ path: axePath });
    const violations = await page.evaluate(async () => {
      const { violations } = await window.axe.run(document, {
        runOnly: ["target-size"],
        resultTypes: ["violations"],
      });
      return violations.flatMap((v) => v.nodes.map((n) => n.target.join(" ")));
    });
    assert.ok(
      violations.length === 0,
      `${where}: axe-core's target-size rule finds nothing (${violations.join(", ")})`,
    );
    await page.$eval(".narrow-groups", (e) => (e.scrollTop = 0));
    await page.screenshot({ path: path.join(screenshots, `${orientation.name}.png`) });

    // A tap arms the circuit.
    await tapOn(page, "#SCR_UP");
    await page.waitForFunction(
      () => window.ostrel.models().Scram.spokenDescription === "Sicherheitskreis scharf",
      { polling: 20, timeout: 30000 },
    );

    // A finger held on the rod drive's upper half withdraws the rod, step after step; lifted,
    // the rod stands.
    const rod = async () => (await models()).SpinButton1.position;
    const upper = await centreOf(page, "#SpinButton1 canvas");
    await page.touchscreen.touchStart(upper.x, upper.y);
    await page.waitForFunction(() => window.ostrel.models().SpinButton1.position >= 3, {
      polling: 20,
      timeout: 30000,
    });
    await page.touchscreen.touchEnd();
    await settled();
    const lifted = await rod();
    await sleep(600);
    assert.ok(
      (await rod()) === lifted,
      `${where}: a finger held on the rod drive withdraws the rod step by step (to ${lifted} %), ` +
        `and lifted it stops`,
    );

    // A plot window opens over the window, whole in the viewport, moves by its caption under the
    // finger and closes by its button.
    await tapOn(page, "#Button1");
    await page.waitForFunction(
      () => getComputedStyle(document.getElementById("Form2")).display === "block",
      { timeout: 30000 },
    );
    const sheet = await rectOf(page, "#Form2");
    assert.ok(
      sheet.left >= -0.5 && sheet.right <= orientation.width + 0.5,
      `${where}: the plot window stands as wide as the viewport at most ` +
        `(${sheet.left.toFixed(1)} to ${sheet.right.toFixed(1)})`,
    );
    const grip = await page.$eval("#Form2 .caption", (e) => {
      const r = e.getBoundingClientRect();
      return { x: r.left + 30, y: r.top + r.height / 2 };
    });
    // Towards where the viewport has room for it.
    const by = {
      x: orientation.width - sheet.right > 20 ? 20 : -20,
      y: orientation.height - sheet.bottom > 60 ? 60 : -60,
    };
    await page.touchscreen.touchStart(grip.x, grip.y);
    for (let step = 1; step <= 5; ++step)
      await page.touchscreen.touchMove(grip.x + (by.x * step) / 5, grip.y + (by.y * step) / 5);
    await page.touchscreen.touchEnd();
    await settled();
    // It follows the finger as far as it stays whole in the viewport.
    const moved = await rectOf(page, "#Form2");
    const within = (at, high) => Math.max(0, Math.min(at, high));
    const expected = {
      left: within(sheet.left + by.x, orientation.width - (sheet.right - sheet.left)),
      top: within(sheet.top + by.y, orientation.height - (sheet.bottom - sheet.top)),
    };
    assert.ok(
      Math.abs(moved.left - expected.left) < 2 &&
        Math.abs(moved.top - expected.top) < 2 &&
        Math.max(Math.abs(moved.left - sheet.left), Math.abs(moved.top - sheet.top)) > 10,
      `${where}: the plot window follows the finger on its caption (moved by ` +
        `${(moved.left - sheet.left).toFixed(1)}, ${(moved.top - sheet.top).toFixed(1)})`,
    );
    // A finger comes back some moment after it lifted: a tap on the heels of a drag Chromium's
    // gesture detector takes for part of it, and sends no click.
    await sleep(400);
    await tapOn(page, "#Form2 .close");
    await page.waitForFunction(
      () => getComputedStyle(document.getElementById("Form2")).display === "none",
      { timeout: 30000 },
    );

    // Turned, the page takes the other arrangement; the reactor goes on as it was.
    const beforeTurning = await models();
    await page.setViewport({ ...phone, width: turned.width, height: turned.height });
    await page.waitForFunction(
      (width) => document.documentElement.clientWidth === width,
      { polling: 20, timeout: 30000 },
      turned.width,
    );
    await settled();
    const afterTurning = await models();
    assert.ok(
      afterTurning.SpinButton1.position === beforeTurning.SpinButton1.position &&
        afterTurning.Scram.spokenDescription === "Sicherheitskreis scharf",
      `${where} turned to ${turned.width} x ${turned.height}: the rod stays at ` +
        `${afterTurning.SpinButton1.position} % and the circuit armed`,
    );
    await everyControlIsAFingersSize(page, `${where}, turned`);
    assert.deepEqual(errors, [], `${where}: no script error`);
    await page.close();
  });
}

// The main window's controls that a finger works: every one shown, with its box on the screen.
function fingerTargets(page) {
  return page.evaluate(() => {
    const targets = [
      ...document.querySelectorAll(
        "#Form1 button, #Form1 input, #Form1 textarea, #Form1 .spin .half",
      ),
    ];
    return targets
      .filter((e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== "hidden")
      .map((e) => {
        const { width, height } = e.getBoundingClientRect();
        const name = e.id || `${e.closest("[id]").id} ${e.className || e.tagName}`;
        return { name, width, height };
      });
  });
}

async function everyControlIsAFingersSize(page, where) {
  const targets = await fingerTargets(page);
  const smallest = targets.reduce((a, b) =>
    Math.min(b.width, b.height) < Math.min(a.width, a.height) ? b : a,
  );
  const under = targets.filter((t) => Math.min(t.width, t.height) < kSmallest);
  assert.ok(
    targets.length > 10 && under.length === 0,
    `${where}: every one of ${targets.length} controls is at least ${kSmallest} pixels either way; ` +
      `the smallest, ${smallest.name}, ${smallest.width.toFixed(1)} x ${smallest.height.toFixed(1)}` +
      (under.length ? ` (under: ${under.map((t) => t.name).join(", ")})` : ""),
  );
  const sideways = await page.evaluate(() =>
    [document.documentElement, ...document.querySelectorAll(".narrow-groups")].some(
      (e) => e.scrollWidth > e.clientWidth,
    ),
  );
  assert.ok(!sideways, `${where}: nothing scrolls sideways`);
}

// Each control scrolled to where the finger can reach it: the core view stands whole in the
// viewport beside it.
async function theCoreViewStaysInViewBesideEveryControl(page, where) {
  const seen = await page.evaluate(() => {
    const root = document.documentElement;
    const inView = (e) => {
      const r = e.getBoundingClientRect();
      return (
        r.left >= -0.5 &&
        r.top >= -0.5 &&
        r.right <= root.clientWidth + 0.5 &&
        r.bottom <= root.clientHeight + 0.5
      );
    };
    const core = document.getElementById("Image1");
    const out = [];
    for (const e of document.querySelectorAll("#Form1 button, #Form1 input, #Form1 textarea")) {
      if (e.getClientRects().length === 0) continue;
      e.scrollIntoView({ block: "nearest", inline: "nearest" });
      if (!inView(e) || !inView(core)) out.push(e.id || e.className);
    }
    return out;
  });
  assert.ok(
    seen.length === 0,
    `${where}: scrolled to any control, it and the core view stand whole in view (${seen.join(", ")})`,
  );
}

async function centreOf(page, selector) {
  await page.$eval(selector, (e) => e.scrollIntoView({ block: "nearest", inline: "nearest" }));
  return page.$eval(selector, (e) => {
    const r = e.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
}
async function tapOn(page, selector) {
  const { x, y } = await centreOf(page, selector);
  await page.touchscreen.tap(x, y);
}
