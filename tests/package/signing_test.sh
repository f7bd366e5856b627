#!/usr/bin/env bash
# Signing as a release does it: a throwaway self-signed certificate, scripts/package.sh with it, and
# the three signatures checked with osslsigncode: Pelvane.exe as the zip ships it, the installer,
# and the uninstaller the installer writes (installed under Wine into a throwaway folder). A
# self-signed chain leads to no trusted root, so each file is verified against that certificate
# as its own CA: a signature is there, well formed, over the file as it is, by that certificate.
# Expects the Wine environment of scripts/test.sh (WINEPREFIX, a display, a running wineserver).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
failed=0
fail() { echo "FAILED: $*" >&2; failed=1; }

work=$(mktemp -d "$root/build/signing-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
password=throwaway-$RANDOM
openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days 2 -subj "/CN=Pelvane Test Signing" \
  -addext "extendedKeyUsage=codeSigning" -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -out "$work/cert.pfx" -passout "pass:$password"

PELVANE_SIGN_PFX=$work/cert.pfx PELVANE_SIGN_PASSWORD=$password PELVANE_DIST=$work/dist \
  bash scripts/package.sh >/dev/null || fail "scripts/package.sh with a certificate"
version=$(sed -n 1p build/windows/version.txt)
setup=$work/dist/Pelvane-$version-setup.exe
mkdir "$work/unzipped"
LC_ALL=C.UTF-8 unzip -q "$work/dist/Pelvane-$version.zip" -d "$work/unzipped"

signed_ok() {
  local file=$1 log
  log=$(osslsigncode verify -CAfile "$work/cert.pem" -in "$file" 2>&1) || { fail "$file: $log"; return; }
  grep -q "Signature verification: ok" <<< "$log" || fail "$file is not verified: $log"
  grep -q "Pelvane Test Signing" <<< "$log" || fail "$file is not signed by the test certificate: $log"
  grep -qi "sha256" <<< "$log" || fail "$file: not a SHA-256 signature: $log"
}
signed_ok "$work/unzipped/Pelvane/Pelvane.exe"
signed_ok "$setup"

# The uninstaller exists only once the installer has written it. The signed installer must still
# pass its own checksum, so no /NCRC here.
target=$work/installed
LC_ALL=zh_CN.UTF-8 wine "$setup" /S "/D=$(winepath -w "$target" 2>/dev/null)" </dev/null || fail "the signed installer"
[ -s "$target/uninstall.exe" ] || fail "no uninstaller installed"
[ -s "$target/uninstall.exe" ] && signed_ok "$target/uninstall.exe"
[ -s "$target/Pelvane.exe" ] && signed_ok "$target/Pelvane.exe"
if [ -s "$target/uninstall.exe" ]; then
  LC_ALL=zh_CN.UTF-8 wine "$target/uninstall.exe" /S </dev/null || true
  # It goes on from a copy of itself in the temporary folder.
  for _ in $(seq 100); do [ -e "$target/uninstall.exe" ] || break; sleep 0.3; done
  [ ! -e "$target/uninstall.exe" ] || fail "the uninstall did not finish"
fi

[ "$failed" = 0 ] && echo "signing tests passed"
exit "$failed"
