#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer + UBSan) and runs
# each one: every fuzz/NAME_fuzz.cpp (the PCX reader, the screen decoder, the
# dialog loop and the clip writer round trip, code page 437 with the host
# names, talvex-clip's reader of clip files, and talvex-picture's own code:
# options, the PCX header check, the PCX writer).
#
#   scripts/fuzz.sh --smoke        7 s each target (CI): 57 s for six targets
#                                  with the build up to date, 4 min 45 s from scratch
#   scripts/fuzz.sh [SECONDS]      each target for SECONDS (default 600)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/deps.sh"
. "$root/scripts/configure.sh"
talvex_install "${TALVEX_BUILD_PACKAGES[@]}" clang libclang-rt-14-dev

# The targets: one list, the fuzz folder's sources, as CMake builds them.
targets=()
for f in "$root"/fuzz/*_fuzz.cpp; do
  f=${f##*/}
  targets+=("${f%_fuzz.cpp}")
done

seconds=${1:-600}
[ "$seconds" = "--smoke" ] && seconds=7
dir="$root/build-fuzz"
CC=clang CXX=clang++ talvex_configure "$dir" -DTALVEX_FUZZ=ON
cmake --build "$dir" --target "${targets[@]/%/_fuzz}"

# Seed corpora from the project's own fixtures.
corpus="$dir/corpus"
for t in "${targets[@]}"; do mkdir -p "$corpus/$t"; done
cp "$root/data/sample.pcx" "$corpus/pcx/sample.pcx"
head -c 300 "$root/data/sample.pcx" >"$corpus/pcx/truncated.pcx"
head -c 100 "$root/data/sample.pcx" >"$corpus/pcx/short_header.pcx"
printf '\0\0\x0f\x10A\x19\x05\x1a\x02\x1d\x18\x1b\x11B' >"$corpus/uncrunch/codes"
printf '\x00\x00\x04\x00\x00a\x00b\x00\x0d\x04\x00\x01\x4b\x00\x08\x00\x0d' >"$corpus/dialog/tab_type_enter"
printf '\x02\x70\x03\x01\x02\x20\x03\x00' >"$corpus/dialog/click"
head -c 2000 "$root/data/sample.pcx" >"$corpus/clip/sample_head"
printf '\x02\x02\x00\x01\x00\x03\x01\x04\x01' >"$corpus/clip_file/valid"
printf '\x01\x03\x00\x02\x00\x05\x04\x10\x01\x00\x00' >"$corpus/clip_file/faults"
head -c 128 "$root/data/sample.pcx" >"$corpus/picture_tool/sample_header"
printf 'in.png\0-oOUT.PCX\0--fill\0--dither=ordered\0--palette=adaptive' >"$corpus/picture_tool/options"
printf 'caf\xc3\xa9 \xd0\x9f\xd1\x80\xe2\x82\xac\xff\xe2\x82.pcx' >"$corpus/cp437/names"

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for t in "${targets[@]}"; do
  echo "== ${t}_fuzz for ${seconds}s"
  max_len=4096
  [ $t = pcx ] && max_len=300000
  [ $t = clip ] && max_len=20000
  "$dir/${t}_fuzz" -max_total_time="$seconds" -max_len=$max_len -timeout=20 \
    -print_final_stats=1 -artifact_prefix="$dir/${t}-" "$corpus/$t" 2>"$dir/${t}.log" || status=1
  grep -E 'stat::number_of_executed_units|Done|ERROR|SUMMARY' "$dir/${t}.log" || true
done
exit $status
