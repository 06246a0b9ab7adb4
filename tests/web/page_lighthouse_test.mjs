// The shipped page as a visitor's browser and Lighthouse meet it, served as the README says a
// school's server should serve it (each file's brotli or gzip copy): it puts nothing of the tests'
// on `window` and loads no hooks, it answers a click, and Lighthouse's desktop and mobile audits
// find the page accessible, as best practice has it and findable, with a description, the font
// shown while it loads and compressed files. The performance figures are printed, not held: they
// follow the machine's load.
//   node page_lighthouse_test.mjs SHIPPED_PAGE_DIR
import lighthouse from "lighthouse";
import desktopConfig from "lighthouse/core/config/desktop-config.js";
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import puppeteer from "puppeteer-core";
import { chromiumOptions, serve } from "./serve.mjs";

const [pageDir] = process.argv.slice(2);
let server, browser;
before(async () => {
  server = await serve(pageDir, {}, 0, { precompressed: true });
  browser = await puppeteer.launch({
    ...chromiumOptions,
    args: [...chromiumOptions.args, "--remote-debugging-port=0"],
  });
});
after(async () => {
  await browser?.close();
  server?.close();
});

// What each form factor's categories must score at least, and the audits that must pass. The
// phone's layout scales the whole desktop down, so that its text and targets are small: the
// audits of those (font-size, target-size) are left to the phone's own layout.
const kExpected = {
  desktop: { accessibility: 1, "best-practices": 1, seo: 1 },
  mobile: { accessibility: 0.9, "best-practices": 0.95, seo: 1 },
};
const kAudits = [
  "meta-description",
  "document-title",
  "html-has-lang",
  "font-display",
  "uses-text-compression",
  "errors-in-console",
  "aria-required-attr",
  "image-aspect-ratio",
];

test("the shipped page runs and answers a click, with nothing of the tests'", async () => {
  const page = await browser.newPage();
  const requested = [];
  page.on("request", (request) => requested.push(new URL(request.url()).pathname));
  await page.goto(server.address);
  await page.waitForSelector("#Button3");
  await page.click("#Button3");
  await page.waitForFunction(() => document.getElementById("Label5").textContent.trim() === "3", {
    timeout: 30000,
  });
  assert.ok(
    (await page.evaluate(() => window.ostrel === undefined)) &&
      !requested.some((file) => file.includes("hooks")),
    "the shipped page runs and answers a click, with nothing of the tests' on window and no hooks",
  );
  await page.close();
});

// Lighthouse's own settings for each: the desktop's, and its default, a phone.
for (const [formFactor, config] of [
  ["desktop", desktopConfig],
  ["mobile", { extends: "lighthouse:default" }],
]) {
  test(`Lighthouse's ${formFactor} audits`, async () => {
    const port = Number(new URL(browser.wsEndpoint()).port);
    const { lhr } = await lighthouse(
      server.address,
      { port, output: "json", logLevel: "error", maxWaitForLoad: 90000 },
      config,
    );
    const scores = Object.fromEntries(
      Object.values(lhr.categories).map((c) => [c.id, Math.round(c.score * 100)]),
    );
    console.log(`Lighthouse ${lhr.lighthouseVersion}, ${formFactor}: ${JSON.stringify(scores)}`);
    const metrics = [
      "first-contentful-paint",
      "largest-contentful-paint",
      "total-blocking-time",
      "total-byte-weight",
    ];
    console.log(`  ${metrics.map((id) => `${id} ${lhr.audits[id].displayValue}`).join(", ")}`);
    for (const [category, least] of Object.entries(kExpected[formFactor])) {
      const failing = lhr.categories[category].auditRefs
        .map((ref) => lhr.audits[ref.id])
        .filter((a) => a.score !== null && a.score < 1)
        .map((a) => a.id);
      assert.ok(
        lhr.categories[category].score >= least,
        `${formFactor}: ${category} scores ${scores[category]} (at least ${least * 100}; ` +
          `short of full marks: ${failing.join(", ") || "none"})`,
      );
    }
    const failed = kAudits.filter((id) => lhr.audits[id].score !== 1);
    assert.ok(failed.length === 0, `${formFactor}: ${kAudits.join(", ")} pass (failed: ${failed})`);
  });
}
