#!/usr/bin/env bash
# Signs one Windows executable in place (Authenticode, SHA-256) with the certificate in
# PELVANE_SIGN_PFX (PKCS#12) and its password PELVANE_SIGN_PASSWORD, timestamped by
# PELVANE_SIGN_TIMESTAMP when that is set. Used by scripts/package.sh for Pelvane.exe and by the
# installer's build for the uninstaller and the installer itself.
set -euo pipefail
file=$1
: "${PELVANE_SIGN_PFX:?no certificate}"
# Beside the file, so that the signed copy replaces it in one rename. The password goes through a
# file of our own: a command line is visible to every user.
scratch=$(mktemp -d "$(dirname "$file")/.sign.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
secret=$scratch/password
signed=$scratch/signed
(umask 077 && printf '%s' "${PELVANE_SIGN_PASSWORD:-}" > "$secret")
args=(sign -pkcs12 "$PELVANE_SIGN_PFX" -readpass "$secret" -h sha256 -n Pelvane)
[ -n "${PELVANE_SIGN_URL:-}" ] && args+=(-i "$PELVANE_SIGN_URL")
[ -n "${PELVANE_SIGN_TIMESTAMP:-}" ] && args+=(-ts "$PELVANE_SIGN_TIMESTAMP")
osslsigncode "${args[@]}" -in "$file" -out "$signed" >/dev/null
mv -f "$signed" "$file"
