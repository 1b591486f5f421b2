#!/usr/bin/env bash
# Builds the Debian package and checks it the way a school computer would use it: its control
# fields, its contents unpacked into a scratch root, the program started from its menu entry on a
# virtual X server until its main frame is up, and lintian (when installed) without errors.
# As root in CI (CI=true) it also installs the package with apt, starts it from the installed
# menu entry and removes it again.
#
#   check-package.sh BUILD_DIR APP_ID VERSION
set -euo pipefail
build=$1 id=$2 version=$3
title='^ Alle kinderen moeten alle kansen krijgen\.$'  # a regular expression: the exact title

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2
    exit 1
}
debs=("$work"/out/hoofdrekenen_*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || {
    echo "FAIL: cpack made no single package: ${debs[*]}" >&2
    exit 1
}
deb=${debs[0]}
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "hoofdrekenen_${version}-1_${arch}.deb" ] || fail "package file name $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = hoofdrekenen ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version-1" ] || fail "Version: $(field Version), not $version-1"
[ "$(field Section)" = education ] || fail "Section: $(field Section)"
depends=$(field Depends)
for need in fonts-liberation2 fonts-comic-neue libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6; do
    grep -Eq "(^|, )$need( |,|$)" <<<"$depends" || fail "Depends lacks $need: $depends"
done

# Nothing the build alone needs: no development packages.
if grep -Eq -- '-dev( |,|$)' <<<"$depends"; then fail "Depends names a development package: $depends"; fi

# Unpacked, the package has the program (stripped), the desktop files and the Debian documents.
root="$work/root"
dpkg-deb -x "$deb" "$root"
for f in usr/bin/hoofdrekenen "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml" \
    "usr/share/icons/hicolor/scalable/apps/$id.svg" "usr/share/icons/hicolor/48x48/apps/$id.png" \
    usr/share/doc/hoofdrekenen/copyright usr/share/doc/hoofdrekenen/changelog.Debian.gz; do
    [ -f "$root/$f" ] || fail "the package lacks /$f"
done
file -b "$root/usr/bin/hoofdrekenen" | grep -q ', stripped' || fail "the program is not stripped"
# The program's own texts are Dutch in its code: a translator (QTranslator among its imported
# symbols) can only be there for Qt's own texts, and those come from Debian's package of them.
if grep -aq 11QTranslator "$root/usr/bin/hoofdrekenen"; then
    grep -Eq "(^|, )qt6-translations-l10n( |,|$)" <<<"$depends" ||
        fail "the program loads Qt's translations, but Depends lacks qt6-translations-l10n"
fi
zcat "$root/usr/share/doc/hoofdrekenen/changelog.Debian.gz" | head -1 | grep -qF "hoofdrekenen ($version-1)" ||
    fail "the Debian changelog does not start with version $version-1"

# Starts the program through its desktop entry on a fresh virtual X server, waits for the main
# frame and checks that the window belongs to the expected binary. PATH decides which binary the
# entry's Exec line finds.
start_from_menu_entry() {
    local desktop=$1 binary=$2 search_path=$3
    local display fd_file="$work/display" log="$work/program.log"
    : >"$fd_file"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fd_file" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$fd_file" ] && break; sleep 0.1; done
    display=:$(head -1 "$fd_file")
    [ "$display" != : ] || { fail "Xvfb did not start: $(cat "$work/xvfb.log")"; return; }

    DISPLAY=$display PATH="$search_path" gio launch "$desktop" >"$log" 2>&1 ||
        { fail "gio launch $desktop: $(cat "$log")"; }
    local window pid
    window=$(DISPLAY=$display timeout 60 xdotool search --sync --onlyvisible --name "$title" | head -1) || true
    if [ -z "$window" ]; then
        fail "no main frame titled /$title/ within 60 s from $desktop: $(cat "$log")"
    else
        pid=$(DISPLAY=$display xdotool getwindowpid "$window")
        [ "$(readlink "/proc/$pid/exe")" = "$binary" ] ||
            fail "the main frame belongs to $(readlink "/proc/$pid/exe"), not $binary"
        kill "$pid"
    fi
    kill "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
}

start_from_menu_entry "$root/usr/share/applications/$id.desktop" "$root/usr/bin/hoofdrekenen" \
    "$root/usr/bin:$PATH"

if command -v lintian >/dev/null; then
    # Warnings are shown (the README justifies those it expects); errors fail.
    lintian_rc=0
    lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || lintian_rc=$?
    grep -v '^running with root privileges' "$work/lintian.log" || true
    [ "$lintian_rc" -eq 0 ] || fail "lintian reports errors"
else
    echo "lintian is not installed: skipped"
fi

if [ "${CI:-}" = true ] && [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y "$deb" >"$work/apt.log" 2>&1 || fail "apt-get install $deb: $(tail -20 "$work/apt.log")"
    if [ -f "/usr/share/applications/$id.desktop" ]; then
        start_from_menu_entry "/usr/share/applications/$id.desktop" /usr/bin/hoofdrekenen "$PATH"
    else
        fail "apt installed no /usr/share/applications/$id.desktop"
    fi
    apt-get remove -y hoofdrekenen >>"$work/apt.log" 2>&1 || fail "apt-get remove hoofdrekenen"
fi

[ "$failures" -eq 0 ] || exit 1
echo "package $(basename "$deb"): fine"
