// The page's figures in headless Chromium: how soon the first frame shows, and how many ticks a
// second the page holds with the store refilled to 99999 neutrons after every tick.
//   node page_bench.mjs BENCH_PAGE_DIR PAGE_DIR
import { readdir, stat } from "node:fs/promises";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { chromiumOptions, serve } from "./serve.mjs";

const [benchDir, pageDir] = process.argv.slice(2);
const server = await serve(benchDir);
const browser = await puppeteer.launch(chromiumOptions);
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 1024 });
  const start = Date.now();
  await page.goto(server.address);
  await page.waitForFunction(() => window.ostrel && window.ostrel.ticks >= 1, { polling: 5 });
  const firstFrame = Date.now() - start;
  await page.evaluate(() => {
    window.ostrel.call("ostrel_fill_store");
    window.ostrel.afterTick = () => window.ostrel.call("ostrel_fill_store");
  });
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const rate = await page.evaluate(async () => {
    const first = window.ostrel.ticks,
      t0 = performance.now();
    await new Promise((resolve) => setTimeout(resolve, 5000));
    return (window.ostrel.ticks - first) / ((performance.now() - t0) / 1000);
  });
  let bytes = 0;
  for (const name of await readdir(pageDir)) bytes += (await stat(path.join(pageDir, name))).size;
  console.log(
    `page: first frame ${firstFrame} ms after loading; ${rate.toFixed(1)} ticks per ` +
      `second with a full store (timer: 20 ms); ${(bytes / 1024).toFixed(0)} KiB in ${pageDir}`,
  );
} finally {
  await browser.close();
  server.close();
}
