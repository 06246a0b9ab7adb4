// The controls of the page's windows, one maker per kind of the module's control table: each
// makes its element from the control's row and mirrors the entry the module sends for it,
// touching only what changed. What every kind shares (place, font, role, spoken name) is done
// once here for all.

import { announce } from "./alert.js";
import { cssColour, shownValues } from "./module.js";
import { imageOf, showPicture } from "./pictures.js";
import { newSpinButton } from "./spin_button.js";

function place(element, control, sized = true) {
  element.id = control.id;
  element.style.left = control.left + "px";
  element.style.top = control.top + "px";
  if (sized) {
    element.style.width = control.width + "px";
    element.style.height = control.height + "px";
  }
  element.style.fontSize = control.pixels + "px";
  return element;
}
const placed = (tag, control, sized) => place(document.createElement(tag), control, sized);

const setVisible = (element, visible) => (element.style.visibility = visible ? "" : "hidden");
const setShown = (element, shown) => (element.style.display = shown ? "" : "none");

// Each kind: make(control, page, changed) gives the element and the mirror of its entry;
// `changed(key, value)` tells whether the element was last given another value under that key.
const kinds = {
  label(control) {
    const element = placed("div", control, false);
    if (control.wraps) element.style.width = control.width + "px";
    element.className = "label";
    element.classList.toggle("wrap", control.wraps);
    element.classList.toggle("transparent", control.transparent);
    // A label shows its caption to the eye only and says, unseen, in its place either the words
    // assistive tools read it in or its caption as the module tells it (`told`: a counter's
    // changes on every tick, told at most once in a while).
    const shownText = document.createElement("span");
    const spoken = document.createElement("span");
    spoken.className = "spoken";
    element.append(shownText);
    if (control.readsCaption) {
      shownText.setAttribute("aria-hidden", "true");
      spoken.classList.add("caption");
      element.append(spoken);
    }
    return {
      element,
      mirror(m, changed) {
        if (changed("caption", m.caption)) {
          // The text node's value, not a new node: a counter changes on every frame.
          if (shownText.firstChild) shownText.firstChild.nodeValue = m.caption;
          else shownText.textContent = m.caption;
        }
        // The text changed in place, which a browser tells as the text's change alone.
        if (control.readsCaption && changed("told", m.told)) {
          if (spoken.firstChild) spoken.firstChild.nodeValue = m.told;
          else spoken.textContent = m.told;
        }
        if (changed("color", m.color)) element.style.color = cssColour(m.color);
      },
      speak(words) {
        if (control.role === "heading") return element.setAttribute("aria-label", words);
        shownText.setAttribute("aria-hidden", "true");
        spoken.textContent = words;
        element.append(spoken);
      },
    };
  },

  button(control, page) {
    const element = placed("button", control);
    element.className = "control";
    element.addEventListener("click", () => page.click(control.id));
    return {
      element,
      mirror(m, changed) {
        if (changed("caption", m.caption)) element.textContent = m.caption;
        if (changed("color", m.color)) element.style.color = cssColour(m.color);
        if (changed("visible", m.visible)) setVisible(element, m.visible);
        // Hidden and shown again at once by a rule; where the focus goes then, the module says
        // (the entry `focus`).
        if (changed("hiddenAndShown", m.hiddenAndShown) && m.hiddenAndShown > 0) {
          element.style.display = "none";
          element.getBoundingClientRect();
          element.style.display = "";
        }
      },
    };
  },

  check(control, page) {
    const element = placed("label", control);
    element.className = "check";
    const box = document.createElement("input");
    box.type = "checkbox";
    const caption = document.createElement("span");
    element.append(box, caption);
    box.addEventListener("change", () =>
      page.send([
        ["ostrel_set_checked", control.id, box.checked ? 1 : 0],
        ["ostrel_click", control.id, 0],
      ]),
    );
    return {
      element,
      described: box, // the box itself is the check box assistive tools meet
      mirror(m, changed) {
        if (changed("caption", m.caption)) caption.textContent = m.caption;
        if (box.checked !== m.checked) box.checked = m.checked;
        if (changed("visible", m.visible)) setShown(element, m.visible);
        box.disabled = !m.enabled;
      },
    };
  },

  memo(control, page, changed) {
    const element = placed("textarea", control);
    element.className = "memo";
    element.spellcheck = false;
    element.maxLength = control.maxLength; // a longer paste is cut to it
    // What the user types stands in the memo until a rule writes it. A tick's answer that the
    // engine sent before it took the user's last edit still has the text before that edit: the
    // memo keeps what was typed until the edit's own answer has come.
    let editsUnanswered = 0;
    element.addEventListener("input", () => {
      changed("text", element.value);
      ++editsUnanswered;
      page.send([["ostrel_set_memo", control.id, element.value]], () => --editsUnanswered);
    });
    return {
      element,
      mirror(m, changed) {
        // A text a rule writes is an alarm (or the interlock's refusal): it is announced.
        if (editsUnanswered === 0 && changed("text", m.text)) {
          element.value = m.text;
          if (m.text) announce(m.text);
        }
        if (changed("color", m.color)) element.style.background = cssColour(m.color);
      },
    };
  },

  // The engine paints the gauge at as many pixels as the screen gives it, in the element's font.
  // For assistive tools it is a meter named with its reading ("Neutronendetektor 37 %"), which
  // Orca's review reads where the gauge stands (it reads a meter's name, and speaks a progress
  // bar's changes without naming it); its percent is told as the module tells it (`told`), at
  // most once in a while, since it changes on every tick.
  gauge(control, page) {
    const element = placed("canvas", control);
    element.width = control.width;
    element.height = control.height;
    element.setAttribute("role", "meter");
    element.setAttribute("aria-valuemin", "0");
    element.setAttribute("aria-valuemax", "100");
    let name = "",
      toldPercent = "0";
    const sayReading = () => element.setAttribute("aria-label", `${name} ${toldPercent} %`);
    const { fit } = page;
    const tellShown = () => {
      const k = fit.scaleOf(element) * devicePixelRatio;
      const [width, height] = [control.width, control.height].map((n) =>
        Math.max(1, Math.round(n * k)),
      );
      page.showGauge(control.id, { width, height, family: getComputedStyle(element).fontFamily });
    };
    return {
      element,
      canvas: element,
      connected() {
        fit.onChange(tellShown);
        tellShown();
      },
      mirror(m, changed) {
        if (changed("visible", m.visible)) setShown(element, m.visible);
        if (changed("told", m.told)) {
          toldPercent = m.told;
          element.setAttribute("aria-valuenow", toldPercent);
          sayReading();
        }
      },
      speak(words) {
        name = words;
        sayReading();
      },
      show: (picture) => showPicture(element, picture),
    };
  },

  // A picture: an auto-sized one takes the picture's size, another is clipped to its box. Its
  // canvas is drawn apart from the page's own paint (desynchronized): the core view changes on
  // every tick, and a canvas that waits for the page's next frame is copied again at every commit
  // of the page's layers: a nearly empty tick kept headless Chromium's main thread busy about 3 ms
  // that way, and about 1.6 ms drawn apart.
  picture(control) {
    const element = placed("canvas", control, false);
    element.setAttribute("role", "img");
    const { width, height } = control.picture;
    element.width = control.autoSize ? width : control.width;
    element.height = control.autoSize ? height : control.height;
    element.style.width = element.width + "px";
    element.style.height = element.height + "px";
    let context = null; // taken at the first picture: a canvas handed to a worker has none
    return {
      element,
      canvas: element,
      mirror() {},
      show(picture) {
        context ??= element.getContext("2d", { desynchronized: true });
        context.putImageData(imageOf(picture), 0, 0);
      },
    };
  },

  spin(control, page) {
    const click = (lower) => page.click(control.id, lower);
    const spin = newSpinButton(page.spinRepeat, control, click);
    const element = place(spin.element, control);
    return {
      element,
      started: (engineControl) => spin.takeFaces(engineControl.halves),
      mirror(m, changed) {
        if (changed("halves", m.upHalf + m.downHalf)) spin.nameHalves([m.upHalf, m.downHalf]);
      },
    };
  },

  // The engine runs the timers as their models say: nothing to show.
  timer: () => ({ element: null, mirror() {} }),
};

// The keyboard visits a window's controls in the table's Tab places, as the page's order is the
// keyboard's: the controls that Tab reaches trade their places in the page among themselves, the
// others keep theirs.
export function orderTabs(controls) {
  const all = [...controls.values()].filter((c) => c.design.tab > 0 && c.element);
  for (const client of new Set(all.map((c) => c.element.parentElement)))
    orderTabsIn(all.filter((c) => c.element.parentElement === client));
}
function orderTabsIn(reached) {
  const byPage = (a, b) =>
    a.element.compareDocumentPosition(b.element) & Node.DOCUMENT_POSITION_FOLLOWING ? -1 : 1;
  const places = [...reached].sort(byPage).map(({ element }) => {
    const place = document.createComment("");
    element.before(place);
    return place;
  });
  const byTab = [...reached].sort((a, b) => a.design.tab - b.design.tab);
  places.forEach((place, i) => place.replaceWith(byTab[i].element));
}

// A label that names another control stands just before it in the page, where assistive tools
// read it first.
export function putLabelsFirst(controls) {
  for (const { design, element } of controls.values()) {
    if (design.labels) controls.get(design.labels)?.element.before(element);
  }
}

// The control of a row of the table, in its window's client area.
export function newControl(control, page, client) {
  const changed = shownValues();
  const made = kinds[control.kind](control, page, changed);
  const { element } = made;
  if (element !== null) {
    // A group's heading, under the window's title.
    if (control.role === "heading") {
      element.setAttribute("role", "heading");
      element.setAttribute("aria-level", "2");
    }
    if (control.role === "hidden") element.setAttribute("aria-hidden", "true");
    client.append(element);
  }
  return {
    design: control,
    element,
    canvas: made.canvas, // where the control shows the engine's pictures
    connected: made.connected,
    show: made.show,
    started: made.started, // takes what the engine drew at its start for the control
    // The picture the control first shows, made at build time, until the engine paints over it.
    showFirst(address) {
      element.style.background = `url("${address}") no-repeat`;
    },
    mirror(m) {
      made.mirror(m, changed);
      if ("spokenName" in m && changed("spokenName", m.spokenName))
        made.speak ? made.speak(m.spokenName) : element.setAttribute("aria-label", m.spokenName);
      if ("spokenDescription" in m && changed("spokenDescription", m.spokenDescription))
        (made.described ?? element).setAttribute("aria-description", m.spokenDescription);
    },
  };
}
