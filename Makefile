# The two set-up commands: `make run` and `make test`. Each installs the Debian packages it needs
# when they are missing.

SHELL := /bin/bash
.DEFAULT_GOAL := run

DEPS := cmake ninja-build g++ clang libclang-rt-14-dev \
        qt6-base-dev libgl-dev libxkbcommon-dev libxcb1-dev locales \
        googletest libgtest-dev libgmock-dev libbenchmark-dev \
        xvfb xauth openbox xdotool x11-utils fonts-liberation \
        desktop-file-utils appstream dpkg-dev file \
        dbus at-spi2-core python3-pyatspi
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

RELEASE_DIR := build/release
TEST_DIR := build/test
SCREENSHOT := $(CURDIR)/build/ostrel-screenshot.png

.PHONY: run test bench package deps release format

deps:
	@missing=""; \
	for p in $(DEPS); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing Debian packages:$$missing"; \
	  $(SUDO) apt-get update -q && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -q $$missing; \
	fi

release: deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release

# Starts the simulator; with no display it runs under Xvfb and saves a screenshot.
run: release
	cmake --build $(RELEASE_DIR) --target ostrel ostrel_grab_screen
	@tools/run_simulator.sh $(RELEASE_DIR) $(SCREENSHOT)

# Every test twice: in the test build (clang, for libFuzzer, with AddressSanitizer and
# UndefinedBehaviorSanitizer) and in the Release build that `make run` ships.
test: release
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOSTREL_SANITIZE=ON \
	  -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(TEST_DIR)
	cmake --build $(RELEASE_DIR)
	cd $(TEST_DIR) && ctest --output-on-failure -j2
	cd $(RELEASE_DIR) && ctest --output-on-failure -j2

bench: release
	cmake --build $(RELEASE_DIR) --target ostrel_bench
	@tools/run_benchmarks.sh $(RELEASE_DIR)

# The Debian package of the Release build: build/ostrel_<version>_amd64.deb.
package: release
	cmake --build $(RELEASE_DIR)
	cpack --config $(RELEASE_DIR)/CPackConfig.cmake -B build/package
	cp build/package/ostrel_*_amd64.deb build/
	@ls build/ostrel_*_amd64.deb

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i
