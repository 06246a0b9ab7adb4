#!/usr/bin/env bash
# Runs a command on a private Xvfb display, with openbox managing the windows; when it fails,
# what Xvfb and openbox said follows its output. XVFB_SCREEN gives the screen (1280x1024x24 unless
# set).
set -uo pipefail
source "$(dirname "$0")/../tools/xvfb_display.sh"
start_xvfb "${XVFB_SCREEN:-1280x1024x24}" || exit 1
start_openbox || exit 1
"$@"
status=$?
[ $status = 0 ] || helper_output
exit $status
