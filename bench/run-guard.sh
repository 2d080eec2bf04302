#!/bin/sh
# The benchmark guard: runs every benchmark briefly and fails when a row of the drawing library has
# become more than 2.5 times slower, relative to its partner in the same run (OpenCV, Cairo, pixman
# or a memory baseline), than the ratio recorded for it (bench/ratios.py). Only ratios count, never
# absolute times. The repetitions are interleaved, so that load from other processes falls on both
# sides of a row; a row that fails is measured twice more on its own, and fails the guard only if
# it fails each time.
#
# usage: bench/run-guard.sh [build-directory]   (default: build; the benchmarks must be built)
set -e
cd "$(dirname "$0")/.."
build=${1:-build}
binary=$build/bench/rasterlab_bench
if [ ! -x "$binary" ]; then
  echo "run-guard: $binary is missing: build with libbenchmark-dev, libopencv-core-dev and" \
       "libopencv-imgproc-dev installed and ../shared/anchors present" >&2
  exit 2
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
measure() {  # measure OUTPUT [FILTER] [REPETITIONS]
  "$binary" --benchmark_min_time=0.02 --benchmark_repetitions="${3:-5}" \
    --benchmark_enable_random_interleaving=true ${2:+--benchmark_filter="$2"} \
    --benchmark_out="$1" --benchmark_out_format=json >"$out/console.txt" 2>&1 ||
    { cat "$out/console.txt" >&2; exit 2; }
}
measure "$out/results.json"
python3 bench/ratios.py "$out/results.json" --guard --rerun-filter "$out/rerun.txt" && exit 0
for attempt in 1 2; do
  echo "run-guard: measuring the rows beyond their allowance again ($attempt of 2)" >&2
  measure "$out/rerun.json" "$(cat "$out/rerun.txt")" 9
  python3 bench/ratios.py "$out/rerun.json" --guard >/dev/null && exit 0
done
exit 1
