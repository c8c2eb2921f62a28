#!/usr/bin/env bash
# twincal-engine against `git diff --no-index` (the peer) on generated pairs, both timed
# as whole programs in the same run with their output to files, outside any repository.
# Prints the best wall time of several runs of each, the ratio engine / git, and the peak
# resident memory of each.
# Needs FILETOOLS_BIN (the bench build's bin folder, set by ./x bench) and git.
set -euo pipefail

bin=${FILETOOLS_BIN:?FILETOOLS_BIN must name the folder with twincal-engine}
for program in "$bin/twincal-engine" "$bin/engine_input_gen" "$bin/run_measured"; do
  [ -x "$program" ] || { echo "engine.sh: no program $program" >&2; exit 2; }
done
command -v git >/dev/null || { echo "engine.sh: git is not installed" >&2; exit 2; }

runs=${ENGINE_BENCH_RUNS:-5}

work=$(mktemp -d "${TMPDIR:-/tmp}/engine-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
# Never let git find a repository above the scratch folder.
export GIT_CEILING_DIRECTORIES=$work

# measure RUNS OUTPUT COMMAND...: "BEST_SECONDS PEAK_KIB" over RUNS runs (exit status 0
# or 1 expected: same or different).
measure() {
  local n=$1 output=$2 best="" peak=0 line seconds kib status i
  shift 2
  for ((i = 0; i < n; i++)); do
    set +e
    line=$("$bin/run_measured" "$output" "$@")
    status=$?
    set -e
    if [ "$status" -gt 1 ]; then
      echo "engine.sh: $* failed with status $status" >&2
      exit 1
    fi
    read -r seconds kib <<<"$line"
    if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then
      best=$seconds
    fi
    if [ "$kib" -gt "$peak" ]; then peak=$kib; fi
  done
  echo "$best $peak"
}

# case NAME KIND RUNS [ENGINE OPTIONS...]
bench_case() {
  local name=$1 kind=$2 n=$3 engine git ratio
  shift 3
  "$bin/engine_input_gen" "$kind" old.txt new.txt
  cat old.txt new.txt >/dev/null
  engine=$(measure "$n" engine.out "$bin/twincal-engine" "$@" old.txt new.txt)
  git=$(measure "$n" git.out git diff --no-index --no-color old.txt new.txt)
  read -r e_s e_kib <<<"$engine"
  read -r g_s g_kib <<<"$git"
  ratio=$(awk -v a="$e_s" -v b="$g_s" 'BEGIN { printf "%.2f", a / b }')
  printf '%-36s engine %7.3f s %7.1f MiB   git %7.3f s %7.1f MiB   ratio %s\n' \
    "$name" "$e_s" "$(awk -v k="$e_kib" 'BEGIN { print k / 1024 }')" \
    "$g_s" "$(awk -v k="$g_kib" 'BEGIN { print k / 1024 }')" "$ratio"
}

echo "twincal-engine / git diff --no-index, best of $runs (peak memory over the runs)"
bench_case "(a) 1M lines, 1% replaced" replace1 "$runs"
bench_case "(b) 1M lines, 10% replaced" replace10 "$runs"
bench_case "(c) 200k lines, 1000 ins + 1000 del" insdel "$runs"
bench_case "(d) 100k lines of 100 kinds, -H" few "$runs" -H
bench_case "(d) 100k lines of 100 kinds" few 1
echo "goals: (a) to (c) ratio 1.0 or less; (d) finishes, with -H within 2.0"
