#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes every screenshot at scales 1 and 2 and checks each expected one.
#   test_screenshots.sh TT_SCREENSHOTS CHECK_SCREENSHOTS
set -euo pipefail
tool="$1" check="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
names=(
    main-menu
    structure-page1 structure-page2 structure-page3
    pairing-1-start pairing-2-wrong-drop pairing-3-after-wrong-drop pairing-4-bravo pairing-5-finished
    transcription-1-coding-strand-entry transcription-2-coding-strand transcription-3-both-strands
    transcription-4-strands-apart transcription-5-mrna-entry transcription-6-polymerase
    transcription-7-mrna-detached transcription-8-strands-rejoined transcription-9-finished
    translation-1-entry translation-2-entry-accepted translation-3-question translation-4-genetic-code
    translation-5-initiation translation-6-elongation-1 translation-6-elongation-2
    translation-6-elongation-3 translation-6-elongation-4 translation-7-termination translation-8-legend
)
for scale in 1 2; do
    "$tool" "$tmp/x$scale" "$scale" 2> >(grep -v 'does not support raise()' >&2)
    "$check" "$tmp/x$scale" "$scale" "${names[@]}"
done
