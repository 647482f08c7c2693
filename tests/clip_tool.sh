#!/usr/bin/env bash
# talvex-clip on the command line: check on a table of clips with one fault
# each, info --machine read by the shell, and bad input and output paths:
# the message, the exit code and nothing left behind.
# Arguments: path to the talvex binary (talvex-clip is beside it), source directory.
# Exit 77: skipped (talvex-clip not built).
set -u
clip=$(dirname "$1")/talvex-clip
src=$2
[ -x "$clip" ] || { echo "talvex-clip not built: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
. "$src/tests/support/shell.sh"

# expect <name> <exit code> <text in the message, or ""> <command...>: as the
# shared one, and nothing went to standard output.
expect_quietly() {
  expect "$@"
  [ ! -s "$work/out" ] || bad "$1: wrote to standard output"
}

# check: a 2x1 clip (header 02 00 01 00) with one fault each, or none.
hdr='\x02\x00\x01\x00'
while IFS='|' read -r name bytes want text; do
  printf "$bytes" >"$work/$name.clp"
  expect_quietly "check $name" "$want" "$text" "$clip" check "$work/$name.clp"
done <<EOF2
valid|$hdr\x03\x01\x04\x01|0|
empty||1|byte 0: empty file
short_header|\x02\x00\x01|1|byte 3: truncated size header
odd_length|$hdr\x03\x01\x05|1|byte 6: odd length
over_full|$hdr\x03\x03|1|byte 5: run of 3 goes past
under_full|$hdr\x03\x01|1|byte 6: truncated: the runs fill 1 of 2
colour_16|$hdr\x10\x02|1|byte 4: colour 16 is above 15
count_0|$hdr\x03\x00\x03\x02|1|byte 5: run count 0
bytes_after|$hdr\x03\x02\x00\x01|1|byte 6: bytes after the last pixel
empty_clip|\x00\x00\x05\x00|0|
empty_clip_with_runs|\x00\x00\x05\x00\x01\x01|1|byte 4: bytes after the last pixel
EOF2
# Each bad clip is named; one bad file among valid ones makes the exit code 1.
expect_quietly "check several" 1 "colour_16.clp: byte 4" "$clip" check "$work/valid.clp" "$work/colour_16.clp" "$work/empty_clip.clp"

# info --machine: width, height, runs, bytes and the name, read by the shell.
"$clip" info --machine "$work/valid.clp" "$work/empty_clip.clp" >"$work/info" 2>"$work/err" ||
  bad "info --machine: exit $? ($(cat "$work/err"))"
{
  read -r w h runs bytes name && [ "$w $h $runs $bytes $name" = "2 1 2 8 $work/valid.clp" ] ||
    bad "info --machine, first line: $w $h $runs $bytes $name"
  read -r w h runs bytes name && [ "$w $h $runs $bytes $name" = "0 5 0 4 $work/empty_clip.clp" ] ||
    bad "info --machine, second line: $w $h $runs $bytes $name"
} <"$work/info"
[ "$(printf "$hdr\x03\x01\x04\x01" | "$clip" info -)" = "-: 2x1, 2 runs, 8 bytes" ] || bad "info from standard input"

# Inputs that are not clip files: read errors, exit 2, without waiting on a FIFO.
mkdir "$work/dir"
mkfifo "$work/fifo"
expect_quietly "directory" 2 "is a directory" "$clip" check "$work/dir"
expect_quietly "missing file" 2 "No such file" "$clip" info "$work/missing.clp"
expect_quietly "FIFO" 2 "not a regular file" "$clip" check "$work/fifo"
expect_quietly "missing picture" 2 "No such file" "$clip" cut "$work/missing.pcx" -g 1x1+0+0 -o "$work/x.clp"
# 100 MB of 01 bytes: a 257x257 clip of single-pixel runs, full after 66049 runs.
head -c 100000000 /dev/zero | tr '\0' '\1' >"$work/big.clp"
expect_quietly "100 MB clip" 1 "byte 132102: bytes after the last pixel" "$clip" check "$work/big.clp"
expect_quietly "100 MB clip to PNG" 1 "byte 132102" "$clip" topng "$work/big.clp" -o "$work/big.png"
[ ! -e "$work/big.png" ] || bad "a PNG was written for a bad clip"
rm -f "$work/big.clp"

# Usage errors and rectangles: exit 2, nothing written.
pic=$src/data/sample.pcx
expect_quietly "no command" 2 "a command is needed" "$clip"
expect_quietly "unknown command" 2 "unknown command" "$clip" frobnicate
expect_quietly "unknown option" 2 "unknown option -q" "$clip" check -q "$work/valid.clp"
expect_quietly "cut without rectangle" 2 "needs a rectangle" "$clip" cut "$pic" -o "$work/x.clp"
expect_quietly "not a rectangle" 2 "not a rectangle" "$clip" cut "$pic" -g 10x10 -o "$work/x.clp"
expect_quietly "right of the screen" 2 "leaves the 640x480 screen" "$clip" cut "$pic" -g 2x1+639+0 -o "$work/x.clp"
expect_quietly "below the screen" 2 "leaves the 640x480 screen" "$clip" cut "$pic" -g 0,479,0,480 -o "$work/x.clp"
expect_quietly "left of the screen" 2 "leaves the 640x480 screen" "$clip" cut "$pic" -g 5x5-1+0 -o "$work/x.clp"
expect_quietly "scale 0" 2 "scale must be 1 to 64" "$clip" topng "$work/valid.clp" -s 0 -o "$work/x.png"
[ ! -e "$work/x.clp" ] && [ ! -e "$work/x.png" ] || bad "a usage error left a file"

# Both rectangle forms, corners in any order, name the same pixels.
"$clip" cut "$pic" -g 3x2+10+20 -o "$work/a.clp" && "$clip" cut "$pic" -g 12,21,10,20 -o "$work/b.clp" &&
  cmp -s "$work/a.clp" "$work/b.clp" || bad "WxH+X+Y and X1,Y1,X2,Y2 differ"
[ "$("$clip" info --machine "$work/a.clp" | cut -d' ' -f1,2)" = "3 2" ] || bad "3x2+10+20 is not 3x2"

# Outputs that can't be written: exit 2, nothing left behind, an older file kept.
expect_quietly "output folder missing" 2 "No such file" "$clip" cut "$pic" -g 3x2+0+0 -o "$work/none/x.clp"
if [ -w /dev/full ]; then
  expect_quietly "full device" 2 "No space left" "$clip" topng "$work/valid.clp" -o /dev/full
fi
if [ "$(id -u)" != 0 ]; then
  mkdir "$work/ro" && chmod 555 "$work/ro"
  expect_quietly "read-only folder" 2 "Permission denied" "$clip" cut "$pic" -g 3x2+0+0 -o "$work/ro/x.clp"
  chmod 755 "$work/ro"
fi
cp "$work/a.clp" "$work/kept.clp"
expect_quietly "bad clip over an older PNG" 1 "byte" "$clip" topng "$work/odd_length.clp" -o "$work/kept.clp"
cmp -s "$work/a.clp" "$work/kept.clp" || bad "a failed topng changed the older file"
leftovers=$(find "$work" -name '*.XXXXXX' -o -name '*.clp.*' -o -name '*.png.*')
[ -z "$leftovers" ] || bad "temporary files left: $leftovers"

"$clip" --help | grep -q "Usage: talvex-clip" || bad "--help"
"$clip" --version | grep -q "^talvex-clip " || bad "--version"

[ $fail -eq 0 ] && echo "talvex-clip commands behaved as expected"
exit $fail
