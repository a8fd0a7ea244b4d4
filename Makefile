# Build, play and test the game. `make` builds the game and its intro; `make play`, `make test`,
# `make fuzz`, `make bench` and `make package` first install what their purpose needs (see
# scripts/setup).
BUILD := build
SANITIZE_BUILD := build-sanitize
PACKAGE_BUILD := build-package
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all play test setup check unit sanitize fuzz bench package format format-check clean web serve \
  web-test po po-check format-web format-check-web

# The game and its intro only: a fresh build directory is configured without the tests, so that
# it needs no test library; `make unit` switches them on.
all: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target streetfox pixel_intro

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTREETFOX_TESTS=OFF

$(SANITIZE_BUILD)/build.ninja:
	CXX=clang++ cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DSTREETFOX_SANITIZE=ON -DSTREETFOX_TESTS=ON

# What the purposes given in SETUP need (play, package, test, fuzz, bench, web).
SETUP ?= test
setup:
	@scripts/setup $(SETUP)

play:
	@scripts/setup play
	@$(MAKE) --no-print-directory all
	./$(BUILD)/streetfox

# Every test, then every test again under AddressSanitizer and UndefinedBehaviorSanitizer, then
# the browser edition's tests.
test:
	@scripts/setup test web
	@$(MAKE) --no-print-directory unit
	@$(MAKE) --no-print-directory sanitize
	@$(MAKE) --no-print-directory web-test

# The quick loop: the console, the scenes and the editions in-process (ctest's label unit), in
# seconds; `make unit` runs every label of the native build.
check:
	@grep -qs '^STREETFOX_TESTS:BOOL=ON' $(BUILD)/CMakeCache.txt || \
	  cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTREETFOX_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS) --target console_tests scene_tests edition_tests
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -L unit

unit:
	@grep -qs '^STREETFOX_TESTS:BOOL=ON' $(BUILD)/CMakeCache.txt || \
	  cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTREETFOX_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

sanitize: $(SANITIZE_BUILD)/build.ninja
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

# Each fuzzer for a minute (FUZZ_SECONDS), keeping what it finds in the build directory; a table
# of their speeds and coverage at the end.
FUZZ_SECONDS ?= 60
FUZZERS := key_decoder line_editor renderer number_text terminal_replies
fuzz:
	@scripts/setup fuzz
	@$(MAKE) --no-print-directory $(SANITIZE_BUILD)/build.ninja
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	tests/fuzz/run_fuzzers $(SANITIZE_BUILD) $(FUZZ_SECONDS) $(FUZZERS)

# The benchmarks, in a build directory of their own with the flags of the game's own build, the
# load of hosting over ssh, and the browser edition's beside their references; each ends with one
# table of results. Not part of `make test`.
BENCH_BUILD := build-bench
bench:
	@scripts/setup bench
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTREETFOX_TESTS=ON \
	  >/dev/null
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target streetfox_bench ssh_load_bench
	@$(MAKE) --no-print-directory web
	@status=0; $(BENCH_BUILD)/bench/streetfox_bench || status=1; \
	  echo; echo "Hosting over ssh:"; $(BENCH_BUILD)/bench/ssh_load_bench || status=1; \
	  echo; echo "The browser edition, in headless Chromium:"; \
	  node bench/web_bench.mjs $(WEB_BUILD)/site || status=1; exit $$status

# The browser edition: a static site in build-web/site/, built with Debian's Emscripten (which
# finds its own Node modules through NODE_PATH) and the web terminal that `npm ci` installs.
WEB_BUILD := build-web
WEB_TEST_BUILD := build-web-tests
EMSCRIPTEN_ENV := NODE_PATH=/usr/share/nodejs
WEB_BIN := web/node_modules/.bin
SERVE_PORT ?= 8000

# The web terminal, Playwright and the page's checkers, as pinned in web/package-lock.json.
web/node_modules/.package-lock.json: web/package-lock.json
	cd web && npm ci --ignore-scripts --no-audit --no-fund

web:
	@scripts/setup web
	@$(MAKE) --no-print-directory web/node_modules/.package-lock.json
	@test -f $(WEB_BUILD)/build.ninja || $(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WEB_BUILD) -G Ninja \
	  -DCMAKE_BUILD_TYPE=Release
	$(EMSCRIPTEN_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

serve: web
	node tests/web/static_server.mjs $(WEB_BUILD)/site $(SERVE_PORT)

# The page's scripts against their types, the core's unit tests as WebAssembly under Node, the
# page's own logic under Node, and the page in headless browsers.
web-test: web
	$(WEB_BIN)/tsc -p web --noEmit
	@test -f $(WEB_TEST_BUILD)/build.ninja || $(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WEB_TEST_BUILD) \
	  -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTREETFOX_WASM_TESTS=ON
	$(EMSCRIPTEN_ENV) cmake --build $(WEB_TEST_BUILD) -j $(JOBS)
	ctest --test-dir $(WEB_TEST_BUILD) --output-on-failure
	node --test --test-concurrency=2 tests/web/

# The Debian package, built in a directory of its own with Debian's directories and flags.
package:
	@scripts/setup package
	JOBS=$(JOBS) scripts/package $(PACKAGE_BUILD)

# The catalogues: po/streetfox.pot made anew from the texts marked in the code, and merged into
# every po/LANG.po (new texts untranslated, changed ones fuzzy, for the translator to finish).
po:
	scripts/po update

# Every check of the catalogues, in seconds and without the test libraries: scripts/po check
# (the entries against the code, placeholders, newlines, how complete each catalogue is), then
# catalogue_check (each translation's layout, and every scene played beside the Finnish).
po-check: $(BUILD)/build.ninja
	@cmake --build $(BUILD) -j $(JOBS) --target catalogue_check >$(BUILD)/po-check.log || \
	  { cat $(BUILD)/po-check.log; exit 1; }
	@status=0; scripts/po check || status=1; ./$(BUILD)/catalogue_check || status=1; exit $$status

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')
	@$(MAKE) --no-print-directory format-web

# Fails, naming the places, when a source differs from its formatted form, or when shellcheck
# warns about a shell script (every file whose first line names sh or bash; what they source is
# followed).
format-check:
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')
	shellcheck --severity=warning --external-sources --source-path=SCRIPTDIR $$(git ls-files | \
	  while read -r f; do [ -f "$$f" ] && head -n 1 "$$f" | grep -qE '^#!(/usr)?/bin/(env )?(ba)?sh' && \
	  echo "$$f"; done)
	@$(MAKE) --no-print-directory format-check-web

# The page's JavaScript, TypeScript, HTML and CSS, its tests and its bench, with the checkers
# pinned in web/package-lock.json: prettier's form (web/.prettierrc.json), then ESLint's rules
# (web/eslint.config.mjs) and the types (web/tsconfig.json).
WEB_FORMATTED := 'web/**/*.{js,mjs,ts,html,css}' 'tests/web/*.mjs' bench/web_bench.mjs
format-web:
	@scripts/setup web
	@$(MAKE) --no-print-directory web/node_modules/.package-lock.json
	$(WEB_BIN)/prettier --config web/.prettierrc.json --log-level warn --write $(WEB_FORMATTED)

format-check-web:
	@scripts/setup web
	@$(MAKE) --no-print-directory web/node_modules/.package-lock.json
	$(WEB_BIN)/prettier --config web/.prettierrc.json --log-level warn --check $(WEB_FORMATTED)
	$(WEB_BIN)/eslint -c web/eslint.config.mjs web tests/web bench/web_bench.mjs
	$(WEB_BIN)/tsc -p web --noEmit

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(PACKAGE_BUILD) $(BENCH_BUILD) $(WEB_BUILD) $(WEB_TEST_BUILD)
