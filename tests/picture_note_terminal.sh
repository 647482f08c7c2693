#!/usr/bin/env bash
# Talvex names what it shows, in a real terminal (tmux) with the window shown
# by Xvfb: a picture of another layout gets one line on standard error while
# the window is up, and the same line again after the run has cleared the
# terminal; a picture shown as it is gets none. The exit code is Esc's, 0.
# Arguments: path to the talvex binary, source directory. Exit 77: skipped.
set -u
export LC_ALL=C.UTF-8
bin=$1
src=$2
. "$src/tests/support/shell.sh"
needs tmux Xvfb xdotool convert
. "$src/scripts/xvfb.sh"

sock="talvex_note_$$"
work=$(mktemp -d)
cleanup() {
  tmux -L "$sock" kill-server 2>/dev/null
  [ -n "${talvex_xvfb_pid:-}" ] && kill "$talvex_xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
talvex_start_xvfb 640x480 "$work" || exit 1
cp "$src/data/sample.pcx" "$work/as_is.pcx"
convert -size 800x600 xc:'#aa0000' -colors 16 -type palette PCX:"$work/PIC.PCX"
printf 'set -g status off\n' >"$work/tmux.conf"

pane() { tmux -L "$sock" capture-pane -p -J; }

line="talvex: PIC.PCX is 8 bits in 1 plane, 800x600: Talvex shows 640x480 pictures of 4 planes x 1 bit; convert it: talvex-picture PIC.PCX -o PIC16.PCX"
fail=0
for picture in PIC.PCX as_is.pcx; do
  rm -f "$work/rc"
  tmux -L "$sock" -f "$work/tmux.conf" new-session -d -x 200 -y 25 \
    "cd '$work'; TERM=xterm-256color DISPLAY=$DISPLAY '$bin' $picture; echo \"exit=\$?\" >'$work/rc'; read" ||
    exit 1
  if wait_for "the window ($picture)" window_up; then
    before=$(pane | sed '/^$/d')
    xdotool mousemove 320 240 key Escape
    wait_for "the end of the run ($picture)" test -s "$work/rc" || fail=1
  else
    fail=1
    before=
  fi
  grep -qx "exit=0" "$work/rc" 2>/dev/null || { echo "FAIL: $picture: $(cat "$work/rc" 2>/dev/null)"; fail=1; }
  if [ $picture = PIC.PCX ]; then
    [ "$before" = "$line" ] || { echo "FAIL: while the window is up: '$before'"; fail=1; }
    pane | grep -qxF "$line" || { echo "FAIL: the line is not on the terminal after the run:"; pane; fail=1; }
  else
    [ -z "$before" ] || { echo "FAIL: a picture shown as it is got: '$before'"; fail=1; }
    [ -z "$(pane | tr -d ' \n')" ] || { echo "FAIL: a picture shown as it is left text:"; pane; fail=1; }
  fi
  tmux -L "$sock" kill-session 2>/dev/null
  wait_for "the window to go" window_gone || fail=1
done
[ $fail -eq 0 ] && echo "talvex names a picture of another layout while the window is up and again after the run"
exit $fail
