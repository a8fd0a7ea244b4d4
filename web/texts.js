// Every text the page's own scripts show or give to assistive technology, in one place and in the
// page's language: each Finnish text is marked with pageText() for the catalogues (scripts/po)
// and looked up in the language that language-switch.js chose. The page's markup carries the
// Finnish ones only as its texts before the scripts run. In Finnish, the load and failure
// messages are also in English, as a visitor who meets them may read no Finnish.
(function (root) {
  'use strict';
  const catalogue = ((root && root.streetfoxPageTexts) || {})[root && root.streetfoxLanguage] || {};
  // A Finnish text of the page in the page's language.
  const pageText = (finnish) => catalogue[finnish] || finnish;
  const kilobytes = (bytes) => String(Math.round(bytes / 1024));
  // TRANSLATORS: keep {received} and {total}, the kilobytes loaded and in all.
  const loading = pageText('Ladataan Streetfoxia… {received} / {total} kt.');

  const texts = {
    // The page's labels, by the names its markup gives them (data-text, data-label).
    keys: pageText('Näppäimet'),
    keyLeft: pageText('Nuoli vasemmalle'),
    keyRight: pageText('Nuoli oikealle'),
    again: pageText('Pelaa uudelleen'),
    reader: pageText('Ruudunlukijatila'),
    terminalInput: pageText('Pelin näppäimistösyöte'),
    tooMuchOutput: pageText('Liikaa tekstiä luettavaksi kerralla: lue ruutu rivi riviltä.'),
    // TRANSLATORS: a visually hidden instruction that screen readers read with the game's input.
    focusHelp: pageText(
      'Peli ottaa kaikki näppäimet, myös sarkaimen. Shift+Tab siirtää kohdistuksen pelistä sen alla oleviin näppäimiin, joista sarkain vie ruudunlukijatilaan ja Pelaa uudelleen -painikkeeseen. Napsautus sivun reunaan palauttaa kohdistuksen peliin.',
    ),
    panHint: pageText(
      'Vieritä ruutua sivuttain, tai käännä laite vaakatasoon, niin koko ruutu näkyy kerralla.',
    ),
    // Messages in place of the game.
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

  const api = { texts };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else root.streetfoxTexts = api;
})(this);
