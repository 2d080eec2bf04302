#!/bin/bash
# Stop signals and failed writes in a real window on a virtual X display:
# - SIGINT, SIGTERM and SIGHUP while octants records: status 128 + the signal's number within
#   10 s, the GIF finished to its trailer, the final snapshot written, no partial file;
# - SIGTERM while seedfill draws in slow motion (the program is busy drawing, not waiting);
# - Ctrl+F5 where no screenshot can be written: the title says why, the program goes on, and its
#   run ends with status 5.
# Usage: stop_signals_window_test.sh BUILD_DIR OUTPUT_DIR   (status 77: skipped)
set -u
# Job control on: without it, programs started in the background would ignore SIGINT.
set -m

source "$(dirname "$0")/../../../tests/support/virtual_display.sh"

on_virtual_display 1280x1024 "BUILD_DIR OUTPUT_DIR" "xdotool identify" "$@"
build=$2 out=$3
octants=$build/octants/octants seedfill=$build/seedfill/seedfill
[[ -x "$octants" && -x "$seedfill" ]] || { echo "skipped: octants and seedfill are not built"; exit 77; }

# A GIF read to its end: ImageMagick decodes it and its last byte is the trailer (0x3B).
check_finished_gif() {
  identify "$1" >/dev/null 2>&1 || fail "$1 cannot be decoded"
  [[ "$(tail -c 1 "$1" | od -An -tx1 | tr -d ' ')" == 3b ]] || fail "$1 does not end with the GIF trailer"
}

no_partial_files() {
  local left
  left=$(find "$1" -name '*.part')
  [[ -z "$left" ]] || fail "partial files left: $left"
}

declare -A number=([INT]=2 [TERM]=15 [HUP]=1)
for signal in INT TERM HUP; do
  dir=$out/$signal
  mkdir -p "$dir"
  open_window "rasterlab - octants.*" "$dir/output.txt" \
    env RASTERLAB_DISPLAY=window RASTERLAB_RECORD="$dir/octants.gif" RASTERLAB_SNAPSHOTS="$dir/shots" "$octants"
  press Return
  press Return
  sleep 0.5
  kill "-$signal" "$pid"
  wait_for_end 10 "octants after SIG$signal"
  (( status == 128 + number[$signal] )) ||
    fail "SIG$signal ended octants with status $status, expected $((128 + number[$signal])): $(cat "$dir/output.txt")"
  check_finished_gif "$dir/octants.gif"
  identify "$dir/shots/final.png" >/dev/null 2>&1 || fail "no final snapshot after SIG$signal"
  no_partial_files "$dir"
  echo "SIG$signal: status $status, the recording finished, the final snapshot written"
done

# Busy drawing: at 200 pixels a second the fills take minutes; the signal comes in the middle.
dir=$out/drawing
mkdir -p "$dir"
open_window "rasterlab - seedfill.*" "$dir/output.txt" \
  env RASTERLAB_DISPLAY=window RASTERLAB_SLOW=200 RASTERLAB_RECORD="$dir/seedfill.gif" "$seedfill"
press Return
sleep 1
kill -TERM "$pid"
wait_for_end 10 "seedfill drawing slowly, after SIGTERM"
(( status == 143 )) || fail "SIGTERM while drawing ended seedfill with status $status: $(cat "$dir/output.txt")"
check_finished_gif "$dir/seedfill.gif"
no_partial_files "$dir"
echo "SIGTERM while drawing slowly: status 143, the recording finished"

# Ctrl+F5 in a folder where captures/ cannot be made.
dir=$out/read-only
mkdir -p "$dir"
if (( EUID == 0 )); then
  mount -t tmpfs -o size=4k,ro tmpfs "$dir" || fail "cannot mount a read-only tmpfs at $dir"
  trap 'umount -l "$dir"' EXIT
  why="Read-only file system"
else
  chmod 555 "$dir"
  trap 'chmod 755 "$dir"' EXIT
  why="Permission denied"
fi
open_window "rasterlab - octants" "$out/read-only.txt" env -C "$dir" RASTERLAB_DISPLAY=window "$octants"
press ctrl+F5
expected="no screenshot: cannot make the folder captures: $why"
[[ "$(title)" == *"$expected"* ]] || fail "after a failed Ctrl+F5 the title says: $(title)"
press Return
kill -0 "$pid" 2>/dev/null || fail "octants did not go on after the failed screenshot: $(cat "$out/read-only.txt")"
kill -TERM "$pid"
wait_for_end 10 "octants after the failed screenshot"
(( status == 5 )) || fail "the run with a failed screenshot ended with status $status, expected 5"
grep -qF "rasterlab: screenshot: cannot make the folder captures: $why" "$out/read-only.txt" ||
  fail "standard error does not say what failed: $(cat "$out/read-only.txt")"
echo "a failed Ctrl+F5: the title said '$expected', octants went on, the run ended with 5"
