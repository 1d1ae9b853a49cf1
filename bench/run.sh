#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures side by side, in one run, on the same machine:
#   - the bare Qt baseline (one frameless full-screen window),
#   - the program,
#   - headless Chromium showing a page of similar content with a canvas
#     animation (bench/browser/menu.html), the alternative a school might use;
# for each: start-up time, peak memory and idle CPU at the main menu over
# 20 s, printed as a table.  Then checks that the installed Debian package
# starts as fast as the build tree, and runs the Google Benchmarks.
# Ratios matter more than absolute times on a noisy machine.
#   bench/run.sh                offscreen (default)
#   PLATFORM=xcb bench/run.sh   under the current X display
# Chromium is installed for this comparison only (it is not one of the
# packages the program, its build or its tests need).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
TT_PACKAGES+=(hyperfine time chromium python3)
tt_install_packages
tt_build build Release >/dev/null

export QT_QPA_PLATFORM="${PLATFORM:-offscreen}"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
tmp=$(mktemp -d)
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

probe=build/bench/shell/startup_probe
base=build/bench/shell/baseline_window
text=build/bench/shell/baseline_text
idle_base=build/bench/shell/baseline_idle
program=build/transcription-traduction
page="file://$PWD/bench/browser/menu.html"
# A profile made for this run, so that nothing of a user's profile plays a
# part; every switch that would reach the network is off.
chromium=(chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run
          --disable-background-networking --disable-component-update --disable-sync
          --user-data-dir="$tmp/chromium-profile" --window-size=1024,768)

echo "== start-up time (hyperfine, $QT_QPA_PLATFORM; Chromium: start to its first frame saved)"
# Five rounds of eight runs each, taking turns: a machine whose speed drifts
# (shared, throttled) then slows each program alike, where forty runs of one
# then forty of the next would set one program's slow minute against the
# other's quick one.
for round in 1 2 3 4 5; do
    hyperfine -N --warmup "$([ "$round" = 1 ] && echo 5 || echo 1)" --runs 8 \
        --export-json "$tmp/qt-$round.json" "$base" "$text" "$probe" >/dev/null 2>&1
done
python3 - "$tmp" <<'PY'
import json, statistics, sys
tmp = sys.argv[1]
runs = {}
for r in range(1, 6):
    for res in json.load(open(f"{tmp}/qt-{r}.json"))["results"]:
        runs.setdefault(res["command"], []).extend(res["times"])
json.dump({"results": [{"command": c, "median": statistics.median(t), "times": t} for c, t in runs.items()]},
          open(f"{tmp}/qt.json", "w"))
for c, t in runs.items():
    print(f"Benchmark: {c}\n  Time (median of {len(t)} runs in 5 rounds): {statistics.median(t) * 1000:.1f} ms")
PY
hyperfine -N --warmup 2 --runs 10 --export-json "$tmp/chromium.json" \
    "${chromium[*]} --screenshot=$tmp/chromium.png $page" 2>/dev/null | grep -E '^Benchmark|Time \(mean'
[ -s "$tmp/chromium.png" ] || { echo "Chromium did not draw the page" >&2; exit 1; }

peak() { # median peak RSS in KiB over 9 runs
    for _ in $(seq 9); do /usr/bin/time -f '%M' "$1" 2>&1 >/dev/null | tail -1; done | sort -n | sed -n 5p
}
mem_base=$(peak "$base")
mem_probe=$(peak "$probe")
mem_text=$(peak "$text")

echo "== memory and idle CPU: each left 2 s to settle, then 20 s idle (sampled every 0.1 s)"
python3 bench/procwatch.py 2 20 -- "$idle_base" >"$tmp/idle-base.json"
python3 bench/procwatch.py 2 20 -- "$program" >"$tmp/idle-program.json"
python3 bench/procwatch.py 2 20 -- "${chromium[@]}" "$page" >"$tmp/idle-chromium.json"

python3 - "$tmp" "$mem_base" "$mem_probe" "$mem_text" <<'PY'
import json, sys
tmp = sys.argv[1]
mb, mp, mt = (int(v) for v in sys.argv[2:5])
qt = {r["command"].split("/")[-1]: r for r in json.load(open(f"{tmp}/qt.json"))["results"]}
chromium = json.load(open(f"{tmp}/chromium.json"))["results"][0]
idle = {k: json.load(open(f"{tmp}/idle-{k}.json")) for k in ("base", "program", "chromium")}
for k, v in idle.items():
    if "error" in v:
        sys.exit(f"{k}: {v['error']}")
b, p, t = (qt[n]["median"] for n in ("baseline_window", "startup_probe", "baseline_text"))
print(f"time:  baseline {b*1000:.1f} ms, program {p*1000:.1f} ms, ratio {p/b:.2f} (target <= 1.3)")
print(f"peak:  baseline {mb/1024:.1f} MiB, program {mp/1024:.1f} MiB, ratio {mp/mb:.2f} (target <= 1.6)")
print(f"floor: one window with one line of text {t*1000:.1f} ms, {mt/1024:.1f} MiB "
      f"(fonts cost {100*(t-b)/b:.0f} % of the baseline's time)")
print()
rows = [("bare Qt window", b, idle["base"]),
        ("Transcription et traduction", p, idle["program"]),
        ("headless Chromium, canvas page", chromium["median"], idle["chromium"])]
print("| | start-up (median) | peak memory: RSS / PSS, summed over processes | idle CPU over 20 s at the menu |")
print("|---|---|---|---|")
for name, start, w in rows:
    cpu = 100 * w["idle_cpu_s"] / w["idle_wall_s"]
    procs = f", {w['processes']} processes" if w["processes"] > 1 else ""
    print(f"| {name} | {start*1000:.0f} ms | {w['peak_rss_kib']/1024:.1f} / {w['peak_pss_kib']/1024:.1f} MiB{procs} | "
          f"{w['idle_cpu_s']:.2f} CPU s = {cpu:.2f} % of a core |")
print("RSS counts the pages shared by several processes once for each: compare one Qt process's RSS with\n"
      "Chromium's PSS sum (each page once among its processes, and no other program maps its libraries).")
PY

echo
echo "== the installed package against the build tree (private X server, start to mapped main window)"
cpack -G DEB --config build/CPackConfig.cmake -B "$tmp/deb" >/dev/null
dpkg -x "$tmp"/deb/*.deb "$tmp/root"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
DISPLAY=":$(cat "$tmp/display")" python3 bench/time_to_map.py 30 \
    "$program" "$tmp/root/usr/bin/transcription-traduction" >"$tmp/installed.json"
python3 - "$tmp/installed.json" <<'PY'
import json, sys
build, installed = (r["median_s"] for r in json.load(open(sys.argv[1])))
print(f"build tree {build*1000:.1f} ms, installed package {installed*1000:.1f} ms (medians of 30 runs taking turns), "
      f"ratio {installed/build:.2f}")
PY

echo "== Google Benchmarks"
for b in $(find build/bench -type f -executable -name 'bench_*' | sort); do
    "$b" --benchmark_min_time=0.2 2>/dev/null | grep -E '^BM_|^Benchmark'
done
