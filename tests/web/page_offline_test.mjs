// The page after one visit: it starts and ticks again with the network gone, Chromium finds it
// installable, its credit line names the program's version, and a file changed at the same
// version reaches the page on its next load, and offline after that. The server sends long-lived
// caching headers, as a school's may, so that a file the browser's HTTP cache kept cannot pass
// for a new one.
//   node page_offline_test.mjs PAGE_DIR VERSION SOURCE_DIR
import { execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import puppeteer from "puppeteer-core";
import { chromiumOptions, serve } from "./serve.mjs";

const [pageDir, version, sourceDir] = process.argv.slice(2);
const caching = { "Cache-Control": "public, max-age=86400" };
// A copy of the page, so that the test can put a new version in its place.
const copy = mkdtempSync(path.join(tmpdir(), "ostrel-offline-"));
cpSync(pageDir, copy, { recursive: true });
const caches = (page) => page.evaluate(() => caches.keys());
const cacheName = new RegExp(`^ostrel-${version.replaceAll(".", "\\.")}-[0-9a-f]{16}$`);
let server, browser, page, firstCopy;
const errors = [];
const firstFrame = () =>
  page.waitForFunction(() => window.ostrel && window.ostrel.ticks >= 2, { polling: 20 });
before(async () => {
  server = await serve(copy, caching);
  browser = await puppeteer.launch(chromiumOptions);
  page = await browser.newPage();
  page.on("pageerror", (e) => errors.push(e.message));
});
after(async () => {
  await browser?.close();
  server?.close();
  rmSync(copy, { recursive: true, force: true });
});

test("one visit keeps the page's files, names the version and makes it installable", async () => {
  const cold = Date.now();
  await page.goto(server.address);
  await firstFrame();
  console.log(`first frames ${Date.now() - cold} ms after a cold start`);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
  firstCopy = (await caches(page)).join();
  assert.ok(
    cacheName.test(firstCopy),
    `the page's files are kept under the version and their contents' hash (${firstCopy})`,
  );
  // Of the module's two builds, only the one this browser runs (with SIMD) is kept.
  const kept = await page.evaluate(async (name) => {
    const cache = await caches.open(name);
    return (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1));
  }, firstCopy);
  assert.ok(
    ["ostrel_module.js", "ostrel_module.wasm", "engine_worker.js"].every((f) => kept.includes(f)) &&
      !kept.some((f) => f.startsWith("ostrel_module_without_simd")),
    `the copy keeps the module this browser runs and not the other build (${kept.join(" ")})`,
  );

  const label = await page.$eval("#Label16", (e) => e.firstElementChild.textContent); // as shown
  assert.ok(
    label === `Ostrel ${version}, a teaching simulator of a research reactor`,
    `the credit line names the version (${label})`,
  );
  // Every picture the manifest names is there, at the size it says: the icons and the screenshots,
  // one wide and one narrow (a narrow one taller than wide); it says its text's direction and the
  // display modes it falls back to.
  const manifest = JSON.parse(readFileSync(path.join(copy, "manifest.webmanifest"), "utf8"));
  const pictures = [...manifest.icons, ...manifest.screenshots];
  const wrong = pictures.filter(({ src, sizes }) => {
    const png = readFileSync(path.join(copy, src));
    return sizes !== `${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`;
  });
  assert.ok(
    wrong.length === 0 &&
      manifest.id &&
      manifest.icons.some((icon) => icon.purpose === "maskable") &&
      ["192x192", "512x512"].every((size) => manifest.icons.some((icon) => icon.sizes === size)) &&
      ["wide", "narrow"].every((form) =>
        manifest.screenshots.some((s) => s.form_factor === form),
      ) &&
      manifest.screenshots
        .filter((s) => s.form_factor === "narrow")
        .every((s) => Number(s.sizes.split("x")[0]) < Number(s.sizes.split("x")[1])) &&
      manifest.dir === "ltr" &&
      manifest.display_override?.[0] === manifest.display,
    `the manifest has an id, a direction, display modes, icons of 192 and 512 pixels and a ` +
      `maskable one, a wide and a narrow screenshot, and each of its ` +
      `${pictures.length} pictures at the size it says (wrong: ${wrong.map((p) => p.src)})`,
  );
  const session = await page.createCDPSession();
  const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
  assert.ok(
    installabilityErrors.length === 0,
    `Chromium finds the page installable (${JSON.stringify(installabilityErrors)})`,
  );
});

// The network gone: the server stops, so that every file, the page's and its engine worker's,
// must come from the copy. (Chromium's own offline mode does not reach a page's workers.)
test("with the network gone, the page starts again and ticks", async () => {
  server.close();
  const offline = Date.now();
  await page.reload();
  await firstFrame();
  console.log(`first frames ${Date.now() - offline} ms after an offline start`);
  assert.ok(
    await page.evaluate(() => window.ostrel.engineInWorker),
    "with the network gone, the page starts again and ticks, its engine in its worker",
  );
  server = await serve(copy, caching, server.port);
});

// One file changed at the same version, and the page's service worker written again as the
// build writes it: the next load brings the changed file, and the old copy goes.
const rebuilt = () => document.querySelector('meta[name="rebuilt"]') !== null;
test("a file changed at the same version reaches the page on its next load", async () => {
  const index = path.join(copy, "index.html");
  writeFileSync(
    index,
    readFileSync(index, "utf8").replace(
      "</head>",
      '<meta name="rebuilt" content="yes" />\n</head>',
    ),
  );
  const worker = readFileSync(path.join(copy, "service_worker.js"), "utf8");
  const files = /const kFiles = "([^"]*)"/.exec(worker)[1];
  execFileSync("cmake", [
    `-DTEMPLATE=${path.join(sourceDir, "shell/web/page/service_worker.js")}`,
    `-DDIR=${copy}`,
    `-DFILES=${files}`,
    `-DVERSION=${version}`,
    "-P",
    path.join(sourceDir, "shell/web/write_service_worker.cmake"),
  ]);
  await page.reload();
  await page.waitForFunction(rebuilt, { timeout: 30000, polling: 100 });
  await page.waitForFunction(() => window.ostrel && window.ostrel.ticks >= 2, { polling: 20 });
  const newCopy = await caches(page);
  assert.ok(
    newCopy.length === 1 && cacheName.test(newCopy[0]) && newCopy[0] !== firstCopy,
    `a file changed at the same version reaches the page on its next load, under a new copy ` +
      `(${firstCopy} became ${newCopy.join()})`,
  );
});

test("with the network gone again, the page starts from the new copy", async () => {
  server.close();
  await page.reload();
  await firstFrame();
  assert.ok(
    await page.evaluate(rebuilt),
    "with the network gone again, the page starts from the new copy",
  );
  assert.deepEqual(errors, [], "no script errors");
});
