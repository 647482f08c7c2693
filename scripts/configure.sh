#!/usr/bin/env bash
# Sourced by the scripts: the one build configuration they all share.

# talvex_configure DIR [CMAKE-OPTION...]: configures a Ninja build of Talvex in
# DIR, optimised with debug information. Only what running needs is built
# (no tests, benchmarks or fuzzers, so googletest need not be installed);
# later options override, e.g. -DTALVEX_TESTS=ON.
talvex_configure() {
  local dir=$1
  shift
  cmake -S "$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)" -B "$dir" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALVEX_TESTS=OFF -DTALVEX_BENCHMARKS=OFF \
    -DTALVEX_FUZZ=OFF -DTALVEX_SANITIZE=OFF "$@" >/dev/null
}
