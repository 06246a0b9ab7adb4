#!/usr/bin/env bash
# `make web` serves the page without the tests' tools: what it would run installs no test tool
# (Chromium, Orca) and fetches none of the tests' npm packages, and serves build/web/ on the port
# asked for; the server it starts sends each file with its type and, to a browser that takes it,
# its brotli or gzip copy.
#   check_make_web.sh SOURCE_DIR PAGE_DIR
set -euo pipefail
source_dir=$1 page_dir=$2
work=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT

port=8123
plan=$(make -s -n -C "$source_dir" web PORT=$port)
for tool in chromium orca xvfb 'tests/web && npm' googletest; do
  if grep -q -- "$tool" <<<"$plan"; then
    echo "make web would run or install $tool:"
    grep -- "$tool" <<<"$plan"
    exit 1
  fi
done
grep -q "serve_page.py build/web $port" <<<"$plan" ||
  { echo "make web PORT=$port serves no page on that port:"; echo "$plan" | tail -3; exit 1; }

# The server on a free port, as make web starts it.
"$source_dir/tools/serve_page.py" "$page_dir" 0 >"$work/said" 2>&1 &
server=$!
for _ in $(seq 100); do
  grep -q "http://127.0.0.1:" "$work/said" && break
  sleep 0.1
done
grep -q "Ctrl+C" "$work/said" || { echo "the server does not say how to stop it:"; cat "$work/said"; exit 1; }
address=$(grep -o "http://127.0.0.1:[0-9]*/" "$work/said")
python3 - "$address" "$page_dir" <<'PY'
import sys, urllib.request
address, page = sys.argv[1], sys.argv[2]
cases = [  # path, what the browser takes, the type, the copy sent
    ("", "", "text/html", None),
    ("", "gzip, deflate", "text/html", "gzip"),
    ("ostrel_module.wasm", "gzip, deflate, br", "application/wasm", "br"),
    ("ostrel.js", "br", "text/javascript", "br"),
    ("manifest.webmanifest", "gzip", "application/manifest+json", "gzip"),
]
for path, accepted, kind, copy in cases:
    request = urllib.request.Request(address + path, headers={"Accept-Encoding": accepted})
    with urllib.request.urlopen(request) as answer:
        body = answer.read()
        got = (answer.headers.get_content_type(), answer.headers.get("Content-Encoding"))
    assert got == (kind, copy), f"/{path} taking '{accepted}': {got}, not {(kind, copy)}"
    with open(f"{page}/{path or 'index.html'}" + {None: "", "gzip": ".gz", "br": ".br"}[copy], "rb") as f:
        assert body == f.read(), f"/{path} taking '{accepted}' is not the file's {copy or 'own'} copy"
    print(f"/{path} taking '{accepted}': {kind}, {copy or 'as it is'}")
PY
echo "make web serves the page without the tests' tools"
