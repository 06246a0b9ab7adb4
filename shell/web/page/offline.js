// After one visit the page runs without the network: its service worker keeps a copy of it.

export function keepOfflineCopy() {
  navigator.serviceWorker?.register("service_worker.js").catch(() => {
    // Without a worker (a private window, a browser that has none) the page runs online only.
  });
}
