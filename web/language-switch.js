// The page's language: Finnish, or another language of the catalogues with `?lang=CODE` in the
// address (`?lang=en`). It tells the game and texts.js (window.streetfoxLanguage, which the game
// reads as it starts), and adds the switch "Suomeksi | In English", which starts a new run in
// another language by loading the page again with its address; the switch's texts come from
// texts.js, which loads after this script and looks the language's texts up. Its look is in
// streetfox.css (#language).
// @ts-check
(function () {
  'use strict';
  const languages = ['fi', ...Object.keys(window.streetfoxPageTexts || {}).sort()];
  const requested = new URLSearchParams(window.location.search).get('lang');
  const language = requested !== null && languages.includes(requested) ? requested : 'fi';
  window.streetfoxLanguage = language;
  document.documentElement.lang = language;
  // The web app manifest in the page's language, which the build writes for each catalogue.
  function useManifest() {
    const link = document.querySelector('link[rel="manifest"]');
    if (link && language !== 'fi') link.setAttribute('href', `manifest-${language}.webmanifest`);
  }

  function addSwitch() {
    const texts = window.streetfoxTexts && window.streetfoxTexts.texts;
    if (!texts) return; // the page has failed, and shows no controls
    const nav = document.createElement('nav');
    nav.id = 'language';
    nav.setAttribute('aria-label', texts.languageSwitch);
    languages.forEach((code, i) => {
      if (i > 0) nav.append(' | ');
      const link = document.createElement('a');
      const address = new URL(window.location.href);
      if (code === 'fi') address.searchParams.delete('lang');
      else address.searchParams.set('lang', code);
      link.href = address.pathname + address.search + address.hash;
      link.textContent = texts.languageName(code);
      link.lang = code;
      link.hreflang = code;
      if (code === language) link.setAttribute('aria-current', 'true');
      nav.append(link);
    });
    (document.getElementById('below') || document.body).append(nav);
  }
  useManifest();
  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', () => {
      useManifest();
      addSwitch();
    });
  } else {
    addSwitch();
  }
})();
