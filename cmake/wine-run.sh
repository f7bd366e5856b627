#!/bin/sh
# Runs a Windows program under Wine the way the tests expect: a throwaway prefix, code page 936,
# and no offers to install Mono or Gecko.
: "${WINEPREFIX:=${PELVANE_WINEPREFIX:-$HOME/.pelvane-wine}}"
export WINEPREFIX
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml="
exec env LC_ALL=zh_CN.UTF-8 wine "$@"
