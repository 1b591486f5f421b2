#!/usr/bin/env bash
# The installer under Wine: a silent install for the whole machine (what school IT runs), the
# installed program started from where the Start-menu entry points, and the silent uninstall,
# which must leave no file, shortcut or registry entry behind.
# Usage: installer.sh hoofdrekenen-<version>-win64-setup.exe
source "$(dirname "$0")/../wm/common.sh"
source "$(dirname "$0")/wine.sh"
setup=$(readlink -f "$1")
trap 'wineserver -k 2>/dev/null || true; hr_cleanup' EXIT

file "$setup" | grep -q 'PE32+ executable.*x86-64' || fail "the installer is not a 64-bit Windows program: $(file -b "$setup")"
size=$(stat -c %s "$setup")
pass "the installer is a 64-bit program of $((size / 1024)) KiB"

start_x
hr_wine_prefix
hr_wine_fresh
dir="$WINEPREFIX/drive_c/Program Files/Hoofdrekenen"
link="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Hoofdrekenen.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Hoofdrekenen'
registered() { hr_wine reg query "$key" /reg:64 2>/dev/null | grep -q DisplayName; }
# A run that failed half-way leaves its install in the shared prefix: it goes first.
if [ -e "$dir" ] || [ -e "$link" ] || registered; then
    echo "note: an earlier run's install is still in the prefix; removed before this run"
    rm -rf "$dir" "$link"
    hr_wine reg delete "$key" /reg:64 /f >/dev/null 2>&1 || true
    wineserver -w
    ! registered || fail "an earlier install's uninstall entry cannot be removed"
fi

hr_wine "$setup" /S >"$HR_WORK/setup.log" 2>&1 || true
wineserver -w
[ -f "$dir/hoofdrekenen.exe" ] || fail "no hoofdrekenen.exe under Program Files after /S"
[ -f "$link" ] || fail "no Start-menu entry Hoofdrekenen"
registered || fail "no uninstall entry in the registry"
unexpected=$(cd "$dir" && find . -type f | sort | grep -Ev '^\./(hoofdrekenen\.exe|verwijderen\.exe|licenties/[^/]+)$' || true)
[ -z "$unexpected" ] || fail "the install holds files it should not: $unexpected"
[ -n "$(ls "$dir/licenties")" ] || fail "no licences installed"
pass "/S installs the exe, the licences, the Start-menu entry and the uninstall entry, nothing else"

# The installed program starts: its main frame comes up.
(cd "$dir" && hr_wine "C:\\Program Files\\Hoofdrekenen\\hoofdrekenen.exe" >"$HR_WORK/program.log" 2>&1) &
HR_PIDS+=($!)
for i in 1 2 3 4; do wait_until window " Alle kinderen moeten alle kansen krijgen." && break; done
[ -n "$(window " Alle kinderen moeten alle kansen krijgen.")" ] || fail "the installed program did not start"
pass "the installed program starts"
wineserver -k 2>/dev/null || true
wineserver -w

hr_wine "$dir/verwijderen.exe" /S >"$HR_WORK/uninstall.log" 2>&1 || true
wineserver -w # the uninstaller runs from a copy of itself in the temporary folder
for i in 1 2 3 4 5 6 7 8 9 10; do [ -e "$dir" ] || break; sleep 1; done
[ ! -e "$dir" ] || fail "the uninstall left $(cd "$dir" && find . | tr '\n' ' ')"
[ ! -e "$link" ] || fail "the uninstall left the Start-menu entry"
! registered || fail "the uninstall left the registry entry"
pass "/S uninstalls every file, the Start-menu entry and the registry entry"
