# The two set-up commands: `make run` and `make test`. Each installs the Debian packages it needs
# when they are missing.

SHELL := /bin/bash
.DEFAULT_GOAL := run

# What the page needs to be built and served (`make web`): the native tools that draw its
# pictures, emscripten, and the compressors.
PAGE_DEPS := cmake ninja-build g++ qt6-base-dev qt6-multimedia-dev libgl-dev libxkbcommon-dev \
        libxcb1-dev pkg-config fonts-liberation emscripten nodejs brotli
DEPS := $(PAGE_DEPS) clang clang-format libclang-rt-14-dev locales \
        googletest libgtest-dev libgmock-dev libbenchmark-dev \
        xvfb xauth openbox xdotool xclip x11-utils libxtst-dev libxext-dev \
        desktop-file-utils appstream appstream-compose dpkg-dev file lintian \
        dbus at-spi2-core python3-pyatspi orca speech-dispatcher \
        pulseaudio pulseaudio-utils \
        chromium
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

RELEASE_DIR := build/release
WEB_DIR := build/web-build
# The module for browsers without WebAssembly SIMD, which the page in WEB_DIR takes beside its own.
WEB_WITHOUT_SIMD_DIR := build/web-build-without-simd
# Debian's emscripten finds its JavaScript helpers there.
export NODE_PATH := /usr/share/nodejs
TEST_DIR := build/test
SCREENSHOT := $(CURDIR)/build/ostrel-screenshot.png

.PHONY: run test check bench package web page web-build deps page-deps release format

# Debian's npm only where no npm came with Node.js: NodeSource's nodejs brings its own npm, and
# Debian's npm package conflicts with that nodejs.
deps page-deps: WANTED = $(if $(filter page-deps,$@),$(PAGE_DEPS),$(DEPS))
deps page-deps:
	@missing=""; \
	for p in $(WANTED); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || missing="$$missing $$p"; \
	done; \
	command -v npm >/dev/null || missing="$$missing npm"; \
	if [ -n "$$missing" ]; then \
	  echo "Installing Debian packages:$$missing"; \
	  $(SUDO) apt-get update -q && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -q $$missing; \
	fi

release: deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DOSTREL_TESTS=ON

# Starts the simulator; with no display it runs under Xvfb and saves a screenshot.
run: release
	cmake --build $(RELEASE_DIR) --target ostrel ostrel_grab_screen
	@tools/run_simulator.sh $(RELEASE_DIR) $(SCREENSHOT)

# The tests run beside each other on every core; those that need a whole session (the
# accessibility bus, Orca, the window manager) still run alone.
TEST_JOBS := $(shell nproc)

# Every test: the rule tests and the windows' tests twice, in the test build (clang, for
# libFuzzer, with AddressSanitizer and UndefinedBehaviorSanitizer) and in the Release build that
# `make run` ships, each test of a whole desktop once, in the build where it finds the most; then
# the browser edition's: the golden run in WebAssembly and the page in headless Chromium.
test: release web-build
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOSTREL_SANITIZE=ON \
	  -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(TEST_DIR)
	cmake --build $(RELEASE_DIR)
	cd $(TEST_DIR) && ctest --output-on-failure -j$(TEST_JOBS)
	cd $(RELEASE_DIR) && ctest --output-on-failure -j$(TEST_JOBS)
	cd $(WEB_DIR) && ctest --output-on-failure -j3

# The fast inner loop: the rule tests (the label `rules`), built and run in the Release build.
check: release
	cmake --build $(RELEASE_DIR) --target rule_tests
	cd $(RELEASE_DIR) && ctest -L rules --output-on-failure -j$(TEST_JOBS)

# The bundler of the page's modules (esbuild, pinned in shell/web/bundler/package-lock.json),
# installed when missing or older than its lock file.
BUNDLER = cd shell/web/bundler && { [ node_modules/.package-lock.json -nt package-lock.json ] || \
	  npm ci --no-audit --no-fund --loglevel=error; }

# The browser edition: the core in WebAssembly and the page, put together in build/web/.
web-build: release
	cmake --build $(RELEASE_DIR) --target ostrel_icons ostrel_window_screenshot ostrel_first_window
	emcmake cmake -S . -B $(WEB_WITHOUT_SIMD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DOSTREL_WASM_WITHOUT_SIMD=ON
	cmake --build $(WEB_WITHOUT_SIMD_DIR)
	$(BUNDLER)
	emcmake cmake -S . -B $(WEB_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DOSTREL_TESTS=ON \
	  -DOSTREL_NATIVE_BUILD=$(CURDIR)/$(RELEASE_DIR) \
	  -DOSTREL_WITHOUT_SIMD_BUILD=$(CURDIR)/$(WEB_WITHOUT_SIMD_DIR)
	cmake --build $(WEB_DIR)
	cmake --build $(RELEASE_DIR) --target print_golden_digests
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error

# The page alone, in build/web/, without the tests' tools: build folders made here build no
# tests (`make test` turns them on again).
page: page-deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  $(if $(wildcard $(RELEASE_DIR)/CMakeCache.txt),,-DOSTREL_TESTS=OFF)
	cmake --build $(RELEASE_DIR) --target ostrel_icons ostrel_window_screenshot ostrel_first_window
	emcmake cmake -S . -B $(WEB_WITHOUT_SIMD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DOSTREL_WASM_WITHOUT_SIMD=ON
	cmake --build $(WEB_WITHOUT_SIMD_DIR) --target ostrel_web
	$(BUNDLER)
	emcmake cmake -S . -B $(WEB_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  $(if $(wildcard $(WEB_DIR)/CMakeCache.txt),,-DOSTREL_TESTS=OFF) \
	  -DOSTREL_NATIVE_BUILD=$(CURDIR)/$(RELEASE_DIR) \
	  -DOSTREL_WITHOUT_SIMD_BUILD=$(CURDIR)/$(WEB_WITHOUT_SIMD_DIR)
	cmake --build $(WEB_DIR) --target ostrel_web_page ostrel_web_compressed

# Builds the page and serves it on this machine, with its compressed copies, until Ctrl+C
# (`make web PORT=8080` for another port); any static web server serves build/web/ as well.
PORT ?= 8000
web: page
	@tools/serve_page.py build/web $(PORT)

bench: web-build
	cmake --build $(RELEASE_DIR) --target ostrel_bench full_store_tick screen_watch
	@tools/run_benchmarks.sh $(RELEASE_DIR) $(WEB_DIR)

# The Debian package of the Release build: build/ostrel_<version>_amd64.deb.
package: release
	cmake --build $(RELEASE_DIR)
	cpack --config $(RELEASE_DIR)/CPackConfig.cmake -B build/package
	cp build/package/ostrel_*_amd64.deb build/
	@ls build/ostrel_*_amd64.deb

# clang-format on the C++, Prettier (pinned in tests/web/package-lock.json) on the page's files
# and the browser's tests.
format: deps
	git ls-files '*.cpp' '*.h' | xargs clang-format -i
	cd tests/web && { [ -d node_modules ] || npm ci --no-audit --no-fund --loglevel=error; }
	tests/web/node_modules/.bin/prettier --write shell/web/page tests/web/*.mjs tests/web/page_hooks.js
