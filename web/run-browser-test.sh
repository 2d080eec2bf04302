#!/bin/sh
# The browser test as CI runs it: installs emscripten, Chromium, Node.js and npm from Debian and
# Playwright from npm's lockfile when missing, builds the page, and runs the programs in headless
# Chromium against the native build's headless snapshots. Run it after the native build (build/, or
# RASTERLAB_NATIVE_BUILD); without one it builds the programs natively in build-web-native.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

tools/install-debian-packages web

native=${RASTERLAB_NATIVE_BUILD:-$root/build}
if [ ! -x "$native/octants/octants" ] || [ ! -x "$native/seedfill/seedfill" ]; then
  native=$root/build-web-native
  programs=$(cut -f1 "$root/programs.txt" | paste -sd";")  # every program
  cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRASTERLAB_TESTS=OFF \
    -DRASTERLAB_PROGRAMS="$programs" >/dev/null
  cmake --build "$native" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
fi

web/build.sh "$root/build-web"
(cd web && npm ci --no-audit --no-fund --loglevel=error)
RASTERLAB_NATIVE_BUILD=$native RASTERLAB_WEB_SITE=$root/build-web/site node --test web/tests/
