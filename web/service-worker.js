// The offline copy of the site: every file of one build (`site`, written above this by the
// build: its version and files), kept in a cache named after the version and served from there,
// so that after one visit the game starts with no network. A new build's worker installs its own
// cache beside the old one, takes over when the page says it has all it needs (or when no page
// of the old build is open), and then drops every older cache.
'use strict';
const cacheName = 'streetfox-' + site.version;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(['./', ...site.files])));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names
            .filter((name) => name.startsWith('streetfox-') && name !== cacheName)
            .map((name) => caches.delete(name)),
        ),
      ),
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches
      .open(cacheName)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((kept) => kept || fetch(request)),
  );
});
