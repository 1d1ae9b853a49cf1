#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs screenreader.py against the program on a private X server, with a
# private session bus and accessibility bus, Qt's accessibility bridge on.
#   run_screenreader.sh PROGRAM SCRIPT [TRANSCRIPT]
#   TT_INPUT_METHOD=ibus run_screenreader.sh ...   typing only, through IBus
# Needs Xvfb, xdotool, dbus-launch (dbus-x11), at-spi-bus-launcher
# (at-spi2-core) and python3-pyatspi, all in tools/setup.sh; Orca (orca) is
# run too where it is installed (TT_SCREENREADER_ORCA=0 leaves it out).
set -euo pipefail
program="$1"
script="$2"
transcript="${3:-$PWD/screenreader-transcript.txt}"
python=/usr/bin/python3
launcher=/usr/libexec/at-spi-bus-launcher
missing=()
command -v Xvfb >/dev/null || missing+=("xvfb")
command -v xdotool >/dev/null || missing+=("xdotool")
command -v dbus-launch >/dev/null || missing+=("dbus-x11")
[ -x "$launcher" ] || missing+=("at-spi2-core")
"$python" -c 'import pyatspi' 2>/dev/null || missing+=("python3-pyatspi")
if [ ${#missing[@]} -gt 0 ]; then
    echo "SKIP: the screen-reader test needs the Debian packages: ${missing[*]} (tools/setup.sh installs them)"
    exit 77
fi

mkdir -p "$(dirname "$transcript")"
tmp="$(mktemp -d)"
chmod 700 "$tmp"
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[$i]}" 2>/dev/null || true
        wait "${pids[$i]}" 2>/dev/null || true
    done
    [ -n "${DBUS_SESSION_BUS_PID:-}" ] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
[ -s "$tmp/display" ] || { cat "$tmp/xvfb.log"; echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$tmp/display")"
export XDG_RUNTIME_DIR="$tmp"
export HOME="$tmp"
unset AT_SPI_BUS_ADDRESS
eval "$(dbus-launch --sh-syntax)"
"$launcher" --launch-immediately >"$tmp/atspi.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.05
done

# Typing through an input method (TT_INPUT_METHOD=ibus): the keys go to the
# IBus daemon and come back to the program by another path.
if [ "${TT_INPUT_METHOD:-}" = ibus ]; then
    command -v ibus-daemon >/dev/null || { echo "SKIP: typing under IBus needs Debian's ibus"; exit 77; }
    ibus-daemon --single --panel=disable --emoji-extension=disable --xim >"$tmp/ibus.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do ibus address >/dev/null 2>&1 && ibus engine xkb:us::eng >/dev/null 2>&1 && break; sleep 0.1; done
    IBUS_ADDRESS="$(ibus address)" || { cat "$tmp/ibus.log"; echo "IBus did not start"; exit 1; }
    export IBUS_ADDRESS QT_IM_MODULE=ibus
    echo "IBus engine: $(ibus engine)"
    export TT_SCREENREADER_ORCA=0 TT_SCREENREADER_ONLY=typing
fi

# Orca, where it is installed, runs too, without sound: it writes what it
# would say to its debug file, which the client checks at the end.
if command -v orca >/dev/null && [ "${TT_SCREENREADER_ORCA:-1}" != 0 ]; then
    mkdir -p "$tmp/orca"
    cat >"$tmp/orca/orca-customizations.py" <<'PY'
# No sound on a test machine: no speech server is started, and Orca still
# writes each utterance ("SPEECH OUTPUT") to its debug file.
import orca.speech
orca.speech.init = lambda: None
PY
    export TT_ORCA_LOG="$tmp/orca.log"
    # Orca refuses to start beside any other Orca of the same user, found by
    # process name (another test run on the machine, or the user's own),
    # whatever its session: this one has its own display and buses, so that
    # check is left out.
    "$python" - "$(command -v orca)" -u "$tmp/orca" --debug-file="$TT_ORCA_LOG" >"$tmp/orca.out" 2>&1 <<'PY' &
import runpy, sys
launcher = sys.argv[1]
sys.argv = ["orca"] + sys.argv[2:]
orca = runpy.run_path(launcher, run_name="orca_launcher")
orca["main"].__globals__["otherOrcas"] = lambda: []
sys.exit(orca["main"]())
PY
    pids+=($!)
    for _ in $(seq 150); do grep -q "SPEECH OUTPUT" "$TT_ORCA_LOG" 2>/dev/null && break; sleep 0.1; done
    grep -q "SPEECH OUTPUT" "$TT_ORCA_LOG" 2>/dev/null || { echo "Orca did not start"; tail -5 "$tmp/orca.out"; exit 1; }
elif [ "${TT_SCREENREADER_ORCA:-1}" != 0 ]; then
    echo "Orca is not installed (Debian's orca): only the accessibility client checks"
fi
status=0
env -u QT_SCALE_FACTOR -u QT_ENABLE_HIGHDPI_SCALING QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    "$python" "$script" "$transcript" "$program" || status=$?
echo "transcript: $transcript"
cat "$transcript"
if [ "$status" -ne 0 ]; then
    echo "--- program output"
    tail -20 "$(dirname "$transcript")/program.log" || true
fi
exit "$status"
