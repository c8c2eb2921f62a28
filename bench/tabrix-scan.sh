#!/usr/bin/env bash
# tabrix: the analyses over a 1 GiB file of 100-byte records (a 1-byte type field of 20
# kinds, a 5-byte packed field), each run as a whole program against a plain read of the
# file by `dd if=FILE of=/dev/null bs=1M` in the same run, warm cache, best of $runs.
# Goals: record types, redundant data (also under a type table that selects every type),
# field plot and numeric plot 3.0 or less each; the extract of three fields (one text, two
# numeric) 8.0 or less. The programs are those of the default build, the one users run.
# Needs FILETOOLS_BIN (the bench build's bin folder, set by ./x bench).
set -euo pipefail

bin=${FILETOOLS_BIN:?FILETOOLS_BIN must name the folder with tabrix_scan_run}
for program in "$bin/tabrix_scan_run" "$bin/tabrix_scan_input_gen"; do
  [ -x "$program" ] || { echo "tabrix-scan.sh: no program $program" >&2; exit 2; }
done

size_mib=${TABRIX_SCAN_MIB:-1024}
runs=3
work=$(mktemp -d "${TMPDIR:-/tmp}/tabrix-scan.XXXXXX")
trap 'rm -rf "$work"' EXIT

data=$work/records.dat
"$bin/tabrix_scan_input_gen" "$data" "$size_mib"
# The input on disk before anything is timed, as a user's data file is: otherwise its
# gigabyte of write-back runs under the extract's own writes and their sync.
sync "$data"

# best_seconds COMMAND...: the shortest wall time of $runs runs, output discarded. An
# extract file left by the run before is removed first, untimed: replacing it would add
# the freeing of its blocks, which a first extract never pays.
best_seconds() {
  local best="" start stop ns i
  for ((i = 0; i < runs; i++)); do
    rm -f "$work/extract.txt"
    start=$(date +%s%N)
    "$@" </dev/null >/dev/null 2>&1
    stop=$(date +%s%N)
    ns=$((stop - start))
    if [ -z "$best" ] || [ "$ns" -lt "$best" ]; then best=$ns; fi
  done
  awk -v ns="$best" 'BEGIN { printf "%.3f", ns / 1e9 }'
}

# One untimed read brings the file into the page cache for everyone.
dd if="$data" of=/dev/null bs=1M status=none
dd_s=$(best_seconds dd if="$data" of=/dev/null bs=1M)

echo "$size_mib MiB of 100-byte records; dd if=FILE of=/dev/null bs=1M: $dd_s s (best of $runs)"
report() {
  local name=$1 goal=$2 seconds=$3
  awk -v n="$name" -v s="$seconds" -v d="$dd_s" -v g="$goal" \
    'BEGIN { printf "  %-15s %7.3f s   ratio %5.2f (goal %s or less)\n", n, s, s / d, g }'
}
for analysis in record-types redundant redundant-types field-plot numeric-plot; do
  report "$analysis" 3.0 "$(best_seconds "$bin/tabrix_scan_run" "$data" "$analysis")"
done
report extract 8.0 "$(best_seconds "$bin/tabrix_scan_run" "$data" extract "$work/extract.txt")"
"$bin/tabrix_scan_run" "$data" extract "$work/extract.txt" >/dev/null
echo "  extract: $(wc -l <"$work/extract.txt") lines, first record: $(sed -n 2p "$work/extract.txt")"
