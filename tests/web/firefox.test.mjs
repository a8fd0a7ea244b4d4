// The browser edition in Debian's Firefox ESR, headless, over WebDriver BiDi.
import { browserSuite, browsers } from './browser_suite.mjs';

browserSuite(browsers.firefox);
