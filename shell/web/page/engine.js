// The simulator's engine: the module, which holds the models and the rules, with the painting of
// what the page shows of it. It runs in a worker of its own where the browser gives one that can
// draw text (the page's thread then only mirrors), on the page's thread otherwise; either way it
// takes the same messages and gives the same answers.
//
// A message is a list of the module's calls, run in order, what the page now shows each gauge at
// (its size in pixels and its font), whether the page is shown, and, from a worker's page, the
// canvases it hands over. The engine runs the module's timers itself. The answer (to a message,
// to a tick, or unasked once a telling to assistive tools that the module holds back falls due)
// is what the last call returned, the entries of the models that changed since the last
// answer, and the pictures that changed (the core view, the gauges shown, the plot windows'
// surfaces) that the engine has no canvas for, and, where a call was refused, why (`error`): the
// calls after it are not run, and the engine goes on. It paints those it has a canvas for itself: a
// picture that crossed to the page would cost the page's thread its copy and its painting.

import { newGaugePainter } from "./gauge.js";
import { loadModule, RefusedCall } from "./module.js";

// `copies`: whether the pictures that cross to the page are copies (to another thread) or views;
// `onTick(answer)`: what to do with the answer to each tick of the timers; `onError(error)`: what
// to do when a tick fails, after which the timers stay stopped. With `paintsWhenAsked`, a tick's
// answer has the changed entries only: the pictures are painted when `paint()` is called, once
// for every frame the page shows, however many ticks ran since.
export async function startEngine({ copies, onTick, onError, paintsWhenAsked = false }) {
  const module = await loadModule();
  module.call("ostrel_start");
  const design = module.json("ostrel_layout");
  // The module's memory at `pointer`, R, G, B, 255 a pixel; a copy where `copied`.
  const pixels = (pointer, width, height, copied = copies) => {
    const view = module.bytes(pointer, width * height * 4, Uint8ClampedArray);
    return { width, height, data: copied ? new Uint8ClampedArray(view) : view };
  };

  // Every picture the page shows, by its id: what says in its model that it changed (null where
  // it is not shown now), and how it is painted: the module's memory of it and its size.
  const pictures = new Map();
  const gaugesShown = new Map(); // each gauge's size in pixels and font as the page shows it
  const timers = new Map(); // by id: the interval each timer runs at (0: not running), its handle
  const kinds = {
    picture(control) {
      const { id } = control;
      const { width, height } = control.picture;
      // A picture that never changes (the legend) has no count of changes: it is painted once.
      // Its canvas keeps the size the page gave it: a picture larger than its box is clipped.
      pictures.set(id, {
        key: (m) => m.changes ?? "once",
        paint: () => [module.call("ostrel_picture", id), width, height],
        clipped: true,
      });
    },
    gauge(control) {
      const paint = newGaugePainter(module, control);
      const shown = () => gaugesShown.get(control.id);
      pictures.set(control.id, {
        key: (m) =>
          m.visible && shown() ? `${m.repaints} ${Object.values(shown()).join(" ")}` : null,
        paint: (m) => [paint(m, shown()), shown().width, shown().height],
      });
    },
    // The halves' faces, raised and sunken, drawn once and kept in the design.
    spin(control) {
      control.halves.forEach((half, lower) => {
        const face = (sunken) =>
          pixels(
            module.call("ostrel_spin_face", lower, sunken, control.width, half.height),
            control.width,
            half.height,
            true,
          );
        half.faces = [face(0), face(1)];
      });
    },
    timer(control) {
      timers.set(control.id, { interval: 0, handle: 0 });
    },
  };
  // The timers of the table run here, as their models say (enabled, interval), from the page's
  // first message on (its windows then stand), held while the page is hidden and for good after
  // an error; each tick is answered unasked. A new interval restarts the period.
  let started = false; // the page has sent its first message
  let stopped = false; // by an error
  let hidden = false; // the page is hidden
  function keepTimers() {
    for (const [id, timer] of timers) {
      const m = models[id];
      const interval = started && !stopped && !hidden && m?.enabled ? m.interval : 0;
      if (interval === timer.interval) continue;
      clearInterval(timer.handle);
      timer.interval = interval;
      timer.handle = interval ? setInterval(tick, interval) : 0;
    }
  }
  function tick() {
    let ticked;
    try {
      module.call("ostrel_tick");
      ticked = paintsWhenAsked ? changesOnly() : answer();
    } catch (error) {
      stop();
      onError(error);
      return;
    }
    onTick(ticked);
  }
  function stop() {
    stopped = true;
    keepTimers();
    clearTimeout(tellingTimer);
  }
  // A telling to assistive tools that waits (the module spaces them) comes with an answer unasked
  // once it is due, marked `telling`: the changes then carry it.
  let tellingTimer = 0;
  function keepTellings() {
    clearTimeout(tellingTimer);
    const wait = stopped ? -1 : module.call("ostrel_telling_due");
    if (wait >= 0)
      tellingTimer = setTimeout(() => {
        let told;
        try {
          told = { ...(paintsWhenAsked ? changesOnly() : answer()), telling: true };
        } catch (error) {
          stop();
          onError(error);
          return;
        }
        onTick(told);
      }, wait);
  }

  const [, ...plots] = design.windows;
  for (const control of design.windows.flatMap((w) => w.controls)) kinds[control.kind]?.(control);
  plots.forEach(({ name }, i) =>
    pictures.set(name, {
      key: (m) => m.surfaceChanges,
      paint: (m) => [module.call("ostrel_plot_picture", i + 1), m.width, m.height],
    }),
  );

  // The trend window's picture, drawn anew for each drawing while the window is shown.
  pictures.set("Trend", {
    key: (m) => (m.visible ? `${m.drawn} ${m.caption}` : null), // its words follow the language
    paint: () => [module.call("ostrel_trend_picture"), design.trend.width, design.trend.height],
  });
  // Its picture of the approach to criticality, drawn anew when the noted readings change (their
  // words for assistive tools change with them).
  pictures.set("Approach", {
    of: "Trend",
    key: (m) => (m.visible ? m.approach : null),
    paint: () => [
      module.call("ostrel_approach_picture"),
      design.trend.approachWidth,
      design.trend.approachHeight,
    ],
  });

  const canvases = new Map(); // the canvases handed over, by the picture's id, as 2D contexts
  const painted = new Map(); // each picture's key when it was last painted
  function show(id, [pointer, width, height], clipped) {
    const context = canvases.get(id);
    if (!context) return pixels(pointer, width, height);
    const { canvas } = context;
    if (!clipped && (canvas.width !== width || canvas.height !== height))
      [canvas.width, canvas.height] = [width, height];
    context.putImageData(new ImageData(pixels(pointer, width, height, false).data, width), 0, 0);
    return null;
  }

  const models = {}; // every entry as the module last gave it
  function changesOnly() {
    const changes = module.json("ostrel_changes");
    Object.assign(models, changes);
    keepTimers();
    keepTellings();
    return { changes, pictures: {} };
  }
  function answer(value) {
    const { changes } = changesOnly();
    return { value, changes, pictures: paint() };
  }
  // Paints each picture whose model says it changed since it was last painted; gives those that
  // cross to the page.
  function paint() {
    const crossing = {};
    for (const [id, picture] of pictures) {
      const model = models[picture.of ?? id];
      const key = model && picture.key(model);
      if (key === null || key === undefined || painted.get(id) === key) continue;
      painted.set(id, key);
      let memory;
      try {
        memory = picture.paint(model);
      } catch (error) {
        // A size the page sent that the module refuses (a gauge shown at no pixels) paints nothing.
        if (!(error instanceof RefusedCall)) throw error;
        continue;
      }
      const shown = show(id, memory, picture.clipped);
      if (shown) crossing[id] = shown;
    }
    return crossing;
  }

  return {
    design,
    takes: module.takes, // what each of the module's calls takes, as the module says
    first: answer(),
    paint,
    // A message of the page's: see above; `shown` says whether the page is shown or hidden.
    handle(message) {
      const refused = refusalOf(message);
      if (refused) throw new RefusedCall(`a message the engine does not know: ${refused}`);
      const {
        calls = [],
        gauges = {},
        canvases: handed = {},
        picture = null,
        shown = null,
      } = message;
      started = true;
      if (shown !== null) hidden = !shown;
      for (const [id, place] of Object.entries(gauges)) gaugesShown.set(id, place);
      // A canvas handed over is painted at once.
      for (const [id, canvas] of Object.entries(handed)) {
        canvases.set(id, canvas.getContext("2d"));
        painted.delete(id);
      }
      let value = 0;
      let error;
      try {
        for (const [name, ...args] of calls) value = module.call(name, ...args);
        if (picture) value = value ? pixels(value, picture.width, picture.height, true) : null;
      } catch (refused) {
        // A refused call ends the message's calls; its reason goes back with the answer.
        if (!(refused instanceof RefusedCall)) throw refused;
        [value, error] = [null, refused.message];
      }
      return { ...answer(value), ...(error && { error }) };
    },
    // After an error: no tick more.
    stop,
  };
}

// Why the engine does not know a message (null where it does): see startEngine's handle.
function refusalOf(message) {
  const known = ["calls", "gauges", "canvases", "picture", "shown"];
  const isObject = (value) => typeof value === "object" && value !== null && !Array.isArray(value);
  const whole = (value) => Number.isInteger(value) && value > 0;
  if (!isObject(message)) return "not an object";
  const unknown = Object.keys(message).filter((key) => !known.includes(key));
  if (unknown.length) return `no field ${unknown.join(", ")}`;
  const { calls = [], gauges = {}, canvases = {}, picture = null, shown = null } = message;
  if (!Array.isArray(calls) || !calls.every((c) => Array.isArray(c) && typeof c[0] === "string"))
    return "calls must be a list of lists, each a call's name and its arguments";
  const place = (p) =>
    isObject(p) && whole(p.width) && whole(p.height) && typeof p.family === "string";
  if (!isObject(gauges) || !Object.values(gauges).every(place))
    return "gauges must give each gauge's width, height and font family";
  const isCanvas = (c) => typeof OffscreenCanvas === "function" && c instanceof OffscreenCanvas;
  if (!isObject(canvases) || !Object.values(canvases).every(isCanvas))
    return "canvases must be canvases handed over";
  if (picture !== null && !(isObject(picture) && whole(picture.width) && whole(picture.height)))
    return "picture must give a width and a height";
  if (shown !== null && typeof shown !== "boolean") return "shown must be true or false";
  return null;
}

// Two answers as one: each entry and each picture as the later one has it.
export function mergedAnswers(earlier, later) {
  if (earlier === null) return later;
  return {
    ...later,
    telling: Boolean(earlier.telling && later.telling), // a tick merged in is a tick
    changes: { ...earlier.changes, ...later.changes },
    pictures: { ...earlier.pictures, ...later.pictures },
  };
}
