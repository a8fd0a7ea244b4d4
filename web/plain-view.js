// The plain view, which the screen-reader switch shows instead of the web terminal's grid: the
// game's lines of text in a log that announces what is new, a labelled field for the answer, and
// a button for a pause, all from the keyboard, with the focus kept in the field. The game's
// module tells it what its screen gained at each wait (web::PlainNews), which the log gains as
// one entry; shown, it reads the current screen anew; it answers with the keys the grid would
// have had. Its names and words come from texts.js, the names through the markup's data-text and
// data-label, as the page's other labels do.
// @ts-check
(function (root) {
  'use strict';

  /**
   * What an answer line types: its text without control characters, and Enter, as a terminal's
   * line would.
   * @param {string} text
   */
  function answerKeys(text) {
    return text.replace(/[\u0000-\u001f\u007f]/g, '') + '\r';
  }

  // The log keeps the last this many entries.
  const logLimit = 500;

  /** @param {string} id */
  const byId = (id) => /** @type {HTMLElement} */ (document.getElementById(id));

  /**
   * The plain view of the page's markup (#plain), which gives its answers to `send` as the text a
   * terminal types and ends a pause with `press` (a key, not any terminal's bytes for one); shown,
   * it hides the parts of the page that show the grid, `gridParts`. `notes` are the page's own
   * words at a pause (its button) and at the end.
   * @param {{ send: (keys: string) => void, press: (which: 'nothing' | 'enter') => void,
   *           gridParts: HTMLElement[], notes: { pause: string, end: string } }} parts
   */
  function create({ send, press, gridParts, notes }) {
    const view = byId('plain');
    const log = byId('plain-log');
    const form = byId('plain-form');
    const field = /** @type {HTMLInputElement} */ (byId('plain-answer'));
    const pauseButton = byId('plain-go');
    /** @type {'answer' | 'pause' | 'last' | 'timed' | null} */
    let waiting = null;
    // The log holds one paragraph for each wait: a screen reader announces each addition to a
    // live region, but of several additions close together it may speak the last alone. An entry
    // holds the wait's new lines, each a span, a clear a mark among them, and the page's words
    // for the wait; it is made whole and added at once, and its text never changes after (an
    // answer's line, the prompt and the answer, comes first in the next entry), so that nothing
    // is announced apart from its entry, nor after the entry that follows it.
    /** @type {Node[]} */
    let gathered = []; // the next entry's lines and marks
    let openPrompt = ''; // the prompt that awaits its answer

    /** @param {string} text */
    function line(text) {
      const span = document.createElement('span');
      span.textContent = text;
      return span;
    }
    // A clear: a rule between the lines, which a screen reader does not read.
    function clearMark() {
      const mark = document.createElement('span');
      mark.className = 'plain-clear';
      mark.setAttribute('aria-hidden', 'true');
      return mark;
    }
    /**
     * The page's own words in an entry; `hidden` only for a screen reader.
     * @param {string} text
     * @param {boolean} hidden
     */
    function note(text, hidden) {
      const span = line(text);
      span.className = hidden ? 'plain-note visually-hidden' : 'plain-note';
      return span;
    }
    /** @param {Node[]} parts */
    function entryOf(parts) {
      const entry = document.createElement('p');
      for (const part of parts) {
        const last = entry.lastChild;
        // A break after each line, before a mark too, so that lines never run together; after a
        // mark, whose rule ends its line, none.
        if (last && !isMark(last)) entry.appendChild(document.createElement('br'));
        entry.appendChild(part);
      }
      return entry;
    }
    /** @param {Node} node */
    const isMark = (node) => node instanceof HTMLElement && node.classList.contains('plain-clear');

    // Adds the gathered lines to the log as one entry.
    function flush() {
      if (gathered.length === 0) return;
      log.appendChild(entryOf(gathered));
      gathered = [];
      while (log.firstElementChild && log.childElementCount > logLimit) {
        log.firstElementChild.remove();
      }
      log.scrollTop = log.scrollHeight;
    }
    // Lines told without a wait (the intro's) make their entry once the module is done telling.
    let flushQueued = false;
    function flushSoon() {
      if (flushQueued) return;
      flushQueued = true;
      queueMicrotask(() => {
        flushQueued = false;
        flush();
      });
    }
    /**
     * Takes a line out of its entry, with its line break; an entry left empty goes.
     * @param {HTMLElement} span
     */
    function takeOut(span) {
      const entry = span.parentElement;
      const next = span.nextSibling;
      const before = span.previousSibling;
      if (next && next.nodeName === 'BR') next.remove();
      else if (before && before.nodeName === 'BR') before.remove();
      span.remove();
      if (entry && entry.childNodes.length === 0) entry.remove();
    }
    /** @param {typeof waiting} what */
    function setWaiting(what) {
      waiting = what;
      pauseButton.hidden = what !== 'pause' && what !== 'last';
    }

    /**
     * News from the game's module: web::PlainNews and its text.
     * @param {number} kind
     * @param {string} text
     */
    function tell(kind, text) {
      switch (kind) {
        case 0: // a line; an empty one is a clear
          gathered.push(text === '' ? clearMark() : line(text));
          flushSoon();
          break;
        case 1: // an answer is awaited
          openPrompt = text;
          if (text !== '') gathered.push(line(text));
          flush();
          setWaiting('answer');
          break;
        case 2: // a pause, with the line that the plain edition writes for it
        case 3:
          gathered.push(line(text), note(notes.pause, true));
          flush();
          setWaiting(kind === 2 ? 'pause' : 'last');
          break;
        case 4:
          flush();
          setWaiting('timed');
          break;
        case 5: // the answer as the game took it: its line comes first in the next entry
          if (openPrompt + text !== '') gathered.push(line(openPrompt + text));
          openPrompt = '';
          setWaiting(null);
          break;
        case 6:
          gathered.push(note(notes.end, false));
          flush();
          setWaiting(null);
          break;
      }
    }

    // The current screen, the lines from the last clear on (and the page's words among them),
    // read anew as the view is shown, when a screen reader reads the log's additions only: they
    // move from their entries into one new entry at the log's end, so that the log still holds
    // each line once.
    function reread() {
      /** @type {Element[]} */
      const moved = [];
      for (let entry = log.lastElementChild; entry; entry = entry.previousElementSibling) {
        const spans = [...entry.children].filter((child) => child.nodeName === 'SPAN');
        let clear = spans.length - 1;
        while (clear >= 0 && !isMark(spans[clear])) --clear;
        moved.unshift(...spans.slice(Math.max(clear, 0)));
        if (clear >= 0) break;
      }
      if (moved.length === 0) return;
      for (const span of moved) takeOut(/** @type {HTMLElement} */ (span));
      log.appendChild(entryOf(moved));
      log.scrollTop = log.scrollHeight;
    }

    // Reads the current screen anew after the focus's own announcement, once the shown log is a
    // live region again, unless the log has gained an entry meanwhile, which was announced. The
    // entries that come after are announced as they come, but for those added before the page
    // has loaded, which a screen reader is not told of: the screen is read once it has.
    let readQueued = false;
    function readSoon() {
      if (readQueued) return;
      readQueued = true;
      const last = log.lastElementChild;
      setTimeout(() => {
        readQueued = false;
        if (!view.hidden && log.lastElementChild === last) reread();
      }, 100);
    }
    if (document.readyState !== 'complete') {
      const early = () => log.lastElementChild !== null;
      addEventListener('load', () => early() && !view.hidden && readSoon(), { once: true });
    }

    // Enter in the field gives the answer or ends the pause; the pause's button ends it too.
    function go() {
      if (waiting === 'answer') send(answerKeys(field.value));
      else if (waiting === 'pause' || waiting === 'timed') press('nothing');
      else if (waiting === 'last') press('enter');
      else return;
      if (waiting !== 'timed') setWaiting(null);
      field.value = '';
    }
    form.addEventListener('submit', (event) => {
      event.preventDefault();
      go();
    });
    pauseButton.addEventListener('click', () => {
      go();
      field.focus();
    });

    /**
     * Shows the plain view (true) or the grid of the same running game.
     * @param {boolean} plain
     */
    function show(plain) {
      view.hidden = !plain;
      for (const element of gridParts) element.hidden = plain;
      if (!plain) return;
      field.focus();
      if (log.lastElementChild !== null) readSoon();
    }

    return {
      tell,
      show,
      focus: () => field.focus(),
      get shown() {
        return !view.hidden;
      },
    };
  }

  const api = { create, answerKeys };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else root.streetfoxPlainView = api;
})(this);
