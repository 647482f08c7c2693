#!/usr/bin/env bash
# Sourced by the scripts that drive the real window.

# talvex_start_xvfb WIDTHxHEIGHT DIR: starts a private Xvfb in the background,
# letting the server pick a free display number (written to DIR/display), and
# exports DISPLAY for it. Its pid is in talvex_xvfb_pid; returns 1 if it did
# not come up within 30 s. -noreset: a server that resets when its last client
# leaves turns away the next one to connect during the reset.
talvex_start_xvfb() {
  local file=$2/display
  Xvfb -displayfd 3 -noreset -screen 0 "$1x24" -nolisten tcp 3>"$file" >/dev/null 2>&1 &
  talvex_xvfb_pid=$!
  for _ in $(seq 300); do
    [ -s "$file" ] && break
    kill -0 "$talvex_xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$file" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(head -1 "$file")"
}
