#!/usr/bin/env bash
# The hex editor's search on a 1 GiB file with a 16-byte pattern placed in its last KiB:
# a downward search from offset 0 and an upward search from the end, each against
# `grep -c -F PATTERN FILE` on the same file in the same run (best of 3 each; the file is
# in the page cache for all of them). Goals: downward 1.0 or less, upward 1.5 or less.
# An upward search from the end finds a pattern in the last KiB at once, so the upward
# search of a second pattern placed in the first KiB (a scan of the whole file backwards)
# is timed and compared too.
# Needs FILETOOLS_BIN (the bench build's bin folder, set by ./x bench).
set -euo pipefail

bin=${FILETOOLS_BIN:?FILETOOLS_BIN must name the folder with octiva_bench}
bench=$bin/octiva_bench
[ -x "$bench" ] || { echo "octiva-find.sh: no program $bench" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/octiva-find.XXXXXX")
trap 'rm -rf "$work"' EXIT

field() { awk -v k="$1" '$1 == k { print $2 }'; }
ms_of() {
  local start stop
  start=$(date +%s%N)
  "$@" >/dev/null
  stop=$(date +%s%N)
  awk -v ns=$((stop - start)) 'BEGIN { printf "%.3f", ns / 1e6 }'
}
best() { sort -n | head -1; }

big=$work/big.bin
pattern=QuenfieldOctiva!  # 16 bytes; "!" and "?" never occur in the base64 text around them
early=OctivaQuenfield?
pad() { head -c "$2" /dev/zero | tr '\0' "$1"; }
# Lines of text (grep works on lines): the early pattern 500 bytes in, the pattern 524
# bytes before the end.
{
  pad x 500; printf '%s' "$early"; pad y 508
  (set +o pipefail; head -c $((768 * 1024 * 1024 + 65536)) /dev/urandom | base64 -w 100 |
    head -c $((1024 * 1024 * 1024 - 2048)))
  pad x 500; printf '%s' "$pattern"; pad y 508
} >"$big"
cat "$big" >/dev/null

down=()
up=()
scan_up=()
peer=()
for round in 1 2 3; do
  out=$("$bench" find "$big" "$pattern" down)
  [ "$(field found <<<"$out")" = $((1024 * 1024 * 1024 - 524)) ] ||
    { echo "octiva-find.sh: downward search found $(field found <<<"$out")" >&2; exit 1; }
  down+=("$(field ms <<<"$out")")
  out=$("$bench" find "$big" "$pattern" up)
  [ "$(field found <<<"$out")" = $((1024 * 1024 * 1024 - 524)) ] ||
    { echo "octiva-find.sh: upward search found $(field found <<<"$out")" >&2; exit 1; }
  up+=("$(field ms <<<"$out")")
  out=$("$bench" find "$big" "$early" up)
  [ "$(field found <<<"$out")" = 500 ] ||
    { echo "octiva-find.sh: upward scan found $(field found <<<"$out")" >&2; exit 1; }
  scan_up+=("$(field ms <<<"$out")")
  peer+=("$(ms_of grep -c -F "$pattern" "$big")")
done
down_ms=$(printf '%s\n' "${down[@]}" | best)
up_ms=$(printf '%s\n' "${up[@]}" | best)
scan_ms=$(printf '%s\n' "${scan_up[@]}" | best)
grep_ms=$(printf '%s\n' "${peer[@]}" | best)
echo "16-byte pattern in the last KiB of 1 GiB: downward from 0 ${down_ms} ms," \
  "upward from the end ${up_ms} ms; upward from the end to the first KiB ${scan_ms} ms;" \
  "grep -c -F ${grep_ms} ms"
awk -v a="$down_ms" -v b="$grep_ms" \
  'BEGIN { printf "ratio downward / grep: %.3f (goal: 1.0 or less)\n", a / b }'
awk -v a="$up_ms" -v b="$grep_ms" \
  'BEGIN { printf "ratio upward / grep: %.3f (goal: 1.5 or less)\n", a / b }'
awk -v a="$scan_ms" -v b="$grep_ms" \
  'BEGIN { printf "ratio upward over the whole file / grep: %.3f\n", a / b }'
