// The page's figures in headless Chromium: how soon the first frame shows, how many ticks a
// second the page holds with the store refilled to 99999 neutrons after every tick, and how long
// the main thread is busy a tick beside the module's own tick.
//   node page_bench.mjs BENCH_PAGE_DIR PAGE_DIR
import { readdir, stat } from "node:fs/promises";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { chromiumOptions, crossOriginIsolated, runAfterEveryTick, serve } from "./serve.mjs";

const [benchDir, pageDir] = process.argv.slice(2);
const server = await serve(benchDir, crossOriginIsolated);
const browser = await puppeteer.launch(chromiumOptions);
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 1024 });
  await runAfterEveryTick(page);
  const start = Date.now();
  await page.goto(server.address);
  await page.waitForFunction(() => window.ostrel && window.ostrel.ticks >= 1, { polling: 5 });
  const firstFrame = Date.now() - start;
  // The main thread's busy time per tick from Chromium's own metrics, over five seconds of the
  // page's ticks: with the store refilled to 99999 after every tick (the refill timed apart and
  // taken off), and with the store nearly empty. Busy twice over: the wall time of its tasks
  // (TaskDuration), which on a loaded machine also counts the time a task waits for a core, and
  // the processor time the tasks take, from a trace of them.
  const session = await page.createCDPSession();
  await session.send("Performance.enable");
  const busy = async () =>
    (await session.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration")
      .value * 1000;
  // Ticks, refill time and seconds over `ms` of the page's ticks.
  const count = (ms) =>
    page.evaluate(async (ms) => {
      const first = window.ostrel.ticks,
        refilled = window.refillMs ?? 0,
        t0 = performance.now();
      await new Promise((resolve) => setTimeout(resolve, ms));
      return {
        ticks: window.ostrel.ticks - first,
        refill: (window.refillMs ?? 0) - refilled,
        seconds: (performance.now() - t0) / 1000,
      };
    }, ms);
  // The wall time first, untraced, since tracing loads the machine too; then the processor time.
  const measure = async () => {
    const before = await busy();
    const counts = await count(5000);
    const wall = (await busy()) - before;
    await page.tracing.start({ categories: ["toplevel"] });
    const traced = await count(3000);
    const trace = JSON.parse(Buffer.from(await page.tracing.stop()).toString());
    return {
      rate: counts.ticks / counts.seconds,
      perTick: (wall - counts.refill) / counts.ticks,
      processorPerTick: (mainThreadProcessorTime(trace) - traced.refill) / traced.ticks,
    };
  };
  const empty = await measure();
  await page.evaluate(() => {
    window.refillMs = 0;
    const refill = () => {
      const t = performance.now();
      window.ostrel.call("ostrel_fill_store");
      window.refillMs += performance.now() - t;
    };
    refill();
    window.afterTick = refill;
  });
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const full = await measure();
  // The module's full-store tick in the engine's worker, where the page runs its ticks, timed
  // there by the native benchmark's own source.
  const moduleTick = await page.evaluate(() =>
    window.ostrel.call("ostrel_time_full_store_ticks", 200),
  );
  const rate = full.rate;
  // The page's bytes as served plain, and as gzip and brotli copies where they stand beside.
  const bytes = { plain: 0, gzip: 0, brotli: 0 };
  const names = await readdir(pageDir);
  const size = async (name) => (await stat(path.join(pageDir, name))).size;
  for (const name of names.filter((n) => !/\.(gz|br)$/.test(n))) {
    const plain = await size(name);
    bytes.plain += plain;
    bytes.gzip += names.includes(name + ".gz") ? await size(name + ".gz") : plain;
    bytes.brotli += names.includes(name + ".br") ? await size(name + ".br") : plain;
  }
  const kib = (n) => (n / 1024).toFixed(0) + " KiB";
  console.log(
    `page: first frame ${firstFrame} ms after loading; ${rate.toFixed(1)} ticks per ` +
      `second with a full store (timer: 20 ms); ${kib(bytes.plain)} in ${pageDir}, ` +
      `${kib(bytes.gzip)} with gzip, ${kib(bytes.brotli)} with brotli`,
  );
  console.log(
    `page: main thread ${full.perTick.toFixed(2)} ms a full-store tick (the refill not counted; ` +
      `processor ${full.processorPerTick.toFixed(2)} ms), the module's tick ` +
      `${moduleTick.toFixed(2)} ms, ratio ${(full.perTick / moduleTick).toFixed(2)} ` +
      `(processor ${(full.processorPerTick / moduleTick).toFixed(2)}); ` +
      `${empty.perTick.toFixed(2)} ms a tick with the store nearly empty ` +
      `(processor ${empty.processorPerTick.toFixed(2)} ms)`,
  );
  // For the table that make bench prints last.
  const figures = {
    mainThread: full.perTick,
    mainThreadProcessor: full.processorPerTick,
    moduleTick,
    nearlyEmpty: empty.perTick,
    nearlyEmptyProcessor: empty.processorPerTick,
  };
  console.log("page figures " + JSON.stringify(figures));
} finally {
  await browser.close();
  server.close();
}

// The processor time of the page's main thread in a trace, in milliseconds: its outermost tasks'.
// The page's renderer is the process that runs its engine's worker.
function mainThreadProcessorTime({ traceEvents }) {
  const threads = traceEvents.filter((e) => e.name === "thread_name");
  const { pid } = threads.find((e) => e.args.name === "DedicatedWorker thread");
  const main = threads.find((e) => e.pid === pid && e.args.name === "CrRendererMain");
  const tasks = traceEvents
    .filter((e) => e.pid === pid && e.tid === main.tid && e.ph === "X" && e.tdur)
    .sort((a, b) => a.ts - b.ts);
  let end = -Infinity,
    total = 0;
  for (const task of tasks) {
    if (task.ts < end) continue; // inside the last outermost task
    end = task.ts + task.dur;
    total += task.tdur;
  }
  return total / 1000;
}
