// The parts of the page that have logic of their own, apart from the browser so that Node can
// test them: the grid's size, the bytes of the on-screen keys, modifier key presses in the
// progressive keyboard protocol's form, the key that moves the focus out of the game, the font
// size that fits the grid into the window (never below a readable size), and how far to scroll a
// grid larger than the window to show the cursor.
// @ts-check
(function (root) {
  'use strict';
  /** @typedef {{ width: number, height: number }} Size */

  // The game's screen, the console's text grid, which the web terminal draws cell for cell.
  const grid = { columns: 80, rows: 25 };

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
  /** @type {Record<string, number>} */
  const modifierCodes = {
    ShiftLeft: 57441,
    ControlLeft: 57442,
    AltLeft: 57443,
    MetaLeft: 57444,
    OSLeft: 57444,
    ShiftRight: 57447,
    ControlRight: 57448,
    AltRight: 57449,
    MetaRight: 57450,
    OSRight: 57450,
  };
  /** @type {Record<string, number>} */
  const modifierKeys = {
    Shift: 57441,
    Control: 57442,
    Alt: 57443,
    Meta: 57444,
    OS: 57444,
    AltGraph: 57449,
  };

  /**
   * The bytes that tell the game a modifier went down alone (`CSI code u`), or null: for any
   * other key, a release, or a key held down repeating.
   * @param {Pick<KeyboardEvent, 'type' | 'repeat' | 'key' | 'code'>} event
   */
  function modifierPress(event) {
    if (event.type !== 'keydown' || event.repeat) return null;
    const byKey = modifierKeys[event.key];
    if (!byKey) return null;
    return '\x1b[' + (modifierCodes[event.code] || byKey) + 'u';
  }

  /**
   * The largest font size (whole pixels) at which the screen fits into `available`, given the
   * screen's size measured at font size `measuredAt`. The cells grow in proportion to the font.
   * @param {Size} available
   * @param {Size} measured
   * @param {number} measuredAt
   */
  function fittingFontSize(available, measured, measuredAt) {
    const scale = Math.min(available.width / measured.width, available.height / measured.height);
    return Math.max(4, Math.min(64, Math.floor(measuredAt * scale)));
  }

  // The smallest font size (CSS pixels) the screen is drawn in. Where the grid's columns do not
  // fit in it (a phone held upright), the screen is as wide as it is and scrolls sideways.
  const readableFontSize = 11;

  /**
   * The font size to try next, given the room, the screen's size measured at font size
   * `measuredAt`, and the smallest size found too big so far.
   * @param {Size} available
   * @param {Size} measured
   * @param {number} measuredAt
   * @param {number} tooBig
   */
  function nextFontSize(available, measured, measuredAt, tooBig) {
    const fits = measured.width <= available.width && measured.height <= available.height;
    let size = Math.min(fittingFontSize(available, measured, measuredAt), tooBig - 1);
    if (!fits) size = Math.min(size, measuredAt - 1);
    return Math.max(size, readableFontSize);
  }

  /**
   * The key that moves the focus out of the game to the keys below it (the game takes Tab and
   * every other key; Shift+Tab only beeps there): Shift+Tab going down, nothing else held.
   * @param {Pick<KeyboardEvent, 'type' | 'key' | 'shiftKey' | 'ctrlKey' | 'altKey' | 'metaKey'>}
   *   event
   */
  function movesFocusOut(event) {
    return (
      event.type === 'keydown' &&
      event.key === 'Tab' &&
      event.shiftKey &&
      !event.ctrlKey &&
      !event.altKey &&
      !event.metaKey
    );
  }

  /**
   * The scroll offset along one axis that shows the cell at `start` of size `cell` (and the cell
   * after it, where typing goes next) in a view of size `view` now scrolled to `scroll`, over
   * content of size `content`: unchanged when the cells are in view, else the start when they
   * fit there, else the cell in the middle of the view.
   * @param {number} start
   * @param {number} cell
   * @param {number} view
   * @param {number} scroll
   * @param {number} content
   */
  function scrollToShow(start, cell, view, scroll, content) {
    const end = Math.min(start + 2 * cell, content);
    if (start >= scroll && end <= scroll + view) return scroll;
    if (end <= view) return 0;
    return Math.max(0, Math.min(content - view, Math.round(start + cell / 2 - view / 2)));
  }

  const api = {
    grid,
    buttonBytes,
    modifierPress,
    fittingFontSize,
    readableFontSize,
    nextFontSize,
    movesFocusOut,
    scrollToShow,
  };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else root.streetfoxLogic = api;
})(this);
