// What the browser suites share: the browsers, the screens the scripted console expects, reading
// the page's screen from the web terminal's buffer, sending keys, and a page opened with every
// fault it reports collected (errors, failed requests, requests to another host, violations of
// the page's Content-Security-Policy).
import { after, before } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { chromium, firefox } from '../../web/node_modules/playwright-core/index.mjs';
import { serve } from './static_server.mjs';

export const root = fileURLToPath(new URL('../../', import.meta.url));
export const site = process.env.STREETFOX_SITE || root + 'build-web/site';
export const dumpTool = process.env.STREETFOX_SCREEN_DUMP || root + 'build/tests/web_screen_dump';
export const screenTimeout = 30_000; // the intro and a loaded machine included

// Playwright drives Chromium over its own protocol and Debian's Firefox ESR over WebDriver
// BiDi (its "moz-" channels), so no browser of Playwright's own is needed.
export const browsers = {
  chromium: { name: 'Chromium', type: chromium, options: { executablePath: '/usr/bin/chromium' } },
  firefox: {
    name: 'Firefox ESR',
    type: firefox,
    options: { channel: 'moz-firefox', executablePath: '/usr/bin/firefox-esr' },
  },
};

// The languages of the catalogues (po/LANG.po) as the page's switch lists them after Finnish: by
// code, each by the name its catalogue gives "Suomeksi".
export function catalogueLanguages() {
  return readdirSync(root + 'po')
    .filter((name) => name.endsWith('.po'))
    .map((name) => name.slice(0, -3))
    .sort()
    .map((code) => {
      const po = readFileSync(`${root}po/${code}.po`, 'utf8');
      const entry = po.match(/^msgid "Suomeksi"\nmsgstr "(.*)"$/m);
      return { code, name: entry && entry[1] ? entry[1] : 'Suomeksi' };
    });
}

// A suite's server of the site on 127.0.0.1 and its headless browser, started before its tests
// and stopped after them; called inside the suite's describe. `needs` are the files, with the
// command that makes each, that the suite cannot run without besides the site. `started` gets the
// browser and the site's address once both run.
export function withSiteAndBrowser({ type, options }, needs, started) {
  let browser;
  let server;
  before(async () => {
    for (const [file, command] of [[site + '/index.html', 'make web'], ...needs])
      assert.ok(existsSync(file), `no ${file}: ${command}`);
    server = await serve(site);
    browser = await type.launch({ ...options, headless: true, timeout: 60_000 });
    started(browser, `http://127.0.0.1:${server.address().port}/`);
  });
  after(async () => {
    if (browser) await browser.close();
    if (server) server.close();
  });
}

// The screens after 0, 1, ... all of `bursts` on the scripted console (in Finnish, or `language`).
export function expectedScreens(bursts, time, language) {
  const args = [
    ...(language ? ['--language', language] : []),
    ...(time ? ['--time', time] : []),
    ...bursts,
  ];
  return execFileSync(dumpTool, args, { encoding: 'utf8' })
    .trim()
    .split('\n')
    .map((l) => JSON.parse(l));
}

// The page's screen in the form of web_screen_dump, from the web terminal's buffer.
export function readScreen() {
  const api = window.streetfox;
  const buffer = api.terminal.buffer.active;
  const hex = '0123456789abcdef';
  const cell = buffer.getNullCell();
  const rows = [],
    fg = [],
    bg = [],
    blink = [];
  for (let y = 0; y < 25; ++y) {
    const line = buffer.getLine(y);
    let text = '',
      f = '',
      b = '',
      k = '';
    for (let x = 0; x < 80; ++x) {
      line.getCell(x, cell);
      const ch = cell.getChars() || ' ';
      const blank = ch === ' ';
      text += ch;
      f += blank ? ' ' : hex[cell.isFgDefault() ? 7 : cell.getFgColor()];
      b += hex[cell.isBgDefault() ? 0 : cell.getBgColor()];
      k += !blank && cell.isBlink() ? '*' : ' ';
    }
    rows.push(text.replace(/ +$/, ''));
    fg.push(f);
    bg.push(b);
    blink.push(k);
  }
  return {
    ended: api.exitStatus !== null,
    status: api.exitStatus === null ? -1 : api.exitStatus,
    cursor: { visible: api.cursorVisible, row: buffer.cursorY + 1, column: buffer.cursorX + 1 },
    rows,
    fg,
    bg,
    blink,
  };
}

// What of a screen is compared: the cursor's place only where it is shown.
export function comparable(screen) {
  const { visible, row, column } = screen.cursor;
  return { ...screen, cursor: visible ? { visible, row, column } : { visible } };
}

// Waits until the page shows `expected` and the game waits (or has ended as expected).
export async function waitForScreen(page, expected, what) {
  const want = comparable(expected);
  try {
    await page.waitForFunction(
      (want) => {
        const api = window.streetfox;
        if (!api || !api.terminal) return false;
        const screen = window.testComparable(window.testReadScreen());
        return (
          JSON.stringify(screen) === JSON.stringify(want) && (want.ended || api.waitingForInput)
        );
      },
      want,
      { timeout: screenTimeout, polling: 50 },
    );
  } catch (error) {
    const shown = comparable(await page.evaluate(readScreen));
    assert.deepEqual(shown, want, `${what}: the screen differs`);
    throw error;
  }
}

// Sends one burst of input as the keyboard's own keys.
export async function typeBurst(page, burst) {
  const keys = {
    '\r': 'Enter',
    '\x1b[D': 'ArrowLeft',
    '\x1b[C': 'ArrowRight',
    '\x1b': 'Escape',
    '\x03': 'Control+c',
    '\x7f': 'Backspace',
  };
  for (const token of burst.match(/\x1b\[[CD]|[\s\S]/g)) {
    if (keys[token]) await page.keyboard.press(keys[token]);
    else await page.keyboard.type(token);
  }
}

// Waits to see the page's blinking cells covered and then shown again.
export async function seeBlinking(page) {
  for (const covered of [true, false]) {
    await page.waitForFunction(
      (covered) => {
        const layer = document.querySelector('.blink-layer');
        const pixels = layer.getContext('2d').getImageData(0, 0, layer.width, layer.height).data;
        let any = false;
        for (let i = 3; i < pixels.length && !any; i += 4) any = pixels[i] !== 0;
        return any === covered;
      },
      covered,
      { timeout: 10_000, polling: 50 },
    );
  }
}

// Plays `bursts` from a page just opened, checking every screen on the way (and that blinking
// text blinks).
export async function play(page, bursts, time, language) {
  const screens = expectedScreens(bursts, time, language);
  for (let i = 0; i < bursts.length; ++i) {
    await waitForScreen(page, screens[i], `before burst ${i} ${JSON.stringify(bursts[i])}`);
    if (screens[i].blink.some((row) => row.includes('*'))) await seeBlinking(page);
    await typeBurst(page, bursts[i]);
    // The intro after the name, which the first test watches whole, ends at a key; Shift, which
    // types nothing, does no harm if it comes after the intro.
    if (
      i === 0 &&
      /^(Kerropas nimesi|Tell me your name)/.test(screens[0].rows[0]) &&
      bursts[0].endsWith('\r')
    )
      await page.keyboard.press('Shift');
  }
  await waitForScreen(page, screens[bursts.length], 'at the end');
  return screens[bursts.length];
}

// The test's readers of the screen, and a record of the page's policy violations, put into every
// page of `context` as init scripts, which run outside the page's policy.
export async function addReaders(context) {
  await context.addInitScript({
    content: `window.testReadScreen = ${readScreen};
window.testComparable = ${comparable};
window.testViolations = [];
document.addEventListener('securitypolicyviolation', (e) => window.testViolations.push(e.violatedDirective + ' ' + e.blockedURI));`,
  });
}

// A new page in a context of its own, and the faults it reports, which must be none when the test
// ends. The page's policy stays in force (the readers come as init scripts), and every violation
// of it is a fault.
export async function openPage(browser, t, contextOptions = {}) {
  const context = await browser.newContext({
    viewport: { width: 1280, height: 800 },
    ...contextOptions,
  });
  await addReaders(context);
  const page = await context.newPage();
  const faults = [];
  page.on('pageerror', (e) => faults.push(`page error: ${e.message}`));
  page.on('console', (m) => m.type() === 'error' && faults.push(`console error: ${m.text()}`));
  page.on('requestfailed', (r) => faults.push(`request failed: ${r.url()}`));
  page.on('response', (r) => r.status() >= 400 && faults.push(`HTTP ${r.status()}: ${r.url()}`));
  await context.route('**/*', (route) => {
    const host = new URL(route.request().url()).hostname;
    if (host === '127.0.0.1') return route.continue();
    faults.push(`request to another host: ${route.request().url()}`);
    return route.abort();
  });
  t.after(async () => {
    await page.waitForTimeout(100); // late errors from the last step
    if (!page.isClosed()) {
      const violations = await page.evaluate(() => window.testViolations).catch(() => []);
      for (const v of violations || []) faults.push(`policy violation: ${v}`);
    }
    await context.close();
    assert.deepEqual(faults, [], 'the page logged faults');
  });
  return { page, context, faults };
}
