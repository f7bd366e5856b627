#!/usr/bin/env bash
# Prints what the program costs at rest: its working set after the start-up and 60-second trims with
# the main window shown, the same after each framed window has been opened and closed once and
# another trim, and the idle CPU of Pelvane.exe and of its wineserver over 60 s, in % of a core.
# Before that, the start-up time: from the start of Pelvane.exe to its main window on the screen, the
# median of five starts.
# Usage: bench-frame.sh [build folder, default build/windows] [--no-windows] [--scale PERCENT]
# --no-windows leaves out the open-and-close round, for builds without the navigation buttons.
# --scale starts the program at that display scale (100, 125, 150, 200; default 100).
# Pelvane.exe must already be built in that folder. Takes about four minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build_dir=$root/build/windows
open_windows=1
scale=100
while [ $# -gt 0 ]; do
  case "$1" in
    --no-windows) open_windows=0; shift ;;
    --scale) scale=$2; shift 2 ;;
    --scale=*) scale=${1#--scale=}; shift ;;
    *) build_dir=$(cd "$1" && pwd); shift ;;
  esac
done
export PELVANE_SCALE=$scale
[ -f "$build_dir/app/Pelvane.exe" ] || { echo "no $build_dir/app/Pelvane.exe: build the Pelvane target" >&2; exit 1; }

. scripts/wine-env.sh
. scripts/drive-pelvane.sh

# VmRSS and its anonymous and file-backed parts, in KiB.
working_set() {
  awk '/^(VmRSS|RssAnon|RssFile):/ { v[$1] = $2 }
       END { printf "%d KiB (anonymous %d, files %d)\n", v["VmRSS:"], v["RssAnon:"], v["RssFile:"] }' "/proc/$1/status"
}



# Samples both processes over the given seconds and prints each one's share of a core.
idle_cpu() {
  local seconds=$1 app=$2 server=$3 t0 t1 a0 a1 s0 s1 ticks
  ticks=$(getconf CLK_TCK)
  t0=$(now); a0=$(cpu_ticks "$app"); s0=$(cpu_ticks "$server")
  sleep "$seconds"
  t1=$(now); a1=$(cpu_ticks "$app"); s1=$(cpu_ticks "$server")
  awk -v t0="$t0" -v t1="$t1" -v a=$((a1 - a0)) -v s=$((s1 - s0)) -v hz="$ticks" 'BEGIN {
    t = t1 - t0
    printf "idle CPU over %.0f s: Pelvane.exe %.2f %% (%d ticks), wineserver %.2f %% (%d ticks) of a core\n",
      t, 100 * a / hz / t, a, 100 * s / hz / t, s
  }'
}

# Seconds from the start to the main window shown, polled finely.
start_up_seconds() {
  local t0 t1
  t0=$(now)
  pelvane_launch "$1"
  for _ in $(seq 1500); do
    if [ -n "$(xdotool search --onlyvisible --name '^Pelvane ' 2>/dev/null | head -n 1)" ]; then
      t1=$(now)
      awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f\n", b - a }'
      return 0
    fi
    sleep 0.01
  done
  return 1
}

# Five starts and ends of the program in its run folder; the median start-up.
median_start_up() {
  local times=() app
  for _ in 1 2 3 4 5; do
    times+=("$(start_up_seconds "$1")")
    app=$(pelvane_pid) && kill "$app"
    while pelvane_pid >/dev/null; do sleep 0.1; done
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { printf "%s s (of %s)\n", t[3], t[1] "," t[2] "," t[3] "," t[4] "," t[5] }'
}

open_and_close_each_window() {
  local main=$1 button window
  for button in 1 2 3 4; do
    window=$(pelvane_open_nav "$main" "$button")
    sleep 1
    pelvane_close_editor "$window"
  done
  window=$(pelvane_open_skin_window "$main")
  sleep 1
  pelvane_close_skin_window "$main" "$window"
  pelvane_mouse_away
}

run_dir=$build_dir/bench-run
pelvane_fresh_run_folder "$build_dir" "$run_dir"
pelvane_private_session "$build_dir/bench-wineprefix"
pelvane_apply_scale
echo "display scale: $scale %"
echo "start-up to the main window shown, median of five: $(median_start_up "$run_dir")"
pelvane_launch "$run_dir"
main=$(pelvane_wait_named_window '^Pelvane ') || { echo "the main window did not show" >&2; exit 1; }
pelvane_mouse_away
app=$(pelvane_pid) || { echo "no Pelvane.exe process of this prefix" >&2; exit 1; }
server=$(wineserver_pid) || { echo "no wineserver of this prefix" >&2; exit 1; }

echo "build: $build_dir ($(git -C "$build_dir" rev-parse --short HEAD 2>/dev/null || echo '?'))"
echo "working set just after start: $(working_set "$app")"
sleep 65
echo "working set after the start-up and 60-second trims: $(working_set "$app")"
idle_cpu 60 "$app" "$server"
if [ "$open_windows" = 1 ]; then
  open_and_close_each_window "$main"
  sleep 65
  echo "working set after opening and closing each window and a trim: $(working_set "$app")"
else
  echo "working set after opening and closing each window: not measured (--no-windows)"
fi
