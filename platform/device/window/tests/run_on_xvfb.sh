#!/bin/bash
# Runs a command on its own virtual X display, the same with or without a desktop session.
# Listing a test executable's cases needs no display. Status 77 (skipped) without xvfb-run.
set -u
for arg in "$@"; do
  if [[ "$arg" == --gtest_list_tests ]]; then exec "$@"; fi
done
if ! command -v xvfb-run >/dev/null; then
  echo "skipped: xvfb-run is not installed (Debian package xvfb)"
  exit 77
fi
unset WAYLAND_DISPLAY
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" "$@"
