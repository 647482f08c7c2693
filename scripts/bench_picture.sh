#!/usr/bin/env bash
# Times the whole talvex-picture process against ImageMagick's
#   convert SRC -dither FloydSteinberg -remap STANDARD16.png OUT
# on the same 640x480 sources (those of picture_quality.sh), interleaved,
# and prints the medians and their ratio for each source.
#
#   scripts/bench_picture.sh [build-dir] [rounds]   (default: build-bench, 15 rounds)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/configure.sh"
. "$root/scripts/picture_sources.sh"
build=${1:-$root/build-bench}
rounds=${2:-15}
command -v convert >/dev/null || { echo "ImageMagick is needed" >&2; exit 1; }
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
