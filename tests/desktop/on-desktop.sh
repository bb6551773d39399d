#!/bin/sh
# Runs a program on a desktop of its own, as staff see the program: a virtual X
# display of 1366 by 768 with the openbox window manager, so windows get real
# frames and the fonts that stand in for missing ones. Cleans up after itself.
# Usage: on-desktop.sh PROGRAM [ARGUMENT...]; exits with the program's status,
# or 77 (skipped) when Xvfb or openbox is not installed.
set -eu

for tool in Xvfb openbox; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "on-desktop: $tool is not installed (scripts/setup.sh installs it); skipped" >&2
    exit 77
  fi
done

work=$(mktemp -d)
xvfb_pid=""
openbox_pid=""
cleanup() {
  [ -n "$openbox_pid" ] && kill "$openbox_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "$openbox_pid" ] && wait "$openbox_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

# Xvfb picks a free display and writes its number once it takes connections.
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!

# Waits up to ten seconds for a condition.
wait_for() {
  tries=0
  until eval "$1"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$2" 2>/dev/null; then return 1; fi
    sleep 0.1
  done
}

if ! wait_for '[ -s "$work/display" ]' "$xvfb_pid"; then
  echo "on-desktop: Xvfb did not start" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY

# openbox runs the startup command once it manages the screen. An empty but
# well-formed configuration: with none it puts up a box about a syntax error,
# which would stand over the windows looked at.
printf '<?xml version="1.0"?>\n<openbox_config xmlns="http://openbox.org/3.4/rc"/>\n' >"$work/rc.xml"
HOME="$work" openbox --config-file "$work/rc.xml" --startup "touch $work/openbox-ready" >"$work/openbox.log" 2>&1 &
openbox_pid=$!
if ! wait_for '[ -e "$work/openbox-ready" ]' "$openbox_pid"; then
  echo "on-desktop: openbox did not start" >&2
  cat "$work/openbox.log" >&2
  exit 1
fi

QT_QPA_PLATFORM=xcb
export QT_QPA_PLATFORM
status=0
"$@" || status=$?
exit "$status"
