#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a finished build, checks its contents and
# metadata, unpacks it into a temporary root and starts the unpacked program:
# offscreen, it must keep running; under a private X server its main window
# must be mapped, full screen.
#   test_package.sh BUILD_DIR APP_ID
set -euo pipefail
build="$1" id="$2"
tmp=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >/dev/null
debs=("$tmp"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb"
deb="${debs[0]}"
echo "package: $(basename "$deb")"

# Dependencies: Debian's Qt 6 libraries found by dpkg-shlibdeps, and the
# platform plugins Qt loads at run time.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins; do
    grep -qE "(^|, )$lib( |,|$)" <<<"$depends" || fail "Depends lacks $lib"
done
# The button glyphs are read by the program's own code: no Qt Svg at run time.
! grep -qE "(^|, )libqt6svg6( |,|$)" <<<"$depends" || fail "Depends names libqt6svg6"

root="$tmp/root"
dpkg -x "$deb" "$root"
usr="$root/usr"
[ -x "$usr/bin/transcription-traduction" ] || fail "no program in usr/bin"
for f in "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
         share/doc/transcription-traduction/copyright share/doc/transcription-traduction/changelog.gz \
         share/man/man1/transcription-traduction.1.gz share/man/fr/man1/transcription-traduction.1.gz; do
    [ -s "$usr/$f" ] || fail "missing $f"
done
grep -qx "Icon=$id" "$usr/share/applications/$id.desktop" || fail "desktop file names another icon"
for size in 16 22 24 32 48 64 128 256; do
    png="$usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    file -b "$png" | grep -q "^PNG image data, $size x $size, 8-bit/color RGBA" ||
        fail "icon ${size}x${size}: $(file -b "$png" 2>&1)"
done
svg="$usr/share/icons/hicolor/scalable/apps/$id.svg"
grep -q '<svg' "$svg" && grep -q 'viewBox="0 0 32 32"' "$svg" && [ "$(grep -c '<path' "$svg")" -ge 5 ] ||
    fail "scalable icon is not the drawn icon"

desktop-file-validate "$usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml"
echo "lintian:"
lintian --fail-on error "$deb" 2>&1 | grep -v 'running with root privileges' || true
lintian --fail-on error "$deb" >/dev/null 2>&1 || fail "lintian reports an error"

program="$usr/bin/transcription-traduction"

# Offscreen: the program must start and stay in its event loop.
QT_QPA_PLATFORM=offscreen "$program" >"$tmp/offscreen.log" 2>&1 &
pids+=($!)
sleep 3
kill -0 "${pids[-1]}" 2>/dev/null || { cat "$tmp/offscreen.log"; fail "the program ended on the offscreen platform"; }

# A private X server: the main menu must be a mapped window covering the screen.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
[ -s "$tmp/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$tmp/display")"
QT_QPA_PLATFORM=xcb "$program" >"$tmp/xcb.log" 2>&1 &
pids+=($!)
app=${pids[-1]}
window=
for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -1) && [ -n "$window" ] && break
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
done
[ -n "$window" ] || { cat "$tmp/xcb.log"; fail "no window of the installed program is shown"; }
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')
echo "main window $window: $geometry"
[ "$geometry" = "1024x768" ] || fail "the main window is $geometry, not the whole 1024x768 screen"
echo "PASS"
