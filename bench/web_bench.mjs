// The browser edition's figures, each beside its reference, in one run in headless Chromium:
// the page's transfer size, navigation to the name question beside a page that only shows text
// in the same web terminal, a real key's press to its echo drawn on the screen beside that
// terminal echoing locally (and, as information, the page's own input path alone), the longest
// task while a 1 MB paste is taken, and what the page runs while the game waits.
// `node bench/web_bench.mjs SITE`; exits 1 when a goal is missed.
import { gzipSync } from 'node:zlib';
import {
  mkdtempSync,
  readdirSync,
  readFileSync,
  rmSync,
  statSync,
  writeFileSync,
  mkdirSync,
  copyFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { chromium } from '../web/node_modules/playwright-core/index.mjs';
import { serve } from '../tests/web/static_server.mjs';

const site = process.argv[2] || 'build-web/site';
const rows = [];
let missed = false;
function row(what, measured, reference, met) {
  rows.push([what, measured, reference, met === null ? 'information' : met ? 'met' : 'missed']);
  if (met === false) missed = true;
}
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;

// Transfer size: every file of the site, gzip -9, as a static host would send it compressed.
function files(dir) {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? files(path) : [path];
  });
}
const gzipped = Object.fromEntries(
  files(site).map((f) => [relative(site, f), gzipSync(readFileSync(f), { level: 9 }).length]),
);
const total = Object.values(gzipped).reduce((a, b) => a + b, 0);
const game = gzipped['streetfox.wasm'] + gzipped['streetfox.js'];
row('transfer size of the whole page (gzip)', kb(total), 'goal ≤ 200 KB', total <= 200 * 1024);
row(
  "the game's .wasm + .js (gzip)",
  kb(game),
  `.wasm ${kb(gzipped['streetfox.wasm'])}, .js ${kb(gzipped['streetfox.js'])}; goal ≤ 70 KB`,
  game <= 70 * 1024,
);

// The reference page: the same web terminal, showing the name question's text at once and
// echoing keys itself.
const baseline = mkdtempSync(join(tmpdir(), 'streetfox-baseline-'));
mkdirSync(join(baseline, 'xterm'));
for (const f of ['xterm.js', 'addon-canvas.js'])
  copyFileSync(join(site, 'xterm', f), join(baseline, 'xterm', f));
// The web terminal's own style sheet, which the site has joined into the page's.
copyFileSync(
  new URL('../web/node_modules/@xterm/xterm/css/xterm.css', import.meta.url),
  join(baseline, 'xterm', 'xterm.css'),
);
copyFileSync(join(site, 'favicon.svg'), join(baseline, 'favicon.svg'));
writeFileSync(
  join(baseline, 'index.html'),
  `<!doctype html><html><head><meta charset="utf-8">
<link rel="icon" href="favicon.svg"><link rel="stylesheet" href="xterm/xterm.css"></head><body>
<div id="screen"></div><script src="xterm/xterm.js"></script><script src="xterm/addon-canvas.js"></script>
<script>
const term = new Terminal({ cols: 80, rows: 25, scrollback: 0,
                           fontSize: Number(new URLSearchParams(location.search).get('font')) || 16 });
term.open(document.getElementById('screen'));
term.loadAddon(new CanvasAddon.CanvasAddon());
term.onData((data) => term.write(data));
term.write('Kerropas nimesi (ihan etunimi riitt\\u00e4\\u00e4..) :');
term.focus();
window.streetfox = { terminal: term };
</script></body></html>`,
);

const gameServer = await serve(site);
const baseServer = await serve(baseline);
const gameUrl = `http://127.0.0.1:${gameServer.address().port}/`;
const baseUrl = `http://127.0.0.1:${baseServer.address().port}/`;
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true });

// Milliseconds from navigation start to the name question in the terminal's buffer, on a fresh
// context (nothing cached).
async function timeToQuestion(url) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.addInitScript(() => {
    const poll = () => {
      const t = window.streetfox && window.streetfox.terminal;
      const line = t && t.buffer.active.getLine(0);
      if (line && line.translateToString(true).startsWith('Kerropas nimesi')) {
        window.questionAt = performance.now();
      } else {
        setTimeout(poll, 1);
      }
    };
    poll();
  });
  await page.goto(url);
  await page.waitForFunction(() => window.questionAt !== undefined, null, { timeout: 30_000 });
  const at = await page.evaluate(() => window.questionAt);
  await context.close();
  return at;
}
const gameStart = [],
  baseStart = [];
for (let i = 0; i < 11; ++i) {
  gameStart.push(await timeToQuestion(gameUrl));
  baseStart.push(await timeToQuestion(baseUrl));
}
const startRatio = median(gameStart) / median(baseStart);
row(
  'navigation to the name question (median of 11)',
  `${median(gameStart).toFixed(1)} ms`,
  `terminal-only page ${median(baseStart).toFixed(1)} ms: × ${startRatio.toFixed(2)}; goal ≤ × 1.5`,
  startRatio <= 1.5,
);

// Key to echo: a key handed to the terminal as typed input, until the terminal has parsed the
// echo into its buffer.
async function keyToEcho(url) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => {
    const t = window.streetfox && window.streetfox.terminal;
    return (
      t &&
      t.buffer.active.getLine(0).translateToString(true).startsWith('Kerropas nimesi') &&
      window.streetfox.waitingForInput !== false
    );
  });
  // The page's clock counts in steps of 0.1 ms (no cross-origin isolation), too coarse for one
  // key: the keys go one after the other, each once the last one's echo is in, and the run of
  // 100 is timed as a whole, five times.
  const runs = await page.evaluate(async () => {
    const t = window.streetfox.terminal;
    const echo = () =>
      new Promise((done) => {
        const before = t.buffer.active.cursorX + 80 * t.buffer.active.cursorY;
        const sub = t.onWriteParsed(() => {
          if (t.buffer.active.cursorX + 80 * t.buffer.active.cursorY !== before) {
            sub.dispose();
            done();
          }
        });
        t.input('a', true);
      });
    const out = [];
    for (let run = 0; run < 5; ++run) {
      for (let i = 0; i < 3; ++i) await echo(); // warm
      const start = performance.now();
      for (let i = 0; i < 100; ++i) await echo();
      out.push((performance.now() - start) / 100);
      for (let i = 0; i < 103; ++i) t.input('\x7f', true); // Backspace: room for the next run
      await new Promise((done) => setTimeout(done, 200));
    }
    return out;
  });
  await context.close();
  return median(runs);
}
const gameEcho = await keyToEcho(gameUrl);
const baseEcho = await keyToEcho(baseUrl);
const echoRatio = gameEcho / baseEcho;

// A real key (the browser's own key event, from its input pipeline) to the frame that shows its
// echo: from the key-down's time stamp to the first frame after the terminal has drawn the echo.
// Keys one at a time, each once the last one is drawn; the first five of a page are left out.
async function keyToDrawn(url) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => {
    const t = window.streetfox && window.streetfox.terminal;
    return (
      t &&
      t.buffer.active.getLine(0).translateToString(true).startsWith('Kerropas nimesi') &&
      window.streetfox.waitingForInput !== false
    );
  });
  await page.evaluate(() => {
    const t = window.streetfox.terminal;
    const at = () => t.buffer.active.cursorX + 80 * t.buffer.active.cursorY;
    window.drawn = [];
    let pending = null;
    window.addEventListener(
      'keydown',
      (event) => {
        pending = { down: event.timeStamp, from: at() };
      },
      true,
    );
    t.onRender(() => {
      if (!pending || at() === pending.from) return;
      const { down } = pending;
      pending = null;
      requestAnimationFrame(() => window.drawn.push(performance.now() - down));
    });
  });
  for (let i = 0; i < 65; ++i) {
    await page.keyboard.press(i % 2 ? 'b' : 'a');
    await page.waitForFunction((n) => window.drawn.length > n, i, { polling: 5 });
    await page.waitForTimeout(20);
  }
  const times = await page.evaluate(() => window.drawn);
  gameFont = gameFont || (await page.evaluate(() => window.streetfox.terminal.options.fontSize));
  await context.close();
  return times.slice(5);
}
let gameFont = null; // the game's font size in the window, which the bare echo draws in too
// Five pages of each, in turn, so that both meet the same load of the machine, the bare echo
// drawn at the game's font size; the median of all their keys.
const gameDrawn = [],
  baseDrawn = [];
for (let i = 0; i < 5; ++i) {
  gameDrawn.push(...(await keyToDrawn(gameUrl)));
  baseDrawn.push(...(await keyToDrawn(`${baseUrl}?font=${gameFont}`)));
}
const drawnRatio = median(gameDrawn) / median(baseDrawn);
row(
  `key-down to the echo drawn on screen (median of ${gameDrawn.length} keys)`,
  `${median(gameDrawn).toFixed(1)} ms`,
  `local echo ${median(baseDrawn).toFixed(1)} ms: × ${drawnRatio.toFixed(2)}; goal ≤ × 1.1 (the same frame)`,
  drawnRatio <= 1.1,
);
row(
  "key to echo through the page's input path only (100 keys in a row, median of 5 runs)",
  `${(gameEcho * 1000).toFixed(0)} µs`,
  `local echo ${(baseEcho * 1000).toFixed(0)} µs: × ${echoRatio.toFixed(2)}`,
  null,
);

// A paste of 1 MB at the name question, as the player's paste reaches the terminal (a paste
// event on its input): the longest task the browser reports (long tasks are those of 50 ms or
// more) until the game has taken it all and waits again. The page first settles, as a page
// does before a player pastes.
async function pasteStall() {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(gameUrl);
  await page.waitForFunction(() => window.streetfox && window.streetfox.waitingForInput);
  await page.waitForTimeout(1500);
  const result = await page.evaluate(async () => {
    const tasks = [];
    const observer = new PerformanceObserver((list) => {
      for (const e of list.getEntries()) tasks.push(e.duration);
    });
    observer.observe({ type: 'longtask' });
    const data = new DataTransfer();
    data.setData('text/plain', 'Pekka ' + 'abcdefgh'.repeat(131072));
    const start = performance.now();
    window.streetfox.terminal.textarea.dispatchEvent(
      new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }),
    );
    // Taken: the game waits again and goes on waiting for 200 ms.
    let calm = 0;
    while (calm < 20) {
      await new Promise((done) => setTimeout(done, 10));
      calm = window.streetfox.waitingForInput ? calm + 1 : 0;
    }
    const took = performance.now() - start - 200;
    await new Promise((done) => setTimeout(done, 100));
    observer.disconnect();
    return { took, longest: Math.max(0, ...tasks), count: tasks.length };
  });
  await context.close();
  return result;
}
const pastes = [];
for (let i = 0; i < 3; ++i) pastes.push(await pasteStall());
const longest = Math.max(...pastes.map((p) => p.longest));
row(
  'longest task while a 1 MB paste is taken (3 pastes)',
  longest ? `${longest.toFixed(0)} ms` : 'none of 50 ms or more',
  `taken in ${median(pastes.map((p) => p.took)).toFixed(0)} ms; goal: every task < 50 ms`,
  longest < 50,
);

// Idle: what the page's own scripts schedule, and the script time Chromium counts, over 5 s at
// an open answer and in an endless pause (the story). The web terminal's cursor blink is its own.
async function idle(bursts, what) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.addInitScript(() => {
    window.scheduled = 0;
    const ours = () => /streetfox[^/]*\.js/.test(new Error().stack.split('\n').slice(2).join('\n'));
    for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame', 'queueMicrotask']) {
      const original = window[name];
      window[name] = function (...args) {
        if (ours()) window.scheduled += 1;
        return original.apply(this, args);
      };
    }
  });
  await page.goto(gameUrl);
  const waiting = () =>
    page.waitForFunction(() => window.streetfox && window.streetfox.waitingForInput);
  for (const burst of bursts) {
    await waiting();
    await page.keyboard.type(burst);
    await page.keyboard.press('Enter');
  }
  await waiting();
  await page.waitForTimeout(500);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const metric = async (name) =>
    (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;
  const scheduledBefore = await page.evaluate(() => window.scheduled);
  const scriptBefore = await metric('ScriptDuration');
  await page.waitForTimeout(5000);
  const scheduled = (await page.evaluate(() => window.scheduled)) - scheduledBefore;
  const script = ((await metric('ScriptDuration')) - scriptBefore) * 1000;
  await context.close();
  row(
    `idle 5 s ${what}`,
    `${scheduled} timers of the game's scripts; ${script.toFixed(1)} ms script in all`,
    "no timers, no script of the game's own",
    scheduled === 0,
  );
}
await idle([], 'at an open answer (the name question)');
await idle(['Pekka', '2'], 'in an endless pause (the story)');

await browser.close();
gameServer.close();
baseServer.close();
rmSync(baseline, { recursive: true, force: true });

console.log('\n| what | measured | reference / goal | verdict |\n| --- | --- | --- | --- |');
for (const r of rows) console.log(`| ${r.join(' | ')} |`);
process.exit(missed ? 1 : 0);
