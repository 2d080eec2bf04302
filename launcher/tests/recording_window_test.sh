#!/bin/bash
# GIF recording from a real window on a virtual X display: octants shows two steps, Ctrl+Alt+F5
# starts recording (the title bar says so), two more steps are drawn, Ctrl+Alt+F5 stops it. The GIF,
# decoded frame by frame, must open with the screen as it was when recording began and end with
# the screen after the last step, both exactly as the headless run of the same keys shows them.
# Usage: recording_window_test.sh RASTERLAB CLOSE_WINDOW OUTPUT_DIR
set -u

source "$(dirname "$0")/../../tests/support/virtual_display.sh"

on_virtual_display 1280x1024 "RASTERLAB CLOSE_WINDOW OUTPUT_DIR" "xdotool convert compare identify" "$@"
rasterlab=$2 close_window=$3 out=$4

"$rasterlab" octants --keys "{Enter}{Enter}{snap start}{Enter}{Enter}{snap end}" --snapshots "$out/headless" \
  >"$out/headless.txt" 2>&1
[[ -f "$out/headless/start.png" && -f "$out/headless/end.png" ]] ||
  fail "the headless run wrote no snapshots: $(cat "$out/headless.txt")"

open_window "rasterlab - octants" "$out/window.txt" env -C "$out" "$rasterlab" octants --scale 1
sleep 0.5

press Return
press Return
press ctrl+alt+F5
[[ "$(title)" == *" - recording"* ]] || fail "after Ctrl+Alt+F5 the title says: $(title)"
press Return
press Return
sleep 0.5
press ctrl+alt+F5
[[ "$(title)" == *"recorded captures/octants-001.gif"* ]] || fail "after the second Ctrl+Alt+F5 the title says: $(title)"

gif="$out/captures/octants-001.gif"
[[ -f "$gif" ]] || fail "no recording at $gif"
mkdir -p "$out/frames"
convert "$gif" -coalesce "$out/frames/frame-%04d.png" || fail "$gif cannot be decoded"
frames=("$out"/frames/frame-*.png)
(( ${#frames[@]} >= 2 )) || fail "the recording holds ${#frames[@]} frame(s), expected the start and the steps after it"
first=${frames[0]} last=${frames[${#frames[@]} - 1]}
differing=$(compare -metric AE "$out/headless/start.png" "$first" "$out/first-difference.png" 2>&1)
[[ "$differing" == 0 ]] || fail "the recording's first frame differs from the screen it began on in $differing pixels"
differing=$(compare -metric AE "$out/headless/end.png" "$last" "$out/last-difference.png" 2>&1)
[[ "$differing" == 0 ]] || fail "the recording's last frame differs from the screen after the last step in $differing pixels"

"$close_window" "$window" || fail "cannot send the close request"
wait_for_end 10 "octants, after the close request,"
(( status == 130 )) || fail "octants ended with status $status after the close request, expected 130"
echo "Ctrl+Alt+F5 recorded ${#frames[@]} frames: the first is the screen it began on, the last the screen after the last step"
