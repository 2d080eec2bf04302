#!/bin/bash
# The rasterlab package on a fresh Debian 12: a minimal root made by debootstrap (or a copy of
# BASE when it holds one), `apt-get install ./rasterlab_*.deb` in it, then from a folder of its
# own rasterlab --version, every program headless to its first key, the tour and `man -w`. Slow
# (a few minutes, network for the root and the libraries) and needs root, so CI leaves it to
# deb_package_test.sh and this is run by hand after changing the package's dependencies:
#   packaging/tests/fresh_root_deb_test.sh build/packages/rasterlab_1.0.0_amd64.deb [BASE]
set -u
deb=$(realpath "$1") base=${2:-/var/tmp/rasterlab-fresh-base}
fail() { echo "FAIL: $*"; exit 1; }
source "$(dirname "$0")/../../tests/support/program_list.sh"
programs=$(program_names) || fail "no list of programs"
programs=${programs//$'\n'/ }  # one line of the script run in the root
(( $(id -u) == 0 )) || fail "needs root (debootstrap, chroot)"
root=$(mktemp -d /var/tmp/rasterlab-deb-root-XXXXXX)
cleanup() {
  umount "$root/proc" 2>/dev/null
  mount | grep -q " $root/" || rm -rf "$root"
}
trap cleanup EXIT
if [[ -x "$base/bin/bash" ]]; then
  cp -a "$base/." "$root/" || fail "cannot copy $base"
else
  command -v debootstrap >/dev/null || fail "debootstrap is needed (Debian package debootstrap)"
  debootstrap --variant=minbase bookworm "$root" >"$root.log" 2>&1 || fail "debootstrap failed: $(tail -n 5 "$root.log")"
fi
mount -t proc proc "$root/proc"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root DEBIAN_FRONTEND=noninteractive /bin/bash -c '
  set -e
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends /tmp/'"$(basename "$deb")"' man-db >/tmp/apt.log 2>&1 || { tail -n 20 /tmp/apt.log; exit 1; }
  mkdir /tmp/elsewhere && cd /tmp/elsewhere
  rasterlab --version
  for program in '"$programs"'; do
    status=0
    rasterlab $program --keys "{snap start}" --snapshots shots/$program >$program.txt 2>&1 || status=$?
    [ $status -eq 3 ] && [ -s shots/$program/start.png ] || { echo "$program ended with $status:"; cat $program.txt; exit 1; }
  done
  rasterlab tour pictures
  man -w rasterlab
  dpkg-query -W -f="\${Package} \${Version}: \${Depends}\n" rasterlab
' || fail "in the fresh root, see above"
echo "fresh Debian 12: $(basename "$deb") installed with apt-get; the launcher, every program and the tour ran"
