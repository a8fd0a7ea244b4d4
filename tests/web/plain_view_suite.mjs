// The page's plain view in real headless browsers: after each step of a short game, played
// from the keyboard alone, the accessibility tree (Playwright's aria snapshot) holds the new
// lines in the log in order and no decorative row, the answer field by its name, and the focus
// in that field; switching back shows the grid of the same running game. The lines expected are
// the terminal edition's transcript of the same answers (streetfox --plain through a pipe).
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { withSiteAndBrowser } from './browser_support.mjs';

const root = fileURLToPath(new URL('../../', import.meta.url));
const game = process.env.STREETFOX_BINARY || root + 'build/streetfox';
const timeout = 30_000; // the intro and a loaded machine included

// The log's entries as the terminal edition writes them for `lines` of input: its lines, a
// separator for a clear's empty line; the pause's line is the page's button instead.
function expectedLog(lines) {
  const transcript = execFileSync(game, ['--plain'], {
    input: lines.map((l) => l + '\n').join(''),
    encoding: 'utf8',
  });
  return transcript
    .replace(/\n$/, '')
    .split('\n')
    .filter((line) => line !== '(Enter jatkaa)')
    .map((line) => (line === '' ? { separator: true } : line));
}

// The entries of the log in an aria snapshot of the plain view, and the rest of it.
function parseSnapshot(snapshot) {
  const entries = [];
  const rest = [];
  for (const line of snapshot.split('\n')) {
    const entry = line.match(/^ {4}- (paragraph|separator)(?:: (.*))?$/);
    if (!entry) rest.push(line.trim());
    else if (entry[1] === 'separator') entries.push({ separator: true });
    else entries.push(entry[2].startsWith('"') ? JSON.parse(entry[2]) : entry[2]);
  }
  return { entries, rest };
}

export function plainViewSuite({ name, type, options }) {
  describe(`${name}: the plain view`, { timeout: 180_000 }, () => {
    let browser;
    let url;
    withSiteAndBrowser({ type, options }, [[game, 'make']], (started, address) => {
      browser = started;
      url = address;
    });

    test('a short game read and played from the keyboard in the plain view', async (t) => {
      const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
      t.after(() => context.close());
      const page = await context.newPage();
      const faults = [];
      page.on('pageerror', (e) => faults.push(e.message));
      await page.goto(url);
      // [what the player does, the line of input that it gives the game]
      const steps = [
        ['type', 'Pekka'],
        ['type', '2'],
        ['enter', ''],
        ['type', '2'],
        ['button', ''],
        ['type', '3'],
      ];
      const expected = expectedLog(steps.map(([, line]) => line));
      const view = page.locator('#plain');
      await page.getByRole('checkbox', { name: 'Ruudunlukijatila' }).check();
      assert.equal(await page.locator('#screen').isVisible(), false, 'the grid is hidden');
      let seen = 0;
      for (let i = 0; i <= steps.length; ++i) {
        await page.waitForFunction(
          () => window.streetfox.waitingForInput || window.streetfox.exitStatus !== null,
          null,
          { timeout, polling: 50 },
        );
        const { entries, rest } = parseSnapshot(await view.ariaSnapshot());
        const what = i < steps.length ? `before step ${i} (${steps[i].join(' ')})` : 'at the end';
        assert.ok(entries.length > seen, `${what}: new lines in the log`);
        seen = entries.length;
        // The lines in order; at an answer the last one is its prompt, which its answer follows.
        const last = entries.length - 1;
        assert.deepEqual(entries.slice(0, last), expected.slice(0, last), what);
        if (typeof entries[last] === 'string')
          assert.ok(expected[last].startsWith(entries[last]), what);
        else assert.deepEqual(entries[last], expected[last], what);
        for (const entry of entries)
          assert.ok(
            typeof entry !== 'string' || !/[\u2500-\u259f]/.test(entry),
            `${what}: a decorative row`,
          );
        assert.ok(rest.includes('- log "Peli":'), what);
        assert.ok(rest.includes('- textbox "Vastaus"'), what);
        assert.equal(
          await page.evaluate(() => document.activeElement.id),
          'plain-answer',
          `${what}: the focus`,
        );
        if (i === steps.length) break;
        const [action, line] = steps[i];
        if (action === 'type') {
          await page.keyboard.type(line);
          await page.keyboard.press('Enter');
        } else if (action === 'enter') {
          assert.ok(rest.includes('- button "Jatka"'), `${what}: the pause's button`);
          await page.keyboard.press('Enter');
        } else {
          await page.keyboard.press('Tab');
          assert.equal(await page.evaluate(() => document.activeElement.id), 'plain-go');
          await page.keyboard.press('Enter');
        }
        if (i === 0) await page.keyboard.press('Shift'); // ends the intro, which runs in the page
        // Switching back, mid-game, shows the grid of the same game; and then the plain view again.
        if (i === 2) {
          await page.waitForFunction(() => window.streetfox.waitingForInput, null, {
            timeout,
            polling: 50,
          });
          await page.getByRole('checkbox', { name: 'Ruudunlukijatila' }).uncheck();
          assert.ok(await page.locator('#screen').isVisible());
          assert.equal(await view.isVisible(), false);
          const title = await page.evaluate(() =>
            window.streetfox.terminal.buffer.active.getLine(5).translateToString(),
          );
          assert.match(title, /█ STREETFOX █/);
          assert.ok(
            await page.evaluate(
              () => document.activeElement === window.streetfox.terminal.textarea,
            ),
          );
          await page.getByRole('checkbox', { name: 'Ruudunlukijatila' }).check();
          await page.locator('#plain-answer').focus();
        }
      }
      assert.deepEqual(parseSnapshot(await view.ariaSnapshot()).entries, expected);
      assert.equal(await page.evaluate(() => window.streetfox.exitStatus), 0);
      assert.deepEqual(faults, []);
    });

    test("in English the plain view's own names are English too", async (t) => {
      const context = await browser.newContext();
      t.after(() => context.close());
      const page = await context.newPage();
      await page.goto(url + '?lang=en');
      await page.getByRole('checkbox', { name: 'Screen reader mode' }).check();
      await page.waitForFunction(() => window.streetfox.waitingForInput, null, {
        timeout,
        polling: 50,
      });
      const snapshot = await page.locator('#plain').ariaSnapshot();
      assert.match(snapshot, /^- region "Streetfox as text":$/m);
      assert.match(snapshot, /^ {2}- log "Game":$/m);
      assert.match(
        snapshot,
        /^ {4}- paragraph: "Tell me your name \(first name will do\.\.\) :"$/m,
      );
      assert.match(snapshot, /^ {2}- textbox "Answer"$/m);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'plain-answer');
    });
  });
}
