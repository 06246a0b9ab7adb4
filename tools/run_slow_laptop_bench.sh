#!/usr/bin/env bash
# The page on a slow laptop's share of a core (tests/web/slow_laptop_bench.mjs), on an X screen
# of its own: headed Chromium needs one, and the screen's pixels are what it measures.
#   run_slow_laptop_bench.sh SCREEN_WATCH LABEL=BENCH_PAGE_DIR...
set -uo pipefail
here=$(dirname "$0")
source "$here/xvfb_display.sh"
start_xvfb 1280x1024x24 || exit 1
node "$here/../tests/web/slow_laptop_bench.mjs" "$@"
status=$?
[ $status = 0 ] || helper_output >&2
exit $status
