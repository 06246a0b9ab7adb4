// The page on a narrow screen worked by a finger: a phone upright and turned, and an upright
// tablet. Every control at least 24 pixels either way and axe-core's target-size rule clean,
// the core view whole in view beside whichever control is used, nothing to scroll sideways; a
// tap arms the circuit; a finger held on the rod drive withdraws the rod, with the detector's
// bar, Scram and the alarm box in view beside it however far the other groups are scrolled, and
// lifted stops it; both plot windows open without covering each other or a caption's button,
// one moves by its caption and both close by their buttons; turning the phone keeps what the
// reactor does.
//   node page_phone_test.mjs PAGE_DIR SCREENSHOT_DIR
import { mkdirSync } from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import assert from "node:assert/strict";
import { test } from "node:test";
import { captionButtons, checkCaptionButtons, kFingerPixels, rectOf, sleep } from "./serve.mjs";
import { servedToABrowser } from "./cases.mjs";

const [pageDir, screenshots] = process.argv.slice(2);
mkdirSync(screenshots, { recursive: true });
const axePath = createRequire(import.meta.url).resolve("axe-core/axe.min.js");
const phone = { deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const tablet = { deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const screens = [
  { name: "phone-upright", device: phone, width: 390, height: 844, turned: [844, 390] },
  { name: "phone-turned", device: phone, width: 844, height: 390, turned: [390, 844] },
  { name: "tablet-upright", device: tablet, width: 768, height: 1024 },
];
// What a student working the rod watches: all in view together while the rod moves.
const watched = ["#Image1", "#SpinButton1", "#Gauge1", "#Scram", "#Memo1"];

let server, browser;
servedToABrowser(pageDir, (started) => ({ server, browser } = started));

for (const orientation of screens) {
  test(`${orientation.name}: worked by a finger${orientation.turned ? ", and turned" : ""}`, async () => {
    const page = await browser.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    const { device } = orientation;
    await page.setViewport({ ...device, width: orientation.width, height: orientation.height });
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

    // A tap arms the circuit.
    await tapOn(page, "#SCR_UP");
    await page.waitForFunction(
      () => window.ostrel.models().Scram.spokenDescription === "Sicherheitskreis scharf",
      { polling: 20, timeout: 30000 },
    );

    // A finger held on the rod drive's upper half withdraws the rod, step after step, with the
    // other groups scrolled as far as they go; lifted, the rod stands.
    const rod = async () => (await models()).SpinButton1.position;
    await page.$eval(".narrow-groups", (e) => (e.scrollTop = e.scrollHeight));
    const upper = await centreOf(page, "#SpinButton1 canvas");
    await page.touchscreen.touchStart(upper.x, upper.y);
    await page.waitForFunction(() => window.ostrel.models().SpinButton1.position >= 3, {
      polling: 20,
      timeout: 30000,
    });
    const unseen = await notInView(page, watched);
    assert.ok(
      unseen.length === 0,
      `${where}: while the rod is held, ${watched.join(", ")} stand uncovered in view together ` +
        `(${unseen.join(", ")})`,
    );
    await page.screenshot({ path: path.join(screenshots, `${orientation.name}.png`) });
    await page.touchscreen.touchEnd();
    await settled();
    const lifted = await rod();
    await sleep(600);
    assert.ok(
      (await rod()) === lifted,
      `${where}: a finger held on the rod drive withdraws the rod step by step (to ${lifted} %), ` +
        `and lifted it stops`,
    );

    // Both plot windows open over the window, each whole in the viewport, neither covering the
    // other or a caption's button.
    const shown = (id) => getComputedStyle(document.getElementById(id)).display === "block";
    const hidden = (id) => getComputedStyle(document.getElementById(id)).display === "none";
    await tapOn(page, "#Button1");
    await page.waitForFunction(shown, { timeout: 30000 }, "Form2");
    await tapOn(page, "#Button2");
    await page.waitForFunction(shown, { timeout: 30000 }, "Form3");
    await settled();
    const covered = await page.evaluate(() => {
      const boxes = ["#Form2", "#Form3", "#Form1 .caption"].map((s) => [
        s,
        document.querySelector(s).getBoundingClientRect(),
      ]);
      const meet = (a, b) =>
        a.left < b.right - 0.5 &&
        b.left < a.right - 0.5 &&
        a.top < b.bottom - 0.5 &&
        b.top < a.bottom - 0.5;
      const over = boxes.flatMap(([s, a], i) =>
        boxes.slice(i + 1).flatMap(([t, b]) => (meet(a, b) ? [`${s} over ${t}`] : [])),
      );
      // Each caption's button is what a finger at its centre meets.
      for (const button of document.querySelectorAll(".caption button")) {
        if (button.getClientRects().length === 0) continue;
        const r = button.getBoundingClientRect();
        const met = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
        if (!button.contains(met)) over.push(`${button.closest(".window").id} ${button.className}`);
      }
      return over;
    });
    assert.ok(
      covered.length === 0,
      `${where}: both plot windows open, no window covers another's or a caption button ` +
        `(${covered.join(", ")})`,
    );
    checkCaptionButtons(await captionButtons(page), `${where}, both plot windows open`);
    await tapOn(page, "#Form3 .close");
    await page.waitForFunction(hidden, { timeout: 30000 }, "Form3");

    // A plot window moves by its caption under the finger and closes by its button.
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
    // It follows the finger as far as it stays whole in the viewport, under the main window's
    // caption bar.
    const moved = await rectOf(page, "#Form2");
    const under = (await rectOf(page, "#Form1 .caption")).bottom;
    const within = (at, low, high) => Math.max(low, Math.min(at, high));
    const expected = {
      left: within(sheet.left + by.x, 0, orientation.width - (sheet.right - sheet.left)),
      top: within(sheet.top + by.y, under, orientation.height - (sheet.bottom - sheet.top)),
    };
    assert.ok(
      Math.abs(moved.left - expected.left) < 2 &&
        Math.abs(moved.top - expected.top) < 2 &&
        Math.max(Math.abs(moved.left - sheet.left), Math.abs(moved.top - sheet.top)) > 10,
      `${where}: the plot window follows the finger on its caption (moved by ` +
        `${(moved.left - sheet.left).toFixed(1)}, ${(moved.top - sheet.top).toFixed(1)})`,
    );
    // A tap on the heels of a drag Chromium's gesture detector may take for part of it, and
    // send no click (how soon after is soon enough depends on the machine's load): a finger
    // comes back until the window closes, a few times at most.
    let closed = false;
    for (let tap = 0; tap < 5 && !closed; ++tap) {
      await tapOn(page, "#Form2 .close");
      closed = await page
        .waitForFunction(hidden, { timeout: 3000 }, "Form2")
        .then(() => true)
        .catch(() => false);
    }
    assert.ok(closed, `${where}: a tap on the plot window's close button closes it`);

    // Turned, the page takes the other arrangement; the reactor goes on as it was.
    if (!orientation.turned) {
      assert.deepEqual(errors, [], `${where}: no script error`);
      await page.close();
      return;
    }
    const [turnedWidth, turnedHeight] = orientation.turned;
    const turned = { width: turnedWidth, height: turnedHeight };
    const beforeTurning = await models();
    await page.setViewport({ ...device, width: turned.width, height: turned.height });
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

// The main window's controls that a finger works: every one shown, with its box on the screen
// (a check box's is its caption's too, which a tap on checks it).
function fingerTargets(page) {
  return page.evaluate(() => {
    const targets = [
      ...document.querySelectorAll(
        "#Form1 button, #Form1 .check, #Form1 textarea, #Form1 .spin .half",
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
  const under = targets.filter((t) => Math.min(t.width, t.height) < kFingerPixels);
  assert.ok(
    targets.length > 10 && under.length === 0,
    `${where}: every one of ${targets.length} controls is at least ${kFingerPixels} pixels either way; ` +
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

// Of the elements `selectors` name, those not whole in the viewport or covered at their centre.
function notInView(page, selectors) {
  return page.evaluate((selectors) => {
    const root = document.documentElement;
    return selectors.filter((selector) => {
      const e = document.querySelector(selector);
      const r = e.getBoundingClientRect();
      const met = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
      return !(
        r.width > 0 &&
        r.left >= -0.5 &&
        r.top >= -0.5 &&
        r.right <= root.clientWidth + 0.5 &&
        r.bottom <= root.clientHeight + 0.5 &&
        e.contains(met)
      );
    });
  }, selectors);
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
