// The page's plain view in real headless browsers, as a screen reader is given it: after each step
// of a short game, played from the keyboard alone, the log (Playwright's aria snapshot) has gained
// one entry for the wait, holding the wait's new lines in order, the answer first and no
// decorative row; what the live region announces (each entry added while the view is shown) is
// every line once, in order, and no entry changes after it was added. The lines expected are the
// terminal edition's transcript of the same answers (streetfox --plain through a pipe). Then the
// switch: the page's first Tab, the view read as it is turned on, the choice kept and asked for
// in the address.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { dumpTool, withSiteAndBrowser } from './browser_support.mjs';

const root = fileURLToPath(new URL('../../', import.meta.url));
const game = process.env.STREETFOX_BINARY || root + 'build/streetfox';
const timeout = 30_000; // the intro and a loaded machine included
const pauseNote = 'Sarkain vie Jatka-painikkeeseen.';
const endNote =
  'Peli on päättynyt. Sarkain vie Pelaa uudelleen -painikkeeseen, joka aloittaa uuden pelin.';

// A paragraph's text as the aria snapshot gives it: its lines joined, blanks collapsed.
const spoken = (lines) =>
  lines
    .filter((line) => line !== '')
    .join(' ')
    .replace(/\s+/g, ' ')
    .trim();

// The log's entries, as spoken, for `answers` (the lines of input) in the terminal edition's
// transcript: an entry ends at a wait, its prompt (which the answer then follows, first in the
// next entry) or its pause line with the page's note, after the thanks for the name (a timed
// pause follows it) and after the intro's line; the last one ends with the page's words for the
// end. This game's prompts end in ":" or are "?".
function expectedEntries(answers) {
  const transcript = execFileSync(game, ['--plain'], {
    input: answers.map((l) => l + '\n').join(''),
    encoding: 'utf8',
  });
  const typed = answers.filter((answer) => answer !== '');
  const entries = [];
  let entry = [];
  for (const line of transcript.replace(/\n$/, '').split('\n')) {
    const answer = typed[0];
    if (answer !== undefined && (line.endsWith(':' + answer) || line === '?' + answer)) {
      entries.push([...entry, line.slice(0, -answer.length)]);
      entry = [line];
      typed.shift();
    } else if (line === '(Enter jatkaa)') {
      entries.push([...entry, line, pauseNote]);
      entry = [];
    } else if (line.startsWith('(Alkukuva') || line === 'Kiitos...') {
      entries.push([...entry, line]);
      entry = [];
    } else entry.push(line);
  }
  entries.push([...entry, endNote]);
  return entries.map(spoken);
}

// The log's entries in an aria snapshot of the plain view, and the rest of it.
function parseSnapshot(snapshot) {
  const entries = [];
  const rest = [];
  for (const line of snapshot.split('\n')) {
    const entry = line.match(/^ {4}- paragraph(?:: (.*))?$/);
    if (!entry) rest.push(line.trim());
    else
      entries.push(
        entry[1] === undefined ? '' : entry[1].startsWith('"') ? JSON.parse(entry[1]) : entry[1],
      );
  }
  return { entries, rest };
}

// What the log's live region announces: each entry added while the view is shown, once the page
// has loaded (a screen reader is told of no change before), as its text;
// and any change made inside an entry already there, which would be announced apart from its
// entry; and the most entries added at once, of which a screen reader may speak the last alone.
// (Lines taken out of an entry are not announced: the log's additions only are.)
function recordAnnouncements() {
  const record = { heard: [], changed: [], together: 0 };
  window.plainRecord = record;
  addEventListener('DOMContentLoaded', () => {
    const log = document.getElementById('plain-log');
    const view = document.getElementById('plain');
    new MutationObserver((mutations) => {
      const before = record.heard.length;
      for (const mutation of mutations) {
        if (mutation.type === 'characterData') record.changed.push(mutation.target.textContent);
        else if (mutation.target !== log && mutation.addedNodes.length > 0)
          record.changed.push(mutation.target.textContent);
        else if (mutation.target === log && !view.hidden && document.readyState === 'complete')
          for (const node of mutation.addedNodes)
            record.heard.push(
              /** @type {HTMLElement} */ (node).innerText.replace(/\s+/g, ' ').trim(),
            );
      }
      record.together = Math.max(record.together, record.heard.length - before);
    }).observe(log, { childList: true, subtree: true, characterData: true });
  });
}

const waitForInput = (page) =>
  page.waitForFunction(
    () => window.streetfox.waitingForInput || window.streetfox.exitStatus !== null,
    null,
    { timeout, polling: 50 },
  );
const focused = (page) => page.evaluate(() => document.activeElement.id);

export function plainViewSuite({ name, type, options }) {
  describe(`${name}: the plain view`, { timeout: 180_000 }, () => {
    let browser;
    let url;
    const needs = [
      [game, 'make'],
      [dumpTool, 'make unit'],
    ];
    withSiteAndBrowser({ type, options }, needs, (started, address) => {
      browser = started;
      url = address;
    });
    async function open(t) {
      const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
      t.after(() => context.close());
      await context.addInitScript(recordAnnouncements);
      const page = await context.newPage();
      const faults = [];
      page.on('pageerror', (e) => faults.push(e.message));
      t.after(() => assert.deepEqual(faults, []));
      return { context, page };
    }

    test('a short game read and played from the keyboard: one entry for each wait, every line heard once and in order', async (t) => {
      const { page } = await open(t);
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
      const expected = expectedEntries(steps.map(([, line]) => line));
      const heard = [];
      const view = page.locator('#plain');
      await waitForInput(page);
      await page.getByRole('checkbox', { name: 'Ruudunlukijatila' }).check();
      assert.equal(await page.locator('#screen').isVisible(), false, 'the grid is hidden');
      // The live region: a log that announces additions, with no name of its own to be read with
      // each of them; the heading before it names it once.
      const log = page.locator('#plain-log');
      assert.equal(await log.getAttribute('role'), 'log');
      assert.equal(await log.getAttribute('aria-live'), 'polite');
      assert.equal(await log.getAttribute('aria-relevant'), 'additions');
      assert.equal(await log.getAttribute('aria-label'), null);
      assert.equal(await log.getAttribute('aria-labelledby'), null);
      let seen = 0;
      for (let i = 0; i <= steps.length; ++i) {
        await waitForInput(page);
        const what = i < steps.length ? `before step ${i} (${steps[i].join(' ')})` : 'at the end';
        // Between the first two waits come a timed pause and the intro, which have their entries.
        // The name question, made while the view was hidden, is read as the view is turned on.
        const made = i === 1 ? 3 : 1;
        heard.push(...expected.slice(seen, seen + made));
        await page.waitForFunction(
          (count) => window.plainRecord.heard.length >= count,
          heard.length,
          {
            timeout,
            polling: 50,
          },
        );
        const { entries, rest } = parseSnapshot(await view.ariaSnapshot());
        assert.deepEqual(entries, expected.slice(0, seen + made), `${what}: the log`);
        seen += made;
        assert.deepEqual(
          await page.evaluate(() => window.plainRecord),
          { heard, changed: [], together: 1 },
          `${what}: announced`,
        );
        for (const entry of entries)
          assert.doesNotMatch(entry, /[\u2500-\u259f]/, `${what}: a decorative row`);
        assert.ok(rest.includes('- log:'), what);
        assert.ok(rest.includes('- heading "Peli" [level=2]'), what);
        assert.ok(rest.includes('- textbox "Vastaus"'), what);
        assert.equal(await focused(page), 'plain-answer', `${what}: the focus`);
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
          assert.equal(await focused(page), 'plain-go');
          await page.keyboard.press('Enter');
        }
        if (i === 0) await page.keyboard.press('Shift'); // ends the intro, which runs in the page
        // Switching back, mid-game, shows the grid of the same game; and then the plain view
        // again, which reads the screen anew, in an entry of its own at the log's end.
        if (i === 2) {
          await waitForInput(page);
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
          heard.push(expected[seen]);
        }
      }
      assert.equal(seen, expected.length);
      assert.equal(await page.evaluate(() => window.streetfox.exitStatus), 0);
      // "Pelaa uudelleen", which the last entry names, is one Tab away.
      await page.keyboard.press('Tab');
      assert.equal(await focused(page), 'again');
    });

    test('a whole winning game in the plain view: each wait one entry, each heard once and as a whole', async (t) => {
      const { page } = await open(t);
      // The time of day reseeds the generator; the scripted game is played at 21:30.
      await page.clock.setFixedTime(new Date('2026-06-01T21:30:00Z'));
      await page.goto(url + '?view=text');
      // The grid's bursts as the plain view's lines: a key that ends a pause is Enter here.
      const bursts = JSON.parse(execFileSync(dumpTool, ['--winning'], { encoding: 'utf8' })).map(
        (burst) => burst.replace(/\r$/, '').replace('\x1b[D', ''),
      );
      // The name question, which came before the page had loaded, is read once it has.
      await page.waitForFunction(() => window.plainRecord.heard.length > 0, null, { timeout });
      for (const [i, line] of bursts.entries()) {
        await waitForInput(page);
        await page.keyboard.type(line);
        await page.keyboard.press('Enter');
        if (i === 0) await page.keyboard.press('Shift'); // ends the intro
      }
      await page.waitForFunction(() => window.streetfox.exitStatus !== null, null, { timeout });
      const { entries } = parseSnapshot(await page.locator('#plain').ariaSnapshot());
      const record = await page.evaluate(() => window.plainRecord);
      // Every entry of the log was heard, in order, each once and alone, and none changed.
      assert.deepEqual(record, { heard: entries, changed: [], together: 1 });
      assert.ok(entries.length > bursts.length, 'an entry at each wait');
      assert.ok(
        entries.some((entry) => entry.includes('Pääsit siis pelin läpi.')),
        'the win',
      );
      assert.ok(entries.at(-1).endsWith(endNote));
    });

    test("the page's first Tab reaches the switch, whose choice is kept, and the address asks for a view", async (t) => {
      const { context, page } = await open(t);
      await page.goto(url);
      await waitForInput(page);
      // From the page's start (the focus on the document itself), the first Tab.
      await page.evaluate(() => {
        document.body.tabIndex = -1;
        document.body.focus();
        document.body.removeAttribute('tabindex');
      });
      await page.keyboard.press('Tab');
      assert.equal(await focused(page), 'to-reader');
      const link = page.getByRole('link', { name: 'Ruudunlukijatila' });
      assert.ok((await link.boundingBox()).width > 20, 'shown while focused');
      await page.keyboard.press('Enter');
      assert.equal(await focused(page), 'plain-answer');
      assert.ok(await page.getByRole('checkbox', { name: 'Ruudunlukijatila' }).isChecked());
      assert.equal(await page.locator('#screen').isVisible(), false);
      // The view, turned on after the name question, reads it.
      const question = 'Kerropas nimesi (ihan etunimi riittää..) :';
      await page.waitForFunction(() => window.plainRecord.heard.length > 0, null, { timeout });
      assert.deepEqual(await page.evaluate(() => window.plainRecord.heard), [question]);
      // The next visit opens in the plain view, with its focus in the field and the question read.
      /** @param {string} address */
      async function visit(address, read = question) {
        const next = await context.newPage();
        await next.goto(address);
        await waitForInput(next);
        const plain = await next.locator('#plain').isVisible();
        assert.equal(await next.locator('#screen').isVisible(), !plain);
        assert.equal(await next.locator('#reader').isChecked(), plain);
        if (plain) {
          assert.equal(await focused(next), 'plain-answer');
          await next.waitForFunction(() => window.plainRecord.heard.length > 0, null, { timeout });
          assert.deepEqual(await next.evaluate(() => window.plainRecord.heard), [read]);
        } else {
          assert.ok(
            await next.evaluate(
              () => document.activeElement === window.streetfox.terminal.textarea,
            ),
          );
        }
        t.after(() => next.close());
        return { next, plain };
      }
      const { next } = await visit(url);
      assert.equal((await visit(url)).plain, true, 'the choice kept');
      assert.equal((await visit(url + '?view=grid')).plain, false, 'the address over the choice');
      await next.getByRole('checkbox', { name: 'Ruudunlukijatila' }).uncheck();
      assert.equal((await visit(url)).plain, false, 'the grid chosen again, and kept');
      assert.equal((await visit(url + '?view=text')).plain, true, 'the address asks for the view');
      assert.equal(
        (await visit(url + '?lang=en&view=text', 'Tell me your name (first name will do..) :'))
          .plain,
        true,
        'with the language',
      );
    });

    test("in English the plain view's own names are English too", async (t) => {
      const { page } = await open(t);
      await page.goto(url + '?lang=en');
      await page.getByRole('checkbox', { name: 'Screen reader mode' }).check();
      await waitForInput(page);
      const snapshot = await page.locator('#plain').ariaSnapshot();
      assert.match(snapshot, /^- region "Streetfox as text":$/m);
      assert.match(snapshot, /^ {2}- heading "Game" \[level=2\]$/m);
      assert.match(snapshot, /^ {2}- log:$/m);
      assert.match(
        snapshot,
        /^ {4}- paragraph: "Tell me your name \(first name will do\.\.\) :"$/m,
      );
      assert.match(snapshot, /^ {2}- textbox "Answer"$/m);
      assert.equal(await focused(page), 'plain-answer');
      const { plainPause, plainEnd } = await page.evaluate(() => window.streetfoxTexts.texts);
      assert.equal(plainPause, 'Tab reaches the Continue button.');
      assert.match(plainEnd, /^The game has ended\. Tab reaches the Play again button/);
    });
  });
}
