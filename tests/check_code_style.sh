#!/usr/bin/env bash
# The C++ sources stand as clang-format writes them (`make format` writes them so).
#   check_code_style.sh PROJECT_DIR
set -uo pipefail
cd "$1" || exit 2
mapfile -t files < <(git ls-files '*.cpp' '*.h')
[ ${#files[@]} -gt 0 ] || { echo "no C++ sources found under $1 (not a git checkout?)"; exit 2; }
clang-format --dry-run -Werror "${files[@]}" || exit 1
echo "${#files[@]} C++ sources are formatted"
