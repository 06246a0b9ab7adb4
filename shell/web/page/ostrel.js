// The browser's windows of the simulator. Like the desktop's, they add no rule: they are built
// from the module's control table, forward the user's events to the module's handlers, run the
// tick on the page's timer, and mirror what the module says changed, touching only that.

import { newControl, putLabelsFirst } from "./controls.js";
import { fitDesktop } from "./fit.js";
import { loadModule } from "./module.js";
import { keepOfflineCopy } from "./offline.js";
import { newPlotWindow } from "./plot_windows.js";
import { newWindow } from "./windows.js";

// A module that cannot load (missing, or refused by the browser) says so in the page's words.
const bridge = await loadModule().catch((error) => {
  window.ostrelFailed("module");
  throw error;
});
bridge.call("ostrel_start");
const design = bridge.json("ostrel_layout");
const desktop = document.getElementById("desktop");

const controls = new Map(); // each control by its id
const windows = new Map(); // the plot windows by their names
const models = {}; // every entry as the module last sent it
let ticks = 0;

const failure = document.getElementById("failure"); // shown once the simulator has stopped
const page = {
  bridge,
  spinRepeat: design.spinRepeat, // the first wait of a held spin button and every further one
  call: bridge.call,
  click(id, lowerHalf = 0) {
    bridge.call("ostrel_click", id, lowerHalf);
    mirror();
  },
  tick() {
    if (!failure.hidden) return; // stopped by an error
    bridge.call("ostrel_tick");
    ++ticks;
    mirror();
  },
  mirror,
};

// The module says which entries changed since it last said (all of them the first time).
function mirror() {
  const news = bridge.json("ostrel_changes");
  Object.assign(models, news);
  for (const [id, entry] of Object.entries(news))
    (controls.get(id) ?? windows.get(id))?.mirror(entry);
  if (news.page) mirrorPage(news.page);
}

// What the page says of itself, in the current language.
function mirrorPage({ language, close, fullScreen }) {
  document.documentElement.lang = language;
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
});
form1.fitOuterSize(outerWidth, outerHeight);
page.fit = fitDesktop(desktop, form1.w);

// The main window fills the screen, for a projector, and gives it back.
const fullScreenButton = document.createElement("button");
fullScreenButton.className = "full-screen";
fullScreenButton.addEventListener("click", () =>
  document.fullscreenElement
    ? document.exitFullscreen()
    : document.documentElement.requestFullscreen?.().catch(() => {}),
);
form1.caption.append(fullScreenButton);
for (const control of main.controls)
  controls.set(control.id, newControl(control, page, form1.client));
plots.forEach((plot, i) => {
  const w = newPlotWindow(desktop, plot, i + 1, page);
  windows.set(plot.name, w);
  for (const control of plot.controls)
    controls.set(control.id, newControl(control, page, w.client));
});

keepOfflineCopy();
putLabelsFirst(controls);
mirror();
controls.get(main.firstFocus)?.element.focus({ preventScroll: true });

// What the page's own tests look at.
window.ostrel = {
  get ticks() {
    return ticks;
  },
  models: () => models,
  call: bridge.call,
  image: bridge.image,
};
