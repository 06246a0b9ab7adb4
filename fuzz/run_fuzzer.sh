#!/usr/bin/env bash
# Runs the picture reader's fuzzer for a bounded time on a fresh copy of the seed corpus.
set -euo pipefail
fuzzer=$1 seeds=$2 seconds=${3:-30}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$seeds"/* "$work"/
cd "$work"
"$fuzzer" -max_total_time="$seconds" -max_len=4096 -rss_limit_mb=2048 -print_final_stats=1 \
  -seed=1 "$work" 2>&1 | tail -n 20
