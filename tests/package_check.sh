#!/usr/bin/env bash
# Builds the Debian package with CPack from a built tree and checks it: its
# control fields (the library dependencies found by dpkg-shlibdeps), its
# file list, lintian (no errors), the desktop files it carries, and the
# program run from the package unpacked into a scratch folder. Nothing is
# installed on the machine.
# Usage: bash tests/package_check.sh BUILD_DIR
set -uo pipefail

build=${1:?usage: package_check.sh BUILD_DIR}
build=$(cd "$build" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

work=$(mktemp -d "${TMPDIR:-/tmp}/vantor-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for tool in cpack dpkg-deb dpkg-shlibdeps lintian file desktop-file-validate appstreamcli \
            update-mime-database man groff; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/test.sh installs it)" >&2; exit 1; }
done

# ------------------------------------------------------------ the package
if ! (cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out") \
        >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    echo "FAIL: cpack -G DEB failed" >&2
    exit 1
fi
shopt -s nullglob
debs=("$work"/out/vantor_*.deb)
shopt -u nullglob
if [ ${#debs[@]} -ne 1 ]; then
    cat "$work/cpack.log" >&2
    echo "FAIL: expected one vantor_*.deb, found ${#debs[@]}" >&2
    exit 1
fi
deb=${debs[0]}
echo "package: $(basename "$deb") ($(stat -c %s "$deb") bytes)"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vantor ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', the project's is $version"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
echo "Depends: $depends"
# Found by dpkg-shlibdeps from the binary's libraries, never typed in.
for pattern in 'libwxgtk[^,]*gl' 'libwxbase' 'libgl[^,]*' 'libglu' 'libc6' 'libstdc\+\+'; do
    grep -Eq "(^|, )$pattern" <<<"$depends" || fail "Depends lacks a package matching $pattern"
done

# ------------------------------------------------------------ the files
dpkg-deb -c "$deb" >"$work/contents"
awk '{print $6}' "$work/contents" | sed 's|^\./|/|; s|/$||' | sort >"$work/paths"
expected=(
    /usr/games/vantor
    /usr/share/applications/vantor.desktop
    /usr/share/mime/packages/vantor.xml
    /usr/share/metainfo/org.example.vantor.metainfo.xml
    /usr/share/man/man6/vantor.6.gz
    /usr/share/icons/hicolor/48x48/apps/vantor.png
    /usr/share/icons/hicolor/128x128/apps/vantor.png
    /usr/share/icons/hicolor/256x256/apps/vantor.png
    /usr/share/icons/hicolor/scalable/apps/vantor.svg
    /usr/share/pixmaps/vantor.xpm
    /usr/share/doc/vantor/copyright
    /usr/share/doc/vantor/changelog.gz
    /usr/share/vantor/twist.wav
    /usr/share/vantor/reset.wav
    /usr/share/vantor/demos/superflip.dem
)
for path in "${expected[@]}"; do
    grep -qx "$path" "$work/paths" || fail "the package lacks $path"
done
strays=$(grep -v '^/usr\(/\(games\|share\)\(/.*\)\?\)\?$' "$work/paths" | grep -v '^/$')
[ -z "$strays" ] || fail "files outside /usr/games and /usr/share: $strays"
owners=$(awk '$2 != "root/root"' "$work/contents")
[ -z "$owners" ] || fail "files not owned by root: $owners"

root=$work/root
dpkg-deb -x "$deb" "$root"
file -b "$root/usr/games/vantor" | grep -q ', stripped' || fail "the binary is not stripped: $(file -b "$root/usr/games/vantor")"
for size in 48 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/vantor.png
    file -b "$icon" | grep -q "PNG image data, $size x $size," || fail "$size-pixel icon: $(file -b "$icon")"
done
file -b "$root/usr/share/icons/hicolor/scalable/apps/vantor.svg" | grep -q 'SVG' ||
    fail "the scalable icon is not SVG"

desktop-file-validate "$root/usr/share/applications/vantor.desktop" || fail "desktop-file-validate"
grep -qx 'Exec=vantor %f' "$root/usr/share/applications/vantor.desktop" ||
    fail "the desktop entry does not open files (Exec=vantor %f)"
grep -qx 'MimeType=application/x-vantor-script;' "$root/usr/share/applications/vantor.desktop" ||
    fail "the desktop entry names no script MIME type"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/org.example.vantor.metainfo.xml" ||
    fail "appstreamcli validate"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/org.example.vantor.metainfo.xml" ||
    fail "the metainfo has no release $version"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$root/usr/share/metainfo/org.example.vantor.metainfo.xml" ||
    fail "the metainfo names no GPL-3.0-or-later project licence"
grep -qx 'License: GPL-3.0-or-later' "$root/usr/share/doc/vantor/copyright" ||
    fail "the copyright file names no GPL-3.0-or-later licence"
grep -q '/usr/share/common-licenses/GPL-3' "$root/usr/share/doc/vantor/copyright" ||
    fail "the copyright file does not point to the licence's text"
source_dir=$(cd "$(dirname "$0")/.." && pwd)
grep -q 'GNU GENERAL PUBLIC LICENSE' "$source_dir/LICENSE" && grep -q 'Version 3, 29 June 2007' "$source_dir/LICENSE" ||
    fail "LICENSE does not hold the GPL version 3"
mkdir -p "$work/mime/packages"
cp "$root/usr/share/mime/packages/vantor.xml" "$work/mime/packages/"
update-mime-database "$work/mime" 2>"$work/mime.log" || fail "update-mime-database: $(cat "$work/mime.log")"
grep -qx 'application/x-vantor-script:\*\.dem' "$work/mime/globs" ||
    fail "the MIME database does not map *.dem to application/x-vantor-script"
man_page=$root/usr/share/man/man6/vantor.6.gz
warnings=$(MANWIDTH=80 man --warnings -l "$man_page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man warns: $warnings"
warnings=$(zcat "$man_page" | groff -ww -z -man 2>&1)
[ -z "$warnings" ] || fail "groff warns: $warnings"
zcat "$man_page" | grep -q "^\.TH VANTOR 6 .*\"Vantor $version\"" || fail "the manual page is not of version $version"
zcat "$root/usr/share/doc/vantor/changelog.gz" | head -n 1 | grep -q "^vantor ($version) " ||
    fail "the changelog's latest entry is not version $version"

# ------------------------------------------------------------ lintian
lintian --info --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1
echo "lintian:"
sed 's/^/  /' "$work/lintian"
grep -q '^E: ' "$work/lintian" && fail "lintian reports errors"

# ----------------------------------------------- the program from the package
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/games/vantor" --version 2>&1)
status=$?
[ $status -eq 0 ] && [ "$out" = "vantor $version" ] ||
    fail "the packaged program's --version gave status $status and '$out'"

if [ "$failures" -gt 0 ]; then
    echo "package check: $failures failure(s)" >&2
    exit 1
fi
echo "package check passed"
