#!/bin/bash
# The examples as a user builds them, from the installed copy of their sources, outside the tree:
# once as a CMake project that finds the installed package (find_package(rasterlab)), once by hand
# with pkg-config. Each way leaves bouncebox, typedcircle and watchfill in OUT/cmake and OUT/pkg-config.
# Usage: examples_build_test.sh PREFIX OUT
set -u
prefix=$1 out=$2
fail() { echo "FAIL: $*"; exit 1; }
command -v pkg-config >/dev/null || fail "pkg-config is needed (Debian package pkgconf)"
examples="bouncebox typedcircle watchfill"
rm -rf "$out" && mkdir -p "$out" || exit 1
work=$(mktemp -d /tmp/rasterlab-examples-XXXXXX)
trap 'rm -rf "$work"' EXIT
cp -r "$prefix/share/rasterlab/examples" "$work/src" || fail "no examples installed in $prefix/share/rasterlab/examples"

# CMake: the installed package and nothing else (no variable names the source tree).
cmake -S "$work/src" -B "$work/build" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS="-Wall -Wextra -Werror" >"$out/cmake.log" 2>&1 || fail "configuring failed: $(tail -n 20 "$out/cmake.log")"
grep -q "rasterlab_DIR:PATH=$prefix/lib/cmake/rasterlab" "$work/build/CMakeCache.txt" ||
  fail "CMake found another rasterlab: $(grep rasterlab_DIR "$work/build/CMakeCache.txt")"
cmake --build "$work/build" -j4 >>"$out/cmake.log" 2>&1 || fail "building failed: $(tail -n 20 "$out/cmake.log")"
mkdir -p "$out/cmake" && for example in $examples; do cp "$work/build/$example" "$out/cmake/" || fail "no $example built"; done

# pkg-config: one command line per program, as the README shows it.
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
flags=$(pkg-config --cflags --libs rasterlab) || fail "pkg-config does not know rasterlab"
[[ "$(pkg-config --modversion rasterlab)" == "$(sed -n 's/^Version: //p' "$prefix/lib/pkgconfig/rasterlab.pc")" ]] || fail "pkg-config version"
mkdir -p "$out/pkg-config"
for example in $examples; do
  # shellcheck disable=SC2086
  g++ -std=c++17 -O2 -Wall -Wextra -Werror -o "$out/pkg-config/$example" "$work/src/$example/$example.cpp" $flags \
    >>"$out/pkg-config.log" 2>&1 || fail "g++ with pkg-config's flags failed for $example: $(tail -n 20 "$out/pkg-config.log")"
done
echo "the examples built against $prefix with CMake and with pkg-config ($flags)"
