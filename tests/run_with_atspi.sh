#!/usr/bin/env bash
# Runs a command on a private Xvfb display with openbox, inside a D-Bus session of its own, where
# the accessibility bus (AT-SPI, the path screen readers take) starts when asked for.
# When it fails, what Xvfb and openbox said follows its output.
set -uo pipefail
source "$(dirname "$0")/../tools/xvfb_display.sh"
start_xvfb 1280x1024x24 || exit 1
start_openbox || exit 1
export NO_AT_BRIDGE=0 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
# Inside the session: the bus launcher first, which Qt looks for as the program starts.
dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  launcher=$!
  for _ in $(seq 600); do  # up to a minute on a loaded machine
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true && break
    sleep 0.1
  done
  "$@"
  status=$?
  kill $launcher 2>/dev/null
  exit $status
' run_with_atspi "$@"
status=$?
[ $status = 0 ] || helper_output
exit $status
