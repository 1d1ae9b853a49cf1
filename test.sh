#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the program and its tests need, builds, and runs every test
# on Qt's offscreen platform.
#   ./test.sh              Release build in build/
#   ./test.sh --sanitize   the same suite built with AddressSanitizer,
#                          UndefinedBehaviorSanitizer and LeakSanitizer in
#                          build-sanitize/ (the monkey walks fewer actions:
#                          TT_SANITIZE_MONKEY_ACTIONS, 10000 per seed)
set -euo pipefail
cd "$(dirname "$0")"
sanitize=0
for arg in "$@"; do
    case "$arg" in
    --sanitize) sanitize=1 ;;
    *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
    esac
done
source tools/setup.sh
tools/check_layers.sh
tt_install_packages
launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="$PWD"
fi
if [ "$sanitize" = 1 ]; then
    tt_build build-sanitize RelWithDebInfo "${launcher[@]}" -DTT_SANITIZE=ON -DTT_BUILD_BENCH=OFF \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
        -DTT_MONKEY_ACTIONS="${TT_SANITIZE_MONKEY_ACTIONS:-10000}"
    cd build-sanitize
    # Any report fails the test that made it; the leaks of system libraries
    # that are not the program's are listed, with their reasons, in
    # tests/lsan.supp.
    # (No strict_string_checks: it reports libxkbcommon's strndup of an
    # unterminated buffer of known length, which is correct.)
    export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1"
    export LSAN_OPTIONS="suppressions=$PWD/../tests/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
else
    tt_build build Release "${launcher[@]}"
    cd build
fi
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
exclude=()
if [ "$sanitize" = 1 ]; then
    # The privacy test watches the program under strace; LeakSanitizer needs
    # ptrace too and cannot work under a tracer.  The screen-reader walk
    # paces real keys against Orca and the accessibility bus; the sanitized
    # program, several times slower, once missed an access letter there
    # (Alt+F on the translation's legend) that the Release build never
    # missed in the same walk.  Both run in the Release suite; the
    # accessibility code itself is covered here by the in-process
    # accessibility and key tests.
    exclude=(-E '^(no_network_no_writes|screenreader_exercises)$')
fi
ctest --output-on-failure -j2 "${exclude[@]}"
