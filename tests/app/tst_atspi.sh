#!/usr/bin/env bash
# Runs a test on a session bus of its own, in a home and runtime directory of its own. What the bus
# starts for it (the accessibility bus and its registry) ends with the test, whatever its outcome.
#
#   tst_atspi.sh TEST [ARGS...]
set -euo pipefail
WORK=$(mktemp -d)
ours() { grep -lzx "HOME=$WORK/home" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3 || true; }
cleanup() {
    local pids
    pids=$(ours)
    [ -z "$pids" ] || kill $pids 2>/dev/null || true
    for _ in $(seq 50); do
        [ -z "$(ours)" ] && break
        sleep 0.1
    done
    pids=$(ours)
    [ -z "$pids" ] || kill -KILL $pids 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
export HOME=$WORK/home XDG_RUNTIME_DIR=$WORK/runtime
mkdir -p "$HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
dbus-run-session -- "$@"
