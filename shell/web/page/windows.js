// A window drawn in the page: a caption bar over a client area, at its place on the desktop. The
// main window's caption is the page's heading (`heading`), as a window's title names what it
// shows.

export function newWindow(desktop, { id, title, left, top, role, heading = false }) {
  const w = document.createElement("div");
  w.id = id;
  w.className = "window";
  w.setAttribute("role", role);
  w.setAttribute("aria-label", title);
  w.style.left = left + "px";
  w.style.top = top + "px";
  const caption = document.createElement("div");
  caption.className = "caption";
  const text = document.createElement(heading ? "h1" : "span");
  text.className = "title";
  text.textContent = title;
  caption.append(text);
  const client = document.createElement("div");
  client.className = "client";
  w.append(caption, client);
  desktop.append(w);
  return {
    w,
    caption,
    client,
    setTitle(title) {
      text.textContent = title;
      w.setAttribute("aria-label", title);
    },
    setClientSize(width, height) {
      client.style.width = width + "px";
      client.style.height = height + "px";
    },
    // The client size that leaves the window, frame and caption bar included, at this outer
    // size: the frame is what the style sheet draws around a client area of that size.
    fitOuterSize(width, height) {
      this.setClientSize(width, height);
      this.setClientSize(2 * width - w.offsetWidth, 2 * height - w.offsetHeight);
    },
  };
}
