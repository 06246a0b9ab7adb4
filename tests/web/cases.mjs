// What the browser tests' files share about their cases (node:test): the page's server and a
// browser for a file's cases, and the waits on the page's state.
import assert from "node:assert/strict";
import { after, before } from "node:test";
import puppeteer from "puppeteer-core";
import { chromiumOptions, serve } from "./serve.mjs";

// Serves `dir` (with `serveArgs` as `serve` takes them) and starts a browser before the file's
// first case, handing both to `take` (and awaiting what it does with them); ends both after its
// last case.
export function servedToABrowser(dir, take, ...serveArgs) {
  let started = {};
  before(async () => {
    started = { server: await serve(dir, ...serveArgs) };
    started.browser = await puppeteer.launch(chromiumOptions);
    await take(started);
  });
  after(async () => {
    await started.browser?.close();
    started.server?.close();
  });
}

// The page's models once every event sent has been answered.
export const settledModels = (page) =>
  page.evaluate(() => window.ostrel.settled().then(() => window.ostrel.models()));

// Waits until `test` holds in the page, failing with `what` after `ms`.
export const waitInPage = (page, test, what, ms = 30000, ...args) =>
  page.waitForFunction(test, { timeout: ms, polling: 50 }, ...args).catch((error) => {
    throw new assert.AssertionError({ message: `${what} (${error.message})` });
  });
