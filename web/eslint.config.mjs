// ESLint's rules for the page's scripts, their tests and the bench (make format-check-web runs it
// from the top of the tree): ESLint's recommended rules, with the globals each kind of file runs
// among. Formatting is prettier's, and the types are tsc's (web/tsconfig.json).
import js from '@eslint/js';
import globals from 'globals';

export default [
  { ignores: ['web/node_modules/', 'build*/'] },
  js.configs.recommended,
  {
    linterOptions: { reportUnusedDisableDirectives: 'error' },
    // The page and its tests speak a terminal's control bytes, in patterns too.
    rules: { 'no-control-regex': 'off' },
  },
  // The page's scripts: classic scripts in the browser, which Node's tests also load.
  {
    files: ['web/*.js'],
    languageOptions: {
      sourceType: 'script',
      globals: {
        ...globals.browser,
        module: 'readonly',
        Terminal: 'readonly',
        CanvasAddon: 'readonly',
      },
    },
  },
  // The service worker, which the build heads with the site's version and files.
  {
    files: ['web/service-worker.js'],
    languageOptions: { globals: { ...globals.serviceworker, site: 'readonly' } },
  },
  // The build's tools, the tests and the bench run in Node; the tests' functions that run in the
  // page (page.evaluate) use the browser's globals.
  {
    files: ['web/tools/*.mjs', 'web/*.mjs', 'tests/web/*.mjs', 'bench/*.mjs'],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
];
