# The two commands of the README: `make run` builds and plays, `make test` builds and passes the tests.
JOBS ?= $(shell nproc)
CTEST_JOBS ?= $(shell n=$$(nproc); [ $$n -gt 8 ] && echo 8 || echo $$n)

.PHONY: run test bench bench-all fairness fuzz deps release dev format clean package screenshots web serve-web

deps:
	@bash deps/install.sh

release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

dev: deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)

run: release
	./build/release/tapparty $(ARGS)

test: dev
	cd build/dev && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(CTEST_JOBS) --timeout 900
	@bash web/test/run.sh $(WEB_DIR)

# The figures of the performance goals as one table (bench/summary.py); bench-all runs every benchmark
# program with its own output.
bench: release
	@command -v python3 >/dev/null || { echo "make bench needs python3 (apt-get install python3)"; exit 1; }
	@python3 bench/summary.py build/release

bench-all: release
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] && "$$b" --benchmark_min_time=0.2 || true; done

# Who wins with the same bot on every seat, per game and player count (bench/fairness.py): FAIRNESS_SEEDS
# matches a cell, FAIRNESS_JOBS at a time.
FAIRNESS_SEEDS ?= 100
FAIRNESS_JOBS ?= $(CTEST_JOBS)
fairness: release
	@command -v python3 >/dev/null || { echo "make fairness needs python3 (apt-get install python3)"; exit 1; }
	@python3 bench/fairness.py build/release --seeds $(FAIRNESS_SEEDS) --jobs $(FAIRNESS_JOBS)

# A Debian package of the game in $(PACKAGE_DIR): an optimised build without tests or benchmarks.
PACKAGE_DIR ?= build/package
package: deps
	@cmake -S . -B $(PACKAGE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTP_SANITIZE=OFF -DTP_WERROR=ON -DTP_HARDEN=ON \
	  -DTP_BUILD_TESTS=OFF -DTP_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(PACKAGE_DIR) -j $(JOBS)
	@cd $(PACKAGE_DIR) && rm -f tapparty_*.deb && cpack -G DEB >/dev/null
	@ls $(PACKAGE_DIR)/tapparty_*.deb

# The README's pictures, rendered headless into docs/screenshots/.
screenshots: release
	@bash docs/make-screenshots.sh build/release/tapparty docs/screenshots

# Fuzzes reading the settings file with clang's libFuzzer for FUZZ_SECONDS per target (not part of
# `make test`), starting from files the game's own encoder writes. Findings land in build/fuzz.
FUZZ_SECONDS ?= 60
fuzz:
	@command -v clang++ >/dev/null || { echo "make fuzz needs clang (apt-get install clang)" >&2; exit 1; }
	@cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build/fuzz -j $(JOBS)
	@build/fuzz/make_save_seeds build/fuzz/corpus
	cd build/fuzz && ./fuzz_save_file -max_total_time=$(FUZZ_SECONDS) -timeout=5 corpus/file
	cd build/fuzz && ./fuzz_save_record -max_total_time=$(FUZZ_SECONDS) -timeout=5 corpus/record
	cd build/fuzz && ./fuzz_save_reader -max_total_time=$(FUZZ_SECONDS) -timeout=5 corpus/reader

# The game for a phone's browser in $(WEB_DIR) and $(WEB_DIR).tar.gz: builds (once) the WebAssembly
# libraries it needs, then the game; `make serve-web` serves it to this machine and the local network
# (SERVE_ARGS=--local: this machine only).
WEB_DIR ?= build-web
WEB_PORT ?= 8000
web:
	@bash web/build.sh $(WEB_DIR)

serve-web: web
	@python3 web/serve.py $(WEB_DIR) $(WEB_PORT) $(SERVE_ARGS)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
