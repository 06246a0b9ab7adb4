// The desktop fitted to the viewport: the main window whole and centred, scaled down on a small
// screen and up on a large one, the coordinates of the windows' layout unchanged inside. The
// pictures stay unsmoothed: by a whole factor where one fits, by the nearest pixel otherwise.
// On a narrow screen, where the window so scaled would be too small to be worked by a finger,
// and on any screen taller than wide, where it would leave much of the screen empty (a third of
// an upright tablet's), the main window fills the viewport instead, its groups arranged for it
// (narrow.js), and the plot windows stand over it as sheets no wider than the viewport.

// Below this scale the window as laid out is too small for a finger (a phone's: 0.43 upright,
// 0.61 turned).
const kNarrowRoom = 0.75;

// `form1`: the main window (its element `w`, `fitOuterSize`); `place`: its place and outer size
// as laid out, and `reach`, how far down its client area its controls reach; `narrow`: its arrangement for a narrow screen. Fitted first by `refit()`.
export function fitDesktop(desktop, form1, place, narrow) {
  const mainWindow = form1.w;
  let scale = 1,
    left = 0,
    top = 0,
    narrowNow = false;
  const watchers = [];
  function putWindow(x, y, width, height) {
    mainWindow.style.left = x + "px";
    mainWindow.style.top = y + "px";
    form1.fitOuterSize(width, height);
  }
  function fit() {
    const width = document.documentElement.clientWidth,
      height = document.documentElement.clientHeight;
    const room = Math.min(width / place.width, height / place.height);
    if (!(room > 0)) return; // a viewport of no size, while the page is laid out
    narrowNow = room < kNarrowRoom || height > width;
    desktop.classList.toggle("narrow", narrowNow);
    if (narrowNow) {
      putWindow(0, 0, width, height);
      narrow.arrange(form1.client.clientWidth, form1.client.clientHeight);
      [scale, left, top] = [1, 0, 0];
    } else {
      narrow.undo();
      // The window at its outer size as laid out, its caption bar as tall as its buttons need at
      // the scale: the client area is what that leaves, down to the controls' reach, under
      // which the window grows by what the caption needs more; the scale that fits it shrinks a
      // little, which the caption follows. The caption is sized for the scale cut to a
      // hundredth, a little larger than it needs, so that the scale is the exact fit of the
      // window as it stands once the cut scale stays.
      const fitted = () =>
        Math.min(width / mainWindow.offsetWidth, height / mainWindow.offsetHeight);
      const whole = (room) => (room >= 2 ? Math.floor(room) : room);
      const cut = (s) => Math.floor(s * 100) / 100;
      scale = whole(room);
      for (let turn = 0; turn < 8; ++turn) {
        const captionScale = cut(scale);
        desktop.style.setProperty("--scale", captionScale);
        putWindow(place.left, place.top, place.width, place.height);
        const short = place.reach - form1.client.clientHeight;
        if (short > 0) putWindow(place.left, place.top, place.width, place.height + short);
        scale = whole(fitted());
        if (cut(scale) >= captionScale) break;
      }
      left = (width - mainWindow.offsetWidth * scale) / 2 - place.left * scale;
      top = (height - mainWindow.offsetHeight * scale) / 2 - place.top * scale;
    }
    if (narrowNow) desktop.style.setProperty("--scale", 1);
    desktop.style.transform = `translate(${left}px, ${top}px) scale(${scale})`;
    for (const watch of watchers) watch();
  }
  window.addEventListener("resize", fit);
  return {
    refit: fit,
    get scale() {
      return scale;
    },
    // Whether the main window is arranged for a narrow screen.
    get narrow() {
      return narrowNow;
    },
    // The scale a control of the main window is shown at.
    scaleOf: (element) => scale * narrow.scaleOf(element),
    // Calls `watch` whenever the scale may have changed.
    onChange: (watch) => watchers.push(watch),
    // A point of the viewport in the desktop's coordinates.
    toDesktop: (x, y) => ({ x: (x - left) / scale, y: (y - top) / scale }),
    // The part of the viewport a sheet may cover on a narrow screen: all under the main
    // window's caption bar, whose buttons stay within reach.
    sheetRoom: () => ({
      left: 0,
      top: form1.caption.getBoundingClientRect().bottom,
      right: document.documentElement.clientWidth,
      bottom: document.documentElement.clientHeight,
    }),
    // The part of the desktop the viewport shows.
    visible: () => ({
      ...{ left: -left / scale, top: -top / scale },
      right: (document.documentElement.clientWidth - left) / scale,
      bottom: (document.documentElement.clientHeight - top) / scale,
    }),
  };
}
