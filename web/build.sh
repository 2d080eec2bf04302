#!/bin/sh
# Builds the page and the WebAssembly programs into build-web/site (or into $1/site):
# the font generator natively first, since it runs on this machine during the build.
# Needs Debian's emscripten, nodejs (its acorn module) and the native build's packages.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build-web}
native=${RASTERLAB_WEB_NATIVE_BUILD:-$root/build-web-native}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}  # CMake's own variable limits the jobs
# The native build holds only the programs (for the headless snapshots) and the font generator.
programs=$(cut -f1 "$root/programs.txt" | paste -sd";")  # every program

# emscripten's optimizer needs acorn, which Debian installs among its Node.js modules.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRASTERLAB_TESTS=OFF \
  -DRASTERLAB_PROGRAMS="$programs" >/dev/null
cmake --build "$native" -j"$jobs" --target fontgen
emcmake cmake -S "$root/web" -B "$out" -DCMAKE_BUILD_TYPE=Release -DRASTERLAB_WERROR=ON \
  -DRASTERLAB_FONTGEN="$native/tools/fontgen/fontgen" >/dev/null
cmake --build "$out" -j"$jobs"
echo "The page is in $out/site: serve it with  python3 -m http.server -d $out/site 8000"
