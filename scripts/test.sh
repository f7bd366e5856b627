#!/usr/bin/env bash
# The whole test suite: native tests under ASan/UBSan (with the include rule check), a short fuzz run
# of the record store, Pelvane.exe's tests under Wine (on the current display, or a private Xvfb),
# and the packages (zip and installer) built, signed with a throwaway certificate and tried under
# Wine. A failing part does not stop the later ones; the script fails at the end if any part failed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

failed=()
stage_start=$SECONDS
stage_done() { echo "== $1: $((SECONDS - stage_start)) s"; stage_start=$SECONDS; }

cmake --preset native >/dev/null
cmake --build --preset native
stage_done "native build"
ctest --preset native || failed+=("native tests")
stage_done "native tests"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
mkdir -p build/fuzz/corpus
cp -n store/fuzz/corpus/* build/fuzz/corpus/ 2>/dev/null || true
build/fuzz/store/store_fuzz -max_total_time=30 -print_final_stats=1 build/fuzz/corpus store/fuzz/corpus 2>&1 | tail -n 3 ||
  failed+=("fuzz run")
stage_done "fuzz build and run"

cmake --preset windows >/dev/null
cmake --build --preset windows
stage_done "Windows build"
bash scripts/package.sh || failed+=("packages")
stage_done "packages"

. scripts/wine-env.sh
export PELVANE_WINEPREFIX="$PWD/build/windows/wineprefix"
export WINEPREFIX="$PELVANE_WINEPREFIX"
pelvane_ensure_display
pelvane_ensure_prefix
pelvane_start_wineserver
trap 'pelvane_stop_wineserver; [ -n "${PELVANE_XVFB_PID:-}" ] && kill "$PELVANE_XVFB_PID" 2>/dev/null; true' EXIT
stage_done "Wine set-up"
ctest --preset windows || failed+=("Windows tests")
stage_done "Windows tests"
bash tests/package/run.sh || failed+=("package tests")
stage_done "package tests"
bash tests/package/signing_test.sh || failed+=("signing tests")
stage_done "signing tests"

if [ ${#failed[@]} -gt 0 ]; then
  printf 'FAILED: %s\n' "${failed[@]}" >&2
  exit 1
fi
echo "All tests passed."
