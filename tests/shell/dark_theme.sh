#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs tst_darktheme ($1) on a private X server under a desktop with a dark
# theme: GNOME's settings as Qt's GTK platform theme reads them (Debian's
# qt6-gtk-platformtheme), Adwaita's dark variant.
set -euo pipefail
test_bin="$1"
command -v Xvfb >/dev/null || { echo "Xvfb is missing (Debian's xvfb)"; exit 1; }
tmp="$(mktemp -d)"
chmod 700 "$tmp"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$tmp"' EXIT
for _ in $(seq 1 100); do
    [ -s "$tmp/display" ] && break
    sleep 0.05
done
[ -s "$tmp/display" ] || { cat "$tmp/xvfb.log"; echo "Xvfb did not start"; exit 1; }
env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_ENABLE_HIGHDPI_SCALING -u QT_STYLE_OVERRIDE \
    -u QT_QPA_PLATFORMTHEME -u DBUS_SESSION_BUS_ADDRESS \
    DISPLAY=":$(head -n1 "$tmp/display")" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$tmp" \
    XDG_CURRENT_DESKTOP=GNOME GTK_THEME=Adwaita:dark HOME="$tmp" \
    "$test_bin"
