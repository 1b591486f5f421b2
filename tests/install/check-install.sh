#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop needs of it: the files in
# the GNUInstallDirs layout, a desktop entry and metainfo that pass their validators, the icon at
# every size the hicolor theme lists it under, and the project version in the metainfo release.
#
#   check-install.sh BUILD_DIR APP_ID VERSION ICON_SIZES
set -euo pipefail
build=$1 id=$2 version=$3
read -r -a sizes <<<"${4//;/ }"

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

expected=(
    bin/hoofdrekenen
    "share/applications/$id.desktop"
    "share/metainfo/$id.metainfo.xml"
    "share/icons/hicolor/scalable/apps/$id.svg"
    share/man/man1/hoofdrekenen.1.gz
    share/man/nl/man1/hoofdrekenen.1.gz
    share/doc/hoofdrekenen/handleiding-leerkrachten.md
)
for size in "${sizes[@]}"; do expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png"); done
for f in "${expected[@]}"; do [ -f "$prefix/$f" ] || fail "not installed: $f"; done
[ -x "$prefix/bin/hoofdrekenen" ] || fail "bin/hoofdrekenen is not executable"

# The Debian changelog and copyright belong to the package only.
for f in changelog.Debian.gz copyright; do
    [ ! -e "$prefix/share/doc/hoofdrekenen/$f" ] || fail "a plain install has the Debian file $f"
done

# Every installed file is one the list above names: nothing lands elsewhere by mistake. (Looked up
# in a table, not with `printf | grep -q`: grep may end before printf has written the whole list,
# and under pipefail printf's broken pipe then fails the lookup of a file that is expected.)
declare -A is_expected
for f in "${expected[@]}"; do is_expected[$f]=1; done
while IFS= read -r f; do
    [ -n "${is_expected[$f]:-}" ] || fail "installed but not expected: $f"
done < <(cd "$prefix" && find . -type f | sed 's|^\./||')

for size in "${sizes[@]}"; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -f "$png" ] || continue
    file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "$png is not a ${size}x${size} PNG: $(file -b "$png")"
done

desktop="$prefix/share/applications/$id.desktop"
if [ -f "$desktop" ]; then
    out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
    [ -z "$out" ] || fail "desktop-file-validate reports: $out"
    grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's icon is not $id"
    grep -qx "Exec=hoofdrekenen" "$desktop" || fail "the desktop entry does not start hoofdrekenen"
    grep -qx "Categories=Education;Math;" "$desktop" || fail "the desktop entry is not under Education;Math"
    for key in Name Comment Keywords; do
        grep -q "^$key=" "$desktop" || fail "the desktop entry has no English $key"
        grep -q "^$key\[nl\]=" "$desktop" || fail "the desktop entry has no Dutch $key"
    done
    # A desktop in any language finds it by the Dutch words teachers search for.
    for word in rekenen hoofdrekenen optellen aftrekken; do
        grep "^Keywords=" "$desktop" | tr '=;' '\n\n' | grep -qx "$word" ||
            fail "the desktop entry's default keywords lack \"$word\""
    done
fi

metainfo="$prefix/share/metainfo/$id.metainfo.xml"
if [ -f "$metainfo" ]; then
    # --strict fails on anything but the pedantic hints (the upper case in the id is one).
    out=$(appstreamcli validate --no-net --strict "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
    grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo id is not $id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not launch $id.desktop"
    grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"
    grep -q '<summary xml:lang="nl">' "$metainfo" || fail "the metainfo has no Dutch summary"
    grep -q '<p xml:lang="nl">' "$metainfo" || fail "the metainfo has no Dutch description"
fi

[ "$failures" -eq 0 ] || exit 1
echo "install layout, desktop entry, metainfo and icons: fine"
