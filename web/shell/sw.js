// The page's service worker: keeps every file of the site for offline play, under a cache named by
// the build's content hash (make web fills in BUILD and FILES). A new build installs beside the one in
// use and takes over on the next start, when no page of the old one is open; old caches go then.
// All addresses are relative to the worker's own folder, so the site works from any folder.
'use strict';

const BUILD = '@BUILD@';
const FILES = '@FILES@';
const PREFIX = 'tapparty ' + self.registration.scope + ' ';
const CACHE = PREFIX + BUILD;

self.addEventListener('install', (event) => {
  // Straight from the server: the bytes must be this build's, never an older copy a cache kept.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((name) => new Request(name, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith(PREFIX) && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The site's name of a request, or null for anything that is not one of its files.
function siteName(request) {
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  if (request.mode === 'navigate') return 'index.html';
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  return FILES.includes(name) ? name : null;
}

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const name = siteName(event.request);
  if (!name) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(name))
    .then((hit) => hit || fetch(event.request)));
});
