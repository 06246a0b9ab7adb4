// The page after one visit: it starts and ticks again with the network gone, Chromium finds it
// installable, its credit line names the program's version, and a new version's worker replaces
// the old copy with its own.
//   node page_offline_test.mjs PAGE_DIR VERSION
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { check, chromiumOptions, serve } from "./serve.mjs";

const [pageDir, version] = process.argv.slice(2);
// A copy of the page, so that the test can put a new version in its place.
const copy = mkdtempSync(path.join(tmpdir(), "ostrel-offline-"));
cpSync(pageDir, copy, { recursive: true });
let server = await serve(copy);
const browser = await puppeteer.launch(chromiumOptions);
const caches = (page) => page.evaluate(() => caches.keys());
try {
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  const firstFrame = async () => {
    const start = Date.now();
    await page.waitForFunction(() => window.ostrel && window.ostrel.ticks >= 2, { polling: 20 });
    return Date.now() - start;
  };
  const cold = Date.now();
  await page.goto(server.address);
  await firstFrame();
  console.log(`first frames ${Date.now() - cold} ms after a cold start`);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
  check(
    (await caches(page)).join() === `ostrel-${version}`,
    `the page's files are kept under the version (${(await caches(page)).join()})`,
  );

  const label = await page.$eval("#Label16", (e) => e.textContent);
  check(
    label === `Ostrel ${version}, a teaching simulator of a research reactor`,
    `the credit line names the version (${label})`,
  );
  const session = await page.createCDPSession();
  const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
  check(
    installabilityErrors.length === 0,
    `Chromium finds the page installable (${JSON.stringify(installabilityErrors)})`,
  );

  // The network gone: the server stops, so that every file, the page's and its engine worker's,
  // must come from the copy. (Chromium's own offline mode does not reach a page's workers.)
  server.close();
  const offline = Date.now();
  await page.reload();
  await firstFrame();
  console.log(`first frames ${Date.now() - offline} ms after an offline start`);
  check(
    await page.evaluate(() => window.ostrel.engineInWorker),
    "with the network gone, the page starts again and ticks, its engine in its worker",
  );
  server = await serve(copy, {}, server.port);

  // A new version: its worker keeps the page under its own version and drops the old copy.
  const worker = path.join(copy, "service_worker.js");
  const next = `${version}-next`;
  writeFileSync(worker, readFileSync(worker, "utf8").replace(`"${version}"`, JSON.stringify(next)));
  await page.reload();
  await page.waitForFunction(
    async (next) => (await caches.keys()).join() === `ostrel-${next}`,
    { timeout: 30000, polling: 100 },
    next,
  );
  check(true, "a new version's worker replaces the old copy with its own");
  check(errors.length === 0, "no script errors: " + errors.join("; "));
} finally {
  await browser.close();
  server.close();
  rmSync(copy, { recursive: true, force: true });
}
