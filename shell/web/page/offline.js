// After one visit the page runs without the network: its service worker keeps a copy of it, with
// the one build of the module that this browser runs. It is asked for only once the first frame
// stands, so that its downloads do not slow the start.
// A page started from an older copy than the server now has takes the new one as soon as the new
// worker has stored it, by loading itself again, unless the user has begun meanwhile (`untouched`
// says not): then the next load brings it.
import { moduleName } from "./module.js";

// Called as the page starts (the browser may bring a new worker from then on); gives what asks
// for the copy.
export function keepOfflineCopy(untouched) {
  const workers = navigator.serviceWorker;
  if (!workers) return () => {}; // a browser that has none: the page runs online only
  const fromAnOlderCopy = workers.controller !== null;
  workers.addEventListener("controllerchange", () => {
    if (fromAnOlderCopy && untouched()) location.reload();
  });
  return () =>
    workers.register(`service_worker.js?module=${moduleName()}`).catch(() => {
      // Without a worker (a private window, a browser that refuses one) the page runs online only.
    });
}
