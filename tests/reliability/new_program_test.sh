#!/usr/bin/env bash
# tools/new-program on a throwaway copy of the tree: the new program is built with just what it
# needs, the launcher lists it and runs it headless, the tour draws it, a key storm covers it, its
# own test passes and the page's generated list offers it. Nothing of the real tree is touched.
#
# usage: new_program_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
name=sample_prog
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The tree as it is checked out: tracked files and new ones not ignored, without any build.
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard) |
  (cd "$source_dir" && xargs -0 cp --parents -t "$copy" 2>/dev/null) || true
[[ -f $copy/programs.txt ]] || fail "the copy of the tree has no programs.txt"
before=$(cut -f1 "$copy/programs.txt")

"$copy/tools/new-program" "$name" "a frame and a block, the template's picture" || fail "new-program failed"
[[ $(tail -n1 "$copy/programs.txt") == "$name"$'\t'"a frame and a block, the template's picture" ]] ||
  fail "programs.txt does not end with the new program: $(tail -n1 "$copy/programs.txt")"
[[ $(cut -f1 "$copy/programs.txt" | head -n -1) == "$before" ]] || fail "programs.txt lost or changed a program"
rows=$(grep -c "^| \`$name\` |" "$copy/README.md")
(( rows == 1 )) || fail "README.md has $rows rows for $name, not one"
"$copy/tools/new-program" "$name" "again" 2>/dev/null && fail "new-program made $name a second time"
"$copy/tools/new-program" "Bad-Name" "x" 2>/dev/null && fail "new-program took the name Bad-Name"

build=$copy/build
cmake -S "$copy" -B "$build" -DRASTERLAB_WERROR=ON -DRASTERLAB_PROGRAMS="$name;launcher;tests/reliability" \
  >"$copy/configure.log" 2>&1 || { tail -n 30 "$copy/configure.log"; fail "configure failed"; }
cmake --build "$build" -j"${RASTERLAB_TEST_JOBS:-4}" --target "$name" "${name}_tests" rasterlab \
  key_storm_tests program_list_tests >"$copy/build.log" 2>&1 || { tail -n 30 "$copy/build.log"; fail "build failed"; }
rasterlab=$build/launcher/rasterlab

"$rasterlab" | grep -qE "^  $name +a frame and a block" || fail "rasterlab does not list $name: $("$rasterlab")"

shots=$copy/shots
status=0
"$rasterlab" "$name" --keys '{snap drawn}x' --snapshots "$shots" >"$copy/run.log" 2>&1 || status=$?
(( status == 0 )) || fail "rasterlab $name ended with status $status: $(cat "$copy/run.log")"
[[ -s $shots/drawn.png && -s $shots/final.png ]] || fail "the headless run wrote no drawn.png and final.png"

"$rasterlab" tour "$copy/tour" >"$copy/tour.log" 2>&1 || true  # the other programs are not built
grep -qE "^$name +.*$name-drawn.png" "$copy/tour.log" || fail "the tour did not draw $name: $(cat "$copy/tour.log")"
[[ -s $copy/tour/$name-drawn.png && -s $copy/tour/$name.gif ]] || fail "the tour wrote no $name-drawn.png and $name.gif"

(cd "$build" && STORM_SEED=1 ./tests/reliability/key_storm_tests --gtest_filter="*KeyStorm*/$name") \
  >"$copy/storm.log" 2>&1 || fail "the key storm failed: $(tail -n 20 "$copy/storm.log")"
grep -q "$name: 1 runs from seed 1" "$copy/storm.log" || fail "the key storm did not run $name: $(cat "$copy/storm.log")"

(cd "$build" && "./$name/${name}_tests" && ./tests/reliability/program_list_tests) >"$copy/tests.log" 2>&1 ||
  fail "the new program's tests or the list's tests failed: $(tail -n 30 "$copy/tests.log")"

grep -q "{ name: \"$name\", line: \"a frame and a block, the template's picture\"" "$build/generated/program_list.js" ||
  fail "the page's list does not offer $name"

echo "ok: $name made, built, listed, run, toured, storm-tested and offered by the page"
