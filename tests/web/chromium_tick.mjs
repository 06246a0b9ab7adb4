// The full-store tick timed alone in headless Chromium, by the native benchmark's own source built
// into the page's benchmark module, printed as the native and the Node benchmarks print it:
//   node chromium_tick.mjs BENCH_PAGE_DIR [TICKS]
// The page is served cross-origin isolated, so that Chromium's clock gives the module
// microseconds, not tenths of a millisecond.
import puppeteer from "puppeteer-core";
import { chromiumOptions, crossOriginIsolated, serve } from "./serve.mjs";

const [benchDir, ticksArgument] = process.argv.slice(2);
const ticks = Math.max(1, Number(ticksArgument ?? 300));
const server = await serve(benchDir, crossOriginIsolated);
const browser = await puppeteer.launch(chromiumOptions);
try {
  const page = await browser.newPage();
  await page.goto(server.address);
  await page.waitForFunction(() => window.ostrel && window.ostrel.ticks >= 1, { polling: 5 });
  // In the engine's worker, where the page runs its ticks.
  const times = await page.evaluate(async (count) => {
    if (!window.crossOriginIsolated) throw new Error("the page is not cross-origin isolated");
    const median = await window.ostrel.call("ostrel_time_full_store_ticks", count);
    return { median, mean: await window.ostrel.call("ostrel_last_mean_tick") };
  }, ticks);
  console.log(
    `full-store tick: median ${times.median.toFixed(3)} ms, mean ${times.mean.toFixed(3)} ms ` +
      `of ${ticks} ticks`,
  );
} finally {
  await browser.close();
  server.close();
}
