#!/usr/bin/env bash
# Measures the real binary under Xvfb beside ImageMagick's `display` showing the
# same picture: time from start to the picture on screen (median of 5 runs),
# CPU while idle 10 s in the selection loop and 10 s in the open "Save bitmap"
# dialog, and peak resident memory. Prints a table.
#
#   scripts/measure.sh [picture.pcx]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/deps.sh"
. "$root/scripts/configure.sh"
. "$root/scripts/xvfb.sh"
talvex_install "${TALVEX_BUILD_PACKAGES[@]}" xvfb xdotool imagemagick libx11-dev
talvex_configure "$root/build"
cmake --build "$root/build" --target talvex x_first_frame >/dev/null
talvex="$root/build/talvex"
probe="$root/build/x_first_frame"

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
cp "${1:-$root/data/sample.pcx}" "$work/measure_pic.pcx"
pic="$work/measure_pic.pcx"
idle_seconds=${IDLE_SECONDS:-10}
px=${PROBE_X:-100}
py=${PROBE_Y:-100}

talvex_start_xvfb 800x600 "$work"

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
peak_kb() { awk '/VmHWM/ {print $2}' "/proc/$1/status"; }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# start_time NAME -- command: prints ms to picture, leaves pid in $work/pid
start_time() {
  local name=$1; shift; shift
  "$probe" "$name" "$px" "$py" -- "$@" 2>"$work/pid"
}

# idle_cpu PID: percent of one core used over idle_seconds
idle_cpu() {
  local pid=$1 a b
  a=$(cpu_ticks "$pid")
  sleep "$idle_seconds"
  b=$(cpu_ticks "$pid")
  awk -v d=$((b - a)) -v t="$ticks" -v s="$idle_seconds" 'BEGIN {printf "%.2f", 100 * d / t / s}'
}

measure() {
  local label=$1 name=$2; shift 2
  local times=() pid t
  for _ in 1 2 3 4 5; do
    t=$(start_time "$name" -- "$@")
    pid=$(head -1 "$work/pid")
    times+=("$t")
    kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
    sleep 0.3
  done
  local start_ms
  start_ms=$(printf '%s\n' "${times[@]}" | median)
  start_time "$name" -- "$@" >/dev/null
  pid=$(head -1 "$work/pid")
  sleep 1
  local cpu_loop cpu_dialog="n/a"
  cpu_loop=$(idle_cpu "$pid")
  if [ "$label" = talvex ]; then
    local win x y
    win=$(xdotool search --onlyvisible --name Talvex | head -1)
    eval "$(xdotool getwindowgeometry --shell "$win")"
    xdotool mousemove $((X + 100)) $((Y + 100)) mousedown 1 mousemove $((X + 200)) $((Y + 180)) mouseup 1
    sleep 1
    cpu_dialog=$(idle_cpu "$pid")
  fi
  local peak
  peak=$(peak_kb "$pid")
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
  echo "$label $start_ms $cpu_loop $cpu_dialog $peak"
}

t=$(measure talvex Talvex "$talvex" "$pic")
d=$(measure display measure_pic display -geometry +0+0 "$pic")
read -r _ t_start t_loop t_dialog t_peak <<<"$t"
read -r _ d_start d_loop _ d_peak <<<"$d"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
printf '%-34s %12s %12s %8s\n' "figure" "talvex" "display" "ratio"
printf '%-34s %12s %12s %8s\n' "start to picture on screen (ms)" "$t_start" "$d_start" "$(ratio "$t_start" "$d_start")"
printf '%-34s %12s %12s %8s\n' "idle CPU, selection loop (%)" "$t_loop" "$d_loop" "-"
printf '%-34s %12s %12s %8s\n' "idle CPU, Save bitmap dialog (%)" "$t_dialog" "-" "-"
printf '%-34s %12s %12s %8s\n' "peak resident memory (KB)" "$t_peak" "$d_peak" "$(ratio "$t_peak" "$d_peak")"
