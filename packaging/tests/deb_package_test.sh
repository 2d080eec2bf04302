#!/bin/bash
# The Debian packages `cpack -G DEB` makes in BUILD (into BUILD/packages): rasterlab depends on
# run-time libraries only, and on every package whose library its programs load (each NEEDED
# library of each installed program, found with ldconfig and dpkg -S); rasterlab-dev holds the
# library and its files. With CI=true (CI's throwaway machine, as root) both are installed with
# apt-get, the launcher, every program, the tour, the man page and the examples are used from
# /usr, and both are purged again. Elsewhere that part is left out unless RASTERLAB_INSTALL_DEB=1.
# Usage: deb_package_test.sh BUILD_DIR
set -u
build=$(cd "$1" && pwd) || exit 1
out=$build/packages
fail() { echo "FAIL: $*"; exit 1; }
source "$(dirname "$0")/../../tests/support/program_list.sh"
programs=$(program_names) || fail "no list of programs"

rm -rf "$out"
(cd "$build" && cpack -G DEB -B "$out") >"$build/cpack.log" 2>&1 || fail "cpack failed: $(tail -n 20 "$build/cpack.log")"
deb=$(ls "$out"/rasterlab_*.deb) && dev=$(ls "$out"/rasterlab-dev_*.deb) || fail "cpack made: $(ls "$out")"
depends=$(dpkg-deb -f "$deb" Depends)
[[ -n "$depends" ]] || fail "$deb has no Depends"
[[ "$depends" != *-dev* ]] || fail "$deb depends on a development package: $depends"
[[ "$(dpkg-deb -f "$deb" Package)" == rasterlab && "$(dpkg-deb -f "$dev" Package)" == rasterlab-dev ]] ||
  fail "the packages are named $(dpkg-deb -f "$deb" Package) and $(dpkg-deb -f "$dev" Package)"
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
dev_contents=$(dpkg-deb -c "$dev" | awk '{print $6}')
for file in ./usr/bin/rasterlab ./usr/libexec/rasterlab/seedfill ./usr/share/man/man1/rasterlab.1 \
            ./usr/share/applications/rasterlab.desktop ./usr/share/doc/rasterlab/copyright; do
  grep -qx -- "$file" <<<"$contents" || fail "$deb has no $file"
done
for file in ./usr/lib/librasterlab.a ./usr/include/rasterlab/graphics.h ./usr/lib/pkgconfig/rasterlab.pc \
            ./usr/lib/cmake/rasterlab/rasterlab-config.cmake ./usr/share/doc/rasterlab-dev/copyright; do
  grep -qx -- "$file" <<<"$dev_contents" || fail "$dev has no $file"
done

# Every library an installed program loads comes from a package the Depends name.
unpacked=$(mktemp -d /tmp/rasterlab-deb-XXXXXX)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
for program in "$unpacked"/usr/bin/rasterlab "$unpacked"/usr/libexec/rasterlab/*; do
  readelf -h "$program" >/dev/null 2>&1 || continue  # the menu script
  for soname in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    path=$(ldconfig -p | awk -v n="$soname" '$1 == n && /x86-64/ {print $NF; exit}')
    [[ -n "$path" ]] || fail "$(basename "$program") needs $soname, which ldconfig does not know"
    owner=$(dpkg -S "$path" 2>/dev/null || dpkg -S "$(realpath "$path")" 2>/dev/null || dpkg -S "/usr$path" 2>/dev/null)
    package=${owner%%:*}
    [[ -n "$package" ]] || fail "no package owns $path ($soname)"
    sed 's/ *([^)]*)//g; s/, /\n/g' <<<"$depends" | grep -qxF -- "$package" || fail "$(basename "$program") needs $soname from $package, not in Depends: $depends"
  done
done
echo "$(basename "$deb"): Depends: $depends"

if [[ "${CI:-}" != true && "${RASTERLAB_INSTALL_DEB:-}" != 1 ]]; then
  echo "not installed into this machine (CI=true or RASTERLAB_INSTALL_DEB=1 does that)"
  exit 0
fi
(( $(id -u) == 0 )) || fail "installing the packages needs root"
dpkg-query -W -f='${Status}' rasterlab 2>/dev/null | grep -q "install ok installed" &&
  fail "rasterlab is installed on this machine already; this test installs and purges its own"
purge() { DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq rasterlab rasterlab-dev >/dev/null 2>&1; rm -rf "$unpacked"; }
trap purge EXIT
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" "$dev" >"$build/apt.log" 2>&1 ||
  fail "apt-get install failed: $(tail -n 20 "$build/apt.log")"
work=$(mktemp -d /tmp/rasterlab-deb-run-XXXXXX)
cd "$work" || exit 1
unset DISPLAY WAYLAND_DISPLAY
[[ "$(command -v rasterlab)" == /usr/bin/rasterlab ]] || fail "rasterlab is at $(command -v rasterlab)"
rasterlab --version | grep -qx "rasterlab $(dpkg-deb -f "$deb" Version)" || fail "--version says $(rasterlab --version)"
for program in $programs; do
  rasterlab "$program" --keys '{snap start}' --snapshots "shots/$program" >"$program.txt" 2>&1
  status=$?
  (( status == 3 )) && [[ -s "shots/$program/start.png" ]] || fail "installed $program ended with $status: $(cat "$program.txt")"
done
rasterlab tour pictures >tour.txt 2>&1 || fail "the installed tour ended with $?: $(cat tour.txt)"
[[ "$(man -w rasterlab)" == /usr/share/man/man1/rasterlab.1* ]] || fail "man finds: $(man -w rasterlab 2>&1)"
cp -r /usr/share/rasterlab/examples src
cmake -S src -B build >cmake.log 2>&1 && cmake --build build >>cmake.log 2>&1 || fail "the examples did not build against /usr: $(tail -n 20 cmake.log)"
# shellcheck disable=SC2046
g++ -o watchfill src/watchfill/watchfill.cpp $(pkg-config --cflags --libs rasterlab) >gxx.log 2>&1 || fail "pkg-config build: $(cat gxx.log)"
for built in build/watchfill ./watchfill; do
  rasterlab "$built" --slow 2000 --keys '{Enter}{snap filled}x' --snapshots "shots/$built" >run.txt 2>&1 ||
    fail "rasterlab $built ended with $?: $(cat run.txt)"
done
cd / && rm -rf "$work"
echo "installed with apt-get: the launcher, every program, the tour, man rasterlab and the examples ran from /usr"
