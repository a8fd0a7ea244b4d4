// Keys typed while the page is still loading the game's module reach the game once it runs, in
// the order typed: the module's download is held back until the name and Enter are typed into
// the web terminal, in Debian's Chromium and Firefox ESR, headless, from 127.0.0.1.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { chromium, firefox } from '../../web/node_modules/playwright-core/index.mjs';
import { serve } from './static_server.mjs';

const root = fileURLToPath(new URL('../../', import.meta.url));
const site = process.env.STREETFOX_SITE || root + 'build-web/site';

const browsers = [
  ['Chromium', chromium, { executablePath: '/usr/bin/chromium' }],
  ['Firefox ESR', firefox, { channel: 'moz-firefox', executablePath: '/usr/bin/firefox-esr' }],
];

// Whether some row of the web terminal's screen holds `text`.
function screenHolds(text) {
  const buffer = window.streetfox.terminal.buffer.active;
  for (let y = 0; y < 25; ++y)
    if (buffer.getLine(y).translateToString(true).includes(text)) return true;
  return false;
}

for (const [name, type, options] of browsers) {
  test(
    `${name}: keys typed while the module loads answer the name question`,
    { timeout: 180_000 },
    async () => {
      assert.ok(existsSync(site + '/index.html'), `no site in ${site}: make web`);
      const server = await serve(site);
      const browser = await type.launch({ ...options, headless: true, timeout: 60_000 });
      try {
        const page = await browser.newPage();
        let requested;
        const moduleRequested = new Promise((resolve) => {
          requested = resolve;
        });
        let release;
        const released = new Promise((resolve) => {
          release = resolve;
        });
        await page.route('**/streetfox.wasm', async (route) => {
          requested();
          await released;
          await route.continue();
        });
        await page.goto(`http://127.0.0.1:${server.address().port}/`, {
          waitUntil: 'domcontentloaded',
        });
        await moduleRequested;
        await page.waitForFunction(() => window.streetfox && window.streetfox.terminal, null, {
          timeout: 60_000,
        });
        await page.evaluate(() => window.streetfox.terminal.focus());
        await page.keyboard.type('Pekka');
        await page.keyboard.press('Enter');
        assert.equal(
          await page.evaluate(screenHolds, 'Kerropas nimesi'),
          false,
          'the game has not started yet',
        );
        release();
        await page.waitForFunction(screenHolds, 'Tervetuloa pelaamaan Streetfoxia, Pekka!', {
          timeout: 60_000,
          polling: 50,
        });
        assert.equal(await page.evaluate(() => window.streetfox.exitStatus), null);
      } finally {
        await browser.close();
        server.close();
      }
    },
  );
}
