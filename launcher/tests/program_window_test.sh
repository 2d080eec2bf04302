#!/bin/bash
# One program in a real window on a virtual X display, driven by synthetic key presses, compared
# pixel for pixel with its headless run of the same keys: the window (at twice the screen's size,
# sampled back to one) must show exactly the headless snapshot. Then the window's close button
# must end the program with status 130.
# Usage: program_window_test.sh RASTERLAB CLOSE_WINDOW OUTPUT_DIR NAME HEADLESS_KEYS [XDOTOOL_KEY...]
# Each XDOTOOL_KEY is a key name for xdotool, or "wait:SECONDS". HEADLESS_KEYS "--animated" skips
# the comparison, for a picture that never stands still.
set -u

source "$(dirname "$0")/../../tests/support/virtual_display.sh"

on_virtual_display 1920x1200 "RASTERLAB CLOSE_WINDOW OUTPUT_DIR NAME HEADLESS_KEYS [XDOTOOL_KEY...]" \
  "xdotool import convert compare" "$@"
shift
rasterlab=$1 close_window=$2 out=$3 name=$4 headless_keys=$5
shift 5

# The headless run: the same keys, then the snapshot to compare with.
compare_pictures=yes
if [[ "$headless_keys" == --animated ]]; then
  compare_pictures=
else
  "$rasterlab" "$name" --keys "$headless_keys{snap expected}" --snapshots "$out/headless" >"$out/headless.txt" 2>&1
  [[ -f "$out/headless/expected.png" ]] || fail "the headless run wrote no snapshot: $(cat "$out/headless.txt")"
fi

# From the output folder, so that screenshots and recordings land in its captures/.
open_window "rasterlab - $name" "$out/window.txt" env -C "$out" "$rasterlab" "$name" --scale 2
sleep 0.5
for key in "$@"; do
  if [[ "$key" == wait:* ]]; then
    sleep "${key#wait:}"
  else
    xdotool key --clearmodifiers "$key"
    sleep 0.25
  fi
done
sleep 1
import -window "$window" "$out/window.png" || fail "no screenshot of the window"
convert "$out/window.png" -sample 50% "$out/window-sampled.png"

while [[ -n "$compare_pictures" ]]; do
expected_size=$(identify -format '%w x %h' "$out/headless/expected.png")
got_size=$(identify -format '%w x %h' "$out/window-sampled.png")
[[ "$got_size" == "$expected_size" ]] || fail "the window shows $got_size, the headless screen is $expected_size"
differing=$(compare -metric AE "$out/headless/expected.png" "$out/window-sampled.png" "$out/difference.png" 2>&1)
[[ "$differing" == 0 ]] || fail "$differing pixels differ between the window and the headless snapshot (see $out/difference.png)"
# Every pixel of the twice-size window is one of a 2 x 2 block.
convert "$out/window-sampled.png" -sample 200% "$out/window-rescaled.png"
blocks=$(compare -metric AE "$out/window.png" "$out/window-rescaled.png" null: 2>&1)
[[ "$blocks" == 0 ]] || fail "$blocks window pixels break the 2 x 2 blocks of the scaled screen"
break
done

# Screenshots taken with Ctrl+F5 after the last key show the same screen.
for shot in "$out"/captures/*.png; do
  [[ -f "$shot" ]] || continue
  differing=$(compare -metric AE "$out/headless/expected.png" "$shot" null: 2>&1)
  [[ "$differing" == 0 ]] || fail "the screenshot $shot differs from the headless snapshot in $differing pixels"
  echo "screenshot $shot matches"
done

"$close_window" "$window" || fail "cannot send the close request"
wait_for_end 10 "$name, after the close request,"
(( status == 130 )) || fail "$name ended with status $status after the close request, expected 130: $(cat "$out/window.txt")"
echo "$name: ${compare_pictures:+the window matches the headless snapshot pixel for pixel; }closing the window ended $name with 130"
