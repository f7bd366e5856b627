#!/usr/bin/env bash
# Installs what building and testing Pelvane needs on Debian 12. Safe to run again.
set -euo pipefail
packages=(cmake make g++ clang libclang-rt-14-dev googletest
          mingw-w64 wine wine64 xvfb x11-utils xdotool imagemagick
          fonts-wqy-microhei locales procps nsis unzip python3 osslsigncode openssl)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
# Wine maps GBK file names to Linux only when the glibc locale exists. en_US.UTF-8 is the Western
# system of the code page tests.
for wanted in zh_CN en_US; do
  if ! locale -a 2>/dev/null | grep -qi "^$wanted.utf8$"; then
    $sudo sed -i "s/^# *$wanted.UTF-8 UTF-8/$wanted.UTF-8 UTF-8/" /etc/locale.gen
    grep -q "^$wanted.UTF-8 UTF-8" /etc/locale.gen || echo "$wanted.UTF-8 UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
    $sudo locale-gen >/dev/null
  fi
done
