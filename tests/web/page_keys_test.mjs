// The page's keys beyond its controls, as on the desktop: P pauses the ticks (none come for 2 s)
// and resumes them, N steps one tick while paused, Ctrl+Up and Ctrl+Down drive the control rod
// with the focus where it is and the rod drive still out of the keyboard's round, a letter typed
// into the memo stays the memo's, and ? opens the keyboard's help with every key.
//   node page_keys_test.mjs PAGE_DIR
import assert from "node:assert/strict";
import { test } from "node:test";
import { openPage, sleep } from "./serve.mjs";
import { servedToABrowser, settledModels, waitInPage } from "./cases.mjs";

const [pageDir] = process.argv.slice(2);
let server, browser, page;
const models = () => settledModels(page);
const until = (...wait) => waitInPage(page, ...wait);

servedToABrowser(pageDir, async (started) => {
  ({ server, browser } = started);
  ({ page } = await openPage(browser));
  await page.goto(server.address);
  await until(() => window.ostrel && window.ostrel.ticks >= 2, "the page runs its ticks");
});

// What a command tells, as a status: the time's state, the step.
const tells = (words) =>
  until(
    (words) => document.querySelector('.alert[role="status"]')?.textContent === words,
    `"${words}" is told`,
    10000,
    words,
  );

test("P pauses the ticks and resumes them, N steps one while paused", async () => {
  await page.keyboard.press("p");
  await until(() => window.ostrel.models().lesson?.paused === true, "P pauses");
  await tells("angehalten");
  const frames = async () => (await models()).Image1.changes;
  const before = await frames();
  await sleep(2000);
  assert.equal(await frames(), before, "no tick in 2 s while paused");
  await page.keyboard.press("n");
  await until(
    (n) => window.ostrel.models().Image1.changes === n + 1,
    "N steps one tick",
    10000,
    before,
  );
  await tells("Einzelschritt");
  await sleep(300);
  assert.equal(await frames(), before + 1, "exactly one tick");
  await page.keyboard.press("p");
  await tells("läuft");
  await until(
    (n) =>
      window.ostrel.models().lesson?.paused === false &&
      window.ostrel.models().Image1.changes > n + 3,
    "P resumes the ticks",
    10000,
    before,
  );
});

test("Ctrl+Up and Ctrl+Down drive the rod with the focus where it is", async () => {
  const focused = () => page.evaluate(() => document.activeElement?.id);
  await page.click("#SCR_UP");
  const focus = await focused();
  await page.keyboard.down("Control");
  await page.keyboard.press("ArrowUp");
  await page.keyboard.up("Control");
  await until(
    () => window.ostrel.models().CRPos?.caption === "  2.9 %",
    "Ctrl+Up withdraws the rod",
  );
  await page.keyboard.down("Control");
  await page.keyboard.press("ArrowDown");
  await page.keyboard.up("Control");
  await until(() => window.ostrel.models().CRPos?.caption === "  0.0 %", "Ctrl+Down inserts it");
  assert.equal(await focused(), focus, "the focus stays where it was");
  assert.notEqual(focus, "SpinButton1");
});

test("a letter typed into the memo is the memo's", async () => {
  await page.click("#Memo1");
  await page.keyboard.type("pnt");
  const m = await models();
  assert.equal(m.lesson.paused, false, "P typed into the memo pauses nothing");
  assert.ok(
    (await page.$eval("#Memo1", (e) => e.value)).endsWith("pnt"),
    "the memo has the letters",
  );
});

test("W tells the trend in words", async () => {
  // Paused, so that the words stand still while they are told.
  await page.focus("#Button3");
  await page.keyboard.press("p");
  await until(() => window.ostrel.models().lesson?.paused === true, "P pauses");
  await page.keyboard.press("w");
  await until(
    () =>
      document.querySelector(".alert[role=status]").textContent ===
      window.ostrel.models().trendInWords,
    "W tells the module's trend in words",
  );
  const told = await page.$eval(".alert[role=status]", (e) => e.textContent);
  assert.ok(told.includes("Neutronen: "), `with the count (${told})`);
  await page.keyboard.press("p");
  await until(() => window.ostrel.models().lesson?.paused === false, "P resumes");
});

test("a check box's focus keeps the keys", async () => {
  await page.focus("#Slowmo input");
  assert.equal(await page.evaluate(() => document.activeElement.type), "checkbox");
  await page.keyboard.press("p");
  await until(() => window.ostrel.models().lesson?.paused === true, "P pauses from a check box");
  await page.keyboard.press("p");
  await until(() => window.ostrel.models().lesson?.paused === false, "and resumes");
  assert.equal((await models()).Slowmo.checked, false, "the check box stays as it was");
});

test("? opens the keyboard's help with every key", async () => {
  await page.click("#Button3");
  await page.keyboard.press("?");
  await until(() => document.querySelector("dialog.keyboard-help")?.open, "? opens the help");
  const help = await page.$eval("dialog.keyboard-help pre", (e) => e.textContent);
  const commands = await page.evaluate(() => window.ostrel.design.commands);
  // Every key but the sound's, which has none here: the page makes no sound yet.
  for (const key of commands.filter((key) => key !== ""))
    assert.ok(help.includes(`${key}: `), `the help lists ${key}`);
  assert.ok(!help.includes("S: "), "the help lists no S, which does nothing here");
  assert.ok(help.includes("Tab") && help.includes("Escape"));
  await page.keyboard.press("Escape");
  await until(() => !document.querySelector("dialog.keyboard-help").open, "Escape closes it");
});
