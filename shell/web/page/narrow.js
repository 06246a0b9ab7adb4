// The main window on a narrow screen (a phone, upright or turned, or any screen taller than
// wide), where the window as laid out would stand so small that no finger could hit its controls
// or would leave much of the screen empty. There the window fills the viewport and keeps each of
// its groups whole, with the group's own arrangement. Three areas share the viewport: the core
// view, on top when upright and at the left when turned; beside it the groups a student watches
// while working the rod (the detector, the rod drive and the safety circuit), which stay in view
// too; and the other groups, scaled up to a finger's size, beside and under each other in the
// rest, which scrolls up and down. Each control's group comes from its row of the table; the
// groups stand in the table's order within their area.

// The groups that stay in view beside the core view: what the rod does shows on the detector,
// and a trip on the safety circuit's alarm box, by the button that clears it.
const kStaying = ["detector", "rods", "safety"];
const kCoreShare = 0.45; // of the viewport's width, at most, for the core view when turned
const kScrollingShare = 0.25; // of the viewport's height, at least, for the scrolling groups
// The staying groups' scale where the viewport is wide enough: their smallest button, 25 pixels
// high, at 27.
const kStayingScale = 1.1;
// The scrolling groups' scale, where the viewport is wide enough: the smallest buttons and check
// boxes, 17 pixels high, at 24.
const kGroupScale = 1.45;
const kGap = 8; // between the groups and around them, in the page's pixels

// `client`: the main window's client area; `controls`: its controls by id, each with its row
// (`design`) and element; `groups`: the groups' names in order, the core view's first; `panels`:
// the windows that stand first among the scrolling groups there while they are shown (the trend
// window), each scaled to the column's width.
export function newNarrowLayout(client, controls, [coreGroup, ...groups], panels = []) {
  let arranged = null; // what arrange() put up: { order, areas, scales }

  // Each group's members in the page's order, and the box they fill in the window as laid out
  // (their elements' own sizes: a label's text may reach beyond its row's box).
  function measure() {
    const members = new Map([coreGroup, ...groups].map((g) => [g, []]));
    for (const { design, element } of controls.values())
      if (element?.parentElement === client) members.get(design.group)?.push(element);
    const byPage = (a, b) =>
      a.compareDocumentPosition(b) & Node.DOCUMENT_POSITION_FOLLOWING ? -1 : 1;
    return [...members].map(([name, elements]) => {
      elements.sort(byPage);
      const shown = elements.filter((e) => e.offsetWidth > 0 || e.offsetHeight > 0);
      const left = Math.min(...shown.map((e) => e.offsetLeft)),
        top = Math.min(...shown.map((e) => e.offsetTop));
      const right = Math.max(...shown.map((e) => e.offsetLeft + e.offsetWidth)),
        bottom = Math.max(...shown.map((e) => e.offsetTop + e.offsetHeight));
      return { name, elements, left, top, width: right - left, height: bottom - top };
    });
  }

  // A group's panel: its members at their places in the window, the panel cut to the group's box
  // and scaled by `k`.
  function panel(group, k) {
    const outer = document.createElement("div");
    outer.className = "narrow-group";
    outer.dataset.group = group.name;
    outer.style.width = group.width * k + "px";
    outer.style.height = group.height * k + "px";
    const inner = document.createElement("div");
    inner.className = "inner";
    inner.style.transform = `scale(${k}) translate(${-group.left}px, ${-group.top}px)`;
    inner.append(...group.elements);
    outer.append(inner);
    return outer;
  }

  // An area of the client at its place, `box` in the page's pixels.
  function area(className, box, ...children) {
    const element = document.createElement("div");
    element.className = className;
    for (const [side, pixels] of Object.entries(box)) element.style[side] = pixels + "px";
    element.append(...children);
    return element;
  }

  // The staying groups as one strip: the tallest at the left, the others in a column beside it,
  // scaled by `k`. Its size in the page's pixels, gaps and border included.
  function strip(staying) {
    const tall = staying.reduce((a, b) => (b.height > a.height ? b : a));
    const stacked = staying.filter((g) => g !== tall);
    const width = (k) => (tall.width + Math.max(...stacked.map((g) => g.width))) * k + 3 * kGap;
    const height = (k) =>
      Math.max(
        tall.height * k,
        stacked.reduce((sum, g) => sum + g.height * k, 0) + (stacked.length - 1) * kGap,
      ) +
      2 * kGap;
    const make = (k) => {
      const column = document.createElement("div");
      column.className = "narrow-column";
      column.style.gap = kGap + "px";
      column.append(...stacked.map((g) => panel(g, k)));
      return [panel(tall, k), column];
    };
    return { width, height, make, members: staying };
  }

  function arrange(width, height) {
    undo();
    const order = [...client.children];
    const focused = document.activeElement; // moved, an element loses the focus
    const [core, ...rest] = measure();
    const staying = strip(rest.filter((g) => kStaying.includes(g.name)));
    const scrolling = rest.filter((g) => !kStaying.includes(g.name));
    const upright = width < height;
    // Turned, the core view takes the height and the others share what is left of the width.
    let coreScale = upright ? 0 : Math.min(height / core.height, (width * kCoreShare) / core.width);
    const sideWidth = upright ? width : width - core.width * coreScale;
    const stayingRoom = height * (1 - kScrollingShare);
    const stayingScale = Math.min(
      kStayingScale,
      (sideWidth - 3 * kGap) / (staying.width(1) - 3 * kGap),
      upright ? Infinity : (stayingRoom - 2 * kGap) / (staying.height(1) - 2 * kGap),
    );
    const stayingHeight = staying.height(stayingScale);
    // Upright, the core view takes what the staying groups leave of the height above the rest.
    if (upright)
      coreScale = Math.min(width / core.width, (stayingRoom - stayingHeight) / core.height);
    const [coreWidth, coreHeight] = [core.width * coreScale, core.height * coreScale];
    const side = upright
      ? { left: 0, top: coreHeight, width }
      : { left: coreWidth, top: 0, width: sideWidth };
    const coreArea = area(
      "narrow-core",
      {
        left: 0,
        top: 0,
        width: upright ? width : coreWidth,
        height: upright ? coreHeight : height,
      },
      panel(core, coreScale),
    );
    const stayingArea = area(
      "narrow-staying",
      { ...side, height: stayingHeight, gap: kGap, padding: kGap },
      ...staying.make(stayingScale),
    );
    const restTop = side.top + stayingHeight;
    const widest = Math.max(...scrolling.map((g) => g.width));
    const k = Math.min(kGroupScale, (side.width - 2 * kGap) / widest);
    const restArea = area(
      "narrow-groups",
      { ...side, top: restTop, height: height - restTop, gap: kGap, padding: kGap },
      ...windowPanels(side.width),
      ...scrolling.map((group) => panel(group, k)),
    );
    client.append(coreArea, stayingArea, restArea);
    if (focused !== document.activeElement) focused?.focus({ preventScroll: true });
    const scaled = (groups, scale) => groups.flatMap((g) => g.elements.map((e) => [e, scale]));
    const scales = new Map([
      ...scaled([core], coreScale),
      ...scaled(staying.members, stayingScale),
      ...scaled(scrolling, k),
    ]);
    arranged = { order, areas: [coreArea, stayingArea, restArea], scales };
  }

  // The windows shown among the scrolling groups, each in a panel the column's width at most.
  function windowPanels(width) {
    return panels
      .filter((w) => w.style.display !== "none")
      .map((w) => {
        const k = Math.min(kGroupScale, (width - 2 * kGap) / w.offsetWidth);
        w.style.setProperty("--scale", k); // its caption's buttons a finger's size
        w.style.transform = "";
        const outer = document.createElement("div");
        outer.className = "narrow-panel";
        outer.style.width = w.offsetWidth * k + "px";
        outer.style.height = w.offsetHeight * k + "px";
        const inner = document.createElement("div");
        inner.className = "inner";
        inner.style.transform = `scale(${k})`;
        panelHomes.set(w, w.parentElement);
        inner.append(w);
        outer.append(inner);
        return outer;
      });
  }
  const panelHomes = new Map(); // each window in a panel, and where it stood before

  // The controls back in the client area, in the order they had.
  function undo() {
    if (arranged === null) return;
    const focused = document.activeElement;
    client.append(...arranged.order);
    for (const [w, home] of panelHomes) home.append(w);
    panelHomes.clear();
    for (const area of arranged.areas) area.remove();
    if (focused !== document.activeElement) focused?.focus({ preventScroll: true });
    arranged = null;
  }

  return {
    arrange,
    undo,
    // The scale a control is shown at in the window (1 as laid out).
    scaleOf: (element) => arranged?.scales.get(element) ?? 1,
  };
}
