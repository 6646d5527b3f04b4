# The commands of the README: `make run`, `make test`, `make deb`.
# Each installs what a fresh Debian 12 machine lacks, configures its own build
# folder, builds with both cores and then starts the editor, runs every test or
# packs the Debian package.

BUILD      ?= build
RELEASE    ?= build-release
BENCHBUILD ?= build-bench
JOBS       ?= 2
# What building and running the program takes.
RUN_PACKAGES := build-essential cmake ninja-build qt6-base-dev qt6-svg-dev qt6-qpa-plugins \
                libgl-dev libxkbcommon-dev zlib1g-dev libical-dev fonts-liberation libxss-dev \
                qt6-tools-dev qt6-l10n-tools qt6-translations-l10n \
                qtkeychain-qt6-dev
# And what the tests and benchmarks take besides.
PACKAGES   := $(RUN_PACKAGES) libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth \
              poppler-utils zip unzip xdotool openbox x11-utils \
              desktop-file-utils appstream man-db python3-icalendar python3-dateutil \
              dbus at-spi2-core python3-pyatspi radicale apache2-utils openssl curl gnome-keyring \
              dunst faketime
# And what packing the .deb takes besides (dpkg-shlibdeps reads the libraries with file).
DEB_PACKAGES := $(RUN_PACKAGES) dpkg-dev file

.PHONY: run test deb bench deps deps-run deps-deb configure build release release-build clean

run: release
	./$(RELEASE)/kestrin-editor

# The tests run in the C.UTF-8 locale whatever the desktop's language: a test
# that needs another locale or language sets it itself.
TEST_LOCALE := env -u LANGUAGE -u LC_ALL -u LC_CTYPE -u LC_NUMERIC -u LC_TIME -u LC_COLLATE -u LC_MONETARY \
               -u LC_MESSAGES -u LC_PAPER -u LC_NAME -u LC_ADDRESS -u LC_TELEPHONE -u LC_MEASUREMENT \
               -u LC_IDENTIFICATION LANG=C.UTF-8

test: build
	cd $(BUILD) && $(TEST_LOCALE) QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

# The package lands in build-release/ as kestrin-editor_<version>_<arch>.deb;
# lintian, where it is installed, checks it, down to its notes (info), which
# are where a missing hardening flag shows.
deb: deps-deb
	$(MAKE) --no-print-directory release-build
	cd $(RELEASE) && cpack -G DEB
	@if command -v lintian >/dev/null; then \
	  echo "lintian $(RELEASE)/kestrin-editor_*.deb"; \
	  lintian --display-info --fail-on error,warning,info $(RELEASE)/kestrin-editor_*.deb; \
	else echo "lintian is not installed: the package was not checked"; fi

build: configure
	cmake --build $(BUILD) -j$(JOBS)

configure: deps
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -G Ninja \
	    -DCMAKE_BUILD_TYPE=Debug -DKESTRIN_SANITIZE=ON

# Release, no tests, no sanitizers, every one of Debian's hardening flags
# (besides the default ones, bind now: -Wl,-z,now; and position-independent
# executables); installs below /usr. The flags are given at every configure,
# so a build folder made with other flags gets these.
HARDENING := DEB_BUILD_MAINT_OPTIONS=hardening=+all
release: deps-run
	$(MAKE) --no-print-directory release-build

release-build:
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRIN_TESTS=OFF \
	    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
	    -DCMAKE_CXX_FLAGS="$$($(HARDENING) dpkg-buildflags --get CXXFLAGS) $$($(HARDENING) dpkg-buildflags --get CPPFLAGS)" \
	    -DCMAKE_EXE_LINKER_FLAGS="$$($(HARDENING) dpkg-buildflags --get LDFLAGS)" \
	    -DCMAKE_SHARED_LINKER_FLAGS="$$($(HARDENING) dpkg-buildflags --get LDFLAGS)" \
	    -DCMAKE_MODULE_LINKER_FLAGS="$$($(HARDENING) dpkg-buildflags --get LDFLAGS)"
	cmake --build $(RELEASE) -j$(JOBS)

bench: deps
	@test -f $(BENCHBUILD)/CMakeCache.txt || cmake -S . -B $(BENCHBUILD) -G Ninja \
	    -DCMAKE_BUILD_TYPE=Release -DKESTRIN_TESTS=OFF -DKESTRIN_BENCH=ON
	cmake --build $(BENCHBUILD) -j$(JOBS)
	./bench/run-benchmarks.sh $(BENCHBUILD)

# Installs only what is missing; apt-get update runs once, and only when needed.
define install_missing
	@missing=$$(for p in $(1); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null \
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
endef

deps:
	$(call install_missing,$(PACKAGES))

deps-run:
	$(call install_missing,$(RUN_PACKAGES))

deps-deb:
	$(call install_missing,$(DEB_PACKAGES))

clean:
	rm -rf $(BUILD) $(RELEASE) $(BENCHBUILD)
