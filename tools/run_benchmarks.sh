#!/usr/bin/env bash
# The benchmarks: the native ones of a Release build (the ratio of the full-store tick to its
# floor, the frame load and the main window's tick rate come last), then the full-store tick
# native and in WebAssembly under Node, then the page's figures in headless Chromium, and last the
# page in headed Chromium on a third of one core at a lesson's heaviest load.
#   run_benchmarks.sh RELEASE_DIR WEB_BUILD_DIR [benchmark flags]
set -euo pipefail
build=$1 web=$2
native_report=$(mktemp) page_report=$(mktemp) rounds_report=$(mktemp) turns_report=$(mktemp)
slow_report=$(mktemp)
trap 'rm -f "$native_report" "$page_report" "$rounds_report" "$turns_report" "$slow_report"' EXIT
QT_QPA_PLATFORM=offscreen "$build/bench/ostrel_bench" "${@:3}" | tee "$native_report"

# The same timing source in the three builds (native, WebAssembly under Node, WebAssembly in
# Chromium), run in turns so that all meet the machine in the same moods: a shared machine has
# stretches in which everything runs slower. Each one's best round counts, and, since a mood can
# change within a round, so does the median of the rounds' own ratios (both in the table, last).
rounds=7 ticks=200
here=$(dirname "$0")
echo
median() { sed -E 's/.*median ([0-9.]+) ms.*/\1/' <<<"$1"; }
for round in $(seq "$rounds"); do
  native_line=$("$build/bench/full_store_tick" "$ticks")
  wasm_line=$(node --no-experimental-fetch "$web/bench/full_store_tick.js" "$ticks")
  chromium_line=$(node "$here/../tests/web/chromium_tick.mjs" "$here/../build/web-bench" "$ticks")
  echo "round $round: native   $native_line"
  echo "round $round: node     $wasm_line"
  echo "round $round: chromium $chromium_line"
  echo "$(median "$native_line") $(median "$wasm_line") $(median "$chromium_line")" >>"$rounds_report"
done
# The same three tick by tick in turns, one tick each, so that each turn meets one mood: the
# figures the table holds WebAssembly against.
node "$here/../tests/web/ticks_in_turns.mjs" "$build/bench/full_store_tick" \
  "$web/bench/full_store_tick_module.js" "$here/../build/web-bench" 400 | tee "$turns_report"
node "$here/../tests/web/page_bench.mjs" "$here/../build/web-bench" "$here/../build/web" \
  >"$page_report"
grep -v '^page figures ' "$page_report"
# The page as a school's slowest laptop runs it: a third of one core, at a lesson's heaviest load.
"$here/run_slow_laptop_bench.sh" "$build/bench/screen_watch" "page=$here/../build/web-bench" \
  >"$slow_report"
grep -v '^slow laptop figures ' "$slow_report"

# Last, one table of the figures that matter, each beside what it is held against.
python3 - "$rounds_report" "$native_report" "$page_report" "$turns_report" "$slow_report" <<'EOF'
import json, re, statistics, sys
rounds = [tuple(map(float, line.split())) for line in open(sys.argv[1])]
native, wasm, chromium = (min(r[i] for r in rounds) for i in range(3))
wasm_ratio = statistics.median(r[1] / r[0] for r in rounds)
chromium_ratio = statistics.median(r[2] / r[0] for r in rounds)
report = open(sys.argv[2]).read()
page_lines = open(sys.argv[3]).read().splitlines()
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
    ("WebAssembly under Node", f"{wasm:.3f} ms",
     f"{wasm / native:.2f} x native; the rounds' own: {wasm_ratio:.2f} x (median)"),
    ("WebAssembly in Chromium", f"{chromium:.3f} ms",
     f"{chromium / native:.2f} x native; the rounds' own: {chromium_ratio:.2f} x (median)"),
]
turns = re.search(r"in turns, (\d+) each: native ([0-9.]+) ms, node ([0-9.]+) ms \(([0-9.]+) x\), "
                  r"chromium ([0-9.]+) ms \(([0-9.]+) x\)", open(sys.argv[4]).read())
if turns:
    rows += [
        (f"native tick, tick by tick in turns ({turns[1]} each)", f"{turns[2]} ms", ""),
        ("  WebAssembly under Node, in those turns", f"{turns[3]} ms",
         f"the turns' own: {turns[4]} x native (median)"),
        ("  WebAssembly in Chromium, in those turns", f"{turns[5]} ms",
         f"the turns' own: {turns[6]} x native (median)"),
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
# The page on a third of a core, each figure beside its goal; at the full store the goal is the
# ticks the engine allows there (its tick in Chromium, three times as long on a third of a core,
# against the 20 ms timer).
slow_lines = open(sys.argv[5]).read().splitlines()
slow = json.loads(next(l for l in slow_lines if l.startswith("slow laptop figures "))
                  [len("slow laptop figures "):])
engine_allows = min(50.0, 1000 / max(20.0, 3 * chromium))  # a third of a core
for label, f in slow["figures"].items():
    third, latency = f["third"], f["third"]["latency"]
    rows += [
        (f"{label} on a third of a core: ticks a second", f"{third['ticks']:.1f}", "goal: 50"),
        ("  frames on the screen a second", f"{third['frames']:.1f}", "goal: 45 or more"),
        ("  click -> changed pixels, median", f"{latency['median']:.0f} ms", "goal: under 50 ms"),
        ("  click -> changed pixels, 95 %", f"{latency['p95']:.0f} ms", "goal: under 100 ms"),
        ("  full store: ticks a second", f"{f['fullThird']['ticks']:.1f}",
         f"goal: {engine_allows:.1f}, as the engine allows"),
        ("  full store: frames a second", f"{f['fullThird']['frames']:.1f}",
         "goal: following the ticks"),
        (f"{label} on a normal core: ticks, frames a second",
         f"{f['normal']['ticks']:.1f} {f['normal']['frames']:.1f}", "goal: 50 50"),
    ]
rows.append(("  (confined by)", "", slow["confined"]))
width = max(len(r[0]) for r in rows)
print()
for name, value, against in rows:
    print(f"{name:<{width}}  {value:>9}  {against}")
EOF
