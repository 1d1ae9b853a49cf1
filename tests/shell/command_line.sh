#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a user tries in a terminal: --help and --version answer in French
# and exit 0; with no display, a display that does not exist or a Wayland
# session without its compositor, one French line and exit status 1, with
# no abort (Qt's own answer is an English abort, status 134, and a core
# file); any other argument is ignored.
#   command_line.sh PROGRAM VERSION
set -euo pipefail
program="$1" version="$2"
tmp=$(mktemp -d)
app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir -p "$tmp/runtime" "$tmp/cwd" && chmod 700 "$tmp/runtime"
clean=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE -u DBUS_SESSION_BUS_ADDRESS
       XDG_RUNTIME_DIR="$tmp/runtime")

# Runs the program in an empty folder, cores allowed; sets $status, $out, $err.
run() {
    status=0
    (cd "$tmp/cwd" && ulimit -c unlimited 2>/dev/null; exec "${clean[@]}" "$@" "$program" "${args[@]}") \
        >"$tmp/out" 2>"$tmp/err" </dev/null || status=$?
    out=$(cat "$tmp/out") err=$(cat "$tmp/err")
}

args=(--version)
run
[ "$status" -eq 0 ] || fail "--version: status $status"
[ "$out" = "Transcription et traduction $version" ] || fail "--version says '$out'"
echo "--version: $out"

# --help wins wherever it is, even without a display.
args=(--help)
run
[ "$status" -eq 0 ] || fail "--help: status $status"
grep -q '^Utilisation : transcription-traduction \[--help | --version\]$' <<<"$out" || fail "--help: no usage line: $out"
grep -qE '^  --version  ' <<<"$out" && grep -qE '^  --help  ' <<<"$out" || fail "--help does not list both options"
[ -z "$err" ] || fail "--help wrote on standard error: $err"

# An X display number nobody uses.
free=299
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free - 1)); done
message="transcription-traduction : aucun affichage graphique n'a été trouvé ; lancez le logiciel depuis une session graphique."
for case in "no display" "a display that does not exist" "Wayland without its compositor" "an argument and no display"; do
    extra=() args=()
    case "$case" in
    "a display that does not exist") extra=(DISPLAY=":$free") ;;
    "Wayland without its compositor") extra=(QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-9) ;;
    "an argument and no display") args=(--plein-ecran) ;;
    esac
    run "${extra[@]}"
    [ "$status" -eq 1 ] || fail "$case: status $status (134 is Qt's abort): $err"
    [ "$err" = "$message" ] || fail "$case: says '$err'"
    [ -z "$out" ] || fail "$case: wrote on standard output: $out"
    [ -z "$(ls -A "$tmp/cwd")" ] || fail "$case: left $(ls "$tmp/cwd")"
    echo "$case: status 1, one French line"
done

# Any other argument is ignored: offscreen, the program starts and stays.
args=(--plein-ecran -x fichier.txt)
(cd "$tmp/cwd" && exec "${clean[@]}" QT_QPA_PLATFORM=offscreen "$program" "${args[@]}") >"$tmp/out" 2>&1 &
app=$!
sleep 2
kill -0 "$app" 2>/dev/null || { cat "$tmp/out"; fail "with other arguments the program ended"; }
echo "other arguments: ignored"
echo PASS
