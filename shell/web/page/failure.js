// The word the page gives when the simulator cannot run: opened as a file, in a browser without
// WebAssembly, without its module, or stopped by an error later. A plain script, so that it runs
// where the page's modules cannot (a page opened from file:// loads none). The message stays once
// shown; the simulator's windows give way to it.
"use strict";

// What to do about each cause.
const kRemedies = { file: "serve", module: "serve", webassembly: "browser", stopped: "reload" };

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
else if (typeof WebAssembly !== "object") ostrelFailed("webassembly");
// An error that escapes the simulator's handlers has stopped it.
window.addEventListener("error", () => ostrelFailed("stopped"));
window.addEventListener("unhandledrejection", () => ostrelFailed("stopped"));
