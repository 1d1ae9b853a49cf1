#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs tst_darktheme ($1) on a private X server under a desktop with a dark
# theme: GNOME's settings as Qt's GTK platform theme reads them (Debian's
# qt6-gtk-platformtheme), Adwaita's dark variant.
set -euo pipefail
test_bin="$1"
source "$(dirname "$0")/../support/xvfb.sh"
tt_xvfb 1024x768
env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_ENABLE_HIGHDPI_SCALING -u QT_STYLE_OVERRIDE \
    -u QT_QPA_PLATFORMTHEME -u DBUS_SESSION_BUS_ADDRESS \
    QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$tmp" \
    XDG_CURRENT_DESKTOP=GNOME GTK_THEME=Adwaita:dark HOME="$tmp" \
    "$test_bin"
