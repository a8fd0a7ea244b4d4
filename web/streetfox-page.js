// The page's wiring: the web terminal (terminal.js) with its blinking text (blink-layer.js) and
// beeps (beep.js), the game's host (game-host.js), the screen-reader switch's plain view
// (plain-view.js), the layout (layout.js), the controls and the focus (controls.js), and the
// offline copy of the site (offline.js). It makes window.streetfox, the page's face for scripts
// and embedding pages (streetfox.d.ts), puts the page's texts (texts.js) into its markup, and
// says in the page itself when a part it needs is missing.
// @ts-check
(function () {
  'use strict';
  const { streetfoxLogic: logic, streetfoxLoad: loader, streetfoxWasm: compiled } = window;
  const { streetfoxTerminal, streetfoxBlinkLayer, streetfoxBeep, streetfoxGameHost } = window;
  const { streetfoxPlainView, streetfoxLayout, streetfoxControls, streetfoxOffline } = window;
  const { streetfoxTexts } = window;
  /** @param {string} id */
  const byId = (id) => /** @type {HTMLElement} */ (document.getElementById(id));
  const main = /** @type {HTMLElement} */ (document.querySelector('main'));
  const screenBox = byId('screen');
  const message = byId('message');
  const keys = byId('keys');
  const below = byId('below');
  const again = byId('again');
  const panHint = byId('pan-hint');
  /** @type {Streetfox} */
  const face = { terminal: null, exitStatus: null, cursorVisible: true, waitingForInput: false };
  window.streetfox = face;

  /**
   * A plain sentence in place of the game.
   * @param {string | null} text
   */
  function fail(text) {
    message.textContent = text;
    message.classList.remove('before-scripts');
    message.hidden = false;
    for (const part of [screenBox, keys, below, panHint]) part.hidden = true;
    if (loader) loader.started();
  }

  if (!streetfoxTexts || !loader) return fail(message.textContent);
  const { texts } = streetfoxTexts;
  if (loader.fromFile) return fail(texts.fromFile);
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    return fail(texts.noWebAssembly);
  }
  const loadFailed = () => fail(texts.loadFailed);
  // The web terminal's scripts, the game's module and the page's other scripts: all are needed.
  if (!window.Terminal || !window.CanvasAddon || !window.createStreetfox || !compiled) {
    return loadFailed();
  }
  if (!logic || !streetfoxTerminal || !streetfoxBlinkLayer || !streetfoxBeep) return loadFailed();
  if (!streetfoxGameHost || !streetfoxPlainView || !streetfoxLayout || !streetfoxControls) {
    return loadFailed();
  }
  if (!streetfoxOffline) return loadFailed();

  // The page's texts in its markup, and the web terminal's own.
  streetfoxTexts.label(document);
  Terminal.strings.promptLabel = texts.terminalInput;
  Terminal.strings.tooMuchOutput = texts.tooMuchOutput;
  message.hidden = true;
  keys.hidden = false;
  below.hidden = false;

  const term = streetfoxTerminal.open(screenBox, logic.grid, (shown) => {
    face.cursorVisible = shown;
  });
  face.terminal = term;
  term.textarea?.setAttribute('aria-describedby', 'focus-help');
  streetfoxBlinkLayer.attach(term, logic.grid, streetfoxTerminal.theme);
  const beep = streetfoxBeep.attach(term);

  const host = streetfoxGameHost.create({
    face,
    term,
    compiled,
    createModule: window.createStreetfox,
    hooks: {
      input: beep.wake,
      started: () => {
        loader.started();
        beep.open();
      },
      plain: (kind, text) => plainView.tell(kind, text),
      // Nothing more can be typed in the grid: the keys now start a new run. The plain view
      // keeps the focus in its field, so that a screen reader reads the last lines out whole;
      // Tab reaches the button from there.
      ended: () => {
        again.classList.remove('unused');
        if (!plainView.shown) again.focus();
      },
      failed: loadFailed,
    },
  });
  // The screen-reader switch's plain view of the same running game, in place of the grid.
  const plainView = streetfoxPlainView.create({
    send: host.send,
    press: host.press,
    gridParts: [screenBox, keys],
    notes: { pause: texts.plainPause, end: texts.plainEnd },
  });
  const layout = streetfoxLayout.create({ main, screenBox, panHint, term, face, logic });
  const { send, restart } = host;
  const controls = streetfoxControls.attach({
    term,
    face,
    logic,
    plainView,
    send,
    restart,
    refit: layout.fit,
  });
  streetfoxOffline.keep();

  host.start();
  controls.focusGame();
  layout.fit();
})();
