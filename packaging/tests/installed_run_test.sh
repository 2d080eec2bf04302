#!/bin/bash
# The installed launcher, run from a folder that is neither the build nor the installation, with a
# PATH that holds neither: every program, the tour, --version, the desktop entry's menu script, a
# program given by its path, and the whole installation moved to another prefix.
# Usage: installed_run_test.sh PREFIX VERSION
set -u
prefix=$1 version=$2
fail() { echo "FAIL: $*"; exit 1; }
source "$(dirname "$0")/../../tests/support/program_list.sh"
programs=$(program_names) || fail "no list of programs"
elsewhere=$(mktemp -d /tmp/rasterlab-elsewhere-XXXXXX)
trap 'rm -rf "$elsewhere"' EXIT
cd "$elsewhere" || exit 1
export PATH=/usr/bin:/bin
unset DISPLAY WAYLAND_DISPLAY RASTERLAB_KEYS RASTERLAB_SNAPSHOTS RASTERLAB_DISPLAY
rasterlab=$prefix/bin/rasterlab

[[ "$("$rasterlab" --version)" == "rasterlab $version" ]] || fail "--version says: $("$rasterlab" --version)"

# Each program shows its first screen and ends with 3 when the script has no key for it.
for program in $programs; do
  "$rasterlab" "$program" --keys '{snap start}' --snapshots "shots/$program" >"$program.txt" 2>&1
  status=$?
  (( status == 3 )) || fail "$program ended with $status, expected 3 (script ran out): $(cat "$program.txt")"
  [[ -s "shots/$program/start.png" ]] || fail "$program wrote no snapshot start.png"
done

"$rasterlab" tour pictures >tour.txt 2>&1 || fail "the tour ended with $?: $(cat tour.txt)"
for program in $programs; do
  grep -q "^$program  .*$program.gif" tour.txt || fail "the tour did not write $program's pictures: $(cat tour.txt)"
  [[ -s "pictures/$program.gif" ]] || fail "no pictures/$program.gif"
done

# The menu script: the list, then the program typed, run with the variables of this shell.
printf 'octants\n\n' | RASTERLAB_KEYS='{Enter}{Enter}{Enter}{Enter}{Enter}' "$prefix/libexec/rasterlab/choose" >choose.txt 2>&1
grep -q "^  octants " choose.txt || fail "the menu script showed no list: $(cat choose.txt)"
grep -q "rasterlab octants ended with status 0" choose.txt || fail "the menu script did not run octants: $(cat choose.txt)"

# A program given by its path; a path that is no program.
cp "$prefix/libexec/rasterlab/octants" ./mine
"$rasterlab" --keys '{Enter}{Enter}{Enter}{Enter}{Enter}' -- ./mine >mine.txt 2>&1 || fail "./mine ended with $?: $(cat mine.txt)"
"$rasterlab" ./missing >missing.txt 2>&1
status=$?
(( status == 2 )) && grep -q "./missing is not a program file that can be run" missing.txt ||
  fail "a missing path ended with $status: $(cat missing.txt)"

# The whole installation copied elsewhere: its launcher runs the programs of the copy (here a
# stand-in for seedfill that says where it is), not those of the original prefix.
cp -a "$prefix" moved
printf '#!/bin/sh\necho "seedfill of the copy, slow $RASTERLAB_SLOW"\n' >moved/libexec/rasterlab/seedfill
"moved/bin/rasterlab" seedfill --slow 50 >moved.txt 2>&1
grep -q "seedfill of the copy, slow 50" moved.txt || fail "the copied installation ran another seedfill: $(cat moved.txt)"
echo "the installed launcher ran every program, the tour, the menu script and ./mine from $elsewhere"
