#!/usr/bin/env bash
# Builds the Debian package and checks it the way a school computer would use it: its control
# fields, its contents unpacked into a scratch root, the program started from its menu entry on a
# virtual X server until its main frame is up, and lintian (when installed) without errors.
# As root in CI (CI=true) it also installs the package with apt, starts it from the installed
# menu entry and removes it again.
#
#   check-package.sh BUILD_DIR APP_ID VERSION REVISION
set -euo pipefail
build=$1 id=$2 version=$3 revision=$4
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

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
# A package is for the release it was made on: Debian 13's libraries (the t64 ones) and C++ library
# are not on Debian 12. Its revision says which: 1~deb13, 1~deb12.
(
    . /etc/os-release
    if [ "$ID" = debian ] && [ -n "${VERSION_ID:-}" ] && [ "$revision" != "1~deb$VERSION_ID" ]; then
        echo "FAIL: the revision $revision does not name Debian $VERSION_ID" >&2
        exit 1
    fi
) || fail "revision"
[ "$(basename "$deb")" = "hoofdrekenen_${version}-${revision}_${arch}.deb" ] || fail "package file name $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = hoofdrekenen ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version-$revision" ] || fail "Version: $(field Version), not $version-$revision"
[ "$(field Section)" = education ] || fail "Section: $(field Section)"
depends=$(field Depends)
# Debian 13 renamed the Qt libraries for the 64-bit time: libqt6core6t64 where Debian 12 has
# libqt6core6.
for need in fonts-liberation2 fonts-comic-neue fonts-dejavu-core libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6; do
    grep -Eq "(^|, )$need(t64)?( |,|$)" <<<"$depends" || fail "Depends lacks $need: $depends"
done

# Qt draws the program's icon with its SVG icon engine, a plugin that no library link names: the
# package that holds it here must come along (libqt6svg6 on Debian 12, qt6-svg-plugins on 13).
svg_icon_engine=$(find /usr/lib -path '*/qt6/plugins/iconengines/libqsvgicon.so' 2>/dev/null | head -1)
if [ -z "$svg_icon_engine" ]; then
    fail "Qt's SVG icon engine is not installed"
else
    owner=$(dpkg-query -S "$svg_icon_engine" | cut -d: -f1)
    grep -Eq "(^|, )$owner( |,|$)" <<<"$depends" || fail "Depends lacks $owner, which holds the SVG icon engine: $depends"
fi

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
zcat "$root/usr/share/doc/hoofdrekenen/changelog.Debian.gz" | head -1 | grep -qF "hoofdrekenen ($version-$revision)" ||
    fail "the Debian changelog does not start with version $version-$revision"

# Started from its menu entry, from the unpacked files: PATH finds the unpacked program.
start_from_menu() { # desktop-entry binary [PATH]
    local out
    out=$(PATH="${3:-$PATH}" "$here/start-from-menu.sh" "$1" "$2" 2>&1) || fail "$out"
}
start_from_menu "$root/usr/share/applications/$id.desktop" "$root/usr/bin/hoofdrekenen" "$root/usr/bin:$PATH"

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
        start_from_menu "/usr/share/applications/$id.desktop" /usr/bin/hoofdrekenen
    else
        fail "apt installed no /usr/share/applications/$id.desktop"
    fi
    apt-get remove -y hoofdrekenen >>"$work/apt.log" 2>&1 || fail "apt-get remove hoofdrekenen"
fi

[ "$failures" -eq 0 ] || exit 1
echo "package $(basename "$deb"): fine"
