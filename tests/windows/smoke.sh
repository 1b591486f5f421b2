#!/usr/bin/env bash
# The real Windows exe under Wine, on an X server of its own with openbox, driven with real X input
# through a whole visit: welcome → chooser → plus → "H + H" → start → typed answers score → a letter
# brings the notice → stop at the game's end → Cmdeinde → the chooser's stop sign → the farewell
# ends the process. Judged by what is on the screen (window titles, the score's pixels) and by
# the process being gone, never by Wine's exit code.
#
# With --layout be or fr the X server gets that AZERTY layout before Wine starts (Wine takes the
# keyboard's layout from it then): the number row types digits without Shift as with it, and the
# letter still brings the notice. --keys stops there, after the notice, without playing the game to
# its end.
# Usage: smoke.sh [--layout us|be|fr] [--keys] hoofdrekenen.exe   (HR_WM_SHOTS=DIR keeps screenshots)
source "$(dirname "$0")/../wm/common.sh"
source "$(dirname "$0")/wine.sh"
layout=us
keys_only=false
while [ $# -gt 1 ]; do
    case $1 in
    --layout) layout=$2; shift 2 ;;
    --keys) keys_only=true; shift ;;
    *) break ;;
    esac
done
# The number row's keys from 0 to 9 without Shift on AZERTY, by the names of what they type.
case $layout in
us) row=() ;;
be) row=(agrave ampersand eacute quotedbl apostrophe parenleft section egrave exclam ccedilla) ;;
fr) row=(agrave ampersand eacute quotedbl apostrophe parenleft minus egrave underscore ccedilla) ;;
*) echo "usage: $0 [--layout us|be|fr] [--keys] hoofdrekenen.exe" >&2; exit 2 ;;
esac
exe=$(readlink -f "$1")
trap 'wineserver -k 2>/dev/null || true; hr_cleanup' EXIT

# Wine starts slowly on a busy machine: up to 120 s for the first window.
wait_long() {
    local i
    for i in 1 2 3 4; do wait_until "$@" && return 0; done
    return 1
}
# The pixels of a rectangle of the screen, as a checksum.
pixels() { import -window root -crop "$3x$4+$1+$2" rgb:- 2>/dev/null | md5sum; }
# A visible window whose title starts with this text (Wine keeps Qt's titles as they are).
window_starting() {
    xdotool search --onlyvisible --name "^$(printf '%s' "$1" | sed 's/[][\\.*^$+?(){}|]/\\&/g')" 2>/dev/null | head -1
}

# Clicks until the command holds: up to 4 clicks, each given 3 s. A click within the double-click
# interval after a click that changed the screen is ignored on purpose (the quick-click rule), and
# a busy machine may bring the new screen in sooner than that interval after the last click.
click_until() { # x y command...
    local x=$1 y=$2 try i
    shift 2
    for try in 1 2 3 4; do
        click "$x" "$y"
        for i in $(seq 30); do
            "$@" >/dev/null 2>&1 && return 0
            sleep 0.1
        done
    done
    return 1
}

# The centre of the pixels of one colour (#RRGGBB) in a window, on the screen: the stop signs' dark
# red (#800000). The screen is read at 8 bits a channel: ImageMagick's own depth here is 16, which
# writes #800000 as #808000000000.
# A part of the window (x y width height inside it) may be given: the menu's frame takes the dark red
# too while the pointer is over some kinds.
centre_of() { # window colour [x y width height]
    local wx wy ww wh
    read -r wx wy ww wh < <(geometry "$1")
    if [ $# -eq 6 ]; then wx=$((wx + $3)) wy=$((wy + $4)) ww=$5 wh=$6; fi
    import -window root -crop "${ww}x${wh}+${wx}+${wy}" -depth 8 txt:- 2>/dev/null | awk -F'[,:]' -v c="$2" -v wx="$wx" -v wy="$wy" \
        'index($0, c) { x += $1; y += $2; n++ } END { if (n > 20) print int(wx + x / n), int(wy + y / n) }'
}

start_x
if [ "$layout" != us ]; then
    setxkbmap -layout "$layout" || fail "setxkbmap cannot set the layout $layout"
    setxkbmap -query | grep -q "^layout: *$layout\$" || fail "the X server's layout is not $layout"
fi
openbox --sm-disable >"$HR_WORK/wm.log" 2>&1 &
HR_PIDS+=($!)
wait_until sh -c "xprop -root _NET_SUPPORTED | grep -q _NET_ACTIVE_WINDOW" || fail "openbox did not start"
hr_wine_prefix
hr_wine_fresh
(cd "$(dirname "$exe")" && hr_wine "$exe" >"$HR_WORK/program.log" 2>&1) &
program=$!
HR_PIDS+=("$program")
# Wine runs the program in the process it starts as (its command line names the exe's Unix
# path, as this script's does, so it is known by its id): it lives as long as the program.
running() { kill -0 "$program" 2>/dev/null && pgrep -P "$program" >/dev/null; }

frame_title=" Alle kinderen moeten alle kansen krijgen."
wait_long window "$frame_title" || fail "the main frame did not come up (Wine: $(tail -3 "$HR_WORK/program.log"))"
# Wine may map the frame without asking openbox to activate it: the pupil's first click does.
if ! wait_until test "$(active_name)" = "$frame_title"; then
    click 40 600
    wait_until test "$(active_name)" = "$frame_title" || fail "the main frame is not active after a click on it"
fi
sleep 1
shot welcome
pass "the welcome screen is up in the main frame"

# Welcome → chooser → the addition menu: Enter clicks the focused button.
xdotool key Return
sleep 0.5
shot chooser
xdotool key Return
menu_title="KIES OM DE OPTELLING TE OEFENEN"
wait_until window "$menu_title" || fail "the addition menu did not come up"
menu=$(window "$menu_title")
wait_until test "$(active_name)" = "$menu_title" || fail "the menu is not active"
sleep 0.5
shot menu
pass "welcome → chooser → plus: the addition menu"
read -r mx my _ _ < <(geometry "$menu")

# "H + H", the grid's first button: its sums have the answers 200, 300, ... 900.
click_until $((mx + 184)) $((my + 130)) window_starting "H + H" || fail "the drill screen of H + H did not come up"
drill=$(window_starting "H + H")
wait_until sh -c "xdotool getactivewindow | grep -qx $drill" || fail "the drill screen is not active"
read -r dx dy _ _ < <(geometry "$drill")
# The score label (Lbltotaal) of this screen, inside its 1-pixel border.
score=($((dx + 1 + 416)) $((dy + 1 + 128)) 49 33)
before=$(pixels "${score[@]}")
# Start (Cmdstart) hides once the game runs.
start_button=($((dx + 1 + 336)) $((dy + 1 + 332)) 48 48)
idle=$(pixels "${start_button[@]}")
started() { [ "$(pixels "${start_button[@]}")" != "$idle" ]; }
click_until $((dx + 1 + 360)) $((dy + 1 + 356)) started || fail "start did not start the game"
started=$SECONDS
notice_up() { xdotool search --onlyvisible --name '^Let eens op' >/dev/null 2>&1; }
if [ "$layout" = us ]; then
    for round in 1 2; do
        for answer in 200 300 400 500 600 700 800 900; do
            xdotool type --delay 40 "$answer"
            xdotool key --delay 20 BackSpace BackSpace BackSpace
        done
    done
    sleep 0.3
    shot playing
    [ "$(pixels "${score[@]}")" != "$before" ] || fail "no typed answer scored: the score is as it was"
    pass "typed answers score"
else
    # The number row without Shift ("é" "à" "à" for 200), each sum's answer among them.
    for answer in 200 300 400 500 600 700 800 900; do
        for ((i = 0; i < ${#answer}; i++)); do xdotool key --delay 40 "${row[${answer:i:1}]}"; done
        xdotool key --delay 20 BackSpace BackSpace BackSpace
    done
    sleep 0.3
    shot playing-unshifted
    ! notice_up || fail "the number row without Shift brought the notice on $layout"
    unshifted=$(pixels "${score[@]}")
    [ "$unshifted" != "$before" ] || fail "no answer typed on the number row without Shift scored on $layout"
    pass "$layout: the number row without Shift types digits: the answers score"
    # With Shift (xdotool types a digit on AZERTY with Shift and the number row).
    for answer in 200 300 400 500 600 700 800 900; do
        xdotool type --delay 40 "$answer"
        xdotool key --delay 20 BackSpace BackSpace BackSpace
    done
    sleep 0.3
    shot playing-shifted
    ! notice_up || fail "Shift and the number row brought the notice on $layout"
    [ "$(pixels "${score[@]}")" != "$unshifted" ] || fail "no answer typed with Shift and the number row scored on $layout"
    pass "$layout: Shift and the number row type digits: the answers score"
fi

xdotool type a
wait_until window "Let eens op !!" || fail "a letter brought no notice"
shot notice
xdotool key Return
wait_until sh -c "! xdotool search --onlyvisible --name '^Let eens op' >/dev/null" || fail "OK did not close the notice"
pass "a letter brings the notice, and OK closes it"
if $keys_only; then
    exit 0
fi

# Stop shows once the minute is over.
sleep $((started + 63 - SECONDS > 0 ? started + 63 - SECONDS : 0))
shot rated
closed() { ! xwininfo -id "$1" | grep -q IsViewable; }
click_until $((dx + 1 + 280)) $((dy + 1 + 356)) closed "$drill" || fail "stop did not close the drill screen"
wait_until test "$(active_name)" = "$menu_title" || fail "the menu is not active after stop"
pass "stop at the game's end goes back to the menu"

menu=$(window "$menu_title") # Wine may have made the shown menu a new X window
# Cmdeinde lies at 552, 344 (65 × 57) in the menu's inside.
read -r sx sy < <(centre_of "$menu" "#800000" 540 332 89 81) || fail "no stop sign (Cmdeinde) on the menu"
click_until "$sx" "$sy" closed "$menu" || fail "Cmdeinde did not close the menu"
wait_until test "$(active_name)" = "$frame_title" || fail "the frame is not active after Cmdeinde"
sleep 0.5
shot chooser-after
pass "Cmdeinde shows the chooser"

# The chooser's stop sign: the farewell, then the end.
frame=$(window "$frame_title")
read -r sx sy < <(centre_of "$frame" "#800000") || fail "no stop sign on the chooser"
sign=$(pixels $((sx - 20)) $((sy - 20)) 40 40)
changed() { [ "$(pixels $((sx - 20)) $((sy - 20)) 40 40)" != "$sign" ]; }
click_until "$sx" "$sy" changed || fail "the chooser's stop sign brought no farewell"
shot farewell
gone() { [ -z "$(window "$frame_title")" ]; }
wait_long gone || fail "the main frame is still on the screen after the farewell"
ended() { ! running; }
wait_until ended || fail "the main frame is gone, but the program still runs"
pass "the farewell ends the program"
