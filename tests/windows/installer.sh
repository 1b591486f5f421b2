#!/usr/bin/env bash
# The installers under Wine, as school IT runs them:
#  - the NSIS installer's manifests (the installer asks for administrator rights only where the user
#    has them, and is DPI-aware; the exe names Windows 10/11 and per-monitor DPI awareness v2);
#  - "setup.exe /S /AllUsers": Program Files, the Start-menu folder for all users, the uninstall
#    entry in HKLM (publisher, size), the installed program starts; the uninstall entry's own quiet
#    command removes it all;
#  - "setup.exe /S /CurrentUser": the user's own programs folder, Start menu and HKCU, nothing
#    for the machine; the uninstall removes it all;
#  - the MSI: "msiexec /i ... /qn" and "msiexec /x ... /qn", nothing left.
# Each install brings the teachers' guide and its Start-menu entry.
# Usage: installer.sh hoofdrekenen-<version>-win64-setup.exe hoofdrekenen-<version>-win64.msi
source "$(dirname "$0")/../wm/common.sh"
source "$(dirname "$0")/wine.sh"
setup=$(readlink -f "$1")
msi=$(readlink -f "$2")
trap 'wineserver -k 2>/dev/null || true; hr_cleanup' EXIT
publisher="De makers van Hoofdrekenen"
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall'

file "$setup" | grep -q 'PE32+ executable.*x86-64' || fail "the installer is not a 64-bit Windows program: $(file -b "$setup")"
size=$(stat -c %s "$setup")
pass "the installer is a 64-bit program of $((size / 1024)) KiB"

# The manifest (RT_MANIFEST, 24) of a Windows program.
manifest() { wrestool -x --raw -t 24 "$1" 2>/dev/null | tr -d '\r\n'; }
has() { grep -q -- "$2" <<<"$1"; }
win10='<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>'
m=$(manifest "$setup")
has "$m" 'requestedExecutionLevel level="highestAvailable"' ||
    fail "the installer does not run without administrator rights (its manifest: $m)"
has "$m" '<dpiAware[^>]*>true</dpiAware>' || fail "the installer is not DPI-aware (its manifest: $m)"
has "$m" "$win10" || fail "the installer's manifest does not name Windows 10 and 11"
pass "the installer runs as the user who starts it where that user is no administrator, and is DPI-aware"

# Registry values as Wine keeps them in the prefix (written out once its server has ended):
# system.reg holds HKLM (64-bit view), user.reg HKCU.
reg_value() { # file key name
    local key
    key=$(printf '%s' "$2" | sed 's/\\/\\\\\\\\/g')
    awk -v key="[$key]" -v name="\"$3\"=" '
        /^\[/ { inkey = (index($0, key " ") == 1); next }
        inkey && index($0, name) == 1 { print substr($0, length(name) + 1); found = 1; exit }
        END { exit !found }' "$WINEPREFIX/$1"
}
reg_key() { # file key: whether the key is there
    grep -qF "[$(printf '%s' "$2" | sed 's/\\/\\\\/g')]" "$WINEPREFIX/$1"
}
# Every file and folder under these paths, one a line.
everything() { local p; for p in "$@"; do [ -e "$p" ] && find "$p"; done; true; }

start_x
hr_wine_prefix
hr_wine_fresh
c=$WINEPREFIX/drive_c
machine_dir="$c/Program Files/Hoofdrekenen"
machine_menu="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Hoofdrekenen"
user_home=$c/users/$(id -un)
user_dir="$user_home/AppData/Local/Programs/Hoofdrekenen"
user_menu="$user_home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Hoofdrekenen"
places=("$machine_dir" "$machine_menu" "$user_dir" "$user_menu")

# A run that failed half-way leaves its install in the shared prefix: it goes first.
if [ -n "$(everything "${places[@]}")" ] || reg_key system.reg "$uninstall_key\\Hoofdrekenen" ||
    reg_key user.reg "$uninstall_key\\Hoofdrekenen" || grep -q '"DisplayName"="Hoofdrekenen"' "$WINEPREFIX/system.reg"; then
    echo "note: an earlier run's install is still in the prefix; removed before this run"
    hr_wine msiexec /x "$(winepath -w "$msi" 2>/dev/null)" /qn >/dev/null 2>&1 || true
    rm -rf "${places[@]}"
    hr_wine reg delete "HKLM\\$uninstall_key\\Hoofdrekenen" /reg:64 /f >/dev/null 2>&1 || true
    hr_wine reg delete "HKCU\\$uninstall_key\\Hoofdrekenen" /f >/dev/null 2>&1 || true
    wineserver -w
fi

# What an install puts in its folder and its Start-menu folder.
check_install() { # dir menu what
    local unexpected
    [ -f "$1/hoofdrekenen.exe" ] || fail "$3: no hoofdrekenen.exe in $1"
    [ -f "$1/handleiding-leerkrachten.html" ] || fail "$3: no teachers' guide in $1"
    grep -q '<title>Hoofdrekenen' "$1/handleiding-leerkrachten.html" || fail "$3: the teachers' guide is no web page"
    [ -n "$(ls "$1/licenties" 2>/dev/null)" ] || fail "$3: no licences installed"
    [ -f "$2/Hoofdrekenen.lnk" ] || fail "$3: no Start-menu entry Hoofdrekenen in $2"
    [ -f "$2/Handleiding voor leerkrachten.lnk" ] || fail "$3: no Start-menu entry \"Handleiding voor leerkrachten\""
    unexpected=$(cd "$1" && find . -type f | sort |
        grep -Ev '^\./(hoofdrekenen\.exe|verwijderen\.exe|handleiding-leerkrachten\.html|licenties/[^/]+)$' || true)
    [ -z "$unexpected" ] || fail "$3: the install holds files it should not: $unexpected"
}
# An uninstall entry written by the NSIS installer: its publisher, its size in KiB (within 10 % of
# the folder's) and the quiet uninstall command for the same kind of install.
check_entry() { # file dir mode
    local key="$uninstall_key\\Hoofdrekenen" value kib
    value=$(reg_value "$1" "$key" Publisher) || fail "no uninstall entry in $1"
    [ "$value" = "\"$publisher\"" ] || fail "the uninstall entry names the publisher $value"
    value=$(reg_value "$1" "$key" EstimatedSize) || fail "the uninstall entry has no EstimatedSize"
    kib=$(du -sk --apparent-size "$2" | cut -f1)
    value=$((16#${value#dword:}))
    [ "$value" -gt $((kib * 9 / 10)) ] && [ "$value" -lt $((kib * 11 / 10)) ] ||
        fail "EstimatedSize is $value KiB, the install $kib KiB"
    value=$(reg_value "$1" "$key" QuietUninstallString)
    [[ $value == *"verwijderen.exe\\\" /$3 /S\"" ]] || fail "the quiet uninstall command is $value"
}

# --- all users ---------------------------------------------------------------------------------
hr_wine "$setup" /S /AllUsers >"$HR_WORK/setup.log" 2>&1 || true
wineserver -w
check_install "$machine_dir" "$machine_menu" "/S /AllUsers"
check_entry system.reg "$machine_dir" AllUsers
! reg_key user.reg "$uninstall_key\\Hoofdrekenen" || fail "/AllUsers wrote an uninstall entry for the user"
[ -z "$(everything "$user_dir" "$user_menu")" ] || fail "/AllUsers installed into the user's folders"
pass "/S /AllUsers installs the exe, the guide, the licences, the Start-menu folder and the uninstall entry (publisher, size), nothing else"

m=$(manifest "$machine_dir/hoofdrekenen.exe")
has "$m" "$win10" || fail "the exe's manifest does not name Windows 10 and 11: $m"
has "$m" '<dpiAwareness[^>]*>PerMonitorV2' || fail "the exe's manifest does not ask for per-monitor DPI awareness v2: $m"
has "$m" 'requestedExecutionLevel level="asInvoker"' || fail "the exe's manifest asks for more than the user's rights: $m"
wrestool -x --raw -t 16 "$machine_dir/hoofdrekenen.exe" | tr -d '\0' | grep -q "CompanyName$publisher" ||
    fail "the exe's version resource does not name $publisher"
pass "the exe's manifest names Windows 10 and 11 and per-monitor DPI awareness v2; its version names $publisher"

# The installed program starts: its main frame comes up.
(cd "$machine_dir" && hr_wine "C:\\Program Files\\Hoofdrekenen\\hoofdrekenen.exe" >"$HR_WORK/program.log" 2>&1) &
HR_PIDS+=($!)
for i in 1 2 3 4; do wait_until window " Alle kinderen moeten alle kansen krijgen." && break; done
[ -n "$(window " Alle kinderen moeten alle kansen krijgen.")" ] || fail "the installed program did not start"
pass "the installed program starts"
wineserver -k 2>/dev/null || true
wineserver -w

# Removed the way software deployment does it: the entry's quiet uninstall command.
hr_wine "$machine_dir/verwijderen.exe" /AllUsers /S >"$HR_WORK/uninstall.log" 2>&1 || true
wineserver -w # the uninstaller runs from a copy of itself in the temporary folder
for i in $(seq 10); do [ -e "$machine_dir" ] || break; sleep 1; done
left=$(everything "$machine_dir" "$machine_menu")
[ -z "$left" ] || fail "the uninstall left $left"
! reg_key system.reg "$uninstall_key\\Hoofdrekenen" || fail "the uninstall left the registry entry"
pass "/AllUsers /S uninstalls every file, the Start-menu folder and the registry entry"

# --- the user alone ----------------------------------------------------------------------------
hr_wine "$setup" /S /CurrentUser >"$HR_WORK/setup-user.log" 2>&1 || true
wineserver -w
check_install "$user_dir" "$user_menu" "/S /CurrentUser"
check_entry user.reg "$user_dir" CurrentUser
! reg_key system.reg "$uninstall_key\\Hoofdrekenen" || fail "/CurrentUser wrote an uninstall entry for the machine"
[ -z "$(everything "$machine_dir" "$machine_menu")" ] || fail "/CurrentUser installed into the machine's folders"
pass "/S /CurrentUser installs into %LOCALAPPDATA%\\Programs\\Hoofdrekenen, the user's Start menu and HKCU, nothing for the machine"

hr_wine "$user_dir/verwijderen.exe" /CurrentUser /S >"$HR_WORK/uninstall-user.log" 2>&1 || true
wineserver -w
for i in $(seq 10); do [ -e "$user_dir" ] || break; sleep 1; done
left=$(everything "$user_dir" "$user_menu")
[ -z "$left" ] || fail "the uninstall for the user left $left"
! reg_key user.reg "$uninstall_key\\Hoofdrekenen" || fail "the uninstall for the user left the registry entry"
pass "/CurrentUser /S uninstalls every file, the Start-menu folder and the registry entry"

# --- the MSI -----------------------------------------------------------------------------------
# The values of the machine's uninstall entry named Hoofdrekenen (Windows Installer names its key by
# the product code).
msi_entry() {
    awk '/^\[/ { if (found) exit; block = ""; next } { block = block $0 "\n" }
         /^"DisplayName"="Hoofdrekenen"$/ { found = 1 } END { printf "%s", found ? block : "" }' "$WINEPREFIX/system.reg"
}
winmsi=$(winepath -w "$msi" 2>/dev/null)
hr_wine msiexec /i "$winmsi" /qn >"$HR_WORK/msi.log" 2>&1 || true
wineserver -w
# Windows Installer puts a package for all users (ALLUSERS=1) into all users' Start menu. Wine's
# msi takes the user's for it ("FIXME: set to AllUsers profile path if ALLUSERS is set"): either
# is taken here.
msi_menu=$machine_menu
[ -e "$machine_menu" ] || msi_menu=$user_menu
check_install "$machine_dir" "$msi_menu" "msiexec /i /qn"
[ ! -e "$machine_dir/verwijderen.exe" ] || fail "the MSI installed the NSIS uninstaller"
msi_entry | grep -qF "\"Publisher\"=\"$publisher\"" || fail "the MSI's uninstall entry does not name $publisher"
pass "msiexec /i /qn installs the exe, the guide, the licences, the Start-menu folder and an uninstall entry of $publisher"

hr_wine msiexec /x "$winmsi" /qn >"$HR_WORK/msi-remove.log" 2>&1 || true
wineserver -w
left=$(everything "$machine_dir" "$machine_menu" "$user_menu")
[ -z "$left" ] || fail "msiexec /x left $left"
[ -z "$(msi_entry)" ] || fail "msiexec /x left the uninstall entry"
! reg_key system.reg 'Software\Hoofdrekenen' || fail "msiexec /x left HKLM\\Software\\Hoofdrekenen"
pass "msiexec /x /qn removes every file, the Start-menu folder and the registry entries"
