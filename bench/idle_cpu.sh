#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program left at the main menu: CPU seconds over wall seconds.  The
# structure viewer's animation timer ticks all the time, so this measures
# what an idle program costs a pupil's machine.  Target: under 1 % of a core.
#   bench/idle_cpu.sh [seconds]     (default 20; offscreen unless PLATFORM is set)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
[ -x build/transcription-traduction ] || { source tools/setup.sh; tt_install_packages; tt_build build Release >/dev/null; }
export QT_QPA_PLATFORM="${PLATFORM:-offscreen}"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"

./build/transcription-traduction >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
sleep 2 # start-up is not part of the idle measure

ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks); w0=$(date +%s.%N)
sleep "$seconds"
t1=$(ticks); w1=$(date +%s.%N)
python3 - "$t0" "$t1" "$w0" "$w1" "$hz" <<'PY'
import sys
t0, t1, w0, w1, hz = map(float, sys.argv[1:])
cpu = (t1 - t0) / hz
wall = w1 - w0
print(f"idle at the main menu: {cpu:.2f} CPU s over {wall:.1f} s = {100 * cpu / wall:.2f} % of one core (target < 1 %)")
PY
