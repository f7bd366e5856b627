#!/usr/bin/env bash
# Photographs every framed window of the real program: builds Pelvane, starts it in a fresh run
# folder on a private Xvfb display with a prefix of its own, opens each window with clicks and saves
# one PNG a window, cropped to it: main, popup-editor, process-editor, home-page-lock,
# web-page-editor, skin-window, settings-center and menu (the main window's drawn menu).
# Usage: screenshot-windows.sh [--scale PERCENT] [output folder]
# --scale starts the program at that display scale (100, 125, 150 or 200; default 100). The set goes
# into the folder given, or build/screenshots/ at 100 % and build/screenshots/scale-PERCENT/ at
# another scale. PELVANE_XVFB_DISPLAY picks the private display's number.
# The run folder's logs hold 14 days of activity, so that the home page's activity panel has a
# history.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build_dir=$root/build/windows
scale=100
out=
while [ $# -gt 0 ]; do
  case "$1" in
    --scale) scale=$2; shift 2 ;;
    --scale=*) scale=${1#--scale=}; shift ;;
    *) out=$1; shift ;;
  esac
done
if [ -z "$out" ]; then
  if [ "$scale" = 100 ]; then out=$root/build/screenshots; else out=$root/build/screenshots/scale-$scale; fi
fi
case "$out" in /*) ;; *) out="$root/$out" ;; esac
mkdir -p "$out"
export PELVANE_SCALE=$scale

cmake --preset windows >/dev/null
cmake --build "$build_dir" --target Pelvane activity_seeder -j2 >/dev/null

. scripts/wine-env.sh
. scripts/drive-pelvane.sh

shoot() {
  pelvane_mouse_away
  sleep 0.7
  import -display "$DISPLAY" -window "$1" "$out/$2.png"
  echo "$out/$2.png"
}

shoot_editor() {
  local editor
  editor=$(pelvane_open_nav "$1" "$2")
  shoot "$editor" "$3"
  pelvane_close_editor "$editor"
}

shoot_skin_window() {
  local chooser
  chooser=$(pelvane_open_skin_window "$1")
  shoot "$chooser" skin-window
  pelvane_close_skin_window "$1" "$chooser"
}

shoot_settings() {
  local settings
  settings=$(pelvane_open_settings "$1")
  shoot "$settings" settings-center
  pelvane_close_framed "$settings"
  pelvane_wait_gone "$settings"
}

shoot_menu() {
  local menu
  menu=$(pelvane_open_main_menu "$1")
  # The pointer stays off the menu, so no item shows highlighted.
  xdotool mousemove 1270 1010
  sleep 0.7
  import -display "$DISPLAY" -window "$menu" "$out/menu.png"
  echo "$out/menu.png"
  xdotool key Escape
  pelvane_wait_gone "$menu"
}

run_dir=$root/build/screenshots/run
pelvane_fresh_run_folder "$build_dir" "$run_dir"
pelvane_private_session "$root/build/screenshot-wineprefix"
pelvane_apply_scale
pelvane_wine "$build_dir/tests/helpers/activity_seeder.exe" "$(winepath -w "$run_dir")" 14
pelvane_launch "$run_dir"
main=$(pelvane_wait_named_window '^Pelvane ') || { echo "the main window did not show" >&2; exit 1; }
sleep 1
shoot "$main" main
shoot_editor "$main" 1 popup-editor
shoot_editor "$main" 2 process-editor
shoot_editor "$main" 3 home-page-lock
shoot_editor "$main" 4 web-page-editor
shoot_skin_window "$main"
shoot_menu "$main"
shoot_settings "$main"
