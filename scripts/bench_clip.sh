#!/usr/bin/env bash
# Times `talvex-clip cut` of the full screen from the ~160 KB 640x480 picture
# (made by make_bench_pcx) against netpbm's pipeline for the same crop,
# `pcxtoppm | pamcut`, each as whole processes in one run (start-up included,
# output to /dev/null), and prints the medians and their ratio.
#
#   scripts/bench_clip.sh [build-dir]     (default: build-bench, its own optimised build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/configure.sh"
build=${1:-$root/build-bench}
command -v pcxtoppm >/dev/null && command -v pamcut >/dev/null || { echo "netpbm not installed" >&2; exit 1; }
talvex_configure "$build" -DTALVEX_BENCHMARKS=ON
cmake --build "$build" --target talvex-clip make_bench_pcx >/dev/null
[ -x "$build/talvex-clip" ] || { echo "talvex-clip not built (libpng-dev not installed)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/make_bench_pcx" "$work/picture.pcx"
python3 - "$build/talvex-clip" "$work/picture.pcx" <<'PY'
import os, resource, statistics, subprocess, sys, time

clip, pic = sys.argv[1], sys.argv[2]
commands = {
    "talvex-clip cut": [clip, "cut", pic, "-g", "640x480+0+0"],
    "pcxtoppm | pamcut": ["sh", "-c", 'pcxtoppm "$0" | pamcut -left 0 -top 0 -width 640 -height 480', pic],
}
walls = {name: [] for name in commands}
cpus = {name: [] for name in commands}

def used():
    r = resource.getrusage(resource.RUSAGE_CHILDREN)
    return r.ru_utime + r.ru_stime

for _ in range(30):  # interleaved, so that both see the same machine
    for name, argv in commands.items():
        c, t = used(), time.perf_counter()
        subprocess.run(argv, stdout=subprocess.DEVNULL, check=True)
        walls[name].append(time.perf_counter() - t)
        cpus[name].append(used() - c)
print(f"picture: {os.path.getsize(pic)} bytes, full-screen crop, median of 30 runs")
print(f"{'':20}{'wall':>10}{'cpu':>10}")
for name in commands:
    print(f"{name:20}{statistics.median(walls[name]) * 1e3:7.1f} ms{statistics.mean(cpus[name]) * 1e3:7.1f} ms")
ours, theirs = "talvex-clip cut", "pcxtoppm | pamcut"
print(f"talvex-clip / netpbm: {statistics.median(walls[ours]) / statistics.median(walls[theirs]):.2f} wall, "
      f"{statistics.mean(cpus[ours]) / statistics.mean(cpus[theirs]):.2f} cpu")
PY
