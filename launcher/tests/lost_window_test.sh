#!/bin/bash
# A window that ends from outside, on a virtual X display. Destroyed by another client (xdotool
# windowclose, no close request), it ends the program as its close button does: status 130,
# nothing on standard error, whether the program waits for a key, animates, or has ended already
# (then with the program's own status). And with the X server itself killed under it, a program
# ends with status 4 and one line on standard error that says the display went away.
# Usage: lost_window_test.sh RASTERLAB OUTPUT_DIR
set -u

source "$(dirname "$0")/../../tests/support/virtual_display.sh"

on_virtual_display 1280x1024 "RASTERLAB OUTPUT_DIR" "xdotool Xvfb" "$@"
rasterlab=$2 out=$3
# Under the sanitizers LeakSanitizer would list the suppressions it used on standard error.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"

# destroy NAME EXPECTED_STATUS [XDOTOOL_KEY...]: starts NAME, presses the keys, destroys its window.
destroy() {
  local name=$1 expected=$2
  shift 2
  open_window "rasterlab - $name" "$out/$name-destroyed.txt" "$rasterlab" "$name" --scale 1
  sleep 0.5
  local key
  for key in "$@"; do
    if [[ "$key" == type:* ]]; then xdotool type "${key#type:}"; else xdotool key --clearmodifiers "$key"; fi
    sleep 0.3
  done
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || fail "$name ended before its window was destroyed: $(cat "$out/$name-destroyed.txt")"
  xdotool windowclose "$window" || fail "cannot destroy the window of $name"
  wait_for_end 10 "$name, after its window was destroyed,"
  (( status == expected )) ||
    fail "$name ended with status $status after its window was destroyed, expected $expected: $(cat "$out/$name-destroyed.txt")"
  # fplot's run-time error report is its own; nothing else may be said.
  grep -v "^Run-time error 106" "$out/$name-destroyed.txt" >"$out/$name-destroyed-rest.txt"
  [[ ! -s "$out/$name-destroyed-rest.txt" ]] || fail "$name said, as its window was destroyed: $(cat "$out/$name-destroyed-rest.txt")"
  echo "ok: $name's window destroyed, status $status"
}

destroy octants 130 Return
destroy cartoon 130
destroy fplot 106 Return type:abc Return

# lose NAME: starts NAME on an X server of its own, kills that server.
lose() {
  local name=$1
  exec 5>"$out/display-number.txt"
  Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp >"$out/xvfb-$name.txt" 2>&1 &
  local server=$!
  exec 5>&-
  local tenth
  for (( tenth = 0; tenth < 100; ++tenth )); do
    [[ -s "$out/display-number.txt" ]] && break
    sleep 0.1
  done
  local number
  number=$(head -n 1 "$out/display-number.txt")
  [[ -n "$number" ]] || fail "the X server for $name did not start: $(cat "$out/xvfb-$name.txt")"
  DISPLAY=:$number "$rasterlab" "$name" --scale 1 >"$out/$name-lost.txt" 2>"$out/$name-lost-errors.txt" &
  pid=$!
  DISPLAY=:$number timeout 15 xdotool search --sync --onlyvisible --name "^rasterlab - $name\$" >/dev/null ||
    fail "no window of $name appeared on its own X server: $(cat "$out/$name-lost-errors.txt")"
  sleep 0.5
  kill "$server"
  wait "$server" 2>/dev/null
  wait_for_end 10 "$name, after its X server was killed,"
  (( status == 4 )) || fail "$name ended with status $status when its display went away, expected 4: $(cat "$out/$name-lost-errors.txt")"
  local lines
  lines=$(wc -l <"$out/$name-lost-errors.txt")
  (( lines == 1 )) && grep -q "^rasterlab: the display went away" "$out/$name-lost-errors.txt" ||
    fail "$name said on standard error, as its display went away: $(cat "$out/$name-lost-errors.txt")"
  echo "ok: $name's display lost, status 4: $(cat "$out/$name-lost-errors.txt")"
}

lose octants
lose surfview

echo "a destroyed window ends a program as a close does; a lost display ends it with 4 and one line"
