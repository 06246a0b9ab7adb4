// The page as axe-core judges it, with both plot windows open, in German and in English: no
// serious or critical violation. And the keyboard's way out of the plot windows: Escape closes
// the one in front wherever the focus is and gives the focus back to its opener, and does nothing
// with none open; the focus ring on the caption's buttons stands out from the caption. And what a
// click changes in the control clicked is told to assistive tools as a status, unless its alarm
// is told instead.
//   node page_axe_test.mjs PAGE_DIR
import { createRequire } from "node:module";
import assert from "node:assert/strict";
import { test } from "node:test";
import { servedToABrowser } from "./cases.mjs";

const [pageDir] = process.argv.slice(2);
const axePath = createRequire(import.meta.url).resolve("axe-core/axe.min.js");
let server, browser, page;
const settled = () => page.evaluate(() => window.ostrel.settled());
const shown = (id) =>
  page.evaluate((id) => getComputedStyle(document.getElementById(id)).display === "block", id);
servedToABrowser(pageDir, (started) => ({ server, browser } = started));

test("axe-core finds no serious violation with both plot windows open, in both languages", async () => {
  page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  await page.goto(server.address);
  await page.waitForFunction(() => window.ostrel && window.ostrel.ticks >= 2, { polling: 50 });
  await page.click("#Button1");
  await page.click("#Button2");
  await settled();
  assert.ok((await shown("Form2")) && (await shown("Form3")), "both plot windows are open");
  await page.addScriptTag({ path: axePath });
  for (const language of ["German", "English"]) {
    const violations = await page.evaluate(async () => {
      const { violations } = await window.axe.run(document, { resultTypes: ["violations"] });
      return violations
        .filter((v) => v.impact === "serious" || v.impact === "critical")
        .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
    });
    assert.ok(
      violations.length === 0,
      `in ${language}, axe-core finds no serious or critical violation with both plot windows ` +
        `open (${violations.join("; ") || "none"})`,
    );
    await page.click("#Language");
    await settled();
  }
});

// Escape, the focus in the main window: the window in front goes, then the other.
test("Escape closes the plot window in front and gives the focus back to its opener", async () => {
  await page.focus("#Button3");
  for (const [closed, opener] of [
    ["Form3", "Button2"],
    ["Form2", "Button1"],
  ]) {
    await page.keyboard.press("Escape");
    await settled();
    await page.waitForFunction(
      (id) => getComputedStyle(document.getElementById(id)).display === "none",
      {},
      closed,
    );
    const focused = await page.evaluate(() => document.activeElement.id);
    assert.ok(
      focused === opener,
      `Escape closes ${closed}, the window in front, and the focus is back on ${opener} (${focused})`,
    );
  }
  await page.keyboard.press("Escape");
  await settled();
  assert.ok(
    (await page.evaluate(() => document.activeElement.id)) === "Button1" &&
      !(await shown("Form2")) &&
      !(await shown("Form3")),
    "Escape with no plot window open does nothing",
  );
});

// The focus ring on a caption's button, reached by the keyboard, against the caption's lightest
// blue: at least 3 to 1.
test("the focus ring on a caption's button stands out from the caption", async () => {
  await page.click("#Button1");
  await settled();
  await page.focus("#Form2 .close");
  await page.keyboard.down("Shift");
  await page.keyboard.press("Tab");
  await page.keyboard.up("Shift");
  await page.keyboard.press("Tab"); // back on the close button, by the keyboard
  const ring = await page.evaluate(() => {
    const focused = document.activeElement;
    const style = getComputedStyle(focused);
    const caption = getComputedStyle(focused.parentElement).backgroundImage;
    return {
      focused: focused.className,
      color: style.outlineColor,
      width: style.outlineWidth,
      caption,
    };
  });
  const channels = (rgb) => rgb.match(/\d+/g).slice(0, 3).map(Number);
  const luminance = (rgb) => {
    const [r, g, b] = channels(rgb).map((v) => {
      const c = v / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const lightest = ring.caption.match(/rgb\([^)]*\)/g).map(luminance);
  const ringLight = luminance(ring.color);
  const contrast = Math.min(
    ...lightest.map((l) => (Math.max(l, ringLight) + 0.05) / (Math.min(l, ringLight) + 0.05)),
  );
  assert.ok(
    parseFloat(ring.width) >= 2 && contrast >= 3,
    `the focus ring on the caption's ${ring.focused} button stands ${contrast.toFixed(1)} to 1 ` +
      `against the caption (${ring.color}, ${ring.width})`,
  );
});

test("a click tells what it changed in the control clicked, as a status", async () => {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  await page.goto(server.address);
  await page.waitForFunction(() => window.ostrel && window.ostrel.ticks >= 2, { polling: 50 });
  const told = () =>
    page.evaluate(() => document.querySelector('.alert[role="status"]')?.textContent ?? "");
  const alarm = () =>
    page.evaluate(() => document.querySelector('.alert[role="alert"]')?.textContent ?? "");
  const tells = async (selector, words) => {
    await page.click(selector);
    await page.waitForFunction(
      (words) => document.querySelector('.alert[role="status"]')?.textContent === words,
      { polling: 20, timeout: 30000 },
      words,
    );
  };
  // The range changed while the circuit stands tripped, where a change trips nothing more.
  await tells("#Button3", "Messbereich 10³");
  await tells("#Button4", "Messbereich 10²");
  await tells("#SCR_UP", "Sicherheitskreis scharf");
  await tells("#SpinButton1 canvas", "2.9");
  // The halves are buttons of their own for assistive tools, named for what they do; an
  // assistive tool's press (a click with no pointer behind it) is one step.
  const spin = await page.accessibility.snapshot({
    root: await page.$("#SpinButton1"),
    interestingOnly: false,
  });
  const halves = (spin.children ?? []).map(({ role, name }) => `${role} ${name}`);
  assert.ok(
    halves.join(", ") === "button Steuerstab ausfahren, button Steuerstab einfahren",
    `the rod drive's halves are buttons named for what they do (${halves.join(", ")})`,
  );
  await page.$eval("#SpinButton1 canvas", (e) => e.click());
  await page.waitForFunction(
    () => document.querySelector('.alert[role="status"]')?.textContent === "5.8",
    { polling: 20, timeout: 30000 },
  );
  await page.evaluate(() => window.ostrel.settled());
  assert.ok(
    (await page.evaluate(() => window.ostrel.models().SpinButton1.position)) === 5.8,
    "an assistive tool's press of the upper half steps the rod out once, told as 5.8",
  );
  // The module counts each click's telling and says whether one waits: the scram's answer
  // settled, a count that stayed with none waiting is a telling that never comes.
  const before = await told();
  const tellings = () =>
    page.evaluate(() => {
      const { count, waiting } = window.ostrel.models().told;
      return `${count}${waiting ? ", one waiting" : ""}`;
    });
  const counted = await tellings();
  await page.click("#Scram");
  await page.waitForFunction(
    () => document.querySelector('.alert[role="alert"]')?.textContent === "Handauslösung",
    { polling: 20, timeout: 30000 },
  );
  await page.evaluate(() => window.ostrel.settled());
  assert.ok(
    (await tellings()) === counted && (await told()) === before,
    `the scram tells its alarm ("${await alarm()}") and nothing more ("${await told()}")`,
  );
  // The source goes in and out at once: left in, its neutrons would trip the circuit.
  await tells("#SCR_UP", "Sicherheitskreis scharf");
  await tells("#Sin", "Neutronenquelle eingefahren");
  await tells("#Sout", "Neutronenquelle ausgefahren");
  await tells("#Language", "Deutsch");
  await page.close();
});

// With the reactor running the gauges and the fission counter change on nearly every tick; what
// assistive tools are told of them (a gauge's value, a label's unseen caption) changes at most
// once in the module's while, the latest.
test("readings are told at most once in a while, the latest", async () => {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  await page.goto(server.address);
  await page.waitForFunction(() => window.ostrel && window.ostrel.ticks >= 2, { polling: 50 });
  const apart = await page.evaluate(() => window.ostrel.design.readingsApart);
  await page.evaluate(() => {
    window.told = [];
    window.shown = 0;
    const tellings = (target) => (target.closest("[id]")?.id ?? "") + (target.id ? "" : " caption");
    new MutationObserver((changes) => {
      for (const { target } of changes) {
        const element = target.nodeType === Node.ELEMENT_NODE ? target : target.parentElement;
        if (element.closest("#Label14") && !element.closest(".spoken")) ++window.shown;
        else window.told.push([tellings(element), performance.now()]);
      }
    }).observe(document.body, {
      subtree: true,
      childList: true,
      characterData: true,
      attributeFilter: ["aria-valuenow"],
    });
  });
  for (const id of ["#SCR_UP", "#Sin"]) await page.click(id);
  for (let i = 0; i < 30; ++i) await page.$eval("#SpinButton1 canvas", (e) => e.click());
  await page.waitForFunction(() => window.shown >= 12, { polling: 100, timeout: 60000 });
  const { told, shown } = await page.evaluate(() => ({ told: window.told, shown: window.shown }));
  const byControl = new Map();
  for (const [id, at] of told) {
    const control = id.split(" ")[0];
    if (["Gauge1", "Power", "Label14"].includes(control))
      byControl.set(control, [...(byControl.get(control) ?? []), [id, at]]);
  }
  const counter = byControl.get("Label14") ?? [];
  assert.ok(
    counter.length >= 2 && counter.length < shown,
    `the fission counter shown ${shown} times, told ${counter.length} times`,
  );
  // The module spaces the tellings on its own clock; each comes to the page with the answer that
  // carries it, a little late under load. So n tellings span at least n - 1 whiles, less one
  // while for the lateness of the first: a telling on every tick would be several a while.
  for (const [id, times] of byControl) {
    const span = times.at(-1)[1] - times[0][1];
    assert.ok(
      (times.length - 1) * apart <= span + apart,
      `${id} told ${times.length} times in ${Math.round(span)} ms (at most one a ${apart} ms)`,
    );
  }
  await page.close();
});
