// The spin button: two halves, each clicking once when pressed and again after the module's first
// wait, then after each further wait, while held on it; off its half it pauses. Whether the
// pointer is on the half is asked again at every repeat, since the half may have moved away under
// a still pointer (the viewport resized, the page fitted anew). The press ends however it ends:
// released, cancelled, the pointer captured elsewhere, the page hidden or left. Each half is a
// canvas showing the module's face of it, raised or sunken, as the engine drew them at its start;
// until then the halves are clear and the button's first picture shows through. For assistive
// tools each half is a button of its own, named for what it does to the rod: its press (a click
// with no pointer behind it) is one click of the half.

import { imageOf } from "./pictures.js";

const kHalves = [
  { lower: 0, key: "ArrowUp" },
  { lower: 1, key: "ArrowDown" },
];

// The button's element, and how it takes the faces the engine drew (the design's halves).
export function newSpinButton([firstWait, furtherWait], control, click) {
  const spin = document.createElement("div");
  spin.className = "spin";
  // A group of its two halves for assistive tools: Orca's review takes a spin button in a browser
  // for one object, whose middle it clicks (the lower half), and reaches the halves of a group.
  spin.setAttribute("role", "group");
  spin.tabIndex = -1; // worked with the mouse; assistive tools press its halves or use its keys
  let pressed = null,
    over = false,
    timer = 0,
    pointer = null; // where the pointer last was in the viewport

  // Whether the pointer is on the pressed half where that half stands now.
  function follow() {
    const r = pressed.half.getBoundingClientRect();
    over = pointer.x >= r.left && pointer.x < r.right && pointer.y >= r.top && pointer.y < r.bottom;
    pressed.show(over);
  }
  function wait(ms) {
    clearTimeout(timer);
    timer = setTimeout(() => {
      if (pressed === null) return;
      follow();
      if (over) click(pressed.lower);
      wait(furtherWait);
    }, ms);
  }
  function release() {
    clearTimeout(timer);
    if (pressed !== null) pressed.show(false);
    pressed = null;
  }

  const shownHalves = [];
  for (const { lower, key } of kHalves) {
    const { top, height } = control.halves[lower];
    const half = document.createElement("canvas");
    half.className = "half";
    half.setAttribute("role", "button");
    half.width = control.width;
    half.height = height;
    half.style.top = top + "px";
    half.style.height = height + "px";
    let images = null; // raised, sunken: the engine's faces once it has started
    const show = (sunken) =>
      images && half.getContext("2d").putImageData(images[sunken ? 1 : 0], 0, 0);
    const takeFaces = (faces) => {
      images = faces.map(imageOf);
      show(pressed === state && over);
    };
    const state = { lower, show, half, takeFaces };
    shownHalves.push(state);
    spin.append(half);
    half.addEventListener("pointerdown", (event) => {
      if (event.button !== 0 || !event.isPrimary) return;
      event.preventDefault();
      half.setPointerCapture(event.pointerId);
      pressed = state;
      pointer = { x: event.clientX, y: event.clientY };
      over = true;
      show(true);
      click(lower);
      wait(firstWait);
    });
    half.addEventListener("pointermove", (event) => {
      if (pressed !== state) return;
      // Another button pressed or released while this one is held comes as a move; the press
      // ends when the primary button is up, whatever the others do.
      if ((event.buttons & 1) === 0) {
        release();
        return;
      }
      pointer = { x: event.clientX, y: event.clientY };
      follow();
    });
    for (const end of ["pointerup", "pointercancel", "lostpointercapture"])
      half.addEventListener(end, release);
    half.addEventListener("click", (event) => {
      if (event.detail === 0) click(lower); // pressed by an assistive tool, not the pointer
    });
    // For assistive tools: one step up or down per key, through the same handlers.
    spin.addEventListener("keydown", (event) => {
      if (event.key === key) click(lower);
    });
  }
  // A press of another button opens no menu over it.
  spin.addEventListener("contextmenu", (event) => event.preventDefault());
  window.addEventListener("blur", release);
  document.addEventListener("visibilitychange", release);
  const takeFaces = (halves) => shownHalves.forEach((h, i) => h.takeFaces(halves[i].faces));
  // Each half's name, as the module gives it in the current language.
  const nameHalves = (names) =>
    shownHalves.forEach(({ half }, i) => half.setAttribute("aria-label", names[i]));
  return { element: spin, takeFaces, nameHalves };
}
