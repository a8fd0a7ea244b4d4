// The plain view, which the screen-reader switch shows instead of the web terminal's grid: the
// game's lines of text in a log that announces what is new, a labelled field for the answer, and
// a button for a pause, all from the keyboard, with the focus kept in the field. The game's
// module tells it what its screen gained at each wait (web::PlainNews); it answers with the
// keys the grid would have had.
(function (root) {
  'use strict';

  // A key that ends a pause and types nothing (Shift alone, in the keyboard protocol's form).
  const nothingTyped = '\x1b[57441u';
  // The log keeps the last this many entries.
  const logLimit = 500;

  // The keys of an answer line: its text without control characters, and Enter.
  function answerKeys(text) {
    return text.replace(/[\u0000-\u001f\u007f]/g, '') + '\r';
  }

  // Marks a Finnish text of the page for the catalogues.
  const pageText = (finnish) => finnish;
  // A text of the page in the page's language (window.streetfoxLanguage), from the catalogues.
  function inPageLanguage(finnish) {
    const texts = (root.streetfoxPageTexts || {})[root.streetfoxLanguage] || {};
    return texts[finnish] || finnish;
  }

  function create({ send, grid }) {
    const view = document.getElementById('plain');
    const log = document.getElementById('plain-log');
    const form = document.getElementById('plain-form');
    const field = document.getElementById('plain-answer');
    const pauseButton = document.getElementById('plain-go');
    // TRANSLATORS: the name of the page's plain-text view, for screen readers.
    view.setAttribute('aria-label', inPageLanguage(pageText('Streetfox tekstinä')));
    // TRANSLATORS: the name of the plain-text view's log of the game's lines.
    log.setAttribute('aria-label', inPageLanguage(pageText('Peli')));
    // TRANSLATORS: the label of the plain-text view's field where the answer is typed.
    form.querySelector('label').textContent = inPageLanguage(pageText('Vastaus'));
    // TRANSLATORS: the plain-text view's button that ends a pause.
    pauseButton.textContent = inPageLanguage(pageText('Jatka'));
    let waiting = null; // 'answer', 'pause', 'last', 'timed', or null
    let openPrompt = null; // the log's entry of the prompt that awaits its answer

    function add(element) {
      log.appendChild(element);
      while (log.childElementCount > logLimit) log.firstElementChild.remove();
      log.scrollTop = log.scrollHeight;
      return element;
    }
    function addLine(text) {
      const line = document.createElement('p');
      line.textContent = text;
      return add(line);
    }
    function setWaiting(what) {
      waiting = what;
      pauseButton.hidden = what !== 'pause' && what !== 'last';
    }

    // News from the game's module: web::PlainNews and its text.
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
      else if (waiting === 'pause' || waiting === 'timed') send(nothingTyped);
      else if (waiting === 'last') send('\r');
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

    // Shows the plain view (true) or the grid of the same running game.
    function show(plain) {
      view.hidden = !plain;
      for (const element of grid) element.hidden = plain;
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
