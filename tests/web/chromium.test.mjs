// The browser edition in Debian's Chromium, headless.
import { browserSuite, browsers } from './browser_suite.mjs';

browserSuite(browsers.chromium);
