#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The scale chosen on a real X11 screen (Xvfb) of $2 (1920x1080 if not
# given): read from the X server before the application object exists.
# $1: the tst_projector executable.
set -euo pipefail
test_bin="$1"
size="${2:-1920x1080}"
command -v Xvfb >/dev/null || { echo "Xvfb is missing (Debian's xvfb)"; exit 1; }
tmp="$(mktemp -d)"
chmod 700 "$tmp"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$tmp"' EXIT
for _ in $(seq 1 100); do
    [ -s "$tmp/display" ] && break
    sleep 0.05
done
[ -s "$tmp/display" ] || { cat "$tmp/xvfb.log"; echo "Xvfb did not start"; exit 1; }
display=":$(head -n1 "$tmp/display")"
env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_ENABLE_HIGHDPI_SCALING \
    DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$tmp" TT_SCREEN_CASE="$size" \
    "$test_bin"
