#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the program under strace -f -e trace=network,openat,execve (threads
# and child processes included), twice (and a third time with a session bus,
# see the end):
#   1. offscreen, left at the main menu for a few seconds: no network call
#      at all may appear;
#   2. under a private X server, driven by keys as a pupil would (each module
#      opened and closed, a strand typed, the exercise question answered,
#      then Q to quit): the only socket allowed is the connection to that X
#      server, which is how the program draws.
# Both runs have a display but no desktop session bus (no
# DBUS_SESSION_BUS_ADDRESS, no $XDG_RUNTIME_DIR/bus), as on a bare X server
# or an ssh session with X forwarding: the program must not let libdbus
# start one (dbus-launch, which writes ~/.dbus/session-bus/ and leaves
# dbus-launch and dbus-daemon running until the X server stops): no process
# may be started at all.
# In both runs no file may be opened for writing (O_WRONLY, O_RDWR, O_CREAT,
# O_TRUNC or O_APPEND), except fontconfig's caches (*/fontconfig/*), which
# fontconfig refreshes when the machine's fonts change; the program's own
# letters are embedded.
#   test_privacy.sh PROGRAM
set -euo pipefail
program="$1"
source "$(dirname "$0")/../support/xkeys.sh"
tmp=$(mktemp -d)
pids=()
cleanup() {
    # The program first: strace, when killed, leaves its tracee running.
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$tmp/runtime}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS
rm -f "$XDG_RUNTIME_DIR/bus"
# A home of its own: whatever would be written there is seen.
export HOME="$tmp/home"
mkdir -p "$HOME"

# Starts the program under strace; sets $app to the program's own pid.
traced() {
    local log="$1"
    shift
    env "$@" strace -f -qq -e trace=network,openat,execve -o "$log" "$program" >"$log.out" 2>&1 &
    pids+=($!)
    tracer=$!
    app=
    local exe
    exe=$(readlink -f "$program")
    for _ in $(seq 200); do
        app=$(pgrep -P "$tracer" | head -1) || true
        [ -n "$app" ] && [ "$(readlink "/proc/$app/exe" 2>/dev/null)" = "$exe" ] && return 0
        sleep 0.05
    done
    fail "the program did not start under strace"
}

# Waits for strace to end (it ends when the program does); returns its
# status, which is the program's.
ended() {
    for _ in $(seq 200); do
        kill -0 "$tracer" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$tracer" 2>/dev/null; then
        echo "strace $tracer still runs; its children: $(pgrep -P "$tracer" | tr '\n' ' ')" >&2
        return 99
    fi
    wait "$tracer"
}

press() { tt_press "$@" || fail "$tt_why"; }

# 1. Offscreen, idle at the main menu.
traced "$tmp/offscreen.log" QT_QPA_PLATFORM=offscreen
sleep 3
if ! kill -0 "$app" 2>/dev/null; then
    ended || true
    cat "$tmp/offscreen.log.out"
    tail -3 "$tmp/offscreen.log"
    fail "the program ended on its own"
fi
kill "$app"
ended || [ $? -eq 143 ] || fail "the program did not end on SIGTERM"

# 2. A private X server and a pupil's keys.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
[ -s "$tmp/display" ] || fail "Xvfb did not start"
display=$(cat "$tmp/display")
export DISPLAY=":$display"
traced "$tmp/x11.log" QT_QPA_PLATFORM=xcb
for _ in $(seq 400); do [ "$(tt_visible)" -eq 1 ] && break; sleep 0.05; done
sleep 0.3
if [ "$(tt_visible)" -ne 1 ]; then
    cat "$tmp/x11.log.out"
    echo "windows of the program: $(xdotool search --pid "$app" 2>&1 | tr '\n' ' '); all windows: $(xdotool search --onlyvisible --name '' 2>&1 | wc -l)"
    ps -o pid,stat,etime,time,comm -p "$app" || true
    kill "$app"; ended || true; tail -5 "$tmp/x11.log"
    fail "the main menu did not show ($(tt_visible) windows on $DISPLAY)"
fi
press 2 key 1                     # structure viewer
press 1 key Escape
press 2 key 2                     # pairing exercise
press 1 key Escape
press 2 key 3                     # transcription: one strand
press 2 type --delay 20 ATGGCTTACGAA
press 2 key Return
press 1 key alt+q
press 2 key 4                     # translation: an mRNA, the first question
press 2 type --delay 20 AUGGCUUACGAAUAA
press 2 key Return
press 3 key i
press 3 type --delay 20 met
press 2 key Return
press 1 key alt+q
xdotool key q                     # the main menu's Quitter ends the program
status=0
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
kill -0 "$app" 2>/dev/null && fail "Q did not end the program"
ended || status=$?
[ "$status" -eq 0 ] || { cat "$tmp/x11.log.out"; fail "the program ended with status $status"; }

# The X server's socket, as libxcb names it (abstract or path).
xsocket="/tmp/.X11-unix/X$display"
for run in offscreen x11; do
    log="$tmp/$run.log"
    opens=$(grep -c 'openat(' "$log" || true)
    [ "$opens" -gt 50 ] || fail "$run: only $opens files opened: is strace tracing the program?"
    calls=$(grep -E '(^|[[:space:]])(socket|socketpair|connect|bind|listen|accept4?|sendto|sendmsg|sendmmsg)\(' "$log" || true)
    if [ "$run" = offscreen ]; then
        [ -z "$calls" ] || { echo "$calls"; fail "offscreen: network calls"; }
    else
        bad=$(grep -E '(^|[[:space:]])(socket|socketpair|connect|bind|listen|accept4?)\(' <<<"$calls" |
              grep -vE "socket\(AF_UNIX, SOCK_STREAM|connect\([0-9]+, \{sa_family=AF_UNIX, sun_path=@?\"$xsocket\"\}" || true)
        [ -z "$bad" ] || { echo "$bad"; fail "x11: sockets other than the X server's"; }
        grep -qE "connect\([0-9]+, \{sa_family=AF_UNIX, sun_path=@?\"$xsocket\"\}, [0-9]+\) = 0" "$log" ||
            fail "x11: no connection to the X server seen: is strace tracing the network calls?"
        # One for the start-up checks (is there a display, how large is the
        # screen), one for Qt.
        connections=$(grep -cE "connect\([0-9]+, \{sa_family=AF_UNIX, sun_path=@?\"$xsocket\"\}, [0-9]+\) = 0" "$log" || true)
        [ "$connections" -eq 2 ] || fail "x11: $connections connections to the X server, not 2"
        sent=$(grep -E 'sendto\(|sendmsg\(' <<<"$calls" | grep -E 'sa_family=AF_INET' || true)
        [ -z "$sent" ] || { echo "$sent"; fail "x11: data sent to a network address"; }
    fi
    writes=$(grep -E 'openat\(' "$log" | grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND' | grep -v '= -1 ' || true)
    kept=$(grep -vE '/fontconfig/' <<<"$writes" || true)
    [ -z "$kept" ] || { echo "$kept"; fail "$run: files opened for writing"; }
    # The program's own start is the only program run.
    execs=$(grep -E 'execve\(' "$log" | grep -v '= -1 ' || true)
    [ "$(grep -c . <<<"$execs")" -eq 1 ] || { echo "$execs"; fail "$run: programs started (a session bus?)"; }
    echo "$run: $opens files opened, none for writing by the program" \
         "($(grep -c . <<<"$writes" || true) toolkit opens filtered: $(grep -oE '"[^"]*"' <<<"$writes" | sort -u | tr '\n' ' '))"
done
[ -z "$(ls -A "$HOME")" ] || { find "$HOME"; fail "files written in the home folder"; }
# No session bus left running for this test's home (dbus-launch and
# dbus-daemon keep the environment they were started with).
left=
for p in $(pgrep -x 'dbus-launch|dbus-daemon' || true); do
    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "HOME=$HOME" && left+=" $p"
done
if [ -n "$left" ]; then
    pids+=($left)
    fail "a session bus was started and left running:$left"
fi

# 3. A desktop session's bus where systemd puts it ($XDG_RUNTIME_DIR/bus),
# DBUS_SESSION_BUS_ADDRESS unset: the program must still reach it, for the
# screen readers' bridge.
dbus-daemon --session --address="unix:path=$XDG_RUNTIME_DIR/bus" --nofork --nopidfile >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/bus" ] && break; sleep 0.05; done
[ -S "$XDG_RUNTIME_DIR/bus" ] || fail "dbus-daemon did not start"
traced "$tmp/bus.log" QT_QPA_PLATFORM=xcb
for _ in $(seq 400); do [ "$(tt_visible)" -eq 1 ] && break; sleep 0.05; done
sleep 0.5
xdotool key q
ended || { status=$?; cat "$tmp/bus.log.out"; tail -3 "$tmp/bus.log"; fail "with a session bus, the program ended with status $status"; }
grep -qE "connect\([0-9]+, \{sa_family=AF_UNIX, sun_path=\"$XDG_RUNTIME_DIR/bus\"\}, [0-9]+\) = 0" "$tmp/bus.log" ||
    fail "the session bus at \$XDG_RUNTIME_DIR/bus was not reached"
echo "session bus: reached at \$XDG_RUNTIME_DIR/bus"
echo PASS
