// Blinking text (SGR 5), which the web terminal keeps in its buffer but does not draw: a layer
// over the screen covers the blinking cells with their background every other phase. The cells
// are looked for only in the rows the terminal has just drawn, the layer is touched only when
// something blinks, and its timer runs only while blinking text is on the screen, so that a key's
// echo costs little here.
// @ts-check
(function (root) {
  'use strict';

  /**
   * Puts the layer over the screen of `term`, a web terminal of the grid's size drawn in the
   * colours of `theme`.
   * @param {import('@xterm/xterm').Terminal} term
   * @param {typeof import('./page-logic.js').grid} grid
   * @param {typeof import('./terminal.js').theme} theme
   */
  function attach(term, grid, theme) {
    const layer = document.createElement('canvas');
    layer.className = 'blink-layer';
    const screen = /** @type {HTMLElement} */ (term.element?.querySelector('.xterm-screen'));
    screen.appendChild(layer);
    const palette = [
      theme.black,
      theme.red,
      theme.green,
      theme.yellow,
      theme.blue,
      theme.magenta,
      theme.cyan,
      theme.white,
    ];
    /** @typedef {[number, number, string]} Blinking a cell's column, row and background */
    /** @type {Blinking[][]} */
    const blinkRows = Array.from({ length: grid.rows }, () => []); // by row
    /** @type {Blinking[]} */
    let blinking = []; // every blinking cell
    /** @type {ReturnType<typeof setInterval> | null} */
    let timer = null;
    let hidden = false;
    let drawn = false; // whether the layer covers any cell now

    function draw() {
      if (!drawn && !(hidden && blinking.length > 0)) return; // nothing shown, nothing to show
      const ratio = window.devicePixelRatio || 1;
      const width = screen.offsetWidth,
        height = screen.offsetHeight;
      if (
        layer.width !== Math.round(width * ratio) ||
        layer.height !== Math.round(height * ratio)
      ) {
        layer.width = Math.round(width * ratio);
        layer.height = Math.round(height * ratio);
        layer.style.width = width + 'px';
        layer.style.height = height + 'px';
      }
      const g = /** @type {CanvasRenderingContext2D} */ (layer.getContext('2d'));
      g.clearRect(0, 0, layer.width, layer.height);
      drawn = hidden && blinking.length > 0;
      if (!drawn) return;
      const cellWidth = layer.width / grid.columns,
        cellHeight = layer.height / grid.rows;
      for (const [x, y, colour] of blinking) {
        g.fillStyle = colour;
        g.fillRect(
          Math.floor(x * cellWidth),
          Math.floor(y * cellHeight),
          Math.ceil(cellWidth),
          Math.ceil(cellHeight),
        );
      }
    }

    // Looks for blinking cells again in the rows the terminal has just drawn.
    term.onRender(({ start, end }) => {
      const buffer = term.buffer.active;
      const cell = buffer.getNullCell();
      for (let y = Math.max(0, start); y <= Math.min(grid.rows - 1, end); ++y) {
        const row = blinkRows[y];
        row.length = 0;
        const line = buffer.getLine(y);
        if (!line) continue;
        for (let x = 0; x < grid.columns; ++x) {
          line.getCell(x, cell);
          if (!cell.isBlink() || (cell.getChars() || ' ') === ' ') continue;
          const bg = cell.isBgDefault()
            ? theme.background
            : palette[cell.getBgColor()] || theme.background;
          row.push([x, y, bg]);
        }
      }
      blinking = blinkRows.flat();
      if (blinking.length > 0 && timer === null) {
        timer = setInterval(() => {
          hidden = !hidden;
          draw();
        }, 450);
      } else if (blinking.length === 0 && timer !== null) {
        clearInterval(timer);
        timer = null;
        hidden = false;
      }
      draw();
    });
  }

  const api = { attach };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else root.streetfoxBlinkLayer = api;
})(this);
