#!/usr/bin/env bash
# Times `talvex-clip cut` of the full screen against netpbm's pipeline for the
# same crop, `pcxtoppm | pamcut`, each as whole processes (start-up included,
# output to /dev/null), interleaved so that all see the same machine, on the
# busy ~170 KB 640x480 picture (made by make_bench_pcx) and on the sample
# picture; prints the medians and their ratios. BEFORE, when given, is another
# talvex-clip binary (an older build) timed in the same rounds.
#
#   scripts/bench_clip.sh [build-dir [BEFORE]]   (default: build-bench, its own optimised build)
#   ROUNDS=30 (default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/configure.sh"
build=${1:-$root/build-bench}
before=${2:-}
command -v pcxtoppm >/dev/null && command -v pamcut >/dev/null || { echo "netpbm not installed" >&2; exit 1; }
talvex_configure "$build" -DTALVEX_BENCHMARKS=ON
cmake --build "$build" --target talvex-clip make_bench_pcx >/dev/null
[ -x "$build/talvex-clip" ] || { echo "talvex-clip not built (libpng-dev not installed)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/make_bench_pcx" "$work/picture.pcx"
PYTHONPATH="$root/scripts" python3 - "${ROUNDS:-30}" "$build/talvex-clip" "$before" "$work/picture.pcx" "$root/data/sample.pcx" <<'PY'
import os, statistics, sys
from timing import interleaved

rounds, clip, before, pictures = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4:]

for pic in pictures:
    commands = {"talvex-clip cut": [clip, "cut", pic, "-g", "640x480+0+0", "-o", "/dev/null"]}
    if before:
        commands["before: cut"] = [before, "cut", pic, "-g", "640x480+0+0", "-o", "/dev/null"]
    commands["pcxtoppm | pamcut"] = ["sh", "-c", 'pcxtoppm "$0" | pamcut -left 0 -top 0 -width 640 -height 480 >/dev/null', pic]
    walls, cpus = interleaved(commands, rounds)
    print(f"{os.path.basename(pic)}: {os.path.getsize(pic)} bytes, full-screen crop, median of {rounds} runs")
    print(f"{'':20}{'wall':>10}{'cpu':>10}{'wall / netpbm':>16}")
    theirs = statistics.median(walls["pcxtoppm | pamcut"])
    for name in commands:
        wall = statistics.median(walls[name])
        print(f"{name:20}{wall * 1e3:7.1f} ms{statistics.mean(cpus[name]) * 1e3:7.1f} ms{wall / theirs:13.2f}")
PY
