#!/usr/bin/env bash
# Builds Talvex and its two companions, talvex-clip and talvex-picture
# (installing missing Debian packages when run as root), and runs Talvex on the
# picture given, or on the bundled sample picture.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/deps.sh"
. "$root/scripts/configure.sh"
talvex_install "${TALVEX_BUILD_PACKAGES[@]}"
talvex_configure "$root/build"
cmake --build "$root/build" --target talvex talvex-clip talvex-picture
if [ $# -eq 0 ]; then
  set -- "$root/data/sample.pcx"
fi
exec "$root/build/talvex" "$@"
