#!/bin/bash
# rasterlab inside another CMake project by add_subdirectory: the project's own program links
# rasterlab::graphics and builds with the project's own flags (rasterlab's warnings stay on its
# targets), and it runs headless to a snapshot.
# Usage: add_subdirectory_test.sh SOURCE_DIR OUT
set -u
source=$1 out=$2
fail() { echo "FAIL: $*"; exit 1; }
rm -rf "$out" && mkdir -p "$out/project" || exit 1
cat >"$out/project/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(student LANGUAGES C CXX)
add_subdirectory("$source" rasterlab EXCLUDE_FROM_ALL)
add_executable(tenth tenth.cpp)
target_link_libraries(tenth PRIVATE rasterlab::graphics)
get_directory_property(options COMPILE_OPTIONS)
file(WRITE "\${CMAKE_BINARY_DIR}/directory-options.txt" "\${options}")
CMAKE
# -Wshadow would refuse this program under rasterlab's own warnings with -Werror.
cat >"$out/project/tenth.cpp" <<'CPP'
#include <rasterlab/console.h>
#include <rasterlab/graphics.h>
int x = 0;
int main() {
  int driver = VGA, mode = VGAHI;
  initgraph(&driver, &mode, "");
  int x = 100;  // shadows the global
  setcolor(14);
  line(x, 10, x + 9, 10);
  getch();
  closegraph();
  return ::x;
}
CPP
cmake -S "$out/project" -B "$out/build" -DRASTERLAB_WERROR=ON -DCMAKE_CXX_FLAGS=-Werror >"$out/log" 2>&1 ||
  fail "configuring failed: $(tail -n 20 "$out/log")"
[[ ! -s "$out/build/directory-options.txt" ]] || fail "rasterlab set compile options on the including project: $(cat "$out/build/directory-options.txt")"
cmake --build "$out/build" -j4 --target tenth >>"$out/log" 2>&1 || fail "building failed: $(tail -n 20 "$out/log")"
RASTERLAB_DISPLAY=headless RASTERLAB_KEYS='{snap line}' RASTERLAB_SNAPSHOTS="$out/shots" "$out/build/tenth" >"$out/run.txt" 2>&1
status=$?
(( status == 3 )) && [[ -s "$out/shots/line.png" ]] || fail "the program ended with $status: $(cat "$out/run.txt")"
echo "a project that adds rasterlab with add_subdirectory built and ran its own program"
