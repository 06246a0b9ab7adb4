// The trend window: the trend's picture as the module draws it for both shells, beside it the
// reactor's state, the period, the doubling time and whether time is paused, and the buttons of
// time (Pause or Resume, Single step). A window of its own like the plot windows, over the main
// window at its lower left; on a narrow screen a panel of the main window's narrow layout. Its
// picture is named by its title and described by the trend in words, told at most once in the
// while the module gives (a screen reader hears of every change), at once after a step.

import { newCommandButton } from "./commands.js";
import { shownValues } from "./module.js";
import { showPicture } from "./pictures.js";
import { newFloatingWindow } from "./plot_windows.js";
import { spacedCall } from "./spaced_call.js";

// `trend`: the window as the module describes it (its picture's size, its buttons' commands, the
// least while between two tellings of its words); `main`: the main window's element; `run(index)`:
// runs a command.
export function newTrendWindow(desktop, page, trend, main, run) {
  const f = newFloatingWindow(desktop, page, {
    id: "Trend",
    closed: () => page.send([["ostrel_trend_closed"]]),
    panel: true,
  });
  f.w.classList.add("trend");
  const canvas = document.createElement("canvas");
  canvas.setAttribute("role", "img");
  [canvas.width, canvas.height] = [trend.width, trend.height];
  const words = document.createElement("div");
  words.className = "words";
  const lines = {};
  for (const name of ["state", "period", "doubling", "time"]) {
    lines[name] = document.createElement("div");
    lines[name].className = name;
    words.append(lines[name]);
  }
  const buttons = document.createElement("div");
  buttons.className = "buttons";
  buttons.append(...trend.buttons.map((index) => newCommandButton(index, run)));
  words.append(buttons);
  f.client.append(canvas, words);

  let latest = ""; // the trend in words as last given
  const tellWords = spacedCall(trend.wordsApart, () =>
    canvas.setAttribute("aria-description", latest),
  );
  const changed = shownValues();
  function mirror(m) {
    if (changed("caption", m.caption)) {
      f.setTitle(m.caption);
      canvas.setAttribute("aria-label", m.caption);
    }
    if (m.visible) {
      for (const [name, line] of Object.entries(lines))
        if (changed(name, m[name])) line.textContent = m[name];
      if (changed("words", m.words)) {
        latest = m.words;
        if (m.time) canvas.setAttribute("aria-description", latest);
        else tellWords();
      }
    }
    if (changed("visible", m.visible)) {
      f.show(m.visible, 0, 0);
      // Shown, it stands at the main window's lower left, over the core view's lower part and
      // the legend, clear of the rod drive, the detector and the safety circuit.
      if (m.visible && !page.fit.narrow)
        f.moveTo(main.offsetLeft, main.offsetTop + main.offsetHeight - f.w.offsetHeight);
      if (page.fit.narrow) page.fit.refit();
    }
  }
  return {
    w: f.w,
    canvas,
    mirror,
    show: (picture) => showPicture(canvas, picture),
    name: f.name,
  };
}
