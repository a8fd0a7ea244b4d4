// Starts fetching and compiling the game while the web terminal's scripts load; every run of the
// game (a new one after the end too) is made from this one compiled module.
window.streetfoxWasm = typeof WebAssembly === 'object' && typeof WebAssembly.compile === 'function'
  ? fetch('streetfox.wasm').then((response) => {
    if (!response.ok) throw new Error('streetfox.wasm: HTTP ' + response.status);
    return typeof WebAssembly.compileStreaming === 'function' &&
      (response.headers.get('Content-Type') || '').startsWith('application/wasm')
      ? WebAssembly.compileStreaming(response)
      : response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
  })
  : null;
// Failures are reported where the module is used.
if (window.streetfoxWasm) window.streetfoxWasm.catch(() => {});
