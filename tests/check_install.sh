#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that the program, its desktop entry and its
# icon are there.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/ostrel share/applications/ostrel.desktop share/icons/hicolor/64x64/apps/ostrel.png; do
  [ -e "$prefix/$f" ] || { echo "missing after install: $f"; exit 1; }
done
[ -x "$prefix/bin/ostrel" ] || { echo "bin/ostrel is not executable"; exit 1; }
grep -q '^Exec=ostrel$' "$prefix/share/applications/ostrel.desktop"
echo "installed: bin/ostrel, its desktop entry and icon"
