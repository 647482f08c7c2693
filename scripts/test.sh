#!/usr/bin/env bash
# Builds Talvex and runs every test (installing missing Debian packages when run
# as root), in build-test/: the run command's build/ is left as it is, so
# switching between the two rebuilds nothing. With --sanitize, builds and runs
# the suite under AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/deps.sh"
. "$root/scripts/configure.sh"
talvex_install "${TALVEX_BUILD_PACKAGES[@]}" "${TALVEX_TEST_PACKAGES[@]}" \
  "${TALVEX_PACKAGE_PACKAGES[@]}" "${TALVEX_WEB_PACKAGES[@]}"

dir="$root/build-test"
# Only what ships is optimised fully (build/, the run command's): the suite is
# built at -O1, which still shows what optimisation reveals, without
# link-time optimisation. The benchmarks are built and run by the bench scripts.
flags=(-DTALVEX_TESTS=ON -DTALVEX_BENCHMARKS=OFF -DTALVEX_LTO=OFF
       "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG")
if [ "${1:-}" = "--sanitize" ]; then
  dir="$root/build-asan"
  flags=(-DCMAKE_BUILD_TYPE=Debug -DTALVEX_SANITIZE=ON -DTALVEX_TESTS=ON)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
talvex_configure "$dir" "${flags[@]}"
cmake --build "$dir" -j"$(nproc)"
cd "$dir"
ctest --output-on-failure -j"$(nproc)" --timeout 600
