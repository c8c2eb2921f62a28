#!/usr/bin/env bash
# newlar against unix2dos on 512 MiB of LF-only text: both outputs must be identical;
# prints the best wall time of three runs of each and the ratio newlar / unix2dos. newlar
# syncs its output and renames it over the target, so it is also timed against a copy that
# does the same much: `cat IN > OUT && sync OUT`.
# Needs FILETOOLS_BIN (the bench build's bin folder, set by ./x bench) and unix2dos
# (Debian package dos2unix).
set -euo pipefail

bin=${FILETOOLS_BIN:?FILETOOLS_BIN must name the folder with newlar and lf_text_gen}
for program in "$bin/newlar" "$bin/lf_text_gen"; do
  [ -x "$program" ] || { echo "newlar.sh: no program $program" >&2; exit 2; }
done
command -v unix2dos >/dev/null || { echo "newlar.sh: unix2dos is not installed" >&2; exit 2; }

size_mib=512
runs=3

work=$(mktemp -d "${TMPDIR:-/tmp}/newlar-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

input=$work/input.txt
"$bin/lf_text_gen" $((size_mib * 1024 * 1024)) "$input"
lines=$(wc -l <"$input")

# best_seconds OUTPUT COMMAND...: the shortest wall time of $runs runs; the output is
# removed before each run so that every run creates it afresh.
best_seconds() {
  local output=$1 best="" start stop ns i
  shift
  for ((i = 0; i < runs; i++)); do
    rm -f "$output"
    start=$(date +%s%N)
    "$@" </dev/null >/dev/null
    stop=$(date +%s%N)
    ns=$((stop - start))
    if [ -z "$best" ] || [ "$ns" -lt "$best" ]; then best=$ns; fi
  done
  awk -v ns="$best" 'BEGIN { printf "%.3f", ns / 1e9 }'
}

# One untimed read brings the input into the page cache for both, and the input's own
# write-back is over before anything is timed (it would slow whichever run comes first).
cat "$input" >/dev/null
sync "$input"

newlar_s=$(best_seconds "$work/newlar.txt" "$bin/newlar" "$input" "$work/newlar.txt")
unix2dos_s=$(best_seconds "$work/unix2dos.txt" unix2dos -q -n "$input" "$work/unix2dos.txt")
# The file names are the script's arguments, never part of the command text.
cat_sync_s=$(best_seconds "$work/cat.txt" sh -c 'cat "$1" >"$2" && sync "$2"' sh "$input" \
  "$work/cat.txt")

if ! cmp -s "$work/newlar.txt" "$work/unix2dos.txt"; then
  echo "newlar.sh: the outputs of newlar and unix2dos differ" >&2
  cmp "$work/newlar.txt" "$work/unix2dos.txt" >&2 || true
  exit 1
fi

echo "input: $size_mib MiB of LF-only text, $lines lines; outputs identical"
echo "newlar:   ${newlar_s} s (best of $runs)"
echo "unix2dos: ${unix2dos_s} s (best of $runs)"
echo "cat IN > OUT && sync OUT: ${cat_sync_s} s (best of $runs)"
awk -v a="$newlar_s" -v b="$unix2dos_s" \
  'BEGIN { printf "ratio newlar / unix2dos: %.3f (goal: 0.5 or less)\n", a / b }'
awk -v a="$newlar_s" -v b="$cat_sync_s" \
  'BEGIN { printf "ratio newlar / (cat IN > OUT && sync OUT): %.3f (goal: 1.2 or less)\n", a / b }'
