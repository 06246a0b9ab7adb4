// The full-store tick in WebAssembly under Node, one tick for each line read, answered with its
// milliseconds on a line, after a line "ready": as the native `full_store_tick --in-turns`.
//   node one_tick_at_a_time.mjs FULL_STORE_TICK_MODULE.js
import { createRequire } from "node:module";
import path from "node:path";
import { createInterface } from "node:readline";

const newModule = createRequire(import.meta.url)(path.resolve(process.argv[2]));
const module = await newModule();
const tick = () => module._ostrel_time_one_full_store_tick();
tick(); // the state and its untimed ticks
console.log("ready");
for await (const line of createInterface({ input: process.stdin })) {
  if (line) console.log(tick().toFixed(4));
}
