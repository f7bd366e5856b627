#!/usr/bin/env bash
# Prints what the monitors cost at rest: the CPU of Pelvane.exe and of its wineserver over 60 s with
# every monitor off, then with every monitor on, in % of a core, and the difference. Each run starts
# in a fresh run folder seeded with RULES rules of each kind (default 100; none finds anything) and
# 50 ordinary windows of another process on the screen.
# Usage: bench-monitors.sh [build folder, default build/windows] [RULES]
# Needs the Pelvane, window_maker and monitor_rule_seeder targets built. Takes about three minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build_dir=$root/build/windows
[ $# -ge 1 ] && build_dir=$(cd "$1" && pwd)
rules=${2:-100}
helpers=$build_dir/tests/helpers
for exe in "$build_dir/app/Pelvane.exe" "$helpers/window_maker.exe" "$helpers/monitor_rule_seeder.exe"; do
  [ -f "$exe" ] || { echo "no $exe: build the Pelvane, window_maker and monitor_rule_seeder targets" >&2; exit 1; }
done

. scripts/wine-env.sh
. scripts/drive-pelvane.sh


# Prints "<Pelvane %> <wineserver %>" over the given seconds.
sample_cpu() {
  local seconds=$1 app=$2 server=$3 t0 t1 a0 a1 s0 s1
  t0=$(now); a0=$(cpu_ticks "$app"); s0=$(cpu_ticks "$server")
  sleep "$seconds"
  t1=$(now); a1=$(cpu_ticks "$app"); s1=$(cpu_ticks "$server")
  awk -v t="$(echo "$t1 - $t0" | bc)" -v a=$((a1 - a0)) -v s=$((s1 - s0)) -v hz="$(getconf CLK_TCK)" \
    'BEGIN { printf "%.2f %.2f\n", 100 * a / hz / t, 100 * s / hz / t }'
}

# Starts Pelvane in a fresh run folder seeded with the switches given (on or off), lets it settle,
# and prints its CPU and the wineserver's over 60 s.
measure() {
  local switches=$1 run_dir=$build_dir/bench-monitors-run app figures
  pelvane_fresh_run_folder "$build_dir" "$run_dir"
  (cd "$run_dir" && LC_ALL=zh_CN.UTF-8 wine "$helpers/monitor_rule_seeder.exe" "Z:${run_dir//\//\\}" "$switches" "$rules") \
    || { echo "seeding failed" >&2; exit 1; }
  pelvane_launch "$run_dir"
  pelvane_wait_named_window '^Pelvane ' >/dev/null || { echo "the main window did not show" >&2; exit 1; }
  app=$(pelvane_pid) || { echo "no Pelvane.exe process of this prefix" >&2; exit 1; }
  pelvane_mouse_away
  sleep 10
  figures=$(sample_cpu 60 "$app" "$server")
  kill "$app"
  while kill -0 "$app" 2>/dev/null; do sleep 0.2; done
  echo "$figures"
}

pelvane_private_session "$build_dir/bench-monitors-wineprefix"
(LC_ALL=zh_CN.UTF-8 exec wine "$helpers/window_maker.exe" --stay --window --title "普通窗口 {n}" --count 50 \
  </dev/null >/dev/null 2>&1) &
sleep 5
server=$(wineserver_pid) || { echo "no wineserver of this prefix" >&2; exit 1; }

echo "build: $build_dir ($(git -C "$build_dir" rev-parse --short HEAD 2>/dev/null || echo '?')), $rules rules of each kind"
read -r off_app off_server < <(measure off)
read -r on_app on_server < <(measure on)
awk -v oa="$off_app" -v os="$off_server" -v na="$on_app" -v ns="$on_server" 'BEGIN {
  printf "monitors off: Pelvane.exe %.2f %%, wineserver %.2f %% of a core\n", oa, os
  printf "monitors on:  Pelvane.exe %.2f %%, wineserver %.2f %% of a core\n", na, ns
  printf "the monitors cost: Pelvane.exe %+.2f, wineserver %+.2f, together %+.2f points of a core\n", na - oa, ns - os, na - oa + ns - os
}'
