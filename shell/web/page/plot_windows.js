// A plot window: a caption bar with the title and a close button, movable by the caption bar,
// over the main window; closing hides it. Its client area shows the module's picture of it (the
// surface with its frame under the curves) and, under its own controls, the legend.

import { shownValues } from "./module.js";
import { newWindow } from "./windows.js";

let zOrder = 10; // the last plot window brought to the front is over every other

export function newPlotWindow(desktop, design, index, page) {
  const p = newWindow(desktop, { id: design.name, title: "", left: 0, top: 0, role: "dialog" });
  p.w.classList.add("plot");
  p.w.style.display = "none";
  const close = document.createElement("button");
  close.className = "close";
  close.textContent = "×";
  close.setAttribute("aria-label", "Close");
  close.addEventListener("click", () => {
    page.call("ostrel_plot_closed", index);
    page.mirror();
  });
  p.caption.append(close);
  const canvas = document.createElement("canvas");
  canvas.setAttribute("role", "img");
  p.client.append(canvas);

  let drag = null;
  p.caption.addEventListener("pointerdown", (event) => {
    if (event.target === close) return;
    drag = { x: event.clientX - p.w.offsetLeft, y: event.clientY - p.w.offsetTop };
    p.caption.setPointerCapture(event.pointerId);
  });
  p.caption.addEventListener("pointermove", (event) => {
    if (!drag) return;
    p.w.style.left = event.clientX - drag.x + "px";
    p.w.style.top = event.clientY - drag.y + "px";
    page.call("ostrel_plot_moved", index, p.w.offsetLeft, p.w.offsetTop);
  });
  p.caption.addEventListener("pointerup", () => (drag = null));

  const changed = shownValues();
  function mirror(m) {
    if (changed("caption", m.caption)) p.setTitle(m.caption);
    if (changed("size", `${m.width}x${m.height}`)) p.setClientSize(m.width, m.height);
    if (changed("visible", m.visible)) {
      if (m.visible) {
        p.w.style.left = m.left + "px";
        p.w.style.top = m.top + "px";
        p.w.style.zIndex = ++zOrder;
      }
      p.w.style.display = m.visible ? "block" : "none";
    }
    if (changed("focus", m.focusRequests) && m.focusRequests > 0) {
      p.w.style.zIndex = ++zOrder;
      close.focus();
    }
    if (changed("words", m.words)) canvas.setAttribute("aria-label", m.words);
    if (changed("surface", m.surfaceChanges)) {
      canvas.width = m.width;
      canvas.height = m.height;
      const picture = page.bridge.call("ostrel_plot_picture", index);
      canvas.getContext("2d").putImageData(page.bridge.image(picture, m.width, m.height), 0, 0);
    }
  }
  return { client: p.client, mirror };
}
