// A short beep for BEL, at most one at a time. The sound device takes tens of milliseconds to
// open, so it is opened in a moment when the page is idle after the start (it stays silent until
// the player has pressed a key), never within a key's echo or a paste.
// @ts-check
(function (root) {
  'use strict';

  /**
   * Beeps for the bells of `term`. The page calls `open` once the game runs and `wake` at each
   * key, which lets a sound device that the browser holds until a key is pressed play.
   * @param {import('@xterm/xterm').Terminal} term
   */
  function attach(term) {
    /** @type {AudioContext | null} */
    let audio = null;
    let opening = false;
    let lastBeep = 0;

    function open() {
      if (audio || opening || typeof AudioContext !== 'function') return;
      opening = true;
      const openNow = () => {
        try {
          audio = new AudioContext();
          if (
            audio.state === 'suspended' &&
            navigator.userActivation &&
            navigator.userActivation.hasBeenActive
          ) {
            audio.resume().catch(() => {});
          }
        } catch {
          audio = null;
        }
      };
      if (typeof requestIdleCallback === 'function')
        requestIdleCallback(openNow, { timeout: 3000 });
      else setTimeout(openNow, 500);
    }

    term.onBell(() => {
      const now = performance.now();
      if (now - lastBeep < 120 || !audio || audio.state !== 'running') return;
      lastBeep = now;
      try {
        const tone = audio.createOscillator();
        const gain = audio.createGain();
        tone.type = 'square';
        tone.frequency.value = 800;
        gain.gain.value = 0.05;
        tone.connect(gain).connect(audio.destination);
        tone.start();
        tone.stop(audio.currentTime + 0.1);
      } catch {
        // No beep where the sound device fails.
      }
    });

    function wake() {
      if (!audio) open();
      else if (audio.state === 'suspended') audio.resume().catch(() => {});
    }

    return { open, wake };
  }

  const api = { attach };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else root.streetfoxBeep = api;
})(this);
