# The two commands of the README: `make run` builds and plays, `make test` builds and passes the tests.
JOBS ?= $(shell nproc)
CTEST_JOBS ?= $(shell n=$$(nproc); [ $$n -gt 8 ] && echo 8 || echo $$n)

.PHONY: run test bench deps release dev format clean package screenshots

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

bench: release
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] && "$$b" --benchmark_min_time=0.2 || true; done

# A Debian package of the game in $(PACKAGE_DIR): an optimised build without tests or benchmarks.
PACKAGE_DIR ?= build/package
package: deps
	@cmake -S . -B $(PACKAGE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTP_SANITIZE=OFF -DTP_WERROR=ON \
	  -DTP_BUILD_TESTS=OFF -DTP_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(PACKAGE_DIR) -j $(JOBS)
	@cd $(PACKAGE_DIR) && rm -f tapparty_*.deb && cpack -G DEB >/dev/null
	@ls $(PACKAGE_DIR)/tapparty_*.deb

# The README's pictures, rendered headless into docs/screenshots/.
screenshots: release
	@bash docs/make-screenshots.sh build/release/tapparty docs/screenshots

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
