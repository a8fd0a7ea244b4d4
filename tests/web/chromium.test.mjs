// The browser edition in Debian's Chromium, headless.
import { browserSuite } from './browser_suite.mjs';
import { appSuite } from './app_suite.mjs';
import { browsers } from './browser_support.mjs';

browserSuite(browsers.chromium);
appSuite(browsers.chromium);
