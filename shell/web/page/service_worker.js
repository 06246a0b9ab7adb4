// The page's offline copy: every file of the page, cached under the program's version when the
// page is first visited, so that it starts again with the network gone. A new version comes as
// a new worker (this file changes with the version) and a new cache, and the old cache goes.
// The build writes the version and the page's files into the two strings below.

const kVersion = "@PROJECT_VERSION@";
const kFiles = "@PAGE_FILES@".split(" ");
const kCache = "ostrel-" + kVersion;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(kCache)
      .then((cache) => cache.addAll(["./", ...kFiles]))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => names.filter((name) => name.startsWith("ostrel-") && name !== kCache))
      .then((old) => Promise.all(old.map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

// From the cache where the page's file is there, from the network otherwise.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    caches
      .open(kCache)
      .then((cache) => cache.match(event.request, { ignoreSearch: true }))
      .then((cached) => cached ?? fetch(event.request)),
  );
});
