#!/bin/bash
# Screens of different sizes in one window, on a virtual 1440 x 900 desktop (1440 x 836 for the
# picture): fplot's 640 x 400 menu opens a 1280 x 800 window (twice its size); its 640 x 480 plot,
# which fits the desktop only once, is shown once in the middle of that same window with black
# around it, and the menu after it is twice its size again. At the range prompt the text cursor
# blinks where typed text goes, an 8 x 2 bar at the bottom of the cell after the prompt, lit in
# some pictures and dark in others; a Ctrl+F5 screenshot has no cursor. surfview's Ctrl+F2 view
# names both pages in a band above them and, when it goes, gives the window its size back. Ctrl+R
# at the menu says in the title that nothing was drawn yet, and the words go after their five
# seconds though the program only waits; after the plot it replays the graphics screen closed
# last, as the title says, and Esc gives the title back.
# Every picture is compared with the headless run of the same keys.
# Usage: screens_window_test.sh RASTERLAB OUTPUT_DIR
set -u

source "$(dirname "$0")/../../tests/support/virtual_display.sh"

on_virtual_display 1440x900 "RASTERLAB OUTPUT_DIR" "xdotool import convert compare" "$@"
rasterlab=$2 out=$3

size() { xdotool getwindowgeometry --shell "$window" | awk -F= '{ v[$1] = $2 } END { printf "%sx%s\n", v["WIDTH"], v["HEIGHT"] }'; }
# The box around the pixels in which two pictures differ, as WIDTHxHEIGHT+X+Y.
difference_box() { convert "$1" "$2" -compose difference -composite -threshold 0 -format '%@' info:; }
sampled() { convert "$out/$1.png" -sample 50% "$out/$1-sampled.png"; }

# fplot headless: the menu, the plot of the first function over [-2, 2], the menu after it, and the
# lower bound's prompt.
"$rasterlab" fplot --keys "{snap menu}{Enter}-2{Enter}2{Enter}{snap plot}{Enter}{snap menu_again}{Enter}{snap prompt}" \
  --snapshots "$out/headless" >"$out/headless.txt" 2>&1
for name in menu plot menu_again prompt; do
  [[ -f "$out/headless/$name.png" ]] || fail "the headless fplot wrote no snapshot $name: $(cat "$out/headless.txt")"
done

open_window "rasterlab - fplot" "$out/fplot.txt" env -C "$out" "$rasterlab" fplot
sleep 0.5
[[ "$(size)" == 1280x800 ]] || fail "the menu's window is $(size), expected 1280x800"
# A text screen may differ from its snapshot by the cursor's bar alone.
text_matches() {
  sampled "$1"
  local n
  n=$(differing "$out/headless/$2.png" "$out/$1-sampled.png")
  [[ "$n" == 0 ]] && return
  [[ "$n" == 16 && "$(difference_box "$out/headless/$2.png" "$out/$1-sampled.png")" == 8x2+* ]] ||
    fail "the window's $1 differs from the headless $2 in $n pixels, not only by the cursor"
}
shot menu
text_matches menu menu
press ctrl+r
[[ "$(title)" == "rasterlab - fplot - replay: nothing drawn in graphics mode yet" ]] || fail "Ctrl+R at the first menu: $(title)"
sleep 5.5
[[ "$(title)" == "rasterlab - fplot" ]] || fail "the title still says, while the menu waits: $(title)"

press Return
xdotool type -- -2
press Return
xdotool type 2
press Return
sleep 0.7
[[ "$(size)" == 1280x800 ]] || fail "with the plot, the window is $(size), expected the menu's 1280x800"
shot plot
convert "$out/plot.png" -crop 640x480+320+160 +repage "$out/plot-picture.png"
picture=$(differing "$out/headless/plot.png" "$out/plot-picture.png")
[[ "$picture" == 0 ]] || fail "the plot, once its size in the middle, differs from the headless one in $picture pixels"
convert "$out/plot.png" -fill black -draw "rectangle 320,160 959,639" "$out/plot-bands.png"
[[ "$(convert "$out/plot-bands.png" -format '%k' info:)" == 1 ]] || fail "around the plot the window is not all black"

press Return
sleep 0.5
[[ "$(size)" == 1280x800 ]] || fail "back at the menu, the window is $(size), expected 1280x800"
shot menu_again
text_matches menu_again menu_again
press ctrl+r
[[ "$(title)" == "rasterlab - fplot - replay of the graphics screen closed last, page 0: change "*" in PlotFunction, "* ]] ||
  fail "Ctrl+R at the menu after the plot: $(title)"
[[ "$(size)" == 1280x800 ]] || fail "replaying the plot, the window is $(size), expected 1280x800"
press Home
[[ "$(title)" == *"page 0: change 0 of "*", before the first call" ]] || fail "after Home the title says: $(title)"
press Escape
[[ "$(title)" == "rasterlab - fplot" ]] || fail "after replay over the menu the title says: $(title)"
shot menu_after_replay
text_matches menu_after_replay menu_again

press Return
sleep 0.5
lit=0 dark=0
for (( i = 0; i < 10; ++i )); do
  shot "prompt$i"
  sampled "prompt$i"
  n=$(differing "$out/headless/prompt.png" "$out/prompt$i-sampled.png")
  if [[ "$n" == 0 ]]; then
    dark=$((dark + 1))
  else
    box=$(difference_box "$out/headless/prompt.png" "$out/prompt$i-sampled.png")
    # "Введите наименьшее значение X: " is 31 characters: the cursor is in column 32 of row 3.
    [[ "$n" == 16 && "$box" == 8x2+248+45 ]] || fail "at the prompt the window differs from the headless screen in $n pixels at $box"
    lit=$((lit + 1))
  fi
  sleep 0.11
done
(( lit > 0 && dark > 0 )) || fail "the cursor did not blink: lit in $lit pictures, dark in $dark"
press ctrl+F5
[[ "$(differing "$out/headless/prompt.png" "$out/captures/fplot-001.png")" == 0 ]] ||
  fail "the Ctrl+F5 screenshot at the prompt is not the screen without its cursor"
kill "$pid"
wait "$pid"
pid=

# surfview: its screen, then the Ctrl+F2 view and back.
"$rasterlab" surfview --keys "{wait 5}{snap start}{Esc}" --snapshots "$out/headless" >"$out/surfview-headless.txt" 2>&1
[[ -f "$out/headless/start.png" ]] || fail "the headless surfview wrote no snapshot: $(cat "$out/surfview-headless.txt")"
open_window "rasterlab - surfview" "$out/surfview.txt" "$rasterlab" surfview
sleep 0.5
[[ "$(size)" == 1280x700 ]] || fail "surfview's window is $(size), expected 1280x700"
press ctrl+F2
sleep 0.3
# 1288 x 366 once (twice would pass the desktop), in the middle of a window grown only as wide.
[[ "$(size)" == 1288x700 ]] || fail "with the hidden page beside the screen the window is $(size), expected 1288x700"
shot view
top=$(( (700 - 366) / 2 ))
convert "$out/view.png" -crop "640x350+0+$((top + 16))" +repage "$out/view-screen.png"
[[ "$(differing "$out/headless/start.png" "$out/view-screen.png")" == 0 ]] || fail "the view's left page is not the screen"
for left in 0 648; do
  convert "$out/view.png" -crop "200x16+$left+$top" +repage "$out/view-band-$left.png"
  [[ "$(convert "$out/view-band-$left.png" -fill black +opaque '#FFFFFF' -format '%[fx:mean>0]' info:)" == 1 &&
     "$(convert "$out/view-band-$left.png" -fill black +opaque '#555555' -format '%[fx:mean>0]' info:)" == 1 ]] ||
    fail "no words in the band over the page at column $left"
done
press ctrl+F2
sleep 0.3
[[ "$(size)" == 1280x700 ]] || fail "after the view the window is $(size), expected its 1280x700 back"
shot after_view
sampled after_view
[[ "$(differing "$out/headless/start.png" "$out/after_view-sampled.png")" == 0 ]] || fail "after the view the window does not show the screen twice its size"
kill "$pid"
wait "$pid"
pid=

echo "one window for the menu and the plot, each at its own whole factor; the cursor blinks, screenshots without it; the view's size given back"
