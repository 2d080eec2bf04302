#!/bin/bash
# The man page against the interface as README.md pins it and as `rasterlab --help` tells it:
# every option, variable, key-script key, window and replay key and exit status of the README,
# and every option and variable of --help, must appear in the page as man shows it; the page is
# read by groff without a warning and carries the project's version.
# Usage: man_page_test.sh MAN_PAGE README RASTERLAB VERSION
set -u
page=$1 readme=$2 rasterlab=$3 version=$4
fail() { echo "FAIL: $*"; exit 1; }
command -v man >/dev/null && command -v groff >/dev/null || fail "man and groff are needed (Debian package man-db)"

warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
[[ -z "$warnings" ]] || fail "groff warns about the page: $warnings"
text=$(MANWIDTH=120 man --no-hyphenation --no-justification -l "$page" 2>&1) || fail "man -l cannot show the page: $text"
head=$(grep '^\.TH' "$page")
[[ "$head" == *"\"rasterlab $version\""* ]] || fail "the page's .TH line names another version: $head"
[[ "$("$rasterlab" --version)" == "rasterlab $version" ]] || fail "rasterlab --version says: $("$rasterlab" --version)"

missing=()
need() { grep -qF -- "$1" <<<"$text" || missing+=("$1 ($2)"); }
# The section of README.md under the heading $1, to the next heading of its level or above.
section() { awk -v h="$1" '$0 == h {on = 1; next} on && /^#/ && length($1) <= length(substr(h, 1, index(h, " ") - 1)) {exit} on' "$readme"; }

running=$(section "## Running")
[[ -n "$running" ]] || fail "README.md has no '## Running' section"
# The options table: each row's option and variable.
for token in $(grep '^| `' <<<"$running" | grep -o '`--[a-z-]*\|`RASTERLAB_[A-Z_]*' | tr -d '`' | sort -u); do
  need "$token" "README's options table"
done
# The key script's named keys and items.
for token in $(grep -A6 '^Key script' <<<"$running" | grep -o '{[A-Za-z0-9]*' | sort -u); do
  need "$token" "README's key scripts"
done
# The window keys and the replay keys: each key of a table row's first cell.
for table in "### Window keys" "### Replay"; do
  rows=$(section "$table" | grep '^| [A-Z]' | grep -v '^| keys' | cut -d'|' -f2)
  [[ -n "$rows" ]] || fail "README.md has no table under '$table'"
  while IFS= read -r cell; do
    cell=${cell//\`/}
    cell=${cell//, or a click/}
    cell=${cell//(Ctrl+Shift: 10 pixels)/}
    for key in $(sed 's/ or /\n/g; s/, /\n/g; s# / #\n#g' <<<"$cell"); do
      need "$key" "README's table '$table'"
    done
  done <<<"$rows"
done
# The exit statuses: each number of the README's section in the page's EXIT STATUS.
statuses=$(awk '/^EXIT STATUS/ {on = 1; next} on && /^[A-Z]/ {exit} on' <<<"$text")
[[ -n "$statuses" ]] || fail "the page has no EXIT STATUS section"
for status in $(section "### Exit statuses" | grep -o '\b[0-9]\+\b' | sort -un); do
  grep -qw "$status" <<<"$statuses" || missing+=("exit status $status (README's exit statuses)")
done
# Every option and variable that --help names.
for token in $("$rasterlab" --help | grep -o -- '--[a-z][a-z-]*\|RASTERLAB_[A-Z_]*' | sort -u); do
  need "$token" "rasterlab --help"
done

(( ${#missing[@]} == 0 )) || fail "the man page (packaging/rasterlab.1) lacks: ${missing[*]}"
echo "the man page shows every option, variable, key and status of README.md and --help"
