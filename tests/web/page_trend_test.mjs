// The page's trend window and its buttons of time, as the module describes them: the buttons in
// the main window's caption bar are labelled and run their commands (the trend window shown and
// hidden, time paused, one tick stepped, resumed), each change of time told to assistive tools;
// the trend window shows the module's state, period and doubling time, names its picture and
// describes it in words in the current language, closes by its button and by Escape with the
// focus given back; the reactor's state is told as it changes; paused, shows the module's picture of the tick stepped to; on a phone it
// stands as a panel of the narrow layout, whole in the viewport's width. Below the trend it shows
// the state line and the operating log as a table; M notes a reading, its button copies the log
// to the clipboard as tab-separated text.
//   node page_trend_test.mjs PAGE_DIR
import assert from "node:assert/strict";
import { test } from "node:test";
import { captionButtons, checkCaptionButtons, openPage, rectOf, sleep } from "./serve.mjs";
import { servedToABrowser, settledModels, waitInPage } from "./cases.mjs";

const [pageDir] = process.argv.slice(2);
let server, browser, page, errors;
const models = () => settledModels(page);
const until = (...wait) => waitInPage(page, ...wait);
const shown = (id) =>
  page.evaluate((id) => getComputedStyle(document.getElementById(id)).display !== "none", id);
// The command of a key, by its place in the table.
const commandOf = (key) => page.evaluate((key) => window.ostrel.design.commands.indexOf(key), key);
// The frame's button of a command (its place in the frame's buttons as the module lists them).
const frameButton = async (key) => {
  const place = await page.evaluate(
    (index) => window.ostrel.design.trend.frame.indexOf(index),
    await commandOf(key),
  );
  assert.ok(place >= 0, `the frame has a button for ${key}`);
  return `#Form1 .caption button.command:nth-of-type(${place + 1})`;
};
// Waits until the status tells assistive tools `text` (it tells the latest at most twice a second).
const told = (text, what) =>
  until(
    (text) => document.querySelector(".alert[role=status]")?.textContent === text,
    what,
    10000,
    text,
  );

servedToABrowser(pageDir, async (started) => {
  ({ server, browser } = started);
  ({ page, errors } = await openPage(browser));
  await page.goto(server.address);
  await until(() => window.ostrel && window.ostrel.ticks >= 2, "the page runs its ticks");
});

test("the frame's buttons are labelled as the module says and run their commands", async () => {
  const { lesson } = await models();
  const labels = await page.$$eval("#Form1 .caption button.command", (buttons) =>
    buttons.map((b) => [b.textContent, b.disabled]),
  );
  const frame = await page.evaluate(() => window.ostrel.design.trend.frame);
  assert.deepEqual(
    labels,
    frame.map((index) => [lesson.commands[index].label, !lesson.commands[index].available]),
    "each button reads its command's label, and the step is off while time runs",
  );
  assert.ok(
    labels.every(([label]) => label.length > 0),
    "no button is without a label",
  );

  await page.click(await frameButton("T"));
  await until(() => window.ostrel.models().Trend.visible, "the trend button opens the window");
  assert.ok(await shown("Trend"), "the trend window is shown");
  await page.click(await frameButton("T"));
  await until(() => !window.ostrel.models().Trend.visible, "the trend button closes it again");
  assert.ok(!(await shown("Trend")), "the trend window is hidden");

  const frames = async () => (await models()).Image1.changes;
  await page.click(await frameButton("P"));
  await until(() => window.ostrel.models().lesson.paused, "the pause button pauses");
  const paused = await models();
  await told(paused.lesson.time, "the pause is told");
  const resume = paused.lesson.commands[await commandOf("P")].label;
  assert.equal(await page.$eval(await frameButton("P"), (b) => b.textContent), resume);
  const before = await frames();
  await sleep(1000);
  assert.equal(await frames(), before, "no tick while paused");
  await page.click(await frameButton("N"));
  await until((n) => window.ostrel.models().Image1.changes === n + 1, "a step", 10000, before);
  await sleep(300);
  assert.equal(await frames(), before + 1, "the step runs exactly one tick");
  await page.click(await frameButton("P"));
  await until(
    (n) => !window.ostrel.models().lesson.paused && window.ostrel.models().Image1.changes > n + 3,
    "the resume button lets time run again",
    10000,
    before,
  );
  await told((await models()).lesson.time, "the resume is told");
  assert.deepEqual(errors, []);
});

test("T opens the trend window with the module's words, in either language", async () => {
  await page.focus("#Button3");
  await page.keyboard.press("t");
  await until(() => window.ostrel.models().Trend.visible, "T opens the trend window");
  for (const language of ["German", "English"]) {
    await until(
      () => document.querySelector("#Trend canvas").getAttribute("aria-description"),
      "its picture is described",
    );
    const { Trend } = await models();
    const shownWords = await page.$eval("#Trend", (w) => ({
      title: w.querySelector(".title").textContent,
      label: w.getAttribute("aria-label"),
      picture: w.querySelector("canvas").getAttribute("aria-label"),
      state: w.querySelector(".state").textContent,
      period: w.querySelector(".period").textContent,
      doubling: w.querySelector(".doubling").textContent,
      close: w.querySelector(".close").getAttribute("aria-label"),
    }));
    assert.deepEqual(
      shownWords,
      {
        title: Trend.caption,
        label: Trend.caption,
        picture: Trend.caption,
        state: Trend.state,
        period: Trend.period,
        doubling: Trend.doubling,
        close: shownWords.close,
      },
      `in ${language} the window shows the module's words`,
    );
    assert.ok(shownWords.close, "its close button has a name");
    await page.click("#Language");
    await until(
      (caption) => window.ostrel.models().Trend.caption !== caption,
      "the language changes the window's title",
      10000,
      Trend.caption,
    );
  }
  await page.focus("#Button3");
  await page.keyboard.press("Escape");
  await until(() => !window.ostrel.models().Trend.visible, "Escape closes the trend window");
  await page.keyboard.press("t");
  await until(() => window.ostrel.models().Trend.visible, "T opens it again");
  await page.click("#Trend .close");
  await until(() => !window.ostrel.models().Trend.visible, "its close button closes it");
  assert.equal(
    await page.evaluate(() => document.activeElement.id),
    "Button3",
    "the focus is back where it was before the window opened",
  );
  assert.deepEqual(errors, []);
});

test("the reactor's state is told as it changes, not at the start", async () => {
  const { page: own, errors: ownErrors } = await openPage(browser);
  await own.goto(server.address);
  await waitInPage(own, () => window.ostrel?.models().lesson, "the page runs");
  const stateTold = () =>
    own.$eval(".alert[data-told=state]", (e) => e.textContent).catch(() => null);
  const first = (await own.evaluate(() => window.ostrel.models().lesson)).state;
  assert.equal(await stateTold(), "", "the state the page starts with is not told");
  // Without the source, two neutrons die away: the state changes within seconds.
  await waitInPage(
    own,
    (first) => window.ostrel.models().lesson.state !== first,
    "the state changes",
    30000,
    first,
  );
  await waitInPage(
    own,
    () =>
      document.querySelector(".alert[data-told=state]").textContent ===
      window.ostrel.models().lesson.told,
    "the new state is told with its period and doubling time",
  );
  const { state, told } = await own.evaluate(() => window.ostrel.models().lesson);
  assert.ok(told.startsWith(state), `the telling begins with the state (${told})`);

  // The language toggled changes the state's words, not the state: nothing more is told, so
  // that the language button's new name is heard alone. Paused, the state stands; what was
  // told last is the state as it stands.
  await own.keyboard.press("p");
  await waitInPage(
    own,
    () =>
      window.ostrel.models().lesson.paused &&
      document.querySelector(".alert[data-told=state]").textContent ===
        window.ostrel.models().lesson.told,
    "paused, the state as it stands told",
  );
  const toldBeforeToggle = await stateTold();
  const wordsBefore = (await own.evaluate(() => window.ostrel.models().lesson)).state;
  await own.click("#Language");
  await waitInPage(
    own,
    (words) => window.ostrel.models().lesson.state !== words,
    "the state's words in the other language",
    10000,
    wordsBefore,
  );
  // A telling asked for now would come within the state's spacing at the latest.
  await own.evaluate(
    (ms) => new Promise((done) => setTimeout(done, ms)),
    (await own.evaluate(() => window.ostrel.design.trend.stateApart)) + 500,
  );
  assert.equal(await stateTold(), toldBeforeToggle, "the toggle tells no state");
  assert.deepEqual(ownErrors, []);
  await own.close();
});

test("the state line, the log as a table, a reading noted by M and the log copied", async () => {
  await page
    .browserContext()
    .overridePermissions(new URL(server.address).origin, [
      "clipboard-read",
      "clipboard-write",
      "clipboard-sanitized-write",
    ]);
  await page.focus("#Button3");
  await page.keyboard.press("t");
  await until(() => window.ostrel.models().Trend.visible, "T opens the trend window");
  await page.click("#SCR_UP");
  await until(() => window.ostrel.models().log.rows.length > 0, "arming writes a row of the log");
  const rowsBefore = (await models()).log.rows.length;
  await page.keyboard.press("m");
  await until(
    (n) => window.ostrel.models().log.rows.length === n + 1,
    "M notes a reading",
    10000,
    rowsBefore,
  );
  const { log, stateLine } = await models();
  const table = await page.$eval("#Trend .log", (w) => ({
    label: w.getAttribute("aria-label"),
    caption: w.querySelector("caption").textContent,
    headings: [...w.querySelectorAll("thead th")].map((th) => [th.textContent, th.scope]),
    rows: [...w.querySelectorAll("tbody tr")].map((tr) => [...tr.cells].map((c) => c.textContent)),
  }));
  assert.deepEqual(table, {
    label: log.name,
    caption: log.name,
    headings: log.headings.map((heading) => [heading, "col"]),
    rows: log.rows,
  });
  assert.ok(
    log.rows.every((cells) => cells.length === log.headings.length && cells[1].length > 0),
    "each row has a cell a column and names its event",
  );
  await until(
    (line) => document.querySelector("#Trend .state-line").textContent === line,
    "the state line is shown",
    10000,
    (await models()).stateLine,
  );
  assert.ok(stateLine.length > 0, "the module gives a state line");

  // The copy button (a button of the window's, as the module lists them) and the clipboard.
  const copy = await page.evaluate(() => {
    const { trend } = window.ostrel.design;
    return trend.buttons.indexOf(trend.copy);
  });
  assert.ok(copy >= 0, "the window has a button to copy the log");
  await page.evaluate(() => navigator.clipboard.writeText(""));
  await page.click(`#Trend .buttons button.command:nth-of-type(${copy + 1})`);
  await until(
    (text) => document.querySelector(".alert[data-told=copy]")?.textContent === text,
    "the copy is told",
    10000,
    (await models()).log.copied,
  );
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  const { log: now } = await models();
  assert.equal(copied, now.text, "the clipboard holds the log's text");
  const lines = copied.trimEnd().split("\n");
  assert.deepEqual(lines[0].split("\t"), now.headings, "a header row first");
  assert.deepEqual(
    lines.slice(1).map((line) => line.split("\t")),
    now.rows,
    "then the rows, a cell a column",
  );
  await page.keyboard.press("Escape");
  await until(() => !window.ostrel.models().Trend.visible, "Escape closes the trend window");
  assert.deepEqual(errors, []);
});

test("paused and stepped, the trend window shows the module's picture of that tick", async () => {
  // The engine on the page's thread, so that the canvas's pixels can be read back.
  const { page: own, errors: ownErrors } = await openPage(browser);
  await own.evaluateOnNewDocument(() => delete window.Worker);
  await own.goto(server.address);
  await waitInPage(own, () => window.ostrel && window.ostrel.ticks >= 30, "the page runs");
  await own.keyboard.press("t");
  await own.keyboard.press("p");
  await waitInPage(own, () => window.ostrel.models().lesson.paused, "paused");
  await own.keyboard.press("n");
  const ticks = await own.evaluate(() => window.ostrel.settled().then(() => window.ostrel.ticks));
  await waitInPage(
    own,
    () => {
      const m = window.ostrel.models();
      return m.Trend.drawn === m.Image1.changes;
    },
    `the picture is drawn anew after the step (tick ${ticks})`,
  );
  const { width, height } = await own.evaluate(() => window.ostrel.design.trend);
  const [shownPixels, drawn] = await own.evaluate(
    async (width, height) => {
      const canvas = document.querySelector("#Trend canvas");
      const shown = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
      const picture = await window.ostrel.picture(width, height, "ostrel_trend_picture");
      return [
        { width: shown.width, height: shown.height, data: Array.from(shown.data) },
        { width: picture.width, height: picture.height, data: Array.from(picture.data) },
      ];
    },
    width,
    height,
  );
  assert.equal(shownPixels.width, width);
  assert.equal(shownPixels.height, height);
  const differing = shownPixels.data.filter((v, i) => v !== drawn.data[i]).length;
  assert.equal(differing, 0, "the canvas shows the module's picture");
  assert.ok(new Set(drawn.data).size > 2, "the picture is no empty field");
  assert.deepEqual(ownErrors, []);
  await own.close();
});

test("on a phone the trend window is a panel of the narrow layout", async () => {
  const phone = await browser.newPage();
  const phoneErrors = [];
  phone.on("pageerror", (e) => phoneErrors.push(e.message));
  await phone.setViewport({
    width: 390,
    height: 844,
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
  });
  await phone.goto(server.address);
  await waitInPage(phone, () => window.ostrel && window.ostrel.ticks >= 2, "the page runs");
  const place = await phone.evaluate(() =>
    window.ostrel.design.trend.frame.indexOf(window.ostrel.design.commands.indexOf("T")),
  );
  await phone.tap(`#Form1 .caption button.command:nth-of-type(${place + 1})`);
  await waitInPage(phone, () => window.ostrel.models().Trend.visible, "a tap opens it");
  await waitInPage(
    phone,
    () => document.querySelector(".narrow-groups > .narrow-panel #Trend"),
    "it stands first among the scrolling groups",
  );
  const panel = await rectOf(phone, "#Trend");
  assert.ok(
    panel.left >= 0 && panel.right <= 390.5,
    `whole in the width (${JSON.stringify(panel)})`,
  );
  assert.ok(
    await phone.$eval(".narrow-groups", (area) =>
      area.firstElementChild.contains(document.getElementById("Trend")),
    ),
    "before every group",
  );
  checkCaptionButtons(await captionButtons(phone), "a phone with the trend window open");
  const frame = await phone.$$eval("#Form1 .caption button", (buttons) =>
    buttons.map((b) => b.getBoundingClientRect().right),
  );
  assert.ok(
    frame.every((right) => right <= 390.5),
    `the caption's buttons stand whole in the viewport (${frame.join(", ")})`,
  );
  const buttons = await phone.$$eval("#Trend .buttons button", (list) =>
    list.map((b) => Math.min(b.getBoundingClientRect().width, b.getBoundingClientRect().height)),
  );
  assert.ok(
    buttons.every((side) => side >= 24),
    `its buttons are a finger's size (${buttons})`,
  );
  await phone.tap("#Trend .close");
  await waitInPage(
    phone,
    () => !window.ostrel.models().Trend.visible,
    "its close button closes it",
  );
  await waitInPage(phone, () => !document.querySelector(".narrow-panel"), "its panel is gone");
  assert.deepEqual(phoneErrors, []);
  await phone.close();
});
