// The plain view, which the screen-reader switch shows instead of the web terminal's grid: the
// game's lines of text in a log that announces what is new, a labelled field for the answer, and
// a button for a pause, all from the keyboard, with the focus kept in the field. The game's
// module tells it what its screen gained at each wait (web::PlainNews); it answers with the
// keys the grid would have had. Its names come from texts.js through the markup's data-text and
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
   * it hides the parts of the page that show the grid, `gridParts`.
   * @param {{ send: (keys: string) => void, press: (which: 'nothing' | 'enter') => void,
   *           gridParts: HTMLElement[] }} parts
   */
  function create({ send, press, gridParts }) {
    const view = byId('plain');
    const log = byId('plain-log');
    const form = byId('plain-form');
    const field = /** @type {HTMLInputElement} */ (byId('plain-answer'));
    const pauseButton = byId('plain-go');
    /** @type {'answer' | 'pause' | 'last' | 'timed' | null} */
    let waiting = null;
    /** @type {HTMLElement | null} */
    let openPrompt = null; // the log's entry of the prompt that awaits its answer

    /** @param {HTMLElement} element */
    function add(element) {
      log.appendChild(element);
      while (log.firstElementChild && log.childElementCount > logLimit) {
        log.firstElementChild.remove();
      }
      log.scrollTop = log.scrollHeight;
      return element;
    }
    /** @param {string} text */
    function addLine(text) {
      const line = document.createElement('p');
      line.textContent = text;
      return add(line);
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
          if (text === '') add(document.createElement('hr'));
          else addLine(text);
          break;
        case 1: // an answer is awaited
          openPrompt = text === '' ? null : addLine(text);
          setWaiting('answer');
          break;
        case 2:
          setWaiting('pause');
          break;
        case 3:
          setWaiting('last');
          break;
        case 4:
          setWaiting('timed');
          break;
        case 5: // the answer as the game took it
          if (openPrompt) openPrompt.textContent += text;
          else if (text !== '') addLine(text);
          openPrompt = null;
          setWaiting(null);
          break;
        case 6:
          setWaiting(null);
          break;
      }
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
      if (plain) field.focus();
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
