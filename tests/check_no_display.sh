#!/usr/bin/env bash
# Started where no window can be shown, the program says so and how to get one, and fails
# plainly instead of aborting.
#   check_no_display.sh PROGRAM
set -uo pipefail
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" 2>&1)
status=$?
[ $status = 1 ] || { echo "ended with status $status, not 1"; echo "$output"; exit 1; }
grep -q "no window can be shown here" <<<"$output" || { echo "no word on why:"; echo "$output"; exit 1; }
grep -q "make run" <<<"$output" || { echo "no word on how to get a window"; exit 1; }
echo "ended with status 1 and said why"
