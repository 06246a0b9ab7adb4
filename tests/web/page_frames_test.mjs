// The ticks' answers reach the screen once a frame. A page's thread held busy gets the latest
// tick in its next frame, not a backlog of every tick it missed; once the ticks stop, every text
// shows the last tick's value, with nothing of it left unshown.
//   node page_frames_test.mjs PAGE_DIR
import assert from "node:assert/strict";
import { test } from "node:test";
import { openPage } from "./serve.mjs";
import { servedToABrowser, settledModels, waitInPage } from "./cases.mjs";

const [pageDir] = process.argv.slice(2);
let server, browser, page;
const until = (...wait) => waitInPage(page, ...wait);

servedToABrowser(pageDir, async (started) => {
  ({ server, browser } = started);
  ({ page } = await openPage(browser));
  await page.goto(server.address);
  await until(() => window.ostrel && window.ostrel.ticks >= 2, "the page runs its ticks");
  // A running chain reaction: the fission counter changes from tick to tick.
  await page.click("#SCR_UP");
  await page.click("#Sin");
  for (let i = 0; i < 20; ++i) await page.click("#SpinButton1");
  await until(
    () => Number(window.ostrel.models().Label14.caption) > 5,
    "the fissions are counted",
    60000,
  );
});

test("a page's thread held busy gets the ticks it missed merged into the latest, not a backlog", async () => {
  const seen = await page.evaluate(async () => {
    const ticked = () => window.ostrel.models().Image1.changes; // one more every tick
    const [answersBefore, tickBefore] = [window.ostrel.ticks, ticked()];
    const busyUntil = performance.now() + 600; // some thirty ticks of the engine
    while (performance.now() < busyUntil);
    const tickAfterBusy = ticked(); // nothing mirrored while the thread was busy
    // The answer that waited for the thread shows in the next frame, and the ticks' changes
    // merged meanwhile come in the one answer after it: waited for frame by frame.
    const giveUp = performance.now() + 20000;
    while (ticked() - tickBefore < 10 && performance.now() < giveUp)
      await new Promise(requestAnimationFrame);
    return {
      answers: window.ostrel.ticks - answersBefore,
      ticks: ticked() - tickBefore,
      tickAfterBusy: tickAfterBusy - tickBefore,
    };
  });
  assert.ok(
    seen.tickAfterBusy === 0 && seen.ticks >= 10,
    `the page comes to show a tick ${seen.ticks} ticks on (thirty ran while it was busy)`,
  );
  assert.ok(
    seen.answers >= 1 && seen.answers <= 3,
    `the ticks run while the page was busy come merged, not each (${seen.answers} answers)`,
  );
});

test("once the ticks stop, every text shows the last tick and none is left unshown", async () => {
  await page.keyboard.press("p");
  await until(() => window.ostrel.models().lesson?.paused === true, "P pauses");
  await settledModels(page);
  // Two frames on, the engine has nothing left that the page has not been told.
  await page.evaluate(async () => {
    await new Promise(requestAnimationFrame);
    await new Promise(requestAnimationFrame);
  });
  const left = await page.evaluate(() => window.ostrel.changedBy([]));
  assert.ok(
    !left.includes("Label14") && !left.includes("Image1"),
    `no tick's change is left unshown (${left.join(", ")})`,
  );
  const { shown, model } = await page.evaluate(() => ({
    shown: document.querySelector("#Label14 span").textContent,
    model: window.ostrel.models().Label14.caption,
  }));
  assert.equal(shown, model, "the fission counter shows the last tick's count");
  await page.keyboard.press("p");
});
