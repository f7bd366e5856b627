#!/usr/bin/env bash
# Builds the two packages into build/dist (or PELVANE_DIST): a portable zip (Pelvane-<version>.zip,
# one folder Pelvane\ with the program, the help text, a read-me and the preset skins) and a
# per-user installer (Pelvane-<version>-setup.exe, NSIS). The version and the maker's addresses
# are the project's, as the configure step writes them to build/windows/version.txt.
# With a certificate (PELVANE_SIGN_PFX, a PKCS#12 file, and PELVANE_SIGN_PASSWORD) Pelvane.exe, the
# uninstaller and the installer are signed, timestamped when PELVANE_SIGN_TIMESTAMP names a
# timestamp server; without one they are built unsigned.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/install-deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target Pelvane

version=$(sed -n 1p build/windows/version.txt)
quad=$(sed -n 2p build/windows/version.txt)
home_page=$(sed -n 3p build/windows/version.txt)
feedback_page=$(sed -n 4p build/windows/version.txt)
dist=${PELVANE_DIST:-$root/build/dist}
stage=$dist/stage
rm -rf "$stage"
mkdir -p "$stage/Pelvane/Skin"

# Texts for Windows users: GBK with CR LF; the sources stay UTF-8 with LF.
windows_text() { iconv -f UTF-8 -t GBK "$1" | sed 's/$/\r/' > "$2"; }
cp build/windows/app/Pelvane.exe "$stage/Pelvane/"
sign_options=()
if [ -n "${PELVANE_SIGN_PFX:-}" ]; then
  export PELVANE_SIGN_PFX PELVANE_SIGN_PASSWORD PELVANE_SIGN_TIMESTAMP PELVANE_SIGN_URL=$home_page
  bash scripts/sign-file.sh "$stage/Pelvane/Pelvane.exe"
  sign_options=("-DSIGN=bash $root/scripts/sign-file.sh")
fi
windows_text packaging/rule_help.txt "$stage/Pelvane/添加规则说明.txt"
windows_text packaging/readme.txt "$stage/Pelvane/使用说明.txt"
cp packaging/Skin/SkinMgr[1-7].png "$stage/Pelvane/Skin/"
cp app/resources/default_skin.png "$stage/Pelvane/Skin/default.png"
cp app/resources/pelvane.ico "$stage/"
touch -d "@$(git log -1 --format=%ct 2>/dev/null || date +%s)" "$stage/Pelvane" "$stage/Pelvane/Skin" \
  "$stage"/Pelvane/* "$stage"/Pelvane/Skin/*

zip_file=$dist/Pelvane-$version.zip
rm -f "$zip_file"
# Names in GBK for Windows' own zip folder, and in UTF-8 for other unpackers (scripts/make-zip.py).
python3 scripts/make-zip.py "$zip_file" "$stage" Pelvane

setup_file=$dist/Pelvane-$version-setup.exe
LC_ALL=C.UTF-8 makensis -V2 -INPUTCHARSET UTF8 \
  "-DVERSION=$version" "-DVERSION_QUAD=$quad" "-DSTAGE=$stage" "-DOUTFILE=$setup_file" \
  "-DHOME_PAGE=$home_page" "-DFEEDBACK_PAGE=$feedback_page" ${sign_options[@]+"${sign_options[@]}"} \
  packaging/pelvane.nsi
echo "packages: $zip_file $setup_file"
