#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders every window of the program in its key states to PNG files, at
# scales 1 and 2, on Qt's offscreen platform (no display needed).
#   tools/screenshots.sh [OUTDIR]      (default build/screenshots)
# Writes OUTDIR/x1/*.png (1024 x 768) and OUTDIR/x2/*.png (2048 x 1536).
# The pictures shown by the README and the AppStream file are copies of some
# x1 pictures in docs/screenshots/ (see the list below).
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/screenshots}"
if [ ! -x build/tests/screenshots/tt-screenshots ]; then
    source tools/setup.sh
    tt_install_packages
    tt_build build Release >/dev/null
fi
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
for scale in 1 2; do
    build/tests/screenshots/tt-screenshots "$out/x$scale" "$scale" 2> >(grep -v 'does not support raise()' >&2)
done
if [ "${UPDATE_DOCS:-0}" = 1 ]; then
    # docs/screenshots/NAME.png <- x1/STATE.png
    while read -r name state; do
        cp "$out/x1/$state.png" "docs/screenshots/$name.png"
    done <<'LIST'
main-menu       main-menu
translation     translation-6-elongation-2
transcription   transcription-6-polymerase
pairing         pairing-2-wrong-drop
structure       structure-page2
LIST
    echo "docs/screenshots/ updated"
fi
