// The page's offline copy: every file of the built tree in one cache, each entry keyed by its path
// and content hash, so a new build fetches only the files whose contents changed. Requests for
// files of the tree are answered from the cache first; anything else goes to the network.
// web/site.mjs fills in the list of files and the build's hash.

const FILES = /*FILES*/{};
const BUILD = "/*BUILD*/";
const CACHE = "brisko-files";
const base = new URL("./", self.location).href;
const keyOf = (path) => base + path + "?v=" + FILES[path].hash;

// The tree's path a request asks for ("" for the page itself), or null for anything else.
function pathOf(request) {
  if (request.method !== "GET" || !request.url.startsWith(base)) return null;
  const path = decodeURIComponent(new URL(request.url).pathname.slice(new URL(base).pathname.length));
  if (path === "" || path === "index.html") return "index.html";
  return Object.prototype.hasOwnProperty.call(FILES, path) ? path : null;
}

async function fill(cache) {
  const paths = Object.keys(FILES);
  let next = 0;
  const worker = async () => {
    while (next < paths.length) {
      const path = paths[next++];
      if (await cache.match(keyOf(path))) continue;
      const response = await fetch(base + path, { cache: "no-cache" });
      if (!response.ok) throw new Error(path + ": HTTP " + response.status);
      await cache.put(keyOf(path), response);
    }
  };
  await Promise.all([worker(), worker(), worker(), worker()]);
}

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then(fill).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const keep = new Set(Object.keys(FILES).map(keyOf));
    for (const request of await cache.keys()) if (!keep.has(request.url)) await cache.delete(request);
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const path = pathOf(event.request);
  if (path === null) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(keyOf(path));
    if (hit) return hit;
    const response = await fetch(event.request);
    if (response.ok && response.status === 200) cache.put(keyOf(path), response.clone()).catch(() => {});
    return response;
  })());
});

self.addEventListener("message", (event) => {
  if (event.data === "build") event.source.postMessage({ build: BUILD });
});
