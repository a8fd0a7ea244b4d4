// Every text the page shows or gives to assistive technology, in one place so that it can be
// translated; the page's markup carries the Finnish ones only as its texts before the scripts run.
// The load and failure messages are in Finnish and English, as the page may not know its
// player's language when they appear.
(function (root) {
  'use strict';
  const fi = {
    // The page's labels (see applyTexts in page-logic.js).
    keys: 'Näppäimet',
    keyLeft: 'Nuoli vasemmalle',
    keyRight: 'Nuoli oikealle',
    again: 'Pelaa uudelleen',
    reader: 'Ruudunlukijatila',
    terminalInput: 'Pelin näppäimistösyöte',
    tooMuchOutput: 'Liikaa tekstiä luettavaksi kerralla: lue ruutu rivi riviltä.',
    focusHelp: 'Peli ottaa kaikki näppäimet, myös sarkaimen. Shift+Tab siirtää kohdistuksen pelistä ' +
      'sen alla oleviin näppäimiin, joista sarkain vie ruudunlukijatilaan ja Pelaa uudelleen ' +
      '-painikkeeseen. Napsautus sivun reunaan palauttaa kohdistuksen peliin.',
    panHint: 'Vieritä ruutua sivuttain, tai käännä laite vaakatasoon, niin koko ruutu näkyy kerralla.',
    // Messages in place of the game.
    loading: (received, total) =>
      `Ladataan Streetfoxia… ${kilobytes(received)} / ${kilobytes(total)} kt. ` +
      `Loading Streetfox… ${kilobytes(received)} of ${kilobytes(total)} kB.`,
    loadFailed: 'Streetfoxin lataus epäonnistui: lataa sivu uudelleen. ' +
      'Streetfox failed to load: reload the page.',
    fromFile: 'Streetfox ei toimi tiedostosta avattuna: sivu on jaettava http:n kautta, esimerkiksi ' +
      'komennolla make serve, ja avattava osoitteesta http://127.0.0.1:8000/. ' +
      'Streetfox does not run from a file: serve the page over http, for instance with make serve, ' +
      'and open http://127.0.0.1:8000/.',
    noWebAssembly: 'Tämä selain ei osaa WebAssemblyä, jota Streetfox tarvitsee. ' +
      'This browser has no WebAssembly, which Streetfox needs.',
  };

  function kilobytes(bytes) {
    return String(Math.round(bytes / 1024));
  }

  const api = { fi, texts: fi };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else root.streetfoxTexts = api;
})(this);
