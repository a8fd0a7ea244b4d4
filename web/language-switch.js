// The page's language: Finnish, or another language of the catalogues with `?lang=CODE` in the
// address (`?lang=en`). It tells the game (window.streetfoxLanguage, which the game reads as it
// starts), puts the page's own texts in that language (window.streetfoxPageTexts, made from the
// catalogues at build time), and adds the switch "Suomeksi | In English", which starts a new run
// in another language by loading the page again with its address.
(function () {
  'use strict';
  // Marks a Finnish text of the page for the catalogues.
  const pageText = (finnish) => finnish;
  // TRANSLATORS: the name of your language in the page's language switch, in your language, as
  // "Suomeksi" (in Finnish) is Finnish's: "In English", "På svenska".
  const ownName = pageText('Suomeksi');
  const ownTexts = [
    pageText('Pelaa uudelleen'),
    pageText('Ruudunlukijatila'),
    pageText('Näppäimet'),
    pageText('Kieli'),
  ];
  const catalogues = window.streetfoxPageTexts || {};
  const languages = ['fi', ...Object.keys(catalogues).sort()];
  const requested = new URLSearchParams(window.location.search).get('lang');
  const language = languages.includes(requested) ? requested : 'fi';
  const texts = language === 'fi' ? {} : catalogues[language];
  const inLanguage = (code, finnish) =>
    code === 'fi' ? finnish : catalogues[code][finnish] || finnish;
  window.streetfoxLanguage = language;
  document.documentElement.lang = language;

  const translated = (text) => {
    const trimmed = text.trim();
    return ownTexts.includes(trimmed) && texts[trimmed]
      ? text.replace(trimmed, texts[trimmed])
      : text;
  };
  function translate(root) {
    if (language === 'fi' || !root) return;
    const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const text = translated(node.nodeValue);
      if (text !== node.nodeValue) node.nodeValue = text;
    }
    const elements = root.querySelectorAll ? root.querySelectorAll('[aria-label], [title]') : [];
    for (const element of elements) {
      for (const name of ['aria-label', 'title']) {
        const value = element.getAttribute(name);
        if (value !== null && translated(value) !== value)
          element.setAttribute(name, translated(value));
      }
    }
  }

  function addSwitch() {
    const nav = document.createElement('nav');
    nav.id = 'language';
    nav.setAttribute('aria-label', inLanguage(language, 'Kieli'));
    nav.style.cssText =
      'font-size: 14px; display: flex; align-items: center; gap: 0.4em; margin-left: 1em;';
    languages.forEach((code, i) => {
      if (i > 0) nav.append(' | ');
      const link = document.createElement('a');
      const address = new URL(window.location.href);
      if (code === 'fi') address.searchParams.delete('lang');
      else address.searchParams.set('lang', code);
      link.href = address.pathname + address.search + address.hash;
      link.textContent = inLanguage(code, ownName);
      link.lang = code;
      link.hreflang = code;
      link.style.color = code === language ? '#fff' : '#aaa';
      if (code === language) link.setAttribute('aria-current', 'true');
      nav.append(link);
    });
    (document.getElementById('below') || document.body).append(nav);
  }

  function ready() {
    addSwitch();
    translate(document.body);
    new MutationObserver((changes) => {
      for (const change of changes) {
        if (change.type === 'characterData') translate(change.target.parentNode);
        else
          for (const node of change.addedNodes)
            translate(node.nodeType === 1 ? node : node.parentNode);
      }
    }).observe(document.body, { childList: true, subtree: true, characterData: true });
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', ready);
  else ready();
})();
