# Sourced: starts Xvfb on a display number that it picks itself, exports DISPLAY, and stops it on
# exit. Several of these may start at once (tests in parallel): -displayfd leaves the choice of
# a free number to the server.
#   start_xvfb WIDTHxHEIGHTxDEPTH
start_xvfb() {
  local screen=${1:-1280x800x24}
  XVFB_NUMBER_FILE=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$XVFB_NUMBER_FILE" >/dev/null 2>&1 &
  XVFB_PID=$!
  trap 'kill $XVFB_PID 2>/dev/null; rm -f "$XVFB_NUMBER_FILE"' EXIT
  for _ in $(seq 100); do
    if [ -s "$XVFB_NUMBER_FILE" ]; then
      export DISPLAY=":$(tr -d '[:space:]' <"$XVFB_NUMBER_FILE")"
      return 0
    fi
    sleep 0.1
  done
  echo "Xvfb did not start" >&2
  return 1
}

# Sourced after start_xvfb: starts openbox on that display and waits until it manages the
# screen, so that windows get the frames and the placement of a real window manager.
start_openbox() {
  openbox --sm-disable >/dev/null 2>&1 &
  OPENBOX_PID=$!
  trap 'kill $OPENBOX_PID 2>/dev/null; kill $XVFB_PID 2>/dev/null; rm -f "$XVFB_NUMBER_FILE"' EXIT
  for _ in $(seq 100); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      return 0
    fi
    sleep 0.1
  done
  echo "openbox did not start" >&2
  return 1
}
