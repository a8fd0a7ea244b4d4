// The page's plain view in Debian's Firefox ESR, headless.
import { browsers } from './browser_suite.mjs';
import { plainViewSuite } from './plain_view_suite.mjs';

plainViewSuite(browsers.firefox);
