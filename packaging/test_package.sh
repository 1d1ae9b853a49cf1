#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a finished build, checks its contents and
# metadata, unpacks it into a temporary root and starts the unpacked program:
# offscreen, it must keep running; under a private X server its main window
# must be mapped, full screen.
# Then it upgrades: a build one version older, installed into a scratch dpkg
# root, is replaced by this one, whose files must then be in place, and apt
# must see this package as an upgrade of the older one.
#   test_package.sh BUILD_DIR APP_ID HARDENED
# HARDENED is OFF for a build that is not hardened (the sanitizers' build):
# its package is not checked for hardening.
set -euo pipefail
build="$1" id="$2" hardened="${3:-ON}"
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
# The build's version, as cpack made it (it configures again when HEAD has
# moved since the last build).
version=$(sed -n 's/^#define TT_VERSION "\(.*\)"$/\1/p' "$build/generated/tt_version.h")
[ -n "$version" ] || fail "no version in $build/generated/tt_version.h"

# Dependencies: Debian's Qt 6 libraries found by dpkg-shlibdeps, and the
# platform plugins Qt loads at run time.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
# French for Qt's own texts comes with qt6-translations-l10n, which Qt only
# recommends: a machine set up with --no-install-recommends lacks it.
for lib in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins qt6-translations-l10n; do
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

# The window's class (WM_CLASS, the executable's name) names the launcher.
grep -qx "StartupWMClass=transcription-traduction" "$usr/share/applications/$id.desktop" ||
    fail "the desktop file does not name the window's class"

# The licence: a machine-readable copyright file, the program under the
# GPL 3 or later, each embedded font file under the OFL; the same licence in
# the AppStream file; no stand-in address where a user or a software centre
# reads it.
copyright="$usr/share/doc/transcription-traduction/copyright"
head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not machine-readable"
# Each stanza on one line: its Files and License fields.
stanzas=$(awk 'BEGIN { RS = ""; FS = "\n" } {
    files = ""; licence = ""; infiles = 0
    for (i = 1; i <= NF; i++) {
        if ($i ~ /^Files:/) { files = substr($i, 7); infiles = 1 }
        else if ($i ~ /^[ \t]/ && infiles) files = files " " $i
        else infiles = 0
        if ($i ~ /^License:/) licence = substr($i, 10)
    }
    gsub(/[ \t]+/, " ", files)
    if (files != "") print licence ":" files }' "$copyright")
echo "copyright stanzas:"; sed 's/^/  /' <<<"$stanzas"
grep -qx 'GPL-3+: \*' <<<"$stanzas" || fail "the program is not under GPL-3+ (Files: *)"
for face in Regular Bold Italic BoldItalic; do
    grep -E "^OFL-1.1:.* fonts/LiberationSans-$face.ttf( |$)" <<<"$stanzas" >/dev/null ||
        fail "LiberationSans-$face.ttf is not under OFL-1.1"
done
[ "$(grep -c '^License: GPL-3+$' "$copyright")" -eq 2 ] && [ "$(grep -c '^License: OFL-1.1$' "$copyright")" -eq 2 ] ||
    fail "each licence needs its stanza and its text"
grep -q 'SIL OPEN FONT LICENSE Version 1.1' "$copyright" && grep -q '/usr/share/common-licenses/GPL-3' "$copyright" ||
    fail "a licence's text is missing"
grep -qx '  <project_license>GPL-3.0-or-later</project_license>' "$usr/share/metainfo/$id.metainfo.xml" ||
    fail "the AppStream file names no licence"
grep -q "<release version=\"$version\"" "$usr/share/metainfo/$id.metainfo.xml" ||
    fail "the AppStream release is not $version"
placeholders=$(grep -l 'example\.org' "$copyright" "$usr/share/metainfo/$id.metainfo.xml" \
               "$usr/share/applications/$id.desktop" || true)
[ -z "$placeholders" ] || fail "stand-in addresses in $placeholders"
dpkg-deb -f "$deb" Homepage | grep -q example.org && fail "the package's Homepage is a stand-in"

# Hardened as Debian builds: full RELRO (read-only after start, BIND_NOW),
# stack protector, fortified libc calls.
exe="$usr/bin/transcription-traduction"
if [ "$hardened" = ON ]; then
    readelf -lW "$exe" | grep GNU_RELRO >/dev/null || fail "no RELRO"
    readelf -dW "$exe" | grep -E '\(FLAGS\).*BIND_NOW|\(BIND_NOW\)|\(FLAGS_1\).*NOW' >/dev/null || fail "no BIND_NOW: partial RELRO only"
    readelf --dyn-syms -W "$exe" | grep '__stack_chk_fail' >/dev/null || fail "no stack protector"
    readelf --dyn-syms -W "$exe" | grep -E '__[a-z]+_chk(@|$| )' >/dev/null || fail "no fortified function (_FORTIFY_SOURCE)"
    if command -v hardening-check >/dev/null; then
        # Control-flow protection is not asked: Debian's Qt is built without it.
        hardening-check --nocfprotection "$exe" || fail "hardening-check"
    fi
else
    echo "hardening: not checked (a build without it: the sanitizers')"
fi
[ "$("$exe" --version)" = "Transcription et traduction $version" ] || fail "--version does not say $version"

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
# Its class is the desktop file's StartupWMClass: the desktop links the
# window to its launcher.
wmclass=$(sed -n 's/^StartupWMClass=//p' "$usr/share/applications/$id.desktop")
xdotool search --class "^$wmclass\$" 2>/dev/null | grep -qx "$window" ||
    fail "the main window's class is not $wmclass"
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')
echo "main window $window: $geometry"
[ "$geometry" = "1024x768" ] || fail "the main window is $geometry, not the whole 1024x768 screen"

# Upgrade.  The older build: this package with the version before and other
# files (a program that only says its version, an older AppStream release),
# as the build of the commit before would be.
older="1.0.$(( ${version##*.} - 1 ))"
dpkg --compare-versions "$version" gt "$older" || fail "$version is not newer than $older"
dpkg-deb -R "$deb" "$tmp/older"
sed -i "s/^Version: .*/Version: $older/" "$tmp/older/DEBIAN/control"
printf '#!/bin/sh\necho "Transcription et traduction %s"\n' "$older" >"$tmp/older/usr/bin/transcription-traduction"
sed -i "s/<release version=\"$version\"/<release version=\"$older\"/" "$tmp/older/usr/share/metainfo/$id.metainfo.xml"
(cd "$tmp/older" && find usr -type f -print0 | sort -z | xargs -0 md5sum >DEBIAN/md5sums)
dpkg-deb --root-owner-group -b "$tmp/older" "$tmp/older.deb" >/dev/null
scratch="$tmp/scratch"
mkdir -p "$scratch/var/lib/dpkg/updates" "$scratch/var/lib/dpkg/info"
touch "$scratch/var/lib/dpkg/status"
sdpkg() { dpkg --force-not-root --force-depends --force-script-chrootless --root="$scratch" \
               --admindir="$scratch/var/lib/dpkg" --log=/dev/null "$@"; }
sdpkg -i "$tmp/older.deb" >/dev/null
[ "$(dpkg-query --admindir="$scratch/var/lib/dpkg" -W -f='${Version}' transcription-traduction)" = "$older" ] ||
    fail "the older build is not installed"
# apt, asked to install this package where the older one is installed,
# must upgrade it: not answer "already the newest version".
status="$tmp/apt-status"
# This machine's packages, without this one if it is installed here, then
# the scratch root's.
awk 'BEGIN { RS = ""; ORS = "\n\n" } !/(^|\n)Package: transcription-traduction\n/' /var/lib/dpkg/status >"$status"
cat "$scratch/var/lib/dpkg/status" >>"$status"
plan=$(apt-get -s -q -o Dir::State::status="$status" -o Debug::NoLocking=1 install "$deb" 2>&1 || true)
grep -E "^Inst transcription-traduction \[$older\] \($version " <<<"$plan" >/dev/null ||
    { echo "$plan" | tail -5; fail "apt does not upgrade $older to $version"; }
echo "apt: $(grep '^Inst transcription-traduction' <<<"$plan")"
sdpkg -i "$deb" >/dev/null
[ "$(dpkg-query --admindir="$scratch/var/lib/dpkg" -W -f='${Version}' transcription-traduction)" = "$version" ] ||
    fail "after the upgrade, dpkg has not $version"
for f in bin/transcription-traduction "share/metainfo/$id.metainfo.xml" share/doc/transcription-traduction/copyright; do
    cmp -s "$usr/$f" "$scratch/usr/$f" || fail "after the upgrade, usr/$f is not the newer one"
done
[ "$("$scratch/usr/bin/transcription-traduction" --version)" = "Transcription et traduction $version" ] ||
    fail "after the upgrade, the program is not $version"
echo "upgrade: $older then $version, newer files in place"
echo "PASS"
