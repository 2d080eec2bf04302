#!/bin/bash
# The lens in a real window on a virtual X display, read back from screenshots of the window:
# - segraster's DDA segment: Ctrl+F7 puts the lens beside the picture, the mouse points at pixels
#   where the DDA and the field meet, and the lens shows the pixels around each with the call that
#   wrote it, its routine and its step (counted by hand); again over a corner; a Ctrl+F5
#   screenshot, the final snapshot and the recording (every picture the screen's size, the last
#   one the picture) are what a headless run of the same keys gives, the lens never in them;
# - seedfill's fills: the seed fills' and the span fill's pixels and writers, then in replay
#   (Ctrl+R) the blank page at its start and the present again, the mouse moving the pixel
#   pointer.
# The pages the lens magnifies come from headless snapshots of the same keys.
# Usage: lens_window_test.sh BUILD_DIR CHECK_TOOL OUTPUT_DIR   (status 77: skipped)
set -u

source "$(dirname "$0")/../../../tests/support/virtual_display.sh"

if [[ "${1:-}" != --on-display ]]; then
  (( $# == 3 )) || { echo "usage: $0 BUILD_DIR CHECK_TOOL OUTPUT_DIR"; exit 2; }
  need_tools xdotool import convert compare identify
  mkdir -p "$3" && rm -rf "${3:?}"/*
  rerun_on_virtual_display 1280x1024 "$@"
fi
build=$2 check=$3 out=$4
segraster=$build/segraster/segraster seedfill=$build/seedfill/seedfill
[[ -x "$segraster" && -x "$seedfill" ]] || { echo "skipped: segraster and seedfill are not built"; exit 77; }

# The lens beside a 640 x 480 screen: 8 pixels to its right, level with its top; over a corner
# it is 304 x 336 (21 x 15 squares of 12 behind lines of 2, 7 lines of text).
beside_left=648 lens_width=304

press() {
  xdotool key --clearmodifiers "$@"
  sleep 0.3
}

# Waits up to 10 s for the window to be WIDTH x HEIGHT; sets X, Y (its picture's top-left corner).
wait_for_size() {
  local tenth
  for (( tenth = 0; tenth < 100; ++tenth )); do
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [[ "$WIDTH x $HEIGHT" == "$1 x $2" ]] && return
    sleep 0.1
  done
  fail "the window is $WIDTH x $HEIGHT, expected $1 x $2"
}

# The mouse over pixel (x, y) of the window's picture, then the window's picture as raw RGB.
shoot() {
  xdotool mousemove "$((X + $1))" "$((Y + $2))"
  sleep 0.6
  import -window root "$out/shot.png" || fail "no screenshot"
  convert "$out/shot.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage -depth 8 "rgb:$out/$3.rgb" ||
    fail "cannot cut the window out of the screenshot"
}

# lens_is NAME LEFT TOP PAGE X Y LINE...: the lens at (LEFT, TOP) of the screenshot NAME shows the
# pixels of PAGE around (X, Y) and the lines.
lens_is() {
  local name=$1
  shift
  "$check" "$out/$name.rgb" "$WIDTH" "$@" || fail "the lens in $name is not as expected"
  echo "$name: the lens shows (${4}, ${5}): ${*:6}"
}

# The screen's part of a screenshot (640 x 480 from its top-left) is the page, pixel for pixel.
screen_is() {
  convert -size "${WIDTH}x${HEIGHT}" -depth 8 "rgb:$out/$1.rgb" -crop 640x480+0+0 +repage "$out/$1-screen.png"
  same_picture "$out/$1-screen.png" "$2" "the screen beside the lens in $1"
}

same_picture() {
  local differing
  differing=$(compare -metric AE "$1" "$2" null: 2>&1)
  [[ "$differing" == 0 ]] || fail "$3 differs from $2 in $differing pixels"
}

# Every picture of a recording has the screen's size, and the last is the page.
recording_is() {
  local sizes
  sizes=$(identify -format '%W x %H\n' "$1" | sort -u)
  [[ "$sizes" == "640 x 480" ]] || fail "$1 holds pictures of $sizes"
  convert "$1" -coalesce "$out/frames-%04d.png" || fail "cannot decode $1"
  same_picture "$(ls "$out"/frames-*.png | tail -n 1)" "$2" "the last picture of $1"
  rm -f "$out"/frames-*.png
}

# --- segraster -------------------------------------------------------------------------------
RASTERLAB_DISPLAY=headless RASTERLAB_SNAPSHOTS="$out/headless-segraster" \
  RASTERLAB_KEYS='-200 -110 230 140 4{Enter}2{Enter}{snap dda}x' "$segraster" >/dev/null 2>&1
dda=$out/headless-segraster/dda.png
[[ -f "$dda" ]] || fail "the headless segraster wrote no snapshot"

mkdir -p "$out/segraster"
RASTERLAB_DISPLAY=window RASTERLAB_SCALE=1 RASTERLAB_SNAPSHOTS="$out/segraster" RASTERLAB_CAPTURES="$out/captures" \
  RASTERLAB_RECORD="$out/segraster/segraster.gif" "$segraster" >"$out/segraster/output.txt" 2>&1 &
pid=$!
find_window "rasterlab - segraster.*" "$out/segraster/output.txt"
sleep 0.5
xdotool type --delay 30 -- '-200 -110 230 140 4'
press Return
xdotool type -- '2'
press Return
wait_for_size 640 480
press ctrl+F7
wait_for_size $((beside_left + lens_width)) 480

# The DDA's first pixel, which Bresenham's method would have put a row higher; the DDA where it
# crosses the field's edge; the green centre line beside the segment. Counted by hand: the bar of
# 317 x 237, the lines of 237 and 316 pixels, then one putpixel call and one change per pixel.
shoot 121 350 seg-start
lens_is seg-start $beside_left 0 "$dda" 121 350 "screen (121, 350) viewport (121, 350)" "index 4: EGA 4 #AA0000" \
  "call 4 putpixel(121, 350, 4)" "in DdaMethod, step 75683" \
  "@segment_methods.cpp:%"
screen_is seg-start "$dda"
"$check" "$out/seg-start.rgb" "$WIDTH" $beside_left 0 "$dda" 121 350 "screen (121, 350) viewport (121, 350)" \
  "index 4: EGA 4 #AA0000" "call 5 putpixel(121, 350, 4)" "in DdaMethod, step 75683" "@segment_methods.cpp:%" 2>/dev/null &&
  fail "the check takes call 5 for call 4"
shoot 160 327 seg-edge
lens_is seg-edge $beside_left 0 "$dda" 160 327 "screen (160, 327) viewport (160, 327)" "index 4: EGA 4 #AA0000" \
  "call 43 putpixel(160, 327, 4)" "in DdaMethod, step 75722" \
  "@segment_methods.cpp:%"
shoot 318 300 seg-line
lens_is seg-line $beside_left 0 "$dda" 318 300 "screen (318, 300) viewport (318, 300)" "index 2: EGA 2 #00AA00" \
  "call 2 line(318, 120, 318, 356)" "in DrawField, step 75310" "@main.cpp:%"

# Over the corner away from the pointer: the top-right one for a pointer in the lower left.
press ctrl+F7
wait_for_size 640 480
shoot 121 350 seg-corner
lens_is seg-corner $((640 - lens_width)) 0 "$dda" 121 350 "screen (121, 350) viewport (121, 350)" \
  "index 4: EGA 4 #AA0000" "call 4 putpixel(121, 350, 4)" "in DdaMethod, step 75683" \
  "@segment_methods.cpp:%"

press ctrl+F5
shot=$(ls "$out"/captures/*.png 2>/dev/null | head -n 1)
[[ -n "$shot" ]] || fail "Ctrl+F5 wrote no screenshot: $(xdotool getwindowname "$window")"
same_picture "$shot" "$dda" "the screenshot taken with the lens over a corner"
press ctrl+F7  # off
press x        # segraster ends; its window stays until a key
press space
wait_for_end 10 "segraster"
(( status == 0 )) || fail "segraster ended with status $status: $(cat "$out/segraster/output.txt")"
same_picture "$out/segraster/final.png" "$out/headless-segraster/final.png" "the final snapshot of the run with the lens"
recording_is "$out/segraster/segraster-2.gif" "$dda"
echo "segraster: the screenshot, the final snapshot and the recording are the headless picture"

# --- seedfill --------------------------------------------------------------------------------
RASTERLAB_DISPLAY=headless RASTERLAB_SNAPSHOTS="$out/headless-seedfill" RASTERLAB_KEYS='{snap fills}{Enter}' \
  "$seedfill" >/dev/null 2>&1
fills=$out/headless-seedfill/fills.png
[[ -f "$fills" ]] || fail "the headless seedfill wrote no snapshot"

mkdir -p "$out/seedfill"
RASTERLAB_DISPLAY=window RASTERLAB_SCALE=1 RASTERLAB_SNAPSHOTS="$out/seedfill" \
  RASTERLAB_RECORD="$out/seedfill/seedfill.gif" "$seedfill" >"$out/seedfill/output.txt" 2>&1 &
pid=$!
find_window "rasterlab - seedfill.*" "$out/seedfill/output.txt"
wait_for_size 640 480
sleep 0.5
press ctrl+F7
wait_for_size $((beside_left + lens_width)) 480

# Rc4's seed, a pixel of square 3 that Rc8 reached through the diagonal gap, the small square's
# seed row filled by one span of Fuse.
shoot 420 150 fill-rc4
lens_is fill-rc4 $beside_left 0 "$fills" 420 150 "screen (420, 150) viewport (420, 150)" "index 9: EGA 57 #5555FF" \
  "call % putpixel(420, 150, 9)" "in Rc4, step %" "@FILL.cpp:%"
screen_is fill-rc4 "$fills"
shoot 370 240 fill-rc8
lens_is fill-rc8 $beside_left 0 "$fills" 370 240 "screen (370, 240) viewport (370, 240)" "index 9: EGA 57 #5555FF" \
  "call % putpixel(370, 240, 9)" "in Rc8, step %" "@FILL.cpp:%"
shoot 330 400 fill-fuse
lens_is fill-fuse $beside_left 0 "$fills" 330 400 "screen (330, 400) viewport (330, 400)" "index 1: EGA 1 #0000AA" \
  "call % line(321, 400, 339, 400)" "in Fuse, step %" "@FILL.cpp:%"

# Replay: at its start nothing is drawn; at the present again the current call is the last one.
# The mouse moves the pixel pointer, which the lens follows.
press ctrl+r
press Home
shoot 420 151 replay-start
lens_is replay-start $beside_left 0 blank 420 151 "screen (420, 151) viewport (420, 151)" "index 0: EGA 0 #000000" \
  "not written since the journal began"
press End
shoot 420 150 replay-end
lens_is replay-end $beside_left 0 "$fills" 420 150 "screen (420, 150) viewport (420, 150)" "index 9: EGA 57 #5555FF" \
  "call % putpixel(420, 150, 9)" "in Rc4, step %" "@FILL.cpp:%" "dots: the pixels of call %"
press Escape
press ctrl+F7
press ctrl+F7  # off
wait_for_size 640 480
press Return  # seedfill ends; its window stays until a key
press space
wait_for_end 10 "seedfill"
(( status == 0 )) || fail "seedfill ended with status $status: $(cat "$out/seedfill/output.txt")"
# seedfill closes graphics mode as it ends: its final snapshot is the text screen.
same_picture "$out/seedfill/final.png" "$out/headless-seedfill/final.png" "the final snapshot of the run with the lens"
recording_is "$out/seedfill/seedfill.gif" "$fills"
echo "seedfill: the final snapshot and the recording are the headless picture"
