#!/usr/bin/env bash
# --benchmark_format, --benchmark_out and --benchmark_filter work as Google Benchmark's users
# expect, and the ratio line still comes last.
#   check_bench_flags.sh OSTREL_BENCH
set -euo pipefail
bench=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bench" --benchmark_min_time=0 --benchmark_filter='BM_SimulationTick|BM_TickFloor' \
  --form1_seconds=0 --tick_floor_rounds=3 --benchmark_format=json --benchmark_out="$work/out.csv" --benchmark_out_format=csv \
  >"$work/stdout.json" 2>"$work/stderr.txt"
python3 - "$work" <<'PY'
import csv, json, sys
work = sys.argv[1]
report = json.load(open(f"{work}/stdout.json"))
names = sorted(b["name"] for b in report["benchmarks"])
assert names == ["BM_SimulationTick", "BM_TickFloor"], names
rows = [r for r in csv.reader(open(f"{work}/out.csv")) if r and r[0].startswith("BM_")]
assert sorted(r[0] for r in rows) == names, rows
notes = open(f"{work}/stderr.txt").read().strip().splitlines()
assert notes and notes[-2].startswith("BM_SimulationTick / BM_TickFloor = "), notes
print("json on stdout, csv in the file, filter obeyed; ratio:", notes[-2])
PY
