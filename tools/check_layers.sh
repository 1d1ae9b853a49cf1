#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the program's includes run down its layers:
#
#   shell/                                   start-up, main menu, main
#   structure/ complementarity/ transcription/ translation/   the modules
#   common/                                  what every module shares
#   platform/                                the thin layer over Qt
#
# A folder may include its own headers and those of the folders below it.  A
# module may include another module's header only to open that module's
# window; the headers allowed for that are listed in WINDOW_HEADERS.
# Prints every include that runs up or sideways and exits 1 if there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A LEVEL=(
    [platform]=0
    [common]=1
    [structure]=2 [complementarity]=2 [transcription]=2 [translation]=2
    [shell]=3
)
# The structure viewer is opened from the translation, transcription and
# pairing windows.
WINDOW_HEADERS=(structure/ustruct.h)

status=0
for from in "${!LEVEL[@]}"; do
    while IFS=: read -r file line text; do
        target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/' <<<"$text")
        to=${target%%/*}
        [ "$to" = "$target" ] && continue          # a header beside the file
        [ -z "${LEVEL[$to]+x}" ] && continue       # not one of the layers
        [ "$to" = "$from" ] && continue
        if [ "${LEVEL[$to]}" -lt "${LEVEL[$from]}" ]; then
            continue
        fi
        if [ "${LEVEL[$to]}" -eq 2 ] && [ "${LEVEL[$from]}" -eq 2 ] &&
           [[ " ${WINDOW_HEADERS[*]} " == *" $target "* ]]; then
            continue
        fi
        echo "$file:$line: $from/ includes $target, which is not below it" >&2
        status=1
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$from" \
                  --include='*.h' --include='*.cpp' || true)
done
[ "$status" -eq 0 ] && echo "Layers: every include runs down."
exit "$status"
