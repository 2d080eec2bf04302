# Sourced by the real-window test scripts: failing with the program stopped, moving the script onto
# a fresh virtual X display, finding the program's window and waiting for the program to end.
# A script keeps the program's process id in $pid.

# Fails the test, stopping the program first.
fail() {
  echo "FAIL: $*"
  [[ -n "${pid:-}" ]] && kill "$pid" 2>/dev/null
  exit 1
}

# Skips the test (status 77) without xvfb-run, except in CI; fails it when one of the TOOLs is
# missing.
need_tools() {
  if ! command -v xvfb-run >/dev/null; then
    [[ -n "${CI:-}" ]] && fail "xvfb-run is not installed, and CI does not skip the real-window tests"
    echo "skipped: xvfb-run is not installed (Debian package xvfb)"
    exit 77
  fi
  local tool
  for tool in setxkbmap "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (Debian packages x11-xkb-utils, xdotool, imagemagick)"
  done
}

# Runs the calling script again on a virtual display of SIZE (e.g. 1280x1024), its arguments after
# "--on-display". Never returns. The display's keymap is told to leave Ctrl+Alt+F-keys alone: by
# default the X server takes them for switching consoles and no window ever sees the press.
rerun_on_virtual_display() {
  local size=$1
  shift
  unset WAYLAND_DISPLAY
  exec xvfb-run -a -s "-screen 0 ${size}x24 -nolisten tcp -noreset" \
    /bin/bash -c 'setxkbmap -option srvrkeys:none || exit 1; exec "$@"' keymap "$0" --on-display "$@"
}

# Sets $window to the visible window titled TITLE (within 15 s) and focuses it; LOG is the
# program's output, shown when no window comes.
find_window() {
  window=$(timeout 15 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1)
  [[ -n "$window" ]] || fail "no window titled '$1' appeared: $(cat "$2")"
  xdotool windowfocus --sync "$window" || fail "cannot focus the window"
}

# Waits up to SECONDS for the program to end and sets $status; WHAT names it in the failure.
wait_for_end() {
  local tenth
  for (( tenth = 0; tenth < $1 * 10; ++tenth )); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "$2 did not end within $1 s"
  wait "$pid"
  status=$?
  pid=
}
