#!/usr/bin/env bash
# Makes the README's screenshots from the real window under Xvfb:
# docs/rubber_band.png, docs/magnifier.png, docs/save_dialog.png,
# docs/error_box.png.
#
#   scripts/screenshots.sh [picture.pcx]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/deps.sh"
. "$root/scripts/configure.sh"
. "$root/scripts/xvfb.sh"
talvex_install "${TALVEX_BUILD_PACKAGES[@]}" xvfb xdotool imagemagick
talvex_configure "$root/build"
cmake --build "$root/build" --target talvex >/dev/null
pic=$(realpath "${1:-$root/data/sample.pcx}")
out="$root/docs"

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
talvex_start_xvfb 640x480 "$work"

# wait_for CONDITION-COMMAND: polls for up to 30 s
wait_for() {
  for _ in $(seq 300); do "$@" && return 0; sleep 0.1; done
  echo "timed out waiting for: $*" >&2
  return 1
}
window_up() { xdotool search --onlyvisible --name Talvex >/dev/null 2>&1; }
# pixel X Y: the screen colour as "r,g,b"
pixel() { import -window root -crop "1x1+$1+$2" -depth 8 txt:- | tail -1 | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/'; }
differs_from() { [ "$(pixel "$1" "$2")" != "$3" ]; }
# screen_sum: a checksum of the whole screen
screen_sum() { import -window root rgb:- | md5sum | cut -d' ' -f1; }
screen_differs_from() { [ "$(screen_sum)" != "$1" ]; }
screen_is() { [ "$(screen_sum)" = "$1" ]; }
shot() { import -window root "$out/$1"; echo "wrote docs/$1"; }

(cd "$work" && exec "$root/build/talvex" "$pic") &
tpid=$!
wait_for window_up
sleep 0.5
before=$(pixel 330 200)
xdotool mousemove 120 90 mousedown 1 mousemove 260 200 mousemove 330 260
wait_for differs_from 330 200 "$before"
shot rubber_band.png
# The wheel, with the button still held: the magnifier at 4x, then 8x with its grid.
plain=$(screen_sum)
xdotool click 4
wait_for screen_differs_from "$plain"
at4=$(screen_sum)
xdotool click 4
wait_for screen_differs_from "$at4"
shot magnifier.png
# 16x, then off: the window is the program's picture again.
xdotool click 4 click 4
wait_for screen_is "$plain"
body=$(pixel 300 190)
xdotool mouseup 1
wait_for differs_from 300 190 "$body"
sleep 0.3
xdotool key Tab
xdotool type --delay 20 "missing/dir/clip.clp"
sleep 0.3
shot save_dialog.png
field=$(pixel 300 205)
xdotool key Return Return
wait_for differs_from 300 205 "$field" || true
sleep 0.3
shot error_box.png
xdotool key Return
sleep 0.3
xdotool key Escape
wait "$tpid"
