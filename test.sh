#!/usr/bin/env bash
# Installs what the program and its tests need, builds, and runs every test
# on Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
tools/check_layers.sh
tt_install_packages
tt_build build Release
cd build
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
ctest --output-on-failure -j2
