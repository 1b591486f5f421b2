# Shared by the Wine tests: a Wine prefix of the project's own, made once, and a way to run a
# Windows program in it. Sourced. Wine's own exit code says nothing of the program's (it is 0 when
# the program never started): callers judge by what the program wrote or showed.
export WINEPREFIX=${HR_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/hoofdrekenen/wine64}
export WINEARCH=win64 WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko: nothing here needs them, and Wine would offer to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="

hr_wine() {
    if command -v wine64 >/dev/null 2>&1; then wine64 "$@"; else wine "$@"; fi
}

# Makes the prefix once; later calls only wait for its server. Serialised, so that tests run in
# parallel do not make it twice.
hr_wine_prefix() {
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        if [ ! -f "$WINEPREFIX/.hoofdrekenen-ready" ]; then
            hr_wine wineboot --init >/dev/null 2>&1 || true
            wineserver -w
            [ -f "$WINEPREFIX/system.reg" ] || { echo "no Wine prefix at $WINEPREFIX" >&2; exit 1; }
            touch "$WINEPREFIX/.hoofdrekenen-ready"
        fi
    ) 9>"$WINEPREFIX.lock"
}

# Ends whatever Wine still runs in the prefix, so that what starts next gets a Wine server (and
# desktop) of its own on the X display it is given.
hr_wine_fresh() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
}
