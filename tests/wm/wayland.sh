#!/usr/bin/env bash
# Runs a program on a Wayland compositor of its own and ends the compositor after it.
# Usage: wayland.sh weston|mutter|kwin PROGRAM [ARGS...]
#   weston  headless, without a seat;
#   mutter  GNOME's, and kwin, KDE's: each nested in a virtual X server of its own (a window there),
#           with a real seat: HR_POINTER_DISPLAY names that X server, where xdotool's clicks and keys
#           reach the compositor as a pupil's would. Each runs XWayland too: the program gets DISPLAY.
#           A mutter that runs nested no more (48) runs headless: HR_SEAT=mutter says its seat is a
#           remote-desktop session on the session bus.
source "$(dirname "$0")/common.sh"
compositor=$1
shift

export XDG_RUNTIME_DIR=$HR_WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
start_session_bus
socket=hr-wayland
step "$compositor starts"
case $compositor in
weston)
    weston --backend=headless-backend.so --socket=$socket --idle-time=0 >"$HR_WORK/compositor.log" 2>&1 &
    HR_PIDS+=($!)
    unset DISPLAY
    ;;
mutter)
    if mutter --help 2>&1 | grep -q -- --nested; then
        start_x
        export HR_POINTER_DISPLAY=$DISPLAY
        MUTTER_DEBUG_DUMMY_MODE_SPECS=1280x1024 mutter --nested --wayland \
            --wayland-display=$socket >"$HR_WORK/compositor.log" 2>&1 &
    else # newer mutter runs nested no more: headless, with XWayland, and a remote-desktop seat
        unset DISPLAY
        export HR_SEAT=mutter
        mutter --headless --wayland --virtual-monitor 1280x1024 \
            --wayland-display=$socket >"$HR_WORK/compositor.log" 2>&1 &
    fi
    HR_PIDS+=($!)
    ;;
kwin)
    start_x
    export HR_POINTER_DISPLAY=$DISPLAY
    # kwin_wayland refuses to start from its installed binary where its file capabilities are not
    # granted (as in a container); a copy without them runs. Its name must stay kwin_wayland.
    mkdir "$HR_WORK/kwin"
    cp "$(command -v kwin_wayland)" "$HR_WORK/kwin/kwin_wayland"
    export HR_COMPOSITOR_DECORATES=1 # title bars of its own, which Qt then does not draw
    "$HR_WORK/kwin/kwin_wayland" --x11-display "$DISPLAY" --width 1280 --height 1024 \
        --xwayland --socket $socket >"$HR_WORK/compositor.log" 2>&1 &
    HR_PIDS+=($!)
    ;;
*) fail "unknown compositor $compositor" ;;
esac
wait_until test -S "$XDG_RUNTIME_DIR/$socket" || { cat "$HR_WORK/compositor.log"; fail "$compositor did not start"; }
# Without a seat (weston's headless one) Qt's Wayland text input would take the keys the test
# sends. A pupil's keyboard is a seat.
export QT_IM_MODULE=none
step "the test runs on $compositor"
status=0
WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland "$@" || status=$?
[ $status -eq 0 ] || tail -20 "$HR_WORK/compositor.log"
exit $status
