#!/usr/bin/env bash
# The real program in KDE's Wayland session, where it runs as an X11 client of KWin's XWayland: KWin
# is nested in a virtual X server of its own, whose xdotool input reaches KWin's seat as a pupil's
# mouse and keyboard would, and the program's windows are looked at and asked for through XWayland.
# A taskbar minimises the main frame while a menu is up (the EWMH request, sent to the root window);
# the menu comes back, and its stop sign, clicked with the pointer, shows the chooser in the frame,
# shown again and active; the chooser then takes a click.
# Usage: xwayland.sh kwin PROGRAM
if [ -n "${HR_INSIDE_DISPLAY:-}" ]; then
    # Started by KWin inside its session (with no arguments): says which display its XWayland is.
    echo "$DISPLAY" >"$HR_INSIDE_DISPLAY.part" && mv "$HR_INSIDE_DISPLAY.part" "$HR_INSIDE_DISPLAY"
    exit 0
fi
source "$(dirname "$0")/common.sh"
compositor=$1
program=$2
[ "$compositor" = kwin ] || fail "unknown compositor $compositor"

export XDG_RUNTIME_DIR=$HR_WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
start_session_bus
start_x
seat_display=$DISPLAY
# kwin_wayland refuses to start from its installed binary where its file capabilities are not
# granted (as in a container); a copy without them runs. Its name must stay kwin_wayland.
mkdir "$HR_WORK/kwin"
cp "$(command -v kwin_wayland)" "$HR_WORK/kwin/kwin_wayland"
HR_INSIDE_DISPLAY=$HR_WORK/xwayland "$HR_WORK/kwin/kwin_wayland" --x11-display "$seat_display" \
    --width 1280 --height 1024 --xwayland --socket hr-wayland -- "$(cd "$(dirname "$0")" && pwd)/xwayland.sh" \
    >"$HR_WORK/compositor.log" 2>&1 &
HR_PIDS+=($!)
step "KWin starts with XWayland"
wait_until test -s "$HR_WORK/xwayland" || {
    tail -20 "$HR_WORK/compositor.log"
    fail "KWin did not start its XWayland"
}
export DISPLAY WAYLAND_DISPLAY=hr-wayland XDG_SESSION_TYPE=wayland
DISPLAY=$(cat "$HR_WORK/xwayland")
wait_until xdpyinfo || fail "XWayland does not answer"

# The pupil's mouse and keyboard: the output's top left is the seat's X server's top left. A
# nested KWin loses a click whose press and release come together.
seat() { DISPLAY=$seat_display xdotool "$@"; }
seat_click() { # x y
    seat mousemove "$1" "$2" sleep 0.1 mousedown 1 sleep 0.1 mouseup 1
}

# As in Plasma's session the program chooses X11 by itself.
env -u QT_QPA_PLATFORM -u DBUS_SESSION_BUS_ADDRESS "$program" >"$HR_WORK/program.log" 2>&1 &
program_pid=$!
HR_PIDS+=($program_pid)
frame_title=" Alle kinderen moeten alle kansen krijgen."
step "the program starts on XWayland"
wait_until window "$frame_title" || fail "the main frame did not come up on XWayland"
frame=$(window "$frame_title")
wait_until active_is "$frame_title" || fail "the main frame is not active at start"

# The pointer rests where the menu will come, as a pupil's hand on the mouse does.
seat mousemove 640 512
step "the menu comes up"
wait_until keys_go_to "$frame" || fail "the frame is active but does not get the keys"
seat key Return
sleep 0.4
seat key Return
menu_title="KIES OM DE OPTELLING TE OEFENEN"
wait_until window "$menu_title" || fail "the addition menu did not come up"
menu=$(window "$menu_title")
wait_until active_is "$menu_title" || fail "the menu is not active"

# A taskbar minimises the frame: KWin minimises the menu with it, and the program brings the menu back.
step "a taskbar minimises the frame"
xprop -spy -id "$menu" WM_STATE >"$HR_WORK/menu-state" 2>&1 &
HR_PIDS+=($!)
wait_until grep -q "window state" "$HR_WORK/menu-state"
xdotool windowminimize "$frame"
frame_iconic() { xprop -id "$frame" WM_STATE | grep -q 'window state: Iconic'; }
wait_until frame_iconic || fail "KWin did not minimise the frame"
# KWin minimises the menu with the frame it belongs to; the program brings it back.
menu_was_iconic() { grep -q 'window state: Iconic' "$HR_WORK/menu-state"; }
HR_WAIT=5 wait_until menu_was_iconic || echo "note: KWin left the menu up when it minimised the frame"
menu_viewable() { xwininfo -id "$menu" | grep -q IsViewable && xprop -id "$menu" WM_STATE | grep -q 'window state: Normal'; }
wait_until menu_viewable || fail "the menu stays away after the frame was minimised"
wait_until active_is "$menu_title" || fail "the menu is not active after the frame was minimised"
pass "the menu is back, active, after a taskbar minimised the frame"

step "the menu's stop sign"
read -r mx my _ _ < <(geometry "$menu")
seat_click $((mx + 584)) $((my + 372))
menu_gone() { ! xwininfo -id "$menu" | grep -q IsViewable; }
wait_until menu_gone || fail "the stop sign did not close the menu"
frame_shown() { xwininfo -id "$frame" | grep -q IsViewable && ! frame_iconic; }
wait_until frame_shown || fail "the frame stays minimised after the stop sign"
wait_until active_is "$frame_title" || fail "the frame is not active after the stop sign"
frame_maximised() { xprop -id "$frame" _NET_WM_STATE | grep -q MAXIMIZED_HORZ; }
wait_until frame_maximised || fail "the frame is not maximised after the stop sign"
pass "the stop sign shows the chooser in the frame, shown again, maximised and active"

# The chooser takes the pupil's click: "plus" brings the menu again. (Not within the double-click
# interval of the stop sign's click, which would make it that click's second.)
step "a click on the chooser's plus"
sleep 1
read -r fx fy fw fh < <(geometry "$frame")
seat_click $((fx + fw / 2 - 165)) $((fy + fh / 2 + 34))
wait_until menu_viewable || fail "a click on plus did not bring the menu"
wait_until active_is "$menu_title" || fail "the menu is not active after plus"
pass "the chooser takes a click"

kill -0 "$program_pid" || fail "the program ended"
pass "the program runs on"
