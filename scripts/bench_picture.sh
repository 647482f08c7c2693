#!/usr/bin/env bash
# Times the whole talvex-picture process against ImageMagick's
#   convert SRC -dither FloydSteinberg -remap STANDARD16.png OUT
# on the same 640x480 sources (those of picture_quality.sh), interleaved,
# and prints the medians and their ratio for each source. Then the photos of
# phones and cameras, JPEGs of 12, 24, 48 and 100 megapixels (made here with
# netpbm, row by row), PNGs of 48 and 100 megapixels (8-bit RGB, and 16-bit
# RGBA in Adam7's passes; written by scripts/write_png.py) and a PPM of 48
# megapixels, each converted with --fit and --fill: the median wall time and
# the peak memory (maximum resident set) of the process.
#
#   scripts/bench_picture.sh [build-dir] [rounds]   (default: build-bench, 15 rounds)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/configure.sh"
. "$root/scripts/picture_sources.sh"
build=${1:-$root/build-bench}
rounds=${2:-15}
command -v convert >/dev/null && command -v pnmtojpeg >/dev/null ||
  { echo "ImageMagick and netpbm are needed" >&2; exit 1; }
talvex_configure "$build" -DTALVEX_BENCHMARKS=ON
cmake --build "$build" --target talvex-picture >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
talvex_picture_sources "$work"
PYTHONPATH="$root/scripts" python3 - "$build/talvex-picture" "$work" "$rounds" <<'PY'
import glob, os, statistics, sys
from timing import interleaved

tool, work, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
palette = os.path.join(work, "standard16.png")
sources = sorted(p for p in glob.glob(os.path.join(work, "*.png")) if p != palette)

print(f"median of {rounds} interleaved runs, wall (cpu) in ms")
print(f"{'source':16}{'talvex-picture':>20}{'convert -remap':>20}{'ratio':>8}")
ratios = []
for src in sources:
    commands = {
        "ours": [tool, src, "-o", os.path.join(work, "out.pcx")],
        "im": ["convert", src, "-dither", "FloydSteinberg", "-remap", palette, os.path.join(work, "out.png")],
    }
    wall, cpu = interleaved(commands, rounds, stdout=None)
    w = {k: statistics.median(v) * 1e3 for k, v in wall.items()}
    u = {k: statistics.median(v) * 1e3 for k, v in cpu.items()}
    ratios.append(w["ours"] / w["im"])
    name = os.path.basename(src)[:-4]
    print(f"{name:16}{w['ours']:11.1f} ({u['ours']:5.1f}){w['im']:11.1f} ({u['im']:5.1f}){ratios[-1]:8.2f}")
print(f"geometric mean of the wall ratios: {statistics.geometric_mean(ratios):.2f} (goal <= 1)")
PY
# The photos: a plasma scaled up row by row, as detailed as a JPEG gets big.
convert -size 1000x750 -seed 5 plasma:fractal -depth 8 ppm:"$work/plasma.ppm"
for size in 4000x3000 6000x4000 8000x6000 11520x8640; do
  pamscale -xsize="${size%x*}" -ysize="${size#*x}" "$work/plasma.ppm" >"$work/photo.ppm"
  pnmtojpeg -quality=88 "$work/photo.ppm" >"$work/photo_$size.jpg"
  case $size in
    8000x6000)
      /usr/bin/python3 "$root/scripts/write_png.py" "$work/photo.ppm" "$work/photo_$size.png" 8 0 0
      cp "$work/photo.ppm" "$work/photo_$size.ppm" ;;
    11520x8640)
      /usr/bin/python3 "$root/scripts/write_png.py" "$work/photo.ppm" "$work/photo_$size.png" 8 0 0
      /usr/bin/python3 "$root/scripts/write_png.py" "$work/photo.ppm" \
        "$work/photo_${size}_rgba16_interlaced.png" 16 1 1 ;;
  esac
done
rm "$work/photo.ppm"
python3 - "$build/talvex-picture" "$work" 3 <<'PY'
import glob, os, re, statistics, subprocess, sys, time

tool, work, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
print(f"\nphotos: median of {rounds} runs, wall time and peak memory of the process")
print(f"{'photo':40}{'sizing':>8}{'MB':>8}{'wall ms':>10}{'peak MB':>10}")
def order(p):
    w, h = re.match(r"photo_(\d+)x(\d+)", os.path.basename(p)).groups()
    return (p[-4:], int(w) * int(h), p)
photos = [p for p in glob.glob(os.path.join(work, "photo_[0-9]*")) if p[-4:] in (".jpg", ".png", ".ppm")]
for photo in sorted(photos, key=order):
    for sizing in ("--fit", "--fill"):
        walls, peaks = [], []
        for _ in range(rounds):
            t = time.perf_counter()
            child = subprocess.Popen([tool, photo, sizing, "-o", os.path.join(work, "out.pcx")])
            # This run's own peak, from its resource use as it ends.
            _, status, usage = os.wait4(child.pid, 0)
            walls.append(time.perf_counter() - t)
            assert status == 0, f"{photo} {sizing} failed"
            peaks.append(usage.ru_maxrss / 1024)
        name = os.path.basename(photo)
        mb = os.path.getsize(photo) / 2**20
        print(f"{name:40}{sizing:>8}{mb:8.1f}{statistics.median(walls) * 1e3:10.0f}{max(peaks):10.0f}")
PY
