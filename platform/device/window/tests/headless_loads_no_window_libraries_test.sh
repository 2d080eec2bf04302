#!/bin/bash
# A program run headless, even with a display in its environment, writes its snapshot without the
# dynamic loader ever opening SDL2 or Xlib: they are opened only when a window opens.
# Usage: headless_loads_no_window_libraries_test.sh PROGRAM OUTPUT_DIR
set -u
(( $# == 2 )) || { echo "usage: $0 PROGRAM OUTPUT_DIR"; exit 2; }
fail() { echo "FAIL: $*"; exit 1; }
program=$1 out=$2
mkdir -p "$out" && rm -f "$out"/*.png "$out"/loader.txt

readelf -d "$program" | grep -E 'NEEDED.*(libSDL2|libX11)' && fail "$program is linked to SDL2 or Xlib"
DISPLAY=:99 LD_DEBUG=files LD_DEBUG_OUTPUT="$out/loader" RASTERLAB_DISPLAY=headless \
  RASTERLAB_KEYS='{snap one}' RASTERLAB_SNAPSHOTS="$out" "$program" >/dev/null 2>&1
status=$?
(( status == 3 )) && [[ -s "$out/one.png" ]] || fail "the headless run ended with $status and no snapshot"
cat "$out"/loader.* > "$out/loader.txt" 2>/dev/null || fail "the loader wrote no trace"
grep -q 'file=libpng' "$out/loader.txt" || fail "the loader trace shows no library at all: $(head -3 "$out/loader.txt")"
if grep -E 'file=(libSDL2|libX11)' "$out/loader.txt"; then fail "a headless run loaded a window library"; fi
echo "headless run: $(grep -c 'file=.*;  needed by' "$out/loader.txt") libraries, none of SDL2 or Xlib"
