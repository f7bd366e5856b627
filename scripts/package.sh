#!/usr/bin/env bash
# Builds the two packages into build/dist: a portable zip (Pelvane-<version>.zip, one folder
# Pelvane\ with the program, the help text, a read-me and the preset skins) and a per-user
# installer (Pelvane-<version>-setup.exe, NSIS). The version is the project version in
# CMakeLists.txt, as the configure step writes it to build/windows/version.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/install-deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target Pelvane

version=$(sed -n 1p build/windows/version.txt)
quad=$(sed -n 2p build/windows/version.txt)
dist=$root/build/dist
stage=$dist/stage
rm -rf "$stage"
mkdir -p "$stage/Pelvane/Skin"

# Texts for Windows users: GBK with CR LF; the sources stay UTF-8 with LF.
windows_text() { iconv -f UTF-8 -t GBK "$1" | sed 's/$/\r/' > "$2"; }
cp build/windows/app/Pelvane.exe "$stage/Pelvane/"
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
  packaging/pelvane.nsi
echo "packages: $zip_file $setup_file"
