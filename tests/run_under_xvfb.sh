#!/usr/bin/env bash
# Runs a command on a private Xvfb display, with openbox managing the windows.
set -euo pipefail
source "$(dirname "$0")/../tools/xvfb_display.sh"
start_xvfb 1280x1024x24
start_openbox
"$@"
