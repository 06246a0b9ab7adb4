// The engine in a worker of its own, so that the ticks and the painting run beside the page's
// thread, not on it. It takes the page's messages one after the other, in the order sent, and
// gives each its answer at once, between ticks, and each tick's answer unasked (marked `tick`);
// the pictures' copies are handed over, not copied again. A tick's answer goes only once the page
// has shown the one before (it says so with `tickTaken`, once a frame): until then the ticks'
// changes are merged into one, so that a page's thread that falls behind gets the latest state,
// not a backlog. The pictures are painted once a frame, however many ticks ran since. The ticks
// keep their timer whatever the frames do.
//
// The first message starts it, with the page's font faces, which a worker does not share with
// the page. A worker that cannot draw text (no OffscreenCanvas or no 2D context on it, no fonts)
// says so, and the page runs the engine itself.

import { mergedAnswers, startEngine } from "./engine.js";
import { RefusedCall } from "./module.js";

let engine = null;
let queue = Promise.resolve();
let tickTaken = true; // the page has taken the last tick's answer sent
let heldTick = null; // the ticks' answers since, merged, until it has
self.onmessage = ({ data }) => {
  if (data?.tickTaken === true) return sendHeldTick();
  queue = queue.then(() => take(data));
};

// A message it does not know (nor a start before the engine runs, nor one before it has started)
// is refused with its reason, which the page puts in the console; the engine goes on. Only the
// engine's own errors stop it.
async function take(message) {
  try {
    if (message?.start && !engine) return await start(message.start);
    if (!engine) throw new RefusedCall("a message before the engine has started");
    // What ticks have changed since the last answer comes first, under the message's own changes.
    send(mergedAnswers(heldTick, engine.handle(message)));
    heldTick = null;
  } catch (error) {
    if (error instanceof RefusedCall) self.postMessage({ refused: error.message });
    else failed(error);
  }
}

function failed(error) {
  engine?.stop();
  self.postMessage({ failed: "stopped", error: String(error) });
}

// The pictures are painted once a frame of the worker's own (its animation frames follow the
// screen, apart from the page's thread), not at every tick; a worker without them paints as a
// tick's answer goes.
const paintsInFrames = typeof self.requestAnimationFrame === "function";
let paintAsked = false;
function answerTick(answer) {
  heldTick = mergedAnswers(heldTick, answer);
  if (paintsInFrames && !paintAsked) {
    paintAsked = true;
    self.requestAnimationFrame(paintFrame);
  }
  if (tickTaken) sendHeldTick();
}
function paintFrame() {
  paintAsked = false;
  const crossing = engine.paint(); // the pictures that have no canvas here
  if (Object.keys(crossing).length === 0) return;
  heldTick = mergedAnswers(heldTick ?? { changes: {}, pictures: {} }, {
    changes: {},
    pictures: crossing,
  });
  if (tickTaken) sendHeldTick();
}
function sendHeldTick() {
  tickTaken = heldTick === null;
  if (heldTick === null) return;
  const painted = paintsInFrames ? {} : engine.paint();
  send({ ...heldTick, pictures: { ...heldTick.pictures, ...painted }, tick: true });
  heldTick = null;
}
async function start({ fontFaces }) {
  // A browser may have the canvas without its 2D context in a worker.
  const drawsText = typeof OffscreenCanvas === "function" && self.fonts;
  if (!drawsText || !new OffscreenCanvas(1, 1).getContext("2d")) {
    self.postMessage({ unsupported: true });
    return;
  }
  // A face that does not load leaves the text to the fallback font, as on the page; the first
  // answer says how each face loaded.
  if (!Array.isArray(fontFaces)) throw new RefusedCall("a start without the page's font faces");
  // The faces load while the module loads and starts: its first answer paints no text yet.
  const faces = fontFaces.map(({ family, source }) => {
    const face = new FontFace(family, `url(${JSON.stringify(source)})`);
    self.fonts.add(face);
    return face;
  });
  const facesLoaded = Promise.all(faces.map((face) => face.load().catch(() => {})));
  try {
    engine = await startEngine({
      copies: true,
      onTick: answerTick,
      onError: failed,
      paintsWhenAsked: true,
    });
  } catch (error) {
    self.postMessage({ failed: "module", error: String(error) });
    return;
  }
  await facesLoaded;
  const fonts = faces.map(({ family, status }) => ({ family, status }));
  send({ ...engine.first, design: engine.design, takes: engine.takes, fonts });
}

function send(answer) {
  const handed = Object.values(answer.pictures).map((p) => p.data.buffer);
  if (answer.value?.data) handed.push(answer.value.data.buffer);
  self.postMessage(answer, handed);
}
