#!/usr/bin/env bash
# The program ends with its main window, however the window goes: closed by the window manager
# while a plot window is open, or destroyed from outside.
#   check_main_window_ends_program.sh PROGRAM
set -uo pipefail
source "$(dirname "$0")/../tools/xvfb_display.sh"
start_xvfb 1280x1024x24
start_openbox

# Starts the program and waits for its main window; prints the window's id.
start_program() {
  "$1" >/dev/null 2>&1 &
  app=$!
  for _ in $(seq 100); do
    window=$(xdotool search --name "Tavorin Ostrel" 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "the main window did not appear"; kill $app; exit 1; }
  sleep 0.5
}

# Waits for the program to end; fails when it goes on.
expect_end() {
  for _ in $(seq 50); do
    if ! kill -0 $app 2>/dev/null; then
      wait $app
      echo "$1: the program ended with status $?"
      return 0
    fi
    sleep 0.1
  done
  kill $app
  echo "$1: the program went on running"
  exit 1
}

start_program "$1"
# "horizontal" opens the horizontal plot window; then the manager closes the main window.
x=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
xdotool mousemove $((x + 790)) $((y + 68)) click 1
sleep 0.5
[ "$(xdotool search --name "Neutronendichteverteilung" | wc -l)" -ge 1 ] ||
  { echo "the plot window did not open"; kill $app; exit 1; }
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
expect_end "closed with a plot window open"

start_program "$1"
xdotool windowclose "$window"
expect_end "destroyed from outside"
