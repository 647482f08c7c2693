#!/usr/bin/env bash
# Runs every window test ROUNDS times (20 by default; a test stops at its first
# failure) while `stress` keeps two cores busy, as on a shared machine, and
# ends with CTest's summary. Needs a test build (scripts/test.sh makes one).
#
#   scripts/window_flakiness.sh [build-dir]     (default: build-test)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/deps.sh"
talvex_install "${TALVEX_LOAD_PACKAGES[@]}"
build=${1:-$root/build-test}
rounds=${ROUNDS:-20}
window_tests='^(SdlWindowTest|WindowTest|WindowAidsTest|BadInputTest|ClipView)\.'

# The load in a process group of its own, ended with the script however it ends.
setsid stress -c 2 >/dev/null 2>&1 &
load=$!
trap 'kill -- -"$load" 2>/dev/null || true; wait "$load" 2>/dev/null || true' EXIT
echo "window tests, $rounds rounds under stress -c 2 (load $(cut -d' ' -f1 /proc/loadavg) at the start)"
ctest --test-dir "$build" -R "$window_tests" --repeat until-fail:"$rounds" -j2 --timeout 600 \
  --output-on-failure
