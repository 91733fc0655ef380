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
    event.respondWith(page(request));
    return;
  }
  event.respondWith(caches.match(request).then(hit => hit || fetch(request)));
});

// How long the page waits for the network before a weak one is passed over for the cached copy.
const NETWORK_WAIT_MS = 2000;

// The page from the network when it answers soon, so a published build is played at once; the cached one
// when it answers late, badly or not at all. The files a page names are hashed, so they never go stale; the
// page asks for a new worker on every load, and a new build's worker fills its own cache.
function page(request) {
  const network = fetch(request);
  const cached = caches.open(CACHE).then(cache => cache.match('./'));
  return new Promise(resolve => {
    const answer = response => { if (response) resolve(response); };  // with none cached, the network's whenever it comes
    setTimeout(() => cached.then(answer), NETWORK_WAIT_MS);
    network.then(response => response.ok ? answer(response) : cached.then(hit => answer(hit || response)),
                 () => cached.then(hit => answer(hit || Response.error())));
  });
}
