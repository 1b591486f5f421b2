# Shared by the window-manager tests: a virtual X server of their own, real X input, and checks of
# what the pupil sees. Sourced; every process started here ends with the test (trap).
set -euo pipefail

HR_PIDS=()
HR_WORK=$(mktemp -d)
hr_cleanup() {
    local p
    for p in "${HR_PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${HR_PIDS[@]}"; do wait "$p" 2>/dev/null || true; done
    rm -rf "$HR_WORK"
}
trap hr_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    # Which step it was, and what its last wait waited for in vain.
    echo "  at step: ${HR_STEP:-start}" >&2
    [ -z "$HR_WAITED" ] || echo "  waited $HR_WAITED" >&2
    [ -n "${HR_WM_SHOTS:-}" ] && import -window root "$HR_WM_SHOTS/failure.png" 2>/dev/null
    [ -z "${DISPLAY:-}" ] || describe_windows >&2
    exit 1
}

# What the pupil would see when a check fails: the program's windows, which one is active and
# which one has the keyboard.
describe_windows() {
    local w active focus
    active=$(xdotool getactivewindow 2>/dev/null) || active=0
    focus=$(xdotool getwindowfocus -f 2>/dev/null) || focus=0
    echo "active: $active, keyboard: $focus"
    for w in $(xdotool search --class '^hoofdrekenen' 2>/dev/null); do
        printf '  %s "%s" %s%s\n' "$w" "$(xdotool getwindowname "$w" 2>/dev/null)" \
            "$(xwininfo -id "$w" 2>/dev/null | awk '/Map State:/ {print $3}')" \
            "$(xprop -id "$w" _NET_WM_STATE 2>/dev/null | sed -n 's/.*= /, /p')"
    done
}
pass() { echo "ok: $*"; }

# Names the step the test is at, for the log of a failure (and prints it as it starts).
step() {
    HR_STEP=$1
    HR_WAITED=
    echo "step: $1 ($(date +%T.%N | cut -c1-12))"
}

# Polls a command for up to 60 s (HR_WAIT seconds where set): a busy machine may be slow to start a
# window manager, map a window or let the window manager place it. It returns as soon as the command
# succeeds. A wait that gives up is remembered, with the command it waited for, for fail to print.
HR_WAITED=
wait_until() {
    local start=$EPOCHREALTIME limit=${HR_WAIT:-60}
    HR_WAITED=
    while :; do
        "$@" >/dev/null 2>&1 && return 0
        if [ "$(hr_elapsed "$start")" -ge "$((limit * 1000))" ]; then
            HR_WAITED="$limit s in vain for: $*"
            return 1
        fi
        sleep 0.05
    done
}
# Milliseconds since an $EPOCHREALTIME.
hr_elapsed() {
    local now=$EPOCHREALTIME
    echo $(((${now%.*} - ${1%.*}) * 1000 + (10#${now#*.} - 10#${1#*.}) / 1000))
}

# Starts Xvfb on a free display (1280 × 1024) and exports DISPLAY.
start_x() {
    # -noreset: the server stays as it is when its last client goes, between two clients too.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$HR_WORK/display" \
        2>"$HR_WORK/xvfb.log" &
    HR_PIDS+=($!)
    wait_until test -s "$HR_WORK/display" || fail "no X server"
    export DISPLAY=":$(cat "$HR_WORK/display")"
    wait_until xdpyinfo || fail "X server does not answer"
}

# Starts a D-Bus session bus of the test's own and exports its address: the desktops' window managers
# keep their settings on one. Unlike dbus-run-session's, it ends with the test (its pid is known).
start_session_bus() {
    local info
    info=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || fail "no D-Bus session bus"
    export DBUS_SESSION_BUS_ADDRESS=${info%%$'\n'*}
    HR_PIDS+=("${info##*$'\n'}")
}

# The program's visible window with this exact title. Only the program's: mutter (44 and later)
# draws its title bars in windows of a client of its own, mutter-x11-frames, which carry the title
# of the window they frame.
window() {
    local pattern w
    pattern=$(printf '%s' "$1" | sed 's/[][\\.*^$+?(){}|]/\\&/g')
    for w in $(xdotool search --onlyvisible --name "^$pattern\$" 2>/dev/null); do
        # Under Wine the class is the exe's name.
        [[ $(xprop -id "$w" WM_CLASS 2>/dev/null) =~ \"hoofdrekenen(\.exe)?\" ]] && echo "$w" && return 0
    done
    return 1
}

# x y width height of a window's client area on the root window.
geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                             /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

# left right top bottom of the frame the window manager put around a window (0 0 0 0: none).
extents() {
    local e
    e=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,)
    echo "${e:-0 0 0 0}"
}

# The window a window is transient for (owned by), in decimal; 0 for none.
owner() {
    local id
    id=$(xprop -id "$1" WM_TRANSIENT_FOR | sed -n 's/.*window id # \(0x[0-9a-fA-F]*\).*/\1/p')
    echo $((${id:-0}))
}

# The window manager's top-level window that holds a client window.
toplevel() {
    local w=$1 parent root
    root=$(xwininfo -root | awk '/Window id:/ {print $4; exit}')
    while :; do
        parent=$(xwininfo -tree -id "$w" | awk '/Parent window id:/ {print $4}')
        [ "$((parent))" -eq "$((root))" ] && break
        w=$parent
    done
    echo $((w))
}

# Whether a client window (or the frame the window manager put around it) is on top at a point of
# the display.
on_top_at() { # x y window
    local seen
    xdotool mousemove "$1" "$2"
    seen=$(xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p')
    [ "$((seen))" -eq "$(($3))" ] || [ "$((seen))" -eq "$(toplevel "$3")" ]
}

# Whether the X keyboard focus is on a window (or on one inside it). A window manager may name a
# window active a moment before it hands it the keyboard: keys sent in between go elsewhere.
keys_go_to() { # window
    local f
    f=$(xdotool getwindowfocus -f 2>/dev/null) || return 1
    [ "$((f))" -eq "$(($1))" ] || xwininfo -tree -id "$1" | grep -q "^ *$(printf '0x%x' "$f") "
}

# Types into a window as soon as it has the keyboard.
type_into() { # window text
    wait_until keys_go_to "$1" ||
        fail "the window \"$(xdotool getwindowname "$1" 2>&1)\" is active but does not get the keys"
    xdotool type "$2"
}

# Presses keys in a window as soon as it has the keyboard.
key_into() { # window key...
    local w=$1
    shift
    wait_until keys_go_to "$w" ||
        fail "the window \"$(xdotool getwindowname "$w" 2>&1)\" is active but does not get the keys"
    xdotool key "$@"
}

active_name() { xdotool getwindowname "$(xdotool getactivewindow)"; }
# Whether the active window has this title (a command to poll: it asks anew each time).
active_is() { [ "$(active_name 2>/dev/null)" = "$1" ]; }

# A left click at a pupil's pace: clicks less than 700 ms apart are one run, whose later clicks a
# screen brought up by its first one ignores.
LAST_CLICK=0
click() {
    local wait=$((LAST_CLICK + 800 - $(date +%s%3N)))
    [ "$wait" -le 0 ] || sleep "$(printf '0.%03d' "$wait")"
    xdotool mousemove "$1" "$2" click 1
    LAST_CLICK=$(date +%s%3N)
    sleep 0.3
}

shot() { [ -n "${HR_WM_SHOTS:-}" ] && import -window root "$HR_WM_SHOTS/$1.png" || true; }
