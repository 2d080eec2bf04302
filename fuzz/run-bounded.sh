#!/bin/sh
# Builds the fuzz targets with clang, libFuzzer, ASan and UBSan, and runs each one for a bounded
# time starting from its committed corpus. New inputs go to a scratch folder, so the committed
# corpus never changes; an input that fails is saved under the build folder and the script fails.
# Usage: fuzz/run-bounded.sh [SECONDS_PER_TARGET]   (default 60)
# The mutation seed is fixed (FUZZ_SEED, default 1), so a run repeats the same inputs in the same
# order: a shorter or slower run tries a prefix of what a longer one tried.
set -u
cd "$(dirname "$0")/.."
seconds=${1:-60}
seed=${FUZZ_SEED:-1}
build=build-fuzz
targets="key_script number_readers primitives graphics_calls"
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -O1"
. fuzz/sanitizer-options.sh  # a sanitizer report ends a target with status 86

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DRASTERLAB_FUZZ=ON \
  -DRASTERLAB_PROGRAMS=fuzz "-DCMAKE_CXX_FLAGS=$flags -fsanitize=fuzzer-no-link" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null || exit 1
build_targets=""
for t in $targets; do build_targets="$build_targets ${t}_fuzz"; done
# shellcheck disable=SC2086
cmake --build "$build" -j"$(nproc)" --target $build_targets || exit 1

failed=""
for t in $targets; do
  scratch=$(mktemp -d)
  echo "== $t: $seconds s from fuzz/corpus/$t, seed $seed"
  if ! "$build/fuzz/${t}_fuzz" -seed="$seed" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$build/fuzz/$t-" "$scratch" "fuzz/corpus/$t" \
      >"$build/fuzz/$t.log" 2>&1; then
    failed="$failed $t"
    grep -E "runtime error|ERROR|fuzz failure" "$build/fuzz/$t.log" | head -n 5
  fi
  grep -E "^stat::number_of_executed_units|^Done" "$build/fuzz/$t.log"
  rm -rf "$scratch"
done
if [ -n "$failed" ]; then
  echo "fuzzing found faults in:$failed (inputs saved as $build/fuzz/<target>-crash-*)"
  exit 1
fi
echo "fuzzing found no faults"
