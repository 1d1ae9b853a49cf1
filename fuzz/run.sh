#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for a
# bounded time (FUZZ_SECONDS, 30 by default) on a copy of its corpus in
# fuzz/corpus/, two at a time.  New inputs stay in the copy; a crash, a
# sanitizer report or a broken property fails the run and leaves the input
# that made it in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
tt_install_packages
seconds="${FUZZ_SECONDS:-30}"
launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="$PWD"
fi
cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" >/dev/null
cmake --build build-fuzz -j"$(nproc)"

targets=(codon entries answer pairing transcription vectorglyph)
# AddressSanitizer notes where each block was allocated.  Debian's Qt keeps
# no frame pointers, so the fast unwinder reads garbage past two frames and
# every note is new: the answer target spent 60 % of its time storing them
# (6,000 runs a second instead of 35,000).  Two frames name the Qt call and
# the line of ours that made it; replaying a failing input with the full
# depth is one ASAN_OPTIONS away.
export ASAN_OPTIONS="${ASAN_OPTIONS:-malloc_context_size=2}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() {
    local t="$1"
    mkdir -p "$work/$t"
    # The first folder receives new inputs; the repository's corpus is read only.
    (cd build-fuzz && ./fuzz_"$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 "$work/$t" "../fuzz/corpus/$t") >"$work/$t.log" 2>&1
}
export -f run
export work seconds
printf '%s\n' "${targets[@]}" | xargs -P 2 -I{} bash -c 'run {} || touch "$work/{}.failed"'

passed=0 failed=0
for t in "${targets[@]}"; do
    runs=$(grep -oE 'Done [0-9]+ runs' "$work/$t.log" | grep -oE '[0-9]+' || echo 0)
    if [ -e "$work/$t.failed" ]; then
        failed=$((failed + 1))
        echo "fuzz_$t FAILED:"
        tail -40 "$work/$t.log"
    else
        passed=$((passed + 1))
        echo "fuzz_$t: $runs executions in ${seconds} s"
    fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" = 0 ]
