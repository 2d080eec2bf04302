#!/bin/bash
# octants in a real window on a virtual X display, driven by synthetic key presses: its window
# appears at twice the mode's size, shows the white field with black axes, and five Enter presses
# end the program; its window stays, the title saying it ended with status 0, until one more key
# closes it and the status is 0. A screenshot before the last Enter is kept for a look (and its
# pixels checked) when ImageMagick is installed.
# Usage: octants_window_test.sh PROGRAM OUTPUT_DIR
set -u

source "$(dirname "$0")/../../../../tests/support/virtual_display.sh"

if [[ "${1:-}" != --on-display ]]; then
  (( $# == 2 )) || { echo "usage: $0 PROGRAM OUTPUT_DIR"; exit 2; }
  need_tools xdotool
  mkdir -p "$2" && rm -f "$2"/*.png "$2"/*.txt
  rerun_on_virtual_display 1280x1024 "$1" "$2"
fi

program=$2
out=$3
RASTERLAB_DISPLAY=window RASTERLAB_SNAPSHOTS="$out" "$program" >"$out/output.txt" 2>&1 &
pid=$!

find_window "rasterlab - octants" "$out/output.txt"

eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y, WIDTH, HEIGHT
[[ "$WIDTH x $HEIGHT" == "1280 x 960" ]] || fail "window is $WIDTH x $HEIGHT, expected 1280 x 960"

for step in 1 2 3 4; do
  sleep 0.3
  xdotool key --clearmodifiers Return
done
sleep 1
shot="$out/before_last_enter.png"
if command -v import >/dev/null && command -v convert >/dev/null; then
  import -window root "$shot" || fail "no screenshot"
else
  echo "note: ImageMagick is not installed; the picture is not checked"
  shot=
fi

# Screen colour at pixel (x, y) of the 640 x 480 mode, shown twice its size in the window.
colour_at() {
  convert "$shot" -format "%[hex:p{$((X + 2 * $1)),$((Y + 2 * $2))}]" info:
}
while [[ -n "$shot" ]] && read -r x y expected what; do
  got=$(colour_at "$x" "$y")
  [[ "$got" == "$expected" ]] || fail "$what at ($x, $y) is $got, expected $expected"
done <<'PROBES'
200 150 FFFFFF white-field
470 350 FFFFFF white-field
319 200 000000 vertical-axis
250 239 000000 horizontal-axis
50 50 000000 outside-the-frame
409 189 000000 point-P
364 194 000000 segment-S1
364 284 000000 segment-S2
PROBES

xdotool key --clearmodifiers Return
ended="rasterlab - octants - ended with status 0; any key closes the window"
for (( tenth = 0; tenth < 100; ++tenth )); do
  [[ "$(xdotool getwindowname "$window")" == "$ended" ]] && break
  kill -0 "$pid" 2>/dev/null || fail "octants closed its window at the end instead of keeping it"
  sleep 0.1
done
[[ "$(xdotool getwindowname "$window")" == "$ended" ]] ||
  fail "after the fifth Enter the title says: $(xdotool getwindowname "$window")"
xdotool key --clearmodifiers space
wait_for_end 10 "octants, after the key that closes its window,"
(( status == 0 )) || fail "octants ended with status $status: $(cat "$out/output.txt")"
echo "octants ended with status 0, its window kept until a key${shot:+; screenshot in $shot}"
