// The page's own logic under Node: the on-screen keys, modifier presses in the progressive
// keyboard protocol's form, the font size that fits the screen into the window and its readable
// floor, the focus key, scrolling to the cursor, and the page's texts.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';

const logic = createRequire(import.meta.url)('../../web/page-logic.js');

test("the on-screen keys send what the terminal's own keys send", () => {
  assert.deepEqual(logic.buttonBytes, {
    esc: '\x1b',
    ins: '\x1b[2~',
    del: '\x1b[3~',
    home: '\x1b[H',
    end: '\x1b[F',
    left: '\x1b[D',
    right: '\x1b[C',
    'ctrl-t': '\x14',
    'ctrl-c': '\x03',
    enter: '\r',
  });
});

test('a modifier going down alone is sent as CSI code u; nothing else is', () => {
  const press = (key, code, more = {}) =>
    logic.modifierPress({ type: 'keydown', key, code, repeat: false, ...more });
  const cases = [
    ['Shift', 'ShiftLeft', '\x1b[57441u'],
    ['Shift', 'ShiftRight', '\x1b[57447u'],
    ['Control', 'ControlLeft', '\x1b[57442u'],
    ['Control', 'ControlRight', '\x1b[57448u'],
    ['Alt', 'AltLeft', '\x1b[57443u'],
    ['AltGraph', 'AltRight', '\x1b[57449u'],
    ['Meta', 'MetaLeft', '\x1b[57444u'],
    ['Meta', 'MetaRight', '\x1b[57450u'],
    ['Shift', '', '\x1b[57441u'], // a virtual keyboard tells no side
    ['a', 'KeyA', null],
    ['Enter', 'Enter', null],
    ['Escape', 'Escape', null],
    ['CapsLock', 'CapsLock', null],
  ];
  for (const [key, code, bytes] of cases) assert.equal(press(key, code), bytes, `${key} ${code}`);
  assert.equal(press('Shift', 'ShiftLeft', { repeat: true }), null, 'a held key repeating');
  assert.equal(press('Shift', 'ShiftLeft', { type: 'keyup' }), null, 'a release');
  assert.equal(press('Shift', 'ShiftLeft', { type: 'keypress' }), null);
});

test('the font size fits the measured screen into the room it has', () => {
  // Measured at 16 px: 80 cells of 9.6 px, 25 rows of 19 px.
  const measured = { width: 768, height: 475 };
  const cases = [
    [{ width: 1272, height: 728 }, 24], // desktop: height limits
    [{ width: 352, height: 528 }, 7], // phone, portrait: width limits
    [{ width: 632, height: 288 }, 9], // phone, landscape
    [{ width: 768, height: 475 }, 16], // exactly the measured size
    [{ width: 100, height: 50 }, 4], // never below a size the terminal can draw
    [{ width: 9999, height: 9999 }, 64],
  ];
  for (const [room, size] of cases) {
    assert.equal(logic.fittingFontSize(room, measured, 16), size, JSON.stringify(room));
    if (size > 4 && size < 64) {
      const scale = size / 16;
      assert.ok(measured.width * scale <= room.width && measured.height * scale <= room.height);
    }
  }
});

test('below a readable size the font stays at it, and the screen scrolls instead', () => {
  const measured = { width: 768, height: 475 }; // at 16 px
  const cases = [
    // [room, smallest size found too big, size]
    [{ width: 1272, height: 728 }, Infinity, 24],
    [{ width: 382, height: 640 }, Infinity, logic.readableFontSize], // a phone held upright
    [{ width: 632, height: 250 }, Infinity, logic.readableFontSize], // a phone's keyboard open
    [{ width: 1272, height: 728 }, 20, 19], // never a size found too big
  ];
  for (const [room, tooBig, size] of cases) {
    assert.equal(logic.nextFontSize(room, measured, 16, tooBig), size, JSON.stringify(room));
  }
  // At the readable size the fit ends, fitting or not.
  assert.equal(
    logic.nextFontSize({ width: 300, height: 200 }, { width: 528, height: 325 }, 11, 12),
    11,
  );
});

test('Shift+Tab alone moves the focus out of the game; Tab and other combinations stay keys', () => {
  const key = (more) => ({
    type: 'keydown',
    key: 'Tab',
    shiftKey: false,
    ctrlKey: false,
    altKey: false,
    metaKey: false,
    ...more,
  });
  assert.equal(logic.movesFocusOut(key({ shiftKey: true })), true);
  for (const more of [
    {},
    { shiftKey: true, ctrlKey: true },
    { shiftKey: true, altKey: true },
    { shiftKey: true, metaKey: true },
    { shiftKey: true, type: 'keyup' },
    { shiftKey: true, key: 'a' },
  ]) {
    assert.equal(logic.movesFocusOut(key(more)), false, JSON.stringify(more));
  }
});

test('the screen scrolls only as far as it must to show the cursor and the cell after it', () => {
  // [cursor start, cell, view, scroll, content, new scroll]
  const cases = [
    [60, 6, 380, 0, 480, 0], // in view: unchanged
    [60, 6, 380, 100, 480, 0], // out of view but within the first view: back to the start
    [400, 6, 380, 0, 480, 100], // past the right edge: to the middle, not beyond the content
    [300, 6, 200, 0, 480, 203], // past the edge: the cursor in the middle of the view
    [474, 6, 380, 100, 480, 100], // the last cell is in view
    [250, 13, 200, 100, 325, 100], // in view vertically
  ];
  for (const [start, cell, view, scroll, content, expected] of cases) {
    assert.equal(
      logic.scrollToShow(start, cell, view, scroll, content),
      expected,
      JSON.stringify([start, view, scroll]),
    );
  }
});

test("every text the page's markup names is in the texts", () => {
  const texts = createRequire(import.meta.url)('../../web/texts.js').texts;
  const page = readFileSync(new URL('../../web/index.html', import.meta.url), 'utf8');
  const named = [...page.matchAll(/data-(?:text|label)="([^"]+)"/g)].map((m) => m[1]);
  assert.ok(named.length >= 6);
  for (const name of named) assert.equal(typeof texts[name], 'string', name);
  assert.match(texts.loading(51200, 614400), /50 \/ 600 kt/);
});
