#!/bin/sh
# Starts a private X server, renders the window's screenshots on it with the
# X11 platform, and stops the server again.
# usage: screenshots_under_xvfb.sh <window_screenshots program> <folder>
set -eu
program="$1"
folder="$2"
display_file="$(mktemp)"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -f "$display_file"' EXIT INT TERM

tries=0
while [ ! -s "$display_file" ]; do
  tries=$((tries + 1))
  if [ "$tries" -gt 100 ] || ! kill -0 "$server" 2>/dev/null; then
    echo "Xvfb did not start" >&2
    exit 1
  fi
  sleep 0.1
done

DISPLAY=":$(head -n 1 "$display_file")" QT_QPA_PLATFORM=xcb "$program" "$folder"
