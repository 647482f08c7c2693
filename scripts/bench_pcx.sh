#!/usr/bin/env bash
# Times Talvex's PCX reader (talvex_bench: whole load and decoding alone) and
# netpbm's pcxtoppm on the same ~160 KB 640x480 16-colour picture (made by
# make_bench_pcx), and prints
# the ratio. pcxtoppm runs as a process (start-up included), its output to /dev/null.
#
#   scripts/bench_pcx.sh [build-dir]     (default: build-bench, its own optimised build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/configure.sh"
build=${1:-$root/build-bench}
command -v pcxtoppm >/dev/null || { echo "pcxtoppm not installed" >&2; exit 1; }
talvex_configure "$build" -DTALVEX_BENCHMARKS=ON
cmake --build "$build" --target talvex_bench make_bench_pcx >/dev/null
[ -x "$build/talvex_bench" ] || { echo "Google Benchmark (libbenchmark-dev) not installed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
json=$work/bench.json
"$build/make_bench_pcx" "$work/picture.pcx"
"$build/talvex_bench" --benchmark_filter='BM_LoadPcx|BM_DecodeBuffer' \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=json >"$json"
PYTHONPATH="$root/scripts" python3 - "$json" "$work/picture.pcx" <<'PY'
import json, os, statistics, sys
from timing import interleaved

runs = {b["run_name"]: b for b in json.load(open(sys.argv[1]))["benchmarks"]
        if b.get("aggregate_name") == "median"}
pic = sys.argv[2]
walls, cpus = interleaved({"pcxtoppm": ["pcxtoppm", pic]}, 30)
cpu = statistics.mean(cpus["pcxtoppm"])
wall = statistics.median(walls["pcxtoppm"])

def us(b, key):  # benchmark times are in microseconds
    return b[key]

print(f"picture: {pic}, {os.path.getsize(pic)} bytes")
print(f"{'':28}{'wall':>12}{'cpu':>12}")
for name in ("BM_LoadPcx", "BM_DecodeBuffer"):
    b = runs[name]
    print(f"{name + ' (median)':28}{us(b, 'real_time'):>9.0f} us{us(b, 'cpu_time'):>9.0f} us")
print(f"{'pcxtoppm (median of 30)':28}{wall * 1e6:>9.0f} us{cpu * 1e6:>9.0f} us")
load = runs["BM_LoadPcx"]
print(f"ratio pcxtoppm / LoadPcx: {wall * 1e6 / us(load, 'real_time'):.1f}x wall, "
      f"{cpu * 1e6 / us(load, 'cpu_time'):.1f}x cpu")
PY
