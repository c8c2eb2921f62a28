#!/usr/bin/env bash
# tabrix: opening a 1.9 GiB record file and jumping to its last record, against a 1 MiB
# file in the same run (wall time and peak memory should be about equal: only two records
# are read), then one full redraw of the dump at 512 bytes per row (goal: 10 ms or less).
# Needs FILETOOLS_BIN (the bench build's bin folder, set by ./x bench).
set -euo pipefail

bin=${FILETOOLS_BIN:?FILETOOLS_BIN must name the folder with tabrix_open_last and tabrix_redraw_bench}
for program in "$bin/tabrix_open_last" "$bin/tabrix_redraw_bench"; do
  [ -x "$program" ] || { echo "tabrix-view.sh: no program $program" >&2; exit 2; }
done

lrecl=1000
runs=5
work=$(mktemp -d "${TMPDIR:-/tmp}/tabrix-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The large file is sparse apart from its last records: the viewer reads only the first
# and the last record, so the holes cost nothing and the disk stays free.
big=$work/big.dat
small=$work/small.dat
big_size=$((1900 * 1024 * 1024))
truncate -s "$big_size" "$big"
head -c $((4 * lrecl)) /dev/urandom | dd of="$big" bs=$lrecl seek=$((big_size / lrecl - 4)) conv=notrunc status=none
head -c $((1024 * 1024)) /dev/urandom >"$small"

# best OUTPUT-OF-RUNS: the shortest time and the largest peak of $runs runs.
measure() {
  local file=$1 best="" peak=0 records="" line t m i
  for ((i = 0; i < runs; i++)); do
    line=$("$bin/tabrix_open_last" "$file" "$lrecl")
    read -r t m records <<<"$line"
    if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$t; fi
    [ "$m" -gt "$peak" ] && peak=$m
  done
  echo "$best $peak $records"
}

read -r big_s big_kib big_records <<<"$(measure "$big")"
read -r small_s small_kib small_records <<<"$(measure "$small")"
echo "open and jump to the last record, LRECL $lrecl, best of $runs:"
awk -v s="$big_s" -v k="$big_kib" -v r="$big_records" \
  'BEGIN { printf "  1.9 GiB file (%d records): %.3f ms, peak %d KiB\n", r, s * 1000, k }'
awk -v s="$small_s" -v k="$small_kib" -v r="$small_records" \
  'BEGIN { printf "  1 MiB file   (%d records): %.3f ms, peak %d KiB\n", r, s * 1000, k }'
awk -v a="$big_s" -v b="$small_s" -v c="$big_kib" -v d="$small_kib" \
  'BEGIN { printf "  ratio large / small: time %.2f, memory %.2f (goal: about 1)\n", a / b, c / d }'

echo "full redraw at 512 bytes per row, default font (goal: 10 ms or less):"
"$bin/tabrix_redraw_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true 2>/dev/null |
  grep -E '^BM_' | grep -E '_(median|mean) ' | sed 's/^/  /'
