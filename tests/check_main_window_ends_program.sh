#!/usr/bin/env bash
# The program ends with its main window, however the window goes and whatever other windows are
# open: closed by the window manager (Alt+F4) or destroyed from outside, with one or both plot
# windows open, and after a plot window was itself destroyed from outside, which its button
# then brings back. Every wait is on what it waits for, with a generous limit.
#   check_main_window_ends_program.sh PROGRAM
set -uo pipefail
source "$(dirname "$0")/../tools/xvfb_display.sh"
source "$(dirname "$0")/program_window.sh"
start_xvfb 1280x1024x24 || exit 1
start_openbox || exit 1
program=$1
app_log=$(mktemp)

# The two plot windows' captions: "Neutronendichteverteilung horizontal", "NDV vertikal".
visible_plot_windows() {
  xdotool search --onlyvisible --name "Neutronendichteverteilung horizontal|NDV vertikal" \
    2>/dev/null | wc -l
}

# Clicks a plot window's button ("horizontal" or "vertical") and waits until that many plot
# windows are shown.
open_plot_window() {
  local offset=$1 expected=$2
  xdotool mousemove $((x + 790)) $((y + offset)) click 1
  wait_until 30 eval '[ "$(visible_plot_windows)" -ge '"$expected"' ]' ||
    fail "plot window $expected did not open"
}
open_horizontal() { open_plot_window 68 "$1"; }
open_vertical() { open_plot_window 100 "$1"; }

# Waits for the program to end; fails when it goes on.
expect_end() {
  if wait_until 30 eval '! kill -0 $app 2>/dev/null'; then
    wait $app
    echo "$1: the program ended with status $?"
  else
    fail "$1: the program went on running"
  fi
}

close_by_manager() { xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4; }
destroy_from_outside() { xdotool windowclose "$window"; }

start_program
open_horizontal 1
close_by_manager
expect_end "closed by the manager with a plot window open"

start_program
open_horizontal 1
open_vertical 2
close_by_manager
expect_end "closed by the manager with both plot windows open"

start_program
open_horizontal 1
destroy_from_outside
expect_end "destroyed from outside with a plot window open"

start_program
open_horizontal 1
open_vertical 2
destroy_from_outside
expect_end "destroyed from outside with both plot windows open"

start_program
open_horizontal 1
xdotool windowclose "$(xdotool search --onlyvisible --name "Neutronendichteverteilung" | head -1)"
wait_until 30 eval '[ "$(visible_plot_windows)" = 0 ]' || fail "the destroyed plot window still shows"
open_horizontal 1
echo "a plot window destroyed from outside: its button brought up a new one"
close_by_manager
expect_end "closed by the manager after a plot window was destroyed from outside"
