#!/bin/bash
# cartoon in a real window on a virtual X display, paused with Ctrl+P. The window then shows the
# page being drawn, labelled in its corner, and each '.' draws on it. With Ctrl+F2 the visible page
# stands beside it: it holds still and is exactly one of the frames the headless run shows, the
# one of the number the picture tells: in frame N the tractor's rear outline on row 272 stands in
# column N and its dark grey body begins in column N + 1 (N + 2 in the turns of the wheels that put
# a spoke there), the first dark grey of that row once the tractor is on the screen. Resumed, a key
# ends the animation with status 0, and one more closes the window it leaves.
# Usage: cartoon_window_test.sh RASTERLAB OUTPUT_DIR
set -u

source "$(dirname "$0")/../../tests/support/virtual_display.sh"

on_virtual_display 1280x1024 "RASTERLAB OUTPUT_DIR" "xdotool import convert compare" "$@"
rasterlab=$2 out=$3

open_window "rasterlab - cartoon" "$out/window.txt" "$rasterlab" cartoon --scale 1

# The visible page of a screenshot of the Ctrl+F2 view: the left page, below the band.
visible_half() { convert "$out/$1.png" -crop 640x350+0+16 +repage "$out/$2.png"; }
# The frame a screenshot shows, from the first dark grey column of row 272, give or take a column;
# 640 when there is none.
frame_shown() {
  local column
  column=$(convert "$out/$1.png" -crop 640x1+0+272 +repage txt:- | tail -n +2 | grep -m 1 '#555555' | cut -d, -f1)
  echo $(( ${column:-641} - 1 ))
}

# Paused while the tractor's body is on the screen (from frame 10; the first pass starts at -130).
frame=0
for (( attempt = 0; attempt < 40; ++attempt )); do
  sleep 0.5
  press ctrl+p
  [[ "$(title)" == "rasterlab - cartoon - paused ('.' steps)" ]] || fail "after Ctrl+P the title says: $(title)"
  press ctrl+F2
  sleep 0.3
  shot paused_view
  visible_half paused_view paused
  frame=$(frame_shown paused)
  (( frame >= 10 && frame <= 630 )) && break
  press ctrl+F2
  press ctrl+p
done
(( frame >= 10 && frame <= 630 )) || fail "the tractor never showed on row 272 while paused"
sleep 1
shot still_paused_view
held=$(differing "$out/paused_view.png" "$out/still_paused_view.png")
[[ "$held" == 0 ]] || fail "$held pixels of the two pages changed while the animation was paused"

# Without the view, the page being drawn: labelled white on blue in its corner, and five steps
# draw on it.
press ctrl+F2
shot drawn
[[ "$(convert "$out/drawn.png" -crop 200x16+0+0 +repage -fill black +opaque '#0000AA' -format '%[fx:mean>0]' info:)" == 1 ]] ||
  fail "paused, the window does not label the page being drawn"
for (( i = 0; i < 5; ++i )); do press period; done
shot drawn_stepped
stepped=$(differing "$out/drawn.png" "$out/drawn_stepped.png")
(( stepped > 0 )) || fail "five steps changed nothing the window shows"

# The headless run looks at the keyboard once a frame: frame N is shown after N + 130 of them.
# Snapshots of frames N - 2 to N + 1; the paused window must be exactly one of them.
keys=$(printf '{wait 1}%.0s' $(seq $((frame + 128))))
for (( shown = frame - 2; shown <= frame + 1; ++shown )); do keys+="{snap frame$shown}{wait 1}"; done
"$rasterlab" cartoon --keys "${keys}q" --snapshots "$out/headless" >"$out/headless.txt" 2>&1
matches=()
for (( shown = frame - 2; shown <= frame + 1; ++shown )); do
  snapshot="$out/headless/frame$shown.png"
  [[ -f "$snapshot" ]] || fail "the headless run wrote no snapshot of frame $shown: $(cat "$out/headless.txt")"
  [[ "$(differing "$snapshot" "$out/paused.png")" == 0 ]] && matches+=("$shown")
done
(( ${#matches[@]} == 1 )) ||
  fail "paused near frame $frame, the window matches ${#matches[@]} of the headless frames $((frame - 2)) to $((frame + 1)): ${matches[*]}"
frame=${matches[0]}

press ctrl+p
[[ "$(title)" == "rasterlab - cartoon" ]] || fail "after the second Ctrl+P the title says: $(title)"
press q
[[ "$(title)" == "rasterlab - cartoon - ended with status 0; any key closes the window" ]] ||
  fail "after the key that ends the animation the title says: $(title)"
press q
wait_for_end 10 "cartoon, after a key,"
(( status == 0 )) || fail "cartoon ended with status $status after a key, expected 0: $(cat "$out/window.txt")"
echo "cartoon paused at frame $frame shows it exactly as the headless run; a key ended it with 0"
