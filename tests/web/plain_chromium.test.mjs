// The page's plain view in Debian's Chromium, headless.
import { browsers } from './browser_suite.mjs';
import { plainViewSuite } from './plain_view_suite.mjs';

plainViewSuite(browsers.chromium);
