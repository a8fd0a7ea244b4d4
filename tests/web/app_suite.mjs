// The page as a web app in real headless browsers: an upright phone at a real pixel ratio, play
// by keyboard alone (the focus out of the game and back), the question before leaving a game,
// the messages for a page opened from a file, a failed script and a slow load, the offline copy
// and its update, installability, and the Content-Security-Policy in force.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { serve } from './static_server.mjs';
import {
  withSiteAndBrowser,
  addReaders,
  expectedScreens,
  openPage,
  play,
  root,
  site,
  waitForScreen,
} from './browser_support.mjs';

const isFocused = (selector) =>
  document.activeElement ===
  (selector === 'terminal' ? window.streetfox.terminal.textarea : document.querySelector(selector));

// The cursor's cell and the screen's box, in the page's pixels.
function cursorInBox() {
  const term = window.streetfox.terminal;
  const grid = term.element.querySelector('.xterm-screen').getBoundingClientRect();
  const box = document.getElementById('screen').getBoundingClientRect();
  const width = grid.width / 80,
    height = grid.height / 25;
  const left = grid.left + term.buffer.active.cursorX * width,
    top = grid.top + term.buffer.active.cursorY * height;
  return (
    left >= box.left &&
    left + width <= box.right + 0.5 &&
    top >= box.top &&
    top + height <= box.bottom + 0.5
  );
}

// Waits until `predicate`, which may be async (unlike waitForFunction's), holds in the page.
async function waitInPage(page, predicate, arg, timeout = 20_000) {
  const until = Date.now() + timeout;
  while (!(await page.evaluate(predicate, arg))) {
    if (Date.now() > until) assert.fail(`timed out waiting for ${predicate}`);
    await new Promise((done) => setTimeout(done, 100));
  }
}

// Ends the game by the break: Ctrl+C (already sent when `sent`), then a key once the game waits.
async function endByBreak(page, sent = false) {
  if (!sent) await page.keyboard.press('Control+c');
  await page.waitForFunction(
    () =>
      window.streetfox.waitingForInput &&
      window.streetfox.terminal.buffer.active
        .getLine(1)
        .translateToString()
        .startsWith('Hit any key'),
    null,
    { timeout: 10_000 },
  );
  await page.keyboard.press('x');
  await page.waitForFunction(() => window.streetfox.exitStatus === 0, null, { timeout: 10_000 });
}

export function appSuite({ name, type, options }) {
  const chromium = name === 'Chromium';
  describe(`${name}: the page as a web app`, { timeout: 300_000 }, () => {
    let browser;
    let url;
    withSiteAndBrowser({ type, options }, [], (started, address) => {
      browser = started;
      url = address;
    });
    const open = (t, contextOptions) => openPage(browser, t, contextOptions);

    test('an upright phone at a real pixel ratio: a readable screen that follows the cursor, the keys below', async (t) => {
      // In Chromium a browser of its own whose screen really has 3 device pixels to a CSS pixel;
      // Firefox over WebDriver BiDi takes no pixel ratio, so there the phone's is 1.
      const phone = chromium
        ? await type.launch({
            ...options,
            headless: true,
            timeout: 60_000,
            args: ['--force-device-scale-factor=3'],
          })
        : browser;
      const ratio = chromium ? 3 : 1;
      const { page } = await openPage(phone, t, {
        viewport: { width: 390, height: 844 },
        ...(chromium ? { deviceScaleFactor: 3 } : {}),
      });
      if (chromium) t.after(() => phone.close());
      await page.goto(url);
      const [question, , typed] = expectedScreens(['Pekka', 'x'.repeat(30)]);
      await waitForScreen(page, question, 'the name question');
      const layout = await page.evaluate(() => {
        const term = window.streetfox.terminal;
        const grid = term.element.querySelector('.xterm-screen');
        const canvas = grid.querySelector('canvas');
        const box = document.getElementById('screen').getBoundingClientRect();
        const keys = document.getElementById('keys').getBoundingClientRect();
        return {
          ratio: devicePixelRatio,
          font: term.options.fontSize,
          gridWidth: grid.offsetWidth,
          gridHeight: grid.offsetHeight,
          canvas: [canvas.width, canvas.height],
          box: [box.left, box.right, box.bottom],
          keys: [keys.top, keys.bottom],
          hint: !document.getElementById('pan-hint').hidden,
        };
      });
      assert.equal(layout.ratio, ratio);
      assert.ok(layout.font >= 11, `a readable font: ${layout.font} px`);
      // The terminal draws every device pixel of its cells, none cropped.
      assert.ok(
        Math.abs(layout.canvas[0] - layout.gridWidth * ratio) <= ratio &&
          Math.abs(layout.canvas[1] - layout.gridHeight * ratio) <= ratio,
        JSON.stringify(layout),
      );
      assert.ok(layout.box[0] >= 0 && layout.box[1] <= 390, "the screen's box inside the window");
      assert.ok(
        layout.keys[0] - layout.box[2] <= 8 && layout.keys[0] >= layout.box[2],
        'the keys right below the screen',
      );
      assert.ok(layout.hint, 'the hint to scroll sideways or turn the phone');
      // Typing past the box's right edge scrolls it with the cursor, and a new prompt at the
      // left brings it back.
      await page.keyboard.type('Pekka');
      await page.keyboard.type('x'.repeat(30));
      await waitForScreen(page, typed, 'typed past the edge');
      await page.waitForFunction(cursorInBox, null, { timeout: 5_000 });
      assert.ok(await page.evaluate(() => document.getElementById('screen').scrollLeft > 0));
      await page.keyboard.press('Escape');
      await page.keyboard.type('Pekka');
      await page.keyboard.press('Enter');
      await page.keyboard.press('Shift');
      await page.waitForFunction(
        () =>
          window.streetfox.waitingForInput &&
          window.streetfox.cursorVisible &&
          window.streetfox.terminal.buffer.active.cursorX < 5,
        null,
        { timeout: 30_000 },
      );
      await page.waitForFunction(() => document.getElementById('screen').scrollLeft === 0, null, {
        timeout: 5_000,
      });
      // The phone's keyboard open (the page resized, as interactive-widget=resizes-content asks):
      // the keys stay in the window and the cursor in the box.
      await page.setViewportSize({ width: 390, height: 380 });
      await page.waitForFunction(
        () => {
          const keys = document.getElementById('keys').getBoundingClientRect();
          return (
            keys.bottom <= innerHeight &&
            document.getElementById('screen').getBoundingClientRect().height < 300
          );
        },
        null,
        { timeout: 5_000 },
      );
      await page.waitForFunction(cursorInBox, null, { timeout: 5_000 });
      assert.match(
        await page.locator('meta[name=viewport]').getAttribute('content'),
        /interactive-widget=resizes-content/,
      );
    });

    // Held upright the grid is cut at the side and the hint says to turn the phone; turned, the
    // whole screen shows: all 25 rows and 80 columns in the window, at least three quarters of
    // its width used, the keys beside the grid and inside the window, nothing of the page
    // scrolled away.
    test('a phone turned sideways shows the whole screen, wide, with the keys beside it', async (t) => {
      const { page } = await open(t, {
        viewport: { width: 390, height: 844 },
        ...(chromium ? { deviceScaleFactor: 3 } : {}),
      });
      await page.goto(url);
      await waitForScreen(page, expectedScreens([])[0], 'the name question');
      await page.locator('#pan-hint').waitFor({ state: 'visible', timeout: 10_000 });
      await page.setViewportSize({ width: 844, height: 390 });
      const layout = () =>
        page.evaluate(() => {
          const rect = (element) => element.getBoundingClientRect().toJSON();
          return {
            grid: rect(document.querySelector('.xterm-screen')),
            box: rect(document.getElementById('screen')),
            keys: rect(document.getElementById('keys')),
            below: rect(document.getElementById('below')),
            hint: !document.getElementById('pan-hint').hidden,
            page: [document.scrollingElement.scrollWidth, document.scrollingElement.scrollHeight],
            scrolled: [scrollX, scrollY],
          };
        });
      await page
        .waitForFunction(
          () => {
            const grid = document.querySelector('.xterm-screen').getBoundingClientRect();
            const box = document.getElementById('screen').getBoundingClientRect();
            return (
              grid.width <= box.width + 0.5 &&
              grid.height <= box.height + 0.5 &&
              grid.width >= 0.75 * innerWidth &&
              document.getElementById('pan-hint').hidden
            );
          },
          null,
          { timeout: 10_000, polling: 50 },
        )
        .catch(async (error) => assert.fail(`${JSON.stringify(await layout())}: ${error.message}`));
      const { grid, box, keys, below, page: size, scrolled } = await layout();
      const shown = JSON.stringify(await layout());
      assert.ok(box.top >= 0 && box.bottom <= 390 && box.left >= 0 && box.right <= 844, shown);
      for (const part of [keys, below]) {
        assert.ok(part.left >= grid.right && part.right <= 844 && part.bottom <= 390, shown);
      }
      assert.deepEqual(
        [size, scrolled],
        [
          [844, 390],
          [0, 0],
        ],
        shown,
      );
    });

    test('keyboard alone: Shift+Tab leaves the game, Tab reaches every control, the end focuses "Pelaa uudelleen"', async (t) => {
      const { page } = await open(t);
      await page.goto(url);
      const [question, tabbed] = expectedScreens(['\t']);
      await waitForScreen(page, question, 'the name question');
      // Tab is the game's: it types blanks and keeps the focus.
      await page.keyboard.press('Tab');
      await waitForScreen(page, tabbed, 'after Tab');
      assert.ok(await page.evaluate(isFocused, 'terminal'));
      // The instruction is the terminal input's description, and names the key.
      const described = await page.evaluate(() => {
        const input = window.streetfox.terminal.textarea;
        return [
          input.getAttribute('aria-label'),
          document.getElementById(input.getAttribute('aria-describedby')).textContent,
        ];
      });
      assert.equal(described[0], 'Pelin näppäimistösyöte');
      assert.match(described[1], /Shift\+Tab/);
      if (chromium) {
        const cdp = await page.context().newCDPSession(page);
        const { nodes } = await cdp.send('Accessibility.getFullAXTree');
        const input = nodes.find((n) => n.name && n.name.value === 'Pelin näppäimistösyöte');
        assert.ok(input, 'the input in the accessibility tree');
        const description = (input.description || {}).value || '';
        assert.match(description, /Shift\+Tab siirtää kohdistuksen/);
      }
      // Shift+Tab: to the first on-screen key; then Tab goes through them all to the switch.
      await page.keyboard.press('Shift+Tab');
      assert.ok(await page.evaluate(isFocused, '#keys button'));
      const order = [];
      for (let i = 0; i < 10; ++i) {
        order.push(
          await page.evaluate(
            () =>
              document.activeElement.getAttribute('aria-label') ||
              document.activeElement.textContent,
          ),
        );
        await page.keyboard.press('Tab');
      }
      assert.deepEqual(order, [
        'Esc',
        'Ins',
        'Del',
        'Home',
        'End',
        'Nuoli vasemmalle',
        'Nuoli oikealle',
        'Ctrl+T',
        'Ctrl+C',
        'Enter',
      ]);
      assert.ok(await page.evaluate(isFocused, '#reader'), 'the screen-reader switch');
      // A key pressed from the keyboard acts and gives the focus back to the game.
      await page.keyboard.press('Shift+Tab');
      await page.keyboard.press('Shift+Tab');
      assert.ok(await page.evaluate(isFocused, '[data-key="ctrl-c"]'));
      await page.keyboard.press('Enter'); // the break
      assert.ok(await page.evaluate(isFocused, 'terminal'));
      await endByBreak(page, true);
      // The end: the focus on "Pelaa uudelleen", and Enter there starts a new game.
      await page.waitForFunction(() => window.streetfox.exitStatus === 0, null, {
        timeout: 10_000,
      });
      await page.waitForFunction(isFocused, '#again', { timeout: 5_000 });
      await page.keyboard.press('Enter');
      await waitForScreen(page, question, 'a new game');
      assert.ok(await page.evaluate(isFocused, 'terminal'));
    });

    // Whatever route the focus took to a key (here Tab once round the page and back into the
    // terminal, then Shift+Tab), Enter and Space on it act once, and the keys typed after it
    // reach the game: "ab", ← from the key row, "x" makes "axb".
    test('Enter and Space act on a key reached after Tab has gone round the page', async (t) => {
      const screens = expectedScreens(['ab', '\x1b[D', 'x']);
      for (const press of ['Enter', 'Space']) {
        const { page } = await open(t);
        await page.goto(url);
        await waitForScreen(page, screens[0], 'the name question');
        await page.keyboard.type('ab');
        await waitForScreen(page, screens[1], `${press}: "ab"`);
        await page.keyboard.press('Shift+Tab');
        for (let tabs = 0; !(await page.evaluate(isFocused, 'terminal')); ++tabs) {
          assert.ok(tabs < 40, 'Tab comes round to the terminal');
          await page.keyboard.press('Tab');
        }
        await page.keyboard.press('Shift+Tab');
        assert.ok(await page.evaluate(isFocused, '[data-key="esc"]'), press);
        for (let i = 0; i < 5; ++i) await page.keyboard.press('Tab');
        assert.ok(await page.evaluate(isFocused, '[data-key="left"]'), press);
        await page.keyboard.press(press);
        await waitForScreen(page, screens[2], `${press}: ← once`);
        await page.keyboard.type('x');
        await waitForScreen(page, screens[3], `${press}: "x" after it`);
      }
    });

    test("a click on the page's margin gives the focus back to the game", async (t) => {
      const { page } = await open(t);
      await page.goto(url);
      const [question, typed] = expectedScreens(['Pe']);
      await waitForScreen(page, question, 'the name question');
      await page.keyboard.press('Shift+Tab');
      assert.ok(!(await page.evaluate(isFocused, 'terminal')));
      await page.mouse.click(1270, 790); // the corner, below and beside everything
      assert.ok(await page.evaluate(isFocused, 'terminal'));
      await page.keyboard.type('Pe');
      await waitForScreen(page, typed, 'the keys typed after the click');
    });

    test('leaving a game in progress asks first; before the first key and after the end it does not', async (t) => {
      const { page } = await open(t);
      await page.goto(url);
      await waitForScreen(page, expectedScreens([])[0], 'the name question');
      const asks = () =>
        page.evaluate(() => {
          const event = new Event('beforeunload', { cancelable: true });
          window.dispatchEvent(event);
          return event.defaultPrevented;
        });
      assert.equal(await asks(), false, 'nothing typed yet');
      await page.keyboard.type('P');
      assert.equal(await asks(), true, 'a game in progress');
      // The browser's own question, answered "stay".
      const dialogs = [];
      page.on('dialog', (dialog) => {
        dialogs.push(dialog.type());
        dialog.dismiss().catch(() => {});
      });
      if (chromium) {
        await page.close({ runBeforeUnload: true });
        await page.waitForTimeout(500);
        assert.deepEqual(dialogs, ['beforeunload']);
        assert.equal(page.isClosed(), false, 'the page stays');
      }
      await endByBreak(page);
      assert.equal(await asks(), false, 'after the end');
    });

    test('opened from a file, the page says it must be served over http and how', async () => {
      const context = await browser.newContext();
      const page = await context.newPage();
      await page.goto(pathToFileURL(join(site, 'index.html')).href);
      const text = page.locator('#message');
      await text.waitFor({ state: 'visible', timeout: 10_000 });
      assert.match(await text.textContent(), /http.*make serve/s);
      assert.equal(await page.locator('#keys').isVisible(), false);
      await context.close();
    });

    test('a script that fails to load, or a page whose files are all missing, says so in the page', async () => {
      const context = await browser.newContext();
      const page = await context.newPage();
      await context.route('**/streetfox-page.js', (route) =>
        route.fulfill({ status: 404, body: '' }),
      );
      await page.goto(url);
      await page
        .getByText('Streetfox failed to load', { exact: false })
        .waitFor({ timeout: 10_000 });
      assert.equal(await page.locator('#keys').isVisible(), false);
      // A sub-path without its trailing slash: every file it names is looked for one level up.
      const html = readFileSync(join(site, 'index.html'));
      await context.route('**/sub/game', (route) =>
        route.fulfill({ status: 200, contentType: 'text/html', body: html }),
      );
      await page.goto(url + 'sub/game');
      await page
        .getByText('Streetfoxin ohjelmaa ei saatu ladattua', { exact: false })
        .waitFor({ timeout: 10_000 });
      assert.equal(await page.locator('#keys').isVisible(), false);
      await context.close();
    });

    test('without any one script that it needs, the page says so and throws nothing', async () => {
      // Every script the page names but its translations and the language switch, without which
      // it runs in Finnish. Without the preload or the texts, the markup's own message shows.
      const page = readFileSync(join(site, 'index.html'), 'utf8');
      const needed = [...page.matchAll(/<script src="([^"]+)"/g)]
        .map((found) => found[1])
        .filter((script) => script !== 'page-texts.js' && script !== 'language-switch.js');
      assert.ok(needed.includes('streetfox-page.js') && needed.includes('game-host.js'));
      const context = await browser.newContext();
      try {
        for (const script of needed) {
          const tab = await context.newPage();
          const errors = [];
          tab.on('pageerror', (e) => errors.push(e.message));
          await tab.route('**/' + script, (route) => route.fulfill({ status: 404, body: '' }));
          await tab.goto(url);
          const said = ['preload.js', 'texts.js'].includes(script)
            ? 'Streetfoxin ohjelmaa ei saatu ladattua'
            : 'Streetfox failed to load';
          await tab.getByText(said, { exact: false }).waitFor({ timeout: 10_000 });
          assert.equal(await tab.locator('#keys').isVisible(), false, script);
          assert.equal(await tab.locator('#screen').isVisible(), false, script);
          assert.deepEqual(errors, [], script);
          await tab.close();
        }
      } finally {
        await context.close();
      }
    });

    test('a slow load shows the bytes loaded of the total until the game starts', async (t) => {
      const { page, context } = await open(t);
      let release;
      const held = new Promise((done) => {
        release = done;
      });
      await context.route('**/streetfox.wasm', async (route) => {
        await held;
        await route.continue();
      });
      await page.goto(url);
      const progress = page.locator('#progress');
      await progress.waitFor({ state: 'visible', timeout: 10_000 });
      await page.waitForFunction(() =>
        /Ladataan Streetfoxia… \d+ \/ \d+ kt/.test(document.getElementById('progress').textContent),
      );
      const [loaded, total] = (await progress.textContent())
        .match(/(\d+) \/ (\d+) kt/)
        .slice(1)
        .map(Number);
      assert.ok(loaded > 0 && loaded < total, `${loaded} of ${total} kB before the game's module`);
      release();
      await waitForScreen(page, expectedScreens([])[0], 'the name question');
      await progress.waitFor({ state: 'hidden', timeout: 5_000 });
    });

    // Slow 3G as Chromium's tools define it: 2 s from each request to its answer, 50 000 bytes a
    // second, from a host that compresses, as most do. A browser opens six connections to a
    // host, so the page must not make one request wait for another: the progress line shows one
    // round trip after the page has arrived and counts up, and the name question follows the
    // last bytes. A page that loads its scripts one after another, or parses its markup only
    // when they have all arrived, takes 10.5 s or more here; this one takes about 8.
    test(
      'on a slow network the progress line shows within one round trip and the game starts soon after',
      {
        skip: !chromium && 'network throttling is Chromium tooling',
      },
      async (t) => {
        const compressing = await serve(site, 0, { gzip: true });
        t.after(() => compressing.close());
        const { page, context } = await open(t);
        const cdp = await context.newCDPSession(page);
        await cdp.send('Network.enable');
        const roundTrip = 2000;
        await cdp.send('Network.emulateNetworkConditions', {
          offline: false,
          latency: roundTrip,
          downloadThroughput: 50_000,
          uploadThroughput: 50_000,
        });
        await page.addInitScript(() => {
          const seen = { progress: [], question: null };
          window.testLoad = seen;
          const look = () => {
            const progress = document.getElementById('progress');
            if (progress && progress.checkVisibility() && progress.textContent) {
              const last = seen.progress.at(-1);
              if (!last || last[1] !== progress.textContent)
                seen.progress.push([performance.now(), progress.textContent]);
            }
            const line = window.streetfox?.terminal?.buffer.active.getLine(0);
            if (line && line.translateToString(true).startsWith('Kerropas nimesi')) {
              seen.question = performance.now();
            } else requestAnimationFrame(look);
          };
          requestAnimationFrame(look);
        });
        await page.goto(`http://127.0.0.1:${compressing.address().port}/`, { waitUntil: 'commit' });
        await page.waitForFunction(() => window.testLoad.question !== null, null, {
          timeout: 60_000,
          polling: 100,
        });
        const { arrived, progress, question } = await page.evaluate(() => ({
          ...window.testLoad,
          arrived: performance.getEntriesByType('navigation')[0].responseEnd,
        }));
        const report = JSON.stringify({
          arrived: Math.round(arrived),
          progress: [progress[0], progress.length, progress.at(-1)],
          question: Math.round(question),
        });
        assert.ok(progress.length >= 3, `the progress line counts up: ${report}`);
        assert.ok(
          progress[0][0] <= arrived + roundTrip + 1500,
          `the progress line is late: ${report}`,
        );
        const counted = progress.map(([, text]) => Number(text.match(/(\d+) \/ \d+ kt/)[1]));
        assert.deepEqual(
          counted,
          [...counted].sort((a, b) => a - b),
          report,
        );
        // The goal is 8.5 s; the room above it is for a loaded machine.
        assert.ok(question <= 10_000, `the name question is late: ${report}`);
      },
    );

    // The grid is sized before it is first drawn: from its first frame to well after the name
    // question, the font and the screen's box keep one size, and (in Chromium, which reports
    // layout shifts) the page does not move.
    test('the start draws the grid once at its size: no font or box that changes, no layout shift', async (t) => {
      for (const viewport of [
        { width: 1280, height: 800 },
        { width: 1920, height: 1080 },
      ]) {
        const { page } = await open(t, { viewport });
        await page.addInitScript(() => {
          const seen = { sizes: [], frames: 0, shift: 0 };
          window.testStart = seen;
          if (PerformanceObserver.supportedEntryTypes.includes('layout-shift')) {
            new PerformanceObserver((list) => {
              for (const entry of list.getEntries()) seen.shift += entry.value;
            }).observe({ type: 'layout-shift', buffered: true });
          } else seen.shift = null;
          const look = () => {
            const grid = document.querySelector('.xterm-screen');
            const box = document.getElementById('screen');
            if (grid && window.streetfox?.terminal) {
              seen.frames += 1;
              const size = [
                window.streetfox.terminal.options.fontSize,
                grid.offsetWidth,
                grid.offsetHeight,
                box.clientWidth,
                box.clientHeight,
              ].join(' ');
              if (seen.sizes.at(-1) !== size) seen.sizes.push(size);
            }
            requestAnimationFrame(look);
          };
          requestAnimationFrame(look);
        });
        await page.goto(url);
        await waitForScreen(page, expectedScreens([])[0], 'the name question');
        const framesNow = await page.evaluate(() => window.testStart.frames);
        await page.waitForFunction((frames) => window.testStart.frames >= frames + 60, framesNow);
        const { sizes, shift } = await page.evaluate(() => window.testStart);
        const at = `${viewport.width} × ${viewport.height}`;
        assert.equal(sizes.length, 1, `${at}: font, grid and box: ${JSON.stringify(sizes)}`);
        if (chromium) assert.ok(shift <= 0.01, `${at}: layout shift ${shift}`);
      }
    });

    // One first-level heading names the page: heard over the grid, which fills the view, and
    // seen in the plain view. The plain view's log, which scrolls, is reached by Shift+Tab from
    // the field and scrolled by the keyboard.
    test("a heading names the page, and the plain view's log is reached and scrolled by keyboard", async (t) => {
      const { page } = await open(t, { viewport: { width: 800, height: 300 } });
      await page.goto(url);
      await waitForScreen(page, expectedScreens([])[0], 'the name question');
      const heading = page.getByRole('heading', { level: 1, name: 'Streetfox', exact: true });
      assert.equal(await page.locator('h1').count(), 1);
      const height = () => heading.evaluate((h) => h.getBoundingClientRect().height);
      assert.ok((await height()) <= 1, `a heading ${await height()} px high over the grid`);
      await page.getByRole('checkbox', { name: 'Ruudunlukijatila' }).check();
      assert.ok((await height()) >= 10, `a heading ${await height()} px high in the plain view`);
      const log = page.locator('#plain-log');
      await page.locator('#plain-answer').focus();
      await page.keyboard.type('Pekka');
      await page.keyboard.press('Enter');
      await log.getByText('Alkukuva', { exact: false }).waitFor({ timeout: 30_000 });
      await page.keyboard.press('Shift'); // ends the intro, or it ends by itself
      await page.waitForFunction(
        () => {
          const log = document.getElementById('plain-log');
          return log.scrollHeight > log.clientHeight + 10;
        },
        null,
        { timeout: 30_000, polling: 50 },
      );
      await page.keyboard.press('Shift+Tab');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'plain-log');
      // In the tab order by its own markup: Chromium and Firefox focus a scrolled region of
      // themselves, other browsers do not.
      assert.equal(await log.evaluate((element) => element.tabIndex), 0);
      await log.evaluate((element) => (element.scrollTop = 0));
      await page.keyboard.press('PageDown');
      await page.waitForFunction(() => document.getElementById('plain-log').scrollTop > 0, null, {
        timeout: 5_000,
      });
    });

    test('small things: the end moves nothing, leaves an underline cursor, Finnish names, 44 px keys, a description', async (t) => {
      const { page } = await open(t, { viewport: { width: 1920, height: 1080 } });
      await page.goto(url);
      await waitForScreen(page, expectedScreens([])[0], 'the name question');
      const where = () =>
        page.evaluate(() => [
          window.streetfox.terminal.options.fontSize,
          document.getElementById('keys').getBoundingClientRect().top,
        ]);
      const before = await where();
      await endByBreak(page);
      await page.getByRole('button', { name: 'Pelaa uudelleen' }).waitFor();
      await page.waitForTimeout(300); // a refit would come within frames
      assert.deepEqual(await where(), before, 'the font and the key row stay where they were');
      assert.equal(
        await page.evaluate(() => window.streetfox.terminal.options.cursorStyle),
        'underline',
      );
      for (const label of ['Nuoli vasemmalle', 'Nuoli oikealle']) {
        assert.equal(
          await page.getByRole('button', { name: label, exact: true }).count(),
          1,
          label,
        );
      }
      const keys = await page.evaluate(() =>
        [...document.querySelectorAll('#keys button, #again')].map((b) => {
          const style = getComputedStyle(b);
          return [b.getBoundingClientRect().height, style.touchAction];
        }),
      );
      for (const [height, touch] of keys) {
        assert.ok(height >= 44, `a key ${height} px high`);
        assert.equal(touch, 'manipulation');
      }
      assert.ok((await page.locator('meta[name=description]').getAttribute('content')).length > 40);
    });

    test('the policy is in force: a script put into the page is refused and reported', async (t) => {
      const { page, faults } = await open(t);
      await page.goto(url);
      await waitForScreen(page, expectedScreens([])[0], 'the name question');
      await page.evaluate(() => {
        const script = document.createElement('script');
        script.textContent = 'window.inlineRan = true;';
        document.head.append(script);
      });
      await page.waitForFunction(() => window.testViolations.length === 1, null, {
        timeout: 5_000,
      });
      assert.equal(await page.evaluate(() => window.inlineRan), undefined);
      assert.match((await page.evaluate(() => window.testViolations))[0], /script-src/);
      // The one this test caused, and the browser's report of it.
      await page.evaluate(() => {
        window.testViolations = [];
      });
      for (let i = faults.length - 1; i >= 0; --i)
        if (/Content.Security.Policy|script-src/i.test(faults[i])) faults.splice(i, 1);
    });

    // The page's own styles are all in its style sheet: the policy allows no style attribute and
    // no style element but those the web terminal adds as it runs (a page that ran here without
    // them, or with a style of its own refused, would report a violation as a fault).
    test('the policy allows no inline style of the page: a style attribute put into it is refused', async (t) => {
      const { page, faults } = await open(t);
      await page.goto(url);
      await waitForScreen(page, expectedScreens([])[0], 'the name question');
      const policy = await page
        .locator('meta[http-equiv="Content-Security-Policy"]')
        .getAttribute('content');
      assert.match(policy, /style-src 'self';/);
      const ownStyles = await page.evaluate(
        () =>
          [...document.querySelectorAll('style, [style]')].filter((e) => !e.closest('.xterm'))
            .length,
      );
      assert.equal(ownStyles, 0, 'styles in the markup');
      await page.evaluate(() => {
        document.body.insertAdjacentHTML('beforeend', '<p id="styled" style="color: red">x</p>');
      });
      await page.waitForFunction(() => window.testViolations.length === 1, null, {
        timeout: 5_000,
      });
      assert.match((await page.evaluate(() => window.testViolations))[0], /style-src-attr/);
      assert.notEqual(
        await page.locator('#styled').evaluate((p) => getComputedStyle(p).color),
        'rgb(255, 0, 0)',
      );
      // The one this test caused, and the browser's report of it.
      await page.evaluate(() => {
        window.testViolations = [];
      });
      for (let i = faults.length - 1; i >= 0; --i)
        if (/Content.Security.Policy|style-src/i.test(faults[i])) faults.splice(i, 1);
    });

    test('offline after one visit, and a new build taken on the next visit with the old cache dropped', async () => {
      // A copy of the site of its own, served from a port that stays the same when restarted.
      const copy = mkdtempSync(join(tmpdir(), 'streetfox-site-'));
      cpSync(site, copy, { recursive: true });
      let own = await serve(copy);
      const port = own.address().port;
      const at = `http://127.0.0.1:${port}/`;
      const context = await browser.newContext();
      await addReaders(context);
      try {
        const page = await context.newPage();
        await page.goto(at);
        await waitForScreen(page, expectedScreens([])[0], 'the name question');
        const cached = () =>
          page.evaluate(async () => {
            const names = await caches.keys();
            return Promise.all(
              names.map(async (name) => [name, (await (await caches.open(name)).keys()).length]),
            );
          });
        await waitInPage(page, async () => {
          const registration = await navigator.serviceWorker.getRegistration();
          return Boolean(
            registration && registration.active && registration.active.state === 'activated',
          );
        });
        const kept = await cached();
        assert.equal(kept.length, 1, JSON.stringify(kept));
        const [[first, count]] = kept;
        assert.match(first, /^streetfox-[0-9a-f]{16}$/);
        assert.ok(count >= 14, `${count} files kept: ${JSON.stringify(kept)}`);
        // No network: the page comes from the cache and plays to the title.
        own.closeAllConnections();
        await new Promise((done) => own.close(done));
        await page.reload();
        await play(page, ['Pekka\r']);
        // A new build, served again: the first visit installs it, the next one shows it.
        writeFileSync(
          join(copy, 'texts.js'),
          readFileSync(join(copy, 'texts.js'), 'utf8') + '\n// a new build\n',
        );
        execFileSync(process.execPath, [
          join(root, 'web/tools/finish_site.mjs'),
          copy,
          join(root, 'web'),
        ]);
        own = await serve(copy, port);
        await page.reload();
        await waitForScreen(page, expectedScreens([])[0], 'the name question, the old build');
        await waitInPage(
          page,
          async (first) => {
            const names = await caches.keys();
            return names.length === 1 && names[0] !== first;
          },
          first,
        );
        await page.reload();
        await waitForScreen(page, expectedScreens([])[0], 'the name question, the new build');
        const texts = await page.evaluate(async () =>
          (await (await fetch('texts.js')).text()).includes('a new build'),
        );
        assert.ok(texts, "the new build's files");
      } finally {
        await context.close();
        own.closeAllConnections();
        own.close();
        rmSync(copy, { recursive: true, force: true });
      }
    });

    // The worker keeps the files the page has just loaded from the browser's HTTP cache instead
    // of downloading them again: a first visit asks the host for each of them once, and in all
    // for little more than the page itself loads (twice as much before).
    test('a first visit downloads each file once: the worker keeps what the page has loaded', async (t) => {
      const counting = await serve(site);
      t.after(() => counting.close());
      const requested = [];
      counting.on('request', (request) => {
        const path = new URL(request.url, 'http://x').pathname.slice(1);
        requested.push(path === '' ? 'index.html' : path);
      });
      const context = await browser.newContext();
      t.after(() => context.close());
      await addReaders(context);
      const page = await context.newPage();
      await page.goto(`http://127.0.0.1:${counting.address().port}/`);
      await waitForScreen(page, expectedScreens([])[0], 'the name question');
      await waitInPage(page, async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return Boolean(registration && registration.active);
      });
      const kept = await page.evaluate(async () => {
        const [name] = await caches.keys();
        return (await (await caches.open(name)).keys()).length;
      });
      assert.ok(kept >= 14, `${kept} files kept`);
      // The tab's icon is the browser's own request, which Chromium keeps apart from the page's
      // HTTP cache, and may ask for again: 211 bytes.
      const twice = requested.filter(
        (file, i) => requested.indexOf(file) !== i && file !== 'favicon.svg',
      );
      assert.deepEqual(twice, [], `asked for twice: ${JSON.stringify(requested)}`);
      const size = (file) => statSync(join(site, file)).size;
      const served = requested.reduce((sum, file) => sum + size(file), 0);
      const html = readFileSync(join(site, 'index.html'), 'utf8');
      const weight = size('index.html') + Number(html.match(/data-load-bytes="(\d+)"/)[1]);
      assert.ok(served <= 1.2 * weight, `${served} bytes served for a page of ${weight}`);
    });

    test('installable: the manifest, its icons at their sizes, a worker that controls the page', async (t) => {
      const { page } = await open(t);
      await page.goto(url);
      await waitForScreen(page, expectedScreens([])[0], 'the name question');
      const manifest = await page.evaluate(async () =>
        (await fetch('manifest.webmanifest')).json(),
      );
      assert.equal(manifest.display, 'standalone');
      assert.equal(manifest.name, 'Streetfox');
      for (const icon of manifest.icons.filter((i) => i.type === 'image/png')) {
        const size = await page.evaluate(
          (src) =>
            new Promise((done, fail) => {
              const image = new Image();
              image.onload = () => done(`${image.naturalWidth}x${image.naturalHeight}`);
              image.onerror = fail;
              image.src = src;
            }),
          icon.src,
        );
        assert.equal(size, icon.sizes);
      }
      if (chromium) {
        // Chromium installs nothing from an incognito profile, as every new context is.
        const profile = mkdtempSync(join(tmpdir(), 'streetfox-profile-'));
        const context = await type.launchPersistentContext(profile, {
          ...options,
          headless: true,
          timeout: 60_000,
        });
        try {
          const installing = context.pages()[0] || (await context.newPage());
          await installing.goto(url);
          await waitInPage(
            installing,
            async () => (await navigator.serviceWorker.ready).active !== null,
          );
          const cdp = await context.newCDPSession(installing);
          const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
          assert.deepEqual(installabilityErrors, []);
        } finally {
          await context.close();
          rmSync(profile, { recursive: true, force: true });
        }
      }
    });
  });
}
