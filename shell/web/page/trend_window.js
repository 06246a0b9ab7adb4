// The trend window: the trend's picture as the module draws it for both shells, beside it the
// reactor's state, the period, the doubling time and whether time is paused, and the buttons of
// time (Pause or Resume, Single step); under them the state line, the operating log as a table
// with the critical position, and the buttons "Messwert notieren" and "Kopieren". A window of its own like the plot windows, over the main
// window at its lower left; on a narrow screen a panel of the main window's narrow layout. Its
// picture is named by its title and described by the trend in words, told at most once in the
// while the module gives (a screen reader hears of every change), at once after a step.

import { newTelling } from "./alert.js";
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
  const stateLine = document.createElement("div");
  stateLine.className = "state-line";
  const log = newLogTable();
  const critical = document.createElement("div");
  critical.className = "critical";
  // 1/M against the rod's position, the module's drawing as the desktop's; named by the critical
  // position and described by the points.
  const approach = document.createElement("canvas");
  approach.id = "Approach";
  approach.className = "approach";
  approach.setAttribute("role", "img");
  [approach.width, approach.height] = [trend.approachWidth, trend.approachHeight];
  const approachRow = document.createElement("div");
  approachRow.className = "approach-row";
  approachRow.append(approach, critical);
  f.client.append(canvas, words, stateLine, log.w, approachRow);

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
      if (changed("critical", m.critical)) {
        critical.textContent = m.critical;
        approach.setAttribute("aria-label", m.critical);
      }
      if (changed("approach", m.approach)) {
        critical.setAttribute("aria-description", m.approach);
        approach.setAttribute("aria-description", m.approach);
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
  // The state line, shown here and told to assistive tools as it changes, the latest at most
  // every few seconds (a count at the edge of a warning wanders across it).
  let line = "";
  const tellLine = newTelling("state-line", trend.stateLineApart);
  // A change of language alone is no change to tell: the toggle's own result is heard.
  function mirrorStateLine(text, languageChanged) {
    stateLine.textContent = text;
    if (text !== line) {
      line = text;
      if (!languageChanged) tellLine(line);
    }
  }
  return {
    w: f.w,
    canvas,
    mirror,
    mirrorStateLine,
    mirrorLog: log.mirror,
    show: (picture) => showPicture(canvas, picture),
    name: f.name,
    approach: { canvas: approach, show: (picture) => showPicture(approach, picture) },
  };
}

// The operating log as a table: its caption and headings, a row a row of the log's, the newest
// in view.
function newLogTable() {
  const w = document.createElement("div");
  w.className = "log";
  w.tabIndex = 0; // scrolled by the keyboard
  const table = document.createElement("table");
  const caption = table.createCaption();
  const head = table.createTHead().insertRow();
  const body = table.createTBody();
  w.append(table);
  function cells(row, texts, tag) {
    row.replaceChildren(
      ...texts.map((text) => {
        const cell = document.createElement(tag);
        if (tag === "th") cell.scope = "col";
        cell.textContent = text;
        return cell;
      }),
    );
  }
  return {
    w,
    mirror({ name, headings, rows }) {
      caption.textContent = name;
      w.setAttribute("aria-label", name);
      cells(head, headings, "th");
      // The rows kept are the newest: those shown already stay where the log's first is still.
      while (body.rows.length > rows.length) body.deleteRow(0);
      rows.forEach((texts, i) => {
        const row = body.rows[i] ?? body.insertRow();
        if (row.dataset.texts !== texts.join("\t")) {
          row.dataset.texts = texts.join("\t");
          cells(row, texts, "td");
        }
      });
      w.scrollTop = w.scrollHeight;
    },
  };
}
