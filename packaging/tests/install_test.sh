#!/bin/bash
# `cmake --install` of the build into a fresh PREFIX, and what lands where: only the launcher in
# bin/, the programs of programs.txt (and the desktop entry's menu script) in libexec/rasterlab/,
# the library with its headers and package files, the man page, the desktop entry, the icon and
# the docs.
# Usage: install_test.sh BUILD_DIR PREFIX
set -u
build=$1 prefix=$2
fail() { echo "FAIL: $*"; exit 1; }
source "$(dirname "$0")/../../tests/support/program_list.sh"

rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || fail "cmake --install failed: $(tail -n 5 "$prefix.log")"

[[ "$(ls "$prefix/bin")" == rasterlab ]] || fail "bin/ holds: $(ls "$prefix/bin" | tr '\n' ' ')(only rasterlab belongs there)"
# The programs of programs.txt and the menu script, as ls lists them.
names=$(program_names) || fail "no list of programs"
programs=$(printf '%s\n' $names choose | sort | tr '\n' ' ')
programs=${programs% }
[[ "$(ls "$prefix/libexec/rasterlab" | tr '\n' ' ')" == "$programs " ]] ||
  fail "libexec/rasterlab/ holds: $(ls "$prefix/libexec/rasterlab" | tr '\n' ' '), expected: $programs"
for program in $programs; do
  [[ -x "$prefix/libexec/rasterlab/$program" ]] || fail "libexec/rasterlab/$program cannot be run"
done
for file in lib/librasterlab.a include/rasterlab/graphics.h include/rasterlab/console.h \
            include/rasterlab/maths.h lib/cmake/rasterlab/rasterlab-config.cmake \
            lib/cmake/rasterlab/rasterlab-config-version.cmake lib/cmake/rasterlab/rasterlab-targets.cmake \
            lib/pkgconfig/rasterlab.pc share/man/man1/rasterlab.1 share/applications/rasterlab.desktop \
            share/icons/hicolor/128x128/apps/rasterlab.png share/doc/rasterlab/README.md \
            share/doc/rasterlab/LICENSE share/doc/rasterlab/copyright share/doc/rasterlab-dev/copyright \
            share/doc/rasterlab/seedfill/README.md share/rasterlab/examples/CMakeLists.txt; do
  [[ -s "$prefix/$file" ]] || fail "no $file in the installation"
done
# Every picture the README shows is installed beside it, where its link points.
for picture in $(grep -o '(docs/[^)]*)' "$prefix/share/doc/rasterlab/README.md" | tr -d '()' | sort -u); do
  [[ -s "$prefix/share/doc/rasterlab/$picture" ]] || fail "the README shows $picture, which is not installed"
done
# Nothing of the build tree is named in the package files, so the installation can move.
if grep -rl "$(cd "$build" && pwd)\|$(cd "$(dirname "$0")/../.." && pwd)/" "$prefix/lib/cmake" "$prefix/lib/pkgconfig"; then
  fail "package files above name the build or source folder"
fi
echo "installed into $prefix: rasterlab alone in bin/, the programs of programs.txt in libexec/rasterlab/"
