#!/usr/bin/env bash
# Without a sound server the program runs on: the sound turned on, off and on again by its key
# says once that it stays silent (beside what Qt itself may say of the server it did not find),
# and the program ends as usual with its main window. Every wait is on what it waits for, with a
# generous limit.
#   check_no_sound_server.sh PROGRAM
set -uo pipefail
source "$(dirname "$0")/../tools/xvfb_display.sh"
source "$(dirname "$0")/program_window.sh"
start_xvfb 1280x1024x24 || exit 1
start_openbox || exit 1
program=$1
app_log=$(mktemp)
expected="ostrel: no sound device; the sound stays silent"

# A server named where none answers, and none to be started in its place.
start_program PULSE_SERVER=unix:/nonexistent/native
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
