#!/usr/bin/env bash
# Runs a command with a PulseAudio daemon of its own whose default sink is a null sink named
# `recorded` (48 kHz, mono), so that what the command plays can be recorded from its monitor;
# when the command fails, what the daemon said follows its output.
set -uo pipefail
dir=$(mktemp -d)
cat > "$dir/default.pa" <<PA
load-module module-null-sink sink_name=recorded rate=48000 channels=1
load-module module-native-protocol-unix socket=$dir/native auth-anonymous=1
set-default-sink recorded
PA
# The daemon keeps its files in the folder; the command keeps its own home and runtime folder.
export PULSE_SERVER=unix:$dir/native
HOME=$dir XDG_RUNTIME_DIR=$dir PULSE_RUNTIME_PATH=$dir PULSE_STATE_PATH=$dir pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no -F "$dir/default.pa" \
  > "$dir/pulseaudio.log" 2>&1 &
daemon=$!
cleanup() {
  kill "$daemon" 2>/dev/null
  wait "$daemon" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
# Ready when it answers on its socket.
for _ in $(seq 1 200); do
  pactl info > /dev/null 2>&1 && break
  kill -0 "$daemon" 2>/dev/null || break
  sleep 0.05
done
if ! pactl info > /dev/null 2>&1; then
  echo "the PulseAudio daemon did not come up:"
  cat "$dir/pulseaudio.log"
  exit 1
fi
"$@"
status=$?
if [ $status != 0 ]; then
  echo "--- PulseAudio said:"
  cat "$dir/pulseaudio.log"
fi
exit $status
