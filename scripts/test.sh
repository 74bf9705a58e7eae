#!/usr/bin/env bash
# Sets up what the tests need, builds the program and its tests (plainly and
# with AddressSanitizer and UndefinedBehaviorSanitizer) and runs the whole
# suite on a virtual X display with Mesa's software renderer.
# Usage: bash scripts/test.sh
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh

ensure_packages "${BUILD_PACKAGES[@]}" libgtest-dev xvfb xauth xdotool imagemagick \
    x11-utils python3 strace \
    dpkg-dev lintian file appstream desktop-file-utils shared-mime-info man-db groff-base

jobs=$(nproc)
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-test -j "$jobs"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTOR_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j "$jobs"

# The software renderer, whatever the machine has; no dconf daemon.
export LIBGL_ALWAYS_SOFTWARE=1
export GSETTINGS_BACKEND=memory
export NO_AT_BRIDGE=1

status=0
echo "== Tests with the sanitizers =="
ASAN_OPTIONS="detect_leaks=1:abort_on_error=0" \
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    xvfb-run -a -s "-screen 0 1024x768x24" \
    ctest --test-dir build-sanitize --output-on-failure -E '^(e2e|package)\.' || status=1

echo "== Tests =="
xvfb-run -a -s "-screen 0 1024x768x24" \
    ctest --test-dir build-test --output-on-failure || status=1
exit $status
