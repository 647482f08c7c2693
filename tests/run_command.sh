#!/usr/bin/env bash
# The run command builds the three programs in build/ and then runs talvex on
# the sample picture or on the one given. Run on a copy of the scripts with a
# stand-in cmake that notes what it is asked and makes a stand-in talvex.
# Arguments: path to the talvex binary (unused), source directory.
set -u
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
. "$src/tests/support/shell.sh"

mkdir -p "$work/root/scripts" "$work/root/data" "$work/bin"
cp "$src/scripts/run.sh" "$src/scripts/deps.sh" "$src/scripts/configure.sh" "$work/root/scripts/"
cp "$src/data/sample.pcx" "$work/root/data/"
cat >"$work/bin/cmake" <<'FAKE'
#!/usr/bin/env bash
echo "cmake $*" >>"$CMAKE_LOG"
if [ "$1" = --build ]; then
  mkdir -p "$2"
  printf '#!/bin/sh\necho "talvex $*"\n' >"$2/talvex"
  chmod +x "$2/talvex"
fi
FAKE
chmod +x "$work/bin/cmake"
# The packages are there (the suite runs on a machine that built it): none is installed.
out=$(CMAKE_LOG=$work/log PATH="$work/bin:$PATH" bash "$work/root/scripts/run.sh" 2>&1) ||
  bad "run.sh failed: $out"
build=$(grep -- '--build' "$work/log")
for program in talvex talvex-clip talvex-picture; do
  grep -qw -- "$program" <<<"${build#*--target}" || bad "run.sh does not build $program: $build"
done
[ "$out" = "talvex $work/root/data/sample.pcx" ] || bad "run.sh ran: $out"
out=$(CMAKE_LOG=$work/log PATH="$work/bin:$PATH" bash "$work/root/scripts/run.sh" x.pcx 2>&1)
[ "$out" = "talvex x.pcx" ] || bad "run.sh x.pcx ran: $out"
[ $fail = 0 ] && echo "run command: passed"
exit $fail
