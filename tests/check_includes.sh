#!/usr/bin/env bash
# Includes run one way, from the shells down to platform/: each folder may include only itself
# and the folders below it, and no folder under the shells includes Qt or a browser's API.
set -u
cd "$1" || exit 2

declare -A allowed=(
  [platform]="platform"
  [state]="state platform"
  [core]="core state platform"
  [physics]="physics state platform"
  [lang]="lang state platform"
  [instruments]="instruments lang state platform"
  [control]="control core state platform"
  [shell]="shell control instruments lang physics core state platform"
)

status=0
for folder in "${!allowed[@]}"; do
  for file in "$folder"/*.h "$folder"/*.cpp; do
    [ -e "$file" ] || continue
    while IFS= read -r line; do
      included=${line#*\"}
      included=${included%%\"*}
      top=${included%%/*}
      [ "$included" = "$top" ] && continue  # a file of the same folder, named without it
      if [[ " ${allowed[$folder]} " != *" $top "* ]]; then
        echo "$file includes $included, above or beside it"
        status=1
      fi
    done < <(grep -E '^#include "' "$file")
    if grep -nE '^#include <(Q|emscripten)' "$file"; then
      echo "$file includes a window toolkit or a browser's API"
      status=1
    fi
  done
done
[ $status = 0 ] && echo "every include runs downward"
exit $status
