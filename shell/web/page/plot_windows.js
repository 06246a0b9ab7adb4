// A window of its own over the main window (a plot window, the trend window): a caption bar with
// the title and a close button, moved by its caption bar and always left with its caption where
// the pointer can reach it, also when the viewport changes its size or turns under it. A press
// anywhere on it brings it to the front; the close button hides it, and Escape, wherever the
// focus is, hides the one that has the focus or else the one in front; either gives the focus
// back to where it was before the window took it. On a narrow screen it stands as a sheet over
// the main window, or, where it is one of the main window's panels there (`panel`), in the
// narrow layout, which places it.
// A plot window's client area shows the module's picture of it (the surface with its frame under
// the curves) and, over that, its own controls.

import { showPicture } from "./pictures.js";
import { shownValues } from "./module.js";
import { newWindow } from "./windows.js";

let zOrder = 10; // the window brought to the front last is over every other
const kReach = 40; // how much of the caption bar stays inside the page on either side

// Escape closes the window that has the focus, or else the one in front, wherever the focus is;
// with none open it does nothing.
const openWindows = new Set(); // each shown window: { front(), focused(), hide(), box(), panel }
document.addEventListener("keydown", (event) => {
  if (event.key !== "Escape" || openWindows.size === 0) return;
  const [closing] = [...openWindows].sort(
    (a, b) => b.focused() - a.focused() || b.front() - a.front(),
  );
  event.preventDefault();
  closing.hide();
});

// `id`: the window's element's id; `moved(x, y)`: told where it now stands; `closed()`: told the
// user closed it; `panel`: whether it is a panel of the narrow layout on a narrow screen.
export function newFloatingWindow(desktop, page, { id, moved, closed, panel = false }) {
  const p = newWindow(desktop, { id, title: "", left: 0, top: 0, role: "dialog" });
  p.w.classList.add("plot");
  p.w.style.display = "none";
  const close = document.createElement("button");
  close.className = "close";
  close.textContent = "×";
  p.caption.append(close);
  let opener = null; // what had the focus before the window took it
  let place = { x: 0, y: 0 }; // where it stands over the main window as laid out
  const inPanel = () => panel && page.fit.narrow;

  const toFront = () => (p.w.style.zIndex = ++zOrder);
  // On a narrow screen the window stands as a sheet, scaled to fit the viewport where it is
  // larger; elsewhere at the desktop's scale.
  // Its caption bar grows as the sheet shrinks, to keep its buttons a finger's size, which
  // shrinks the sheet a little more (each turn by a small share of the one before).
  let sheet = 1;
  function fitSheet() {
    sheet = 1;
    if (inPanel()) return; // the narrow layout scales it
    p.w.style.removeProperty("--scale");
    if (page.fit.narrow && !panel) {
      const v = page.fit.sheetRoom();
      for (let turn = 0; turn < 4; ++turn) {
        const room = Math.min(
          (v.right - v.left) / p.w.offsetWidth,
          (v.bottom - v.top) / p.w.offsetHeight,
        );
        sheet = Math.min(room, 1);
        p.w.style.setProperty("--scale", sheet);
      }
    }
    p.w.style.transform = sheet === 1 ? "" : `scale(${sheet})`;
  }
  // Where the sheet stands on a narrow screen: in the first of the places that covers no other
  // sheet and stays whole under the main window's caption bar; else at `at`. Shown, it tries the
  // top left first, then beside and under the others, then `at`; when the viewport changes,
  // where it stood (`at`, kept in reach) first.
  function freePlace(at, shown) {
    const v = page.fit.sheetRoom();
    const [width, height] = [p.w.offsetWidth * sheet, p.w.offsetHeight * sheet];
    const others = [...openWindows].filter((o) => o !== open && !o.panel).map((o) => o.box());
    const candidates = [
      ...(shown ? [] : [at]),
      { x: v.left, y: v.top },
      ...others.flatMap((r) => [
        { x: r.right, y: v.top },
        { x: v.left, y: r.bottom },
        { x: r.right, y: r.top },
        { x: r.left, y: r.bottom },
      ]),
      at,
    ];
    const free = candidates.find(
      ({ x, y }) =>
        x >= v.left - 0.5 &&
        y >= v.top - 0.5 &&
        x + width <= v.right + 0.5 &&
        y + height <= v.bottom + 0.5 &&
        others.every(
          (r) => x + width <= r.left || r.right <= x || y + height <= r.top || r.bottom <= y,
        ),
    );
    return free ?? at;
  }
  // How far the caption's lower edge lies below the window's outer top, its frame included.
  const captionBottom = () =>
    (p.w.clientTop + p.caption.offsetTop + p.caption.offsetHeight) * sheet;
  // The caption stays inside the part of the page the viewport shows; where the viewport is too
  // low for the whole caption, its top stays in view. A sheet stays whole in the viewport.
  function inReach(left, top) {
    const v = page.fit.visible();
    if (page.fit.narrow) {
      const room = page.fit.sheetRoom();
      const within = (at, low, high) => Math.max(low, Math.min(at, high));
      return {
        x: within(left, room.left, room.right - p.w.offsetWidth * sheet),
        y: within(top, room.top, room.bottom - p.w.offsetHeight * sheet),
      };
    }
    return {
      x: Math.min(Math.max(left, v.left - p.w.offsetWidth * sheet + kReach), v.right - kReach),
      y: Math.max(Math.min(top, v.bottom - captionBottom()), v.top),
    };
  }
  // A panel of the narrow layout stands where the layout puts it.
  function standInPanel() {
    p.w.style.left = p.w.style.top = "";
  }
  function moveTo(left, top) {
    if (inPanel()) return standInPanel();
    const { x, y } = inReach(left, top);
    p.w.style.left = x + "px";
    p.w.style.top = y + "px";
    place = { x, y };
    moved?.(Math.round(x), Math.round(y));
  }
  // The viewport changed: a shown window out of reach now comes back within it.
  page.fit.onChange(() => {
    if (p.w.style.display === "none") return;
    fitSheet();
    if (inPanel()) return standInPanel();
    // A panel back from the narrow layout returns to where it stood before.
    const [left, top] = panel ? [place.x, place.y] : [p.w.offsetLeft, p.w.offsetTop];
    const reached = inReach(left, top);
    const { x, y } = page.fit.narrow ? freePlace(reached, false) : reached;
    if (x !== left || y !== top || panel) moveTo(x, y);
  });
  const open = {
    front: () => Number(p.w.style.zIndex),
    focused: () => p.w.contains(document.activeElement),
    hide,
    box: () => p.w.getBoundingClientRect(),
    panel,
  };
  function hide() {
    openWindows.delete(open);
    closed();
    if (opener?.isConnected) opener.focus();
  }
  close.addEventListener("click", hide);
  p.w.addEventListener("pointerdown", toFront, { capture: true });

  let drag = null;
  p.caption.addEventListener("pointerdown", (event) => {
    if (event.target === close || inPanel()) return;
    const at = page.fit.toDesktop(event.clientX, event.clientY);
    drag = { x: at.x - p.w.offsetLeft, y: at.y - p.w.offsetTop };
    p.caption.setPointerCapture(event.pointerId);
  });
  p.caption.addEventListener("pointermove", (event) => {
    if (!drag) return;
    const at = page.fit.toDesktop(event.clientX, event.clientY);
    moveTo(at.x - drag.x, at.y - drag.y);
  });
  for (const end of ["pointerup", "pointercancel"])
    p.caption.addEventListener(end, () => (drag = null));

  const noteOpener = () => {
    if (!p.w.contains(document.activeElement)) opener = document.activeElement;
  };
  return {
    ...p,
    close,
    shown: () => p.w.style.display !== "none",
    // Shown at `left`, `top` over the main window as laid out (a sheet where it has room on a
    // narrow screen), or hidden.
    show(visible, left, top) {
      p.w.style.display = visible ? "block" : "none";
      openWindows.delete(open);
      if (!visible) return;
      openWindows.add(open);
      noteOpener();
      fitSheet();
      if (page.fit.narrow && !panel) {
        const { x, y } = freePlace(inReach(left, top), true);
        moveTo(x, y);
      } else moveTo(left, top);
      toFront();
    },
    // Moved to `left`, `top` over the main window as laid out, kept in reach.
    moveTo,
    // The focus on its close button, the window in front.
    focus() {
      noteOpener();
      toFront();
      close.focus();
    },
    name: (closeName) => close.setAttribute("aria-label", closeName),
  };
}

export function newPlotWindow(desktop, design, index, page) {
  const f = newFloatingWindow(desktop, page, {
    id: design.name,
    moved: (x, y) => page.send([["ostrel_plot_moved", index, x, y]]),
    closed: () => page.send([["ostrel_plot_closed", index]]),
  });
  const canvas = document.createElement("canvas");
  canvas.setAttribute("role", "img");
  f.client.append(canvas);

  const changed = shownValues();
  function mirror(m) {
    if (changed("caption", m.caption)) f.setTitle(m.caption);
    if (changed("size", `${m.width}x${m.height}`)) f.setClientSize(m.width, m.height);
    if (changed("visible", m.visible)) f.show(m.visible, m.left, m.top);
    if (changed("focus", m.focusRequests) && m.focusRequests > 0) f.focus();
    if (changed("words", m.words)) canvas.setAttribute("aria-label", m.words);
  }
  return {
    client: f.client,
    canvas,
    mirror,
    // The surface with its frame under the curves, as the engine painted it.
    show: (picture) => showPicture(canvas, picture),
    name: f.name,
  };
}
