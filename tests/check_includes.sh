#!/usr/bin/env bash
# Includes run one way, from the shells down to platform/: each folder of the program may include
# only itself and the folders below it; only the Qt shell includes Qt (and X11's xcb), only the
# web shell a browser's API; and nothing but the tests and the benchmarks includes tests/.
set -u
cd "$1" || exit 2

below_shell="shell lesson control instruments lang physics core state platform"
declare -A allowed=(
  [platform]="platform"
  [state]="state platform"
  [core]="core state platform"
  [physics]="physics state platform"
  [lang]="lang state platform"
  [instruments]="instruments lang state platform"
  [control]="control core state platform"
  [lesson]="lesson control instruments lang core physics state platform"
  [shell]="$below_shell"
  [shell/qt]="shell/qt $below_shell"
  [shell/web]="shell/web $below_shell"
)
# The system headers of the toolkits, by the folder that alone may include them.
declare -A toolkit=([shell/qt]='^#include <(Q|xcb/)' [shell/web]='^#include <emscripten')
any_toolkit='^#include <(Q|xcb/|emscripten)'

status=0
for folder in "${!allowed[@]}"; do
  for file in "$folder"/*.h "$folder"/*.cpp; do
    [ -e "$file" ] || continue
    while IFS= read -r line; do
      included=${line#*\"}
      included=${included%%\"*}
      [[ $included == */* ]] || continue  # a file of the same folder, named without it
      if [[ " ${allowed[$folder]} " != *" ${included%/*} "* ]]; then
        echo "$file includes $included, above or beside it"
        status=1
      fi
    done < <(grep -E '^#include "' "$file")
    while IFS= read -r line; do
      if [ -z "${toolkit[$folder]:-}" ] || ! grep -qE "${toolkit[$folder]}" <<<"$line"; then
        echo "$file includes ${line#\#include }, a toolkit or a browser's API not its own"
        status=1
      fi
    done < <(grep -E "$any_toolkit" "$file")
  done
done
while IFS= read -r hit; do
  echo "$hit: only the tests and the benchmarks include tests/"
  status=1
done < <(git ls-files '*.h' '*.cpp' | grep -vE '^(tests|bench)/' | xargs -r grep -slE '^#include "tests/')
[ $status = 0 ] && echo "every include runs downward, in every folder"
exit $status
