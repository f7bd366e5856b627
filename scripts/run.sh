#!/usr/bin/env bash
# Builds Pelvane.exe and starts it under Wine in the run folder build/run. On a machine without a
# display it starts a private Xvfb, saves a screenshot of the main window to the PNG named by the
# first argument (default build/pelvane-main.png), and ends the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target Pelvane

run_dir="$PWD/build/run"
mkdir -p "$run_dir"
cp build/windows/app/Pelvane.exe "$run_dir/"
mkdir -p "$run_dir/Skin"
cp build/windows/app/Skin/SkinMgr*.png "$run_dir/Skin/"
. scripts/wine-env.sh
headless=0
if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then headless=1; fi
pelvane_ensure_display
pelvane_ensure_prefix
cd "$run_dir"
if [ "$headless" = 0 ]; then
  exec env LC_ALL=zh_CN.UTF-8 wine Pelvane.exe "$@"
fi

shot="${1:-$OLDPWD/build/pelvane-main.png}"
case "$shot" in /*) ;; *) shot="$OLDPWD/$shot" ;; esac
trap 'wineserver -k 2>/dev/null; kill "$PELVANE_XVFB_PID" 2>/dev/null; true' EXIT
LC_ALL=zh_CN.UTF-8 wine Pelvane.exe &
window=""
for _ in $(seq 150); do
  window=$(xdotool search --onlyvisible --name '^Pelvane ' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
  sleep 0.2
done
sleep 1
if [ -n "$window" ]; then
  import -display "$DISPLAY" -window "$window" "$shot"
else
  import -display "$DISPLAY" -window root "$shot"
fi
echo "screenshot of the main window: $shot"
