#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Soak test: the random pupil (tests/monkey) walks through the real windows
# for 2,000,000 actions and the resident memory is sampled at every 1 % of
# the walk.  After warm-up memory must be flat: the samples from 10 % to the
# end may differ by 2 MiB at most.
#   bench/soak.sh [ACTIONS [SEED]]
# The walk runs on the X11 platform a classroom machine uses, with its own
# Xvfb server.  SOAK_PLATFORM=offscreen runs it on Qt's test platform
# instead, whose own books grow with every window shown (about 0.15 MB per
# 100,000 actions, inside the platform plugin): that growth is not the
# program's.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
tt_install_packages
tt_build build Release >/dev/null

actions="${1:-2000000}"
seed="${2:-7}"
every=$(( actions / 100 > 0 ? actions / 100 : 1 ))
platform="${SOAK_PLATFORM:-xcb}"
export QT_QPA_PLATFORM="$platform" QT_SCALE_FACTOR=1 QT_ENABLE_HIGHDPI_SCALING=0
if [ "$platform" = xcb ]; then
    display=99
    while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
        display=$((display + 1))
    done
    Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill "$xvfb" 2>/dev/null || true' EXIT
    for _ in $(seq 50); do
        [ -e "/tmp/.X11-unix/X$display" ] && break
        sleep 0.1
    done
    export DISPLAY=":$display"
fi
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
log="${SOAK_LOG:-/tmp/tt-soak-$seed.log}"

start=$(date +%s)
status=0
# SOAK_ARGS: more options of the walk, such as --skip TEXT.
# shellcheck disable=SC2086
build/tt_monkey --seed "$seed" --actions "$actions" --rss-every "$every" ${SOAK_ARGS:-} >"$log" 2>&1 || status=$?
end=$(date +%s)
grep -v '^rss ' "$log" | tail -25

python3 - "$log" "$actions" "$start" "$end" "$platform" <<'PY'
import sys
log, actions, start, end = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
samples = [tuple(map(int, l.split()[1:3])) for l in open(log) if l.startswith("rss ")]
if not samples:
    sys.exit("no memory sample: the walk stopped early")
def at(fraction):
    want = actions * fraction
    return min(samples, key=lambda s: abs(s[0] - want))
after = [kib for n, kib in samples if n >= actions * 0.1]
spread = max(after) - min(after)
print(f"soak ({sys.argv[5]}): {samples[-1][0]} actions in {(end - start) / 60:.1f} min; resident memory "
      f"{at(0.1)[1] / 1024:.1f} MiB at 10 %, {at(0.5)[1] / 1024:.1f} MiB at 50 %, "
      f"{at(1.0)[1] / 1024:.1f} MiB at 100 %; spread from 10 % to the end {spread / 1024:.2f} MiB (limit 2 MiB)")
sys.exit(1 if spread > 2048 else 0)
PY
exit "$status"
