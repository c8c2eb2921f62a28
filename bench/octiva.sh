#!/usr/bin/env bash
# The hex editor's byte document in one run:
#  - opening a sparse file of 2 GiB - 1 bytes and a 1 MiB file: wall time and peak memory
#    (about equal: nothing is read whole);
#  - overwriting one byte in the middle of a 1 GiB file and saving: bytes written (4096);
#  - saving in place after 20,000 one-byte overwrites, each a step of the edit history
#    (the history keeps the disk bytes of its last 1,000 steps first);
#  - inserting one byte at offset 0 of a 1 GiB file and saving (a synced rewrite) against
#    `cp FILE COPY && sync COPY` in the same run (goal: ratio 1.0 or less), best of 3 each;
#  - after 20,000 random edits, reading one window page at random offsets (goal: 2 ms);
#  - after 20,000 random edits kept in the edit history, undoing and redoing each step it
#    holds (goal: 1 ms each), and the peak memory before and after the edits; the same for
#    three steps of 16 to 64 MiB;
#  - the hex window's first paint at 960x640 with a fitted column count and with 65536
#    fixed columns (goal: within one frame, about 16 ms).
# Needs FILETOOLS_BIN (the bench build's bin folder, set by ./x bench).
set -euo pipefail

bin=${FILETOOLS_BIN:?FILETOOLS_BIN must name the folder with octiva_bench}
bench=$bin/octiva_bench
[ -x "$bench" ] || { echo "octiva.sh: no program $bench" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/octiva-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

field() { awk -v k="$1" '$1 == k { print $2 }'; }

truncate -s $((2 * 1024 * 1024 * 1024 - 1)) "$work/sparse.bin"
head -c $((1024 * 1024)) /dev/urandom >"$work/small.bin"
big=$work/big.bin
head -c $((1024 * 1024 * 1024)) /dev/urandom >"$big"
sync "$big"

out=$("$bench" open "$work/sparse.bin")
echo "open 2 GiB - 1 sparse: $(field ms <<<"$out") ms, peak $(field peak_kib <<<"$out") KiB"
out=$("$bench" open "$work/small.bin")
echo "open 1 MiB:            $(field ms <<<"$out") ms, peak $(field peak_kib <<<"$out") KiB"

out=$("$bench" overwrite "$big")
echo "overwrite 1 byte of 1 GiB and save: $(field bytes_written <<<"$out") bytes written" \
  "(goal 4096), $(field ms <<<"$out") ms"

out=$("$bench" save-in-place "$big" 20000)
echo "save in place after 20000 one-byte overwrites ($(field pieces <<<"$out") pieces):" \
  "$(field ms <<<"$out") ms, $(field bytes_written <<<"$out") bytes written"

# The rewrite and the copy both read a file that is in the page cache and sync 1 GiB; each
# is run three times, alternating, and the best of each counts.
best() { sort -n | head -1; }
rewrite_runs=()
cp_runs=()
for round in 1 2 3; do
  cat "$big" >/dev/null
  out=$("$bench" insert "$big")
  rewrite_runs+=("$(field ms <<<"$out")")
  cat "$big" >/dev/null
  start=$(date +%s%N)
  sh -c 'cp "$1" "$2" && sync "$2"' sh "$big" "$work/copy.bin"
  stop=$(date +%s%N)
  cp_runs+=("$(awk -v ns=$((stop - start)) 'BEGIN { printf "%.3f", ns / 1e6 }')")
  rm -f "$work/copy.bin"
done
rewrite_ms=$(printf '%s\n' "${rewrite_runs[@]}" | best)
cp_ms=$(printf '%s\n' "${cp_runs[@]}" | best)
echo "insert 1 byte at 0 of 1 GiB and save: ${rewrite_ms} ms (runs: ${rewrite_runs[*]});" \
  "cp && sync: ${cp_ms} ms (runs: ${cp_runs[*]})"
awk -v a="$rewrite_ms" -v b="$cp_ms" \
  'BEGIN { printf "ratio rewrite / (cp && sync): %.3f (goal: 1.0 or less)\n", a / b }'

out=$("$bench" pages "$big" 20000)
echo "after 20000 random edits ($(field pieces <<<"$out") pieces):" \
  "$(field ms_per_page <<<"$out") ms per 40-row page (goal: 2 ms or less)"

# Undo and Redo: 20,000 edits in the 1 GiB file, then every step the history keeps undone
# and redone; the memory grows with the edits, not with the file.
out=$("$bench" undo "$big" 20000)
echo "undo/redo after 20000 edits ($(field steps <<<"$out") steps kept," \
  "$(field pieces <<<"$out") pieces): undo mean $(field mean_undo_ms <<<"$out") ms," \
  "slowest $(field slowest_undo_ms <<<"$out") ms; redo mean $(field mean_redo_ms <<<"$out") ms," \
  "slowest $(field slowest_redo_ms <<<"$out") ms (goal: 1 ms or less);" \
  "peak memory $(field opened_kib <<<"$out") KiB opened, $(field edited_kib <<<"$out") KiB" \
  "after the edits ($(field kib_per_edit <<<"$out") KiB per edit), $(field end_kib <<<"$out")" \
  "KiB at the end"

# Steps of many bytes (a 16 MiB paste, a 64 MiB insert, a 32 MiB delete): their undo and
# redo cost the pieces they change, not the bytes.
out=$("$bench" undo-large "$big")
echo "undo/redo of 16-64 MiB steps: slowest undo $(field slowest_undo_ms <<<"$out") ms," \
  "slowest redo $(field slowest_redo_ms <<<"$out") ms (goal: 1 ms or less);" \
  "peak memory $(field peak_kib <<<"$out") KiB"

paint=$bin/octiva_paint_bench
if [ -x "$paint" ]; then
  fitted=$("$paint" "$work/small.bin" 0 | field ms)
  wide=$("$paint" "$work/small.bin" 65536 | field ms)
  echo "first paint 960x640: fitted columns ${fitted} ms, 65536 fixed columns ${wide} ms" \
    "(goal: 16 ms or less)"
fi
