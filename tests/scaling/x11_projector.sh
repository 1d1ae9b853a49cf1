#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The scale chosen on a real X11 screen (Xvfb) of $2 (1920x1080 if not
# given): read from the X server before the application object exists.
# $1: the tst_projector executable.
set -euo pipefail
test_bin="$1"
size="${2:-1920x1080}"
source "$(dirname "$0")/../support/xvfb.sh"
tt_xvfb "$size"
env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_ENABLE_HIGHDPI_SCALING \
    QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$tmp" TT_SCREEN_CASE="$size" \
    "$test_bin"
