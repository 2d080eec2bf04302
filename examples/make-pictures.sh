#!/bin/sh
# Makes each example's picture again, as its README shows it, with a launcher and the examples
# built beside it: examples/make-pictures.sh build/launcher/rasterlab build/examples
set -e
[ $# -eq 2 ] || { echo "usage: $0 RASTERLAB EXAMPLES_BUILD_DIR" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
rasterlab=$(realpath "$1")
cd "$2"
"$rasterlab" ./bouncebox --keys '{wait 1500}{snap bouncebox}x' --snapshots "$here/bouncebox"
"$rasterlab" ./typedcircle --keys '320{Enter}240{Enter}100{Enter}{snap typedcircle}x' --snapshots "$here/typedcircle"
"$rasterlab" ./watchfill --keys '{Enter}{snap watchfill}x' --snapshots "$here/watchfill" \
  --replay-gif "$here/watchfill/watchfill-replay.gif" --replay-every 150
rm -f "$here"/*/final.png "$here"/*/final.txt
