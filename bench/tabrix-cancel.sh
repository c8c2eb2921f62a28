#!/usr/bin/env bash
# tabrix: how soon Cancel stops a scan. A file of just under 2 GiB of 100-byte records (the
# largest the viewer opens); for each scan (record types, redundant data, field plot,
# numeric plot, extract) and each moment of the Escape, the page cache is dropped when this
# runs as root, the scan starts in the main window and an Escape arrives while it reads.
# Prints the milliseconds from the Escape to the scan's end (goal: 100 ms or less). A scan
# that finishes before the Escape says so: on a fast disk the later moments may miss.
# Needs FILETOOLS_BIN (the bench build's bin folder, set by ./x bench).
set -euo pipefail

bin=${FILETOOLS_BIN:?FILETOOLS_BIN must name the folder with tabrix_cancel_latency}
for program in "$bin/tabrix_cancel_latency" "$bin/tabrix_scan_input_gen"; do
  [ -x "$program" ] || { echo "tabrix-cancel.sh: no program $program" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/tabrix-cancel.XXXXXX")
trap 'rm -rf "$work"' EXIT
data=$work/records.dat
"$bin/tabrix_scan_input_gen" "$data" 2047
sync

cold="warm cache (not root: the page cache is not dropped)"
if [ "$(id -u)" -eq 0 ]; then cold="page cache dropped before each run"; fi
echo "2047 MiB of 100-byte records; $cold"
for scan in record-types redundant field-plot numeric-plot extract; do
  for delay in ${TABRIX_CANCEL_DELAYS:-150 400 700}; do
    if [ "$(id -u)" -eq 0 ]; then echo 3 >/proc/sys/vm/drop_caches; fi
    "$bin/tabrix_cancel_latency" "$data" "$scan" "$delay" 2>/dev/null | cut -c1-90
  done
done
