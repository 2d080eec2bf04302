#!/bin/sh
# Whole-process timings with hyperfine: fplot headless from its menu through a plot to its exit
# beside gnuplot plotting the same function to a PNG, and every program's headless start to its
# first snapshot (the run ends when the program first looks at the keyboard with no keys left).
#
# usage: bench/run-process.sh [build-directory]   (default: build; needs hyperfine, gnuplot-nox)
set -e
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export RASTERLAB_DISPLAY=headless RASTERLAB_SNAPSHOTS="$out/shots"

# Function 5, y = 6 + 2x^2 - x^4, over -2..2: Enter on the first row needs four Downs first.
plot_keys='{Down}{Down}{Down}{Down}{Enter}-2{Enter}2{Enter}{snap plot} {Up}{Enter}'
RASTERLAB_KEYS="$plot_keys" hyperfine -N -i --warmup 3 --min-runs 20 --style basic \
  --export-json "$out/plot.json" \
  -n fplot "$build/fplot/fplot" \
  -n gnuplot "gnuplot -e \"set terminal png size 640,480; set output '$out/gnuplot.png'; plot [-2:2] 6+2*x*x-x**4\""

programs=$(cut -f1 programs.txt)  # every program, the first field of each line
set --
for p in $programs; do
  [ -x "$build/$p/$p" ] && set -- "$@" -n "$p" "$build/$p/$p"
done
RASTERLAB_KEYS='' hyperfine -N -i --warmup 3 --min-runs 20 --style basic \
  --export-json "$out/start.json" "$@"

python3 - "$out/plot.json" "$out/start.json" <<'PY'
import json, sys
plot = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
ours, theirs = plot["fplot"]["median"], plot["gnuplot"]["median"]
print(f"\nfplot menu -> plot -> exit: {ours * 1e3:.1f} ms, gnuplot PNG: {theirs * 1e3:.1f} ms, "
      f"ratio {ours / theirs:.2f}x (target 0.5x)")
for r in json.load(open(sys.argv[2]))["results"]:
    ms = r["median"] * 1e3
    print(f"{r['command']}: start to first snapshot {ms:.1f} ms ({'met' if ms < 20 else 'missed'}, target < 20 ms)")
PY
