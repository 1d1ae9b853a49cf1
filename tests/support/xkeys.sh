# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests that drive the program with keys on an X server of
# their own; $app is the program's pid.
#   tt_visible            how many windows the program shows
#   tt_press N KEYS...    sends the keys (xdotool's words), then waits up to
#                         10 s for the program to show N windows; returns 1,
#                         with the reason in $tt_why, when it does not
tt_visible() { xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l; }

tt_press() {
    local want="$1"
    shift
    xdotool "$@"
    for _ in $(seq 200); do
        # A window just shown gets the keyboard a moment later: the next
        # keys wait for it.
        [ "$(tt_visible)" -eq "$want" ] && { sleep 0.3; return 0; }
        sleep 0.05
    done
    tt_why="after '$*' the program shows $(tt_visible) window(s), not $want"
    return 1
}
