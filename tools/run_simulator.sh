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
manager="with openbox"
if ! start_openbox 2>"$OPENBOX_LOG.why"; then
  manager="without a window manager (openbox did not start; what it said is above)"
  cat "$OPENBOX_LOG.why"
  kill "$OPENBOX_PID" 2>/dev/null || true
fi
rm -f "$OPENBOX_LOG.why"
app_log=$(mktemp)
"$build/shell/qt/ostrel" >"$app_log" 2>&1 &
app=$!
if ! wait_until 60 eval 'xdotool search --onlyvisible --name "Tavorin Ostrel" >/dev/null 2>&1'; then
  echo "The simulator's window did not appear within 60 s. It said:"
  cat "$app_log"
  kill "$app" 2>/dev/null || true
  exit 1
fi
sleep 3  # the simulation runs a while, so that the screenshot shows neutrons
mkdir -p "$(dirname "$shot")"
"$build/tools/ostrel_grab_screen" "$shot" 2>>"$app_log" ||
  { echo "The screenshot failed:"; cat "$app_log"; exit 1; }
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
rm -f "$app_log"
echo "No display here: the simulator ran under Xvfb $manager for 3 seconds."
echo "Screenshot: $shot"
