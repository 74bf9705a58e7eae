#!/usr/bin/env bash
# Installs the built program into a scratch prefix, checks the installed
# layout, then starts the installed program from an unrelated empty folder
# and checks from a system-call trace that it found its sounds in the data
# folder beside its games folder. Needs an X display and strace.
# Usage: bash tests/install_check.sh BUILD_DIR
set -uo pipefail

build=${1:?usage: install_check.sh BUILD_DIR}
build=$(cd "$build" && pwd)
source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")

work=$(mktemp -d "${TMPDIR:-/tmp}/vantor-install.XXXXXX")
prefix=$work/prefix
tracer=""
cleanup() {
    if [ -n "$tracer" ] && kill -0 "$tracer" 2>/dev/null; then
        kill "$tracer" 2>/dev/null
        wait "$tracer" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
note() { echo "note: $*"; }

# ---------------------------------------------------------------- the layout
if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
    cat "$work/install.log" >&2
    echo "FAIL: cmake --install failed" >&2
    exit 1
fi

[ -f "$prefix/games/vantor" ] && [ -x "$prefix/games/vantor" ] || fail "games/vantor is missing or not executable"

for sound in twist.wav reset.wav; do
    file=$prefix/share/vantor/$sound
    if [ ! -s "$file" ]; then
        fail "share/vantor/$sound is missing or empty"
    elif [ "$(head -c 4 "$file")" != RIFF ] || [ "$(tail -c +9 "$file" | head -c 4)" != WAVE ]; then
        fail "share/vantor/$sound is not a RIFF WAVE file"
    fi
done

pixmap=$prefix/share/pixmaps/vantor.xpm
if [ ! -s "$pixmap" ]; then
    fail "share/pixmaps/vantor.xpm is missing or empty"
elif [ "$(head -n 1 "$pixmap")" != "/* XPM */" ]; then
    fail "share/pixmaps/vantor.xpm does not start like an XPM image"
fi

desktop=$prefix/share/applications/vantor.desktop
if [ ! -s "$desktop" ]; then
    fail "share/applications/vantor.desktop is missing or empty"
else
    [ "$(head -n 1 "$desktop")" = "[Desktop Entry]" ] || fail "vantor.desktop does not open with [Desktop Entry]"
    for key in 'Exec=vantor %f' Icon=vantor Type=Application 'MimeType=application/x-vantor-script;'; do
        grep -qx "$key" "$desktop" || fail "vantor.desktop has no line $key"
    done
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$desktop" || fail "desktop-file-validate rejects vantor.desktop"
    else
        note "desktop-file-validate is not installed; only the keys were checked"
    fi
fi

# The rest of the desktop's files: where the desktop looks for them.
for path in share/mime/packages/vantor.xml share/metainfo/org.example.vantor.metainfo.xml \
            share/man/man6/vantor.6.gz share/doc/vantor/copyright share/doc/vantor/changelog.gz \
            share/icons/hicolor/48x48/apps/vantor.png share/icons/hicolor/128x128/apps/vantor.png \
            share/icons/hicolor/256x256/apps/vantor.png share/icons/hicolor/scalable/apps/vantor.svg; do
    [ -s "$prefix/$path" ] || fail "$path is missing or empty"
done
for size in 48 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/vantor.png
    [ -s "$icon" ] || continue
    # The PNG header's width and height, big-endian at bytes 16..23.
    dims=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
    [ "$dims" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $dims"
done

# Demo scripts: every one in the sources is installed unchanged, and none
# holds byte 17, which would end the program when played.
shopt -s nullglob
installed_demos=("$prefix"/share/vantor/demos/*.dem)
source_demos=()
[ -n "$source_dir" ] && source_demos=("$source_dir"/assets/*.dem)
shopt -u nullglob
if [ ${#source_demos[@]} -eq 0 ] && [ ${#installed_demos[@]} -eq 0 ]; then
    note "there are no demo scripts (assets/*.dem) to install yet"
else
    [ ${#installed_demos[@]} -gt 0 ] || fail "no demo scripts were installed in share/vantor/demos"
    for demo in "${source_demos[@]}"; do
        name=$(basename "$demo")
        if [ ! -f "$prefix/share/vantor/demos/$name" ]; then
            fail "demo $name is not installed (the list of demos is read when cmake configures: re-run cmake)"
        elif ! cmp -s "$demo" "$prefix/share/vantor/demos/$name"; then
            fail "demo $name differs from its source"
        fi
    done
    for demo in "${installed_demos[@]}"; do
        [ -s "$demo" ] || fail "demo $(basename "$demo") is empty"
        if LC_ALL=C grep -q $'\x11' "$demo"; then
            fail "demo $(basename "$demo") holds byte 17, which ends the program"
        fi
    done
    echo "demos installed: ${#installed_demos[@]}"
fi

# ---------------------------------------------- the installed program runs
if [ -z "${DISPLAY:-}" ]; then
    echo "FAIL: no X display (DISPLAY is not set)" >&2
    exit 1
fi
if ! command -v strace >/dev/null || ! command -v xdotool >/dev/null; then
    echo "FAIL: strace and xdotool are needed (scripts/test.sh installs them)" >&2
    exit 1
fi

elsewhere=$work/elsewhere
mkdir "$elsewhere"
export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
# A build with the sanitizers: the leak checker cannot run under a tracer.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# One trace file per thread (-ff), so that no call is split across lines by
# another thread's.
(cd "$elsewhere" && exec strace -f -ff -qq -e trace=openat -o "$work/trace" "$prefix/games/vantor") \
    >"$work/program.log" 2>&1 &
tracer=$!

# The program's own process is the tracer's child.
program=""
window=""
for _ in $(seq 1 300); do
    [ -z "$program" ] && program=$(pgrep -P "$tracer" -x vantor | head -n 1)
    if [ -n "$program" ]; then
        window=$(xdotool search --onlyvisible --pid "$program" 2>/dev/null | head -n 1)
        [ -n "$window" ] && break
    fi
    kill -0 "$tracer" 2>/dev/null || break
    sleep 0.1
done

if [ -z "$window" ]; then
    fail "the installed program showed no window within 30 s"
    cat "$work/program.log" >&2
else
    sleep 0.5
    cat "$work"/trace.* >"$work/trace" 2>/dev/null
    # Each sound must have been opened from the data folder, successfully.
    for sound in twist.wav reset.wav; do
        expected=$(realpath "$prefix/share/vantor/$sound")
        found=""
        while IFS= read -r line; do
            path=$(sed -n 's/.*openat([^,]*, "\([^"]*\)".*/\1/p' <<<"$line")
            result=$(sed -n 's/.*) = \(-\{0,1\}[0-9]*\).*/\1/p' <<<"$line")
            [ -n "$path" ] || continue
            case "$path" in /*) ;; *) path=$elsewhere/$path ;; esac
            if [ "$(realpath -m "$path")" = "$expected" ] && [ "${result:--1}" -ge 0 ]; then
                found=yes
            fi
        done < <(grep -F "$sound\"" "$work/trace")
        if [ -z "$found" ]; then
            fail "the installed program did not open $prefix/share/vantor/$sound; its opens of $sound:"
            grep -F "$sound" "$work/trace" >&2
        fi
    done

    xdotool windowfocus --sync "$window" key ctrl+q 2>/dev/null
    for _ in $(seq 1 100); do
        kill -0 "$tracer" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$tracer" 2>/dev/null; then
        fail "Ctrl-Q did not end the installed program within 10 s"
    else
        wait "$tracer"
        status=$?
        tracer=""
        [ "$status" -eq 0 ] || fail "the installed program ended with status $status"
    fi
fi

leftovers=$(ls -A "$elsewhere")
[ -z "$leftovers" ] || fail "the program left files in its working folder: $leftovers"

if [ "$failures" -gt 0 ]; then
    echo "install check: $failures failure(s)" >&2
    exit 1
fi
echo "install check passed"
