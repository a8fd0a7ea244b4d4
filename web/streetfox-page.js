// The page: the web terminal, the game's WebAssembly module as its host, the on-screen keys,
// the screen-reader switch, the button that starts a new run, the focus and the layout (the
// screen fitted to the window, or scrolled to the cursor where a readable size does not fit),
// and the offline copy of the site. window.streetfox is for scripts and embedding pages: the
// terminal, the exit status (null while the game runs), whether the console's cursor is shown,
// and whether the game waits for input with no deadline (an answer or a pause that only a key
// ends).
(function () {
  'use strict';
  const logic = window.streetfoxLogic;
  const texts = window.streetfoxTexts ? window.streetfoxTexts.texts : null;
  const loader = window.streetfoxLoad;
  const main = document.querySelector('main');
  const screenBox = document.getElementById('screen');
  const message = document.getElementById('message');
  const keys = document.getElementById('keys');
  const below = document.getElementById('below');
  const again = document.getElementById('again');
  const panHint = document.getElementById('pan-hint');
  const api = { terminal: null, exitStatus: null, cursorVisible: true, waitingForInput: false };
  window.streetfox = api;

  // A plain sentence in place of the game.
  function fail(text) {
    message.textContent = text;
    message.classList.remove('before-scripts');
    message.hidden = false;
    for (const part of [screenBox, keys, below, panHint]) part.hidden = true;
    if (loader) loader.started();
  }

  if (!texts || !loader) {
    fail(message.textContent);
    return;
  }
  if (loader.fromFile) {
    fail(texts.fromFile);
    return;
  }
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail(texts.noWebAssembly);
    return;
  }
  const loadFailed = () => fail(texts.loadFailed);
  if (
    !logic ||
    !window.Terminal ||
    !window.CanvasAddon ||
    !window.createStreetfox ||
    !window.streetfoxWasm ||
    !window.streetfoxPlainView
  ) {
    loadFailed();
    return;
  }

  // The page's texts in its markup, and the web terminal's own.
  window.streetfoxTexts.label(document);
  Terminal.strings.promptLabel = texts.terminalInput;
  Terminal.strings.tooMuchOutput = texts.tooMuchOutput;
  message.hidden = true;
  keys.hidden = false;
  below.hidden = false;

  // The 16 colours of the PC text console.
  const theme = {
    background: '#000000',
    foreground: '#aaaaaa',
    cursor: '#aaaaaa',
    cursorAccent: '#000000',
    black: '#000000',
    red: '#aa0000',
    green: '#00aa00',
    yellow: '#aa5500',
    blue: '#0000aa',
    magenta: '#aa00aa',
    cyan: '#00aaaa',
    white: '#aaaaaa',
    brightBlack: '#555555',
    brightRed: '#ff5555',
    brightGreen: '#55ff55',
    brightYellow: '#ffff55',
    brightBlue: '#5555ff',
    brightMagenta: '#ff55ff',
    brightCyan: '#55ffff',
    brightWhite: '#ffffff',
  };
  const term = new Terminal({
    cols: 80,
    rows: 25,
    scrollback: 0,
    fontSize: 16,
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace',
    cursorStyle: 'underline',
    cursorBlink: true,
    cursorInactiveStyle: 'none',
    customGlyphs: true,
    drawBoldTextInBrightColors: false,
    minimumContrastRatio: 1,
    theme,
  });
  api.terminal = term;
  term.open(screenBox);
  term.textarea.setAttribute('aria-describedby', 'focus-help');
  // The canvas renderer draws block glyphs itself, without hairlines between cells.
  term.loadAddon(new CanvasAddon.CanvasAddon());

  // The web terminal tells no one whether its cursor is shown: follow the game's DECTCEM.
  const cursorMode = (visible) => (params) => {
    if (params.some((p) => p === 25 || (Array.isArray(p) && p.includes(25))))
      api.cursorVisible = visible;
    return false; // the terminal acts on it too
  };
  term.parser.registerCsiHandler({ prefix: '?', final: 'h' }, cursorMode(true));
  term.parser.registerCsiHandler({ prefix: '?', final: 'l' }, cursorMode(false));
  // The terminal's default cursor shape (DECSCUSR 0, as every end of the game asks for) is the
  // page's underline, not the web terminal's block.
  term.parser.registerCsiHandler({ intermediates: ' ', final: 'q' }, (params) => {
    if ((params[0] || 0) !== 0) return false;
    term.options.cursorStyle = 'underline';
    term.options.cursorBlink = true;
    return true;
  });

  // Blinking text (SGR 5), which the web terminal keeps in its buffer but does not draw: a
  // layer over the screen covers the blinking cells with their background every other phase.
  // Its timer runs only while blinking text is on the screen.
  const blinkLayer = document.createElement('canvas');
  blinkLayer.className = 'blink-layer';
  term.element.querySelector('.xterm-screen').appendChild(blinkLayer);
  const palette = [
    theme.black,
    theme.red,
    theme.green,
    theme.yellow,
    theme.blue,
    theme.magenta,
    theme.cyan,
    theme.white,
  ];
  const blinkRows = Array.from({ length: 25 }, () => []); // by row: [column, row, background]
  let blinking = []; // every blinking cell
  let blinkTimer = null;
  let blinkHidden = false;
  let blinkDrawn = false; // whether the layer covers any cell now
  function drawBlink() {
    if (!blinkDrawn && !(blinkHidden && blinking.length > 0)) return; // nothing shown, nothing to show
    const shown = blinkLayer.parentElement;
    const ratio = window.devicePixelRatio || 1;
    const width = shown.offsetWidth,
      height = shown.offsetHeight;
    if (
      blinkLayer.width !== Math.round(width * ratio) ||
      blinkLayer.height !== Math.round(height * ratio)
    ) {
      blinkLayer.width = Math.round(width * ratio);
      blinkLayer.height = Math.round(height * ratio);
      blinkLayer.style.width = width + 'px';
      blinkLayer.style.height = height + 'px';
    }
    const g = blinkLayer.getContext('2d');
    g.clearRect(0, 0, blinkLayer.width, blinkLayer.height);
    blinkDrawn = blinkHidden && blinking.length > 0;
    if (!blinkDrawn) return;
    const cellWidth = blinkLayer.width / 80,
      cellHeight = blinkLayer.height / 25;
    for (const [x, y, colour] of blinking) {
      g.fillStyle = colour;
      g.fillRect(
        Math.floor(x * cellWidth),
        Math.floor(y * cellHeight),
        Math.ceil(cellWidth),
        Math.ceil(cellHeight),
      );
    }
  }
  // Looks for blinking cells again in the rows the terminal has just drawn.
  function findBlinking({ start, end }) {
    const buffer = term.buffer.active;
    const cell = buffer.getNullCell();
    for (let y = Math.max(0, start); y <= Math.min(24, end); ++y) {
      const row = blinkRows[y];
      row.length = 0;
      const line = buffer.getLine(y);
      if (!line) continue;
      for (let x = 0; x < 80; ++x) {
        line.getCell(x, cell);
        if (!cell.isBlink() || (cell.getChars() || ' ') === ' ') continue;
        const bg = cell.isBgDefault()
          ? theme.background
          : palette[cell.getBgColor()] || theme.background;
        row.push([x, y, bg]);
      }
    }
    blinking = blinkRows.flat();
    if (blinking.length > 0 && blinkTimer === null) {
      blinkTimer = setInterval(() => {
        blinkHidden = !blinkHidden;
        drawBlink();
      }, 450);
    } else if (blinking.length === 0 && blinkTimer !== null) {
      clearInterval(blinkTimer);
      blinkTimer = null;
      blinkHidden = false;
    }
    drawBlink();
  }
  term.onRender(findBlinking);

  // A short beep for BEL, at most one at a time. The sound device takes tens of milliseconds to
  // open, so it is opened in a moment when the page is idle after the start (it stays silent until
  // the player has pressed a key), never within a key's echo or a paste.
  let audio = null;
  let audioOpening = false;
  let lastBeep = 0;
  function openAudio() {
    if (audio || audioOpening || typeof AudioContext !== 'function') return;
    audioOpening = true;
    const open = () => {
      try {
        audio = new AudioContext();
        if (
          audio.state === 'suspended' &&
          navigator.userActivation &&
          navigator.userActivation.hasBeenActive
        ) {
          audio.resume().catch(() => {});
        }
      } catch (e) {
        audio = null;
      }
    };
    if (typeof requestIdleCallback === 'function') requestIdleCallback(open, { timeout: 3000 });
    else setTimeout(open, 500);
  }
  term.onBell(() => {
    const now = performance.now();
    if (now - lastBeep < 120 || !audio || audio.state !== 'running') return;
    lastBeep = now;
    try {
      const tone = audio.createOscillator();
      const gain = audio.createGain();
      tone.type = 'square';
      tone.frequency.value = 800;
      gain.gain.value = 0.05;
      tone.connect(gain).connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.1);
    } catch (e) {
      // No beep where the sound device fails.
    }
  });
  const wakeAudio = () => {
    if (!audio) openAudio();
    else if (audio.state === 'suspended') audio.resume().catch(() => {});
  };

  // The running game: its module and how to wake its loop when input arrives.
  let game = null;
  let early = []; // input typed while the module loads
  const encoder = new TextEncoder();

  // While a game is under way (something typed, not yet ended), leaving the page asks first.
  const askBeforeLeaving = (event) => {
    event.preventDefault();
    event.returnValue = ''; // what older browsers need to ask
  };
  let guarded = false;
  function guardLeaving(on) {
    if (on === guarded) return;
    guarded = on;
    if (on) window.addEventListener('beforeunload', askBeforeLeaving);
    else window.removeEventListener('beforeunload', askBeforeLeaving);
  }

  function send(text) {
    wakeAudio();
    if (api.exitStatus !== null) return;
    guardLeaving(true);
    if (!game || !game.ready) {
      early.push(text);
      return;
    }
    const m = game.module;
    const bytes = encoder.encode(text);
    const at = m._malloc(bytes.length);
    if (!at) return;
    m.HEAPU8.set(bytes, at);
    m._streetfox_receive(at, bytes.length);
    m._free(at);
    // A key is echoed within its own event, in the frame it was typed in; a paste is taken in a
    // task of its own, so that no task of the page runs long.
    if (bytes.length <= 64) game.wake();
    else game.wakeLater();
  }

  // Hands the game's output to the terminal in pieces: the terminal parses what it is given
  // within a task until its time is up, but never stops inside one piece (a paste refused key by
  // key can make hundreds of kilobytes of beeps).
  const showPiece = 16384;
  function show(bytes) {
    for (let at = 0; at < bytes.length; at += showPiece)
      term.write(bytes.subarray(at, at + showPiece));
  }

  function start() {
    api.exitStatus = null;
    api.waitingForInput = false;
    api.cursorVisible = true;
    const run = { ready: false, module: null, sleeper: null };
    // Ends the game loop's current wait, once; the next task runs it.
    run.wake = () => {
      const sleeper = run.sleeper;
      if (sleeper) queueMicrotask(sleeper);
    };
    run.wakeLater = () => {
      const sleeper = run.sleeper;
      if (!sleeper) return;
      const channel = new MessageChannel();
      channel.port1.onmessage = () => sleeper();
      channel.port2.postMessage(null);
    };
    const moduleArg = {
      streetfoxShow: show,
      streetfoxPlain: (kind, text) => plainView.tell(kind, text),
      streetfoxSleep: (timeoutMs, wakeUp) => {
        let timer = null;
        const wake = () => {
          if (run.sleeper !== wake) return;
          run.sleeper = null;
          api.waitingForInput = false;
          if (timer !== null) clearTimeout(timer);
          wakeUp();
        };
        run.sleeper = wake;
        api.waitingForInput = timeoutMs < 0;
        if (timeoutMs === 0) {
          // Only a turn for the page: a message comes sooner than a timer.
          const channel = new MessageChannel();
          channel.port1.onmessage = wake;
          channel.port2.postMessage(null);
        } else if (timeoutMs > 0) {
          timer = setTimeout(wake, timeoutMs);
        }
      },
      streetfoxEnded: (status) => {
        run.sleeper = null;
        api.waitingForInput = false;
        game = null;
        api.exitStatus = status;
        guardLeaving(false);
        // Nothing more can be typed in the grid: the keys now start a new run. The plain view
        // keeps the focus in its field, so that a screen reader reads the last lines out whole;
        // Tab reaches the button from there.
        again.classList.remove('unused');
        if (!plainView.shown) again.focus();
      },
      print: () => {},
      printErr: () => {},
      instantiateWasm: (imports, receive) => {
        window.streetfoxWasm
          .then((compiled) =>
            WebAssembly.instantiate(compiled, imports).then((instance) =>
              receive(instance, compiled),
            ),
          )
          .catch(loadFailed);
        return {};
      },
    };
    game = run;
    run.module = moduleArg;
    window.createStreetfox(moduleArg).then(() => {
      run.ready = true;
      loader.started();
      openAudio();
      if (game === run) {
        const typed = early;
        early = [];
        for (const text of typed) send(text);
      }
    }, loadFailed);
  }

  // The focus: the game's while it runs (the terminal, or the plain view's field), "Pelaa
  // uudelleen" after its end.
  const gameRuns = () => api.exitStatus === null;
  const focusGame = () => {
    if (!gameRuns()) again.focus();
    else if (plainView.shown) plainView.focus();
    else term.focus();
  };

  term.onData((text) => send(text));
  term.attachCustomKeyEventHandler((event) => {
    if (logic.movesFocusOut(event)) {
      event.preventDefault();
      keys.querySelector('button').focus();
      return false;
    }
    const press = logic.modifierPress(event);
    if (press) send(press);
    return true;
  });
  for (const button of keys.querySelectorAll('button')) {
    button.addEventListener('click', () => {
      send(logic.buttonBytes[button.dataset.key]);
      focusGame();
    });
  }
  again.addEventListener('click', () => {
    again.classList.add('unused');
    term.reset();
    early = [];
    start();
    focusGame();
  });
  // The screen-reader switch shows the plain view of the same running game instead of the grid.
  const plainView = window.streetfoxPlainView.create({
    send,
    gridParts: [screenBox, document.getElementById('keys')],
  });
  document.getElementById('reader').addEventListener('change', (event) => {
    plainView.show(event.target.checked);
    focusGame();
    fit();
  });
  // A click anywhere but on the screen, the plain view and the controls (the page's margin, the
  // hint) leaves the focus with the game, so that the keys typed next are not lost.
  document.addEventListener('mousedown', (event) => {
    if (event.button !== 0 || event.target.closest('button, input, label, a, .xterm, #plain'))
      return;
    event.preventDefault();
    focusGame();
  });

  // Keeps the cursor in view when the screen is larger than its box (a phone held upright, or
  // its keyboard open): follows the cursor while it is shown and moves. The sizes are those the
  // last fit measured, so that a key's echo forces no layout.
  let followed = null;
  let sizes = null; // { grid: [width, height], box: [width, height] }
  function followCursor() {
    if (!api.cursorVisible || !sizes) return;
    const buffer = term.buffer.active;
    const at = buffer.cursorX + 80 * buffer.cursorY;
    if (at === followed) return;
    followed = at;
    const [gridWidth, gridHeight] = sizes.grid,
      [boxWidth, boxHeight] = sizes.box;
    if (gridWidth <= boxWidth && gridHeight <= boxHeight) return; // all of it in view
    const cellWidth = gridWidth / 80,
      cellHeight = gridHeight / 25;
    const left = logic.scrollToShow(
      buffer.cursorX * cellWidth,
      cellWidth,
      boxWidth,
      screenBox.scrollLeft,
      gridWidth,
    );
    const top = logic.scrollToShow(
      buffer.cursorY * cellHeight,
      cellHeight / 2,
      boxHeight,
      screenBox.scrollTop,
      gridHeight,
    );
    if (left !== screenBox.scrollLeft) screenBox.scrollLeft = left;
    if (top !== screenBox.scrollTop) screenBox.scrollTop = top;
  }
  term.onRender(followCursor);

  // The room the screen has: the page less the rows around it.
  function room() {
    const style = getComputedStyle(main);
    const gap = parseFloat(style.rowGap) || 0;
    let height = main.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
    for (const part of main.children) {
      if (part === screenBox || part.offsetParent === null) continue; // not laid out
      height -= part.offsetHeight + gap;
    }
    const width = main.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    return { width, height };
  }

  // Scales the font so that the whole 80x25 screen fits into the room it has, down to a
  // readable size; the screen's box scrolls where even that does not fit. The terminal measures
  // its cells on its next frame, and they grow by whole pixels, so it tries a size, looks again
  // a frame later, and never goes back to a size that was found too big.
  let fitting = false;
  let fitAgain = false;
  const nextFrame = () =>
    new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
  async function fit() {
    if (fitting) {
      fitAgain = true;
      return;
    }
    fitting = true;
    let tooBig = Infinity;
    for (let tries = 0; tries < 8; ++tries) {
      const available = room();
      const shown = term.element.querySelector('.xterm-screen');
      if (!shown || screenBox.hidden || available.width <= 0 || available.height <= 0) break;
      const measuredAt = term.options.fontSize;
      const measured = { width: shown.offsetWidth, height: shown.offsetHeight };
      if (measured.width > available.width || measured.height > available.height) {
        tooBig = Math.min(tooBig, measuredAt);
      }
      const size = logic.nextFontSize(available, measured, measuredAt, tooBig);
      if (size === measuredAt) break;
      term.options.fontSize = size;
      await nextFrame();
    }
    const grid = term.element.querySelector('.xterm-screen');
    sizes =
      grid && !screenBox.hidden
        ? {
            grid: [grid.offsetWidth, grid.offsetHeight],
            box: [screenBox.clientWidth, screenBox.clientHeight],
          }
        : null;
    panHint.hidden = !sizes || sizes.grid[0] <= sizes.box[0] + 1;
    followed = null;
    followCursor();
    fitting = false;
    if (fitAgain) {
      fitAgain = false;
      fit();
    }
  }
  new ResizeObserver(fit).observe(main);

  // The site's files kept for playing offline. A new build's worker, once installed, takes over
  // when this page has all it needs, so that the next visit gets the new build whole.
  function keepOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('service-worker.js').then(
      (registration) => {
        const takeOver = (worker) => worker && worker.postMessage('take-over');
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
  if (document.readyState === 'complete') keepOffline();
  else window.addEventListener('load', keepOffline);

  start();
  term.focus();
  fit();
})();
