// A plot window: a caption bar with the title and a close button over the main window, moved by
// its caption bar and always left with its caption where the pointer can reach it, also when the
// viewport changes its size or turns under it. A press anywhere on it brings it to the front; the
// close button hides it, and Escape, wherever the focus is, hides the one that has the focus or
// else the one in front; either gives the focus back to where it was before the window took it.
// Its client area shows the module's picture of it (the surface with its frame under the curves)
// and, over that, its own controls.

import { showPicture } from "./pictures.js";
import { shownValues } from "./module.js";
import { newWindow } from "./windows.js";

let zOrder = 10; // the plot window brought to the front last is over every other
const kReach = 40; // how much of the caption bar stays inside the page on either side

// Escape closes the plot window that has the focus, or else the one in front, wherever the focus
// is; with none open it does nothing.
const openWindows = new Set(); // each shown plot window: { front(), focused(), hide() }
document.addEventListener("keydown", (event) => {
  if (event.key !== "Escape" || openWindows.size === 0) return;
  const [closing] = [...openWindows].sort(
    (a, b) => b.focused() - a.focused() || b.front() - a.front(),
  );
  event.preventDefault();
  closing.hide();
});

export function newPlotWindow(desktop, design, index, page) {
  const p = newWindow(desktop, { id: design.name, title: "", left: 0, top: 0, role: "dialog" });
  p.w.classList.add("plot");
  p.w.style.display = "none";
  const close = document.createElement("button");
  close.className = "close";
  close.textContent = "×";
  p.caption.append(close);
  const canvas = document.createElement("canvas");
  canvas.setAttribute("role", "img");
  p.client.append(canvas);
  let opener = null; // what had the focus before the window took it

  const toFront = () => (p.w.style.zIndex = ++zOrder);
  // On a narrow screen the window stands as a sheet, scaled to fit the viewport where it is
  // larger; elsewhere at the desktop's scale.
  let sheet = 1;
  function fitSheet() {
    const v = page.fit.visible();
    const room = Math.min(
      (v.right - v.left) / p.w.offsetWidth,
      (v.bottom - v.top) / p.w.offsetHeight,
    );
    sheet = page.fit.narrow && room < 1 ? room : 1;
    p.w.style.transform = sheet === 1 ? "" : `scale(${sheet})`;
  }
  // How far the caption's lower edge lies below the window's outer top, its frame included.
  const captionBottom = () =>
    (p.w.clientTop + p.caption.offsetTop + p.caption.offsetHeight) * sheet;
  // The caption stays inside the part of the page the viewport shows; where the viewport is too
  // low for the whole caption, its top stays in view. A sheet stays whole in the viewport.
  function inReach(left, top) {
    const v = page.fit.visible();
    if (page.fit.narrow) {
      const within = (at, low, high) => Math.max(low, Math.min(at, high));
      return {
        x: within(left, v.left, v.right - p.w.offsetWidth * sheet),
        y: within(top, v.top, v.bottom - p.w.offsetHeight * sheet),
      };
    }
    return {
      x: Math.min(Math.max(left, v.left - p.w.offsetWidth * sheet + kReach), v.right - kReach),
      y: Math.max(Math.min(top, v.bottom - captionBottom()), v.top),
    };
  }
  function moveTo(left, top) {
    const { x, y } = inReach(left, top);
    p.w.style.left = x + "px";
    p.w.style.top = y + "px";
    page.send([["ostrel_plot_moved", index, Math.round(x), Math.round(y)]]);
  }
  // The viewport changed: a shown window out of reach now comes back within it.
  page.fit.onChange(() => {
    if (p.w.style.display === "none") return;
    fitSheet();
    const [left, top] = [p.w.offsetLeft, p.w.offsetTop];
    const { x, y } = inReach(left, top);
    if (x !== left || y !== top) moveTo(x, y);
  });
  const open = {
    front: () => Number(p.w.style.zIndex),
    focused: () => p.w.contains(document.activeElement),
    hide,
  };
  function hide() {
    openWindows.delete(open);
    page.send([["ostrel_plot_closed", index]]);
    if (opener?.isConnected) opener.focus();
  }
  close.addEventListener("click", hide);
  p.w.addEventListener("pointerdown", toFront, { capture: true });

  let drag = null;
  p.caption.addEventListener("pointerdown", (event) => {
    if (event.target === close) return;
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

  const changed = shownValues();
  const noteOpener = () => {
    if (!p.w.contains(document.activeElement)) opener = document.activeElement;
  };
  function mirror(m) {
    if (changed("caption", m.caption)) p.setTitle(m.caption);
    if (changed("size", `${m.width}x${m.height}`)) p.setClientSize(m.width, m.height);
    if (changed("visible", m.visible)) {
      p.w.style.display = m.visible ? "block" : "none";
      openWindows.delete(open);
      if (m.visible) {
        openWindows.add(open);
        noteOpener();
        fitSheet();
        moveTo(m.left, m.top);
        toFront();
      }
    }
    if (changed("focus", m.focusRequests) && m.focusRequests > 0) {
      noteOpener();
      toFront();
      close.focus();
    }
    if (changed("words", m.words)) canvas.setAttribute("aria-label", m.words);
  }
  return {
    client: p.client,
    canvas,
    mirror,
    // The surface with its frame under the curves, as the engine painted it.
    show: (picture) => showPicture(canvas, picture),
    name: (closeName) => close.setAttribute("aria-label", closeName),
  };
}
