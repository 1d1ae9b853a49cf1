#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program under a low process limit (ulimit -u), as on a pupil's account
# of a locked-down school machine.  Qt paints large shapes in bands on
# threads of its pool, and the program must not wait for ever for a thread
# the system refuses: with room for Qt's own threads and one of the pool's,
# a pupil opens the translation, types an mRNA, answers the first question
# and quits (status 0); with less room, the program says so in one French
# line and exits with status 1 before showing anything.
# Root is not held to the limit: run as root, the program runs as nobody
# (on an X server that lets every local user in, -ac).  Otherwise the
# limit is lowered for the program only, and nothing else of the same user
# should start threads meanwhile (the test runs alone in CTest).
#   process_limit.sh PROGRAM
set -euo pipefail
program="$1"
source "$(dirname "$0")/../support/xvfb.sh"
source "$(dirname "$0")/../support/xkeys.sh"
message="transcription-traduction : la limite de processus de l'utilisateur (ulimit -u) ne laisse pas assez de place pour dessiner les fenêtres ; fermez d'autres programmes ou relevez cette limite."

if [ "$(id -u)" -eq 0 ]; then
    tt_xvfb 1024x768 -ac
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    uid=$(id -u nobody)
    # The program, a home and a runtime folder where nobody can reach them.
    shared=$(mktemp -d)
    chmod 755 "$shared"
    install -m 755 "$program" "$shared/"
    program="$shared/$(basename "$program")"
    mkdir -m 700 "$shared/home"
    chown nobody "$shared/home"
    home="$shared/home"
else
    tt_xvfb 1024x768
    as_user=()
    uid=$(id -u)
    shared=
    home="$tmp"
fi
# A build with the sanitizers (./test.sh --sanitize) keeps its options,
# without the leak check: LeakSanitizer looks for leaks at exit from a
# thread of its own, which the limit may refuse.
sanitizers=("ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0")
[ -n "${UBSAN_OPTIONS:-}" ] && sanitizers+=("UBSAN_OPTIONS=$UBSAN_OPTIONS")
app=
cleanup() {
    [ -n "$app" ] && kill -9 "$app" 2>/dev/null || true
    [ -n "$shared" ] && rm -rf "$shared"
    tt_xvfb_stop
}
trap cleanup EXIT

# A pause that starts no process (a read that times out on a FIFO nobody
# writes): while the program makes its threads, a process of the same user
# would take the room it is given.
mkfifo "$tmp/never"
exec {never}<>"$tmp/never"
pause() { read -r -t "$1" -u "$never" _ || true; }

# Sets $count: the user's tasks (threads included) as the kernel counts
# them against the limit, the user's processes the container does not show
# included.  Under a limit of K, a shell that starts a child (two tasks
# more) fails exactly when the user has more than K - 2 tasks already.
fits() { prlimit --nproc="$1" "${as_user[@]}" /bin/sh -c ': & wait' >/dev/null 2>&1; }
count_tasks() {
    count=0
    fits 2 && return
    local low=0 high=1 mid
    until fits $((high + 2)); do
        low=$high high=$((high * 2))
        [ "$high" -le 1048576 ] || { echo "FAIL: cannot measure the user's tasks" >&2; exit 1; }
    done
    while [ $((high - low)) -gt 1 ]; do
        mid=$(((low + high) / 2))
        if fits $((mid + 2)); then high=$mid; else low=$mid; fi
    done
    count=$high
}

# Starts the program with room for ROOM tasks, its first thread included,
# and waits until it has made its threads: the number of its threads has
# stayed the same for half a second.  Sets $app, $limit.
start() {
    count_tasks
    limit=$((count + $1))
    prlimit --nproc="$limit" "${as_user[@]}" env -i PATH=/usr/bin:/bin DISPLAY="$DISPLAY" HOME="$home" \
        XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=xcb "${sanitizers[@]}" \
        "$program" >"$tmp/out" 2>"$tmp/err" </dev/null &
    app=$!
    local last=-1 same=0 key value
    while [ "$same" -lt 10 ]; do
        pause 0.05
        local threads=
        { while read -r key value; do
            [ "$key" = Threads: ] && { threads=$value; break; }
        done <"/proc/$app/status"; } 2>/dev/null || return 0
        if [ "$threads" = "$last" ]; then same=$((same + 1)); else same=0 last=$threads; fi
    done
}

# Waits up to 10 s for the program to end; sets $status.
ended() {
    for _ in $(seq 200); do
        kill -0 "$app" 2>/dev/null || break
        pause 0.05
    done
    if kill -0 "$app" 2>/dev/null; then
        kill -9 "$app"
        wait "$app" 2>/dev/null || true
        app=
        return 1
    fi
    status=0
    wait "$app" || status=$?
    app=
}

press() { tt_press "$@" || { why="$tt_why: frozen?"; return 1; }; }

# The threads of the program's pool, by the name Qt gives them.
pooled() {
    local n=0 t name
    for t in /proc/"$app"/task/*/comm; do
        read -r name <"$t" 2>/dev/null || continue
        [ "$name" = "Thread (pooled)" ] && n=$((n + 1))
    done
    echo "$n"
}

# A pupil's walk through the translation; sets $why when it fails.
walk() {
    press 1 sleep 0 || return 1                 # the main menu
    press 2 key 4 || return 1                   # translation
    press 2 type --delay 20 augcccuga || return 1
    press 2 key Return || return 1              # the ribosome on the mRNA
    press 3 key i || return 1                   # the first question
    press 3 type --delay 20 met || return 1
    press 2 key Return || return 1
    [ "$(pooled)" -eq 1 ] || { why="the pool has $(pooled) threads, not one"; return 1; }
    press 1 key alt+q || return 1
    xdotool key q                               # Quitter ends the program
    ended || { why="Q did not end the program"; return 1; }
    [ "$status" -eq 0 ] || { why="the program ended with status $status"; return 1; }
    grep -q "Thread creation error" "$tmp/err" && { why="Qt could not make a thread"; return 1; }
    return 0
}

# The program refuses to start; sets $why when it does not.
refuses() {
    ended || { why="the program did not end within 10 s: frozen?"; return 1; }
    [ "$status" -eq 1 ] || { why="status $status"; return 1; }
    [ "$(cat "$tmp/err")" = "$message" ] || { why="it says '$(cat "$tmp/err")'"; return 1; }
    [ ! -s "$tmp/out" ] || { why="it wrote on standard output: $(cat "$tmp/out")"; return 1; }
    return 0
}

# Room for the program's tasks, its first thread included; what it does.
cases=(
    "5 walk room for Qt's three threads and exactly one of the pool's"
    "6 walk one more"
    "7 walk two more"
    "4 refuses one short"
    "3 refuses room for one of the pool's threads but not for Qt's two"
    "1 refuses its first thread only"
)
failures=0
for case in "${cases[@]}"; do
    read -r room expect what <<<"$case"
    start "$room"
    why=
    if "$expect"; then
        echo "room $room ($what): $expect, as it should (limit $limit, the user had $count tasks)"
    else
        echo "FAIL: room $room ($what), limit $limit, the user had $count tasks: $why" >&2
        sed 's/^/    stderr: /' "$tmp/err" >&2
        [ -n "$app" ] && { kill -9 "$app" 2>/dev/null || true; wait "$app" 2>/dev/null || true; app=; }
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] || exit 1
echo PASS
