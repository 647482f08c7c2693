#!/usr/bin/env bash
# The page's tests in Debian's Chromium, headless (page_test.js): builds the
# page (scripts/web.sh --build-only), installs puppeteer-core from npm into
# web/test/node_modules, and runs the tests against the native programs given.
# Exits 77 (skipped) only when Emscripten, Chromium, node or npm can't be had.
#
# Usage: run.sh REFERENCE_FRAME TALVEX_CLIP TALVEX_PICTURE PICTURE_ERROR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

. "$root/scripts/deps.sh"
# As root, what is missing is installed (Debian's npm only where no npm came with node).
if [ "$(id -u)" = 0 ]; then
  talvex_install "${TALVEX_WEB_PACKAGES[@]}" || true
  command -v npm > /dev/null || talvex_install npm || true
fi
for tool in emcc node npm chromium convert pcxtoppm; do
  if ! command -v "$tool" > /dev/null; then
    echo "SKIP: the page's browser tests need $tool (scripts/deps.sh: TALVEX_WEB_PACKAGES)"
    exit 77
  fi
done

"$root/scripts/web.sh" --build-only > "${TMPDIR:-/tmp}/talvex-web-build.$$.log" 2>&1 || {
  cat "${TMPDIR:-/tmp}/talvex-web-build.$$.log"
  rm -f "${TMPDIR:-/tmp}/talvex-web-build.$$.log"
  exit 1
}
rm -f "${TMPDIR:-/tmp}/talvex-web-build.$$.log"

# puppeteer-core only: it drives the installed Chromium and downloads nothing.
if [ ! -d "$here/node_modules/puppeteer-core" ] ||
   [ "$here/package-lock.json" -nt "$here/node_modules/.package-lock.json" ]; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
fi

exec node "$here/page_test.js" "$@"
