# Shared by the Wine tests: a Wine prefix of the project's own, made once, and a way to run a
# Windows program in it. Sourced. Wine's own exit code says nothing of the program's (it is 0 when
# the program never started): callers judge by what the program wrote or showed.
export WINEPREFIX=${HR_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/hoofdrekenen/wine64}
export WINEARCH=win64 WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko: nothing here needs them, and Wine would offer to download them. No menu builder:
# it would copy every Start-menu entry and icon an install makes into the host's own menus
# (~/.local/share/applications/wine, ~/.local/share/icons, ~/.config/menus).
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

hr_wine() {
    if command -v wine64 >/dev/null 2>&1; then wine64 "$@"; else wine "$@"; fi
}

# Makes the prefix once; later calls only wait for its server. Serialised, so that tests run in
# parallel do not make it twice.
hr_wine_prefix() {
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        # A half-made prefix (an interrupted run) is made anew, and a failed attempt once more.
        local attempt
        for attempt in 1 2; do
            [ -f "$WINEPREFIX/.hoofdrekenen-ready" ] && break
            rm -rf "$WINEPREFIX"
            hr_wine wineboot --init >/dev/null 2>&1 || true
            wineserver -w
            [ -f "$WINEPREFIX/system.reg" ] && touch "$WINEPREFIX/.hoofdrekenen-ready"
        done
        [ -f "$WINEPREFIX/.hoofdrekenen-ready" ] || { echo "could not make a Wine prefix at $WINEPREFIX" >&2; exit 1; }
    ) 9>"$WINEPREFIX.lock"
}

# Ends whatever Wine still runs in the prefix, so that what starts next gets a Wine server (and
# desktop) of its own on the X display it is given.
hr_wine_fresh() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
}
