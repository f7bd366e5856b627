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
# Wine maps GBK file names to Linux only when the glibc locale exists.
if ! locale -a 2>/dev/null | grep -qi '^zh_CN.utf8$'; then
  $sudo sed -i 's/^# *zh_CN.UTF-8 UTF-8/zh_CN.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen >/dev/null
fi
