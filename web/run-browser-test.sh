#!/bin/sh
# The browser test as CI runs it: installs emscripten and Chromium from Debian and Playwright from
# npm when missing, builds the page, and runs the programs in headless Chromium against the
# native build's headless snapshots. Run it after the native build (build/, or
# RASTERLAB_NATIVE_BUILD); without one it builds the programs natively in build-web-native.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

missing=""
for p in emscripten chromium; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  # shellcheck disable=SC2086
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
fi

native=${RASTERLAB_NATIVE_BUILD:-$root/build}
if [ ! -x "$native/octants/octants" ] || [ ! -x "$native/seedfill/seedfill" ]; then
  native=$root/build-web-native
  programs="octants;segraster;seedfill;rastergrid;fplot;polarplot;curveplot;surfview;cartoon"
  cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRASTERLAB_TESTS=OFF \
    -DRASTERLAB_PROGRAMS="$programs" >/dev/null
  cmake --build "$native" -j"$(nproc)"
fi

web/build.sh "$root/build-web"
(cd web && npm ci --no-audit --no-fund --loglevel=error)
RASTERLAB_NATIVE_BUILD=$native RASTERLAB_WEB_SITE=$root/build-web/site node --test web/tests/
