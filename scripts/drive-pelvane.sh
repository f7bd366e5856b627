# Sourced after wine-env.sh by the scripts that start Pelvane on a private display and drive it with
# xdotool: a fresh run folder, the start, finding its windows, clicks.

# The display scale in per cent (100, 125, 150, 200) the program is started at; every position below
# is given at 100 % and scaled the way the program scales its layouts.
: "${PELVANE_SCALE:=100}"
pelvane_scaled() { echo $((($1 * PELVANE_SCALE + 50) / 100)); }

# Main window layout (window coordinates at 100 %): the navigation buttons, 73 x 73 at y 35, and the
# menu and skin buttons among the title buttons (close 39 wide ending at width-8, then maximize,
# minimize, menu, skin, 28 wide each).
PELVANE_NAV_Y=71
PELVANE_NAV_X=(51 126 201 276 351)
pelvane_skin_button_x() { echo $(($1 - $(pelvane_scaled $((8 + 39 + 4 * 28 - 14))))); }
pelvane_menu_button_x() { echo $(($1 - $(pelvane_scaled $((8 + 39 + 3 * 28 - 14))))); }
PELVANE_TITLE_BUTTON_Y=15

# Programs started in the prefix from now on run at PELVANE_SCALE (Wine reads the system DPI from
# LogPixels when a program starts).
pelvane_apply_scale() {
  pelvane_wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $((PELVANE_SCALE * 96 / 100)) /f \
    >/dev/null 2>&1
}

# A run folder holding only the program and the preset skins, as on a first start.
pelvane_fresh_run_folder() {
  local build_dir=$1 run_dir=$2
  rm -rf "$run_dir"
  mkdir -p "$run_dir/Skin"
  cp "$build_dir/app/Pelvane.exe" "$run_dir/"
  cp "$build_dir"/app/Skin/SkinMgr*.png "$run_dir/Skin/" 2>/dev/null || true
}

# A private display and prefix, with a persistent wineserver; both end with the calling script.
pelvane_private_session() {
  export PELVANE_WINEPREFIX=$1
  export WINEPREFIX=$1
  unset DISPLAY
  pelvane_start_xvfb
  trap 'wineserver -k 2>/dev/null; kill "$PELVANE_XVFB_PID" 2>/dev/null; true' EXIT
  pelvane_ensure_prefix
  pelvane_start_wineserver
}

# Starts Pelvane.exe from the run folder; PELVANE_PID is its Linux process (wine execs into it).
pelvane_launch() {
  (cd "$1" && exec env LC_ALL=zh_CN.UTF-8 wine Pelvane.exe </dev/null >/dev/null 2>&1) &
  PELVANE_PID=$!
}

pelvane_visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | sort; }

# Waits for a visible window named by the pattern and prints its id.
pelvane_wait_named_window() {
  local window
  for _ in $(seq 150); do
    window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    if [ -n "$window" ]; then echo "$window"; return 0; fi
    sleep 0.2
  done
  return 1
}

# Waits for a visible window that is not in the list given (one id a line) and prints its id.
# A tooltip that shows while the pointer rests on the button clicked is not taken for the window.
pelvane_wait_new_window() {
  local before=$1 window
  for _ in $(seq 100); do
    for window in $(comm -13 <(echo "$before") <(pelvane_visible_windows)); do
      if [ "$(pelvane_window_width "$window")" -ge 100 ]; then echo "$window"; return 0; fi
    done
    sleep 0.2
  done
  return 1
}

# Waits until the window is no longer visible.
pelvane_wait_gone() {
  for _ in $(seq 100); do
    pelvane_visible_windows | grep -qx "$1" || return 0
    sleep 0.2
  done
  return 1
}

pelvane_window_width() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^WIDTH=//p'; }

pelvane_click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

# The pointer to the far corner of the screen, so that no button shows its hover look.
pelvane_mouse_away() { xdotool mousemove 1270 1010; }

# Clicks a framed window's own close button.
pelvane_close_framed() {
  local width
  width=$(pelvane_window_width "$1")
  pelvane_click "$1" $((width - $(pelvane_scaled $((8 + 20))))) "$(pelvane_scaled "$PELVANE_TITLE_BUTTON_Y")"
}

# Opens the window behind navigation button number $2 (0 to 4) and prints its id.
pelvane_open_nav() {
  local main=$1 before
  before=$(pelvane_visible_windows)
  pelvane_click "$main" "$(pelvane_scaled "${PELVANE_NAV_X[$2]}")" "$(pelvane_scaled "$PELVANE_NAV_Y")"
  pelvane_wait_new_window "$before" || { echo "no window behind button $(($2 + 1))" >&2; return 1; }
}

# Closes a window opened from the main window and waits for the main window to come back.
pelvane_close_editor() {
  pelvane_close_framed "$1"
  pelvane_wait_gone "$1"
  pelvane_wait_named_window '^Pelvane ' >/dev/null
}

pelvane_open_skin_window() {
  local main=$1 before
  before=$(pelvane_visible_windows)
  pelvane_click "$main" "$(pelvane_skin_button_x "$(pelvane_window_width "$main")")" \
    "$(pelvane_scaled "$PELVANE_TITLE_BUTTON_Y")"
  pelvane_wait_new_window "$before" || { echo "no skin chooser" >&2; return 1; }
}

# Pops up the main window's drawn menu with its title button and prints the menu window's id.
pelvane_open_main_menu() {
  local main=$1 before
  before=$(pelvane_visible_windows)
  pelvane_click "$main" "$(pelvane_menu_button_x "$(pelvane_window_width "$main")")" \
    "$(pelvane_scaled "$PELVANE_TITLE_BUTTON_Y")"
  pelvane_wait_new_window "$before" || { echo "no menu" >&2; return 1; }
}

# Opens the settings center from the main window's menu (its second item) and prints its id.
pelvane_open_settings() {
  local main=$1 before
  pelvane_open_main_menu "$main" >/dev/null || return 1
  before=$(pelvane_visible_windows)
  xdotool key Down Down Return
  pelvane_wait_new_window "$before" || { echo "no settings center" >&2; return 1; }
}

# Closes the skin chooser with its own close button; the main window ($1) stays as it is.
pelvane_close_skin_window() {
  pelvane_close_framed "$2"
  pelvane_wait_gone "$2"
}

# The Pelvane.exe process of this prefix (other prefixes may run their own copy).
pelvane_pid() {
  local pid
  for pid in $(pgrep -f 'Pelvane\.exe'); do
    if { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then
      echo "$pid"
      return 0
    fi
  done
  return 1
}

# The prefix's wineserver works in a folder named server-<device>-<inode> of the prefix folder, in hex.
wineserver_pid() {
  local pid suffix
  suffix=$(printf 'server-%x-%x' $(stat -c '%d %i' "$WINEPREFIX"))
  for pid in $(pgrep -x 'wineserver(64)?'); do
    case "$(readlink "/proc/$pid/cwd" 2>/dev/null)" in */"$suffix") echo "$pid"; return 0 ;; esac
  done
  return 1
}

# utime + stime in clock ticks; the name field may hold spaces, so count from after it.
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
now() { date +%s.%N; }
