// The player's controls and the focus among them: the keys typed into the web terminal (a
// modifier pressed alone too, in the keyboard protocol's form), the on-screen keys below the
// screen, "Pelaa uudelleen", and the screen-reader switch, with the page's first link to it. The
// focus is the game's while it runs (the terminal, or the plain view's field) and "Pelaa
// uudelleen"'s after its end; Shift+Tab moves it out of the game to the keys, and a click in the
// page's margin gives it back. The switch's choice is kept for the next visit, and the address
// can ask for a view: ?view=text or ?view=grid.
// @ts-check
(function (root) {
  'use strict';

  /**
   * Connects the controls of the page's markup (#keys, #again, #reader) to the game: its input
   * goes to `send`, "Pelaa uudelleen" calls `restart`, and the switch shows the plain view or the
   * grid, after which `refit` fits the screen again. `face` (window.streetfox) tells whether the
   * game runs. Gives the way to focus the game.
   * @param {{ term: import('@xterm/xterm').Terminal, face: Streetfox,
   *           logic: typeof import('./page-logic.js'),
   *           plainView: ReturnType<typeof import('./plain-view.js').create>,
   *           send: (text: string) => void, restart: () => void, refit: () => void }} parts
   */
  function attach({ term, face, logic, plainView, send, restart, refit }) {
    /** @param {string} id */
    const byId = (id) => /** @type {HTMLElement} */ (document.getElementById(id));
    const keys = byId('keys');
    const again = byId('again');
    const reader = /** @type {HTMLInputElement} */ (byId('reader'));
    const toReader = byId('to-reader');

    // Gives the focus to the game while it runs, or to "Pelaa uudelleen" after its end.
    const focusGame = () => {
      if (face.exitStatus !== null) again.focus();
      else if (plainView.shown) plainView.focus();
      else term.focus();
    };

    term.onData((text) => send(text));
    term.attachCustomKeyEventHandler((event) => {
      if (logic.movesFocusOut(event)) {
        event.preventDefault();
        keys.querySelector('button')?.focus();
        return false;
      }
      const press = logic.modifierPress(event);
      if (press) send(press);
      return true;
    });
    for (const button of keys.querySelectorAll('button')) {
      const act = () => {
        send(logic.buttonBytes[/** @type {keyof typeof logic.buttonBytes} */ (button.dataset.key)]);
        focusGame();
      };
      button.addEventListener('click', act);
      // Enter and Space act as the key goes down, instead of through the browser's click: after
      // the focus has gone round the page by Tab and back into the terminal, Firefox gives a
      // button focused from there no click for them, and the keys after it would be lost.
      button.addEventListener('keydown', (event) => {
        if (event.key !== 'Enter' && event.key !== ' ') return;
        if (event.ctrlKey || event.altKey || event.metaKey || event.shiftKey) return;
        event.preventDefault();
        if (!event.repeat) act();
      });
    }
    again.addEventListener('click', () => {
      again.classList.add('unused');
      restart();
      focusGame();
    });
    // The screen-reader switch shows the plain view of the same running game instead of the grid.
    reader.addEventListener('change', () => {
      plainView.show(reader.checked);
      focusGame();
      refit();
      try {
        localStorage.setItem(viewKey, reader.checked ? 'text' : 'grid');
      } catch {
        // Nothing kept where the browser keeps nothing for the page.
      }
    });
    // The page's first link turns the switch on (the link's own address asks for the same view).
    toReader.addEventListener('click', (event) => {
      event.preventDefault();
      if (reader.checked) return focusGame();
      reader.checked = true;
      reader.dispatchEvent(new Event('change'));
    });
    // The view that the address asks for, or else the one chosen last.
    const asked = new URLSearchParams(location.search).get('view');
    let kept = null;
    try {
      kept = localStorage.getItem(viewKey);
    } catch {
      // As if nothing were kept.
    }
    if ((asked === 'text' || asked === 'grid' ? asked : kept) === 'text') {
      reader.checked = true;
      plainView.show(true);
      refit();
    } else reader.checked = false;
    // A click anywhere but on the screen, the plain view and the controls (the page's margin, the
    // hint) leaves the focus with the game, so that the keys typed next are not lost.
    document.addEventListener('mousedown', (event) => {
      const target = /** @type {Element} */ (event.target);
      if (event.button !== 0 || target.closest('button, input, label, a, .xterm, #plain')) return;
      event.preventDefault();
      focusGame();
    });
    return { focusGame };
  }

  // Where the switch's choice is kept.
  const viewKey = 'streetfox-view';

  const api = { attach };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else root.streetfoxControls = api;
})(this);
