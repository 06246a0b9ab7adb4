// The page and its engine against what a careless or curious student sends them: every call of
// the module's with each kind of wrong argument, messages the engine's worker does not know,
// pictures that together would fill the module's memory, and pastes into the alarm box of up to
// 1.6 million characters. Each is refused or cut with a clear word, and the simulator ticks on.
//   node page_bounds_test.mjs PAGE_DIR
import assert from "node:assert/strict";
import { test } from "node:test";
import { openPage } from "./serve.mjs";
import { servedToABrowser } from "./cases.mjs";

const [pageDir] = process.argv.slice(2);

// A call of each of the module's exports that the module takes; the bad calls below are these
// with one argument made wrong. An export without a row here fails the test.
const goodCalls = {
  ostrel_start: [],
  ostrel_tick: [],
  ostrel_command: [0],
  ostrel_click: ["Button3", 0],
  ostrel_set_checked: ["Slowmo", 0],
  ostrel_focus: ["Scram", 1],
  ostrel_set_memo: ["Memo1", "typed"],
  ostrel_plot_closed: [1],
  ostrel_plot_moved: [2, 10, 20],
  ostrel_trend_closed: [],
  ostrel_trend_picture: [],
  ostrel_approach_picture: [],
  ostrel_layout: [],
  ostrel_changes: [],
  ostrel_telling_due: [],
  ostrel_picture: ["Image1"],
  ostrel_plot_picture: [1],
  ostrel_gauge_coverage: [20, 40],
  ostrel_gauge: ["Gauge1", 20, 40, 20, 40, 0],
  ostrel_spin_face: [0, 1, 20, 20],
  ostrel_gauge_text_left: [20, 40, 10, 12],
  ostrel_gauge_text_top: [20, 40, 10, 12],
};
// What makes an argument of each kind wrong, with what the refusal must say.
const wrongTexts = [
  [12345, "must be a text"],
  [-1, "must be a text"],
  [null, "must be a text"],
  [true, "must be a text"],
  [{}, "must be a text"],
  [["Memo1"], "must be a text"],
  [undefined, "must be a text"],
];
const wrongNumbers = (least, most) => [
  [NaN, "must be a whole number"],
  [Infinity, "must be a whole number"],
  [-Infinity, "must be a whole number"],
  [1.5, "must be a whole number"],
  [2 ** 53, "is not within"],
  [1e308, "is not within"],
  [-1e308, "is not within"],
  [least - 1, "is not within"],
  [most + 1, "is not within"],
  ["1", "must be a number"],
  [null, "must be a number"],
  [false, "must be a number"],
  [{}, "must be a number"],
];

let server, browser, page, errors, takes;
const logged = [];
servedToABrowser(pageDir, async (started) => {
  ({ server, browser } = started);
  ({ page, errors } = await openPage(browser));
  page.on("console", (message) => logged.push(message.text()));
  // The engine's worker, kept where the test can send it messages of its own.
  await page.evaluateOnNewDocument(() => {
    const PageWorker = window.Worker;
    window.Worker = class extends PageWorker {
      constructor(...args) {
        super(...args);
        window.engineWorker = this;
      }
    };
  });
  await page.goto(server.address);
  await page.waitForFunction(() => window.ostrel && window.ostrel.ticks >= 2, { polling: 50 });
  takes = await page.evaluate(() => window.ostrel.takes);
});

// A call answered: its value, or the reason it was refused. The values JSON has no word for
// cross to the page by name.
const special = new Map([
  ["NaN", NaN],
  ["Infinity", Infinity],
  ["-Infinity", -Infinity],
  ["undefined", undefined],
]);
const named = (value) =>
  [...special].find(([, v]) => Object.is(v, value))?.[0] ?? JSON.stringify(value);
const call = (name, args) =>
  page.evaluate(
    (name, args) => {
      const specials = { NaN, Infinity, "-Infinity": -Infinity, undefined: undefined };
      const value = (a) => (Object.hasOwn(specials, a) ? specials[a] : JSON.parse(a));
      return window.ostrel.call(name, ...args.map(value)).then(
        (value) => ({ value }),
        (error) => ({ refused: error.message }),
      );
    },
    name,
    args.map(named),
  );
// The simulator still runs: a tick comes, no failure is shown, and a call of the page's works.
async function stillRuns(after) {
  const running = await page.evaluate(async () => {
    const ticks = window.ostrel.ticks;
    const picture = await window.ostrel.call("ostrel_plot_picture", 1).catch(() => 0);
    for (let waited = 0; window.ostrel.ticks === ticks && waited < 10000; waited += 10)
      await new Promise((resolve) => setTimeout(resolve, 10));
    return picture > 0 && window.ostrel.ticks > ticks && document.getElementById("failure").hidden;
  });
  if (!running) throw new Error(`failed: the simulator runs on after ${after}`);
}

test("every export refuses each kind of bad call, saying why, and the simulator runs on", async () => {
  for (const name of Object.keys(takes))
    assert.ok(name in goodCalls, `${name} has a good call in this test's table`);
  const cases = [["ostrel_no_such_call", [], "the module has no such call"]];
  for (const [name, good] of Object.entries(goodCalls)) {
    assert.equal((await call(name, good)).refused, undefined, `${name}(${good}) is taken`);
    cases.push([name, [...good, 0], `takes ${good.length} arguments`]);
    if (good.length) cases.push([name, good.slice(0, -1), `takes ${good.length} arguments`]);
    takes[name].forEach((taken, i) => {
      const wrongs =
        taken.kind === "text"
          ? [
              ...wrongTexts,
              ...(taken.name === "id" ? [["nope", 'no control has the id "nope"']] : []),
            ]
          : wrongNumbers(taken.least, taken.most);
      for (const [wrong, says] of wrongs)
        cases.push([name, good.map((g, j) => (j === i ? wrong : g)), says]);
    });
  }
  // A control of another kind than the call is for.
  cases.push(["ostrel_gauge", ["Scram", 20, 40, 20, 40, 0], '"Scram" is no gauge']);
  cases.push(["ostrel_set_memo", ["Gauge1", "x"], '"Gauge1" is no memo']);
  cases.push(["ostrel_picture", ["Memo1"], '"Memo1" is no picture']);
  for (const [name, args, says] of cases) {
    const shown = `${name}(${args.map(named)})`;
    const { refused } = await call(name, args);
    if (refused === undefined || !refused.startsWith(name) || !refused.includes(says))
      throw new Error(`failed: ${shown} is refused with "${says}", not "${refused}"`);
    await stillRuns(shown);
  }
  console.log(`${cases.length} bad calls to every export are refused, each saying why`);
  // A number where the text belongs reads nothing of the module's memory into the memo.
  await call("ostrel_set_memo", ["Memo1", "typed"]);
  await call("ostrel_set_memo", ["Memo1", 12345]);
  assert.equal(
    await page.evaluate(() => window.ostrel.models().Memo1.text),
    "typed",
    "a number passed for the memo's text leaves the memo as it was",
  );
});

test("pictures that would keep too much together are refused", async () => {
  // Pictures each within the bound of one, which together would fill the module's memory.
  const big = [
    ["ostrel_gauge", ["Gauge1", 2048, 2048, 2048, 2048, 0]],
    ["ostrel_gauge", ["Gauge1", 2048, 1024, 2048, 1024, 0]],
    ["ostrel_spin_face", [0, 0, 2048, 2048]],
    ["ostrel_spin_face", [1, 1, 2048, 1024]],
    ["ostrel_gauge_coverage", [4096, 1024]],
    ["ostrel_spin_face", [0, 1, 1024, 1024]],
  ];
  let refusedForTheTotal = 0;
  for (const [name, args] of big) {
    const { refused } = await call(name, args);
    if (refused !== undefined && !refused.includes("the pictures kept would be more than"))
      throw new Error(`failed: ${name}(${args}) refused for "${refused}"`);
    refusedForTheTotal += refused !== undefined;
    await stillRuns(`${name}(${args})`);
  }
  assert.ok(refusedForTheTotal >= 2, "pictures that would keep too much together are refused");
  // A picture's pixels asked for beyond the module's memory.
  const beyond = await page.evaluate(() =>
    window.ostrel.picture(100000, 100000, "ostrel_picture", "Image1").then(
      () => "",
      (error) => error.message,
    ),
  );
  assert.match(beyond, /not in the module's memory/);
  await stillRuns("a picture asked for beyond the module's memory");
  assert.ok(
    (await call("ostrel_gauge", ["Gauge1", 20, 40, 20, 40, 0])).value > 0,
    "a gauge of its own size is drawn after them",
  );
});

test("messages the engine does not know are refused with a word, and it ticks on", async () => {
  // Messages of no kind the engine knows, sent to its worker as anyone on the page could.
  const stray = [
    null,
    7,
    "calls",
    [],
    { calls: 5 },
    { calls: [[1]] },
    { nonsense: true },
    { canvases: { Image1: 5 } },
  ];
  for (const message of stray) {
    logged.length = 0;
    await page.evaluate((m) => window.engineWorker.postMessage(m), message);
    const refusedInTheConsole = () => logged.some((l) => l.includes("does not know"));
    for (let waited = 0; !refusedInTheConsole(); waited += 20) {
      if (waited > 10000)
        throw new Error(`failed: ${JSON.stringify(message)} is refused in the console: ${logged}`);
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
    await stillRuns(`the message ${JSON.stringify(message)}`);
  }
});

test("a paste into the alarm box is cut to its bound, and the engine ticks on meanwhile", async () => {
  // Pastes into the alarm box, each one input event as a paste makes, the ticks timed meanwhile.
  const maxLength = await page.$eval("#Memo1", (e) => e.maxLength);
  assert.equal(maxLength, 32767, "the alarm box takes at most 32767 characters");
  // The engine's ticks run in its worker whatever the page's thread is doing: those it ran while
  // the page took the paste are counted by the core view's frames; the page's thread is busy
  // laying out the text it shows, which the longest time between the ticks' answers shows.
  for (const [length, spaced] of [
    [32767, true],
    [32767, false],
    [131072, false],
    [1320000, false],
    [1600000, true],
  ]) {
    const m = await page.evaluate(
      async (length, spaced) => {
        const memo = document.getElementById("Memo1");
        memo.focus();
        memo.select();
        const text = (spaced ? "ab " : "a").repeat(length).slice(0, length);
        const frames = () => window.ostrel.models().Image1.changes;
        const arrivals = [];
        let last = window.ostrel.ticks;
        const watch = setInterval(() => {
          if (window.ostrel.ticks === last) return;
          last = window.ostrel.ticks;
          arrivals.push(performance.now());
        }, 1);
        const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
        const longestGap = (from, to) =>
          arrivals
            .filter((t) => t >= from && t <= to)
            .map((t, i, a) => (i ? t - a[i - 1] : 0))
            .reduce((a, b) => Math.max(a, b), 0);
        const [start, startFrames] = [performance.now(), frames()];
        await wait(1000);
        const [pasted, pastedFrames] = [performance.now(), frames()];
        document.execCommand("insertText", false, text);
        const tookMs = performance.now() - pasted;
        await window.ostrel.settled();
        await wait(Math.max(0, 1000 - (performance.now() - pasted)));
        const [end, endFrames] = [performance.now(), frames()];
        clearInterval(watch);
        return {
          shown: memo.value.length,
          model: window.ostrel.models().Memo1.text.length,
          tookMs,
          gapBefore: longestGap(start, pasted),
          gapDuring: longestGap(pasted - 40, end),
          ticksBefore: pastedFrames - startFrames,
          ticksExpected: ((pastedFrames - startFrames) * (end - pasted)) / (pasted - start),
          ticksDuring: endFrames - pastedFrames,
        };
      },
      length,
      spaced,
    );
    const kind = spaced ? "spaced" : "unbroken";
    console.log(
      `a paste of ${length} characters, ${kind}: ${m.shown} stand; the input took ` +
        `${m.tookMs.toFixed(0)} ms; the longest time between the ticks' answers ` +
        `${m.gapBefore.toFixed(0)} ms before it, ${m.gapDuring.toFixed(0)} ms with it; the ` +
        `engine ran ${m.ticksDuring} ticks with it, ${m.ticksExpected.toFixed(1)} at the rate before`,
    );
    assert.ok(
      m.shown === Math.min(length, maxLength) && m.model === m.shown,
      `a paste of ${length} characters stands cut to the box's bound, in the page and the model`,
    );
    // A second's ticks at the rate before, less what a machine as loaded as this one may vary by
    // from one second to the next (up to a fifth): an engine that stopped for the paste's input
    // (a quarter of a second at 32767 characters here) would lose more.
    assert.ok(
      m.ticksDuring >= 0.75 * m.ticksExpected - 1,
      `the engine ticks on through a paste of ${length} characters, ${kind}`,
    );
    assert.ok(m.gapDuring < 1000, "the page's thread takes the paste within a second");
    await stillRuns(`a paste of ${length}`);
  }
  assert.equal(errors.length, 0, `no error on the page (${errors.join("; ")})`);
});
