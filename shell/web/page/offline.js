// After one visit the page runs without the network: its service worker keeps a copy of it.
// A page started from an older copy than the server now has takes the new one as soon as the new
// worker has stored it, by loading itself again, unless the user has begun meanwhile (`untouched`
// says not): then the next load brings it.

export function keepOfflineCopy(untouched) {
  const workers = navigator.serviceWorker;
  if (!workers) return; // a browser that has none: the page runs online only
  const fromAnOlderCopy = workers.controller !== null;
  workers.addEventListener("controllerchange", () => {
    if (fromAnOlderCopy && untouched()) location.reload();
  });
  workers.register("service_worker.js").catch(() => {
    // Without a worker (a private window, a browser that refuses one) the page runs online only.
  });
}
