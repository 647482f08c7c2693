#!/usr/bin/env bash
# Makes the README's pictures of talvex-picture beside ImageMagick's
# `convert SRC -dither FloydSteinberg -remap STANDARD16.png`, at 100 %:
#   docs/picture_side_by_side.png   source, ImageMagick, Talvex (rose: scaled to 640x480)
#   docs/picture_dark_gradient.png  source, ImageMagick, Talvex (a dark gradient)
#
#   scripts/picture_figures.sh [build-dir]   (default: build-bench)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/configure.sh"
. "$root/scripts/picture_sources.sh"
build=${1:-$root/build-bench}
talvex_configure "$build" -DTALVEX_BENCHMARKS=ON
cmake --build "$build" --target talvex-picture >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
talvex_picture_sources "$work"
# Three crops of the same place side by side, 8 pixels of white between them.
figure() {
  local name=$1 crop=$2 out=$3
  convert "$work/$name.png" -dither FloydSteinberg -remap "$work/standard16.png" "$work/im.png"
  "$build/talvex-picture" "$work/$name.png" -o "$work/t.pcx"
  pcxtoppm "$work/t.pcx" 2>/dev/null | pnmtopng >"$work/t.png"
  convert -background white \( "$work/$name.png" -depth 8 -crop "$crop" \) \
    \( "$work/im.png" -crop "$crop" \) \( "$work/t.png" -crop "$crop" \) \
    +repage -bordercolor white -border 4 +append -strip "$out"
}
figure rose 200x150+220+150 "$root/docs/picture_side_by_side.png"
figure dark_gradient 200x100+320+190 "$root/docs/picture_dark_gradient.png"
echo "wrote docs/picture_side_by_side.png and docs/picture_dark_gradient.png"
