// The site's files kept for playing offline by the service worker (service-worker.js). A new
// build's worker, once installed, takes over when this page has all it needs, so that the next
// visit gets the new build whole.
// @ts-check
(function (root) {
  'use strict';

  function register() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('service-worker.js').then(
      (registration) => {
        /** @param {ServiceWorker | null} worker */
        const takeOver = (worker) => worker && worker.postMessage('take-over');
        /** @param {ServiceWorker | null} worker */
        const whenInstalled = (worker) => {
          if (worker)
            worker.addEventListener(
              'statechange',
              () => worker.state === 'installed' && takeOver(worker),
            );
        };
        takeOver(registration.waiting);
        whenInstalled(registration.installing);
        registration.addEventListener('updatefound', () => whenInstalled(registration.installing));
      },
      () => {},
    );
  }

  // Registers the worker once the page has loaded (at once if it has), so that its caching of
  // every file of the site comes after what the page itself loads.
  function keep() {
    if (document.readyState === 'complete') register();
    else window.addEventListener('load', register);
  }

  const api = { keep };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else root.streetfoxOffline = api;
})(this);
