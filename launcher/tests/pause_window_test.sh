#!/bin/bash
# Slow motion, pause and single steps in a real window on a virtual X display, with seedfill:
# started at 2000 pixels a second, slowed with Ctrl+F11 once its four-connected fill has begun,
# paused with Ctrl+P (the picture then holds still), stepped with '.' (each press paints one more
# pixel of the fill, and what is on the screen is always part of the finished headless picture),
# brought back to full speed with Ctrl+F12 and resumed with Ctrl+P: it must end exactly as the
# headless run does. Then a key ends the program with status 0 and one more closes the window it
# leaves.
# Usage: pause_window_test.sh RASTERLAB OUTPUT_DIR
set -u

source "$(dirname "$0")/../../tests/support/virtual_display.sh"

on_virtual_display 1280x1024 "RASTERLAB OUTPUT_DIR" "xdotool import convert compare" "$@"
rasterlab=$2 out=$3
final="$out/headless/final.png"

"$rasterlab" seedfill --keys "{snap final}" --snapshots "$out/headless" >"$out/headless.txt" 2>&1
[[ -f "$final" ]] || fail "the headless run wrote no snapshot: $(cat "$out/headless.txt")"

open_window "rasterlab - seedfill - 2000 px/s" "$out/window.txt" "$rasterlab" seedfill --scale 1 --slow 2000

colour_at() { convert "$out/$1.png" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }
# Pixels drawn in a screenshot (not black) whose colour is not the one the finished picture has
# there: the screenshot's black is replaced by the finished picture, and the rest compared with it.
drawn_but_not_final() {
  convert "$final" \( "$out/$1.png" -transparent black \) -composite "$out/$1-over-final.png"
  differing "$final" "$out/$1-over-final.png"
}
# Light blue pixels of a screenshot: the triangle's right half, and the four-connected fill.
blue_pixels() { convert "$out/$1.png" -fill black +opaque '#5555FF' -fill white -opaque '#5555FF' -format '%[fx:round(mean*w*h)]' info:; }

# Rc4's seed (420, 150) turns light blue when the four-connected fill begins.
for (( i = 0; i < 300; ++i )); do
  shot waiting
  [[ "$(colour_at waiting 420 150)" == 5555FF ]] && break
  sleep 0.1
done
[[ "$(colour_at waiting 420 150)" == 5555FF ]] || fail "the four-connected fill did not begin: $(title)"

# 2000 -> 1000 -> 500 -> 200 -> 100 -> 50 pixels a second, then the pause.
xdotool key --clearmodifiers --delay 20 ctrl+F11 ctrl+F11 ctrl+F11 ctrl+F11 ctrl+F11
sleep 0.3
[[ "$(title)" == "rasterlab - seedfill - 50 px/s" ]] || fail "after five Ctrl+F11 the title says: $(title)"
press ctrl+p
[[ "$(title)" == "rasterlab - seedfill - 50 px/s - paused ('.' steps)" ]] || fail "after Ctrl+P the title says: $(title)"
sleep 0.5
shot paused
sleep 1
shot still_paused
held=$(differing "$out/paused.png" "$out/still_paused.png")
[[ "$held" == 0 ]] || fail "$held pixels changed while the drawing was paused"
wrong=$(drawn_but_not_final paused)
[[ "$wrong" == 0 ]] || fail "paused, $wrong drawn pixels are not as the finished picture has them"
filled=$(blue_pixels paused)
echo "paused with $filled light blue pixels on the screen"

# Five '.' paint five more pixels of the fill, five more another five.
previous=paused
for batch in 1 2; do
  for (( i = 0; i < 5; ++i )); do press period; done
  sleep 0.3
  shot "stepped$batch"
  stepped=$(differing "$out/$previous.png" "$out/stepped$batch.png")
  (( stepped == 5 )) || fail "five '.' presses changed $stepped pixels (batch $batch)"
  (( $(blue_pixels "stepped$batch") == filled + 5 * batch )) ||
    fail "after $((5 * batch)) steps $(blue_pixels "stepped$batch") pixels are light blue, expected $((filled + 5 * batch))"
  wrong=$(drawn_but_not_final "stepped$batch")
  [[ "$wrong" == 0 ]] || fail "after batch $batch of steps, $wrong drawn pixels are not as the finished picture has them"
  previous=stepped$batch
done

# 50 -> 100 -> ... -> 1,000,000 pixels a second is fourteen Ctrl+F12, the fifteenth is full speed.
faster=()
for (( i = 0; i < 15; ++i )); do faster+=(ctrl+F12); done
xdotool key --clearmodifiers --delay 20 "${faster[@]}"
sleep 0.3
[[ "$(title)" == "rasterlab - seedfill - paused ('.' steps)" ]] || fail "after fifteen Ctrl+F12 the title says: $(title)"
press ctrl+p
[[ "$(title)" == "rasterlab - seedfill" ]] || fail "after the second Ctrl+P the title says: $(title)"

for (( i = 0; i < 100; ++i )); do
  sleep 0.2
  shot resumed
  [[ "$(differing "$final" "$out/resumed.png")" == 0 ]] && break
done
left=$(differing "$final" "$out/resumed.png")
[[ "$left" == 0 ]] || fail "resumed, the window still differs from the finished headless picture in $left pixels"

press Return
[[ "$(title)" == "rasterlab - seedfill - ended with status 0; any key closes the window" ]] ||
  fail "after the program's last key the title says: $(title)"
press Return
wait_for_end 10 "seedfill, after a key,"
(( status == 0 )) || fail "seedfill ended with status $status, expected 0: $(cat "$out/window.txt")"
echo "slowed, paused, stepped one pixel a press, resumed at full speed: the finished picture matches"
