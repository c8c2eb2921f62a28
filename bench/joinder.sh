#!/usr/bin/env bash
# The extension's join against `cat a b c d > out && sync out` in the same run: four files
# of 256 MiB each joined into a new file, both synced before they finish (the join syncs
# its temporary file before the rename). Prints the best wall time of several runs of
# each, the ratio join / cat (goal: 1.2 or less) and the peak resident memory of each
# (goal for the join: 64 MiB or less).
# Needs FILETOOLS_BIN (the bench build's bin folder, set by ./x bench).
set -euo pipefail

bin=${FILETOOLS_BIN:?FILETOOLS_BIN must name the folder with joinder_join}
for program in "$bin/joinder_join" "$bin/run_measured"; do
  [ -x "$program" ] || { echo "joinder.sh: no program $program" >&2; exit 2; }
done

runs=${JOINDER_BENCH_RUNS:-3}
mib=${JOINDER_BENCH_MIB:-256}

work=$(mktemp -d "${TMPDIR:-/tmp}/joinder-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

for name in a b c d; do
  head -c $((mib * 1024 * 1024)) /dev/urandom >"$name"
done
sync

# measure RUNS COMMAND...: "BEST_SECONDS PEAK_KIB"; the output file is made afresh each run.
measure() {
  local n=$1 best="" peak=0 line seconds kib i
  shift
  for ((i = 0; i < n; i++)); do
    rm -f out
    sync
    cat a b c d >/dev/null
    line=$("$bin/run_measured" /dev/null "$@")
    read -r seconds kib <<<"$line"
    if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then
      best=$seconds
    fi
    if [ "$kib" -gt "$peak" ]; then peak=$kib; fi
  done
  echo "$best $peak"
}

join=$(measure "$runs" "$bin/joinder_join" out a b c d)
cat a b c d | cmp - out
peer=$(measure "$runs" sh -c 'cat a b c d > out && sync out')
read -r j_s j_kib <<<"$join"
read -r p_s p_kib <<<"$peer"
echo "4 x $mib MiB joined, best of $runs (peak memory over the runs)"
printf 'join            %7.3f s %7.1f MiB\n' "$j_s" "$(awk -v k="$j_kib" 'BEGIN { print k / 1024 }')"
printf 'cat && sync     %7.3f s %7.1f MiB\n' "$p_s" "$(awk -v k="$p_kib" 'BEGIN { print k / 1024 }')"
awk -v a="$j_s" -v b="$p_s" 'BEGIN { printf "ratio join / (cat && sync): %.2f (goal: 1.2 or less)\n", a / b }'
echo "goal for the join's peak memory: 64 MiB or less"
