// The page's offline copy: every file of the page that this browser uses, cached when the page is
// first visited, so that it starts again with the network gone. The cache is named by the program's version and a hash
// of every file's contents, which the build writes into the strings below: a change of any file
// makes this worker a new one, which fills a new cache straight from the server (past the
// browser's HTTP cache, so that no stale file a server's caching headers kept comes into it) and,
// once that cache is complete, deletes the old one.

const kVersion = "@PROJECT_VERSION@";
const kContents = "@PAGE_CONTENTS@";
const kCache = `ostrel-${kVersion}-${kContents}`;
// Of the module's builds, only the one the page runs here (its address names it): the other's
// files are left out.
const kModule = new URL(self.location.href).searchParams.get("module") ?? "ostrel_module";
const isModule = (file) => /^ostrel_module(_without_simd)?\.(js|wasm)$/.test(file);
const kFiles = "@PAGE_FILES@"
  .split(" ")
  .filter((file) => !isModule(file) || file.startsWith(kModule + "."));

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(kCache)
      .then((cache) =>
        cache.addAll(["./", ...kFiles].map((file) => new Request(file, { cache: "reload" }))),
      )
      .then(() => self.skipWaiting()),
  );
});

// Installed means the new cache is complete: the old ones go.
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
