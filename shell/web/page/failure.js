// The word the page gives when the simulator cannot run: opened as a file, in a browser without
// WebAssembly or without the parts of it the module uses, without its module, or stopped by an
// error of its engine later. A plain script, so that it runs
// where the page's modules cannot (a page opened from file:// loads none). The message stays once
// shown; the simulator's windows give way to it.
"use strict";

// What to do about each cause.
const kRemedies = { file: "serve", module: "serve", webassembly: "browser", stopped: "reload" };

// The parts of WebAssembly the module uses beyond its first version, each once in a module of one
// function: bulk memory (memory.copy), saturating conversion (i32.trunc_sat_f32_s) and sign
// extension (i32.extend8_s). A browser that validates it can run the module.
const kModuleNeeds = new Uint8Array([
  0x00,
  0x61,
  0x73,
  0x6d,
  0x01,
  0x00,
  0x00,
  0x00, // the header and version 1
  0x01,
  0x04,
  0x01,
  0x60,
  0x00,
  0x00, // one function type, () -> ()
  0x03,
  0x02,
  0x01,
  0x00, // one function of it
  0x05,
  0x03,
  0x01,
  0x00,
  0x01, // one memory of one page
  0x0a,
  0x1a,
  0x01,
  0x18,
  0x00, // the function's code, 24 bytes, no locals
  0x41,
  0x00,
  0x41,
  0x00,
  0x41,
  0x00,
  0xfc,
  0x0a,
  0x00,
  0x00, // memory.copy of nothing
  0x43,
  0x00,
  0x00,
  0x00,
  0x00,
  0xfc,
  0x00,
  0x1a, // i32.trunc_sat_f32_s of 0.0, dropped
  0x41,
  0x00,
  0xc0,
  0x1a, // i32.extend8_s of 0, dropped
  0x0b,
]);

function ostrelFailed(why) {
  const failure = document.getElementById("failure");
  if (!failure.hidden) return;
  for (const p of failure.querySelectorAll("[data-why]")) p.hidden = p.dataset.why !== why;
  for (const p of failure.querySelectorAll("[data-how]"))
    p.hidden = p.dataset.how !== kRemedies[why];
  document.getElementById("desktop").hidden = true;
  failure.hidden = false;
}
window.ostrelFailed = ostrelFailed;

if (location.protocol === "file:") ostrelFailed("file");
else if (typeof WebAssembly !== "object" || !WebAssembly.validate(kModuleNeeds))
  ostrelFailed("webassembly");
// Only the engine's own errors stop the simulator (connection.js says so). An error elsewhere on
// the page, an extension's script or a request the browser refuses, stays in the browser's console
// as any page's does, and the simulator goes on.
