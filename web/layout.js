// The screen's layout: the font scaled so that the whole grid fits into the room the page leaves
// it, down to a readable size, fitted again whenever the page's size changes; where even that
// size does not fit (a phone held upright, or its keyboard open), the screen's box scrolls, and
// follows the cursor while it is shown and moves, with a hint to scroll sideways or turn the
// phone.
// @ts-check
(function (root) {
  'use strict';

  /**
   * The room the screen's box has in `main`: the page less the parts above and below it and the
   * column of parts beside it (where a short, wide window puts the keys). Parts laid over the
   * others take no room.
   * @param {HTMLElement} main
   * @param {HTMLElement} screenBox
   */
  function room(main, screenBox) {
    const style = getComputedStyle(main);
    const rowGap = parseFloat(style.rowGap) || 0;
    const columnGap = parseFloat(style.columnGap) || 0;
    let height = main.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
    let beside = 0;
    const box = screenBox.getBoundingClientRect();
    for (const part of /** @type {HTMLCollectionOf<HTMLElement>} */ (main.children)) {
      if (part === screenBox || part.offsetParent === null) continue; // not laid out
      if (getComputedStyle(part).position === 'absolute') continue; // over the others
      const at = part.getBoundingClientRect();
      if (at.left >= box.right - 1 || at.right <= box.left + 1) {
        beside = Math.max(beside, at.width + columnGap);
      } else height -= part.offsetHeight + rowGap;
    }
    const width =
      main.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight) - beside;
    return { width, height };
  }

  // After the next frame, in which the terminal measures its cells anew.
  const nextFrame = () =>
    new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));

  /**
   * Lays out the screen of `term`, in its box `screenBox`, in `main`; `panHint` shows while the
   * grid is cut at the side. `fit` fits it anew, as after a change of what else the page shows.
   * @param {{ main: HTMLElement, screenBox: HTMLElement, panHint: HTMLElement,
   *           term: import('@xterm/xterm').Terminal, face: Streetfox,
   *           logic: typeof import('./page-logic.js') }} parts
   */
  function create({ main, screenBox, panHint, term, face, logic }) {
    const { grid } = logic;
    // The grid's element, which the terminal sizes by its cells.
    const shownGrid = () =>
      /** @type {HTMLElement | null | undefined} */ (term.element?.querySelector('.xterm-screen'));

    // Keeps the cursor in view when the screen is larger than its box (a phone held upright, or
    // its keyboard open): follows the cursor while it is shown and moves. The sizes are those the
    // last fit measured, so that a key's echo forces no layout.
    /** @type {number | null} */
    let followed = null; // the cell of the cursor last followed
    /** @type {{ grid: [number, number], box: [number, number] } | null} widths and heights */
    let sizes = null;
    function followCursor() {
      if (!face.cursorVisible || !sizes) return;
      const buffer = term.buffer.active;
      const at = buffer.cursorX + grid.columns * buffer.cursorY;
      if (at === followed) return;
      followed = at;
      const [gridWidth, gridHeight] = sizes.grid,
        [boxWidth, boxHeight] = sizes.box;
      if (gridWidth <= boxWidth && gridHeight <= boxHeight) return; // all of it in view
      const cellWidth = gridWidth / grid.columns,
        cellHeight = gridHeight / grid.rows;
      const left = logic.scrollToShow(
        buffer.cursorX * cellWidth,
        cellWidth,
        boxWidth,
        screenBox.scrollLeft,
        gridWidth,
      );
      const top = logic.scrollToShow(
        buffer.cursorY * cellHeight,
        cellHeight / 2,
        boxHeight,
        screenBox.scrollTop,
        gridHeight,
      );
      if (left !== screenBox.scrollLeft) screenBox.scrollLeft = left;
      if (top !== screenBox.scrollTop) screenBox.scrollTop = top;
    }
    term.onRender(followCursor);

    // Scales the font so that the whole grid fits into the room it has, down to a readable size;
    // the screen's box scrolls where even that does not fit. The cells grow by whole pixels, so
    // it tries a size, measures the grid again, and never goes back to a size that was found too
    // big. The terminal measures its cells as soon as the size changes, so the sizes tried are
    // never drawn and the page does not move: only the one that fits is. Where a browser has not
    // measured them yet (the grid's size unchanged at a new font size), it looks again a frame
    // later.
    let fitting = false;
    let fitAgain = false;
    async function fit() {
      if (fitting) {
        fitAgain = true;
        return;
      }
      fitting = true;
      let tooBig = Infinity;
      term.options.letterSpacing = 0;
      /** @type {{ width: number, height: number, at: number } | null} */
      let before = null;
      for (let tries = 0; tries < 8; ++tries) {
        const available = room(main, screenBox);
        const shown = shownGrid();
        if (!shown || screenBox.hidden || available.width <= 0 || available.height <= 0) break;
        const measuredAt = /** @type {number} */ (term.options.fontSize);
        const measured = { width: shown.offsetWidth, height: shown.offsetHeight };
        if (
          before &&
          before.at !== measuredAt &&
          before.width === measured.width &&
          before.height === measured.height
        ) {
          await nextFrame();
          before = null;
          continue;
        }
        if (measured.width > available.width || measured.height > available.height) {
          tooBig = Math.min(tooBig, measuredAt);
        }
        const size = logic.nextFontSize(available, measured, measuredAt, tooBig);
        if (size === measuredAt) break;
        before = { ...measured, at: measuredAt };
        term.options.fontSize = size;
      }
      widen();
      const shown = shownGrid();
      sizes =
        shown && !screenBox.hidden
          ? {
              grid: [shown.offsetWidth, shown.offsetHeight],
              box: [screenBox.clientWidth, screenBox.clientHeight],
            }
          : null;
      panHint.hidden = !sizes || sizes.grid[0] <= sizes.box[0] + 1;
      followed = null;
      followCursor();
      fitting = false;
      if (fitAgain) {
        fitAgain = false;
        fit();
      }
    }
    // Where the whole grid fits and the room is wider than it (a phone held sideways, whose
    // height sets the font), the cells are widened, as far as the room allows and no wider than
    // the PC console's cells of 9 × 16 pixels: the screen then uses the width it has.
    function widen() {
      const shown = shownGrid();
      if (!shown || screenBox.hidden) return;
      const available = room(main, screenBox);
      const width = shown.offsetWidth,
        height = shown.offsetHeight;
      if (width > available.width || height > available.height) return;
      const cellWidth = width / grid.columns,
        cellHeight = height / grid.rows;
      // The terminal adds the spacing, rounded, to every cell in the screen's own pixels: the
      // widest that fits is worked out at once and tried, since every try redraws the glyphs.
      const pixels = window.devicePixelRatio || 1;
      const spare = Math.min(available.width / grid.columns, (cellHeight * 9) / 16) - cellWidth;
      let spacing = Math.max(0, Math.min(16, Math.floor(spare * pixels)));
      for (; spacing > 0; --spacing) {
        term.options.letterSpacing = spacing;
        if (shown.offsetWidth <= available.width) break;
      }
      if (spacing === 0) term.options.letterSpacing = 0;
    }
    new ResizeObserver(fit).observe(main);

    return { fit };
  }

  const api = { create };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else root.streetfoxLayout = api;
})(this);
