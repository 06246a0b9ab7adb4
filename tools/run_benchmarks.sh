#!/usr/bin/env bash
# The benchmarks: the native ones of a Release build (the ratio of the full-store tick to its
# floor, the frame load and the main window's tick rate come last), then the same tick in
# WebAssembly under Node beside the native one, then the page's figures in headless Chromium.
#   run_benchmarks.sh RELEASE_DIR WEB_BUILD_DIR [benchmark flags]
set -euo pipefail
build=$1 web=$2
report=$(mktemp)
trap 'rm -f "$report"' EXIT
QT_QPA_PLATFORM=offscreen "$build/bench/ostrel_bench" --benchmark_repetitions=1 \
  --benchmark_out="$report" --benchmark_out_format=json "${@:3}"
native=$(python3 -c 'import json,sys; print(next(b["real_time"] for b in json.load(open(sys.argv[1]))["benchmarks"] if b["name"] == "BM_SimulationTick"))' "$report")
wasm_line=$(node --no-experimental-fetch "$web/bench/wasm_tick_bench.js" 300)
wasm=$(sed -E 's/.*: ([0-9.]+) ms.*/\1/' <<<"$wasm_line")
echo
echo "$wasm_line"
python3 -c "print(f'WebAssembly / native full-store tick = {$wasm / $native:.2f} ({$wasm:.3f} ms / {$native:.3f} ms)')"
node "$(dirname "$0")/../tests/web/page_bench.mjs" "$(dirname "$0")/../build/web-bench" \
  "$(dirname "$0")/../build/web"
