// The full-store tick of the three builds taken in turns, one tick each: native, WebAssembly under
// Node and WebAssembly in headless Chromium, from the one timing source all three are built with.
// A shared machine has stretches, often of a second or less, in which everything runs slower:
// whole runs of ticks one build after the other meet different stretches, ticks taken in turns
// meet the same. Each turn takes the builds in another order, so that none always comes first.
//   node ticks_in_turns.mjs NATIVE_FULL_STORE_TICK FULL_STORE_TICK_MODULE_JS BENCH_PAGE_DIR [TURNS]
// It prints each build's median and the median of each turn's own ratio to the native tick.
import { spawn } from "node:child_process";
import path from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";
import { chromiumOptions, crossOriginIsolated, serve } from "./serve.mjs";

const [nativeTool, nodeModule, benchDir, turnsArgument] = process.argv.slice(2);
const here = path.dirname(fileURLToPath(import.meta.url));
const turns = Math.max(1, Number(turnsArgument ?? 400));

// A program that times one tick for each line it is sent and answers with its milliseconds, once
// it has said it is ready.
async function ticker(command, args) {
  const child = spawn(command, args, { stdio: ["pipe", "pipe", "inherit"] });
  const lines = createInterface({ input: child.stdout })[Symbol.asyncIterator]();
  const next = async () => {
    const { value, done } = await lines.next();
    if (done) throw new Error(`${command} stopped`);
    return value;
  };
  if ((await next()) !== "ready") throw new Error(`${command} did not start`);
  return {
    tick: async () => {
      child.stdin.write("tick\n");
      return Number(await next());
    },
    stop: () => child.stdin.end(),
  };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await serve(benchDir, crossOriginIsolated);
const browser = await puppeteer.launch(chromiumOptions);
const tickers = [];
try {
  const page = await browser.newPage();
  await page.goto(server.address);
  await page.waitForFunction(() => window.ostrel && window.ostrel.ticks >= 1, { polling: 5 });
  if (!(await page.evaluate(() => window.crossOriginIsolated)))
    throw new Error("the page is not cross-origin isolated");
  const builds = [
    { name: "native", ...(await ticker(nativeTool, ["--in-turns"])) },
    {
      name: "node",
      ...(await ticker("node", [
        "--no-experimental-fetch",
        path.join(here, "one_tick_at_a_time.mjs"),
        nodeModule,
      ])),
    },
    {
      name: "chromium",
      // In the engine's worker, where the page runs its ticks.
      tick: () => page.evaluate(() => window.ostrel.call("ostrel_time_one_full_store_tick")),
      stop: () => {},
    },
  ];
  tickers.push(...builds);
  for (const build of builds) build.ticks = [];
  for (let turn = 0; turn < turns; ++turn) {
    for (let k = 0; k < builds.length; ++k) {
      const build = builds[(turn + k) % builds.length];
      build.ticks.push(await build.tick());
    }
  }
  const [native, ...others] = builds;
  const line = others.map((build) => {
    const ownRatios = build.ticks.map((ms, turn) => ms / native.ticks[turn]);
    return `${build.name} ${median(build.ticks).toFixed(3)} ms (${median(ownRatios).toFixed(2)} x)`;
  });
  console.log(
    `full-store ticks in turns, ${turns} each: native ${median(native.ticks).toFixed(3)} ms, ` +
      `${line.join(", ")}; in brackets the median of each turn's own ratio to the native tick`,
  );
} finally {
  for (const build of tickers) build.stop();
  await browser.close();
  server.close();
}
