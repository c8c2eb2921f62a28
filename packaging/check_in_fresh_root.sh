#!/usr/bin/env bash
# check_in_fresh_root.sh FILE.deb ROOT: makes a fresh Debian 12 root (debootstrap
# --variant=minbase), installs the package there with apt-get, runs the programs from
# PATH and reads a manual page, sets up joinder and the file managers' entries for a
# user, then removes the package and checks that none of its files stays. Needs root and
# a reachable Debian mirror (MIRROR, default deb.debian.org).
set -euo pipefail
deb=$(realpath "$1")
root=$2
mirror=${MIRROR:-http://deb.debian.org/debian}

if [ ! -x "$root/usr/bin/apt-get" ]; then
  debootstrap --variant=minbase bookworm "$root" "$mirror"
fi
mounted=()
cleanup() {
  local m
  for m in "${mounted[@]}"; do umount "$m" 2>/dev/null || true; done
}
trap cleanup EXIT
for m in proc sys dev dev/pts; do
  mount --bind "/$m" "$root/$m"
  mounted=("$root/$m" "${mounted[@]}")
done
cp "$deb" "$root/tmp/"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "/tmp/$(basename "$deb")" >/dev/null
for program in octiva tabrix twincal twincal-engine newlar filetools-shell; do
  in_root "$program" --help >/dev/null
done
# man itself is not part of a minimal root; a desktop has it.
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq man-db >/dev/null
in_root man -P cat twincal | grep -q 'compare two text files'
in_root env QT_QPA_PLATFORM=offscreen filetools-shell setup
in_root env QT_QPA_PLATFORM=offscreen filetools-shell integrate
in_root env QT_QPA_PLATFORM=offscreen filetools-shell integrate --remove

files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {sub(/^\./, "", $6); print $6}')
in_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq filetools >/dev/null
left=0
while IFS= read -r file; do
  if [ -e "$root$file" ]; then
    echo "check-fresh-root: $file stays after apt-get remove" >&2
    left=1
  fi
done <<<"$files"
[ $left -eq 0 ] && echo "check-fresh-root: installed, ran and removed without a trace in $root"
exit $left
