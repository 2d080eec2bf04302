#!/bin/bash
# The end of a program in a real window on a virtual X display: the window keeps the last screen,
# its title saying how the program ended, until a key or the close button, and the exit status
# stays the program's. segraster's picture, meant to stay after the program, is exactly the
# headless run's final snapshot and a key then ends the run with 0; fplot's run-time error line
# (status 106) can be read, a screenshot taken with Ctrl+F5 meanwhile shows it, and the close
# button ends the run with 106. A run whose Ctrl+F5 could not be written ends with 5, and its kept
# window says so.
# Usage: end_window_test.sh RASTERLAB CLOSE_WINDOW OUTPUT_DIR
set -u

source "$(dirname "$0")/../../tests/support/virtual_display.sh"

on_virtual_display 1280x1024 "RASTERLAB CLOSE_WINDOW OUTPUT_DIR" "xdotool import compare" "$@"
rasterlab=$2 close_window=$3 out=$4

# Waits up to 10 s for the title to match PATTERN (a glob: the titles here have no *, ? or [).
wait_for_title() {
  local tenth
  for (( tenth = 0; tenth < 100; ++tenth )); do
    [[ "$(title)" == $1 ]] && return
    kill -0 "$pid" 2>/dev/null || fail "the program closed its window at its end: $(cat "$2")"
    sleep 0.1
  done
  fail "the title says '$(title)', expected '$1'"
}

# segraster: the segment (5, 5)-(200, 100) by Bresenham's method, then the key that ends it.
"$rasterlab" segraster --keys "5 5 200 100 4{Enter}3{Enter}x" --snapshots "$out/segraster" >"$out/segraster.txt" 2>&1
[[ -f "$out/segraster/final.png" ]] || fail "the headless segraster wrote no final snapshot: $(cat "$out/segraster.txt")"
open_window "rasterlab - segraster" "$out/segraster-window.txt" "$rasterlab" segraster --scale 1
sleep 0.5
xdotool type --delay 50 "5 5 200 100 4"
press Return
xdotool type 3
press Return
sleep 0.5
press x
wait_for_title "rasterlab - segraster - ended with status 0; any key closes the window" "$out/segraster-window.txt"
import -window "$window" "$out/segraster-kept.png" || fail "no screenshot of segraster's last screen"
picture=$(differing "$out/segraster/final.png" "$out/segraster-kept.png")
[[ "$picture" == 0 ]] || fail "segraster's kept picture differs from the headless final snapshot in $picture pixels"
press space
wait_for_end 10 "segraster, after the key that closes its window,"
(( status == 0 )) || fail "segraster ended with status $status, expected its own 0: $(cat "$out/segraster-window.txt")"

# fplot: the first function, and a lower bound that is not a number.
"$rasterlab" fplot --keys "{Enter}abc{Enter}" --snapshots "$out/fplot" >"$out/fplot.txt" 2>&1
[[ -f "$out/fplot/final.png" ]] || fail "the headless fplot wrote no final snapshot: $(cat "$out/fplot.txt")"
open_window "rasterlab - fplot" "$out/fplot-window.txt" env -C "$out" "$rasterlab" fplot --scale 1
sleep 0.5
press Return
xdotool type abc
press Return
wait_for_title "rasterlab - fplot - ended with status 106; any key closes the window" "$out/fplot-window.txt"
sleep 1  # the text screen's cursor would blink by now: after the end there is none
import -window "$window" "$out/fplot-kept.png" || fail "no screenshot of fplot's last screen"
picture=$(differing "$out/fplot/final.png" "$out/fplot-kept.png")
[[ "$picture" == 0 ]] || fail "fplot's kept screen differs from the headless final snapshot in $picture pixels"
press ctrl+F5
wait_for_title "*ended with status 106*screenshot captures/fplot-001.png" "$out/fplot-window.txt"
[[ "$(differing "$out/fplot/final.png" "$out/captures/fplot-001.png")" == 0 ]] ||
  fail "the screenshot taken after the end is not the last screen"
"$close_window" "$window" || fail "cannot send the close request"
wait_for_end 10 "fplot, after the close request,"
(( status == 106 )) || fail "closing the kept window ended fplot with status $status, expected its own 106"
grep -q "106" "$out/fplot-window.txt" || fail "no run-time error report on the console: $(cat "$out/fplot-window.txt")"

# octants with a capture folder that cannot be made: the screenshot fails, the program goes on.
open_window "rasterlab - octants" "$out/octants-window.txt" "$rasterlab" octants --scale 1 --captures /dev/null/captures
sleep 0.5
press Return
press ctrl+F5
wait_for_title "*no screenshot*" "$out/octants-window.txt"
for step in 2 3 4 5; do press Return; done
wait_for_title "rasterlab - octants - ended with status 5; any key closes the window" "$out/octants-window.txt"
press space
wait_for_end 10 "octants, after the key that closes its window,"
(( status == 5 )) || fail "octants ended with status $status after a screenshot failed, expected 5: $(cat "$out/octants-window.txt")"

echo "the last screens stay until a key or the close button: segraster's picture, fplot's error line, octants after a failed screenshot; statuses 0, 106 and 5"
