#!/usr/bin/env bash
# Compares talvex-picture's settings with ImageMagick's
#   convert SRC -dither FloydSteinberg -remap STANDARD16.png
# on the same 640x480 sources (scripts/picture_sources.sh). For each source
# and setting it prints:
#   error  both the result and the source blurred by a Gaussian of sigma 1 in
#          linear light (how a dithered screen is seen), the mean OKLab
#          distance x100 (tools/picture_error.cpp);
#   bytes  the size of the full-screen clip cut from it (talvex-clip cut);
#   grey%  the share of the source's neutral area shown in colour.
# Then the goals: diffusion's error against ImageMagick's (geometric mean);
# --for-clips' error no worse than ImageMagick's on any source and its clips
# at most half the bytes of diffusion's; grey% at most 0.2 everywhere.
# With KEEP=DIR the sources and results stay in DIR.
#
#   scripts/picture_quality.sh [build-dir]   (default: build-bench, its own optimised build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/deps.sh"
. "$root/scripts/configure.sh"
. "$root/scripts/picture_sources.sh"
build=${1:-$root/build-bench}
talvex_install "${TALVEX_PICTURE_PACKAGES[@]}" || echo "(without the photos)" >&2
command -v convert >/dev/null && command -v pcxtoppm >/dev/null || { echo "ImageMagick and netpbm are needed" >&2; exit 1; }
talvex_configure "$build" -DTALVEX_BENCHMARKS=ON
cmake --build "$build" --target talvex-picture picture_error talvex-clip >/dev/null
if [ -n "${KEEP:-}" ]; then
  work=$KEEP
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work/src"
talvex_picture_sources "$work/src"
settings=(im none ordered diffusion for-clips)
# Writes $work/NAME.SETTING.pcx for each setting.
convert_all() {
  local name=$1 src=$work/src/$1.png
  convert "$src" -dither FloydSteinberg -remap "$work/src/standard16.png" "$work/$name.im.png"
  # ImageMagick's pixels are colours of the palette already: taken as they are.
  "$build/talvex-picture" "$work/$name.im.png" --dither=none -o "$work/$name.im.pcx"
  "$build/talvex-picture" "$src" --dither=none -o "$work/$name.none.pcx"
  "$build/talvex-picture" "$src" --dither=ordered -o "$work/$name.ordered.pcx"
  "$build/talvex-picture" "$src" -o "$work/$name.diffusion.pcx"
  "$build/talvex-picture" "$src" --for-clips -o "$work/$name.for-clips.pcx"
}
# Prints "error bytes grey%" of $work/NAME.SETTING.pcx.
measure() {
  local name=$1 setting=$2 pcx=$work/$1.$2.pcx
  pcxtoppm "$pcx" >"$work/result.ppm" 2>/dev/null
  "$build/talvex-clip" cut "$pcx" -g 640x480+0+0 -o "$work/clip.clp"
  echo "$("$build/picture_error" "$work/$name.src.ppm" "$work/result.ppm")" \
    "$(stat -c %s "$work/clip.clp")" \
    "$("$build/picture_error" --neutral "$work/$name.src.ppm" "$work/result.ppm")"
}
printf '%-18s' ''
for s in "${settings[@]}"; do printf '%24s' "$s"; done
printf '\n%-18s' source
for s in "${settings[@]}"; do printf '%24s' "error   bytes grey%"; done
echo
: >"$work/rows"
for src in "$work"/src/*.png; do
  name=$(basename "$src" .png)
  [ "$name" = standard16 ] && continue
  convert "$src" -depth 8 "$work/$name.src.ppm"
  convert_all "$name"
  printf '%-18s' "$name"
  row=$name
  for s in "${settings[@]}"; do
    m=$(measure "$name" "$s")
    row="$row $m"
    read -r e b g <<<"$m"
    printf '%24s' "$(printf '%.2f %7d %5.2f' "$e" "$b" "$g")"
  done
  echo
  echo "$row" >>"$work/rows"
done
awk -v settings="${settings[*]}" '
  BEGIN { n = split(settings, s, " ") }
  {
    for (i = 1; i <= n; ++i) { e[i] += $(3 * i - 1); b[i] += $(3 * i); g[i] = g[i] > $(3 * i + 1) ? g[i] : $(3 * i + 1) }
    im = $2; diff = $11; clips = $14; log_ratio += log(diff / im); count++
    if (clips / im > worst_error) { worst_error = clips / im; worst_error_at = $1 }
    if ($15 / $12 > worst_bytes) { worst_bytes = $15 / $12; worst_bytes_at = $1 }
    if (clips / im > 1 || $15 / $12 > 0.5) missed = missed " " $1
    else if (clips / im > next_error) next_error = clips / im
    if (clips / im <= 1 && $15 / $12 <= 0.5 && $15 / $12 > next_bytes) next_bytes = $15 / $12
  }
  END {
    printf "\nmean over %d sources:\n%-12s %8s %10s %8s\n", count, "setting", "error", "clip bytes", "max grey%"
    for (i = 1; i <= n; ++i) printf "%-12s %8.2f %10d %8.2f\n", s[i], e[i] / count, b[i] / count, g[i]
    printf "\ndiffusion / ImageMagick, error, geometric mean: %.3f (goal <= 0.8)\n", exp(log_ratio / count)
    printf "--for-clips / ImageMagick, error, worst: %.3f at %s (goal <= 1)\n", worst_error, worst_error_at
    printf "--for-clips / diffusion, clip bytes, worst: %.3f at %s (goal <= 0.5)\n", worst_bytes, worst_bytes_at
    if (missed != "") printf "sources that miss a --for-clips goal:%s; over the others the worst are %.3f (error) and %.3f (bytes)\n", missed, next_error, next_bytes
  }' "$work/rows"
