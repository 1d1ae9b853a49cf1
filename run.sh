#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the program needs (Debian packages), builds it in Release
# and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
tt_install_packages
tt_build build Release
exec ./build/transcription-traduction "$@"
