#!/bin/bash
# Every kind of wait, ended from outside: each program is started in a real window on a virtual X
# display, driven by key presses to the wait, and then its window's close button is pressed (or
# Ctrl+C sent, as a terminal does: SIGINT). It must end within 10 s with status 130.
# Usage: window_close_test.sh PRESS_CLOSE_BUTTON_HELPER PROGRAM_DIR...   (status 77: skipped)
set -u
# Job control on: without it, programs started in the background would ignore SIGINT, as they do
# under a non-interactive shell, where a terminal's Ctrl+C reaches the foreground program.
set -m

source "$(dirname "$0")/../support/virtual_display.sh"
if [[ "${1:-}" != --on-display ]]; then
  need_tools xdotool
  rerun_on_virtual_display 1280x1024 "$@"
fi
shift
helper=$1
shift
declare -A path
for p in "$@"; do path[$(basename "$p")]=$p; done

failures=0
ran=0

# run_case NAME PROGRAM HOW KEYS...: starts PROGRAM, presses KEYS (xdotool key names, "type:TEXT"
# types text, "sleep:S" waits), then ends it by HOW (close or sigint) and checks the status.
run_case() {
  local name=$1 program=$2 how=$3
  shift 3
  local exe=${path[$program]:-}
  if [[ -z "$exe" ]]; then
    echo "skip $name: $program is not built"
    return
  fi
  ran=$((ran + 1))
  local out
  out=$(mktemp)
  RASTERLAB_DISPLAY=window "$exe" >"$out" 2>&1 &
  local pid=$!
  local window
  local try
  for try in 1 2 3; do  # a search fails when another window vanishes while it looks
    window=$(timeout 15 xdotool search --sync --onlyvisible --name "^rasterlab - $program" 2>/dev/null | head -n 1)
    [[ -n "$window" ]] && break
  done
  if [[ -z "$window" ]]; then
    echo "FAIL $name: no window appeared: $(head -c 500 "$out")"
    kill "$pid" 2>/dev/null
    failures=$((failures + 1))
    return
  fi
  xdotool windowfocus --sync "$window" 2>/dev/null
  for key in "$@"; do
    sleep 0.3
    case $key in
      type:*) xdotool type --delay 50 "${key#type:}" ;;
      sleep:*) sleep "${key#sleep:}" ;;
      *) xdotool key --clearmodifiers "$key" ;;
    esac
  done
  sleep 0.5
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    echo "FAIL $name: ended with status $? before it was closed: $(head -c 500 "$out")"
    failures=$((failures + 1))
    return
  fi
  if [[ $how == close ]]; then "$helper" "$window"; else kill -INT "$pid"; fi
  local tenth
  for ((tenth = 0; tenth < 100; ++tenth)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL $name: still running 10 s after $how"
    kill -KILL "$pid"
    failures=$((failures + 1))
    return
  fi
  wait "$pid"
  local status=$?
  if grep -qE "Sanitizer|runtime error:" "$out"; then
    echo "FAIL $name: a sanitizer report: $(grep -m 3 -E "Sanitizer|runtime error:" "$out")"
    failures=$((failures + 1))
  elif ((status != 130)); then
    echo "FAIL $name: $how ended it with status $status, expected 130: $(head -c 800 "$out")"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
  rm -f "$out"
}

# A key wait, a line read, a delay and an animation, each closed; then Ctrl+C at some of them.
run_case "seedfill waiting for its key" seedfill close sleep:1
run_case "octants reading a line" octants close
run_case "segraster reading its numbers" segraster close type:5
run_case "segraster waiting for its last key" segraster close "type:5 5 20 10 4" Return 3 Return
run_case "fplot menu waiting for a key" fplot close
run_case "fplot reading a range" fplot close Return type:-1
run_case "polarplot plot waiting for a key" polarplot close Return type:1 Return type:1 Return
run_case "curveplot reading in graphics mode" curveplot close type:-5
run_case "rastergrid reading a size digit by digit" rastergrid close type:5
run_case "rastergrid in its one-second delays" rastergrid close type:5 Return type:5 Return
run_case "surfview polling between pictures" surfview close Left
run_case "cartoon animating" cartoon close sleep:1
run_case "octants reading a line, Ctrl+C" octants sigint
run_case "cartoon animating, Ctrl+C" cartoon sigint sleep:1
run_case "rastergrid in a delay, Ctrl+C" rastergrid sigint type:5 Return type:5 Return

echo "$ran cases, $failures failed"
((ran > 0 && failures == 0))
