// The browser edition in real headless browsers (Debian's Chromium, and Firefox ESR over
// WebDriver BiDi), served from 127.0.0.1 by a plain static server. Every screen is compared whole
// with the screen that the same game shows on the scripted console (web_screen_dump): text,
// colours and cursor, read from the web terminal's buffer, which is polled because the terminal
// parses what it is given asynchronously. Keys are sent only once the page says that the game
// waits for input with no deadline.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import {
  catalogueLanguages,
  withSiteAndBrowser,
  dumpTool,
  expectedScreens,
  openPage,
  play,
  screenTimeout,
  typeBurst,
  waitForScreen,
} from './browser_support.mjs';

export { browsers } from './browser_support.mjs';

// The whole suite in one browser, with a server of its own.
export function browserSuite({ name, type, options }) {
  describe(name, { timeout: 300_000 }, () => {
    let browser;
    let url;
    withSiteAndBrowser({ type, options }, [[dumpTool, 'make']], (started, address) => {
      browser = started;
      url = address;
    });

    const open = (t, contextOptions) => openPage(browser, t, contextOptions);

    test("the name question and the title are the terminal edition's, colours included", async (t) => {
      const { page } = await open(t);
      await page.goto(url);
      const screens = expectedScreens(['Pekka\r']);
      await waitForScreen(page, screens[0], 'the name question');
      assert.equal(await page.evaluate(() => window.streetfox.exitStatus), null);
      assert.equal(await page.evaluate(() => window.streetfox.cursorVisible), true);
      await typeBurst(page, 'Pekka\r');
      // The intro runs in the page, on the terminal's alternate screen.
      await page.waitForFunction(
        () => {
          const buffer = window.streetfox.terminal.buffer;
          return (
            buffer.active === buffer.alternate &&
            buffer.active.getLine(24).translateToString().includes('\u2580')
          );
        },
        null,
        { timeout: screenTimeout, polling: 20 },
      );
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
      assert.ok(
        screens.some((s) => s.blink.some((row) => row.includes('*'))),
        'a screen blinks',
      );
      const end = await play(page, bursts, '21:30:00');
      assert.ok(end.ended && end.rows[9].startsWith('Pääsit siis pelin läpi.'));
      assert.equal(await page.evaluate(() => window.streetfox.exitStatus), 0);
      await assert.doesNotReject(page.getByRole('button', { name: 'Pelaa uudelleen' }).waitFor());
    });

    test('a death ends the game and leaves its last screen', async (t) => {
      const { page } = await open(t);
      await page.goto(url);
      const end = await play(page, [
        'Pekka\r',
        '1\r',
        '3\r',
        '2\r',
        '\x1b[D',
        '2\r',
        '2\r',
        '\x1b[D',
      ]);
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
      await page.waitForTimeout(300); // a release would have ended the next pause too
      await waitForScreen(page, afterLeft, 'after releasing Shift');
    });

    test('every on-screen key acts as its key and gives the focus back', async (t) => {
      const { page } = await open(t);
      await page.goto(url);
      const steps = [
        ['type', 'abcd'],
        ['Nuoli vasemmalle', '\x1b[D'],
        ['Nuoli vasemmalle', '\x1b[D'],
        ['Del', '\x1b[3~'],
        ['Home', '\x1b[H'],
        ['Ins', '\x1b[2~'],
        ['type', 'x'],
        ['End', '\x1b[F'],
        ['Nuoli oikealle', '\x1b[C'],
        ['Ctrl+T', '\x14'],
        ['Esc', '\x1b'],
        ['type', 'Pekka'],
        ['Ctrl+T', '\x14'],
        ['Enter', '\r'],
        ['Ctrl+C', '\x03'],
      ];
      const screens = expectedScreens(
        steps.map(([button, bytes]) => (button === 'type' ? bytes : bytes)),
      );
      const focused = () => document.activeElement === window.streetfox.terminal.textarea;
      for (let i = 0; i < steps.length; ++i) {
        const [button, bytes] = steps[i];
        await waitForScreen(page, screens[i], `before ${button}`);
        if (button === 'type') {
          await page.keyboard.type(bytes);
        } else {
          await page.getByRole('button', { name: button, exact: true }).click();
          assert.ok(
            await page.evaluate(focused),
            `the focus is back on the terminal after ${button}`,
          );
        }
      }
      await waitForScreen(page, screens[steps.length], 'after Ctrl+C');
      assert.ok(screens[steps.length].rows.some((row) => row.includes('*Break*')));
    });

    test("the keyboard's own editing keys reach the line editor", async (t) => {
      const { page } = await open(t);
      await page.goto(url);
      // [the key pressed, the bytes the terminal edition's decoder gets for it]
      const steps = [
        ['type', 'one two three'],
        ['Control+ArrowLeft', '\x1b[1;5D'],
        ['Control+ArrowLeft', '\x1b[1;5D'],
        ['Control+ArrowRight', '\x1b[1;5C'],
        ['Home', '\x1b[H'],
        ['Delete', '\x1b[3~'],
        ['Insert', '\x1b[2~'],
        ['type', 'x'],
        ['End', '\x1b[F'],
        ['Backspace', '\x7f'],
        ['Control+ArrowLeft', '\x1b[1;5D'],
        ['Control+End', '\x1b[1;5F'],
        ['Escape', '\x1b'],
        ['type', 'Pekka'],
        ['Enter', '\r'],
      ];
      const screens = expectedScreens(
        steps.map(([key, bytes]) => (key === 'type' ? bytes : bytes)),
      );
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
      assert.ok(
        await page.evaluate(() => document.activeElement === window.streetfox.terminal.textarea),
      );
      await assert.doesNotReject(again.waitFor({ state: 'hidden' }));
      // The same screens as the first run: fresh state and a fresh generator (the title's colours).
      await play(page, ['Pekka\r']);
    });

    test('the screen fits the window, or scrolls where a readable size does not fit, with the keys below', async (t) => {
      const { page } = await open(t);
      await page.goto(url);
      const [question] = expectedScreens([]);
      await waitForScreen(page, question, 'the name question');
      // [window, whether the whole screen fits at a readable size, whether it is cut at the side]
      const sizes = [
        [360, 640, false, true],
        [640, 360, false, false],
        [800, 600, true, false],
        [1920, 1080, true, false],
        [1280, 800, true, false],
      ];
      for (const [width, height, whole, cut] of sizes) {
        await page.setViewportSize({ width, height });
        const layout = () =>
          page.evaluate(() => {
            const term = window.streetfox.terminal;
            const grid = term.element.querySelector('.xterm-screen').getBoundingClientRect();
            const box = document.getElementById('screen').getBoundingClientRect();
            const keys = document.getElementById('keys').getBoundingClientRect();
            return {
              font: term.options.fontSize,
              grid,
              box,
              keysTop: keys.top,
              keysBottom: keys.bottom,
              hint: !document.getElementById('pan-hint').hidden,
            };
          });
        // Whole: the grid is its box, inside the window, and uses most of the room; else the box
        // scrolls a grid of the readable size. Either way the keys follow right below the box, and
        // the hint to scroll sideways or turn the device shows when the grid is cut at the side.
        await page
          .waitForFunction(
            ([width, height, whole, cut]) => {
              const term = window.streetfox.terminal;
              const grid = term.element.querySelector('.xterm-screen').getBoundingClientRect();
              const box = document.getElementById('screen').getBoundingClientRect();
              const keys = document.getElementById('keys').getBoundingClientRect();
              const inside =
                box.left >= 0 && box.top >= 0 && box.right <= width && keys.bottom <= height;
              const below = keys.top >= box.bottom && keys.top - box.bottom <= 8;
              const fits = grid.width <= box.width + 0.5 && grid.height <= box.height + 0.5;
              const roomy = grid.width >= 0.75 * width || grid.height >= 0.6 * keys.top;
              const hint = !document.getElementById('pan-hint').hidden;
              return (
                inside &&
                below &&
                hint === cut &&
                (whole ? fits && roomy : !fits && term.options.fontSize === 11)
              );
            },
            [width, height, whole, cut],
            { timeout: 10_000, polling: 50 },
          )
          .catch(async (error) => {
            assert.fail(
              `at ${width}x${height}: ${JSON.stringify(await layout())}: ${error.message}`,
            );
          });
        await waitForScreen(page, question, `at ${width}x${height}`);
      }
    });

    test('a paste of 100 KB goes through the line editor and the page stays alive', async (t) => {
      const { page } = await open(t);
      await page.goto(url);
      const paste = 'Pekka' + 'abc\u20ac'.repeat(16_700); // the euro sign is refused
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
      const gap = await page.evaluate(() => {
        clearInterval(window.gapTimer);
        return window.longestGap;
      });
      assert.ok(gap < 750, `the page went ${gap} ms without a turn`); // about 200 ms here, 900 without turns
      assert.equal(
        pasted.rows.slice(0, 4).join('').length -
          'Kerropas nimesi (ihan etunimi riittää..) :'.length,
        255,
      );
    });

    test('tapping the screen on a phone focuses the terminal, which opens the keyboard', async (t) => {
      if (name !== 'Chromium') return t.skip('only Chromium emulates a touch phone');
      const { page } = await open(t, {
        viewport: { width: 360, height: 640 },
        hasTouch: true,
        isMobile: true,
      });
      await page.goto(url);
      await waitForScreen(page, expectedScreens([])[0], 'the name question');
      await page.evaluate(() => window.streetfox.terminal.blur());
      await page.tap('#screen .xterm-screen');
      assert.ok(
        await page.evaluate(() => document.activeElement === window.streetfox.terminal.textarea),
      );
    });

    test('a failed load says so instead of a blank page', async () => {
      const context = await browser.newContext();
      const page = await context.newPage();
      await context.route('**/streetfox.wasm', (route) => route.fulfill({ status: 404, body: '' }));
      await page.goto(url);
      await assert.doesNotReject(
        page.getByText('Streetfox failed to load', { exact: false }).waitFor(),
      );
      assert.equal(await page.locator('#screen').isVisible(), false);
      await context.close();
    });

    test('without WebAssembly the page says so', async (t) => {
      const { page } = await open(t);
      await page.addInitScript(() => {
        delete window.WebAssembly;
      });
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
      assert.ok(
        end.ended && end.rows.includes('* The latest games and updates'),
        end.rows.join('\n'),
      );
      assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
      await assert.doesNotReject(page.getByRole('button', { name: 'Play again' }).waitFor());
      assert.equal(await page.getByRole('checkbox', { name: 'Screen reader mode' }).count(), 1);
      assert.equal(await page.getByRole('link', { name: 'Screen reader mode' }).count(), 1);
      assert.equal(await page.getByRole('toolbar', { name: 'Keys' }).count(), 1);
      assert.equal(await page.getByRole('button', { name: 'Left arrow' }).count(), 1);
      assert.match(await page.locator('#focus-help').textContent(), /^The game takes every key/);
      const current = page.getByRole('navigation', { name: 'Language' }).locator('[aria-current]');
      assert.equal(await current.textContent(), 'In English');
    });

    test("the page's description and its web app manifest follow the page's language", async (t) => {
      const { page } = await open(t);
      const described = async (address) => {
        await page.goto(address);
        await page.locator('#language').waitFor();
        return page.evaluate(async () => {
          const link = document.querySelector('link[rel="manifest"]');
          const manifest = await (await fetch(link.getAttribute('href'))).json();
          const meta = document.querySelector('meta[name="description"]');
          return { description: meta.getAttribute('content'), manifest };
        });
      };
      const finnish = await described(url);
      assert.equal(finnish.manifest.lang, 'fi');
      assert.equal(finnish.manifest.description, finnish.description);
      for (const { code } of catalogueLanguages()) {
        const other = await described(`${url}?lang=${code}`);
        assert.notEqual(other.description, finnish.description, code);
        assert.equal(other.manifest.description, other.description, code);
        assert.equal(other.manifest.lang, code);
        assert.equal(other.manifest.start_url, `./?lang=${code}`);
      }
    });

    test('the switch lists every language and starts a new run in the other one', async (t) => {
      const { page } = await open(t);
      await page.goto(url);
      const [finnish] = expectedScreens([]);
      const [english] = expectedScreens([], undefined, 'en');
      await waitForScreen(page, finnish, 'the Finnish name question');
      assert.equal(
        await page.getByRole('navigation', { name: 'Kieli' }).textContent(),
        ['Suomeksi', ...catalogueLanguages().map((language) => language.name)].join(' | '),
      );
      await typeBurst(page, 'Pek'); // a run under way, which the switch leaves for a new one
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
