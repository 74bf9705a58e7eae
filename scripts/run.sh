#!/usr/bin/env bash
# Sets up what the program needs, builds it and starts it.
# Usage: bash scripts/run.sh
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh

ensure_packages "${BUILD_PACKAGES[@]}" xvfb xauth
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTOR_TESTS=OFF -DVANTOR_BENCHMARKS=OFF >/dev/null
cmake --build build

if [ -z "${DISPLAY:-}" ]; then
    # No screen to show the window on (a server or container): start a
    # virtual one so the program still runs.
    export DISPLAY=:99
    if ! xdpyinfo >/dev/null 2>&1 && ! [ -e /tmp/.X11-unix/X99 ]; then
        Xvfb :99 -screen 0 1024x768x24 >/dev/null 2>&1 &
        sleep 1
    fi
    echo "No DISPLAY was set: running on the virtual display :99."
fi
exec ./build/vantor
