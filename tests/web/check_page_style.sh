#!/usr/bin/env bash
# The page's script and the browser's tests pass the linter and stand as the formatter writes
# them (`make format` writes them so).
#   check_page_style.sh PROJECT_DIR
set -uo pipefail
cd "$1" || exit 2
bin=tests/web/node_modules/.bin
files=(shell/web/page tests/web/*.mjs tests/web/page_hooks.js)
status=0
"$bin/eslint" --max-warnings 0 -c tests/web/eslint.config.mjs "${files[@]}" || status=1
"$bin/prettier" --check "${files[@]}" || status=1
[ $status = 0 ] && echo "the page's script is linted and formatted"
exit $status
