#!/usr/bin/env bash
# Starts the simulator from a build folder. With a display it runs there until its window is
# closed; without one it runs under Xvfb for a few seconds, saves a screenshot and says where.
#   run_simulator.sh BUILD_DIR SCREENSHOT.png
set -euo pipefail
build=$1 shot=$2
if [ -n "${DISPLAY:-}" ]; then
  exec "$build/shell/qt/ostrel"
fi
source "$(dirname "$0")/xvfb_display.sh"
start_xvfb 1024x768x24
start_openbox
"$build/shell/qt/ostrel" &
app=$!
sleep 3
mkdir -p "$(dirname "$shot")"
"$build/tools/ostrel_grab_screen" "$shot"
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
echo "No display here: the simulator ran under Xvfb for 3 seconds."
echo "Screenshot: $shot"
