#!/usr/bin/env bash
# The benchmarks: the native ones of a Release build (the ratio of the full-store tick to its
# floor, the frame load and the main window's tick rate come last), then the full-store tick
# native and in WebAssembly under Node, then the page's figures in headless Chromium.
#   run_benchmarks.sh RELEASE_DIR WEB_BUILD_DIR [benchmark flags]
set -euo pipefail
build=$1 web=$2
native_report=$(mktemp) page_report=$(mktemp)
trap 'rm -f "$native_report" "$page_report"' EXIT
QT_QPA_PLATFORM=offscreen "$build/bench/ostrel_bench" "${@:3}" | tee "$native_report"

# The same timing source in the three builds (native, WebAssembly under Node, WebAssembly in
# Chromium), run in turns so that all meet the machine in the same moods: a shared machine has
# stretches in which everything runs slower. Each one's best round counts.
rounds=7 ticks=200
here=$(dirname "$0")
echo
native_best="" wasm_best="" chromium_best=""
lower() { python3 -c 'import sys; a, b = sys.argv[1:]; print(b if not a or float(b) < float(a) else a)' "$@"; }
median() { sed -E 's/.*median ([0-9.]+) ms.*/\1/' <<<"$1"; }
for round in $(seq "$rounds"); do
  native_line=$("$build/bench/full_store_tick" "$ticks")
  wasm_line=$(node --no-experimental-fetch "$web/bench/full_store_tick.js" "$ticks")
  chromium_line=$(node "$here/../tests/web/chromium_tick.mjs" "$here/../build/web-bench" "$ticks")
  echo "round $round: native   $native_line"
  echo "round $round: node     $wasm_line"
  echo "round $round: chromium $chromium_line"
  native_best=$(lower "$native_best" "$(median "$native_line")")
  wasm_best=$(lower "$wasm_best" "$(median "$wasm_line")")
  chromium_best=$(lower "$chromium_best" "$(median "$chromium_line")")
done
python3 -c "import sys; w, c, n = map(float, sys.argv[1:]); print(f'WebAssembly / native full-store tick = {w / n:.2f} under Node, {c / n:.2f} in Chromium ({w:.3f} ms, {c:.3f} ms / {n:.3f} ms, the best median of $rounds rounds each)')" "$wasm_best" "$chromium_best" "$native_best"
node "$here/../tests/web/page_bench.mjs" "$here/../build/web-bench" "$here/../build/web" \
  >"$page_report"
grep -v '^page figures ' "$page_report"

# Last, one table of the figures that matter, each beside what it is held against.
python3 - "$native_best" "$wasm_best" "$chromium_best" "$native_report" "$page_report" <<'EOF'
import json, re, sys
native, wasm, chromium = map(float, sys.argv[1:4])
report = open(sys.argv[4]).read()
page_lines = open(sys.argv[5]).read().splitlines()
page = json.loads(next(l for l in page_lines if l.startswith("page figures "))[len("page figures "):])
ratio = re.search(r"BM_SimulationTick / BM_TickFloor = [0-9.]+ \(([0-9.]+) ms / ([0-9.]+) ms", report)
load = re.search(r"frame load of a full-store tick at the 20 ms period: ([0-9]+) %", report)
rows = [("native full-store tick (best median)", f"{native:.3f} ms", "")]
if ratio:
    tick, floor = float(ratio[1]), float(ratio[2])
    rows.append(("the same tick, in turns with its floor", f"{tick:.3f} ms", ""))
    rows.append(("its floor (BM_TickFloor), in those turns", f"{floor:.3f} ms",
                 f"tick / floor = {tick / floor:.2f}"))
rows += [
    ("WebAssembly under Node", f"{wasm:.3f} ms", f"{wasm / native:.2f} x native"),
    ("WebAssembly in Chromium", f"{chromium:.3f} ms", f"{chromium / native:.2f} x native"),
]
if load:
    rows.append(("frame load at the 20 ms period", f"{load[1]} %", ""))
rows += [
    ("the module's tick in the page's engine worker", f"{page['moduleTick']:.3f} ms", ""),
    ("page's main thread, full-store tick", f"{page['mainThread']:.2f} ms",
     f"{page['mainThread'] / page['moduleTick']:.2f} x the module's tick there"),
    ("  of it on the processor", f"{page['mainThreadProcessor']:.2f} ms",
     f"{page['mainThreadProcessor'] / page['moduleTick']:.2f} x the module's tick there"),
    ("page's main thread, store nearly empty", f"{page['nearlyEmpty']:.2f} ms", ""),
    ("  of it on the processor", f"{page['nearlyEmptyProcessor']:.2f} ms", ""),
]
width = max(len(r[0]) for r in rows)
print()
for name, value, against in rows:
    print(f"{name:<{width}}  {value:>9}  {against}")
EOF
