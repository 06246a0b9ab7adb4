// The desktop fitted to the viewport: the main window whole and centred, scaled down on a small
// screen and up on a large one, the coordinates of the windows' layout unchanged inside. The
// pictures stay unsmoothed: by a whole factor where one fits, by the nearest pixel otherwise.

export function fitDesktop(desktop, mainWindow) {
  let scale = 1,
    left = 0,
    top = 0;
  const watchers = [];
  function fit() {
    const { offsetLeft, offsetTop, offsetWidth, offsetHeight } = mainWindow;
    const width = document.documentElement.clientWidth,
      height = document.documentElement.clientHeight;
    const room = Math.min(width / offsetWidth, height / offsetHeight);
    if (!(room > 0)) return; // a viewport of no size, while the page is laid out
    scale = room >= 2 ? Math.floor(room) : room;
    left = (width - offsetWidth * scale) / 2 - offsetLeft * scale;
    top = (height - offsetHeight * scale) / 2 - offsetTop * scale;
    desktop.style.transform = `translate(${left}px, ${top}px) scale(${scale})`;
    for (const watch of watchers) watch();
  }
  fit();
  window.addEventListener("resize", fit);
  return {
    get scale() {
      return scale;
    },
    // Calls `watch` whenever the scale may have changed.
    onChange: (watch) => watchers.push(watch),
    // A point of the viewport in the desktop's coordinates.
    toDesktop: (x, y) => ({ x: (x - left) / scale, y: (y - top) / scale }),
    // The part of the desktop the viewport shows.
    visible: () => ({
      ...{ left: -left / scale, top: -top / scale },
      right: (document.documentElement.clientWidth - left) / scale,
      bottom: (document.documentElement.clientHeight - top) / scale,
    }),
  };
}
