#!/usr/bin/env bash
# The shell manners talvex-clip and talvex-picture share: --help after every
# command, `--' ending the options, the version the build gives, a picture or
# image named as such where a clip is wanted, no binary output onto a
# terminal, standard output's failures with the system's reason, and a valid
# clip too large to show told from a bad one.
# Arguments: path to the talvex binary (the companions beside it), source directory.
# Exit 77: skipped (a companion not built).
set -u
bin=$(cd "$(dirname "$1")" && pwd)
src=$2
clip=$bin/talvex-clip
picture=$bin/talvex-picture
[ -x "$clip" ] && [ -x "$picture" ] || { echo "a companion is not built: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
. "$src/tests/support/shell.sh"

cd "$work" || exit 1
printf '\x02\x00\x01\x00\x03\x01\x04\x01' >c.clp
cp "$src/data/sample.pcx" CHELSEA.PCX
convert -size 4x4 xc:red x.png && convert x.png x.jpg && convert x.png x.gif && convert x.png x.bmp ||
  bad "ImageMagick made no images"
"$picture" x.png -o std.pcx || bad "talvex-picture made no picture"

# --help after every command: the usage on standard output, exit 0.
for command in info check topng cut view; do
  expect_exactly "$command --help" 0 "" "$clip" "$command" --help
  grep -q "^Usage: talvex-clip" out || bad "$command --help printed: $(head -c 200 out)"
  expect_exactly "$command c.clp -h" 0 "" "$clip" "$command" c.clp -h
done
expect_exactly "picture x.png --help" 0 "" "$picture" x.png --help
grep -q "^Usage: talvex-picture" out || bad "talvex-picture --help printed: $(head -c 200 out)"

# talvex-picture's help says what dithering does to clip sizes.
"$picture" --help | grep -q "Clip sizes: dithered dots make a photo's clips large" ||
  bad "talvex-picture --help says nothing of clip sizes"
"$picture" --help | grep -q -- "--dither=none" || bad "talvex-picture --help names no --dither=none"

# `--' ends the options: a file named like an option is read.
cp c.clp ./-s3
expect_exactly "info -- -s3" 0 "" "$clip" info -- -s3
[ "$(cat out)" = "-s3: 2x1, 2 runs, 8 bytes" ] || bad "info -- -s3 printed: $(cat out)"
expect_exactly "attached value" 0 "" "$clip" topng c.clp -s3 --output=c3.png
[ "$(identify -format %wx%h c3.png)" = "6x3" ] || bad "-s3 --output=c3.png made $(identify -format %wx%h c3.png)"

# The version CMake gives the project, in all three programs.
version=$(sed -n 's/^project(talvex VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
[ -n "$version" ] || bad "no version in CMakeLists.txt"
for program in talvex-clip talvex-picture; do
  [ "$("$bin/$program" --version)" = "$program $version" ] || bad "$program --version: $("$bin/$program" --version)"
  [ "$("$bin/$program" info --version 2>/dev/null | head -1)" = "$program $version" ] ||
    [ "$program" = talvex-picture ] || bad "$program info --version"
done
"$bin/talvex" --version | grep -qF " $version" || bad "talvex --version: $("$bin/talvex" --version)"

# A picture or an image where a clip is wanted: named as such, exit 1.
while read -r file kind; do
  for command in info check "topng -o y.png" view; do
    # shellcheck disable=SC2086
    expect_exactly "$command $file" 1 "talvex-clip: $file is $kind, not a clip" "$clip" $command "$file"
  done
done <<EOF2
CHELSEA.PCX a PCX picture
x.png a PNG image
x.jpg a JPEG image
x.gif a GIF image
x.bmp a BMP image
EOF2
[ ! -e y.png ] || bad "a PNG was written for a picture"

# A valid clip too large to show (4097x4096, runs of colour 1) is no bad clip: exit 2.
python3 -c "
import sys
w, h = 4097, 4096
n, runs = w * h, bytearray([w & 255, w >> 8, h & 255, h >> 8])
while n:
    k = min(255, n); runs += bytes([1, k]); n -= k
sys.stdout.buffer.write(runs)" >big.clp
expect_exactly "check big" 0 "" "$clip" check big.clp
expect_exactly "topng big" 2 "talvex-clip: big.clp: a clip of 4097x4096 pixels is too large to show at that scale" \
  "$clip" topng big.clp -o big.png
[ ! -e big.png ] || bad "a PNG was written for a clip too large"

# Binary output onto a terminal is refused, exit 2; text output is not.
on_terminal() {
  script -qec "$*" /dev/null </dev/null >terminal 2>&1
}
for command in "$clip topng c.clp" "$clip cut std.pcx -g 2x2+0+0" "$picture x.png" \
  "$picture x.png -o -"; do
  on_terminal "$command"
  got=$?
  [ "$got" = 2 ] || bad "$command on a terminal: exit $got"
  grep -q "standard output is a terminal: name a file with -o" terminal ||
    bad "$command on a terminal said: $(head -c 200 terminal)"
done
on_terminal "$clip info c.clp" || bad "info on a terminal: exit $?"
grep -q "c.clp: 2x1" terminal || bad "info on a terminal printed: $(cat terminal)"

# Standard output failing: the system's reason, exit 2.
for command in "$clip info c.clp" "$clip topng c.clp" "$clip cut std.pcx -g 2x2+0+0" \
  "$clip --help" "$picture x.png" "$picture --check CHELSEA.PCX" "$picture --version"; do
  if [ -w /dev/full ]; then
    $command >/dev/full 2>err
    got=$?
    [ "$got" = 2 ] || bad "$command >/dev/full: exit $got"
    [ "$(basename "${command%% *}"): standard output: No space left on device" = "$(cat err)" ] ||
      bad "$command >/dev/full said: $(cat err)"
  fi
  $command >&- 2>err
  got=$?
  [ "$got" = 2 ] || bad "$command >&-: exit $got"
  [ "$(basename "${command%% *}"): standard output: Bad file descriptor" = "$(cat err)" ] ||
    bad "$command >&- said: $(cat err)"
done

[ $fail -eq 0 ] && echo "tool manners: passed"
exit $fail
