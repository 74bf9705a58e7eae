#!/usr/bin/env bash
# Sets up what the program needs, builds it and starts it.
# Usage: bash scripts/run.sh
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh

ensure_packages "${BUILD_PACKAGES[@]}" xvfb xauth
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTOR_TESTS=OFF -DVANTOR_BENCHMARKS=OFF >/dev/null
cmake --build build

if [ -n "${DISPLAY:-}" ]; then
    exec ./build/vantor "$@"
fi

# No screen to show the window on (a server or container): start a virtual
# one on a free display number, which it names once it is ready, so a stale
# socket of an earlier server does not get in the way.
ready=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 3>"$ready" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 300); do
    [ -s "$ready" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
done
display=$(head -n 1 "$ready")
rm -f "$ready"
if [ -z "$display" ]; then
    echo "The virtual display (Xvfb) did not start." >&2
    kill "$xvfb" 2>/dev/null || true
    exit 1
fi
export DISPLAY=":$display"
echo "No DISPLAY was set: running on the virtual display $DISPLAY."
status=0
./build/vantor "$@" || status=$?
kill "$xvfb" 2>/dev/null || true
exit $status
