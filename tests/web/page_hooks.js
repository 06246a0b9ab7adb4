// The hooks of the test and bench pages, which load this module beside the page's own: what the
// tests and benchmarks look at and ask, on `window.ostrel`. The shipped page loads no hooks.
//   ticks        the ticks' answers mirrored so far
//   design       the windows as the module's control table describes them
//   takes        what each of the module's calls takes
//   models()     every entry as mirrored
//   call(name, ...args), picture(width, height, name, ...args)
//                a call of the module's, answered (with the pixels at the pointer it returns,
//                where a picture's size is given); a call the module refuses rejects with its
//                reason
//   settled()    a promise that every answer asked for has come
//   changedBy(calls)
//                the ids of the entries that the answer to `calls` says changed
import { insides } from "./ostrel.js";

const { engine, mirror, models } = insides;
// A refused call rejects with the module's reason.
const answered = (message) =>
  new Promise((resolve, reject) =>
    engine.send(message, (answer) => {
      mirror(answer);
      if (answer.error) reject(new Error(answer.error));
      else resolve(answer.value);
    }),
  );
window.ostrel = {
  get ticks() {
    return insides.ticks();
  },
  design: engine.design,
  takes: engine.takes,
  models: () => models,
  engineInWorker: engine.paintsOnCanvases,
  engineFonts: engine.fonts,
  call: (name, ...args) => answered({ calls: [[name, ...args]] }),
  picture: (width, height, name, ...args) =>
    answered({ calls: [[name, ...args]], picture: { width, height } }).then(
      (p) => p && { ...p, data: p.data.slice() },
    ),
  settled: () => engine.settled(),
  // The ids of the entries an answer to `calls` says changed: what the page had not yet been told.
  changedBy: (calls) =>
    new Promise((resolve) =>
      engine.send({ calls }, (answer) => {
        mirror(answer);
        resolve(Object.keys(answer.changes));
      }),
    ),
};
