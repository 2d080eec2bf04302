#!/bin/bash
# Replay in a real window on a virtual X display: seedfill draws its figures and waits; Ctrl+R
# replays them. Home shows the blank page, the first call of Rc4 is its seed putpixel(420, 150, 9),
# Right paints the pixels left of the seed one at a time and Left takes them back, the pixel
# pointer names the call that wrote a pixel, and Esc returns to the present exactly as the
# headless run of the program shows it. Tab moves the replay's lines from the bottom to the top,
# hides them and brings them back. Then a key ends the program normally (and one more closes the
# window it leaves).
# Usage: replay_window_test.sh RASTERLAB OUTPUT_DIR
set -u

source "$(dirname "$0")/../../tests/support/virtual_display.sh"

on_virtual_display 1280x1024 "RASTERLAB OUTPUT_DIR" "xdotool import convert compare" "$@"
rasterlab=$2 out=$3

"$rasterlab" seedfill --keys "{snap expected}" --snapshots "$out/headless" >"$out/headless.txt" 2>&1
[[ -f "$out/headless/expected.png" ]] || fail "the headless run wrote no snapshot: $(cat "$out/headless.txt")"

open_window "rasterlab - seedfill" "$out/window.txt" "$rasterlab" seedfill --scale 1
sleep 2  # the drawing is done long before

press_pause=0.15
# The screen's colour at a pixel, as six hex digits.
colour_at() { convert "$out/$1.png" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }

press ctrl+r
[[ "$(title)" =~ replay\ page\ 0:\ change\ ([0-9]+)\ of\ ([0-9]+),\ .*\ in\ Fuse ]] ||
  fail "after Ctrl+R the title says: $(title)"
[[ "${BASH_REMATCH[1]}" == "${BASH_REMATCH[2]}" ]] || fail "replay does not start at the present: $(title)"

press Home
[[ "$(title)" == *"change 0 of"*"before the first call"* ]] || fail "after Home the title says: $(title)"
shot start
# Above the footer the page is as it was before anything was drawn: black.
colours=$(convert "$out/start.png" -crop 640x400+0+0 +repage -unique-colors -format '%k' info:)
[[ "$colours" == 1 && "$(colour_at start 420 150)" == 000000 ]] || fail "the page before the first call is not blank"

# Forward a hundred calls at a time into Rc4, then back call by call to just before it.
for (( i = 0; i < 100; ++i )); do
  [[ "$(title)" == *" in Rc4,"* || "$(title)" == *" in Rc8,"* || "$(title)" == *" in Fuse,"* ]] && break
  press Next
done
for (( i = 0; i < 300; ++i )); do
  [[ "$(title)" == *" in Rc4,"* || "$(title)" == *" in Rc8,"* || "$(title)" == *" in Fuse,"* ]] || break
  press shift+Left
done
press shift+Right
[[ "$(title)" == *"putpixel(420, 150, 9) in Rc4, 1 pixel" ]] || fail "the first call of Rc4 is not its seed: $(title)"
press Right Right
[[ "$(title)" == *"putpixel(418, 150, 9) in Rc4, 1 pixel" ]] || fail "two pixels on, the title says: $(title)"
shot rc4-three
for x in 417 418 419 420 421; do
  expected=000000
  (( x >= 418 && x <= 420 )) && expected=5555FF
  got=$(colour_at rc4-three "$x" 150)
  [[ "$got" == "$expected" ]] || fail "three pixels into Rc4, ($x, 150) shows $got, expected $expected"
done
press Left
shot rc4-two
[[ "$(colour_at rc4-two 418 150)" == 000000 && "$(colour_at rc4-two 419 150)" == 5555FF ]] ||
  fail "one pixel back, (418, 150) and (419, 150) show $(colour_at rc4-two 418 150) and $(colour_at rc4-two 419 150)"

# The pointer starts at the centre of the screen; 100 right and 90 up is the seed (420, 150).
for (( i = 0; i < 10; ++i )); do press ctrl+shift+Right; done
for (( i = 0; i < 9; ++i )); do press ctrl+shift+Up; done
shot pointer
[[ "$(colour_at pointer 420 146)" != 000000 ]] || fail "no pointer drawn around (420, 150)"

# Blue rows of the replay's lines: across the bottom 16 rows, the top 16, or none.
blue_rows() { convert "$out/$1.png" -crop "640x16+0+$2" +repage -fill black +opaque '#0000AA' -format '%[fx:mean>0]' info:; }
shot lines-bottom
[[ "$(blue_rows lines-bottom 464)" == 1 && "$(blue_rows lines-bottom 0)" == 0 ]] || fail "the replay's lines are not at the bottom"
press Tab
shot lines-top
[[ "$(blue_rows lines-top 464)" == 0 && "$(blue_rows lines-top 0)" == 1 ]] || fail "after Tab the replay's lines are not at the top"
press Tab
shot lines-hidden
[[ "$(blue_rows lines-hidden 464)" == 0 && "$(blue_rows lines-hidden 0)" == 0 ]] || fail "after a second Tab the replay's lines still show"
[[ "$(title)" == *"replay page 0"* ]] || fail "with its lines hidden, replay ended: $(title)"
press Tab
shot lines-back
[[ "$(blue_rows lines-back 464)" == 1 ]] || fail "after a third Tab the replay's lines are not back at the bottom"

press End Escape
[[ "$(title)" == "rasterlab - seedfill" ]] || fail "after Esc the title says: $(title)"
shot present
differing=$(compare -metric AE "$out/headless/expected.png" "$out/present.png" "$out/difference.png" 2>&1)
[[ "$differing" == 0 ]] || fail "after replay $differing pixels differ from the headless picture (see $out/difference.png)"

press Return
[[ "$(title)" == "rasterlab - seedfill - ended with status 0; any key closes the window" ]] ||
  fail "after the program's last key the title says: $(title)"
press Return
wait_for_end 10 "seedfill, after a key that followed replay,"
(( status == 0 )) || fail "seedfill ended with status $status after replay, expected 0: $(cat "$out/window.txt")"
echo "replay in the window: blank start, Rc4 from its seed pixel by pixel, the pointer, the present restored"
