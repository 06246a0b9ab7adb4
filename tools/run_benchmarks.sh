#!/usr/bin/env bash
# The benchmarks: the native ones of a Release build (the ratio of the full-store tick to its
# floor, the frame load and the main window's tick rate come last), then the full-store tick
# native and in WebAssembly under Node, then the page's figures in headless Chromium.
#   run_benchmarks.sh RELEASE_DIR WEB_BUILD_DIR [benchmark flags]
set -euo pipefail
build=$1 web=$2
QT_QPA_PLATFORM=offscreen "$build/bench/ostrel_bench" "${@:3}"

# The same timing source in both builds, run in turns so that both meet the machine in the same
# moods: a shared machine has stretches in which everything runs slower. Each side's best round
# counts.
rounds=7 ticks=200
echo
native_best="" wasm_best=""
lower() { python3 -c 'import sys; a, b = sys.argv[1:]; print(b if not a or float(b) < float(a) else a)' "$@"; }
median() { sed -E 's/.*median ([0-9.]+) ms.*/\1/' <<<"$1"; }
for round in $(seq "$rounds"); do
  native_line=$("$build/bench/full_store_tick" "$ticks")
  wasm_line=$(node --no-experimental-fetch "$web/bench/full_store_tick.js" "$ticks")
  echo "round $round: native $native_line"
  echo "round $round: wasm   $wasm_line"
  native_best=$(lower "$native_best" "$(median "$native_line")")
  wasm_best=$(lower "$wasm_best" "$(median "$wasm_line")")
done
python3 -c "import sys; w, n = map(float, sys.argv[1:]); print(f'WebAssembly / native full-store tick = {w / n:.2f} ({w:.3f} ms / {n:.3f} ms, the best median of $rounds rounds each)')" "$wasm_best" "$native_best"
node "$(dirname "$0")/../tests/web/page_bench.mjs" "$(dirname "$0")/../build/web-bench" \
  "$(dirname "$0")/../build/web"
