// The browser edition in headless Chromium, worked as a student would: the page loads and shows
// the core in the colours of the desktop's view; the operator arms the circuit, inserts the
// source and drives the rod out with the spin button until the automatic trip posts its alarm;
// both plot windows show their curves after a measurement and close; the language switches.
// Each step is a case of its own; they run in this order on one page, each from where the last
// left it.
//   node browser_test.mjs PAGE_DIR NATIVE_PRINT_GOLDEN_DIGESTS SCREENSHOT.png
import { execFileSync } from "node:child_process";
import assert from "node:assert/strict";
import { test } from "node:test";
import { curveInks, openPage, screenPixels } from "./serve.mjs";
import { servedToABrowser, settledModels, waitInPage } from "./cases.mjs";

const [pageDir, nativeTool, screenshot] = process.argv.slice(2);
let server, browser, page, errors;
// The models once every event sent has been answered.
const models = () => settledModels(page);
// Waits until `test` holds in the page, failing with `what` after `ms`.
const until = (...wait) => waitInPage(page, ...wait);

servedToABrowser(pageDir, (started) => ({ server, browser } = started));

test("the page runs its ticks, the engine in a worker with the page's fonts", async () => {
  ({ page, errors } = await openPage(browser));
  const loading = Date.now();
  await page.goto(server.address);
  await until(() => window.ostrel && window.ostrel.ticks >= 2, "the page runs its ticks");
  console.log(`first frames after ${Date.now() - loading} ms`);
  const fonts = await page.evaluate(() => window.ostrel.engineFonts);
  assert.ok(
    (await page.evaluate(() => window.ostrel.engineInWorker)) &&
      fonts.length > 0 &&
      fonts.every((f) => f.status === "loaded"),
    `the engine runs in a worker of its own, with the page's fonts (${JSON.stringify(fonts)})`,
  );
});

// What a screen reader reads, in its order: the range as one number with its exponent, the
// fission count after its caption.
test("a screen reader reads the range as one number and the fission count after its caption", async () => {
  const names = async () => {
    const nodes = [];
    const walk = (node) => {
      nodes.push(node.name);
      for (const child of node.children ?? []) walk(child);
    };
    walk(await page.accessibility.snapshot());
    return nodes;
  };
  // The count as last told, which changes at most once a second, and the accessibility tree
  // follows the page a moment later: a snapshot counts once the reads of the count before and
  // after it agree and the tree has caught up with them.
  const told = () => page.$eval("#Label14 .spoken", (e) => e.textContent);
  let count, read, countAfter;
  for (let tries = 0; tries < 20; ++tries) {
    count = await told();
    read = await names();
    countAfter = await told();
    if (count === countAfter && read.includes(count)) break;
  }
  assert.equal(count, countAfter, "the fission count told stays still for one snapshot");
  assert.ok(
    read.includes("10²") && !read.includes("10") && !read.includes("2"),
    "the measuring range reads as one number, 10²",
  );
  assert.ok(
    read.indexOf("Spaltungen gesamt:") >= 0 &&
      read.indexOf("Spaltungen gesamt:") < read.indexOf(count),
    `the fission count (${count}) is read after its caption`,
  );
});

// The core view after the first tick: the map's colours, as the desktop counts them, but for
// the pixels of the neutrons' squares.
test("the core view shows the desktop's colours, and every picture shows", async () => {
  const expected = Object.fromEntries(
    execFileSync(nativeTool, ["--map-colours"], { encoding: "utf8" })
      .trim()
      .split("\n")
      .map((line) => line.split(" "))
      .map(([c, n]) => [c, Number(n)]),
  );
  // The engine paints the view on its canvas in its worker: the pixels are read from it.
  const seen = await page.evaluate(async () => {
    const { data } = await window.ostrel.picture(524, 524, "ostrel_picture", "Image1");
    const counts = {};
    for (let i = 0; i < data.length; i += 4) {
      const c = [data[i], data[i + 1], data[i + 2]]
        .map((v) => v.toString(16).padStart(2, "0"))
        .join("");
      counts[c] = (counts[c] ?? 0) + 1;
    }
    return { counts, neutrons: window.ostrel.models().neutrons };
  });
  const slack = 9 * (seen.neutrons + 2);
  for (const [colour, count] of Object.entries(expected))
    assert.ok(
      Math.abs((seen.counts[colour] ?? 0) - count) <= slack,
      `colour ${colour}: ${seen.counts[colour]} pixels in the page, ${count} on the desktop`,
    );

  // Every picture of the main window's table shows on the screen, the legend under the core view
  // included: as many colours as the module's picture has, up to a handful (a picture left blank
  // shows one).
  const pictures = await page.evaluate(() =>
    window.ostrel.design.windows[0].controls.filter((c) => c.kind === "picture").map((c) => c.id),
  );
  for (const id of pictures) {
    const own = await page.evaluate(async (id) => {
      const { width, height } = document.getElementById(id);
      const { data } = await window.ostrel.picture(width, height, "ostrel_picture", id);
      const colours = new Set();
      for (let i = 0; i < data.length; i += 4) colours.add(data.slice(i, i + 3).join());
      return colours.size;
    }, id);
    const box = await page.$eval(`#${id}`, (e) => {
      const { left, top, width, height } = e.getBoundingClientRect();
      return { x: left, y: top, width, height };
    });
    const { rgba } = await screenPixels(page, box);
    const onScreen = new Set();
    for (let i = 0; i < rgba.length; i += 4) onScreen.add(rgba.slice(i, i + 3).join());
    assert.ok(
      onScreen.size >= Math.min(own, 5),
      `${id} shows its picture (${onScreen.size} colours on the screen, ${own} in the picture)`,
    );
  }
});

// Arm, source in, rod out by holding the spin button's upper half.
test("armed, the source in and the rod withdrawn by the spin button, the reactor trips", async () => {
  await page.click("#SCR_UP");
  await page.click("#Sin");
  assert.ok((await models()).Sin.caption === "Einfahren", "the source is in, captions in German");
  const up = await page.$eval("#SpinButton1", (e) => {
    const r = e.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + 10 };
  });
  // A second button pressed while the first is held: releasing the first ends the press, and
  // no menu opens over the button.
  await page.evaluate(() => {
    window.menusShown = 0;
    window.addEventListener("contextmenu", (e) => (window.menusShown += !e.defaultPrevented));
  });
  await page.mouse.move(up.x, up.y);
  await page.mouse.down({ button: "left" });
  await page.mouse.down({ button: "right" });
  await page.mouse.up({ button: "left" });
  const afterChord = (await models()).CRPos.caption;
  await new Promise((resolve) => setTimeout(resolve, 700)); // past the repeat's first wait
  assert.ok(
    (await models()).CRPos.caption === afterChord && afterChord === "  2.9 %",
    `the rod stops when the primary button is up, another still held (${afterChord})`,
  );
  // Its number a browser keeps in single precision (2.9000000953674316); the text told is exact.
  await until(
    () => document.querySelector('.alert[role="status"]')?.textContent === "2.9",
    "the rod drive's position is told as CRPos shows it, 2.9",
  );
  await page.mouse.up({ button: "right" });
  assert.ok(
    (await page.evaluate(() => window.menusShown)) === 0,
    "no menu opens over the spin button",
  );
  // The keyboard's focus on Scram, where the trip hides and shows it: the module, told where the
  // focus is, gives it back there (Chromium itself keeps it on a button hidden and shown at once).
  const { Scram, focus } = await models();
  const before = { hidings: Scram.hiddenAndShown, focusReturns: focus.count };
  await page.focus("#Scram");
  await page.mouse.down();
  await until(
    () => window.ostrel.models().CRPos.caption === "100.0 %",
    "holding the upper half withdraws the rod fully, 400 ms then every 100 ms",
  );
  await page.mouse.up();
  await until(
    () => window.ostrel.models().Memo1.text.startsWith("Neutronendichte > 90 %"),
    "the chain reaction trips on high density and posts its alarm",
    120000,
  );
  await until(
    ({ hidings, focusReturns }) => {
      const { Scram, focus } = window.ostrel.models();
      return (
        Scram.hiddenAndShown > hidings &&
        focus.count > focusReturns &&
        focus.id === "Scram" &&
        document.activeElement?.id === "Scram"
      );
    },
    "the trip hides and shows Scram, and the module gives the focus back to it",
    30000,
    before,
  );
  assert.ok(
    await page.$eval("#Memo1", (e) => e.value.startsWith("Neutronendichte > 90 %")),
    "the alarm stands in the alarm box",
  );
});

// Both profiles, then both windows closed.
test("both plot windows show their curves and close", async () => {
  await page.click("#Button1");
  await page.click("#Button2");
  await until(
    () =>
      window.ostrel.models().Form2.thermalPeakAt >= 0 &&
      window.ostrel.models().Form3.fastPeakAt >= 0,
    "both measurements end",
  );
  for (const [index, id] of ["Form2", "Form3"].entries()) {
    const { rgba, shown } = await page.evaluate(
      async (index, id) => {
        const { width, height } = window.ostrel.models()[id];
        const { data } = await window.ostrel.picture(width, height, "ostrel_plot_picture", index);
        return { rgba: [...data], shown: getComputedStyle(document.getElementById(id)).display };
      },
      index + 1,
      id,
    );
    const inks = { ...curveInks(rgba), shown };
    assert.ok(
      inks.shown === "block" && inks.red > 100 && inks.black > 100,
      `${id} shows its red and black curves (${inks.red}, ${inks.black} pixels)`,
    );
  }
  await page.screenshot({ path: screenshot });
  for (const id of ["Form2", "Form3"]) {
    await page.click(`#${id} .close`);
    await until(
      (id) =>
        getComputedStyle(document.getElementById(id)).display === "none" &&
        !window.ostrel.models()[id].visible,
      `${id} closes`,
      5000,
      id,
    );
  }
});

test("the language button switches every caption and name to English", async () => {
  await page.click("#Language");
  const english = await models();
  assert.ok(
    english.Language.caption === "Deutsch" && english.Label8.caption === "Safety Circuit",
    "the language button switches every caption to English",
  );
  assert.ok(
    /^Neutron detector \d+ %$/.test(
      await page.$eval("#Gauge1", (e) => e.getAttribute("aria-label")),
    ),
    "accessible names follow the language",
  );
});

// The page's thread busy for a second, as on a slow machine: the engine ticks on meanwhile, but
// sends the next tick's answer only once the page has taken the last, so that the page gets the
// latest state in one answer rather than a backlog of some fifty.
test("a busy page gets the engine's latest state, not a backlog", async () => {
  // In the page, which answers come after the busy second and how many ticks each brings (the
  // engine's count of frames): looked at between the page's own tasks, so that no round trip
  // of the test's lets answers pass unseen.
  const busySecond = () =>
    page.evaluate(async () => {
      const seen = () => [window.ostrel.ticks, window.ostrel.models().Image1.changes];
      let [answers, frames] = seen();
      for (const end = performance.now() + 1000; performance.now() < end;);
      const channel = new MessageChannel();
      const nextTask = () =>
        new Promise((resolve) => {
          channel.port1.onmessage = resolve;
          channel.port2.postMessage(0);
        });
      const steps = [];
      for (const end = performance.now() + 30000; steps.length < 2 && performance.now() < end;) {
        await nextTask();
        const [a, f] = seen();
        if (a === answers) continue;
        steps.push({ answers: a - answers, ticks: f - frames });
        [answers, frames] = [a, f];
      }
      channel.port1.close();
      return steps;
    });
  // The answer in flight when the page became busy comes first; the one after it brings the
  // ticks of the busy second, merged. On a loaded machine the engine's worker may itself be
  // starved for that second and tick only a few times: then nothing was held back, and the busy
  // second is tried again. A page that got a backlog would take each tick in an answer of its
  // own, every time.
  const tried = [];
  for (let tries = 0; tries < 5; ++tries) {
    const steps = await busySecond();
    tried.push(steps.map((step) => `${step.ticks} ticks in ${step.answers} answers`).join(", "));
    assert.equal(steps.length, 2, `two answers come after the busy second (${tried.join("; ")})`);
    if (steps.some((step) => step.answers === 1 && step.ticks >= 10)) return;
  }
  assert.fail(
    `a busy page gets the engine's latest state in one answer, not a backlog: no answer brought ` +
      `10 ticks (${tried.join("; ")})`,
  );
});

// Keyboard: Tab visits the controls in the table's Tab places, from the first one on, passing
// over those that cannot take the focus now (hidden or disabled).
test("Tab visits the controls in the table's order, Enter presses the focused one", async () => {
  {
    const order = await page.evaluate(() =>
      window.ostrel.design.windows[0].controls
        .filter((c) => c.tab > 0)
        .sort((a, b) => a.tab - b.tab)
        .map((c) => c.id)
        .filter((id) => {
          const e = document.getElementById(id);
          return e.getClientRects().length > 0 && !e.matches(":disabled, :has(:disabled)");
        }),
    );
    const focused = () => page.evaluate(() => document.activeElement.closest("[id]")?.id);
    await page.focus(`#${order[0]}`);
    const visited = [await focused()];
    for (let i = 1; i < order.length; ++i) {
      await page.keyboard.press("Tab");
      visited.push(await focused());
    }
    assert.ok(
      visited.join() === order.join(),
      `Tab visits the controls in the table's order (${visited.join(", ")})`,
    );
  }

  // Keyboard: Enter on the focused button.
  await page.focus("#Button3");
  await page.keyboard.press("Enter");
  assert.ok((await models()).Label5.caption === "3", "Enter presses the focused button");
});

// Hidden behind another page, the page's engine holds its ticks; shown again, it goes on.
test("a hidden page holds its ticks and goes on when shown again", async () => {
  const front = await browser.newPage();
  await front.bringToFront();
  await page.waitForFunction(() => document.hidden, { polling: 50 });
  const ticksHidden = await page.evaluate(() =>
    window.ostrel.settled().then(() => window.ostrel.ticks),
  );
  await new Promise((resolve) => setTimeout(resolve, 300)); // fifteen periods
  assert.ok(
    (await page.evaluate(() => window.ostrel.ticks)) === ticksHidden,
    "a hidden page holds its ticks",
  );
  await page.bringToFront();
  await until(
    (ticks) => window.ostrel.ticks > ticks,
    "shown again, the page goes on ticking",
    30000,
    ticksHidden,
  );
  await front.close();
  assert.deepEqual(errors, [], "no script errors");
});

test("at pixel ratio 2 the view is 2 x 2 blocks of the map's colours", async () => {
  // Crisp at a device pixel ratio of 2: every pixel of the core view becomes a 2 x 2 block of one
  // colour, with no smoothing between neighbours.
  const sharp = await browser.newPage();
  await sharp.setViewport({ width: 1280, height: 1024, deviceScaleFactor: 2 });
  await sharp.goto(server.address);
  await sharp.waitForFunction(() => window.ostrel && window.ostrel.ticks >= 2, { polling: 50 });
  // The viewport the main window's outer size as the page lays it out at its own size (its
  // caption bar sized for that scale), so that each of its pixels is 2 x 2 of the screen's.
  const outer = await sharp.evaluate(() => {
    const desktop = document.getElementById("desktop");
    const scale = desktop.style.getPropertyValue("--scale");
    desktop.style.setProperty("--scale", 1);
    const w = document.getElementById("Form1");
    const size = { width: w.offsetWidth, height: w.offsetHeight };
    desktop.style.setProperty("--scale", scale);
    return size;
  });
  await sharp.setViewport({ ...outer, deviceScaleFactor: 2 });
  // The page fits itself to the viewport once it has its size: the view is looked at once it
  // stands at its own size and has been painted so.
  await sharp.waitForFunction(
    () => {
      const view = document.getElementById("Image1");
      return Math.abs(view.getBoundingClientRect().width - view.offsetWidth) < 0.01;
    },
    { polling: 50, timeout: 30000 },
  );
  await sharp.evaluate(
    () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))),
  );
  const box = await sharp.$eval("#Image1", (e) => {
    const r = e.getBoundingClientRect();
    return { x: r.left + 200, y: r.top + 250, width: 60, height: 60 };
  });
  const { width, height, rgba } = await screenPixels(sharp, box);
  const at = (x, y) => rgba.slice((y * width + x) * 4, (y * width + x) * 4 + 3).join();
  const blocks = { width, mixed: 0, colours: new Set() };
  for (let y = 0; y + 1 < height; y += 2) {
    for (let x = 0; x + 1 < width; x += 2) {
      const c = at(x, y);
      blocks.colours.add(c);
      blocks.mixed += c !== at(x + 1, y) || c !== at(x, y + 1) || c !== at(x + 1, y + 1);
    }
  }
  assert.ok(
    blocks.width === 120 && blocks.mixed === 0 && blocks.colours.size <= 12,
    `at pixel ratio 2 the view is 2 x 2 blocks of the map's colours (${blocks.colours.size} colours, ` +
      `${blocks.mixed} mixed blocks)`,
  );

  // The trend window's picture the same (the canvas the worker paints, which holds the desktop's
  // drawing pixel for pixel): each of its pixels a 2 x 2 block of one colour on the screen, labels
  // and key included, with no smoothing between neighbours.
  await sharp.keyboard.press("t");
  await sharp.waitForFunction(() => window.ostrel.models().Trend?.drawn >= 0, { polling: 50 });
  await sharp.evaluate(() =>
    window.ostrel
      .settled()
      .then(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))),
  );
  const trend = await sharp.$eval("#Trend canvas", (canvas) => {
    const r = canvas.getBoundingClientRect();
    return { box: { x: r.left, y: r.top, width: r.width, height: r.height }, width: canvas.width };
  });
  assert.equal(trend.box.width, trend.width, "the trend's canvas stands at its own size");
  const shown = await screenPixels(sharp, trend.box);
  const trendBlocks = { mixed: 0, black: 0 };
  for (let y = 0; 2 * y + 1 < shown.height; ++y) {
    for (let x = 0; 2 * x + 1 < shown.width; ++x) {
      const c = (dx, dy) => {
        const i = ((2 * y + dy) * shown.width + 2 * x + dx) * 4;
        return [...shown.rgba.slice(i, i + 3)].join();
      };
      const block = c(0, 0);
      trendBlocks.mixed += block !== c(1, 0) || block !== c(0, 1) || block !== c(1, 1);
      trendBlocks.black += block === "0,0,0";
    }
  }
  assert.ok(
    shown.width === 2 * trend.width && trendBlocks.mixed === 0 && trendBlocks.black > 100,
    `at pixel ratio 2 the trend is 2 x 2 blocks of one colour (${shown.width} wide, ` +
      `${trendBlocks.mixed} mixed blocks, ${trendBlocks.black} black)`,
  );
});
