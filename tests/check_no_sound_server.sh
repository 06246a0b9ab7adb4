#!/usr/bin/env bash
# Without a sound server the program runs on: the sound turned on, off and on again by its key
# says once that it stays silent (beside what Qt itself may say of the server it did not find),
# and the program ends as usual with its main window. Every wait is on what it waits for, with a generous limit.
#   check_no_sound_server.sh PROGRAM
set -uo pipefail
source "$(dirname "$0")/../tools/xvfb_display.sh"
start_xvfb 1280x1024x24 || exit 1
start_openbox || exit 1
program=$1
app_log=$(mktemp)
expected="ostrel: no sound device; the sound stays silent"

fail() {
  echo "$1"
  echo "--- the program said:"
  cat "$app_log"
  helper_output
  kill "$app" 2>/dev/null
  exit 1
}

# A server named where none answers, and none to be started in its place.
PULSE_SERVER=unix:/nonexistent/native "$program" >"$app_log" 2>&1 &
app=$!
window=
wait_until 60 eval 'window=$(xdotool search --onlyvisible --name "Tavorin Ostrel" | head -1); [ -n "$window" ]' ||
  fail "the main window did not appear"
xdotool windowactivate --sync "$window" >/dev/null 2>&1
xdotool key s
wait_until 30 grep -q "^$expected\$" "$app_log" || fail "the program did not say it stays silent"
xdotool key s s
# The keys are taken in order, before the window manager's close that follows them.
xdotool key alt+F4
wait_until 60 eval '! kill -0 "$app" 2>/dev/null' || fail "the program did not end with its window"
wait "$app"
status=$?
[ $status = 0 ] || fail "the program ended with status $status"
[ "$(grep -c "^ostrel: " "$app_log")" = 1 ] || fail "the program did not say it once"
echo "ok: said once that the sound stays silent, and ended with its window"
