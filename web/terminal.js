// The web terminal as the PC text console: the grid's size, its 16 colours, the page's font and
// blinking underline cursor, drawn by the canvas renderer, which draws block glyphs itself,
// without hairlines between cells. It also follows two things of the game's output that the web
// terminal keeps to itself: whether the cursor is shown (DECTCEM), and the default cursor shape
// (DECSCUSR 0), which is the page's underline.
// @ts-check
(function (root) {
  'use strict';

  // The 16 colours of the PC text console.
  const theme = {
    background: '#000000',
    foreground: '#aaaaaa',
    cursor: '#aaaaaa',
    cursorAccent: '#000000',
    black: '#000000',
    red: '#aa0000',
    green: '#00aa00',
    yellow: '#aa5500',
    blue: '#0000aa',
    magenta: '#aa00aa',
    cyan: '#00aaaa',
    white: '#aaaaaa',
    brightBlack: '#555555',
    brightRed: '#ff5555',
    brightGreen: '#55ff55',
    brightYellow: '#ffff55',
    brightBlue: '#5555ff',
    brightMagenta: '#ff55ff',
    brightCyan: '#55ffff',
    brightWhite: '#ffffff',
  };

  /**
   * A web terminal of the grid's size, opened in `box`, that tells `cursorShown` whenever the
   * game shows or hides the cursor.
   * @param {HTMLElement} box
   * @param {typeof import('./page-logic.js').grid} grid
   * @param {(shown: boolean) => void} cursorShown
   */
  function open(box, grid, cursorShown) {
    const term = new Terminal({
      cols: grid.columns,
      rows: grid.rows,
      scrollback: 0,
      fontSize: 16,
      fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace',
      cursorStyle: 'underline',
      cursorBlink: true,
      cursorInactiveStyle: 'none',
      customGlyphs: true,
      drawBoldTextInBrightColors: false,
      minimumContrastRatio: 1,
      theme,
    });
    term.open(box);
    term.loadAddon(new CanvasAddon.CanvasAddon());

    // The web terminal tells no one whether its cursor is shown: follow the game's DECTCEM.
    const shownCursor = 25; // the mode's number: CSI ? 25 h shows the cursor, CSI ? 25 l hides it
    /** @param {boolean} visible */
    const cursorMode = (visible) => (/** @type {(number | number[])[]} */ params) => {
      if (params.some((p) => p === shownCursor || (Array.isArray(p) && p.includes(shownCursor))))
        cursorShown(visible);
      return false; // the terminal acts on it too
    };
    term.parser.registerCsiHandler({ prefix: '?', final: 'h' }, cursorMode(true));
    term.parser.registerCsiHandler({ prefix: '?', final: 'l' }, cursorMode(false));
    // The terminal's default cursor shape (DECSCUSR 0, as every end of the game asks for) is the
    // page's underline, not the web terminal's block.
    term.parser.registerCsiHandler({ intermediates: ' ', final: 'q' }, (params) => {
      if ((params[0] || 0) !== 0) return false;
      term.options.cursorStyle = 'underline';
      term.options.cursorBlink = true;
      return true;
    });
    return term;
  }

  const api = { theme, open };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else root.streetfoxTerminal = api;
})(this);
