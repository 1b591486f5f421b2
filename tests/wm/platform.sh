#!/usr/bin/env bash
# Which platform the program takes in a Wayland session with XWayland: X11 by default, Wayland where
# the user chose it (QT_QPA_PLATFORM or -platform). Runs the real program in GNOME's (mutter) or KDE's
# (KWin) compositor, headless, each with its XWayland; the plugin the program loaded says which.
# Usage: platform.sh mutter|kwin PROGRAM
if [ -n "${HR_INSIDE_RESULT:-}" ]; then
    # In the compositor's session: WAYLAND_DISPLAY and DISPLAY (XWayland) are set. (KWin hands its
    # command no arguments: the program and where the result goes come in the environment.)
    set -uo pipefail
    program=$HR_INSIDE_PROGRAM
    result=$HR_INSIDE_RESULT
    check() { # expected-plugin program-args...
        local want=$1 pid ok=1 end=$((SECONDS + 30)) tries=0
        shift
        while :; do
            : >"$result.try"
            "$program" "$@" >/dev/null 2>"$result.try" &
            pid=$!
            while [ $SECONDS -lt $end ] && kill -0 $pid 2>/dev/null; do
                if grep -q "plugins/platforms/$want" /proc/$pid/maps 2>/dev/null; then
                    ok=0
                    break
                fi
                sleep 0.05
            done
            cat "$result.try" >>"$result.log"
            # A compositor may refuse a connection now and then (seen once with mutter 43, between
            # two programs): that is no choice of the program's, and it is tried again.
            [ $ok -ne 0 ] && [ $((++tries)) -lt 3 ] && [ $SECONDS -lt $end ] &&
                grep -q "Failed to create wl_display" "$result.try" || break
            echo "note: the compositor refused a connection; tried again" >>"$result.log"
            wait $pid 2>/dev/null
            sleep 0.5
        done
        # On X11 the main frame is an X window of XWayland's.
        if [ $ok -eq 0 ] && [ "$want" = libqxcb.so ]; then
            ok=1
            while [ $SECONDS -lt $end ]; do
                xdotool search --name "Alle kinderen moeten alle kansen krijgen" >/dev/null 2>&1 && { ok=0; break; }
                sleep 0.05
            done
        fi
        kill $pid 2>/dev/null
        wait $pid 2>/dev/null
        return $ok
    }
    # As in a desktop's Wayland session, where Qt by itself takes Wayland.
    export XDG_SESSION_TYPE=wayland
    {
        [ -n "${WAYLAND_DISPLAY:-}" ] && [ -n "${DISPLAY:-}" ] || echo "FAIL: no Wayland session with XWayland"
        unset QT_QPA_PLATFORM
        check libqxcb.so && echo "ok: by default the program runs on X11 through XWayland" ||
            echo "FAIL: by default the program did not come up on XWayland"
        QT_QPA_PLATFORM=wayland check libqwayland && echo "ok: QT_QPA_PLATFORM=wayland is kept" ||
            echo "FAIL: QT_QPA_PLATFORM=wayland was not kept"
        check libqwayland -platform wayland && echo "ok: -platform wayland is kept" ||
            echo "FAIL: -platform wayland was not kept"
        echo done
        grep -q FAIL "$result.part" && sed 's/^/program: /' "$result.log"
    } >"$result.part" 2>&1
    mv "$result.part" "$result"
    exit 0
fi

source "$(dirname "$0")/common.sh"
compositor=$1
program=$2
export XDG_RUNTIME_DIR=$HR_WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
start_session_bus
unset DISPLAY WAYLAND_DISPLAY
export HR_INSIDE_PROGRAM=$program HR_INSIDE_RESULT=$HR_WORK/result
step "$compositor starts and runs the checks"
inside=$(cd "$(dirname "$0")" && pwd)/platform.sh
case $compositor in
mutter)
    mutter --headless --wayland --virtual-monitor 1280x1024 --wayland-display hr-wayland \
        -- "$inside" >"$HR_WORK/compositor.log" 2>&1 &
    ;;
kwin)
    # kwin_wayland refuses to start from its installed binary where its file capabilities are not
    # granted (as in a container); a copy without them runs. Its name must stay kwin_wayland.
    mkdir "$HR_WORK/kwin"
    cp "$(command -v kwin_wayland)" "$HR_WORK/kwin/kwin_wayland"
    "$HR_WORK/kwin/kwin_wayland" --virtual --xwayland --width 1280 --height 1024 \
        --socket hr-wayland -- "$inside" >"$HR_WORK/compositor.log" 2>&1 &
    ;;
*) fail "unknown compositor $compositor" ;;
esac
HR_PIDS+=($!)
# Three starts of the program, each up to 30 s on a busy machine, after the compositor's own.
end=$((SECONDS + 150))
until [ -f "$HR_WORK/result" ] || [ $SECONDS -ge $end ]; do sleep 0.1; done
[ -f "$HR_WORK/result" ] || { tail -20 "$HR_WORK/compositor.log"; fail "$compositor or the checks did not finish"; }
cat "$HR_WORK/result"
! grep -q FAIL "$HR_WORK/result"
