#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the NSIS installer of a staged Windows folder:
#   tools/windows/installer.sh STAGE VERSION ICON OUTFILE
# The installer lists every file it puts down, so that the uninstaller
# removes exactly those (never a whole folder the admin may have chosen).
# Used by tools/windows/build.sh, and by tests/windows/run.sh for an older
# version to upgrade from.
set -euo pipefail
stage=$(realpath "$1")
version=$2
icon=$(realpath "$3")
outfile=$4
cd "$(dirname "$0")/../.."
lists=$(mktemp -d)
trap 'rm -rf "$lists"' EXIT
( cd "$stage"
  find . -mindepth 1 -type d | sort | sed 's#^\./##' | while read -r d; do
      printf 'CreateDirectory "$INSTDIR\\%s"\n' "${d//\//\\}"
  done
  find . -type f | sort | sed 's#^\./##' | while read -r f; do
      dir=$(dirname "$f")
      [ "$dir" = . ] && dir= || dir="\\${dir//\//\\}"
      printf 'SetOutPath "$INSTDIR%s"\nFile "%s"\n' "$dir" "$stage/$f"
  done ) > "$lists/install-files.nsh"
( cd "$stage"
  find . -type f | sort | sed 's#^\./##' | while read -r f; do
      printf 'Delete "$INSTDIR\\%s"\n' "${f//\//\\}"
  done
  find . -mindepth 1 -type d | sort -r | sed 's#^\./##' | while read -r d; do
      printf 'RMDir "$INSTDIR\\%s"\n' "${d//\//\\}"
  done ) > "$lists/uninstall-files.nsh"
# Windows wants four numbers in a file's version.
version4=$(echo "$version.0.0.0" | cut -d. -f1-4)
makensis -V2 -INPUTCHARSET UTF8 \
    -DVERSION="$version" -DVERSION4="$version4" -DSTAGE="$stage" -DOUTFILE="$outfile" \
    -DFILES="$lists/install-files.nsh" -DUNFILES="$lists/uninstall-files.nsh" \
    -DICON="$icon" -DSIZE_KB="$(du -sk --apparent-size "$stage" | cut -f1)" \
    packaging/windows/installer.nsi
