// The page's own logic under Node: the on-screen keys, modifier presses in the progressive
// keyboard protocol's form, and the font size that fits the screen into the window.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';

const logic = createRequire(import.meta.url)('../../web/page-logic.js');

test('the on-screen keys send what the terminal\'s own keys send', () => {
  assert.deepEqual(logic.buttonBytes, {
    esc: '\x1b', ins: '\x1b[2~', del: '\x1b[3~', home: '\x1b[H', end: '\x1b[F',
    left: '\x1b[D', right: '\x1b[C', 'ctrl-t': '\x14', 'ctrl-c': '\x03', enter: '\r',
  });
});

test('a modifier going down alone is sent as CSI code u; nothing else is', () => {
  const press = (key, code, more = {}) => logic.modifierPress({ type: 'keydown', key, code, repeat: false, ...more });
  const cases = [
    ['Shift', 'ShiftLeft', '\x1b[57441u'], ['Shift', 'ShiftRight', '\x1b[57447u'],
    ['Control', 'ControlLeft', '\x1b[57442u'], ['Control', 'ControlRight', '\x1b[57448u'],
    ['Alt', 'AltLeft', '\x1b[57443u'], ['AltGraph', 'AltRight', '\x1b[57449u'],
    ['Meta', 'MetaLeft', '\x1b[57444u'], ['Meta', 'MetaRight', '\x1b[57450u'],
    ['Shift', '', '\x1b[57441u'],  // a virtual keyboard tells no side
    ['a', 'KeyA', null], ['Enter', 'Enter', null], ['Escape', 'Escape', null], ['CapsLock', 'CapsLock', null],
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
    [{ width: 1272, height: 728 }, 24],  // desktop: height limits
    [{ width: 352, height: 528 }, 7],    // phone, portrait: width limits
    [{ width: 632, height: 288 }, 9],    // phone, landscape
    [{ width: 768, height: 475 }, 16],   // exactly the measured size
    [{ width: 100, height: 50 }, 4],     // never below a size the terminal can draw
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
