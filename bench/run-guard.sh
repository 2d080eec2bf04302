#!/bin/sh
# The benchmark guard: runs every benchmark briefly and fails when a row of the drawing library has
# become more than three times slower, relative to its OpenCV or baseline partner in the same run,
# than it is allowed to be. Only ratios count, never absolute times.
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
"$binary" --benchmark_min_time=0.02 --benchmark_repetitions=3 \
  --benchmark_out="$out/results.json" --benchmark_out_format=json >"$out/console.txt" 2>&1
python3 bench/ratios.py "$out/results.json" --guard
