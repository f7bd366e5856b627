#!/usr/bin/env bash
# Checks the packages built by scripts/package.sh: the bytes of the shipped texts and the zip's
# contents here, then package_tests.exe under Wine installs, starts and uninstalls the installer's
# program and starts the program unpacked from the zip. Expects the Wine environment of
# scripts/test.sh (WINEPREFIX, a display, a running wineserver).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
dist=$root/build/dist
version=$(sed -n 1p build/windows/version.txt)
zip_file=$dist/Pelvane-$version.zip
setup_file=$dist/Pelvane-$version-setup.exe
failed=0
fail() { echo "FAILED: $*" >&2; failed=1; }

[ -s "$zip_file" ] || fail "no zip: $zip_file"
[ -s "$setup_file" ] || fail "no installer: $setup_file"

# Names as Windows' zip folder reads them (GBK, no UTF-8 flag) and as 7-Zip reads them (the UTF-8
# Unicode Path field): the central directory's bytes, not what an unpacker guesses.
python3 tests/package/zip_names.py "$zip_file" Pelvane/添加规则说明.txt Pelvane/使用说明.txt Pelvane/Pelvane.exe \
  Pelvane/Skin/SkinMgr1.png Pelvane/Skin/SkinMgr7.png Pelvane/Skin/ || fail "the zip's names"

work=$(mktemp -d "$root/build/package-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
LC_ALL=C.UTF-8 unzip -q "$zip_file" -d "$work"
unpacked=$work/Pelvane

for file in Pelvane.exe 添加规则说明.txt 使用说明.txt Skin/SkinMgr{1,2,3,4,5,6,7}.png; do
  [ -s "$unpacked/$file" ] || fail "the zip lacks Pelvane/$file"
done

# Texts for Windows: valid GBK, every LF after a CR, and the help text is the source's text.
windows_text_ok() {
  local file=$1 lf crlf
  iconv -f GBK -t UTF-8 "$file" >/dev/null 2>&1 || fail "$file is not GBK"
  lf=$(tr -cd '\n' < "$file" | wc -c)
  crlf=$(LC_ALL=C grep -c $'\r$' "$file" || true)
  [ "$lf" -gt 10 ] && [ "$lf" = "$crlf" ] || fail "$file: $lf line feeds, $crlf after a carriage return"
}
windows_text_ok "$unpacked/添加规则说明.txt"
windows_text_ok "$unpacked/使用说明.txt"
iconv -f GBK -t UTF-8 "$unpacked/添加规则说明.txt" | tr -d '\r' | cmp -s - packaging/rule_help.txt ||
  fail "the shipped help text differs from packaging/rule_help.txt"
iconv -f GBK -t UTF-8 "$unpacked/使用说明.txt" | grep -q 'config\\' || fail "the read-me does not name config\\"

# The installer says what it is: its version resource carries the project version, and so does the
# program's manifest.
strings -el "$setup_file" | grep -qx "$version" || fail "the installer's version resource lacks $version"
quad=$(sed -n 2p build/windows/version.txt)
grep -aq "name=\"Pelvane\" version=\"$quad\"" "$unpacked/Pelvane.exe" || fail "the manifest's version is not $quad"

# The next version's installer, for the upgrade tests: the same files under a higher version.
next_quad=$(echo "$quad" | awk -F. '{printf "%d.%d.%d.%d", $1, $2, $3, $4 + 1}')
next_version=$(echo "$next_quad" | awk -F. '{printf "%d.%d.%02d.%d", $1, $2, $3, $4}')
next_setup=$work/Pelvane-$next_version-setup.exe
LC_ALL=C.UTF-8 makensis -V1 -INPUTCHARSET UTF8 "-DVERSION=$next_version" "-DVERSION_QUAD=$next_quad" \
  "-DSTAGE=$dist/stage" "-DOUTFILE=$next_setup" "-DHOME_PAGE=$(sed -n 3p build/windows/version.txt)" \
  "-DFEEDBACK_PAGE=$(sed -n 4p build/windows/version.txt)" packaging/pelvane.nsi || fail "the next version's installer"

# On a system of another code page the installer refuses before it writes anything, with exit code
# 3. Its manifest asks for zh-CN, which Windows 10 ignores; a copy naming another locale in its place
# (and started with /NCRC, as the patch breaks the installer's checksum) shows what Windows 10 does.
# The Unix locale decides Wine's code page.
for system in "en_US.UTF-8 en-US" "C en-US" "en_US.UTF-8 UTF-8"; do
  read -r unix_locale manifest_locale <<< "$system"
  patched=$work/setup-$manifest_locale.exe
  python3 -c 'import sys; data = open(sys.argv[1], "rb").read(); mark = b">zh-CN</activeCodePage>";
assert data.count(mark) == 1; open(sys.argv[2], "wb").write(data.replace(mark, b">" + sys.argv[3].encode() + b"</activeCodePage>"))' \
    "$setup_file" "$patched" "$manifest_locale"
  target=$work/code-page-target
  code=0
  LC_ALL=$unix_locale wine "$patched" /S /NCRC "/D=$(winepath -w "$target" 2>/dev/null)" </dev/null || code=$?
  [ "$code" = 3 ] || fail "the installer under $system: exit code $code, not 3"
  [ ! -e "$target" ] || fail "the installer under $system made $target"
done

unset PELVANE_SETUP_EXE PELVANE_UNPACKED PELVANE_NEXT_SETUP_EXE PELVANE_NEXT_VERSION PELVANE_NEXT_QUAD \
  PELVANE_WESTERN_SETUP_EXE
PELVANE_SETUP_EXE=$(winepath -w "$setup_file" 2>/dev/null)
PELVANE_UNPACKED=$(winepath -w "$unpacked" 2>/dev/null)
PELVANE_NEXT_SETUP_EXE=$(winepath -w "$next_setup" 2>/dev/null)
PELVANE_NEXT_VERSION=$next_version
PELVANE_NEXT_QUAD=$next_quad
PELVANE_WESTERN_SETUP_EXE=$(winepath -w "$work/setup-en-US.exe" 2>/dev/null)
export PELVANE_SETUP_EXE PELVANE_UNPACKED PELVANE_NEXT_SETUP_EXE PELVANE_NEXT_VERSION PELVANE_NEXT_QUAD \
  PELVANE_WESTERN_SETUP_EXE
LC_ALL=zh_CN.UTF-8 wine build/windows/tests/package_tests.exe "$@" </dev/null || fail "package_tests.exe"

[ "$failed" = 0 ] && echo "package tests passed"
exit "$failed"
