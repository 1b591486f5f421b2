#!/usr/bin/env bash
# Signing with a school's certificate, as `scripts/windows sign` does it (the build's `signed`
# target), with a throw-away code-signing certificate made here:
#  - without a certificate the target stops at once and says what to set;
#  - with a .pfx and its password in a file, the exe, the installer and the MSI in signed/ carry a
#    signature osslsigncode verifies against that certificate, and the password shows in no output;
#  - the signed installer still installs (for the user), and installs a signed program and a signed
#    uninstaller;
#  - a certificate and key given as PEM files, the key's password in a variable, sign as well; a
#    wrong password signs nothing.
# Usage: sign.sh BUILD_DIR
source "$(dirname "$0")/../wm/common.sh"
source "$(dirname "$0")/wine.sh"
build=$(cd "${1:?usage: sign.sh BUILD_DIR}" && pwd)
sign=$(cd "$(dirname "$0")/../../packaging/windows" && pwd)/sign
trap 'wineserver -k 2>/dev/null || true; hr_cleanup' EXIT
unset HR_SIGN_PFX HR_SIGN_CERT HR_SIGN_KEY HR_SIGN_PASSWORD HR_SIGN_PASSWORD_FILE HR_SIGN_TIMESTAMP

cert=$HR_WORK/cert
mkdir -p "$cert"
password="toets-$RANDOM-$RANDOM"
printf '%s\n' "$password" >"$cert/password"
openssl req -x509 -newkey rsa:2048 -sha256 -days 2 -subj "/CN=Testschool Hoofdrekenen" \
    -addext "extendedKeyUsage=codeSigning" -addext "keyUsage=digitalSignature" \
    -passout "file:$cert/password" -keyout "$cert/key.pem" -out "$cert/cert.pem" 2>/dev/null ||
    fail "openssl could not make a test certificate"
# openssl reads one file given for both passwords as two lines: the .pfx's comes from a copy.
cp "$cert/password" "$cert/password.pfx"
openssl pkcs12 -export -in "$cert/cert.pem" -inkey "$cert/key.pem" -passin "file:$cert/password" \
    -passout "file:$cert/password.pfx" -out "$cert/school.pfx" || fail "openssl could not make a .pfx"

verified() { osslsigncode verify -CAfile "$cert/cert.pem" -in "$1" >"$HR_WORK/verify.log" 2>&1; }

if cmake --build "$build" --target signed >"$HR_WORK/nocert.log" 2>&1; then
    fail "the signed target ran without a certificate"
fi
grep -q "no certificate: set HR_SIGN_PFX" "$HR_WORK/nocert.log" || fail "without a certificate the build says: $(tail -3 "$HR_WORK/nocert.log")"
pass "without a certificate the signed build stops and names what to set"

HR_SIGN_PFX=$cert/school.pfx HR_SIGN_PASSWORD_FILE=$cert/password.pfx \
    cmake --build "$build" --target signed >"$HR_WORK/signed.log" 2>&1 ||
    fail "the signed build failed: $(tail -5 "$HR_WORK/signed.log")"
! grep -qF "$password" "$HR_WORK/signed.log" || fail "the signed build printed the password"
signed=("$build"/signed/hoofdrekenen.exe "$build"/signed/hoofdrekenen-*-win64-setup.exe "$build"/signed/hoofdrekenen-*-win64.msi)
[ ${#signed[@]} -eq 3 ] && [ -f "${signed[1]}" ] && [ -f "${signed[2]}" ] || fail "signed/ holds $(ls "$build/signed")"
for f in "${signed[@]}"; do
    verified "$f" || fail "$(basename "$f") carries no valid signature: $(tail -3 "$HR_WORK/verify.log")"
done
# The build's own, unsigned products stay as they are.
! verified "$build/hoofdrekenen.exe" || fail "the unsigned build's exe got signed"
pass "the exe, the installer and the MSI in signed/ carry the school's signature; the password shows nowhere"

# The signed installer still installs, a signed program and uninstaller, and removes itself.
start_x
hr_wine_prefix
hr_wine_fresh
dir=$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/Programs/Hoofdrekenen
rm -rf "$dir"
hr_wine "${signed[1]}" /S /CurrentUser >"$HR_WORK/setup.log" 2>&1 || true
wineserver -w
[ -f "$dir/hoofdrekenen.exe" ] || fail "the signed installer installed nothing"
verified "$dir/hoofdrekenen.exe" || fail "the installed program is not signed"
verified "$dir/verwijderen.exe" || fail "the installed uninstaller is not signed"
hr_wine "$dir/verwijderen.exe" /CurrentUser /S >"$HR_WORK/uninstall.log" 2>&1 || true
wineserver -w
for i in $(seq 10); do [ -e "$dir" ] || break; sleep 1; done
[ ! -e "$dir" ] || fail "the signed uninstaller left $dir"
pass "the signed installer installs a signed program and a signed uninstaller, which removes it"

# PEM certificate and key, the password in a variable; then a wrong one.
cp "$build/hoofdrekenen.exe" "$HR_WORK/pem.exe"
HR_SIGN_CERT=$cert/cert.pem HR_SIGN_KEY=$cert/key.pem HR_SIGN_PASSWORD=$password \
    "$sign" "$HR_WORK/pem.exe" >"$HR_WORK/pem.log" 2>&1 || fail "signing with PEM files failed: $(cat "$HR_WORK/pem.log")"
verified "$HR_WORK/pem.exe" || fail "the exe signed with PEM files carries no valid signature"
cp "$build/hoofdrekenen.exe" "$HR_WORK/wrong.exe"
if HR_SIGN_CERT=$cert/cert.pem HR_SIGN_KEY=$cert/key.pem HR_SIGN_PASSWORD=wrong \
    "$sign" "$HR_WORK/wrong.exe" >"$HR_WORK/wrong.log" 2>&1; then
    fail "a wrong password signed the exe"
fi
! verified "$HR_WORK/wrong.exe" || fail "a wrong password left a signed exe"
pass "PEM certificate and key with the password in HR_SIGN_PASSWORD sign too; a wrong password signs nothing"
