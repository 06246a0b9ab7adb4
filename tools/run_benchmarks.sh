#!/usr/bin/env bash
# The benchmarks of a Release build; the ratio of the full-store tick to its floor, the frame
# load and the main window's tick rate come last.
set -euo pipefail
build=$1
QT_QPA_PLATFORM=offscreen "$build/bench/ostrel_bench" --benchmark_repetitions=1 "${@:2}"
