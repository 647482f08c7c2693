#!/usr/bin/env bash
# Shows the help page in a real 80x25 terminal (tmux) and checks its text and colours.
# Arguments: path to the talvex binary, source directory. Exit 77: skipped (no tmux).
set -u
export LC_ALL=C.UTF-8
bin=$1
. "$2/tests/support/shell.sh"
needs tmux

sock="talvex_help_$$"
work=$(mktemp -d)
trap 'tmux -L "$sock" kill-server 2>/dev/null; rm -rf "$work"' EXIT
printf 'set -g status off\n' >"$work/tmux.conf"

# `read` keeps the pane open once the program has ended.
tmux -L "$sock" -f "$work/tmux.conf" new-session -d -x 80 -y 25 \
  "TERM=xterm-256color '$bin' -?; echo \"exit=\$?\" >'$work/rc'; read" || exit 1

deadline=$((SECONDS + 30))
until [ -s "$work/rc" ] && tmux -L "$sock" capture-pane -p | grep -q "afterwards you write it"; do
  if [ $SECONDS -ge $deadline ]; then
    echo "the help page did not appear"
    tmux -L "$sock" capture-pane -p
    exit 1
  fi
  sleep 0.1
done

tmux -L "$sock" capture-pane -e -p >"$work/colour.txt"
tmux -L "$sock" capture-pane -p >"$work/plain.txt"
esc=$'\e'
fail=0
check() {  # check <description> <row> <extended regex> <file>
  if ! sed -n "$2p" "$4" | grep -Eq -- "$3"; then
    echo "FAIL: $1 (row $2)"
    sed -n "$2p" "$4" | cat -v
    fail=1
  fi
}

grep -qx "exit=0" "$work/rc" || { echo "FAIL: exit code: $(cat "$work/rc")"; fail=1; }
check "red top edge from column 5" 1 "^($esc\[[0-9;]*m)* {4}$esc\[31m▄{72}" "$work/colour.txt"
check "red side, white letters" 3 "$esc\[31m {4}█ *$esc\[97m[▀▄█]" "$work/colour.txt"
check "red bottom edge" 9 "█{72}" "$work/plain.txt"
check "light red on red in the drips" 10 "$esc\[91m$esc\[41m[▀▄█]" "$work/colour.txt"
check "title" 14 "^ {25}· ·↔↔◄ Help for Talvex ►↔↔· ·$" "$work/plain.txt"
check "white program name in the title" 14 "$esc\[97mTalvex " "$work/colour.txt"
check "red question" 16 "$esc\[31m *Why do I have to use Talvex\?" "$work/colour.txt"
check "question at column 3" 16 "^  Why do I have to use Talvex\?$" "$work/plain.txt"
check "grey answer" 17 "$esc\[37mYou have to use Talvex, because it turns your clipart images into very small" "$work/colour.txt"
check "last text line" 23 "^   and then afterwards you write it in your article \(e\.g\. ~CLIP\.CLP,C,C~\)\.$" "$work/plain.txt"
check "empty row 24" 24 "^$" "$work/plain.txt"

[ $fail -eq 0 ] && echo "help page shown correctly"
exit $fail
