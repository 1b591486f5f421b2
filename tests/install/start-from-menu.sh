#!/usr/bin/env bash
# Starts the program through its desktop entry (gio launch, as a menu does) on a virtual X server of
# its own, waits for the main frame and checks that the window belongs to the expected binary. PATH
# decides which binary the entry's Exec line finds.
#
#   start-from-menu.sh DESKTOP_ENTRY BINARY
set -euo pipefail
desktop=$1 binary=$2
title='^ Alle kinderen moeten alle kansen krijgen\.$' # a regular expression: the exact title

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -z "$xvfb_pid" ] || { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; } || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 300); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$(head -1 "$work/display")

gio launch "$desktop" >"$work/program.log" 2>&1 || fail "gio launch $desktop: $(cat "$work/program.log")"
window=$(timeout 60 xdotool search --sync --onlyvisible --name "$title" | head -1) || true
[ -n "$window" ] || fail "no main frame titled /$title/ within 60 s from $desktop: $(cat "$work/program.log")"
pid=$(xdotool getwindowpid "$window")
exe=$(readlink "/proc/$pid/exe")
kill "$pid"
[ "$exe" = "$binary" ] || fail "the main frame belongs to $exe, not $binary"
# Whatever the locale (none on a minimal install), the program starts without a word about it.
if grep -qi locale "$work/program.log"; then fail "the program said: $(cat "$work/program.log")"; fi
echo "started from $desktop: fine"
