// The main window on a narrow screen (a phone, upright or turned), where the window as laid out
// would stand so small that no finger could hit its controls. There the window fills the
// viewport and keeps each of its groups whole, with the group's own arrangement: the core view
// stays in view, on top when upright and at the left when turned, and the other groups, scaled up
// to a finger's size, stand beside and under each other in the rest, which scrolls up and down.
// Each control's group comes from its row of the table; the groups stand in the table's order.

const kCoreShare = 0.45; // of the viewport's height (upright) or width (turned) the core view takes
// The groups' scale, where the viewport is wide enough: the smallest control, the check box's box
// of 13 pixels, at 17, and every button at least 22 high, with room around it.
const kGroupScale = 1.3;
const kGap = 8; // between the groups and around them, in the page's pixels

// `client`: the main window's client area; `controls`: its controls by id, each with its row
// (`design`) and element; `groups`: the groups' names in order, the core view's first.
export function newNarrowLayout(client, controls, [coreGroup, ...groups]) {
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

  function arrange(width, height) {
    undo();
    const order = [...client.children];
    const focused = document.activeElement; // moved, an element loses the focus
    const [core, ...rest] = measure();
    const upright = width < height;
    const coreScale = upright
      ? Math.min(width / core.width, (height * kCoreShare) / core.height)
      : Math.min(height / core.height, (width * kCoreShare) / core.width);
    const coreArea = document.createElement("div");
    coreArea.className = "narrow-core";
    coreArea.append(panel(core, coreScale));
    const [coreWidth, coreHeight] = [core.width * coreScale, core.height * coreScale];
    Object.assign(coreArea.style, {
      left: "0px",
      top: "0px",
      width: (upright ? width : coreWidth) + "px",
      height: (upright ? coreHeight : height) + "px",
    });
    const restArea = document.createElement("div");
    restArea.className = "narrow-groups";
    const [restWidth, restHeight] = upright
      ? [width, height - coreHeight]
      : [width - coreWidth, height];
    Object.assign(restArea.style, {
      left: (upright ? 0 : coreWidth) + "px",
      top: (upright ? coreHeight : 0) + "px",
      width: restWidth + "px",
      height: restHeight + "px",
      gap: kGap + "px",
      padding: kGap + "px",
    });
    const widest = Math.max(...rest.map((g) => g.width));
    const k = Math.min(kGroupScale, (restWidth - 2 * kGap) / widest);
    restArea.append(...rest.map((group) => panel(group, k)));
    client.append(coreArea, restArea);
    if (focused !== document.activeElement) focused?.focus({ preventScroll: true });
    const scales = new Map(
      [core, ...rest].flatMap((g) => g.elements.map((e) => [e, g === core ? coreScale : k])),
    );
    arranged = { order, areas: [coreArea, restArea], scales };
  }

  // The controls back in the client area, in the order they had.
  function undo() {
    if (arranged === null) return;
    const focused = document.activeElement;
    client.append(...arranged.order);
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
