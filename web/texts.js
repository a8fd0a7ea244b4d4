// Every text the page's own scripts show or give to assistive technology, in one place and in the
// page's language, and the one lookup of them: pageText() marks a Finnish text for the catalogues
// (scripts/po) and gives it in the language that language-switch.js chose, from the catalogues'
// page texts (window.streetfoxPageTexts, made at build time), as tr() does in the game. The
// page's markup carries the Finnish ones only as its texts before the scripts run. In Finnish,
// the load and failure messages are also in English, as a visitor who meets them may read no
// Finnish.
// @ts-check
(function (root) {
  'use strict';
  const catalogues = root.streetfoxPageTexts || {};
  /**
   * A Finnish text of the page in the page's language, or in the language `code`.
   * @param {string} finnish
   * @param {string} [code]
   */
  const pageText = (finnish, code = root.streetfoxLanguage) =>
    (catalogues[code || 'fi'] || {})[finnish] || finnish; // Finnish has no catalogue
  /** @param {number} bytes */
  const kilobytes = (bytes) => String(Math.round(bytes / 1024));
  // TRANSLATORS: keep {received} and {total}, the kilobytes loaded and in all.
  const loading = pageText('Ladataan Streetfoxia… {received} / {total} kt.');

  // The page's labels, by the names its markup gives them: an element's text (data-text) or its
  // name for assistive technology (data-label, its aria-label).
  const labels = {
    keys: pageText('Näppäimet'),
    keyLeft: pageText('Nuoli vasemmalle'),
    keyRight: pageText('Nuoli oikealle'),
    again: pageText('Pelaa uudelleen'),
    reader: pageText('Ruudunlukijatila'),
    // TRANSLATORS: the name of the page's plain-text view, for screen readers.
    plainView: pageText('Streetfox tekstinä'),
    // TRANSLATORS: the heading of the plain-text view's log of the game's lines.
    plainLog: pageText('Peli'),
    // TRANSLATORS: the label of the plain-text view's field where the answer is typed.
    answer: pageText('Vastaus'),
    // TRANSLATORS: the plain-text view's button that ends a pause.
    pauseButton: pageText('Jatka'),
    focusHelp: pageText(
      // TRANSLATORS: a visually hidden instruction that screen readers read with the game's input.
      'Peli ottaa kaikki näppäimet, myös sarkaimen. Sivun ensimmäinen linkki, jonka sarkain tavoittaa sivun alusta, vie ruudunlukijatilaan. Shift+Tab siirtää kohdistuksen pelistä sen alla oleviin näppäimiin, joista sarkain vie ruudunlukijatilan valintaan ja pelin päätyttyä Pelaa uudelleen -painikkeeseen. Napsautus sivun reunaan palauttaa kohdistuksen peliin.',
    ),
    panHint: pageText(
      'Vieritä ruutua sivuttain, tai käännä laite vaakatasoon, niin koko ruutu näkyy kerralla.',
    ),
  };

  // The page's description, in its markup and in the web app manifest (the build writes one in
  // each language).
  const description = pageText(
    'Streetfox: suomenkielinen tekstiseikkailu, jossa keräät Leppävirralla 10 000 markkaa Paha Kurkolle. Pelataan selaimessa, myös puhelimella ja ilman verkkoa.',
  );

  const texts = {
    ...labels,
    // The plain-text view's own words in its log, for screen readers.
    // TRANSLATORS: said after the plain-text edition's line at a pause; "Jatka" is the button.
    plainPause: pageText('Sarkain vie Jatka-painikkeeseen.'),
    plainEnd: pageText(
      // TRANSLATORS: the plain-text view's last line; "Pelaa uudelleen" is the button.
      'Peli on päättynyt. Sarkain vie Pelaa uudelleen -painikkeeseen, joka aloittaa uuden pelin.',
    ),
    // The web terminal's own.
    terminalInput: pageText('Pelin näppäimistösyöte'),
    tooMuchOutput: pageText('Liikaa tekstiä luettavaksi kerralla: lue ruutu rivi riviltä.'),
    // The language switch: its name, and each language's name for itself.
    languageSwitch: pageText('Kieli'),
    /** @type {(code: string) => string} */
    // TRANSLATORS: the name of your language in the page's language switch, in your language, as
    // "Suomeksi" (in Finnish) is Finnish's: "In English", "På svenska".
    languageName: (code) => pageText('Suomeksi', code),
    // Messages in place of the game.
    /** @type {(received: number, total: number) => string} */
    loading: (received, total) =>
      loading.replace('{received}', kilobytes(received)).replace('{total}', kilobytes(total)),
    loadFailed: pageText(
      'Streetfoxin lataus epäonnistui: lataa sivu uudelleen. Streetfox failed to load: reload the page.',
    ),
    fromFile: pageText(
      'Streetfox ei toimi tiedostosta avattuna: sivu on jaettava http:n kautta, esimerkiksi komennolla make serve, ja avattava osoitteesta http://127.0.0.1:8000/. Streetfox does not run from a file: serve the page over http, for instance with make serve, and open http://127.0.0.1:8000/.',
    ),
    noWebAssembly: pageText(
      'Tämä selain ei osaa WebAssemblyä, jota Streetfox tarvitsee. This browser has no WebAssembly, which Streetfox needs.',
    ),
  };

  /**
   * Puts the labels into the page's markup, each where the markup names it.
   * @param {ParentNode} page
   */
  function label(page) {
    /** @param {string | null} name */
    const named = (name) => labels[/** @type {keyof typeof labels} */ (name)];
    for (const element of page.querySelectorAll('[data-text]')) {
      element.textContent = named(element.getAttribute('data-text'));
    }
    for (const element of page.querySelectorAll('[data-label]')) {
      element.setAttribute('aria-label', named(element.getAttribute('data-label')));
    }
    for (const element of page.querySelectorAll('meta[data-content="description"]')) {
      element.setAttribute('content', description);
    }
  }

  const api = { texts, label, description };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else root.streetfoxTexts = api;
})(this);
