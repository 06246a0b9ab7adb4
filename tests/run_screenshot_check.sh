#!/usr/bin/env bash
# Runs the screenshot check on a private Xvfb display, with openbox managing the windows.
set -euo pipefail
check=$1 program=$2 shot=$3
source "$(dirname "$0")/../tools/xvfb_display.sh"
start_xvfb 1024x768x24
start_openbox
"$check" "$program" "$shot"
