#!/usr/bin/env bash
# Started where no window can be shown, the program says so and how to get one, and nothing
# else, and fails plainly instead of aborting: with no display named, with a display that no X
# server answers on, and with X11 asked for by name.
#   check_no_display.sh PROGRAM
set -uo pipefail
expected="ostrel: no window can be shown here: there is no display to show it on.
Start it on a desktop, set DISPLAY to a running X server, or use \`make run\`, which starts
it under Xvfb and saves a screenshot."
failed=0
check() {
  local what=$1
  shift
  local output status
  output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" 2>&1)
  status=$?
  if [ $status != 1 ] || [ "$output" != "$expected" ]; then
    echo "$what: ended with status $status and said:"
    echo "$output"
    failed=1
  else
    echo "$what: status 1, our message only"
  fi
}
program=$1
check "no display" "$program"
check "a display nobody answers on" DISPLAY=:4095 "$program"
check "X11 asked for by name" QT_QPA_PLATFORM=xcb "$program"
exit $failed
