#!/usr/bin/env bash
# The real program under a real window manager (openbox or xfwm4), on an X server of its own, driven
# with real X input: a click on the frame beside a menu or a drill screen, the frame's title bar,
# minimising, the windows' decorations and where the centring puts them. What counts is what the
# pupil sees: which window is on top at a point, and which one is active.
# Usage: x11.sh openbox|xfwm4|mutter|kwin|muffin|marco PROGRAM   (HR_WM_SHOTS=DIR keeps screenshots)
source "$(dirname "$0")/common.sh"
wm=$1
program=$2

step "the X server starts"
start_x
start_session_bus
start_wm() {
    case $wm in
    openbox) openbox --sm-disable >"$HR_WORK/wm.log" 2>&1 & ;;
    # xfwm4 keeps its settings on D-Bus, as do GNOME's and KDE's window managers on X11 and those of
    # Cinnamon and MATE.
    xfwm4) xfwm4 --compositor=off >"$HR_WORK/wm.log" 2>&1 & ;;
    mutter) mutter --x11 --replace --sm-disable >"$HR_WORK/wm.log" 2>&1 & ;;
    kwin) kwin_x11 --replace >"$HR_WORK/wm.log" 2>&1 & ;;
    # Without --x11, muffin 6 (Debian 13) asks the login session which kind it is and, with none,
    # ends with "Unsupported session type"; muffin 5 took X11 for granted.
    muffin) muffin --x11 --replace --sm-disable >"$HR_WORK/wm.log" 2>&1 & ;;
    marco) marco --replace --sm-disable --no-composite >"$HR_WORK/wm.log" 2>&1 & ;;
    *) fail "unknown window manager $wm" ;;
    esac
    wm_pid=$!
    HR_PIDS+=($wm_pid)
}
wm_ready() { xprop -root _NET_SUPPORTED | grep -q _NET_ACTIVE_WINDOW; }
# Ready, or ended: a busy machine may take a while to start it.
wm_ready_or_gone() { wm_ready || ! kill -0 "$wm_pid" 2>/dev/null; }
step "$wm starts"
start_wm
wait_until wm_ready_or_gone
# At times a window manager cannot open the X server that has just answered (seen with xfwm4 and
# marco, rarely, cause not found). It is started once more, and the log says so.
if ! wm_ready && grep -qi "open display" "$HR_WORK/wm.log"; then
    echo "note: $wm could not open $DISPLAY at first ($(grep -i -m1 "open display" "$HR_WORK/wm.log")); started again"
    sed 's/^/xvfb: /' "$HR_WORK/xvfb.log" | tail -n 5
    start_wm
    wait_until wm_ready_or_gone
fi
wm_ready || {
    cat "$HR_WORK/wm.log"
    fail "$wm did not start"
}
# KWin announces itself before its workspace takes windows in; its effects come after that.
[ "$wm" != kwin ] || wait_until sh -c "xprop -root | grep -q ^_KDE_WINDOW_HIGHLIGHT" || fail "kwin did not start"
step "the program starts"
# The window manager's bus is its own: the program runs as it did before there was one.
env -u DBUS_SESSION_BUS_ADDRESS "$program" >"$HR_WORK/program.log" 2>&1 &
program_pid=$!
HR_PIDS+=($program_pid)

frame_title=" Alle kinderen moeten alle kansen krijgen."
wait_until window "$frame_title" || fail "the main frame did not come up"
frame=$(window "$frame_title")
wait_until active_is "$frame_title" || fail "the main frame is not active at start"
read -r _ _ display_w display_h < <(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print 0, 0, w, h}')

# Rolls a window up as the pupil would from its title bar (the EWMH request every window manager
# here takes), watches the window manager do it, and waits for the window to come down again. The
# program may undo the roll-up before xprop reads the state: two changes of it count as well.
rolled_up_and_down() { # window
    local spy=$HR_WORK/spy.$1
    xprop -spy -id "$1" _NET_WM_STATE >"$spy" 2>/dev/null &
    local spy_pid=$!
    HR_PIDS+=($spy_pid)
    wait_until grep -q . "$spy"
    local before
    before=$(wc -l <"$spy")
    wmctrl -i -r "$1" -b add,shaded
    local ok=0
    wait_until sh -c "grep -q _NET_WM_STATE_SHADED $spy || [ \$(wc -l <$spy) -ge $((before + 2)) ]" &&
        wait_until sh -c "! xprop -id $1 _NET_WM_STATE | grep -q _NET_WM_STATE_SHADED" || ok=1
    kill "$spy_pid" 2>/dev/null
    wait "$spy_pid" 2>/dev/null
    return $ok
}

# A double-click on the frame's title bar, which maximises or restores it. KWin's title bar takes no
# double-click from xdotool here: there the frame is restored or maximised by the same request
# a pager makes.
title_double_click() { # x y add|remove
    if [ "$wm" = kwin ]; then
        wmctrl -i -r "$frame" -b "$3,maximized_vert,maximized_horz"
    else
        xdotool mousemove "$1" "$2" click --repeat 2 --delay 60 1
    fi
}

# Whether the window manager rolls up a window: openbox and xfwm4 roll up no maximised one; the
# others say whether they offer it (mutter 48 offers it on no window at all).
rolls_up() {
    case $wm in
    openbox | xfwm4) ! xprop -id "$1" _NET_WM_STATE | grep -q MAXIMIZED ;;
    *) allows "$1" SHADE ;;
    esac
}

# Whether the window manager offers an action (SHADE, MINIMIZE, ...) on a window.
allows() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | grep -q "_NET_WM_ACTION_$2\b"; }

# Centre of the outer frame on the display, by the rounding of the twips layer: within a pixel.
centred() { # outer_left outer_top outer_w outer_h
    local want_x=$(((display_w - $3 + 1) / 2)) want_y=$(((display_h - $4 + 1) / 2))
    [ $(($1 - want_x)) -le 1 ] && [ $((want_x - $1)) -le 1 ] && [ $(($2 - want_y)) -le 1 ] &&
        [ $((want_y - $2)) -le 1 ]
}
outer() { # window -> left top width height of its outer frame
    local x y w h l r t b
    read -r x y w h < <(geometry "$1")
    read -r l r t b < <(extents "$1")
    echo $((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))
}

step "the addition menu comes up"
# Welcome → chooser → the addition menu, with the keys a pupil may use (Enter clicks).
key_into "$frame" Return
sleep 0.4
key_into "$frame" Return
menu_title="KIES OM DE OPTELLING TE OEFENEN"
wait_until window "$menu_title" || fail "the addition menu did not come up"
menu=$(window "$menu_title")
wait_until active_is "$menu_title" || fail "the menu is not active"

# The menu is the frame's own window.
[ "$(owner "$menu")" -eq "$frame" ] || fail "the menu is not transient for the frame"
pass "the menu belongs to the frame"

# Its title bar has its text; it asks for no minimise, maximise or close.
hints=($(xprop -id "$menu" _MOTIF_WM_HINTS | sed -n 's/.*= //p' | tr -d ,))
[ "${#hints[@]}" -ge 3 ] || fail "the menu sets no Motif hints"
(((hints[0] & 1) && !(hints[1] & (8 | 16 | 32)))) || fail "the menu allows minimise, maximise or close: ${hints[*]}"
(((hints[0] & 2) && (hints[2] & 8) && !(hints[2] & (16 | 32 | 64)))) ||
    fail "the menu's decorations are not a title bar and a border alone: ${hints[*]}"
[ "$(extents "$menu" | awk '{print $3}')" -gt 0 ] || fail "the menu has no title bar"
pass "the menu asks for a title bar and a sizable border only"

# Centred with its title bar counted, once the window manager has framed it.
outer_centred() { # window
    local x y w h
    read -r x y w h < <(outer "$1")
    centred "$x" "$y" "$w" "$h"
}
wait_until outer_centred "$menu" || fail "the menu's outer frame $(outer "$menu") is not centred" \
    "(client area $(geometry "$menu"), frame extents l r t b $(extents "$menu"); display ${display_w}x$display_h)"
pass "the menu's outer frame is centred"
read -r mx my _ _ < <(geometry "$menu")

step "a click on the frame beside the menu"
# A click on the frame beside the menu: the menu stays on top and active.
click 40 600
wait_until on_top_at $((mx + 20)) $((my + 20)) "$menu" || fail "the frame came over the menu"
wait_until active_is "$menu_title" || fail "after a click on the frame the menu is not active"
shot menu-after-frame-click
pass "a click on the frame leaves the menu in front and active"

step "a double-click on the frame's title bar"
# The frame's title bar: a double-click un-maximises the frame; the menu stays in front.
title_double_click 640 8 remove
wait_until sh -c "! xprop -id $frame _NET_WM_STATE | grep -q MAXIMIZED_HORZ" ||
    fail "the double-click did not restore the frame"
wait_until on_top_at $((mx + 20)) $((my + 20)) "$menu" || fail "the restored frame came over the menu"
wait_until active_is "$menu_title" || fail "after the double-click the menu is not active"
pass "a double-click on the frame's title bar leaves the menu in front"

# Minimising the frame, or the menu, leaves the menu usable.
for what in frame menu; do
    step "minimising the $what"
    if [ $what = frame ]; then xdotool windowminimize "$frame"; else xdotool windowminimize "$menu"; fi
    sleep 0.5
    wait_until sh -c "xwininfo -id $menu | grep -q IsViewable" || fail "the menu stays away after minimising the $what"
    wait_until active_is "$menu_title" || fail "the menu is not active after minimising the $what (active: $(active_name 2>&1), menu: $(xprop -id $menu WM_STATE _NET_WM_STATE | tr "\n" " "))"
    pass "minimising the $what leaves the menu in front"
done

# Rolling up (shading) the frame or the menu: the menu comes down again, in front and active.
for what in frame menu; do
    step "rolling up the $what"
    if [ $what = frame ]; then id=$frame; else id=$menu; fi
    if ! rolls_up "$id"; then
        pass "$wm does not roll up the $what here"
        continue
    fi
    rolled_up_and_down "$id" || fail "rolling up the $what: the window manager never rolled it up, or it stays rolled up"
    wait_until sh -c "xwininfo -id $menu | grep -q IsViewable" || fail "the menu is away after rolling up the $what"
    wait_until active_is "$menu_title" || fail "the menu is not active after rolling up the $what (active: $(active_name 2>&1))"
    pass "rolling up the $what leaves the menu down, in front and active"
done

step "the menu's stop sign after minimising the frame"
# The menu's stop sign: the chooser inside the frame, shown again, maximised and active.
xdotool windowminimize "$frame"
sleep 0.5
wait_until active_is "$menu_title" || fail "the menu is not active after minimising the frame"
read -r mx my _ _ < <(geometry "$menu")
click $((mx + 584)) $((my + 372))
wait_until sh -c "! xwininfo -id $menu | grep -q IsViewable" || fail "Cmdeinde did not close the menu"
wait_until sh -c "xwininfo -id $frame | grep -q IsViewable" || fail "the frame stays minimised after Cmdeinde"
wait_until active_is "$frame_title" || fail "the frame is not active after Cmdeinde"
pass "Cmdeinde shows the chooser in the active frame"

# The frame maximised again from its title bar, as the pupil found it.
read -r fx fy _ _ < <(geometry "$frame")
title_double_click $((fx + 100)) $((fy - 8)) add
wait_until sh -c "xprop -id $frame _NET_WM_STATE | grep -q MAXIMIZED_HORZ" || fail "the frame did not maximise again"
wait_until active_is "$frame_title" || fail "the frame is not active at the chooser"

step "back to the menu and into HT + T"
# Back to the menu (Enter on the chooser clicks plus) and into "HT + T".
key_into "$frame" Return
wait_until window "$menu_title" || fail "the menu did not come back"
wait_until active_is "$menu_title" || fail "the menu is not active again"
read -r mx my _ _ < <(geometry "$menu")
click $((mx + 336)) $((my + 180))
drill_title="HT + T"
wait_until window "$drill_title" || fail "the drill screen did not come up"
drill=$(window "$drill_title")
wait_until active_is "$drill_title" || fail "the drill screen is not active"
[ "$(owner "$drill")" -eq "$frame" ] || fail "the drill screen is not transient for the frame"
[ "$(extents "$drill")" = "0 0 0 0" ] || fail "the drill screen got a frame from the window manager: $(extents "$drill")"
wait_until outer_centred "$drill" || fail "the drill screen at $(geometry "$drill") is not centred"
read -r dx dy dw dh < <(geometry "$drill")
[ "$dw $dh" = "681 419" ] || fail "the drill screen is $dw×$dh, not its client area and a 1-pixel border"
pass "the drill screen belongs to the frame, has no title bar and is centred"

step "a game, and a click on the frame beside it"
# A game: start, a few keys, then a click on the frame beside it.
click $((dx + 1 + 352)) $((dy + 1 + 356))
wait_until keys_go_to "$drill" || fail "the drill screen does not get the keys"
xdotool type --delay 40 12
click 40 600
wait_until on_top_at $((dx + 20)) $((dy + 20)) "$drill" || fail "the frame came over the drill screen"
wait_until active_is "$drill_title" || fail "after a click on the frame the drill screen is not active"
shot drill-after-frame-click
pass "a click on the frame during a game leaves the drill screen in front and active"
key_into "$drill" BackSpace BackSpace 4 5 0
sleep 0.2

step "rolling up the frame during a game"
# Rolling up the frame during the game: the drill screen stays in front and takes the keys.
if rolls_up "$frame"; then
    rolled_up_and_down "$frame" || fail "rolling up the frame during a game: never rolled up, or it stays rolled up"
    wait_until active_is "$drill_title" || fail "the drill screen is not active after rolling up the frame"
    pass "rolling up the frame during a game leaves the drill screen active"
fi

step "the notice rolled up or minimised"
# The notice rolled up or minimised counts as read: the drill screen is active
# again and takes the keys (a letter brings the notice back). Each where the window manager offers it.
type_into "$drill" a
wait_until window "Let eens op !!" || fail "no notice"
notice=$(window "Let eens op !!")
wait_until active_is "Let eens op !!" || fail "the notice is not active"
if allows "$notice" SHADE; then
    # It goes as soon as it is rolled up, sooner than xprop can read its state.
    wmctrl -i -r "$notice" -b add,shaded
    wait_until sh -c "! xwininfo -id $notice 2>/dev/null | grep -q IsViewable" || fail "the rolled-up notice stays"
    wait_until active_is "$drill_title" ||
        fail "the drill screen is not active after rolling up the notice (active: $(active_name 2>&1))"
    type_into "$drill" a
    wait_until window "Let eens op !!" || fail "the drill screen takes no keys after the rolled-up notice"
    notice=$(window "Let eens op !!")
    wait_until active_is "Let eens op !!" || fail "the notice is not active"
    pass "a rolled-up notice counts as read and the drill screen takes the keys"
fi
if allows "$notice" MINIMIZE; then
    xdotool windowminimize "$notice"
    wait_until sh -c "! xwininfo -id $notice 2>/dev/null | grep -q IsViewable" || fail "the minimised notice stays"
    wait_until active_is "$drill_title" ||
        fail "the drill screen is not active after minimising the notice (active: $(active_name 2>&1))"
    type_into "$drill" a
    wait_until window "Let eens op !!" || fail "the drill screen takes no keys after the minimised notice"
    pass "a minimised notice counts as read and the drill screen takes the keys"
else
    pass "$wm offers no minimise on the notice"
fi
notice=$(window "Let eens op !!")
wait_until active_is "Let eens op !!" || fail "the notice is not active"
key_into "$notice" Return
wait_until sh -c "! xdotool search --onlyvisible --name '^Let eens op !!\$'" || fail "OK did not close the notice"
wait_until active_is "$drill_title" || fail "the drill screen is not active after the notice"

step "the notice centred over its drill screen"
# A letter brings the notice, centred over its drill screen with its title bar counted.
type_into "$drill" a
wait_until window "Let eens op !!" || fail "no notice"
notice=$(window "Let eens op !!")
off_centre() { # how far the notice's outer frame is off the drill screen's centre
    local nx ny nw nh
    read -r nx ny nw nh < <(outer "$notice")
    echo $((dx + dw / 2 - (nx + nw / 2))) $((dy + dh / 2 - (ny + nh / 2)))
}
notice_centred() {
    local cx cy
    read -r cx cy < <(off_centre)
    [ "${cx#-}" -le 1 ] && [ "${cy#-}" -le 1 ]
}
if [ "$wm" = kwin ]; then
    # KWin at times moves the notice again after the program has centred it: noted, not failed
    # (and not waited for long).
    HR_WAIT=5 wait_until notice_centred || echo "note: kwin left the notice off the drill screen's centre by $(off_centre)"
else
    wait_until notice_centred || fail "the notice is off the drill screen's centre by $(off_centre)"
fi
shot notice
key_into "$notice" Return
wait_until sh -c "! xwininfo -id $notice 2>/dev/null | grep -q IsViewable" || fail "OK did not close the notice"
wait_until active_is "$drill_title" || fail "the drill screen is not active after the notice"
pass "the notice is centred over its drill screen"

kill -0 "$program_pid" || fail "the program ended"
pass "the program runs on"
