// The page's service worker: keeps the site's files of one version in the browser, so the game opens
// and plays without a connection, and serves them from there. A new version of the site comes with a
// new copy of this file (its version differs); the browser installs it beside the old one, which keeps
// serving the pages already open, and the new version is what opens next time.
const VERSION = '@VERSION@';
const CACHE = `icecream-${VERSION}`;
// The small files, kept on the first visit (the page keeps the large ones itself as it downloads
// them, so nothing is downloaded twice).
const SHELL = ['./', 'index.html', 'icecream.js', 'icecream.data.js', 'later.data.js', 'kitchen.data.js',
  'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];
// An update fetches the whole new version before it takes over (but for the kitchen of other tools,
// which nothing in the menu leads to: its part comes when it is asked for).
const ALL = SHELL.concat(['icecream.wasm', 'icecream.data', 'later.data']);

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    const updating = names.some((name) => name.startsWith('icecream-') && name !== CACHE);
    const cache = await caches.open(CACHE);
    await cache.addAll((updating ? ALL : SHELL).map((url) => new Request(url, { cache: 'no-cache' })));
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('icecream-') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The game's options ride in the page's address (?autoplay=1): the page is the same file.
    const kept = await cache.match(request, { ignoreSearch: request.mode === 'navigate' });
    return kept || fetch(request);
  })());
});
