# The two commands of the README: `make run` and `make test`.
# Each installs what a fresh Debian 12 machine lacks, configures into build/,
# builds with both cores and then starts the editor or runs every test.

BUILD      ?= build
BENCHBUILD ?= build-bench
JOBS       ?= 2
PACKAGES   := build-essential cmake ninja-build qt6-base-dev libgl-dev libxkbcommon-dev \
              zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth \
              fonts-liberation poppler-utils zip unzip xdotool \
              openbox x11-utils

.PHONY: run test bench deps configure build clean

run: build
	./$(BUILD)/kestrin-editor

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

configure: deps
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -G Ninja \
	    -DCMAKE_BUILD_TYPE=Debug -DKESTRIN_SANITIZE=ON

bench: deps
	@test -f $(BENCHBUILD)/CMakeCache.txt || cmake -S . -B $(BENCHBUILD) -G Ninja \
	    -DCMAKE_BUILD_TYPE=Release -DKESTRIN_TESTS=OFF -DKESTRIN_BENCH=ON
	cmake --build $(BENCHBUILD) -j$(JOBS)
	./bench/run-benchmarks.sh $(BENCHBUILD)

# Installs only what is missing; apt-get update runs once, and only when needed.
deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null \
	    | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	  else \
	    echo "Missing packages. Run as root:"; \
	    echo "  apt-get update && apt-get install -y $$missing"; \
	    exit 1; \
	  fi; \
	fi

clean:
	rm -rf $(BUILD) $(BENCHBUILD)
