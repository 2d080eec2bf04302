#!/bin/bash
# Fullscreen under a window manager (openbox) on a virtual X display of 1920 x 1200: Alt+Enter makes
# octants' window cover the display with its 640 x 480 screen at the largest whole scale that fits
# (2: 1280 x 960 at 320, 120, black around it), a step drawn meanwhile included; Alt+Enter again
# brings back the 1280 x 960 window showing the same screen. Both compared pixel for pixel with
# the headless run of the same keys. Started with --fullscreen, the window it leaves for is the
# same, in the middle of the display. Without a window manager nobody resizes a window for
# fullscreen; leaving it is tested without one by leaving_fullscreen_restores_the_window.
# Usage: fullscreen_window_test.sh RASTERLAB CLOSE_WINDOW OUTPUT_DIR
set -u

source "$(dirname "$0")/../../tests/support/virtual_display.sh"

on_virtual_display 1920x1200 "RASTERLAB CLOSE_WINDOW OUTPUT_DIR" "xdotool import convert compare identify openbox" "$@"
rasterlab=$2 close_window=$3 out=$4
expected="$out/headless/expected.png"

"$rasterlab" octants --keys "{Enter}{Enter}{snap expected}" --snapshots "$out/headless" >"$out/headless.txt" 2>&1
[[ -f "$expected" ]] || fail "the headless run wrote no snapshot: $(cat "$out/headless.txt")"

start_window_manager "$out/openbox.txt"

open_window "rasterlab - octants" "$out/window.txt" "$rasterlab" octants --scale 2
sleep 0.5

# The window's WIDTHxHEIGHT+X+Y.
geometry() {
  xdotool getwindowgeometry --shell "$window" |
    awk -F= '{ v[$1] = $2 } END { printf "%sx%s+%s+%s\n", v["WIDTH"], v["HEIGHT"], v["X"], v["Y"] }'
}

press Return
press alt+Return
press Return
sleep 0.7
[[ "$(geometry)" == 1920x1200+0+0 ]] || fail "fullscreen, the window is $(geometry), expected 1920x1200+0+0"
import -window "$window" "$out/fullscreen.png" || fail "no screenshot of the fullscreen window"
convert "$out/fullscreen.png" -crop 1280x960+320+120 +repage -sample 50% "$out/fullscreen-picture.png"
picture=$(differing "$expected" "$out/fullscreen-picture.png")
[[ "$picture" == 0 ]] || fail "fullscreen, $picture pixels of the picture differ from the headless screen"
# Black around the picture: the whole capture with the picture's rectangle painted black.
convert "$out/fullscreen.png" -fill black -draw "rectangle 320,120 1599,1079" "$out/fullscreen-bands.png"
bands=$(convert "$out/fullscreen-bands.png" -format '%k' info:)
[[ "$bands" == 1 && "$(convert "$out/fullscreen-bands.png" -format '%[hex:p{0,0}]' info: | cut -c1-6)" == 000000 ]] ||
  fail "fullscreen, the bands around the picture are not all black"

press alt+Return
sleep 0.7
[[ "$(geometry)" == 1280x960+* ]] || fail "after fullscreen, the window is $(geometry), expected 1280x960"
import -window "$window" "$out/windowed.png" || fail "no screenshot of the window after fullscreen"
convert "$out/windowed.png" -sample 50% "$out/windowed-sampled.png"
picture=$(differing "$expected" "$out/windowed-sampled.png")
[[ "$picture" == 0 ]] || fail "after fullscreen, $picture pixels differ from the headless screen"

"$close_window" "$window" || fail "cannot send the close request"
wait_for_end 10 "octants, after the close request,"
(( status == 130 )) || fail "octants ended with status $status after the close request, expected 130"

# Started fullscreen: the window it leaves for has had no place of its own; it is centred.
open_window "rasterlab - octants" "$out/window-fullscreen.txt" "$rasterlab" octants --fullscreen --scale 2
sleep 0.5
press Return
press Return
[[ "$(geometry)" == 1920x1200+0+0 ]] || fail "started fullscreen, the window is $(geometry), expected 1920x1200+0+0"
press alt+Return
sleep 0.7
eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y, WIDTH, HEIGHT
[[ "$WIDTH x $HEIGHT" == "1280 x 960" ]] || fail "leaving the fullscreen start, the window is $(geometry), expected 1280x960"
(( X >= 0 && Y >= 0 && X + WIDTH <= 1920 && Y + HEIGHT <= 1200 )) || fail "leaving the fullscreen start, the window at $(geometry) is not all on the display"
(( X + WIDTH / 2 >= 960 - 8 && X + WIDTH / 2 <= 960 + 8 )) || fail "leaving the fullscreen start, the window at $(geometry) is not centred"
import -window "$window" "$out/from-fullscreen.png" || fail "no screenshot of the window after the fullscreen start"
convert "$out/from-fullscreen.png" -sample 50% "$out/from-fullscreen-sampled.png"
picture=$(differing "$expected" "$out/from-fullscreen-sampled.png")
[[ "$picture" == 0 ]] || fail "after the fullscreen start, $picture pixels differ from the headless screen"
"$close_window" "$window" || fail "cannot send the close request"
wait_for_end 10 "octants, after the close request,"
kill "$window_manager" 2>/dev/null
(( status == 130 )) || fail "octants ended with status $status after the close request, expected 130"
echo "fullscreen under a window manager: the screen at twice its size in the middle of the display, black around; back in a 1280 x 960 window, centred after a fullscreen start"
