// The host of the game's runs: each run an instance of the one compiled module (preload.js), whose
// loop blocks as it does in the terminal and which Asyncify turns into a return to the page at
// each wait. It hands the game the player's input (send), shows the game's output in the web
// terminal, ends its waits (sleep and wake) and learns of its end; it keeps window.streetfox up to
// date, and asks before the page is left while a game is under way.
// @ts-check
(function (root) {
  'use strict';

  /**
   * @typedef {object} Hooks What the page does at the moments of a run.
   * @property {() => void} input   input arrives, before it is taken (even after the end)
   * @property {() => void} started the run's module is ready
   * @property {(kind: number, text: string) => void} plain the screen's news for the plain view
   * @property {() => void} ended   the run has ended (window.streetfox.exitStatus says how)
   * @property {() => void} failed  the module could not be made
   */

  /**
   * @typedef {object} Run A run of the game.
   * @property {boolean} ready whether its module runs
   * @property {StreetfoxModule} module
   * @property {(() => void) | null} sleeper ends its loop's current wait
   */

  // While a game is under way (something typed, not yet ended), leaving the page asks first.
  /** @param {BeforeUnloadEvent} event */
  const askBeforeLeaving = (event) => {
    event.preventDefault();
    event.returnValue = ''; // what older browsers need to ask
  };
  let guarded = false;
  /** @param {boolean} on */
  function guardLeaving(on) {
    if (on === guarded) return;
    guarded = on;
    if (on) window.addEventListener('beforeunload', askBeforeLeaving);
    else window.removeEventListener('beforeunload', askBeforeLeaving);
  }

  // Ends the game loop's current wait, once; the next task runs it.
  /** @param {Run} run */
  function wake(run) {
    const sleeper = run.sleeper;
    if (sleeper) queueMicrotask(sleeper);
  }
  // The same in a task of its own, which a message starts.
  /** @param {Run} run */
  function wakeLater(run) {
    const sleeper = run.sleeper;
    if (!sleeper) return;
    const channel = new MessageChannel();
    channel.port1.onmessage = () => sleeper();
    channel.port2.postMessage(null);
  }

  /**
   * A wait of the game's loop in `run`: `wakeUp` resumes the loop once `timeoutMs` has passed
   * (never by time when it is negative, at the page's next turn when it is 0), or sooner when
   * input wakes the run (its sleeper). `face` says whether the game waits with no deadline.
   * @param {Run} run
   * @param {Streetfox} face
   * @param {number} timeoutMs
   * @param {() => void} wakeUp
   */
  function sleep(run, face, timeoutMs, wakeUp) {
    /** @type {ReturnType<typeof setTimeout> | null} */
    let timer = null;
    const end = () => {
      if (run.sleeper !== end) return;
      run.sleeper = null;
      face.waitingForInput = false;
      if (timer !== null) clearTimeout(timer);
      wakeUp();
    };
    run.sleeper = end;
    face.waitingForInput = timeoutMs < 0;
    if (timeoutMs === 0) {
      // Only a turn for the page: a message comes sooner than a timer.
      const channel = new MessageChannel();
      channel.port1.onmessage = end;
      channel.port2.postMessage(null);
    } else if (timeoutMs > 0) {
      timer = setTimeout(end, timeoutMs);
    }
  }

  /**
   * The host of runs shown in `term`, made from `compiled` by `createModule`, whose state it
   * keeps in `face` (window.streetfox).
   * @param {{ face: Streetfox, term: import('@xterm/xterm').Terminal,
   *           compiled: Promise<WebAssembly.Module>,
   *           createModule: NonNullable<typeof createStreetfox>,
   *           hooks: Hooks }} parts
   */
  function create({ face, term, compiled, createModule, hooks }) {
    /** @type {Run | null} */
    let game = null; // the running game
    /** @type {(() => void)[]} */
    let early = []; // input given while the module loads, to be given once it runs
    const encoder = new TextEncoder();

    /**
     * Gives the game input through `give`, once it runs; `size` says how much it is.
     * @param {(m: StreetfoxModule) => void} give
     * @param {number} size
     * @param {() => void} again gives the same input later
     */
    function deliver(give, size, again) {
      hooks.input();
      if (face.exitStatus !== null) return;
      guardLeaving(true);
      if (!game || !game.ready) {
        early.push(again);
        return;
      }
      give(game.module);
      // A key is echoed within its own event, in the frame it was typed in; a paste is taken in a
      // task of its own, so that no task of the page runs long.
      if (size <= 64) wake(game);
      else wakeLater(game);
    }

    /**
     * Calls `call` with `bytes` in the module's memory.
     * @param {StreetfoxModule} m
     * @param {Uint8Array} bytes
     * @param {(at: number, length: number) => void} call
     */
    function withBytes(m, bytes, call) {
      const at = m._malloc(Math.max(bytes.length, 1));
      if (!at) return;
      m.HEAPU8.set(bytes, at);
      call(at, bytes.length);
      m._free(at);
    }

    /**
     * Gives the game the player's input: keys as the terminal sends them, UTF-8.
     * @param {string} text
     */
    function send(text) {
      const bytes = encoder.encode(text);
      deliver(
        (m) => withBytes(m, bytes, (at, length) => m._streetfox_receive(at, length)),
        bytes.length,
        () => send(text),
      );
    }

    /**
     * Gives the game a key that ends a pause: 'nothing' types nothing (as a modifier pressed
     * alone), 'enter' is Enter.
     * @param {'nothing' | 'enter'} which
     */
    function press(which) {
      deliver(
        (m) => m._streetfox_key(which === 'enter' ? 1 : 0),
        1,
        () => press(which),
      );
    }

    // Hands the game's output to the terminal in pieces: the terminal parses what it is given
    // within a task until its time is up, but never stops inside one piece (a paste refused key by
    // key can make hundreds of kilobytes of beeps).
    const showPiece = 16384;
    /** @param {Uint8Array} bytes */
    function show(bytes) {
      for (let at = 0; at < bytes.length; at += showPiece)
        term.write(bytes.subarray(at, at + showPiece));
    }

    // Starts a run.
    function start() {
      face.exitStatus = null;
      face.waitingForInput = false;
      face.cursorVisible = true;
      /** @type {StreetfoxModuleArg} */
      const moduleArg = {
        streetfoxShow: show,
        streetfoxPlain: (kind, text) => hooks.plain(kind, text),
        streetfoxSleep: (timeoutMs, wakeUp) => sleep(run, face, timeoutMs, wakeUp),
        streetfoxEnded: (status) => {
          run.sleeper = null;
          face.waitingForInput = false;
          game = null;
          face.exitStatus = status;
          guardLeaving(false);
          hooks.ended();
        },
        print: () => {},
        printErr: () => {},
        instantiateWasm: (imports, receive) => {
          compiled
            .then((wasm) =>
              WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance, wasm)),
            )
            .catch(hooks.failed);
          return {};
        },
      };
      // Emscripten gives the module's exports on the object it is given.
      /** @type {Run} */
      const run = {
        ready: false,
        module: /** @type {StreetfoxModule} */ (moduleArg),
        sleeper: null,
      };
      game = run;
      createModule(moduleArg).then(() => {
        run.ready = true;
        hooks.started();
        if (game === run) {
          const typed = early;
          early = [];
          for (const give of typed) give();
        }
      }, hooks.failed);
    }

    // Starts a new run in place of the last one: a reset terminal, nothing typed before it kept.
    function restart() {
      term.reset();
      early = [];
      start();
    }

    return { send, press, start, restart };
  }

  const api = { create };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else root.streetfoxGameHost = api;
})(this);
