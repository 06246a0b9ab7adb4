// The page as a school's slowest laptop runs it: headed Chromium on an X screen, the reactor held
// at a lesson's heaviest load (armed, the source in, 6000-7700 live neutrons), first on the
// machine's cores as they come, then confined to a third of one core. Measured as a user sees
// it: the engine's ticks a second, the frames that reach the screen a second (changes of the core
// view's pixels on the X screen), and how long after a click through XTest the range's label
// first changes on the screen; then the same with the store refilled to 99999 neutrons after
// every tick. Each page folder given is measured in turn on one screen, in one run.
//   node slow_laptop_bench.mjs SCREEN_WATCH LABEL=BENCH_PAGE_DIR...   (on $DISPLAY)
// The confinement is a cgroup's processor quota (3.33 ms in every 10 ms) where the machine lets
// one be made, with Chromium pinned to the least busy core; elsewhere the pinned core shares its
// time with two busy loops. The last line is "slow laptop figures" and their JSON.
import { spawn, execFileSync } from "node:child_process";
import { mkdirSync, readdirSync, readFileSync, rmdirSync, writeFileSync } from "node:fs";
import readline from "node:readline";
import puppeteer from "puppeteer-core";
import { chromiumOptions, crossOriginIsolated, runAfterEveryTick, serve, sleep } from "./serve.mjs";

const [watcherPath, ...pages] = process.argv.slice(2);
const kQuotaUs = 3333,
  kPeriodUs = 10000;
// The power trips at 120 %: the count is held where the power stays near 85 %.
const kLoad = { seed: 20261216, least: 6000, most: 7700, target: 6600, mostPower: 92 };
const kSeconds = 6; // each rate's window
const kClicks = Number(process.env.OSTREL_BENCH_CLICKS ?? 64);
const kClockTicks = Number(execFileSync("getconf", ["CLK_TCK"], { encoding: "utf8" }));

// The screen watcher: one line asked, one line answered.
const watcher = spawn(watcherPath, [], { stdio: ["pipe", "pipe", "inherit"] });
const answers = readline.createInterface({ input: watcher.stdout });
const waiting = [];
answers.on("line", (line) => waiting.shift()?.(line));
const ask = (line) =>
  new Promise((resolve) => {
    waiting.push(resolve);
    watcher.stdin.write(line + "\n");
  });

// The confinement: a cgroup of a third of a core (v2 or v1) and a pinned core, or two burners.
const core = leastBusyCore();
const confinement = makeConfinement(core);
console.log(`confined: ${confinement.how}`);

const figures = {};
try {
  for (const labelled of pages) {
    const [label, dir] = labelled.includes("=") ? labelled.split("=") : ["page", labelled];
    figures[label] = await measurePage(dir);
  }
} finally {
  confinement.close();
  watcher.stdin.end();
}
for (const [label, f] of Object.entries(figures))
  for (const line of describe(label, f)) console.log(line);
console.log("slow laptop figures " + JSON.stringify({ confined: confinement.how, figures }));

async function measurePage(dir) {
  const server = await serve(dir, crossOriginIsolated);
  const browser = await puppeteer.launch({
    ...chromiumOptions,
    headless: false,
    defaultViewport: null,
    ignoreDefaultArgs: ["--enable-automation"],
    args: [...chromiumOptions.args, "--kiosk", "--window-position=0,0", "--window-size=1280,1024"],
  });
  try {
    const page = (await browser.pages())[0] ?? (await browser.newPage());
    await runAfterEveryTick(page);
    await page.goto(server.address);
    await page.waitForFunction(() => window.ostrel && window.ostrel.ticks >= 2, {
      polling: 20,
      timeout: 60000,
    });
    // Where the page's pixels stand on the X screen.
    const screenOf = await page.evaluate(() => ({
      x: window.screenX + (window.outerWidth - window.innerWidth),
      y: window.screenY + (window.outerHeight - window.innerHeight),
    }));
    const rect = async (id) => {
      const r = await page.$eval(`#${id}`, (e) => {
        const { left, top, width, height } = e.getBoundingClientRect();
        return { left, top, width, height };
      });
      return {
        x: Math.round(screenOf.x + r.left),
        y: Math.round(screenOf.y + r.top),
        width: Math.round(r.width),
        height: Math.round(r.height),
      };
    };
    const reached = await reachLoad(page);
    const view = await rect("Image1");
    const label = await rect("Label5");
    const up = await rect("Button3");
    const down = await rect("Button4");
    const pids = chromiumPids(browser.process().pid);
    // The shared machine's load, which the figures meet too.
    const result = { reached, machineLoad: readFileSync("/proc/loadavg", "utf8").split(" ")[0] };
    for (const confined of [false, true]) {
      if (confined) confinement.enter(pids);
      await sleep(2000); // the scheduler settles into the quota
      const key = confined ? "third" : "normal";
      const liveBefore = await live(page);
      const rates = await ratesOver(page, view, pids);
      const latency = await clicks(page, label, up, down);
      result[key] = { ...rates, latency, live: [liveBefore, await live(page)] };
      if (confined) confinement.leave(pids);
    }
    // The full store: refilled after every tick's answer, on a normal core and a third of one.
    await page.evaluate(() => {
      window.afterTick = () => window.ostrel.call("ostrel_fill_store");
    });
    for (const confined of [false, true]) {
      if (confined) confinement.enter(pids);
      await sleep(2000);
      result[confined ? "fullThird" : "fullNormal"] = await ratesOver(page, view, pids);
      if (confined) confinement.leave(pids);
    }
    return result;
  } finally {
    await browser.close();
    server.close();
  }
}

// A student's way to the heaviest load, from a fixed seed: arm, source in, rod out, the range
// raised as the count grows, then the rod in and out a step to hold the count near the target.
async function reachLoad(page) {
  await page.evaluate(async ({ seed, target, mostPower }) => {
    const o = window.ostrel;
    await o.call("ostrel_seed", seed);
    await o.call("ostrel_click", "SCR_UP", 0);
    await o.call("ostrel_click", "Sin", 0);
    for (let i = 0; i < 40; ++i) await o.call("ostrel_click", "SpinButton1", 0);
    let last = 0;
    const hold = async () => {
      const live = await o.call("ostrel_live_neutrons");
      const m = o.models();
      if (m.Gauge1.percent > 50 && Number(m.Label5.caption) < 4)
        await o.call("ostrel_click", "Button3", 0);
      // A step in where the count or the power runs high and does not fall, two where it is far
      // above; a step out where it runs low and does not rise.
      const high = (live > target + 100 && live >= last) || m.Power.percent > mostPower;
      if (high) await o.call("ostrel_click", "SpinButton1", 1);
      if (high && live > target + 500) await o.call("ostrel_click", "SpinButton1", 1);
      if (!high && live < target - 100 && live <= last)
        await o.call("ostrel_click", "SpinButton1", 0);
      last = live;
      setTimeout(hold, 100);
    };
    hold();
  }, kLoad);
  const start = Date.now();
  await page.waitForFunction(
    ({ least, most }) =>
      (window.ostrel.models().neutrons ?? 0) >= least &&
      window.ostrel.models().neutrons <= most &&
      window.ostrel.models().Label5.caption === "4",
    { polling: 100, timeout: 240000 },
    kLoad,
  );
  return { seconds: (Date.now() - start) / 1000, live: await live(page) };
}

function live(page) {
  return page.evaluate(() => window.ostrel.call("ostrel_live_neutrons"));
}
function power(page) {
  return page.evaluate(() => window.ostrel.models().Power.percent);
}

// The engine's ticks (the core view's frames copied), the screen's frames and where Chromium's
// processor time went (milliseconds a second, by process and thread) over kSeconds.
async function ratesOver(page, view, pids) {
  const copied = () => page.evaluate(() => window.ostrel.call("ostrel_frames_copied"));
  const before = await copied();
  const timesBefore = threadTimes(pids);
  const t0 = performance.now();
  const screen = await ask(
    `frames ${view.x} ${view.y} ${view.width} ${view.height} ${kSeconds * 1000}`,
  );
  const timesAfter = threadTimes(pids);
  const ticks = (await copied()) - before;
  const seconds = (performance.now() - t0) / 1000;
  const [, frames, , , , ms] = screen.split(" ").map(Number);
  const threads = Object.fromEntries(
    [...timesAfter]
      .map(([name, after]) => [name, (after - (timesBefore.get(name) ?? 0)) / seconds])
      .filter(([, perSecond]) => perSecond >= 5)
      .sort((a, b) => b[1] - a[1]),
  );
  return {
    ticks: ticks / seconds,
    frames: frames / (ms / 1000),
    power: await power(page),
    threads,
  };
}

// The processor time each of Chromium's threads has taken, in milliseconds, by its process's
// kind and its name (numbers dropped: a pool's threads count as one).
function threadTimes(pids) {
  const times = new Map();
  for (const pid of pids) {
    try {
      const command = readFileSync(`/proc/${pid}/cmdline`, "utf8");
      const kind = /--type=([a-z-]+)/.exec(command)?.[1] ?? "browser";
      const extra = /--utility-sub-type=[a-z_.]*?([a-z_]+)\b/.exec(command)?.[1];
      for (const tid of readdirSync(`/proc/${pid}/task`)) {
        const stat = readFileSync(`/proc/${pid}/task/${tid}/stat`, "utf8");
        const name = stat.slice(stat.indexOf("(") + 1, stat.lastIndexOf(")")).replace(/\d+$/, "");
        const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
        const ms = ((Number(fields[11]) + Number(fields[12])) * 1000) / kClockTicks;
        const key = `${kind}${extra ? "/" + extra : ""} ${name}`;
        times.set(key, (times.get(key) ?? 0) + ms);
      }
    } catch {
      // a process or thread that has ended meanwhile
    }
  }
  return times;
}

// Clicks of the range's buttons in turn (10^4 and 10^5, both safe at this load), each watched
// until the range's label changes on the screen.
async function clicks(page, label, up, down) {
  const latencies = [];
  let missed = 0;
  for (let i = 0; i < kClicks; ++i) {
    const button = i % 2 === 0 ? up : down;
    const cx = button.x + Math.round(button.width / 2),
      cy = button.y + Math.round(button.height / 2);
    const line = await ask(
      `click ${cx} ${cy} ${label.x} ${label.y} ${label.width} ${label.height} 2000`,
    );
    const ms = Number(line.split(" ")[1]);
    if (Number.isFinite(ms)) latencies.push(ms);
    else ++missed;
    // The models settle before the next click, a random while later, off the ticks' phase.
    await page.evaluate(() => window.ostrel.settled());
    await sleep(60 + Math.random() * 90);
  }
  latencies.sort((a, b) => a - b);
  const at = (q) => latencies[Math.min(latencies.length - 1, Math.floor(q * latencies.length))];
  return {
    median: at(0.5),
    p95: at(0.95),
    max: latencies.at(-1),
    over50: latencies.filter((ms) => ms > 50).length,
    over100: latencies.filter((ms) => ms > 100).length,
    count: latencies.length,
    missed,
  };
}

function threads(times) {
  return Object.entries(times)
    .map(([name, ms]) => `${name} ${ms.toFixed(0)}`)
    .join(", ");
}

// The live neutrons before and after a measurement, and whether the load held between.
function held([before, after]) {
  const holds = [before, after].every((n) => n >= kLoad.least && n <= kLoad.most);
  return `${before} -> ${after} live` + (holds ? "" : ", THE LOAD DID NOT HOLD");
}

function describe(label, f) {
  const rate = (r) =>
    `${r.ticks.toFixed(1)} ticks/s, ${r.frames.toFixed(1)} frames/s on the screen (power ${r.power} %)`;
  const click = (c) =>
    `click -> screen median ${c.median.toFixed(0)} ms, 95 % ${c.p95.toFixed(0)} ms, max ` +
    `${c.max.toFixed(0)} ms; ${c.over50} of ${c.count} over 50 ms` +
    (c.missed ? `, ${c.missed} never shown` : "");
  return [
    `${label}: load reached after ${f.reached.seconds.toFixed(0)} s (${f.reached.live} live); ` +
      `the machine's load average ${f.machineLoad}`,
    `${label}, normal core (${held(f.normal.live)}): ${rate(f.normal)}; ${click(f.normal.latency)}`,
    `${label}, a third of a core (${held(f.third.live)}): ${rate(f.third)}; ` +
      click(f.third.latency),
    `${label}, full store, normal core: ${rate(f.fullNormal)}`,
    `${label}, full store, a third of a core: ${rate(f.fullThird)}`,
    ...["normal", "third"].map(
      (key) =>
        `${label}, Chromium's processor time, ${key === "third" ? "a third of a core" : "normal core"}` +
        ` (ms a second): ${threads(f[key].threads)}`,
    ),
  ];
}

// Chromium's processes: the browser's and all its children's.
function chromiumPids(root) {
  const all = execFileSync("ps", ["-e", "-o", "pid=,ppid="], { encoding: "utf8" })
    .trim()
    .split("\n")
    .map((line) => line.trim().split(/\s+/).map(Number));
  const pids = new Set([root]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, ppid] of all)
      if (pids.has(ppid) && !pids.has(pid)) grew = pids.add(pid) !== null;
  }
  return [...pids];
}

// The core whose idle time was longest over a moment.
function leastBusyCore() {
  const idle = () =>
    readFileSync("/proc/stat", "utf8")
      .split("\n")
      .filter((l) => /^cpu\d/.test(l))
      .map((l) => Number(l.split(/\s+/)[4]));
  const first = idle();
  execFileSync("sleep", ["0.5"]);
  const later = idle();
  const gained = later.map((n, i) => n - first[i]);
  return gained.indexOf(Math.max(...gained));
}

// A third of a core: where a cgroup can be made, its quota, with every Chromium process pinned
// to `core`; else the pinned core shared with two busy loops (each process then gets a third).
// The cgroup weighs the most the kernel allows: on a shared machine whose other programs keep
// the core busy, Chromium still gets its full third, no more.
function makeConfinement(core) {
  const name = `ostrel-bench-${process.pid}`;
  const pin = (pids, cores) => {
    for (const pid of pids) {
      try {
        execFileSync("taskset", ["-a", "-p", "-c", cores, String(pid)], { stdio: "ignore" });
      } catch {
        // a process that has ended meanwhile
      }
    }
  };
  const allCores = `0-${readFileSync("/proc/stat", "utf8").match(/^cpu\d+/gm).length - 1}`;
  const groups = [
    {
      dir: `/sys/fs/cgroup/${name}`,
      write: (dir) => {
        writeFileSync(`${dir}/cpu.max`, `${kQuotaUs} ${kPeriodUs}`);
        writeFileSync(`${dir}/cpu.weight`, "10000");
      },
      parent: "/sys/fs/cgroup",
      usable: () => readFileSync("/sys/fs/cgroup/cgroup.controllers", "utf8").includes("cpu"),
      how: "cgroup v2",
    },
    {
      dir: `/sys/fs/cgroup/cpu/${name}`,
      write: (dir) => {
        writeFileSync(`${dir}/cpu.cfs_period_us`, String(kPeriodUs));
        writeFileSync(`${dir}/cpu.cfs_quota_us`, String(kQuotaUs));
        writeFileSync(`${dir}/cpu.shares`, "262144");
      },
      parent: "/sys/fs/cgroup/cpu",
      usable: () => readFileSync("/sys/fs/cgroup/cpu/cpu.cfs_quota_us", "utf8") !== "",
      how: "cgroup v1",
    },
  ];
  for (const group of groups) {
    try {
      if (!group.usable()) continue;
    } catch {
      continue; // no such hierarchy here
    }
    try {
      mkdirSync(group.dir);
      group.write(group.dir);
      const move = (dir, pids) => {
        for (const pid of pids) {
          try {
            writeFileSync(`${dir}/cgroup.procs`, String(pid));
          } catch {
            // ended meanwhile
          }
        }
      };
      return {
        how:
          `${group.how} quota ${kQuotaUs / 1000} ms per ${kPeriodUs / 1000} ms at the highest ` +
          `weight, pinned to core ${core}`,
        enter(pids) {
          move(group.dir, pids);
          pin(pids, String(core));
        },
        leave(pids) {
          move(group.parent, pids);
          pin(pids, allCores);
        },
        close: () => rmdirSync(group.dir),
      };
    } catch {
      try {
        rmdirSync(group.dir);
      } catch {
        // never made
      }
    }
  }
  let burners = [];
  return {
    how: `no cgroup to be made: pinned to core ${core} beside two busy loops`,
    enter(pids) {
      pin(pids, String(core));
      burners = [0, 1].map(() =>
        spawn("taskset", ["-c", String(core), process.execPath, "-e", "for(;;){}"], {
          stdio: "ignore",
        }),
      );
    },
    leave(pids) {
      for (const b of burners) b.kill();
      burners = [];
      pin(pids, allCores);
    },
    close() {
      for (const b of burners) b.kill();
    },
  };
}
