#!/usr/bin/env bash
# Runs a command under a German locale (decimal comma), built into a private folder, so that no
# locale needs to be installed on the machine.
set -uo pipefail
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
localedef -i de_DE -f UTF-8 "$dir/de_DE.UTF-8" >/dev/null 2>&1
[ -d "$dir/de_DE.UTF-8" ] || { echo "localedef could not build de_DE.UTF-8"; exit 1; }
LOCPATH=$dir LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 "$@"
