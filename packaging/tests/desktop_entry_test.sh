#!/bin/bash
# The installed desktop entry: valid for desktop-file-validate; its menu script, its launcher and
# its icon are installed where it says (the icon a 128 x 128 PNG); one action for each program of
# the launcher's list, and each action's command runs that program.
# Usage: desktop_entry_test.sh PREFIX
set -u
prefix=$1
entry=$prefix/share/applications/rasterlab.desktop
fail() { echo "FAIL: $*"; exit 1; }
command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is needed (Debian package desktop-file-utils)"
command -v identify >/dev/null || fail "identify is needed (Debian package imagemagick)"

report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
[[ -z "$report" ]] || fail "desktop-file-validate: $report"
value() { sed -n "/^\[Desktop Entry\]/,/^\[/s/^$1=//p" "$entry"; }
[[ "$(value Exec)" == "$prefix/libexec/rasterlab/choose" && -x "$(value Exec)" ]] || fail "Exec is $(value Exec)"
[[ "$(value Terminal)" == true ]] || fail "the menu script needs a terminal, Terminal is $(value Terminal)"
icon=$(value Icon)
[[ "$(identify -format '%m %wx%h' "$icon" 2>&1)" == "PNG 128x128" ]] || fail "the icon $icon is: $(identify "$icon" 2>&1)"

listed=$(PATH=/usr/bin:/bin "$prefix/bin/rasterlab" | sed -n 's/^  \([a-z]*\)  .*/\1/p' | tr '\n' ';')
[[ -n "$listed" && "$(value Actions)" == "$listed" ]] || fail "Actions=$(value Actions), the launcher lists $listed"
work=$(mktemp -d /tmp/rasterlab-desktop-XXXXXX)
trap 'rm -rf "$work"' EXIT
for program in ${listed//;/ }; do
  exec_line=$(sed -n "/^\[Desktop Action $program\]/,/^\[/s/^Exec=//p" "$entry")
  [[ "$exec_line" == "\"$prefix/bin/rasterlab\" $program" ]] || fail "action $program runs: $exec_line"
  # The command as the desktop would start it (its quotes removed), headless to its first key.
  (cd "$work" && RASTERLAB_KEYS='{snap start}' RASTERLAB_SNAPSHOTS="$work/$program" \
     RASTERLAB_DISPLAY=headless "$prefix/bin/rasterlab" "$program") >"$work/$program.txt" 2>&1
  status=$?
  (( status == 3 )) && [[ -s "$work/$program/start.png" ]] ||
    fail "action $program ended with $status: $(cat "$work/$program.txt")"
done
echo "the desktop entry is valid; its menu, icon and an action for each program are installed and run"
