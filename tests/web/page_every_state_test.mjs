// The page at the sizes it is used at, from a phone to a projector, in both languages, with the
// plot windows and the trend window closed and with all three open: axe-core finds nothing with every rule (its guess that
// a plot window or the narrow layout is a modal dialog, which hides the rules about the page as a
// whole, turned off), and no text the page shows overlaps another in the same window.
//   node page_every_state_test.mjs PAGE_DIR
import { createRequire } from "node:module";
import assert from "node:assert/strict";
import { test } from "node:test";
import { servedToABrowser } from "./cases.mjs";

const [pageDir] = process.argv.slice(2);
const axePath = createRequire(import.meta.url).resolve("axe-core/axe.min.js");
const touch = { isMobile: true, hasTouch: true };
const sizes = [
  { name: "phone upright", width: 390, height: 844, deviceScaleFactor: 3, ...touch },
  { name: "phone turned", width: 844, height: 390, deviceScaleFactor: 3, ...touch },
  { name: "tablet upright", width: 768, height: 1024, deviceScaleFactor: 2, ...touch },
  { name: "laptop", width: 1024, height: 640, deviceScaleFactor: 1 },
  { name: "projector", width: 1920, height: 1080, deviceScaleFactor: 1 },
];

let server, browser;
servedToABrowser(pageDir, (started) => ({ server, browser } = started));

for (const size of sizes) {
  test(`the ${size.name}, ${size.width} x ${size.height}: axe-core and the texts`, async () => {
    const page = await browser.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    await page.setViewport(size);
    await page.goto(server.address);
    await page.waitForFunction(() => window.ostrel && window.ostrel.ticks >= 2, { polling: 50 });
    await page.addScriptTag({ path: axePath });
    await page.evaluate(() => {
      const modal = Object.values(window.axe._audit.checks).filter((c) => c.options?.passForModal);
      window.axe.configure({
        checks: modal.map((c) => ({ id: c.id, options: { ...c.options, passForModal: false } })),
      });
    });
    const settled = () => page.evaluate(() => window.ostrel.settled());
    const windowsShown = (shown) =>
      page.waitForFunction(
        (shown) =>
          ["Form2", "Form3", "Trend"].every(
            (id) => (getComputedStyle(document.getElementById(id)).display === "block") === shown,
          ),
        { timeout: 30000 },
        shown,
      );
    // The trend window's button in the main window's caption bar.
    const trendButton = await page.evaluate(() => {
      const { trend, commands } = window.ostrel.design;
      return `#Form1 .caption button.command:nth-of-type(${trend.frame.indexOf(commands.indexOf("T")) + 1})`;
    });
    for (const language of ["de", "en"]) {
      for (const plots of ["closed", "open"]) {
        const state = `${size.name}, ${language}, plot and trend windows ${plots}`;
        if (plots === "open") {
          for (const id of ["#Button1", "#Button2", trendButton])
            await page.$eval(id, (e) => e.click());
          await windowsShown(true);
        }
        await settled();
        await page.evaluate(() => document.fonts.ready);
        const violations = await page.evaluate(async () => {
          const { violations } = await window.axe.run(document, { resultTypes: ["violations"] });
          return violations.map(
            (v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`,
          );
        });
        assert.deepEqual(violations, [], `${state}: axe-core finds nothing`);
        const overlaps = await overlappingTexts(page);
        assert.deepEqual(overlaps, [], `${state}: no text overlaps another`);
        if (plots === "open") {
          for (const id of ["#Form2 .close", "#Form3 .close", "#Trend .close"])
            await page.$eval(id, (e) => e.click());
          await windowsShown(false);
        }
      }
      await page.$eval("#Language", (e) => e.click());
      await page.waitForFunction(
        (language) => document.documentElement.lang !== language,
        {},
        language,
      );
    }
    assert.deepEqual(errors, [], `the ${size.name}: no script error`);
    await page.close();
  });
}

// Every pair of texts shown in one window whose boxes on the screen overlap: each text node's
// boxes, line by line as the browser laid them out, against every other's of that window.
function overlappingTexts(page) {
  return page.evaluate(() => {
    const texts = [];
    const walker = document.createTreeWalker(
      document.getElementById("desktop"),
      NodeFilter.SHOW_TEXT,
    );
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const element = node.parentElement;
      if (!node.nodeValue.trim() || element.closest(".spoken, .alert")) continue;
      const style = getComputedStyle(element);
      if (style.visibility === "hidden") continue;
      const range = document.createRange();
      range.selectNodeContents(node);
      // As shown: cut to its element's box where that clips what overflows it (a title cut
      // short with an ellipsis beside the caption's buttons).
      const clip = style.overflowX === "visible" ? null : element.getBoundingClientRect();
      const cut = (r) =>
        clip
          ? DOMRect.fromRect({
              x: Math.max(r.left, clip.left),
              y: Math.max(r.top, clip.top),
              width: Math.min(r.right, clip.right) - Math.max(r.left, clip.left),
              height: Math.min(r.bottom, clip.bottom) - Math.max(r.top, clip.top),
            })
          : r;
      const boxes = [...range.getClientRects()].map(cut).filter((r) => r.width > 0 && r.height > 0);
      if (boxes.length === 0) continue;
      const owner = element.closest("[id]");
      texts.push({
        window: element.closest(".window"),
        name: `${owner.id} "${node.nodeValue.trim()}"`,
        boxes,
      });
    }
    const meet = (a, b) =>
      a.left < b.right - 0.5 &&
      b.left < a.right - 0.5 &&
      a.top < b.bottom - 0.5 &&
      b.top < a.bottom - 0.5;
    const found = [];
    texts.forEach((a, i) => {
      for (const b of texts.slice(i + 1))
        if (a.window === b.window && a.boxes.some((x) => b.boxes.some((y) => meet(x, y))))
          found.push(`${a.name} and ${b.name}`);
    });
    return found;
  });
}
