// Runs first: starts fetching and compiling the game while the web terminal's scripts load (every
// run of the game, a new one after the end too, is made from this one compiled module), shows
// the bytes loaded of the total until the game starts, and says what went wrong when the page
// is opened from a file or its scripts fail to load.
// @ts-check
(function () {
  'use strict';
  /** @typedef {(typeof import('./texts.js'))['texts']} Texts */
  /**
   * A text of the page, from texts.js, which runs after this script.
   * @template {keyof Texts} Name
   * @param {Name} name
   */
  const text = (name) => (window.streetfoxTexts ? window.streetfoxTexts.texts[name] : null);
  // What the page loads in all, in bytes, as the build counted it.
  const total = Number(document.documentElement.dataset.loadBytes) || 0;
  let wasmBytes = 0;
  /** @type {Map<string, number>} */
  const loaded = new Map(); // the other files loaded so far, by URL: their size
  let started = false;

  /** @param {string} id */
  const byId = (id) => document.getElementById(id);
  /** @param {string | null} text */
  function say(text) {
    const message = byId('message');
    if (!message) return;
    if (text) message.textContent = text; // else the markup's own text
    message.classList.remove('before-scripts');
    message.hidden = false;
  }
  function showProgress() {
    const progress = byId('progress');
    const loading = text('loading');
    if (started || !progress || !loading) return;
    let received = wasmBytes;
    for (const size of loaded.values()) received += size;
    progress.textContent = loading(Math.min(received, total), total);
    progress.hidden = false;
  }

  // The page's scripts call this once the game runs, and show their own messages from then on.
  window.streetfoxLoad = {
    started() {
      started = true;
      const progress = byId('progress');
      if (progress) progress.hidden = true;
    },
  };

  if (location.protocol === 'file:') {
    window.streetfoxWasm = Promise.reject(new Error('opened from a file'));
    window.streetfoxWasm.catch(() => {});
    window.streetfoxLoad.fromFile = true;
    document.addEventListener('DOMContentLoaded', () => say(text('fromFile')));
    return;
  }

  if (typeof PerformanceObserver === 'function') {
    try {
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) {
          const size = /** @type {PerformanceResourceTiming} */ (entry).decodedBodySize;
          if (!entry.name.endsWith('.wasm')) loaded.set(entry.name, size || 0);
        }
        showProgress();
      }).observe({ type: 'resource', buffered: true });
    } catch {
      // No progress where the browser keeps no resource timing.
    }
  }

  /**
   * The game's module, counting its bytes as they arrive.
   * @param {Response} response
   */
  function counted(response) {
    if (!response.body || typeof TransformStream !== 'function') return response;
    /** @type {TransformStream<Uint8Array, Uint8Array>} */
    const counter = new TransformStream({
      transform(chunk, controller) {
        wasmBytes += chunk.byteLength;
        showProgress();
        controller.enqueue(chunk);
      },
    });
    return new Response(response.body.pipeThrough(counter), { headers: response.headers });
  }
  window.streetfoxWasm =
    typeof WebAssembly === 'object' && typeof WebAssembly.compile === 'function'
      ? fetch('streetfox.wasm').then((response) => {
          if (!response.ok) throw new Error('streetfox.wasm: HTTP ' + response.status);
          const body = counted(response);
          return typeof WebAssembly.compileStreaming === 'function' &&
            (response.headers.get('Content-Type') || '').startsWith('application/wasm')
            ? WebAssembly.compileStreaming(body)
            : body.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
        })
      : null;
  // Failures are reported where the module is used.
  if (window.streetfoxWasm) window.streetfoxWasm.catch(() => {});

  // The markup is parsed: the deferred scripts load and run after this, and the progress line
  // stands in the failure text's place until they have.
  document.addEventListener('readystatechange', () => {
    if (document.readyState !== 'interactive') return;
    const message = byId('message');
    if (message && message.classList.contains('before-scripts')) message.hidden = true;
    showProgress();
  });
  // Every script has loaded or failed by now: without the page's own, nothing else would say so.
  window.addEventListener('load', () => {
    if (!window.streetfox) say(text('loadFailed'));
  });
})();
