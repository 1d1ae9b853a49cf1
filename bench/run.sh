#!/usr/bin/env bash
# Times the program's start-up against a one-window Qt baseline, side by side
# on the same machine, and runs the Google Benchmarks.  Ratios matter more
# than absolute times on a noisy machine.
#   bench/run.sh            offscreen (default)
#   PLATFORM=xcb bench/run.sh   under the current X display
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
TT_PACKAGES+=(hyperfine time)
tt_install_packages
tt_build build Release >/dev/null

export QT_QPA_PLATFORM="${PLATFORM:-offscreen}"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
probe=build/bench/shell/startup_probe
base=build/bench/shell/baseline_window
text=build/bench/shell/baseline_text

echo "== start-up time (hyperfine, $QT_QPA_PLATFORM)"
hyperfine --warmup 5 --runs 40 --export-json /tmp/tt-startup.json -N "$base" "$text" "$probe" 2>/dev/null | sed -n '1,20p'

peak() { # median peak RSS in KiB over 9 runs
    for _ in $(seq 9); do /usr/bin/time -f '%M' "$1" 2>&1 >/dev/null | tail -1; done | sort -n | sed -n 5p
}
mem_base=$(peak "$base")
mem_probe=$(peak "$probe")
mem_text=$(peak "$text")

python3 - "$mem_base" "$mem_probe" "$mem_text" <<'PY'
import json, sys
runs = {r["command"].split("/")[-1]: r for r in json.load(open("/tmp/tt-startup.json"))["results"]}
b, p = runs["baseline_window"]["median"], runs["startup_probe"]["median"]
t = runs["baseline_text"]["median"]
mb, mp, mt = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
print(f"time:  baseline {b*1000:.1f} ms, program {p*1000:.1f} ms, ratio {p/b:.2f} (target <= 2.0)")
print(f"peak:  baseline {mb/1024:.1f} MiB, program {mp/1024:.1f} MiB, ratio {mp/mb:.2f} (target <= 1.6)")
print(f"floor: one window with one line of text {t*1000:.1f} ms, {mt/1024:.1f} MiB "
      f"(fonts cost {100*(t-b)/b:.0f} % of the baseline's time)")
PY

echo "== Google Benchmarks"
for b in $(find build/bench -type f -executable -name 'bench_*' | sort); do
    "$b" --benchmark_min_time=0.2 2>/dev/null | grep -E '^BM_|^Benchmark'
done
