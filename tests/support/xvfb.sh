# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests that need a real X server of their own:
#   tt_xvfb WIDTHxHEIGHT [XVFB OPTION...]
# starts Xvfb on a free display, sets DISPLAY, and a private folder in
# $tmp (also good as XDG_RUNTIME_DIR), both removed when the script ends
# (by tt_xvfb_stop, which a script that sets its own exit trap calls).
tt_xvfb() {
    command -v Xvfb >/dev/null || { echo "Xvfb is missing (Debian's xvfb)"; exit 1; }
    tmp="$(mktemp -d)"
    chmod 700 "$tmp"
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp "${@:2}" 3>"$tmp/display" 2>"$tmp/xvfb.log" &
    tt_xvfb_pid=$!
    trap tt_xvfb_stop EXIT
    for _ in $(seq 1 100); do
        [ -s "$tmp/display" ] && break
        sleep 0.05
    done
    [ -s "$tmp/display" ] || { cat "$tmp/xvfb.log"; echo "Xvfb did not start"; exit 1; }
    DISPLAY=":$(head -n1 "$tmp/display")"
    export DISPLAY
}

tt_xvfb_stop() {
    kill "$tt_xvfb_pid" 2>/dev/null || true
    wait "$tt_xvfb_pid" 2>/dev/null || true
    rm -rf "$tmp"
}
