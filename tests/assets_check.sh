#!/usr/bin/env bash
# Checks that the generated assets in the sources are what
# assets/make_assets.py makes now: the icons (PNG compared pixel by pixel,
# since the compressed bytes depend on the zlib version), the SVG and the
# sounds (byte by byte).
# Usage: bash tests/assets_check.sh SOURCE_DIR
set -uo pipefail

source_dir=${1:?usage: assets_check.sh SOURCE_DIR}
work=$(mktemp -d "${TMPDIR:-/tmp}/vantor-assets.XXXXXX")
trap 'rm -rf "$work"' EXIT

python3 -B "$source_dir/assets/make_assets.py" "$work" >/dev/null || { echo "FAIL: make_assets.py failed" >&2; exit 1; }

failures=0
for name in icon.xpm twist.wav reset.wav icons/vantor.svg; do
    cmp -s "$work/$name" "$source_dir/assets/$name" ||
        { echo "FAIL: assets/$name differs from what make_assets.py makes" >&2; failures=$((failures + 1)); }
done
for size in 48 128 256; do
    name=icons/vantor-$size.png
    if ! cmp -s <(convert "$work/$name" rgba:-) <(convert "$source_dir/assets/$name" rgba:-); then
        echo "FAIL: assets/$name has other pixels than make_assets.py makes" >&2
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] || exit 1
echo "assets check passed"
