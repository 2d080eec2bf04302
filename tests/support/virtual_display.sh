# Sourced by the real-window test scripts: moving the script onto a fresh virtual X display,
# starting a window manager, opening the program's window, pressing keys and looking at it,
# failing with the program stopped and waiting for the program to end. A script keeps the
# program's process id in $pid, its window in $window and its output folder in $out.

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

# The start of every real-window test script, given the script's own arguments:
#   on_virtual_display SIZE "USAGE" "TOOL..." "$@"
# Started by hand or by CTest, it checks the arguments against USAGE (one word an argument; a last
# word in brackets, such as [KEY...], allows more), skips or fails without xvfb-run or a TOOL as
# need_tools does, empties the folder given as the argument that USAGE calls OUTPUT_DIR, and runs
# the script again on a fresh virtual display of SIZE. There it returns at once: the script's
# arguments then follow "--on-display".
on_virtual_display() {
  local size=$1 usage=$2 tools=$3
  shift 3
  [[ "${1:-}" == --on-display ]] && return
  local words word required=0 more='' output=0
  read -ra words <<<"$usage"
  for word in "${words[@]}"; do
    if [[ "$word" == \[* ]]; then more=yes; else required=$((required + 1)); fi
    [[ "$word" == OUTPUT_DIR ]] && output=$required
  done
  if (( $# < required )) || { [[ -z "$more" ]] && (( $# > required )); }; then
    echo "usage: $0 $usage"
    exit 2
  fi
  # shellcheck disable=SC2086  # the tools are one word each
  need_tools $tools
  if (( output > 0 )); then
    mkdir -p "${!output}" && rm -rf "${!output:?}"/*
  fi
  rerun_on_virtual_display "$size" "$@"
}

# Starts openbox, a window manager (for what only a managed window does, such as fullscreen), and
# waits until it names the current desktop; its process id goes into $window_manager, its output
# into LOG.
start_window_manager() {
  openbox --sm-disable >"$1" 2>&1 &
  window_manager=$!
  local tenth
  for (( tenth = 0; tenth < 100; ++tenth )); do
    xdotool get_desktop >/dev/null 2>&1 && return
    sleep 0.1
  done
  fail "the window manager did not start: $(cat "$1")"
}

# Starts COMMAND... in the background with its output in LOG, keeps its process id in $pid and
# waits for its window titled TITLE (find_window). A command that must run in another folder or
# with variables of its own is given as env -C DIR VARIABLE=VALUE ... PROGRAM.
open_window() {
  local title=$1 log=$2
  shift 2
  "$@" >"$log" 2>&1 &
  pid=$!
  find_window "$title" "$log"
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

# Presses the KEYs in the window that has the focus, then gives the program $press_pause seconds
# (0.3 unless the script says otherwise) to act on them.
press() {
  xdotool key --clearmodifiers "$@"
  sleep "${press_pause:-0.3}"
}

# The window's title.
title() { xdotool getwindowname "$window"; }

# A screenshot of the window into $out/NAME.png.
shot() { import -window "$window" "$out/$1.png" || fail "no screenshot $1"; }

# How many pixels of two pictures differ.
differing() { compare -metric AE "$1" "$2" null: 2>&1; }
