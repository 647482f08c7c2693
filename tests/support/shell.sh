#!/usr/bin/env bash
# Sourced by the script tests (tests/*.sh): the helpers they share. A test
# sets `work` (its scratch folder) and `fail=0` before it uses them.

# needs TOOL...: ends the test as skipped (exit 77) when a tool is missing.
needs() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$tool not found: skipped"; exit 77; }
  done
}

# bad MESSAGE...: reports a failure; the test goes on and fails at its end.
bad() {
  echo "FAIL: $*"
  fail=1
}

# run_checked <name> <exit code> <command...>: runs the command (no standard
# input, 60 s at most), its output in "$work/out" and its messages in
# "$work/err", and checks its exit code.
run_checked() {
  local name=$1 want=$2
  shift 2
  timeout 60 "$@" </dev/null >"$work/out" 2>"$work/err"
  local got=$?
  [ "$got" = "$want" ] || bad "$name: exit $got, not $want ($(cat "$work/err"))"
}

# expect <name> <exit code> <text in the message, or ""> <command...>: runs the
# command as run_checked does and checks that its message names the text.
expect() {
  local name=$1 want=$2 text=$3
  shift 3
  run_checked "$name" "$want" "$@"
  [ -z "$text" ] || grep -qF -- "$text" "$work/err" || bad "$name: message '$(cat "$work/err")' lacks '$text'"
}

# expect_exactly <name> <exit code> <message, or ""> <command...>: as expect,
# but the command's messages must be exactly the message (none for "").
expect_exactly() {
  local name=$1 want=$2 text=$3
  shift 3
  run_checked "$name" "$want" "$@"
  [ "$(cat "$work/err")" = "$text" ] || bad "$name: said '$(cat "$work/err")', not '$text'"
}

# wait_for DESCRIPTION COMMAND...: polls the command for up to 60 s; says what
# it waited for when the time runs out.
wait_for() {
  local what=$1 deadline=$((SECONDS + 60))
  shift
  until "$@"; do
    if [ $SECONDS -ge $deadline ]; then
      echo "timed out: $what"
      return 1
    fi
    sleep 0.1
  done
}

# Whether Talvex's window is shown on $DISPLAY.
window_up() { xdotool search --onlyvisible --name Talvex >/dev/null 2>&1; }
window_gone() { ! window_up; }
