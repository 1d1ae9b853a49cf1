#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build as a school gets it, under Wine on a private X server:
#   - the installer installs silently, per machine, with its Start-menu entry
#     and its entry among the installed programs;
#   - the installed program starts, its main menu covers the screen, it has
#     one task-bar window with its title and icon;
#   - a pupil's road by real keys through the translation (an mRNA, I, E, T
#     with the exercise's answers) and through the transcription draws the
#     same pictures as the Linux build on the same screen;
#   - on a 1920 x 1080 screen the projector scale applies, as on Linux;
#   - Q ends the program with status 0, and it wrote nothing;
#   - a newer version installs over an older one;
#   - the silent uninstaller removes every file and its registry entry.
#   tests/windows/run.sh [WINDOWS_BUILD] [LINUX_BUILD]
# (default build-windows and build, made by tools/windows/build.sh and
# ./test.sh).  Ends with "N passed, N failed".
set -uo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
win=$(realpath "${1:-build-windows}")
lin=$(realpath "${2:-build}")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$win/CMakeCache.txt")
setup="$win/transcription-traduction-$version-setup.exe"
for f in "$setup" "$lin/transcription-traduction"; do
    [ -e "$f" ] || { echo "missing: $f (run tools/windows/build.sh and ./test.sh)"; echo "0 passed, 1 failed"; exit 1; }
done

tmp=$(mktemp -d)
pids=()
cleanup() {
    WINEPREFIX="$tmp/prefix" wineserver -k 2>/dev/null
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
passed=0
failed=0
ok() { echo "PASS: $1"; passed=$((passed + 1)); }
ko() { echo "FAIL: $1"; failed=$((failed + 1)); }
check() { local what="$1"; shift; if "$@"; then ok "$what"; else ko "$what"; fi; }

export WINEPREFIX="$tmp/prefix" WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko installer: the program needs neither.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS

# start_x WIDTH HEIGHT: a private X server; sets DISPLAY.
start_x() {
    rm -f "$tmp/display"
    Xvfb -displayfd 3 -screen 0 "$1x$2x24" -nolisten tcp 3>"$tmp/display" 2>/dev/null &
    xserver=$!
    pids+=($xserver)
    for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
    export DISPLAY=":$(cat "$tmp/display")"
    # A window manager, as on any desktop: it gives the keyboard to the
    # window the program activates.
    openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    pids+=($wm)
    sleep 1
}
stop_x() { kill "$wm" "$xserver" 2>/dev/null; wait "$wm" "$xserver" 2>/dev/null; }

# window NAME: the visible window of that title, waited for (10 s).
window() {
    local w
    for _ in $(seq 200); do
        w=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.05
    done
    return 1
}
gone() {
    for _ in $(seq 200); do
        [ -z "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ] && return 0
        sleep 0.05
    done
    return 1
}
# focused WINDOW: waits (5 s at most) until the window has the keyboard.
focused() {
    for _ in $(seq 100); do
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
        sleep 0.05
    done
    echo "  $(xdotool getwindowname "$1") did not get the keyboard"
}
# keys ARGS...: xdotool, then a moment for the program to draw.
keys() { xdotool "$@"; sleep 0.6; }
geometry() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=//p' | tr '\n' ' '; }

# grab FILE WINDOW TOP HEIGHT: the band of the window's client area from
# TOP, HEIGHT high (logical pixels, scaled by SCALE), below its menu bar.
grab() {
    local file="$1" w="$2" top="$3" height="$4" x y width h menu
    read -r x y width h <<<"$(geometry "$w")"
    menu=$(( h - $(awk "BEGIN{printf \"%d\", $5*$SCALE + 0.5}") ))  # the window's height less its client area's
    import -window root -crop "${width}x$(awk "BEGIN{printf \"%d\", $height*$SCALE}")+$x+$(( y + menu + $(awk "BEGIN{printf \"%d\", $top*$SCALE}") ))" +repage "$file"
}

# road PREFIX: the pupil's road on the program already showing its main
# menu; writes PREFIX-*.png.
road() {
    local p="$1" w
    keys key 4
    w=$(window "Traduction de l'ARNm") || { echo "no translation window"; return 1; }
    focused "$w"
    keys type --delay 30 AUGGCUUAA
    keys key Return
    keys key i
    q=$(window "Veuillez répondre à cette question S.V.P.") || { echo "no question"; return 1; }
    focused "$q"
    keys type --delay 30 met
    keys key Return
    gone "Veuillez répondre à cette question S.V.P." || return 1
    sleep 0.5
    grab "$p-initiation.png" "$w" 73 249 440
    keys key e
    window "Veuillez répondre à cette question S.V.P." >/dev/null || return 1
    keys type --delay 30 ala
    keys key Return
    gone "Veuillez répondre à cette question S.V.P." || return 1
    keys key e
    window "Veuillez répondre à cette question S.V.P." >/dev/null || return 1
    keys type --delay 30 ns
    keys key Return
    gone "Veuillez répondre à cette question S.V.P." || return 1
    sleep 0.5
    grab "$p-elongation.png" "$w" 73 249 440
    import -window root "$p-translation-screen.png"
    keys key t
    sleep 1.5   # the subunits part
    grab "$p-terminaison.png" "$w" 73 249 440
    keys key alt+q
    gone "Traduction de l'ARNm" || return 1
    keys key 3
    w=$(window "Transcription de l'ADN en ARNm") || { echo "no transcription window"; return 1; }
    focused "$w"
    keys type --delay 30 ATGGCTTACGAA
    keys key Return
    sleep 1
    grab "$p-transcription.png" "$w" 73 231 406
    import -window root "$p-transcription-screen.png"
    keys key alt+q
    gone "Transcription de l'ADN en ARNm" || return 1
}

# same A B: the two pictures agree but for text hinting.  Both are blurred
# by one pixel (Windows and Linux hint letters a little differently), then
# at most 0.15 % of their pixels may differ by more than a quarter of the
# colour range; a drawing moved by two pixels is well over that.  The
# picture must not be blank.
same() {
    local a="$1" b="$2" diff total colours
    [ -f "$a" ] && [ -f "$b" ] || return 1
    [ "$(identify -format '%wx%h' "$a")" = "$(identify -format '%wx%h' "$b")" ] || {
        echo "  sizes differ: $(identify -format '%wx%h' "$a") and $(identify -format '%wx%h' "$b")"; return 1; }
    diff=$(convert "$a" -blur 0x1 "$b" -blur 0x1 -compose difference -composite -threshold 25% \
               -format '%[fx:round(mean*w*h)]' info:)
    total=$(identify -format '%[fx:w*h]' "$a")
    colours=$(convert "$a" -format '%k' info:)
    echo "  $(basename "$a") vs Linux: $diff of $total pixels differ; $colours colours"
    [ "$colours" -gt 20 ] && awk "BEGIN{exit !($diff <= 0.0015 * $total)}"
}

program_files="$WINEPREFIX/drive_c/Program Files/Transcription et traduction"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\transcription-traduction'
regvalue() { wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | awk -v n="$1" '$1 == n { $1 = ""; $2 = ""; sub(/^  */, ""); print }'; }

start_x 1024 768
wineboot -i >/dev/null 2>&1
wineserver -w

# ---------------------------------------------------------------- install
wine "$setup" /S >/dev/null 2>&1
status=$?
check "the installer ends with status 0 ($status)" [ "$status" -eq 0 ]
( cd "$win/stage" && find . -type f | sed 's#^\./##' | sort ) > "$tmp/expected"
( cd "$program_files" 2>/dev/null && find . -type f | sed 's#^\./##' | grep -v '^uninstall.exe$' | sort ) > "$tmp/installed"
check "every file of the program is installed under Program Files, and only those" \
    diff -u "$tmp/expected" "$tmp/installed"
check "the uninstaller is installed" [ -f "$program_files/uninstall.exe" ]
check "the Start-menu entry" [ -f "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Transcription et traduction.lnk" ]
check "listed as 'Transcription et traduction'" [ "$(regvalue DisplayName)" = "Transcription et traduction" ]
check "listed with version $version" [ "$(regvalue DisplayVersion)" = "$version" ]
check "listed with its publisher" [ -n "$(regvalue Publisher)" ]
check "listed with its icon" grep -q 'transcription-traduction.exe' <<<"$(regvalue DisplayIcon)"
size=$(( $(regvalue EstimatedSize) ))
check "listed with its size ($size KiB)" [ "$size" -gt 10000 ]
check "listed with a silent uninstall command" grep -q '/S' <<<"$(regvalue QuietUninstallString)"

# ---------------------------------------------------------------- run
wineserver -w
exe="C:\\Program Files\\Transcription et traduction\\transcription-traduction.exe"
find "$WINEPREFIX" -type f -newer "$tmp/expected" -print0 | xargs -0 -r touch -d '2000-01-01'
cp "$WINEPREFIX/system.reg" "$tmp/system.before"
cp "$WINEPREFIX/user.reg" "$tmp/user.before"
touch "$tmp/before-run"
sleep 1

# run_windows: the installed program on the current X server; its status
# lands in $tmp/status.
run_windows() {
    rm -f "$tmp/status"
    ( start=$(date +%s%N); wine "$exe" >"$tmp/wine.out" 2>&1; echo $? >"$tmp/status" ) &
    pids+=($!)
}
run_linux() {
    rm -f "$tmp/status"
    ( QT_QPA_PLATFORM=xcb "$lin/transcription-traduction" >"$tmp/linux.out" 2>&1; echo $? >"$tmp/status" ) &
    pids+=($!)
}
ended() {
    for _ in $(seq 200); do [ -s "$tmp/status" ] && return 0; sleep 0.05; done
    return 1
}

SCALE=1
t0=$(date +%s%N)
run_windows
menu=$(window "Transcription et traduction")
t1=$(date +%s%N)
check "the installed program shows its main menu" [ -n "$menu" ]
sleep 1
read -r mx my mw mh <<<"$(geometry "$menu")"
check "the main menu covers the screen ($mx,$my ${mw}x$mh)" [ "$mx $my $mw $mh" = "0 0 1024 768" ]
import -window root "$tmp/windows-main-menu.png"
# One window for the task bar: the main menu's, titled and with its icon;
# every other shown window is owned by it.
# has_icon WINDOW: the window's icon, as the X server has it from Wine, is
# the program's (the Linux build draws the same icon from the same code),
# not Wine's own.
has_icon() {
    xprop -id "$1" -f _NET_WM_ICON 32c _NET_WM_ICON | sed 's/^[^=]*= //' | python3 -c '
import sys
v = [int(x) for x in sys.stdin.read().replace(",", " ").split()]
w, h = v[0], v[1]
out = sys.stdout.buffer
out.write(b"P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" % (w, h))
out.write(bytes(c for p in v[2:2 + w * h] for c in ((p >> 16) & 255, (p >> 8) & 255, p & 255, p >> 24)))' \
        > "$tmp/icon.pam" 2>/dev/null || return 1
    local want differ
    want=$(ls "$lin"/packaging/icons/32x32/apps/*.png 2>/dev/null | head -n 1)
    [ -n "$want" ] && [ "$(identify -format '%wx%h' "$tmp/icon.pam" 2>/dev/null)" = 32x32 ] || return 1
    differ=$(compare -metric AE -fuzz 10% "$tmp/icon.pam" "$want" null: 2>&1 | cut -d' ' -f1)
    echo "  the window's icon: $differ of 1024 pixels differ from the program's"
    [ "$differ" -le 51 ]
}
check "the main window has the program's icon" has_icon "$menu"
# Under Wine a window owned by another gets no task-bar entry of its own.
keys key 4
window "Traduction de l'ARNm" >/dev/null
titled=$(for w in $(xdotool search --onlyvisible --name '.'); do xprop -id "$w" WM_TRANSIENT_FOR _NET_WM_STATE 2>/dev/null | grep -q 'window id\|SKIP_TASKBAR' || xdotool getwindowname "$w"; done | grep -v '^Openbox$')
check "one task-bar window, 'Transcription et traduction', with the translation open (${titled//$'\n'/, })" \
    [ "$titled" = "Transcription et traduction" ]
keys key alt+q
gone "Traduction de l'ARNm"
road "$tmp/windows"
check "the translation and transcription road under Wine" [ -f "$tmp/windows-transcription.png" ]
keys key q
ended
check "Q ends the program with status 0 ($(cat "$tmp/status" 2>/dev/null))" [ "$(cat "$tmp/status" 2>/dev/null)" = 0 ]
wineserver -w
written=$(find "$WINEPREFIX/drive_c" -type f -newer "$tmp/before-run" | grep -v '/windows/\|/users/[^/]*/Temp/' || true)
check "the program wrote no file${written:+: $written}" [ -z "$written" ]
regdiff() { diff <(grep -v '^#time=\|^\[.*\] [0-9]*$' "$1") <(grep -v '^#time=\|^\[.*\] [0-9]*$' "$2") | grep '^>' | grep -v 'Wine\\\\\|\\\\Wine\|MachineGuid\|DriverDateData' || true; }
changes=$(regdiff "$tmp/system.before" "$WINEPREFIX/system.reg"; regdiff "$tmp/user.before" "$WINEPREFIX/user.reg")
check "the program wrote nothing to the registry${changes:+: $changes}" [ -z "$changes" ]

# The same road by the Linux build on a screen of the same size.
t2=$(date +%s%N)
run_linux
lmenu=$(window "Transcription et traduction")
t3=$(date +%s%N)
sleep 1
import -window root "$tmp/linux-main-menu.png"
road "$tmp/linux"
keys key q
ended
for step in initiation elongation terminaison transcription; do
    check "the $step picture matches the Linux build's" same "$tmp/windows-$step.png" "$tmp/linux-$step.png"
done
echo "start-up to the main menu: Wine $(( (t1 - t0) / 1000000 )) ms, Linux $(( (t3 - t2) / 1000000 )) ms (first start of Wine's prefix excluded: rough)"
stop_x

# ---------------------------------------------------------------- projector
start_x 1920 1080
SCALE=1.40625
run_windows
menu=$(window "Transcription et traduction")
sleep 1
read -r mx my mw mh <<<"$(geometry "$menu")"
check "on 1920 x 1080 the main menu covers the screen ($mx,$my ${mw}x$mh)" [ "$mx $my $mw $mh" = "0 0 1920 1080" ]
keys key 4
w=$(window "Traduction de l'ARNm")
focused "$w"
read -r _ _ ww wh <<<"$(geometry "$w")"
check "on 1920 x 1080 the translation window is scaled ($ww x $wh)" [ "$ww" -ge 904 ] && [ "$ww" -le 907 ]
keys type --delay 30 AUGGCUUAA
keys key Return
sleep 0.5
grab "$tmp/windows-projector.png" "$w" 73 249 440
keys key alt+q
keys key q
ended
run_linux
window "Transcription et traduction" >/dev/null
sleep 1
keys key 4
w=$(window "Traduction de l'ARNm")
focused "$w"
keys type --delay 30 AUGGCUUAA
keys key Return
sleep 0.5
grab "$tmp/linux-projector.png" "$w" 73 249 440
keys key alt+q
keys key q
ended
check "on 1920 x 1080 the translation picture matches the Linux build's" same "$tmp/windows-projector.png" "$tmp/linux-projector.png"
stop_x
start_x 1024 768

# ---------------------------------------------------------------- upgrade
# An older version, with a file the newer one no longer has.
mkdir -p "$tmp/old"
cp -r "$win/stage" "$tmp/old/stage"
echo "ancien" > "$tmp/old/stage/ancien.txt"
tools/windows/installer.sh "$tmp/old/stage" 0.9 "$win/packaging/windows/transcription-traduction.ico" \
    "$tmp/old/setup-0.9.exe" >/dev/null
# (An installer waits for the uninstaller it runs; wineserver -w waits for
# every program of the prefix, the uninstaller's copy of itself included.)
wine "$tmp/old/setup-0.9.exe" /S >/dev/null 2>&1
wineserver -w
check "the older version is installed" [ "$(regvalue DisplayVersion)" = 0.9 ] && [ -f "$program_files/ancien.txt" ]
wine "$setup" /S >/dev/null 2>&1
wineserver -w
check "the newer version installs over it" [ "$(regvalue DisplayVersion)" = "$version" ]
( cd "$program_files" && find . -type f | sed 's#^\./##' | grep -v '^uninstall.exe$' | sort ) > "$tmp/installed"
check "after the upgrade: the newer files, none of the older version's" diff -u "$tmp/expected" "$tmp/installed"
check "after the upgrade: one entry among the installed programs" \
    [ "$(wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' 2>/dev/null | grep -ci 'transcription')" = 1 ]
cmp -s "$program_files/transcription-traduction.exe" "$win/stage/transcription-traduction.exe"
check "after the upgrade: the newer program" [ $? -eq 0 ]

# ---------------------------------------------------------------- uninstall
wine "C:\\Program Files\\Transcription et traduction\\uninstall.exe" /S >/dev/null 2>&1
# The uninstaller runs from a copy of itself and returns at once.
for _ in $(seq 300); do [ -d "$program_files" ] || break; sleep 0.1; done
wineserver -w
left=$(find "$program_files" 2>/dev/null || true)
check "the uninstaller removes every installed file${left:+: $left}" [ -z "$left" ]
check "the uninstaller removes the Start-menu entry" [ ! -e "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Transcription et traduction.lnk" ]
check "the uninstaller removes its registry entry" [ -z "$(regvalue DisplayName)" ]

# ---------------------------------------------------------------- unit tests
# The tests of the logic and the drawings that need no window, cross-built
# (tools/windows/build.sh --tests) and run under Wine with the Qt they were
# built against.  The window tests rely on the Linux offscreen platform
# (its fonts, its focus, its window frames, screen files given as Linux
# paths): they run in the Linux suite, and the real windows are checked
# above.
if [ -f "$win/tst_canvas.exe" ]; then
    qt=$(sed -n 's/^Qt6_DIR:PATH=//p' "$win/CMakeCache.txt" | sed 's#/lib/cmake/Qt6$##')
    gcc_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
    if ( cd "$win" && WINEPATH="Z:$qt/bin;Z:$gcc_dir;Z:/usr/x86_64-w64-mingw32/lib" \
             QT_PLUGIN_PATH="Z:$qt/plugins" \
             ctest -j2 --timeout 120 --output-on-failure \
             -R '^(tst_canvas|tst_molecules|tst_codegenetique|tst_pairing|tst_tradlogic|tst_transcription_workflow|tst_background)$' \
             > "$tmp/ctest.log" 2>&1 ); then
        ok "the logic tests pass under Wine ($(grep -c 'Passed' "$tmp/ctest.log") programs)"
    else
        cat "$tmp/ctest.log"
        ko "the logic tests pass under Wine"
    fi
fi

mkdir -p "$win/test-shots"
cp "$tmp"/*.png "$win/test-shots/" 2>/dev/null
echo "screenshots in $win/test-shots/"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
