// The browser edition in Debian's Firefox ESR, headless, over WebDriver BiDi.
import { browserSuite } from './browser_suite.mjs';
import { appSuite } from './app_suite.mjs';
import { browsers } from './browser_support.mjs';

browserSuite(browsers.firefox);
appSuite(browsers.firefox);
