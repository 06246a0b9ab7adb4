# Sourced after tools/xvfb_display.sh by a check that runs the program on its display: `program`
# names it, `app_log` is the file of what it says.
#   start_program [NAME=VALUE...]   starts it (with those in its environment), waits until its
#                                   main window is shown and active; sets app, window, x and y
#   fail MESSAGE                    says why, then what the program and the helpers said, stops
#                                   the program and ends the check

fail() {
  echo "$1"
  echo "--- the program said:"
  cat "$app_log"
  helper_output
  kill "$app" 2>/dev/null
  exit 1
}

start_program() {
  env "$@" "$program" >"$app_log" 2>&1 &
  app=$!
  window=
  wait_until 60 eval 'window=$(xdotool search --onlyvisible --name "Tavorin Ostrel" | head -1); [ -n "$window" ]' ||
    fail "the main window did not appear"
  xdotool windowactivate --sync "$window" >/dev/null 2>&1
  x=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
  y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
}
