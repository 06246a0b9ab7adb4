#!/usr/bin/env bash
# Runs a build's golden session (the command given) and compares its digests with the committed.
set -euo pipefail
committed=$(grep -v '^#' "$(dirname "$0")/../golden_digests.txt")
made=$("$@")
if [ "$made" != "$committed" ]; then
  echo "the digests differ from tests/golden_digests.txt:"
  diff <(echo "$committed") <(echo "$made") || true
  exit 1
fi
echo "$(wc -l <<<"$made") digests as committed"
