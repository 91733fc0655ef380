// Keeps the game's files for play without a network. The build puts BUILD (a hash of the files) and FILES
// above this: a new build's worker fills a new cache and removes the old ones once it takes over.
const CACHE = 'zubo-' + BUILD;

self.addEventListener('install', event => {
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(keys => Promise.all(keys.filter(k => k.startsWith('zubo-') && k !== CACHE).map(k => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    // The page from the network while there is one, so a published build is played at once; the files
    // it names are hashed, so the cached ones never go stale.
    event.respondWith(fetch(request).catch(() => caches.open(CACHE).then(cache => cache.match('./'))));
    return;
  }
  event.respondWith(caches.match(request).then(hit => hit || fetch(request)));
});
