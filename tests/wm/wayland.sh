#!/usr/bin/env bash
# Runs a program on a Wayland compositor of its own (weston, headless) and ends the compositor
# after it. Usage: wayland.sh PROGRAM [ARGS...]
source "$(dirname "$0")/common.sh"

export XDG_RUNTIME_DIR=$HR_WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --backend=headless-backend.so --socket=hr-wayland --idle-time=0 >"$HR_WORK/weston.log" 2>&1 &
HR_PIDS+=($!)
wait_until test -S "$XDG_RUNTIME_DIR/hr-wayland" || { cat "$HR_WORK/weston.log"; fail "weston did not start"; }
unset DISPLAY
# The headless compositor has no seat: Qt's Wayland text input would use one for the keys the test
# sends. A pupil's keyboard is a seat.
export QT_IM_MODULE=none
status=0
WAYLAND_DISPLAY=hr-wayland QT_QPA_PLATFORM=wayland "$@" || status=$?
[ $status -eq 0 ] || tail -20 "$HR_WORK/weston.log"
exit $status
