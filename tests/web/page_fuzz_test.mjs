// The page worked at random, as a restless student would, with presses drawn from the main
// window's control table: every button, check box and half of the spin button the table has,
// pressed where it is shown and enabled, so that a new row is pressed without editing this test.
// Between the presses the reactor ticks. The page raises no script error and stops for none, what
// it shows stays what the module's model says, and every press shown at the start came.
//   node page_fuzz_test.mjs PAGE_DIR [SEED]
import assert from "node:assert/strict";
import { test } from "node:test";
import { openPage } from "./serve.mjs";
import { servedToABrowser } from "./cases.mjs";

const [pageDir, seedArgument] = process.argv.slice(2);
const seed = Number(seedArgument ?? 20261218);
const kPresses = 300;
let server, browser, page, errors, presses;

// A small generator of the test's own (mulberry32), so that a failing seed can be run again.
function generator(state) {
  return () => {
    state = (state + 0x6d2b79f5) | 0;
    let t = Math.imul(state ^ (state >>> 15), 1 | state);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

servedToABrowser(pageDir, async (started) => {
  ({ server, browser } = started);
  ({ page, errors } = await openPage(browser));
  await page.goto(server.address);
  await page.waitForFunction(() => window.ostrel && window.ostrel.ticks >= 2, { polling: 50 });
  // Every press the table offers: a control the user works, each half of a spin button its own.
  presses = await page.evaluate(() =>
    window.ostrel.design.windows[0].controls
      .filter((c) => ["button", "check", "spin"].includes(c.kind))
      .flatMap((c) => (c.kind === "spin" ? [0, 1] : [0]).map((half) => ({ id: c.id, half }))),
  );
});

// The element a press clicks, where it can be pressed now (shown and enabled): a button itself,
// a check box's box, a half of the spin button (the upper one first).
const pressNow = ({ id, half }) =>
  page.evaluate(
    (id, half) => {
      const control = document.getElementById(id);
      const target =
        control.querySelector("input") ?? control.querySelectorAll(".half")[half] ?? control;
      if (control.getClientRects().length === 0 || target.disabled) return false;
      target.click();
      return true;
    },
    id,
    half,
  );

// What the page shows of the buttons and check boxes against the model it mirrors.
const apart = () =>
  page.evaluate(() => {
    const models = window.ostrel.models();
    const wrong = [];
    for (const { id, kind } of window.ostrel.design.windows[0].controls) {
      const element = document.getElementById(id);
      if (kind === "button" && element.textContent !== models[id].caption) wrong.push(id);
      if (kind === "check" && element.querySelector("input").checked !== models[id].checked)
        wrong.push(id);
    }
    return wrong;
  });

test(`${kPresses} presses drawn from the table, seed ${seed}`, async () => {
  const random = generator(seed);
  const shownAtStart = [];
  for (const press of presses)
    if (
      await page.evaluate((id) => document.getElementById(id).getClientRects().length > 0, press.id)
    )
      shownAtStart.push(press);
  const pressed = new Set();
  for (let step = 0; step < kPresses; ++step) {
    const press = presses[Math.floor(random() * presses.length)];
    if (await pressNow(press)) pressed.add(`${press.id} ${press.half}`);
    // Now and then a few ticks pass before the next press.
    const ticks = Math.floor(random() * 4);
    if (ticks > 0)
      await page.waitForFunction(
        (until) => window.ostrel.ticks >= until,
        { polling: 20, timeout: 30000 },
        (await page.evaluate(() => window.ostrel.ticks)) + ticks,
      );
    if (step % 50 !== 49) continue;
    await page.evaluate(() => window.ostrel.settled());
    assert.deepEqual(await apart(), [], `after ${step + 1} presses the page shows the model`);
    assert.ok(
      await page.evaluate(() => document.getElementById("failure").hidden),
      `after ${step + 1} presses the simulator runs`,
    );
  }
  const missed = shownAtStart.filter(({ id, half }) => !pressed.has(`${id} ${half}`));
  assert.deepEqual(missed, [], "every press shown at the start came");
  const ticks = await page.evaluate(() => window.ostrel.ticks);
  await page.waitForFunction((t) => window.ostrel.ticks >= t + 2, { polling: 20 }, ticks);
  assert.deepEqual(errors, [], "no script error");
});
