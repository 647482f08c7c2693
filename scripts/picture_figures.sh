#!/usr/bin/env bash
# Makes the pictures of talvex-picture beside ImageMagick's
# `convert SRC -dither FloydSteinberg -remap STANDARD16.png`, at 100 %:
#   docs/picture_side_by_side.png   source, ImageMagick, Talvex (rose: scaled to 640x480)
#   docs/picture_dark_gradient.png  source, ImageMagick, Talvex (a dark gradient)
#   docs/picture_grey.png           source, ImageMagick, Talvex (a black-and-white
#                                   photo, python3-skimage's camera; else a grey rose)
#   docs/picture_for_clips.png      source, diffusion, --for-clips (a photo)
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
[ -f "$work/photo_camera.png" ] ||
  convert "$work/rose.png" -colorspace Gray -type TrueColor "$work/photo_camera.png"
[ -f "$work/photo_chelsea.png" ] || cp "$work/rose.png" "$work/photo_chelsea.png"
# Writes $work/NAME.ARGS.png: talvex-picture's result with ARGS (none: ImageMagick's).
result() {
  local name=$1
  shift
  if [ $# = 0 ]; then
    convert "$work/$name.png" -dither FloydSteinberg -remap "$work/standard16.png" "$work/$name.im.png"
    return
  fi
  "$build/talvex-picture" "$work/$name.png" "$@" -o "$work/t.pcx"
  pcxtoppm "$work/t.pcx" 2>/dev/null | pnmtopng >"$work/$name.$*.png"
}
# Three crops of the same place side by side, 8 pixels of white between them:
# the source, then the results with the two settings given (im: ImageMagick's).
figure() {
  local name=$1 crop=$2 out=$3 a=$4 b=$5
  result "$name" ${a/#im/}
  result "$name" ${b/#im/}
  convert -background white \( "$work/$name.png" -depth 8 -crop "$crop" \) \
    \( "$work/$name.$a.png" -crop "$crop" \) \( "$work/$name.$b.png" -crop "$crop" \) \
    +repage -bordercolor white -border 4 +append -strip "$out"
}
figure rose 200x150+220+150 "$root/docs/picture_side_by_side.png" im --dither=diffusion
figure dark_gradient 200x100+320+190 "$root/docs/picture_dark_gradient.png" im --dither=diffusion
figure photo_camera 200x150+220+100 "$root/docs/picture_grey.png" im --dither=diffusion
figure photo_chelsea 200x150+220+120 "$root/docs/picture_for_clips.png" --dither=diffusion --for-clips
echo "wrote docs/picture_side_by_side.png, picture_dark_gradient.png, picture_grey.png and picture_for_clips.png"
