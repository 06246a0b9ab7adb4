# Sourced: starts Xvfb and openbox on a private display, with their output kept in files whose
# contents every failure prints, and stops them on exit. Each start waits on readiness, not on a
# fixed time, with a limit generous enough for a loaded machine.
#   start_xvfb WIDTHxHEIGHTxDEPTH    exports DISPLAY
#   start_openbox                    fails when openbox cannot manage the screen
#   helper_output                    prints what the helpers have said so far

XVFB_LOG=$(mktemp)
OPENBOX_LOG=$(mktemp)
XVFB_NUMBER_FILE=$(mktemp)
XVFB_PID= OPENBOX_PID=
trap 'stop_display' EXIT

stop_display() {
  [ -n "$OPENBOX_PID" ] && kill "$OPENBOX_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  rm -f "$XVFB_LOG" "$OPENBOX_LOG" "$XVFB_NUMBER_FILE"
}

helper_output() {
  echo "--- Xvfb said:"
  cat "$XVFB_LOG"
  echo "--- openbox said:"
  cat "$OPENBOX_LOG"
  echo "---"
}

# Waits up to $1 seconds until the command after it succeeds.
wait_until() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

display_answers() { xprop -root >/dev/null 2>&1; }
openbox_manages() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Several of these may start at once (tests in parallel): -displayfd leaves the choice of a free
# number to the server. -noreset keeps the server as it is when its last client leaves: a reset
# then would refuse a client that connects in the same moment (the readiness probes come and go).
start_xvfb() {
  local screen=${1:-1280x800x24}
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset \
    3>"$XVFB_NUMBER_FILE" >"$XVFB_LOG" 2>&1 &
  XVFB_PID=$!
  if ! wait_until 60 test -s "$XVFB_NUMBER_FILE"; then
    echo "Xvfb did not start within 60 s" >&2
    helper_output >&2
    return 1
  fi
  export DISPLAY=":$(tr -d '[:space:]' <"$XVFB_NUMBER_FILE")"
  if ! wait_until 60 display_answers; then
    echo "Xvfb did not answer on $DISPLAY within 60 s" >&2
    helper_output >&2
    return 1
  fi
}

# After start_xvfb: starts openbox on that display and waits until it manages the screen, so
# that windows get the frames and the placement of a real window manager. An openbox that ends
# before it manages the screen is started again, up to three times in all.
start_openbox() {
  local try
  for try in 1 2 3; do
    echo "(start $try)" >>"$OPENBOX_LOG"
    openbox --sm-disable >>"$OPENBOX_LOG" 2>&1 &
    OPENBOX_PID=$!
    wait_until 60 openbox_manages_or_ended
    openbox_manages && return 0
    kill -0 "$OPENBOX_PID" 2>/dev/null && break  # running but not managing: no use retrying
  done
  echo "openbox did not start on $DISPLAY" >&2
  helper_output >&2
  return 1
}

openbox_manages_or_ended() {
  openbox_manages || ! kill -0 "$OPENBOX_PID" 2>/dev/null
}
