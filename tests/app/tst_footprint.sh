#!/usr/bin/env bash
# The real program leaves nothing behind. It runs under strace on an X server of its own, in an empty
# home, temporary and runtime directory and without a session bus, as a pupil goes through it with
# xdotool: the welcome, "plus", a kind, a game with a few answers and the notice, its whole minute,
# stop, the menu's and the chooser's stop signs, and the farewell until the program ends by itself.
# It fails on any file opened for writing, any directory made, any file removed, renamed or linked,
# any process started, any socket but the one to the display, and anything left in those
# directories.
# With a session bus address that names no bus (empty, or only "autolaunch:"), a shorter visit
# (the welcome, "plus", the stop signs and the farewell) checks that no bus is started either.
#
#   tst_footprint.sh PROGRAM [--bus-address ADDRESS]
set -euo pipefail
PROGRAM=$(realpath "$1")
BUS=()
SHORT=
if [ "${2:-}" = --bus-address ]; then
    BUS=(DBUS_SESSION_BUS_ADDRESS="${3-}")
    SHORT=1
fi

WORK=$(mktemp -d)
XVFB_PID=
TRACER_PID=
cleanup() {
    set +e # everything is cleaned up, also after a failure
    [ -z "$TRACER_PID" ] || kill "$TRACER_PID" 2>/dev/null
    [ -z "$XVFB_PID" ] || kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

mkdir "$WORK/home" "$WORK/tmp"
mkdir -m 700 "$WORK/runtime"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$WORK/display" >/dev/null 2>"$WORK/xvfb.log" &
XVFB_PID=$!
# A busy machine may take a while to start it: up to 30 s.
for _ in $(seq 600); do
    [ -s "$WORK/display" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.05
done
[ -s "$WORK/display" ] || fail "Xvfb did not start: $(tail -n 5 "$WORK/xvfb.log")"
DISPLAY_NUMBER=$(head -n1 "$WORK/display")
export DISPLAY=:$DISPLAY_NUMBER

TRACED=open,openat,openat2,creat,mkdir,mkdirat,mknod,mknodat,rename,renameat,renameat2,unlink,unlinkat,rmdir
TRACED+=,link,linkat,symlink,symlinkat,truncate,execve,execveat,fork,vfork,clone,clone3
TRACED+=,socket,socketpair,connect,bind,listen
# Only what a login session gives a program; no session bus address. A sanitizer build's leak check
# would stop the program's threads with ptrace, which strace holds already: the other tests check
# leaks.
env -i PATH=/usr/bin:/bin DISPLAY="$DISPLAY" HOME="$WORK/home" TMPDIR="$WORK/tmp" \
    XDG_RUNTIME_DIR="$WORK/runtime" ASAN_OPTIONS=detect_leaks=0 "${BUS[@]}" \
    strace -f -ff -qq -s 512 -o "$WORK/trace" -e trace="$TRACED" "$PROGRAM" &
TRACER_PID=$!

# window NAME-PATTERN [SECONDS]: waits for a visible window whose name matches, and prints its id.
window() {
    local id
    for _ in $(seq $((${2:-20} * 10))); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) || true
        [ -n "$id" ] && echo "$id" && return 0
        kill -0 "$TRACER_PID" 2>/dev/null || fail "the program ended early"
        sleep 0.1
    done
    fail "no window \"$1\""
}

# gone NAME-PATTERN: waits until no visible window's name matches.
gone() {
    for _ in $(seq 200); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "the window \"$1\" stays"
}

# click WINDOW X Y: a left click at a place in the window, in pixels, at a pupil's pace: clicks less
# than 700 ms apart are one run, whose later clicks a screen brought up by its first one ignores.
LAST_CLICK=0
click() {
    local wait=$((LAST_CLICK + 800 - $(date +%s%3N)))
    [ "$wait" -le 0 ] || sleep "$(printf '0.%03d' "$wait")"
    xdotool mousemove --window "$1" "$2" "$3" click 1
    LAST_CLICK=$(date +%s%3N)
    sleep 0.3
}

FRAME=$(window "Alle kinderen")
xdotool mousemove 640 512
sleep 1
xdotool key Return # "Klik hier en start !"
sleep 1
xdotool key Return # "plus"
MENU=$(window "KIES OM DE OPTELLING")
if [ -z "$SHORT" ]; then
    xdotool key Tab Return # the first kind after the stop sign
    DRILL=$(window " [+] ")

    # The drill screen's buttons, in pixels: start at 4800, 4920 and stop at 3720, 4920 twips, 975 x 855.
    click "$DRILL" 352 356
    started=$(date +%s)
    xdotool type --delay 100 "12"
    xdotool key BackSpace
    xdotool type --delay 100 "0a" # a letter: the notice
    NOTICE=$(window "Let eens op")
    xdotool mousemove --window "$NOTICE" 10 10 key Return
    gone "Let eens op"
    xdotool mousemove --window "$DRILL" 200 350
    xdotool type --delay 100 "999"

    # The game's minute runs on the program's own clock; its 61st tick ends it.
    remaining=$((started + 63 - $(date +%s)))
    [ "$remaining" -le 0 ] || sleep "$remaining"
    click "$DRILL" 280 356
    gone " [+] "
fi

# Back on the menu: its stop sign at 8280, 5160 twips, 975 x 855.
click "$MENU" 584 372
gone "KIES OM DE OPTELLING"

# The chooser has the focus on "plus"; its stop sign is two steps on.
xdotool mousemove 640 512 key Tab Tab Return

for _ in $(seq 400); do
    kill -0 "$TRACER_PID" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$TRACER_PID" 2>/dev/null && fail "the program did not end after the farewell"
wait "$TRACER_PID" || fail "the program ended with status $?"
TRACER_PID=

cat "$WORK"/trace.* >"$WORK/all"
calls() { grep -E "^($1)\(" "$WORK/all" || true; }
succeeded() { grep -vE '= -1 E' || true; }

problems=$(
    {
        calls 'open|openat|openat2|creat' | grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|^creat' | succeeded
        calls 'mkdir|mkdirat|mknod|mknodat|rename|renameat|renameat2|unlink|unlinkat|rmdir|truncate' | succeeded
        calls 'link|linkat|symlink|symlinkat' | succeeded
        calls 'fork|vfork'
        calls 'clone|clone3' | grep -v CLONE_THREAD
        calls 'execve|execveat' | grep -vF "execve(\"$PROGRAM\"," || true
        calls 'bind|listen' | succeeded
        calls 'socket' | grep -v 'AF_UNIX'
        calls 'connect' | succeeded | grep -vE "sun_path=@?\"/tmp/.X11-unix/X$DISPLAY_NUMBER\"" || true
    }
)
[ "$(calls 'execve|execveat' | wc -l)" -eq 1 ] || problems+=$'\nthe program was started more than once'
left=$(find "$WORK/home" "$WORK/tmp" "$WORK/runtime" -mindepth 1)
[ -n "$left" ] && problems+=$'\nleft behind:\n'"$left"
if [ -n "$problems" ]; then
    echo "FAIL: the program wrote, launched or connected:" >&2
    echo "$problems" >&2
    exit 1
fi
echo "PASS: $(wc -l <"$WORK/all") calls traced in $(ls "$WORK"/trace.* | wc -l) threads; nothing written," \
    "launched or connected but the display"
