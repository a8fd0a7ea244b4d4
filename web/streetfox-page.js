// The page: the web terminal, the game's WebAssembly module as its host, the on-screen keys,
// the screen-reader switch and the button that starts a new run. window.streetfox is for
// scripts and embedding pages: the terminal, the exit status (null while the game runs),
// whether the console's cursor is shown, and whether the game waits for input with no deadline
// (an answer or a pause that only a key ends).
(function () {
  'use strict';
  const logic = window.streetfoxLogic;
  const screenBox = document.getElementById('screen');
  const message = document.getElementById('message');
  const again = document.getElementById('again');
  const api = { terminal: null, exitStatus: null, cursorVisible: true, waitingForInput: false };
  window.streetfox = api;

  // A plain sentence in place of the game.
  function fail(text) {
    message.textContent = text;
    message.hidden = false;
    screenBox.hidden = true;
    document.getElementById('keys').hidden = true;
    document.getElementById('below').hidden = true;
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('Tämä selain ei osaa WebAssemblyä, jota Streetfox tarvitsee. ' +
         'This browser has no WebAssembly, which Streetfox needs.');
    return;
  }
  const loadFailed = () => fail('Streetfoxin lataus epäonnistui: lataa sivu uudelleen. ' +
                                'Streetfox failed to load: reload the page.');
  if (!logic || !window.Terminal || !window.CanvasAddon || !window.createStreetfox || !window.streetfoxWasm ||
      !window.streetfoxPlainView) {
    loadFailed();
    return;
  }

  // The 16 colours of the PC text console.
  const theme = {
    background: '#000000', foreground: '#aaaaaa', cursor: '#aaaaaa', cursorAccent: '#000000',
    black: '#000000', red: '#aa0000', green: '#00aa00', yellow: '#aa5500',
    blue: '#0000aa', magenta: '#aa00aa', cyan: '#00aaaa', white: '#aaaaaa',
    brightBlack: '#555555', brightRed: '#ff5555', brightGreen: '#55ff55', brightYellow: '#ffff55',
    brightBlue: '#5555ff', brightMagenta: '#ff55ff', brightCyan: '#55ffff',
    brightWhite: '#ffffff',
  };
  const term = new Terminal({
    cols: 80, rows: 25, scrollback: 0, fontSize: 16,
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace',
    cursorStyle: 'underline', cursorBlink: true, customGlyphs: true,
    drawBoldTextInBrightColors: false, minimumContrastRatio: 1, theme,
  });
  api.terminal = term;
  term.open(screenBox);
  // The canvas renderer draws block glyphs itself, without hairlines between cells.
  term.loadAddon(new CanvasAddon.CanvasAddon());

  // The web terminal tells no one whether its cursor is shown: follow the game's DECTCEM.
  const cursorMode = (visible) => (params) => {
    if (params.some((p) => p === 25 || (Array.isArray(p) && p.includes(25)))) api.cursorVisible = visible;
    return false;  // the terminal acts on it too
  };
  term.parser.registerCsiHandler({ prefix: '?', final: 'h' }, cursorMode(true));
  term.parser.registerCsiHandler({ prefix: '?', final: 'l' }, cursorMode(false));

  // Blinking text (SGR 5), which the web terminal keeps in its buffer but does not draw: a
  // layer over the screen covers the blinking cells with their background every other phase.
  // Its timer runs only while blinking text is on the screen.
  const blinkLayer = document.createElement('canvas');
  blinkLayer.className = 'blink-layer';
  term.element.querySelector('.xterm-screen').appendChild(blinkLayer);
  const palette = [theme.black, theme.red, theme.green, theme.yellow, theme.blue, theme.magenta,
                   theme.cyan, theme.white];
  let blinking = [];  // [column, row, background colour] of each blinking cell
  let blinkTimer = null;
  let blinkHidden = false;
  function drawBlink() {
    const shown = blinkLayer.parentElement;
    const ratio = window.devicePixelRatio || 1;
    const width = shown.offsetWidth, height = shown.offsetHeight;
    if (blinkLayer.width !== Math.round(width * ratio) || blinkLayer.height !== Math.round(height * ratio)) {
      blinkLayer.width = Math.round(width * ratio);
      blinkLayer.height = Math.round(height * ratio);
      blinkLayer.style.width = width + 'px';
      blinkLayer.style.height = height + 'px';
    }
    const g = blinkLayer.getContext('2d');
    g.clearRect(0, 0, blinkLayer.width, blinkLayer.height);
    if (!blinkHidden) return;
    const cellWidth = blinkLayer.width / 80, cellHeight = blinkLayer.height / 25;
    for (const [x, y, colour] of blinking) {
      g.fillStyle = colour;
      g.fillRect(Math.floor(x * cellWidth), Math.floor(y * cellHeight),
                 Math.ceil(cellWidth), Math.ceil(cellHeight));
    }
  }
  function findBlinking() {
    const buffer = term.buffer.active;
    const cell = buffer.getNullCell();
    blinking = [];
    for (let y = 0; y < 25; ++y) {
      const line = buffer.getLine(y);
      if (!line) continue;
      for (let x = 0; x < 80; ++x) {
        line.getCell(x, cell);
        if (!cell.isBlink() || (cell.getChars() || ' ') === ' ') continue;
        const bg = cell.isBgDefault() ? theme.background : (palette[cell.getBgColor()] || theme.background);
        blinking.push([x, y, bg]);
      }
    }
    if (blinking.length > 0 && blinkTimer === null) {
      blinkTimer = setInterval(() => { blinkHidden = !blinkHidden; drawBlink(); }, 450);
    } else if (blinking.length === 0 && blinkTimer !== null) {
      clearInterval(blinkTimer);
      blinkTimer = null;
      blinkHidden = false;
    }
    drawBlink();
  }
  term.onRender(findBlinking);

  // A short beep for BEL, at most one at a time.
  let audio = null;
  let lastBeep = 0;
  term.onBell(() => {
    const now = performance.now();
    if (now - lastBeep < 120) return;
    lastBeep = now;
    try {
      audio = audio || new AudioContext();
      if (audio.state !== 'running') return;  // no sound before the player has pressed a key
      const tone = audio.createOscillator();
      const gain = audio.createGain();
      tone.type = 'square';
      tone.frequency.value = 800;
      gain.gain.value = 0.05;
      tone.connect(gain).connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.1);
    } catch (e) {
      audio = null;
    }
  });
  const wakeAudio = () => { if (audio && audio.state === 'suspended') audio.resume().catch(() => {}); };

  // The running game: its module and how to wake its loop when input arrives.
  let game = null;
  let early = [];  // input typed while the module loads
  const encoder = new TextEncoder();

  function send(text) {
    wakeAudio();
    if (api.exitStatus !== null) return;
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
    game.wake();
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
    const moduleArg = {
      streetfoxShow: (bytes) => term.write(bytes),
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
        again.hidden = false;
      },
      print: () => {},
      printErr: () => {},
      instantiateWasm: (imports, receive) => {
        window.streetfoxWasm
          .then((compiled) => WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled)))
          .catch(loadFailed);
        return {};
      },
    };
    game = run;
    run.module = moduleArg;
    window.createStreetfox(moduleArg).then(() => {
      run.ready = true;
      if (game === run) {
        const typed = early;
        early = [];
        for (const text of typed) send(text);
      }
    }, loadFailed);
  }

  term.onData((text) => send(text));
  term.attachCustomKeyEventHandler((event) => {
    const press = logic.modifierPress(event);
    if (press) send(press);
    return true;
  });
  for (const button of document.querySelectorAll('#keys button')) {
    button.addEventListener('click', () => {
      send(logic.buttonBytes[button.dataset.key]);
      term.focus();
    });
  }
  again.addEventListener('click', () => {
    again.hidden = true;
    term.reset();
    early = [];
    start();
    if (plainView.shown) plainView.focus();
    else term.focus();
  });
  // The screen-reader switch shows the plain view of the same running game instead of the grid.
  const plainView = window.streetfoxPlainView.create({
    send, grid: [screenBox, document.getElementById('keys')] });
  document.getElementById('reader').addEventListener('change', (event) => {
    plainView.show(event.target.checked);
    if (!event.target.checked) term.focus();
  });

  // Scales the font so that the whole 80x25 screen fits into the space it has. The terminal
  // measures its cells on its next frame, and they grow by whole pixels, so it tries a size,
  // looks again a frame later, and never goes back to a size that was found too big.
  let fitting = false;
  let fitAgain = false;
  const nextFrame = () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
  async function fit() {
    if (fitting) {
      fitAgain = true;
      return;
    }
    fitting = true;
    let tooBig = Infinity;
    for (let tries = 0; tries < 8; ++tries) {
      const box = screenBox.getBoundingClientRect();
      const shown = term.element.querySelector('.xterm-screen');
      if (!shown || box.width <= 0 || box.height <= 0) break;
      const measuredAt = term.options.fontSize;
      const measured = { width: shown.offsetWidth, height: shown.offsetHeight };
      const fits = measured.width <= box.width && measured.height <= box.height;
      if (!fits) tooBig = Math.min(tooBig, measuredAt);
      let size = Math.min(logic.fittingFontSize(box, measured, measuredAt), tooBig - 1);
      if (!fits) size = Math.min(size, measuredAt - 1);
      if (size === measuredAt || size < 4) break;
      term.options.fontSize = size;
      await nextFrame();
    }
    fitting = false;
    if (fitAgain) {
      fitAgain = false;
      fit();
    }
  }
  new ResizeObserver(fit).observe(screenBox);
  fit();

  start();
  term.focus();
})();
