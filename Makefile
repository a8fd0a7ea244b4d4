# Build, play and test the game. `make` builds; `make play` and `make test` first install what
# is missing (see scripts/setup).
BUILD := build
SANITIZE_BUILD := build-sanitize
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all play test setup unit sanitize fuzz bench package format clean

all: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(SANITIZE_BUILD)/build.ninja:
	CXX=clang++ cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSTREETFOX_SANITIZE=ON

setup:
	@scripts/setup

play: setup
	@$(MAKE) --no-print-directory all
	./$(BUILD)/streetfox

# Every test, then every test again under AddressSanitizer and UndefinedBehaviorSanitizer.
test: setup
	@$(MAKE) --no-print-directory unit
	@$(MAKE) --no-print-directory sanitize

unit: all
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

sanitize: $(SANITIZE_BUILD)/build.ninja
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

# Each fuzzer for a minute (FUZZ_SECONDS), keeping what it finds in the build directory.
FUZZ_SECONDS ?= 60
fuzz: setup $(SANITIZE_BUILD)/build.ninja
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	for f in key_decoder line_editor renderer number_text; do \
	  $(SANITIZE_BUILD)/tests/fuzz_$$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    $(SANITIZE_BUILD)/tests/fuzz-$$f tests/fuzz/corpus/$$f || exit 1; \
	done

# The benchmarks, in a build directory of their own with the flags of the game's own build; the
# run ends with one table of results. Not part of `make test`.
BENCH_BUILD := build-bench
bench: setup
	@dpkg-query -W -f='$${Status}' libbenchmark-dev 2>/dev/null | grep -q "install ok installed" || \
	  { echo "bench: needs Google Benchmark: apt-get install libbenchmark-dev"; exit 1; }
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target streetfox_bench
	$(BENCH_BUILD)/bench/streetfox_bench

# A Debian package of the game in the build directory.
package: all
	cd $(BUILD) && cpack -G DEB

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
