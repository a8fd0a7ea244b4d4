// The offline copy of the site: every file of one build (`site`, written above this by the
// build: its version and files), kept in a cache named after the version and served from there,
// so that after one visit the game starts with no network. A new build's worker installs its own
// cache beside the old one, takes over when the page says it has all it needs (or when no page
// of the old build is open), and then drops every older cache.
'use strict';
const cacheName = 'streetfox-' + site.version;

// The digest of a response's bytes, as the build wrote it for each file.
async function digestOf(response) {
  const bytes = await crypto.subtle.digest('SHA-256', await response.arrayBuffer());
  return [...new Uint8Array(bytes)]
    .slice(0, 8)
    .map((byte) => byte.toString(16).padStart(2, '0'))
    .join('');
}

// A file of the build into the cache: the copy the page has just loaded, from the browser's
// HTTP cache, where it is there and is this build's (its digest is the build's), so that a
// first visit does not download the site twice; else from the network.
async function keep(cache, file, as = file) {
  try {
    const loaded = await fetch(file, { cache: 'only-if-cached', mode: 'same-origin' });
    if (loaded.ok && (await digestOf(loaded.clone())) === site.digests[as]) {
      return cache.put(as, loaded);
    }
  } catch {
    // Not in the HTTP cache.
  }
  const fetched = await fetch(file, { cache: 'no-cache' });
  if (!fetched.ok) throw new Error(file + ': HTTP ' + fetched.status);
  return cache.put(as, fetched);
}

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(cacheName).then(async (cache) => {
      // The page as its address names it, once: the same file as index.html.
      await keep(cache, './', 'index.html');
      const index = await cache.match('index.html');
      if (index) await cache.put('./', index);
      await Promise.all(
        site.files.filter((file) => file !== 'index.html').map((file) => keep(cache, file)),
      );
    }),
  );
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
