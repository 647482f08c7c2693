#!/usr/bin/env bash
# Times `talvex-clip cut` of the full screen from the ~160 KB 640x480 picture
# (made by make_bench_pcx) against netpbm's pipeline for the same crop,
# `pcxtoppm | pamcut`, each as whole processes in one run (start-up included,
# output to /dev/null), and prints the medians and their ratio.
#
#   scripts/bench_clip.sh [build-dir]     (default: build, configured as RelWithDebInfo)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/configure.sh"
build=${1:-$root/build}
command -v pcxtoppm >/dev/null && command -v pamcut >/dev/null || { echo "netpbm not installed" >&2; exit 1; }
talvex_configure "$build" -DTALVEX_BENCHMARKS=ON
cmake --build "$build" --target talvex-clip make_bench_pcx >/dev/null
[ -x "$build/talvex-clip" ] || { echo "talvex-clip not built (libpng-dev not installed)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/make_bench_pcx" "$work/picture.pcx"
python3 - "$build/talvex-clip" "$work/picture.pcx" <<'PY'
import os, statistics, subprocess, sys, time

clip, pic = sys.argv[1], sys.argv[2]
commands = {
    "talvex-clip cut": [clip, "cut", pic, "-g", "640x480+0+0"],
    "pcxtoppm | pamcut": ["sh", "-c", 'pcxtoppm "$0" | pamcut -left 0 -top 0 -width 640 -height 480', pic],
}
walls = {name: [] for name in commands}
for _ in range(30):  # interleaved, so that both see the same machine
    for name, argv in commands.items():
        t = time.perf_counter()
        subprocess.run(argv, stdout=subprocess.DEVNULL, check=True)
        walls[name].append(time.perf_counter() - t)
print(f"picture: {os.path.getsize(pic)} bytes, full-screen crop, median of 30 runs")
for name, w in walls.items():
    print(f"{name:20}{statistics.median(w) * 1e3:8.1f} ms")
ratio = statistics.median(walls["talvex-clip cut"]) / statistics.median(walls["pcxtoppm | pamcut"])
print(f"talvex-clip / netpbm: {ratio:.2f}")
PY
