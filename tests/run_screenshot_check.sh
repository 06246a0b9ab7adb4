#!/usr/bin/env bash
# Runs the screenshot check on a private Xvfb display, with openbox managing the windows; when it
# fails, what Xvfb and openbox said follows its output.
set -uo pipefail
check=$1 program=$2 shot=$3
source "$(dirname "$0")/../tools/xvfb_display.sh"
start_xvfb 1024x768x24 || exit 1
start_openbox || exit 1
"$check" "$program" "$shot"
status=$?
[ $status = 0 ] || helper_output
exit $status
