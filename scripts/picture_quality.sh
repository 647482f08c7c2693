#!/usr/bin/env bash
# Compares talvex-picture with ImageMagick's
#   convert SRC -dither FloydSteinberg -remap STANDARD16.png
# on the same 640x480 sources: both results and the source are blurred by a
# Gaussian of sigma 1 in linear light (how a dithered screen is seen) and the
# mean OKLab distance (x100) is printed for each, with the ratio and its
# geometric mean. With KEEP=DIR the sources and results stay in DIR.
#
#   scripts/picture_quality.sh [build-dir]   (default: build-bench, its own optimised build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/configure.sh"
. "$root/scripts/picture_sources.sh"
build=${1:-$root/build-bench}
command -v convert >/dev/null && command -v pcxtoppm >/dev/null || { echo "ImageMagick and netpbm are needed" >&2; exit 1; }
talvex_configure "$build" -DTALVEX_BENCHMARKS=ON
cmake --build "$build" --target talvex-picture picture_error >/dev/null
if [ -n "${KEEP:-}" ]; then
  work=$KEEP
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
talvex_picture_sources "$work"
printf '%-16s %10s %10s %7s\n' source ImageMagick Talvex ratio
logsum=0
count=0
worse=0
for src in "$work"/*.png; do
  name=$(basename "$src" .png)
  case $name in standard16 | *.im | *.talvex) continue ;; esac
  convert "$src" -dither FloydSteinberg -remap "$work/standard16.png" "$work/$name.im.png"
  "$build/talvex-picture" "$src" -o "$work/$name.pcx"
  pcxtoppm "$work/$name.pcx" >"$work/$name.talvex.ppm" 2>/dev/null
  convert "$src" -depth 8 "$work/$name.src.ppm"
  convert "$work/$name.im.png" -depth 8 "$work/$name.im.ppm"
  im=$("$build/picture_error" "$work/$name.src.ppm" "$work/$name.im.ppm")
  ours=$("$build/picture_error" "$work/$name.src.ppm" "$work/$name.talvex.ppm")
  ratio=$(awk -v a="$ours" -v b="$im" 'BEGIN { printf "%.3f", a / b }')
  printf '%-16s %10s %10s %7s\n' "$name" "$im" "$ours" "$ratio"
  logsum=$(awk -v s="$logsum" -v r="$ratio" 'BEGIN { print s + log(r) }')
  count=$((count + 1))
  awk -v r="$ratio" 'BEGIN { exit !(r > 1) }' && worse=$((worse + 1))
done
geo=$(awk -v s="$logsum" -v n="$count" 'BEGIN { printf "%.3f", exp(s / n) }')
echo "geometric mean of Talvex / ImageMagick: $geo (goal <= 0.8); images where Talvex is worse: $worse of $count"
