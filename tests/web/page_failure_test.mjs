// The page's word when the simulator cannot run, in German and English, with what to do: opened
// from file://, without its module, in a browser without WebAssembly or without the parts of it
// the module uses, and stopped by an error of its engine after it started (the message stays, and
// the ticks stop). An error elsewhere on the page, or a call the module refuses, does not stop it.
//   node page_failure_test.mjs PAGE_DIR
import { cpSync, mkdtempSync, renameSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import puppeteer from "puppeteer-core";
import { chromiumOptions, serve } from "./serve.mjs";

const [pageDir] = process.argv.slice(2);

// The reason and remedy shown, in both languages, and whether the windows gave way.
const shown = (page) =>
  page.evaluate(() => {
    const failure = document.getElementById("failure");
    const visible = (e) => e.getClientRects().length > 0;
    const texts = (selector) =>
      [...failure.querySelectorAll(selector)].filter(visible).map((e) => e.textContent.trim());
    return {
      visible: visible(failure),
      why: [...failure.querySelectorAll("[data-why]")].filter(visible).map((e) => e.dataset.why),
      how: [...failure.querySelectorAll("[data-how]")].filter(visible).map((e) => e.dataset.how),
      headings: texts("h1"),
      desktopHidden: !visible(document.getElementById("desktop")),
    };
  });

async function expectFailure(page, why, how, what) {
  await page.waitForFunction(() => !document.getElementById("failure").hidden, { timeout: 60000 });
  const s = await shown(page);
  assert.ok(
    s.visible &&
      s.desktopHidden &&
      s.why.join() === `${why},${why}` &&
      s.how.join() === `${how},${how}` &&
      s.headings.join(" / ") ===
        "Der Simulator kann hier nicht laufen / The simulator cannot run here",
    `${what}: the page says why (${why}) and what to do (${how}) in German and English`,
  );
}

let browser, server;
const withoutModule = mkdtempSync(path.join(tmpdir(), "ostrel-page-"));
const faulty = mkdtempSync(path.join(tmpdir(), "ostrel-page-"));
before(async () => {
  browser = await puppeteer.launch(chromiumOptions);
  server = await serve(pageDir);
});
after(async () => {
  await browser?.close();
  server?.close();
  rmSync(withoutModule, { recursive: true, force: true });
  rmSync(faulty, { recursive: true, force: true });
});

test("opened from file://", async () => {
  const page = await browser.newPage();
  await page.goto(pathToFileURL(path.join(pageDir, "index.html")).href);
  await expectFailure(page, "file", "serve", "opened from file://");
});

test("served without its .wasm", async () => {
  cpSync(pageDir, withoutModule, { recursive: true });
  rmSync(path.join(withoutModule, "ostrel_module.wasm"));
  const bare = await serve(withoutModule);
  try {
    const page = await browser.newPage();
    await page.goto(bare.address);
    await expectFailure(page, "module", "serve", "served without its .wasm");
  } finally {
    bare.close();
  }
});

test("in a browser without WebAssembly", async () => {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => delete window.WebAssembly);
  await page.goto(server.address);
  await expectFailure(page, "webassembly", "browser", "in a browser without WebAssembly");
});

// A WebAssembly of the first version only: it knows none of the instructions under the 0xFC
// prefix (bulk memory, saturating conversions), which the module uses.
test("in a browser with WebAssembly 1 only", async () => {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    const validate = WebAssembly.validate;
    WebAssembly.validate = (bytes) => !new Uint8Array(bytes).includes(0xfc) && validate(bytes);
  });
  await page.goto(server.address);
  await expectFailure(page, "webassembly", "browser", "in a browser with WebAssembly 1 only");
});

test("an error elsewhere, or a call the module refuses, leaves the simulator running", async () => {
  const page = await browser.newPage();
  await page.goto(server.address);
  await page.waitForFunction(() => window.ostrel && window.ostrel.ticks >= 2, { polling: 50 });
  assert.ok((await shown(page)).visible === false, "a page that runs shows no failure");
  // Errors that are not the engine's: a script of an extension's that throws, a promise of its
  // that fails, a request to leave full screen that the browser refuses (none is open).
  await page.evaluate(() => {
    setTimeout(() => {
      throw new Error("an extension's script fails");
    });
    Promise.reject(new Error("an extension's promise fails"));
    document.exitFullscreen(); // refused: nothing is in full screen
    document.querySelector(".full-screen").click(); // refused too, without a user's gesture
  });
  const before = await page.evaluate(() => window.ostrel.ticks);
  await page.waitForFunction((before) => window.ostrel.ticks > before + 10, {}, before);
  assert.ok(
    (await shown(page)).visible === false,
    "an error elsewhere on the page leaves the simulator running",
  );
  // A call the module refuses at its boundary is the caller's error: the simulator goes on.
  const refused = await page.evaluate(() =>
    window.ostrel.call("ostrel_no_such_call").then(
      () => "",
      (error) => error.message,
    ),
  );
  const refusedAt = await page.evaluate(() => window.ostrel.ticks);
  await page.waitForFunction((t) => window.ostrel.ticks > t + 10, {}, refusedAt);
  assert.ok(
    refused.includes("no such call") && (await shown(page)).visible === false,
    `a call the module refuses leaves the simulator running (${refused})`,
  );
});

// A fault in the module itself, as its tick trapping would be: the page's copy whose module
// traps at its 250th tick, the module's script wrapped in one that puts the fault in.
test("an error of its engine stops it", async () => {
  cpSync(pageDir, faulty, { recursive: true });
  const moduleScript = path.join(faulty, "ostrel_module.js");
  renameSync(moduleScript, path.join(faulty, "ostrel_module_without_fault.js"));
  writeFileSync(
    moduleScript,
    // The module puts each export in place at its first call: the faulty tick stays.
    `import newModuleWithoutFault from "./ostrel_module_without_fault.js";
export default async function newModule(...settings) {
  const module = await newModuleWithoutFault(...settings);
  const tick = module._ostrel_tick;
  let ticks = 0;
  const faultyTick = () => {
    if (++ticks === 250) throw new WebAssembly.RuntimeError("memory access out of bounds");
    tick();
  };
  Object.defineProperty(module, "_ostrel_tick", { get: () => faultyTick, set: () => {} });
  return module;
}
`,
  );
  const faultyServer = await serve(faulty);
  const page = await browser.newPage();
  await page.goto(faultyServer.address);
  await expectFailure(page, "stopped", "reload", "stopped by an error of the module's");
  const ticks = await page.evaluate(() => window.ostrel.ticks);
  await new Promise((resolve) => setTimeout(resolve, 300)); // fifteen periods without a tick
  assert.ok(
    (await page.evaluate(() => window.ostrel.ticks)) === ticks && (await shown(page)).visible,
    "after the error the ticks stop and the message stays",
  );
  faultyServer.close();
});
