#!/usr/bin/env bash
# Builds the page (Talvex in WebAssembly, web/) into build-web/ and serves it
# on http://127.0.0.1:8000 with Python's http.server until interrupted.
# With --build-only, builds and stops there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/deps.sh"
talvex_install "${TALVEX_WEB_PACKAGES[@]}"

# Debian's node does not look in /usr/share/nodejs, where Emscripten's
# JavaScript optimiser finds acorn.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
dir="$root/build-web"
if [ ! -f "$dir/CMakeCache.txt" ]; then
  generator=()
  command -v ninja > /dev/null && generator=(-G Ninja)
  emcmake cmake -S "$root/web" -B "$dir" "${generator[@]}" > /dev/null
fi
cmake --build "$dir" -j"$(nproc)"
[ "${1:-}" = "--build-only" ] && exit 0

echo "Talvex in the browser: http://127.0.0.1:8000/"
echo "(a picture beside the page opens from the address: http://127.0.0.1:8000/?picture=NAME)"
cd "$dir"
exec python3 -m http.server 8000 --bind 127.0.0.1
