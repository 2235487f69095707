# The two everyday commands: `make run` plays the demo, `make test` runs every test.
# Each installs what is missing, configures and builds first.
JOBS ?= $(shell nproc)
# CI keeps line tables only: sanitizer reports still name files and lines, builds are lighter.
# CI also joins sources into unity files: the same checks, a fraction of the compile time.
CONFIGURE_FLAGS := $(if $(CI),-DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_UNITY_BUILD=ON,)
DEMO ?= resources/scenarios/emergency-call.txt
SHOTS := build/screenshots
# One version for everyone: another version formats some lines differently.
CLANG_FORMAT := clang-format-14

# Inputs each fuzz target runs in `make fuzz`; CI passes a smaller count.
FUZZ_RUNS ?= 200000

.PHONY: all deps configure build zelvor run screenshot test bench asan-build test-asan test-tsan fuzz format check-format check-layers clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake --preset dev $(CONFIGURE_FLAGS) >/dev/null

build: configure
	@cmake --build --preset dev -j $(JOBS)

# The demo needs the runner alone, not the test programs.
zelvor: configure
	@cmake --build --preset dev -j $(JOBS) --target zelvor

run: zelvor
	@rm -rf $(SHOTS) && build/dev/app/zelvor --fresh --screenshots $(SHOTS) $(DEMO)
	@echo "The demo's screens, drawn: $(SHOTS)/"

# The README's picture: the map screen after a fix.
screenshot: zelvor
	@build/dev/app/zelvor --fresh docs/map-screen.txt | grep '^screenshot:'

test: build
	@ctest --preset dev -j $(JOBS)

# The sanitizer build is clang's, so that the libFuzzer programs come from the same build: one
# compile serves the suite and the fuzz pass.
asan-build: deps
	@cmake --preset asan $(CONFIGURE_FLAGS) >/dev/null
	@cmake --build --preset asan -j $(JOBS)

test-asan: asan-build
	@ctest --preset asan -j $(JOBS)

test-tsan: deps
	@cmake --preset tsan $(CONFIGURE_FLAGS) >/dev/null
	@cmake --build --preset tsan -j $(JOBS)
	@ctest --preset tsan -j $(JOBS)

# The libFuzzer programs of the sanitizer build.
fuzz: asan-build
	@scripts/run-fuzzers.sh build/asan $(FUZZ_RUNS)

# Every benchmark runs and prints its table; a missed goal or a wrong result in any fails the target.
bench: deps
	@cmake --preset release $(CONFIGURE_FLAGS) >/dev/null
	@cmake --build --preset release -j $(JOBS) --target benchmarks
	@status=0; for b in build/release/bench/*_bench; do [ -x "$$b" ] && "$$b" || status=1; done; exit $$status

format: deps
	@git ls-files '*.h' '*.cpp' | xargs $(CLANG_FORMAT) -i

# Fails, naming the lines, when `make format` would change anything. Installs nothing: a check
# should not change the machine it checks.
check-format:
	@command -v $(CLANG_FORMAT) >/dev/null || { echo "$(CLANG_FORMAT) is missing: make deps installs it"; exit 1; }
	@git ls-files '*.h' '*.cpp' | xargs $(CLANG_FORMAT) --dry-run --Werror

# Fails, naming the file and line, on an include that runs up or across the layers.
check-layers:
	@scripts/check-layers.sh

clean:
	@rm -rf build
