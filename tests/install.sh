#!/usr/bin/env bash
# `cmake --install` installs what was built and skips the rest: in a fresh
# build folder where only talvex is there, the install puts talvex and its
# manual page in place and nothing else; with the companions built as well
# (as after the run command, which builds all three), all three and their pages.
# Arguments: path to the talvex binary (the companions beside it), source directory.
set -u
bin=$(dirname "$1")
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
. "$src/tests/support/shell.sh"

# Configures the same sources in a build folder of its own, without building:
# the built programs are copied in, as if that build had made them.
cmake -S "$src" -B "$work/build" -G Ninja -DTALVEX_TESTS=OFF -DTALVEX_BENCHMARKS=OFF \
  -DTALVEX_FUZZ=OFF >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; exit 1; }
cp "$1" "$work/build/talvex"

installed() {
  (cd "$1" && find . -type f | sort | tr '\n' ' ')
}

cmake --install "$work/build" --prefix "$work/talvex-only" >"$work/install.log" 2>&1 ||
  bad "install after talvex alone failed: $(cat "$work/install.log")"
got=$(installed "$work/talvex-only")
[ "$got" = "./bin/talvex ./share/man/man1/talvex.1 " ] || bad "talvex alone installed: $got"

want="./bin/talvex ./share/man/man1/talvex.1"
for companion in talvex-clip talvex-picture; do
  # The run command's packages build both companions.
  [ -x "$bin/$companion" ] || bad "$companion was not built"
  cp "$bin/$companion" "$work/build/$companion"
  want+=" ./bin/$companion ./share/man/man1/$companion.1"
done
want=$(printf '%s\n' $want | sort | tr '\n' ' ')
cmake --install "$work/build" --prefix "$work/all" >"$work/install.log" 2>&1 ||
  bad "install of all failed: $(cat "$work/install.log")"
got=$(installed "$work/all")
[ "$got" = "$want" ] || bad "installed: $got; wanted: $want"
[ $fail = 0 ] && echo "install: passed"
exit $fail
