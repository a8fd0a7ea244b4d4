// The browser edition in real headless browsers (Debian's Chromium, and Firefox ESR over
// WebDriver BiDi), served from 127.0.0.1 by a plain static server. Every screen is compared whole
// with the screen that the same game shows on the scripted console (web_screen_dump): text,
// colours and cursor, read from the web terminal's buffer, which is polled because the terminal
// parses what it is given asynchronously. Keys are sent only once the page says that the game
// waits for input with no deadline.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { chromium, firefox } from '../../web/node_modules/playwright-core/index.mjs';
import { serve } from './static_server.mjs';

const root = fileURLToPath(new URL('../../', import.meta.url));
const site = process.env.STREETFOX_SITE || root + 'build-web/site';
const dumpTool = process.env.STREETFOX_SCREEN_DUMP || root + 'build/tests/web_screen_dump';
const screenTimeout = 30_000;  // the intro and a loaded machine included

// Playwright drives Chromium over its own protocol and Debian's Firefox ESR over WebDriver
// BiDi (its "moz-" channels), so no browser of Playwright's own is needed.
export const browsers = {
  chromium: { name: 'Chromium', type: chromium, options: { executablePath: '/usr/bin/chromium' } },
  firefox: { name: 'Firefox ESR', type: firefox,
             options: { channel: 'moz-firefox', executablePath: '/usr/bin/firefox-esr' } },
};

// The screens after 0, 1, ... all of `bursts` on the scripted console (in Finnish, or `language`).
function expectedScreens(bursts, time, language) {
  const args = [...(language ? ['--language', language] : []), ...(time ? ['--time', time] : []),
                ...bursts];
  return execFileSync(dumpTool, args, { encoding: 'utf8' }).trim().split('\n').map((l) => JSON.parse(l));
}

// The page's screen in the form of web_screen_dump, from the web terminal's buffer.
function readScreen() {
  const api = window.streetfox;
  const buffer = api.terminal.buffer.active;
  const hex = '0123456789abcdef';
  const cell = buffer.getNullCell();
  const rows = [], fg = [], bg = [], blink = [];
  for (let y = 0; y < 25; ++y) {
    const line = buffer.getLine(y);
    let text = '', f = '', b = '', k = '';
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
    rows, fg, bg, blink,
  };
}

// What of a screen is compared: the cursor's place only where it is shown.
function comparable(screen) {
  const { visible, row, column } = screen.cursor;
  return { ...screen, cursor: visible ? { visible, row, column } : { visible } };
}

// Waits until the page shows `expected` and the game waits (or has ended as expected).
async function waitForScreen(page, expected, what) {
  const want = comparable(expected);
  try {
    await page.waitForFunction(([want, read, compare]) => {
      const api = window.streetfox;
      if (!api || !api.terminal) return false;
      const screen = eval(`(${compare})`)(eval(`(${read})`)());
      return JSON.stringify(screen) === JSON.stringify(want) && (want.ended || api.waitingForInput);
    }, [want, readScreen.toString(), comparable.toString()], { timeout: screenTimeout, polling: 50 });
  } catch (error) {
    const shown = comparable(await page.evaluate(readScreen));
    assert.deepEqual(shown, want, `${what}: the screen differs`);
    throw error;
  }
}

// Sends one burst of input as the keyboard's own keys.
async function typeBurst(page, burst) {
  const keys = { '\r': 'Enter', '\x1b[D': 'ArrowLeft', '\x1b[C': 'ArrowRight', '\x1b': 'Escape',
                 '\x03': 'Control+c', '\x7f': 'Backspace' };
  for (const token of burst.match(/\x1b\[[CD]|[\s\S]/g)) {
    if (keys[token]) await page.keyboard.press(keys[token]);
    else await page.keyboard.type(token);
  }
}

// Waits to see the page's blinking cells covered and then shown again.
async function seeBlinking(page) {
  for (const covered of [true, false]) {
    await page.waitForFunction((covered) => {
      const layer = document.querySelector('.blink-layer');
      const pixels = layer.getContext('2d').getImageData(0, 0, layer.width, layer.height).data;
      let any = false;
      for (let i = 3; i < pixels.length && !any; i += 4) any = pixels[i] !== 0;
      return any === covered;
    }, covered, { timeout: 10_000, polling: 50 });
  }
}

// Plays `bursts` from a page just opened, checking every screen on the way (and that blinking
// text blinks).
async function play(page, bursts, time, language) {
  const screens = expectedScreens(bursts, time, language);
  for (let i = 0; i < bursts.length; ++i) {
    await waitForScreen(page, screens[i], `before burst ${i} ${JSON.stringify(bursts[i])}`);
    if (screens[i].blink.some((row) => row.includes('*'))) await seeBlinking(page);
    await typeBurst(page, bursts[i]);
    // The intro after the name, which the first test watches whole, ends at a key; Shift, which
    // types nothing, does no harm if it comes after the intro.
    if (i === 0 && /^(Kerropas nimesi|Tell me your name)/.test(screens[0].rows[0]) && bursts[0].endsWith('\r'))
      await page.keyboard.press('Shift');
  }
  await waitForScreen(page, screens[bursts.length], 'at the end');
  return screens[bursts.length];
}

// The whole suite in one browser, with a server of its own.
export function browserSuite({ name, type, options }) {
  describe(name, { timeout: 300_000 }, () => {
    let browser;
    let server;
    let url;
    before(async () => {
      assert.ok(existsSync(site + '/index.html'), `no site in ${site}: make web`);
      assert.ok(existsSync(dumpTool), `no ${dumpTool}: make`);
      server = await serve(site);
      url = `http://127.0.0.1:${server.address().port}/`;
      browser = await type.launch({ ...options, headless: true, timeout: 60_000 });
    });
    after(async () => {
      if (browser) await browser.close();
      if (server) server.close();
    });

    // A new page with the game at the name question, and the faults it logs.
    async function open(t, contextOptions = {}) {
      const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, ...contextOptions });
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
        await page.waitForTimeout(100);  // late errors from the last step
        await context.close();
        assert.deepEqual(faults, [], 'the page logged faults');
      });
      return { page, context, faults };
    }

    test('the name question and the title are the terminal edition\'s, colours included', async (t) => {
      const { page } = await open(t);
      await page.goto(url);
      const screens = expectedScreens(['Pekka\r']);
      await waitForScreen(page, screens[0], 'the name question');
      assert.equal(await page.evaluate(() => window.streetfox.exitStatus), null);
      assert.equal(await page.evaluate(() => window.streetfox.cursorVisible), true);
      await typeBurst(page, 'Pekka\r');
      // The intro runs in the page, on the terminal's alternate screen.
      await page.waitForFunction(() => {
        const buffer = window.streetfox.terminal.buffer;
        return buffer.active === buffer.alternate && buffer.active.getLine(24).translateToString().includes('\u2580');
      }, null, { timeout: screenTimeout, polling: 20 });
      await waitForScreen(page, screens[1], 'the title');
      assert.equal(await page.evaluate(() => window.streetfox.exitStatus), null);
    });

    test('a whole winning game', async (t) => {
      // The time of day reseeds the generator; the scripted game is played at 21:30.
      const { page } = await open(t, { timezoneId: 'UTC' });
      await page.clock.setFixedTime(new Date('2026-06-01T21:30:00Z'));
      await page.goto(url);
      const bursts = JSON.parse(execFileSync(dumpTool, ['--winning'], { encoding: 'utf8' }));
      const screens = expectedScreens(bursts, '21:30:00');
      assert.ok(screens.some((s) => s.blink.some((row) => row.includes('*'))), 'a screen blinks');
      const end = await play(page, bursts, '21:30:00');
      assert.ok(end.ended && end.rows[9].startsWith('Pääsit siis pelin läpi.'));
      assert.equal(await page.evaluate(() => window.streetfox.exitStatus), 0);
      await assert.doesNotReject(page.getByRole('button', { name: 'Pelaa uudelleen' }).waitFor());
    });

    test('a death ends the game and leaves its last screen', async (t) => {
      const { page } = await open(t);
      await page.goto(url);
      const end = await play(page, ['Pekka\r', '1\r', '3\r', '2\r', '\x1b[D', '2\r', '2\r', '\x1b[D']);
      assert.ok(end.ended && end.rows[0].startsWith('Olet juuri sanomassa naiselle'));
      assert.equal(await page.evaluate(() => window.streetfox.exitStatus), 0);
    });

    test('Shift alone ends a pause and leaves nothing typed', async (t) => {
      const { page } = await open(t);
      await page.goto(url);
      const [atStory] = expectedScreens(['Pekka\r', '2\r']).slice(-1);
      const [afterLeft] = expectedScreens(['Pekka\r', '2\r', '\x1b[D']).slice(-1);
      await play(page, ['Pekka\r', '2\r']);
      assert.equal(atStory.cursor.visible, false, 'the story waits in a pause');
      await page.keyboard.down('Shift');
      await waitForScreen(page, afterLeft, 'after Shift');
      await page.keyboard.up('Shift');
      await page.waitForTimeout(300);  // a release would have ended the next pause too
      await waitForScreen(page, afterLeft, 'after releasing Shift');
    });

    test('every on-screen key acts as its key and gives the focus back', async (t) => {
      const { page } = await open(t);
      await page.goto(url);
      const steps = [
        ['type', 'abcd'], ['←', '\x1b[D'], ['←', '\x1b[D'], ['Del', '\x1b[3~'], ['Home', '\x1b[H'],
        ['Ins', '\x1b[2~'], ['type', 'x'], ['End', '\x1b[F'], ['→', '\x1b[C'], ['Ctrl+T', '\x14'],
        ['Esc', '\x1b'], ['type', 'Pekka'], ['Ctrl+T', '\x14'], ['Enter', '\r'], ['Ctrl+C', '\x03'],
      ];
      const screens = expectedScreens(steps.map(([button, bytes]) => (button === 'type' ? bytes : bytes)));
      const focused = () => document.activeElement === window.streetfox.terminal.textarea;
      for (let i = 0; i < steps.length; ++i) {
        const [button, bytes] = steps[i];
        await waitForScreen(page, screens[i], `before ${button}`);
        if (button === 'type') {
          await page.keyboard.type(bytes);
        } else {
          await page.getByRole('button', { name: button, exact: true }).click();
          assert.ok(await page.evaluate(focused), `the focus is back on the terminal after ${button}`);
        }
      }
      await waitForScreen(page, screens[steps.length], 'after Ctrl+C');
      assert.ok(screens[steps.length].rows.some((row) => row.includes('*Break*')));
    });

    test('the keyboard\'s own editing keys reach the line editor', async (t) => {
      const { page } = await open(t);
      await page.goto(url);
      // [the key pressed, the bytes the terminal edition's decoder gets for it]
      const steps = [
        ['type', 'one two three'], ['Control+ArrowLeft', '\x1b[1;5D'], ['Control+ArrowLeft', '\x1b[1;5D'],
        ['Control+ArrowRight', '\x1b[1;5C'], ['Home', '\x1b[H'], ['Delete', '\x1b[3~'], ['Insert', '\x1b[2~'],
        ['type', 'x'], ['End', '\x1b[F'], ['Backspace', '\x7f'], ['Control+ArrowLeft', '\x1b[1;5D'],
        ['Control+End', '\x1b[1;5F'], ['Escape', '\x1b'], ['type', 'Pekka'], ['Enter', '\r'],
      ];
      const screens = expectedScreens(steps.map(([key, bytes]) => (key === 'type' ? bytes : bytes)));
      for (let i = 0; i < steps.length; ++i) {
        const [key, bytes] = steps[i];
        await waitForScreen(page, screens[i], `before ${key}`);
        if (key === 'type') await page.keyboard.type(bytes);
        else await page.keyboard.press(key);
      }
      await waitForScreen(page, screens[steps.length], 'after Enter');
    });

    test('the break, then "Pelaa uudelleen" starts a fresh game', async (t) => {
      const { page } = await open(t);
      await page.goto(url);
      const end = await play(page, ['ab', '\x03', 'x']);
      assert.ok(end.ended && end.rows[0].endsWith('ab*Break*'));
      const again = page.getByRole('button', { name: 'Pelaa uudelleen' });
      await again.click();
      assert.equal(await page.evaluate(() => window.streetfox.exitStatus), null);
      assert.ok(await page.evaluate(() => document.activeElement === window.streetfox.terminal.textarea));
      await assert.doesNotReject(again.waitFor({ state: 'hidden' }));
      // The same screens as the first run: fresh state and a fresh generator (the title's colours).
      await play(page, ['Pekka\r']);
    });

    test('the 80x25 screen stays whole and readable as the window changes', async (t) => {
      const { page } = await open(t);
      await page.goto(url);
      const [question] = expectedScreens([]);
      await waitForScreen(page, question, 'the name question');
      for (const [width, height] of [[360, 640], [640, 360], [800, 600], [1920, 1080], [1280, 800]]) {
        await page.setViewportSize({ width, height });
        // Whole: inside the window and above the key row. Readable: it uses most of the room.
        await page.waitForFunction(([width, height]) => {
          const screen = window.streetfox.terminal.element.querySelector('.xterm-screen').getBoundingClientRect();
          const keys = document.getElementById('keys').getBoundingClientRect();
          const inside = screen.left >= 0 && screen.top >= 0 && screen.right <= width && screen.bottom <= keys.top;
          const roomy = screen.width >= 0.75 * width || screen.height >= 0.6 * (keys.top);
          return inside && roomy;
        }, [width, height], { timeout: 10_000, polling: 50 });
        await waitForScreen(page, question, `at ${width}x${height}`);
      }
    });

    test('a paste of 100 KB goes through the line editor and the page stays alive', async (t) => {
      const { page } = await open(t);
      await page.goto(url);
      const paste = 'Pekka' + 'abc\u20ac'.repeat(16_700);  // the euro sign is refused
      const [question, pasted] = expectedScreens([paste]);
      await waitForScreen(page, question, 'the name question');
      await page.evaluate((paste) => {
        // The longest the page goes without running a timer while the game takes the paste.
        window.longestGap = 0;
        let last = performance.now();
        window.gapTimer = setInterval(() => {
          const now = performance.now();
          window.longestGap = Math.max(window.longestGap, now - last);
          last = now;
        }, 10);
        window.streetfox.terminal.paste(paste);
      }, paste);
      await waitForScreen(page, pasted, 'after the paste');
      const gap = await page.evaluate(() => { clearInterval(window.gapTimer); return window.longestGap; });
      assert.ok(gap < 750, `the page went ${gap} ms without a turn`);  // about 200 ms here, 900 without turns
      assert.equal(pasted.rows.slice(0, 4).join('').length - 'Kerropas nimesi (ihan etunimi riittää..) :'.length, 255);
    });

    test('tapping the screen on a phone focuses the terminal, which opens the keyboard', async (t) => {
      if (name !== 'Chromium') return t.skip('only Chromium emulates a touch phone');
      const { page } = await open(t, { viewport: { width: 360, height: 640 }, hasTouch: true, isMobile: true });
      await page.goto(url);
      await waitForScreen(page, expectedScreens([])[0], 'the name question');
      await page.evaluate(() => window.streetfox.terminal.blur());
      await page.tap('#screen .xterm-screen');
      assert.ok(await page.evaluate(() => document.activeElement === window.streetfox.terminal.textarea));
    });

    test('a failed load says so instead of a blank page', async () => {
      const context = await browser.newContext();
      const page = await context.newPage();
      await context.route('**/streetfox.wasm', (route) => route.fulfill({ status: 404, body: '' }));
      await page.goto(url);
      await assert.doesNotReject(page.getByText('Streetfox failed to load', { exact: false }).waitFor());
      assert.equal(await page.locator('#screen').isVisible(), false);
      await context.close();
    });

    test('without WebAssembly the page says so', async (t) => {
      const { page } = await open(t);
      await page.addInitScript(() => { delete window.WebAssembly; });
      await page.goto(url);
      await assert.doesNotReject(page.getByText('WebAssembly', { exact: false }).first().waitFor());
      assert.ok(await page.locator('#message').isVisible());
      assert.equal(await page.locator('#screen').isVisible(), false);
      assert.equal(await page.getByRole('button', { name: 'Enter' }).isVisible(), false);
    });

    test('?lang=en plays the game in English and puts the page in English', async (t) => {
      const { page } = await open(t);
      await page.goto(url + '?lang=en');
      const end = await play(page, ['Pekka\r', '2\r', '\x1b[D', '3\r'], undefined, 'en');
      assert.ok(end.ended && end.rows.includes('* The latest games and updates'), end.rows.join('\n'));
      assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
      await assert.doesNotReject(page.getByRole('button', { name: 'Play again' }).waitFor());
      assert.equal(await page.getByText('Screen reader mode').count(), 1);
      assert.equal(await page.getByRole('toolbar', { name: 'Keys' }).count(), 1);
      const current = page.getByRole('navigation', { name: 'Language' }).locator('[aria-current]');
      assert.equal(await current.textContent(), 'In English');
    });

    test('the switch "Suomeksi | In English" starts a new run in the other language', async (t) => {
      const { page } = await open(t);
      await page.goto(url);
      const [finnish] = expectedScreens([]);
      const [english] = expectedScreens([], undefined, 'en');
      await waitForScreen(page, finnish, 'the Finnish name question');
      assert.equal(await page.getByRole('navigation', { name: 'Kieli' }).textContent(),
                   'Suomeksi | In English');
      await typeBurst(page, 'Pek');  // a run under way, which the switch leaves for a new one
      await page.getByRole('link', { name: 'In English' }).click();
      await page.waitForURL((address) => address.searchParams.get('lang') === 'en');
      await waitForScreen(page, english, 'the English name question');
      await page.getByRole('link', { name: 'Suomeksi' }).click();
      await page.waitForURL((address) => !address.searchParams.has('lang'));
      await waitForScreen(page, finnish, 'the Finnish name question again');
      assert.equal(await page.evaluate(() => document.documentElement.lang), 'fi');
    });
  });
}
