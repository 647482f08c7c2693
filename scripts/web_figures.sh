#!/usr/bin/env bash
# Prints the page's figures (web/test/figures.js): page load to the picture on
# the canvas, the size of what the page loads, script and timers over 10 s
# without input, and a mouse motion's way to the canvas; each the median of
# 15 runs in headless Chromium against Python's http.server on this machine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/web.sh" --build-only > /dev/null
here="$root/web/test"
[ -d "$here/node_modules/puppeteer-core" ] ||
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)

site=$(mktemp -d)
server=
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2> /dev/null || true
    wait "$server" 2> /dev/null || true
  fi
  rm -rf "$site"
}
trap cleanup EXIT
cp "$root/build-web/index.html" "$root/build-web/talvex.js" "$root/build-web/talvex.wasm" \
   "$root/data/sample.pcx" "$site/"
# A free port, chosen by the system.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
(cd "$site" && exec python3 -m http.server "$port" --bind 127.0.0.1 > /dev/null 2>&1) &
server=$!
for _ in $(seq 100); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2> /dev/null && break
  sleep 0.1
done
node "$here/figures.js" "http://127.0.0.1:$port" "$site"
