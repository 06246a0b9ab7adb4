// The browser's windows of the simulator. Like the desktop's, they add no rule: they are built
// from the module's control table, send the user's events to the engine that runs the module's
// handlers and timers, and mirror what the engine answers changed, touching only that.
//
// The window stands at once, as the module first describes it: the description, the first
// entries and the first pictures were written at build time (first_window.js), so that nothing
// waits for the module to load and start. The engine then takes over from the same entries, so
// nothing moves; what the user does meanwhile is sent once it has started.

import { mirrorTold, newTelling } from "./alert.js";
import { keepCommandKeys, mirrorCommandButtons, newCommandButton } from "./commands.js";
import { connect } from "./connection.js";
import { mergedAnswers } from "./engine.js";
import { newControl, orderTabs, putLabelsFirst } from "./controls.js";
import first from "./first_window.js";
import { fitDesktop } from "./fit.js";
import { newNarrowLayout } from "./narrow.js";
import { keepOfflineCopy } from "./offline.js";
import { newPlotWindow } from "./plot_windows.js";
import { newTrendWindow } from "./trend_window.js";
import { newWindow } from "./windows.js";

// The engine once it has taken over the windows: every message waits for it.
const starting = connect().then(takeOver);
const withEngine = (use) => starting.then(use, () => {}); // a failure has been shown
const { design } = first;
const desktop = document.getElementById("desktop");

const controls = new Map(); // each control by its id
const windows = new Map(); // the plot windows and the trend window by their names
const views = new Map(); // the pictures within a window that are not a window's own, by their ids
const models = {}; // every entry as the engine last sent it
let ticks = 0;
let touched = false; // the user has sent an event
const handedOver = new Set(); // the ids of the pictures that the engine paints itself

const failure = document.getElementById("failure"); // shown once the simulator has stopped
const page = {
  spinRepeat: design.spinRepeat, // the first wait of a held spin button and every further one
  // The module's calls, run by the engine in this order; `then` gets the answer once mirrored.
  // `byUser`: an event the user sent (not where the focus stands).
  send(calls, then, byUser = true) {
    if (!failure.hidden) return; // stopped by an error
    touched ||= byUser;
    withEngine((engine) =>
      engine.send({ calls }, (answer) => {
        mirrorAnswer(answer);
        then?.(answer);
      }),
    );
  },
  // A click: what it changed is told as the module says (the entry `told`).
  click(id, lowerHalf = 0) {
    page.send([["ostrel_click", id, lowerHalf]]);
  },
  // What the page now shows a gauge at: its size in pixels and its font.
  showGauge(id, shown) {
    withEngine((engine) => {
      if (failure.hidden) engine.send({ gauges: { [id]: shown } }, mirrorAnswer);
    });
  },
};

// The ticks' answers are shown once a frame: those that come between two frames are merged, and
// the next frame shows the latest. `shown` tells the engine that its answer is on the screen. An
// answer that only tells (`telling`, a telling to assistive tools fallen due) is no tick.
let heldTicks = null;
let heldShown = [];
let heldTickCount = 0;
function showInNextFrame(answer, shown) {
  if (heldTicks === null) requestAnimationFrame(showHeldTicks);
  heldTicks = mergedAnswers(heldTicks, answer);
  heldShown.push(shown);
  if (!answer.telling) ++heldTickCount;
}
let framesShown = 0;
function showHeldTicks() {
  if (heldTicks === null) return;
  // The offline copy is filled once the first tick's frame is on the screen.
  if (framesShown++ === 0) requestAnimationFrame(askForOfflineCopy);
  const [answer, shown, count] = [heldTicks, heldShown, heldTickCount];
  [heldTicks, heldShown, heldTickCount] = [null, [], 0];
  mirror(answer);
  ticks += count;
  for (const tell of shown) tell();
}
// An answer to a message of the page's is shown at once, after the ticks' answers that came
// before it, which it must not be overwritten by.
function mirrorAnswer(answer) {
  showHeldTicks();
  mirror(answer);
}

// The engine says which entries changed since it last said (all of them the first time), with
// the pictures that changed.
function mirror({ changes, pictures }) {
  Object.assign(models, changes);
  for (const [id, entry] of Object.entries(changes))
    (controls.get(id) ?? windows.get(id))?.mirror(entry);
  for (const [id, picture] of Object.entries(pictures))
    if (!handedOver.has(id)) (controls.get(id) ?? windows.get(id) ?? views.get(id))?.show(picture);
  if (changes.page) mirrorPage(changes.page);
  if (changes.lesson) mirrorLesson(changes.lesson);
  if (changes.told) mirrorTold(changes.told);
  if (changes.focus) mirrorFocus(changes.focus);
  if (changes.log) trend.mirrorLog(changes.log);
  if (changes.stateLine !== undefined)
    trend.mirrorStateLine(changes.stateLine, Boolean(changes.page));
}

// "Kopieren": the operating log's tab-separated text on the clipboard, which a spreadsheet takes;
// told by a status of its own once there.
const tellCopied = newTelling("copy", 0);
function copyLog({ text, copied }) {
  navigator.clipboard.writeText(text).then(
    () => tellCopied(copied),
    (error) => console.warn("the log was not copied:", error),
  );
}

// The commands' buttons, and the reactor's state told to assistive tools as it changes (not the
// first, which the page starts with, nor its words in the other language after a toggle, which
// would talk over the language button's new name), at most once in the module's while.
let toldState = null;
const tellState = newTelling("state", design.trend.stateApart);
function mirrorLesson(lesson) {
  mirrorCommandButtons(lesson);
  if (toldState !== null && lesson.stateIs !== toldState) tellState(lesson.told);
  toldState = lesson.stateIs;
}

// The module gives the focus back where a rule hid and showed the control that had it: each new
// count is once more.
let focusReturns = 0;
function mirrorFocus({ count, id }) {
  if (count === focusReturns) return;
  focusReturns = count;
  controls.get(id)?.element.focus({ preventScroll: true });
}
// The module is told which control has the focus, as it moves.
const tellFocus = (focused) => (event) => {
  const id = event.target.closest?.("[id]")?.id;
  if (controls.has(id)) page.send([["ostrel_focus", id, focused ? 1 : 0]], undefined, false);
};

// What the page says of itself, in the current language.
function mirrorPage({ language, close, fullScreen }) {
  document.documentElement.lang = language;
  page.fit.refit(); // the texts' widths changed with the language
  for (const w of windows.values()) w.name(close);
  fullScreenButton.setAttribute("aria-label", fullScreen);
  fullScreenButton.title = fullScreen;
}

// The main window at its place, its client area what the page's frame leaves of the outer size.
const [left, top, outerWidth, outerHeight] = design.form1;
const [main, ...plots] = design.windows;
const form1 = newWindow(desktop, {
  id: main.name,
  title: design.caption,
  left,
  top,
  role: "application",
  heading: true,
});
// Its place and outer size, and how far down its client area its controls reach.
const reach = Math.max(...main.controls.map((c) => c.top + c.height));
const place = { left, top, width: outerWidth, height: outerHeight, reach };
const panels = []; // the windows that are panels of the narrow layout
const narrow = newNarrowLayout(form1.client, controls, design.groups, panels);
page.fit = fitDesktop(desktop, form1, place, narrow);

// The main window fills the screen, for a projector, and gives it back.
const fullScreenButton = document.createElement("button");
fullScreenButton.className = "full-screen";
fullScreenButton.addEventListener("click", () =>
  document.fullscreenElement
    ? document.exitFullscreen().catch(() => {})
    : document.documentElement.requestFullscreen?.().catch(() => {}),
);
// The commands' keys, and their buttons in the frame beside the full-screen button (the trend
// window, the pause and the step) and in the trend window.
const run = keepCommandKeys(design.commands, page, () => models.lesson, {
  [design.trend.copy]: () => copyLog(models.log),
});
form1.caption.append(...design.trend.frame.map((index) => newCommandButton(index, run)));
form1.caption.append(fullScreenButton);
const trend = newTrendWindow(desktop, page, design.trend, form1.w, run);
windows.set("Trend", trend);
views.set("Approach", trend.approach);
panels.push(trend.w);
for (const control of main.controls)
  controls.set(control.id, newControl(control, page, form1.client));
plots.forEach((plot, i) => {
  const w = newPlotWindow(desktop, plot, i + 1, page);
  windows.set(plot.name, w);
  for (const control of plot.controls)
    controls.set(control.id, newControl(control, page, w.client));
});

orderTabs(controls);
putLabelsFirst(controls);
mirror({ changes: first.changes, pictures: {} }); // fits the desktop, with the texts shown
for (const [id, picture] of Object.entries(first.pictures)) controls.get(id)?.showFirst(picture);
for (const control of controls.values()) control.connected?.();
desktop.addEventListener("focusin", tellFocus(true));
desktop.addEventListener("focusout", tellFocus(false));
controls.get(main.firstFocus)?.element.focus({ preventScroll: true });
const askForOfflineCopy = keepOfflineCopy(() => !touched);

// The engine takes over the windows as they stand: it paints the pictures, runs the timers and
// answers the user's events.
function takeOver(engine) {
  // The engine runs the timers; each tick's answer is mirrored as a message's is. It holds them
  // while the page is hidden, as a browser all but stops a hidden page's own timers.
  engine.onTick((answer, shown = () => {}) => {
    if (!failure.hidden) return; // stopped by an error
    showInNextFrame(answer, shown);
  });
  const tellVisibility = () => engine.send({ shown: !document.hidden }, mirrorAnswer);
  document.addEventListener("visibilitychange", tellVisibility);
  // What the engine drew at its start for the controls to keep (the spin button's faces).
  for (const control of engine.design.windows.flatMap((w) => w.controls))
    controls.get(control.id)?.started?.(control);
  // An engine in a worker paints the pictures on their canvases itself, from the start.
  if (engine.paintsOnCanvases) {
    const canvases = {};
    for (const [id, shown] of [...controls, ...windows, ...views])
      if (shown.canvas) canvases[id] = shown.canvas.transferControlToOffscreen();
    for (const id of Object.keys(canvases)) handedOver.add(id);
    engine.send({ canvases }, mirrorAnswer, Object.values(canvases));
  }
  // The first message starts the timers, unless a page opened behind another is hidden. The
  // engine's first entries are those the page shows already.
  tellVisibility();
  mirror(engine.first);
  return engine;
}

// What the hooks of the test and bench pages read (tests/web/page_hooks.js, loaded by those pages
// only): the shipped page loads none, and nothing of it stands on `window`.
export const insides = {
  engine: await starting,
  mirror: mirrorAnswer,
  models,
  ticks: () => ticks,
};
