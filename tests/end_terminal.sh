#!/usr/bin/env bash
# Ends a run in a real 80x25 terminal (tmux), the window shown by Xvfb: after
# Esc and after the window is closed, the terminal is cleared as the 80x25
# text mode set clears a PC's screen; with standard output piped, nothing at
# all is written.
# Arguments: path to the talvex binary, source directory. Exit 77: skipped.
set -u
export LC_ALL=C.UTF-8
bin=$1
src=$2
. "$src/tests/support/shell.sh"
needs tmux Xvfb xdotool
close_tool=$(dirname "$bin")/x_close_window
. "$src/scripts/xvfb.sh"

sock="talvex_end_$$"
work=$(mktemp -d)
cleanup() {
  tmux -L "$sock" kill-server 2>/dev/null
  [ -n "${piped_pid:-}" ] && kill "$piped_pid" 2>/dev/null
  [ -n "${talvex_xvfb_pid:-}" ] && kill "$talvex_xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
talvex_start_xvfb 640x480 "$work" || exit 1
cp "$src/data/sample.pcx" "$work/pic.pcx"
printf 'set -g status off\n' >"$work/tmux.conf"

pane() { tmux -L "$sock" capture-pane -p; }
pane_shows() { pane | grep -q "$1"; }
end_run() {
  case $1 in
    Esc) xdotool mousemove 320 240 key Escape ;;
    closing) "$close_tool" Talvex ;;
  esac
}

fail=0
for how in Esc closing; do
  if [ $how = closing ] && [ ! -x "$close_tool" ]; then
    echo "no x_close_window next to talvex: closing not tried"
    continue
  fi
  rm -f "$work/rc"
  # `read` keeps the pane open once the program has ended.
  tmux -L "$sock" -f "$work/tmux.conf" new-session -d -x 80 -y 25 \
    "cd '$work'; echo 'left over 1'; echo 'left over 2'; TERM=xterm-256color DISPLAY=$DISPLAY '$bin' pic.pcx; echo \"exit=\$?\" >'$work/rc'; read" ||
    exit 1
  wait_for "the earlier lines" pane_shows "left over 2" &&
    wait_for "the window" window_up &&
    end_run $how &&
    wait_for "the end of the run" test -s "$work/rc" || {
    fail=1
    pane
  }
  if ! grep -qx "exit=0" "$work/rc" 2>/dev/null; then
    echo "FAIL: $how: exit code: $(cat "$work/rc" 2>/dev/null)"
    fail=1
  fi
  if [ -n "$(pane | tr -d ' \n')" ]; then
    echo "FAIL: $how: the terminal was not cleared:"
    pane
    fail=1
  fi
  cursor=$(tmux -L "$sock" display-message -p '#{cursor_x},#{cursor_y}')
  [ "$cursor" = "0,0" ] || { echo "FAIL: $how: cursor at $cursor, not the top left"; fail=1; }
  tmux -L "$sock" kill-session 2>/dev/null
  wait_for "the window to go" window_gone || fail=1
done

# Piped: nothing at all on standard output.
rm -f "$work/rc"
(cd "$work" && { "$bin" pic.pcx; echo $? >"$work/rc"; } | cat >"$work/out") &
piped_pid=$!
if wait_for "the window (piped)" window_up && end_run Esc &&
  wait_for "the end of the piped run" test -s "$work/rc"; then
  wait "$piped_pid"
  piped_pid=
  grep -qx 0 "$work/rc" || { echo "FAIL: piped: exit code $(cat "$work/rc")"; fail=1; }
  [ -s "$work/out" ] && { echo "FAIL: piped output is not empty:"; od -c "$work/out" | head; fail=1; }
else
  fail=1
fi

[ $fail -eq 0 ] && echo "the end of a run clears the terminal, and writes nothing into a pipe"
exit $fail
