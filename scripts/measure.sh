#!/usr/bin/env bash
# Measures the real binary under Xvfb side by side with ImageMagick's `display`
# showing the same picture, in rounds that take turns (Talvex, then display),
# and prints each figure's median and range:
#   start to picture on screen (DAMAGE events, no polling of the program),
#   idle CPU and wake-ups a second (selection loop, open "Save bitmap" dialog),
#   CPU per pointer motion during a drag (2000 XTest motions 1 ms apart),
#   motion to the rubber band's new edge on screen, peak resident memory with
#   the dialog open, and SIGINT (Ctrl+C in the terminal) to exit while idle.
#
#   scripts/measure.sh [picture.pcx]       ROUNDS=15 IDLE_SECONDS=3 SCREEN=800x600 by default
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/deps.sh"
. "$root/scripts/configure.sh"
. "$root/scripts/xvfb.sh"
talvex_install "${TALVEX_BUILD_PACKAGES[@]}" xvfb imagemagick libx11-dev libxdamage-dev libxtst-dev
build="$root/build-measure"
talvex_configure "$build"
cmake --build "$build" --target talvex x_measure >/dev/null
talvex="$build/talvex"
probe="$build/x_measure"

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
cp "${1:-$root/data/sample.pcx}" "$work/measure_pic.pcx"
pic="$work/measure_pic.pcx"
rounds=${ROUNDS:-15}
idle_seconds=${IDLE_SECONDS:-3}
px=${PROBE_X:-100}
py=${PROBE_Y:-100}

talvex_start_xvfb "${SCREEN:-800x600}" "$work"

for r in $(seq "$rounds"); do
  (cd "$work" && "$probe" --drag Talvex "$px" "$py" "$idle_seconds" -- "$talvex" "$pic") \
    | sed "s/^/talvex /" >>"$work/results"
  "$probe" measure_pic "$px" "$py" "$idle_seconds" -- display -geometry +0+0 "$pic" \
    | sed "s/^/display /" >>"$work/results"
  echo "round $r of $rounds" >&2
done

# stats WHO KEY: median, min and max of the figure over the rounds
stats() {
  awk -v who="$1" -v key="$2" '$1 == who && $2 == key {print $3}' "$work/results" | sort -g |
    awk '{a[NR] = $1} END {
      if (NR == 0) { print "-"; exit }
      m = NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2
      printf "%g (%g-%g)", m, a[1], a[NR] }'
}
median() {
  awk -v who="$1" -v key="$2" '$1 == who && $2 == key {print $3}' "$work/results" | sort -g |
    awk '{a[NR] = $1} END { if (NR) print NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'
}
ratio() {
  awk -v a="$(median talvex "$1")" -v b="$(median display "$1")" \
    'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'
}

echo "$rounds rounds, median (range); idle over $idle_seconds s"
printf '%-44s %-26s %-26s %s\n' figure talvex display ratio
row() { printf '%-44s %-26s %-26s %s\n' "$1" "$(stats talvex "$2")" "$(stats display "$3")" "$4"; }
row "start to picture on screen (ms)" start_ms start_ms "$(ratio start_ms)"
row "idle CPU, selection loop (% of a core)" idle_cpu_pct idle_cpu_pct -
row "wake-ups a second, selection loop" idle_wakeups idle_wakeups -
row "idle CPU, window magnifier on (%)" magnifier_cpu_pct - -
row "wake-ups a second, window magnifier on" magnifier_wakeups - -
row "idle CPU, Save bitmap dialog (%)" dialog_cpu_pct - -
row "wake-ups a second, Save bitmap dialog" dialog_wakeups - -
row "CPU per motion during a drag (us)" drag_us - -
row "motion to band edge on screen (ms)" band_ms - -
row "peak resident memory, dialog open (KB)" peak_kb peak_kb "$(ratio peak_kb)"
row "Ctrl+C to exit while idle (ms)" ctrlc_ms - -
row "exit code after Ctrl+C" ctrlc_code - -
