#!/usr/bin/env bash
# Photographs the main window's layout: layout_preview.exe (windows/tools) shows it over the
# built-in skin with sample states, under Wine on a private Xvfb display. Saves the PNG named by the
# first argument, by default build/screenshots/main-layout.png. PELVANE_BUILD_DIR picks another
# configured Windows build folder than build/windows.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build_dir=${PELVANE_BUILD_DIR:-$root/build/windows}
shot=${1:-$root/build/screenshots/main-layout.png}
case "$shot" in /*) ;; *) shot="$root/$shot" ;; esac
mkdir -p "$(dirname "$shot")"

if [ -z "${PELVANE_BUILD_DIR:-}" ]; then cmake --preset windows >/dev/null; fi
cmake --build "$build_dir" --target layout_preview >/dev/null

. scripts/wine-env.sh
export PELVANE_WINEPREFIX="$root/build/screenshot-wineprefix"
export WINEPREFIX="$PELVANE_WINEPREFIX"
# A display of its own: nothing else on the screen, and explorer.exe stays with this wineserver.
unset DISPLAY
pelvane_start_xvfb
trap 'wineserver -k 2>/dev/null; kill "$PELVANE_XVFB_PID" 2>/dev/null; true' EXIT
pelvane_ensure_prefix

skin=$(winepath -w "$root/app/resources/default_skin.png" 2>/dev/null)
LC_ALL=zh_CN.UTF-8 wine "$build_dir/windows/layout_preview.exe" "$skin" &
# The preview names its window once everything is painted.
window=""
for _ in $(seq 150); do
  window=$(xdotool search --name '^Pelvane 布局预览$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
  sleep 0.2
done
if [ -z "$window" ]; then
  echo "the layout preview did not show its window" >&2
  exit 1
fi
import -display "$DISPLAY" -window "$window" "$shot"
echo "main window layout: $shot"
