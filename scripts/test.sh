#!/usr/bin/env bash
# The whole test suite: native tests under ASan/UBSan, a short fuzz run of the record store,
# Pelvane.exe's tests under Wine (on the current display, or a private Xvfb), and the packages
# (zip and installer) built and tried under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

cmake --preset native >/dev/null
cmake --build --preset native
ctest --preset native

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
mkdir -p build/fuzz/corpus
cp -n store/fuzz/corpus/* build/fuzz/corpus/ 2>/dev/null || true
build/fuzz/store/store_fuzz -max_total_time=30 -print_final_stats=1 build/fuzz/corpus store/fuzz/corpus 2>&1 | tail -n 3

cmake --preset windows >/dev/null
cmake --build --preset windows
bash scripts/package.sh

. scripts/wine-env.sh
export PELVANE_WINEPREFIX="$PWD/build/windows/wineprefix"
export WINEPREFIX="$PELVANE_WINEPREFIX"
pelvane_ensure_display
pelvane_ensure_prefix
pelvane_start_wineserver
trap 'pelvane_stop_wineserver; [ -n "${PELVANE_XVFB_PID:-}" ] && kill "$PELVANE_XVFB_PID" 2>/dev/null; true' EXIT
ctest --preset windows
bash tests/package/run.sh
