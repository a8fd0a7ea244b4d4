// The browser edition's public face: what the page (index.html) gives the scripts and the pages
// that embed it, on `window`. The page's own scripts are checked against it (web/tsconfig.json).

/** The running game, as the page shows it. */
interface Streetfox {
  /**
   * The web terminal (xterm.js) that shows the game's screen cell for cell, with the console's
   * columns and rows; null only until the page has opened it.
   */
  terminal: import('@xterm/xterm').Terminal | null;
  /**
   * The game's exit status once it has ended; null while it runs, also in a new run that
   * "Pelaa uudelleen" starts.
   */
  exitStatus: number | null;
  /**
   * Whether the console's cursor is shown, as the game last set it (DECTCEM), which the web
   * terminal itself does not tell.
   */
  cursorVisible: boolean;
  /**
   * Whether the game waits for input with no deadline: an answer, or a pause that only a key
   * ends.
   */
  waitingForInput: boolean;
}

/**
 * The running game: set as the page's scripts run, and missing only when they could not be
 * loaded.
 */
declare var streetfox: Streetfox | undefined;

/**
 * The language of the page and of the game, which reads it as it starts: "fi", or the code of
 * another language of the catalogues ("en") that the address asked for with `?lang=`.
 */
declare var streetfoxLanguage: string | undefined;
