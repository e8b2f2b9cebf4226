#!/bin/sh
# Runs a command on a virtual X server of its own: WithXvfb.sh WIDTHxHEIGHT COMMAND [ARG...]
# The server picks a free display itself, so that runs in parallel never race for one number.
# Status: the command's; 1 when Xvfb is not installed (scripts/setup installs it); 77, with a
# line starting "SKIPPED", when it is installed but no server could be started.
set -u
screen=$1
shift
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb not found: scripts/setup installs it (package xvfb)" >&2
  exit 1
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/zan-xvfb-XXXXXX") || exit 1
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
# The server writes its display number once it takes clients; a loaded machine may be slow.
waited=0
while [ ! -s "$work/display" ]; do
  if ! kill -0 "$server" 2>/dev/null || [ "$waited" -ge 600 ]; then
    echo "SKIPPED: no X server could be started:"
    cat "$work/xvfb.log"
    kill "$server" 2>/dev/null
    rm -rf "$work"
    exit 77
  fi
  sleep 0.05
  waited=$((waited + 1))
done
DISPLAY=":$(cat "$work/display")"
export DISPLAY
"$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -rf "$work"
exit "$status"
