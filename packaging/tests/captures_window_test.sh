#!/bin/bash
# The window's captures with RASTERLAB_CAPTURES set, on a virtual X display: octants run in a
# folder of its own, Ctrl+F5 after one step and a Ctrl+Shift+F5 recording of the next one. Both
# files must be in the chosen folder, the title bar must name it, the screenshot must be the
# headless run's screen after the same step, and no captures/ may appear in the current folder.
# Usage: captures_window_test.sh RASTERLAB CLOSE_WINDOW OUTPUT_DIR
set -u

source "$(dirname "$0")/../../tests/support/virtual_display.sh"

on_virtual_display 1280x1024 "RASTERLAB CLOSE_WINDOW OUTPUT_DIR" "xdotool compare" "$@"
rasterlab=$2 close_window=$3 out=$4
chosen=$out/chosen/folder

"$rasterlab" octants --keys "{Enter}{snap one}" --snapshots "$out/headless" >"$out/headless.txt" 2>&1
[[ -f "$out/headless/one.png" ]] || fail "the headless run wrote no snapshot: $(cat "$out/headless.txt")"

mkdir -p "$out/run"
open_window "rasterlab - octants" "$out/window.txt" env -C "$out/run" RASTERLAB_CAPTURES="$chosen" "$rasterlab" octants --scale 1
sleep 0.5
press_pause=0.4

press Return
press ctrl+F5
[[ "$(title)" == *"$chosen/octants-001.png"* ]] || fail "after Ctrl+F5 the title says: $(title)"
press ctrl+shift+F5
press Return
sleep 0.3
press ctrl+shift+F5
[[ -s "$chosen/octants-001.png" ]] || fail "no screenshot in $chosen: $(ls -R "$out/chosen" 2>&1)"
[[ -s "$chosen/octants-001.gif" ]] || fail "no recording in $chosen: $(ls -R "$out/chosen" 2>&1)"
[[ ! -e "$out/run/captures" ]] || fail "captures/ appeared in the current folder: $(ls -R "$out/run/captures")"
differing=$(compare -metric AE "$out/headless/one.png" "$chosen/octants-001.png" "$out/difference.png" 2>&1)
[[ "$differing" == 0 ]] || fail "the screenshot differs from the headless screen in $differing pixels"

"$close_window" "$window" || fail "cannot send the close request"
wait_for_end 10 "octants, after the close request,"
(( status == 130 )) || fail "octants ended with status $status after the close request, expected 130"
echo "Ctrl+F5 and Ctrl+Shift+F5 wrote into $chosen, and nothing into captures/"
