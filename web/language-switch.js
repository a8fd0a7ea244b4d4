// The page's language: Finnish, or English with `?lang=en` in the address. It tells the game
// (window.streetfoxLanguage, which the game reads as it starts), puts the page's own texts in
// that language, and adds the switch "Suomeksi | In English", which starts a new run in the
// other language by loading the page again with its address.
(function () {
  'use strict';
  const languages = { fi: 'Suomeksi', en: 'In English' };
  const params = new URLSearchParams(window.location.search);
  const language = Object.prototype.hasOwnProperty.call(languages, params.get('lang'))
    ? params.get('lang') : 'fi';
  window.streetfoxLanguage = language;
  document.documentElement.lang = language;

  // The page's own Finnish texts in English (its messages already say both).
  const english = {
    'Pelaa uudelleen': 'Play again',
    'Ruudunlukijatila': 'Screen reader mode',
    'Näppäimet': 'Keys',
    'Kieli': 'Language',
  };
  const translated = (text) => {
    const trimmed = text.trim();
    return language === 'en' && english[trimmed] ? text.replace(trimmed, english[trimmed]) : text;
  };
  function translate(root) {
    if (language !== 'en') return;
    const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const text = translated(node.nodeValue);
      if (text !== node.nodeValue) node.nodeValue = text;
    }
    const elements = root.querySelectorAll ? root.querySelectorAll('[aria-label], [title]') : [];
    for (const element of elements) {
      for (const name of ['aria-label', 'title']) {
        const value = element.getAttribute(name);
        if (value !== null && translated(value) !== value) element.setAttribute(name, translated(value));
      }
    }
  }

  function addSwitch() {
    const nav = document.createElement('nav');
    nav.id = 'language';
    nav.setAttribute('aria-label', language === 'en' ? english.Kieli : 'Kieli');
    nav.style.cssText = 'font-size: 14px; display: flex; align-items: center; gap: 0.4em; margin-left: 1em;';
    Object.keys(languages).forEach((code, i) => {
      if (i > 0) nav.append(' | ');
      const link = document.createElement('a');
      const address = new URL(window.location.href);
      if (code === 'fi') address.searchParams.delete('lang');
      else address.searchParams.set('lang', code);
      link.href = address.pathname + address.search + address.hash;
      link.textContent = languages[code];
      link.style.color = code === language ? '#fff' : '#aaa';
      link.lang = code;
      link.hreflang = code;
      if (code === language) link.setAttribute('aria-current', 'true');
      nav.append(link);
    });
    const below = document.getElementById('below');
    (below || document.body).append(nav);
  }

  function ready() {
    addSwitch();
    translate(document.body);
    new MutationObserver((changes) => {
      for (const change of changes) {
        if (change.type === 'characterData') translate(change.target.parentNode || document.body);
        else for (const node of change.addedNodes) translate(node.nodeType === 1 ? node : node.parentNode);
      }
    }).observe(document.body, { childList: true, subtree: true, characterData: true });
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', ready);
  else ready();
})();
