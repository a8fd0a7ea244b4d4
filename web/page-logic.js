// The parts of the page that have logic of their own, apart from the browser so that Node can
// test them: the bytes of the on-screen keys, modifier key presses in the progressive keyboard
// protocol's form, and the font size that fits the 80x25 screen into the window.
(function (root) {
  'use strict';

  // What each on-screen key sends, as the terminal's own keys do.
  const buttonBytes = {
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
  };

  // The protocol's key codes of the modifiers, by the browser's physical key code.
  const modifierCodes = {
    ShiftLeft: 57441, ControlLeft: 57442, AltLeft: 57443, MetaLeft: 57444, OSLeft: 57444,
    ShiftRight: 57447, ControlRight: 57448, AltRight: 57449, MetaRight: 57450, OSRight: 57450,
  };
  const modifierKeys = { Shift: 57441, Control: 57442, Alt: 57443, Meta: 57444, OS: 57444, AltGraph: 57449 };

  // The bytes that tell the game a modifier went down alone (`CSI code u`), or null: for any
  // other key, a release, or a key held down repeating.
  function modifierPress(event) {
    if (event.type !== 'keydown' || event.repeat) return null;
    const byKey = modifierKeys[event.key];
    if (!byKey) return null;
    return '\x1b[' + (modifierCodes[event.code] || byKey) + 'u';
  }

  // The largest font size (whole pixels) at which the screen fits into `available`, given the
  // screen's size measured at font size `measuredAt`. The cells grow in proportion to the font.
  function fittingFontSize(available, measured, measuredAt) {
    const scale = Math.min(available.width / measured.width, available.height / measured.height);
    return Math.max(4, Math.min(64, Math.floor(measuredAt * scale)));
  }

  const api = { buttonBytes, modifierPress, fittingFontSize };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else root.streetfoxLogic = api;
})(this);
