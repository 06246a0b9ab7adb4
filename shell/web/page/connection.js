// The page's line to the engine: in a worker of its own where the browser runs one that can draw
// text, on the page's own thread otherwise. Either way the page sends the same messages and each
// answer comes, in the order sent, to the function sent with its message: at once on the page's
// thread, once the worker has answered otherwise. The answers to the engine's ticks come to the
// function `onTick` sets.

import { startEngine } from "./engine.js";
import { RefusedCall } from "./module.js";

// Resolves to { design, takes, first, send(message, then, handed), onTick(then), settled(), fonts,
// paintsOnCanvases } once the engine has started: `handed` are what the message hands over to a
// worker (canvases), `onTick` sets what to do with each tick's answer (`then(answer, shown)`,
// `shown()` to be called once the answer is on the screen), `paintsOnCanvases` says whether the
// engine takes the page's canvases to paint them itself.
export async function connect() {
  const fontFaces = pageFontFaces();
  if (typeof Worker === "function") {
    const worker = await inWorker(fontFaces).catch(() => null);
    if (worker) return worker;
  }
  return inPage();
}

// The @font-face rules of the page's style sheets, for a worker to load the same faces.
function pageFontFaces() {
  return [...document.styleSheets]
    .flatMap((sheet) => [...sheet.cssRules])
    .filter((rule) => rule instanceof CSSFontFaceRule)
    .map((rule) => ({
      family: rule.style.getPropertyValue("font-family").replace(/^"|"$/g, ""),
      source: new URL(urlOf(rule.style.getPropertyValue("src")), rule.parentStyleSheet.href).href,
    }));
}
const urlOf = (source) => /url\("?([^")]*)"?\)/.exec(source)?.[1] ?? "";

function inWorker(fontFaces) {
  return new Promise((resolve, reject) => {
    const worker = new Worker(new URL("engine_worker.js", import.meta.url), { type: "module" });
    const answers = []; // what to do with each answer to come, in the order sent
    const settling = [];
    let line = null;
    let ticked = () => {}; // what to do with each tick's answer
    // Until it has started, a worker that fails leaves the engine to the page.
    worker.onerror = (event) => {
      event.preventDefault();
      if (line) return stop();
      worker.terminate();
      reject(new Error("the worker did not start"));
    };
    const stop = () => window.ostrelFailed("stopped");
    worker.onmessage = ({ data }) => {
      if (data.unsupported) {
        worker.terminate();
        return reject(new Error("the worker cannot draw text"));
      }
      if (data.failed) return window.ostrelFailed(data.failed);
      if (data.refused) return console.error(data.refused); // a message not the page's own
      if (data.tick) {
        // The next tick's answer may come once this one is shown.
        ticked(data, () => worker.postMessage({ tickTaken: true }));
        return;
      }
      if (!line) {
        line = {
          design: data.design,
          takes: data.takes,
          first: data,
          send(message, then, handed = []) {
            answers.push(then);
            worker.postMessage(message, handed);
          },
          onTick: (then) => (ticked = then),
          paintsOnCanvases: true,
          fonts: data.fonts, // each font face of the page's and how it loaded in the worker
          settled: () =>
            answers.length === 0 ? Promise.resolve() : new Promise((r) => settling.push(r)),
        };
        return resolve(line);
      }
      answers.shift()?.(data);
      if (answers.length === 0) for (const r of settling.splice(0)) r();
    };
    worker.postMessage({ start: { fontFaces } });
  });
}

async function inPage() {
  let ticked = () => {};
  const onTick = (answer) => ticked(answer);
  const onError = () => window.ostrelFailed("stopped");
  const engine = await startEngine({ copies: false, onTick, onError }).catch((error) => {
    window.ostrelFailed("module");
    throw error;
  });
  return {
    design: engine.design,
    takes: engine.takes,
    first: engine.first,
    send(message, then) {
      let answer;
      try {
        answer = engine.handle(message);
      } catch (error) {
        if (error instanceof RefusedCall) return console.error(error.message);
        engine.stop();
        window.ostrelFailed("stopped");
        throw error;
      }
      then(answer);
    },
    onTick: (then) => (ticked = then),
    settled: () => Promise.resolve(),
    paintsOnCanvases: false,
    fonts: [], // the page's own
  };
}
