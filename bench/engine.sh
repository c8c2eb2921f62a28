#!/usr/bin/env bash
# twincal-engine against `git diff --no-index` (the peer; heuristic unless asked) and
# `git diff --no-index --minimal` on generated pairs, all timed as whole programs in the
# same run with their output to files, outside any repository. Prints the best wall time
# of several runs of each, the ratios engine / git and engine / git --minimal, and the
# peak resident memory of each. The engine's output is applied with `patch` and must
# rebuild the new file.
# Needs FILETOOLS_BIN (the bench build's bin folder, set by ./x bench), git and patch.
# ENGINE_BENCH_RUNS sets the runs of the quick cases (default 5). git --minimal needs
# minutes on the heavily changed pairs and about twelve on the two releases:
# ENGINE_BENCH_MINIMAL=0 leaves it out, =all runs it on the releases too.
set -euo pipefail

bin=${FILETOOLS_BIN:?FILETOOLS_BIN must name the folder with twincal-engine}
for program in "$bin/twincal-engine" "$bin/engine_input_gen" "$bin/run_measured"; do
  [ -x "$program" ] || { echo "engine.sh: no program $program" >&2; exit 2; }
done
command -v git >/dev/null || { echo "engine.sh: git is not installed" >&2; exit 2; }
command -v patch >/dev/null || { echo "engine.sh: patch is not installed" >&2; exit 2; }

runs=${ENGINE_BENCH_RUNS:-5}
with_minimal=${ENGINE_BENCH_MINIMAL:-1}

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

# Changed lines of a unified diff: the marked lines after the first hunk header.
unified_changes() { awk '/^@@/ { hunks = 1; next } hunks && /^[-+]/ { n++ } END { print n + 0 }' "$1"; }

mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3g", a / b }'; }

# bench_case NAME KIND RUNS MINIMAL_RUNS [ENGINE OPTIONS...]: MINIMAL_RUNS 0 skips
# git --minimal, -1 runs it once only when asked for all.
bench_case() {
  local name=$1 kind=$2 n=$3 n_minimal=$4 engine git minimal changed
  shift 4
  "$bin/engine_input_gen" "$kind" old.txt new.txt
  cat old.txt new.txt >/dev/null
  engine=$(measure "$n" engine.out "$bin/twincal-engine" "$@" old.txt new.txt)
  git=$(measure "$n" git.out git diff --no-index --no-color old.txt new.txt)
  read -r e_s e_kib <<<"$engine"
  read -r g_s g_kib <<<"$git"
  patch --normal --quiet --force -o applied.txt old.txt engine.out >/dev/null 2>&1 || true
  cmp -s applied.txt new.txt || { echo "engine.sh: $name: the output does not rebuild the new file" >&2; exit 1; }
  changed=$(grep -c '^[<>] ' engine.out || true)
  printf '%s (%s and %s lines)\n' "$name" "$(wc -l <old.txt)" "$(wc -l <new.txt)"
  printf '  engine %8.3f s %7s MiB  %s changed lines\n' "$e_s" "$(mib "$e_kib")" "$changed"
  printf '  git    %8.3f s %7s MiB  %s changed lines  engine/git %s\n' "$g_s" "$(mib "$g_kib")" \
    "$(unified_changes git.out)" "$(ratio "$e_s" "$g_s")"
  if [ "$n_minimal" -lt 0 ] && [ "$with_minimal" = all ]; then n_minimal=1; fi
  if [ "$with_minimal" != 0 ] && [ "$n_minimal" -gt 0 ]; then
    minimal=$(measure "$n_minimal" minimal.out git diff --no-index --no-color --minimal old.txt new.txt)
    read -r m_s m_kib <<<"$minimal"
    printf '  git --minimal %8.3f s %7s MiB  %s changed lines  engine/git --minimal %s\n' \
      "$m_s" "$(mib "$m_kib")" "$(unified_changes minimal.out)" "$(ratio "$e_s" "$m_s")"
  fi
  rm -f old.txt new.txt engine.out git.out minimal.out applied.txt
}

echo "twincal-engine against git diff --no-index, best of $runs for the quick cases"
echo "(peak memory over the runs; git --minimal timed once on the heavy cases)"
bench_case "(a) 1M lines, 1% replaced" replace1 "$runs" "$runs"
bench_case "(b) 1M lines, 10% replaced" replace10 "$runs" "$runs"
bench_case "(c) 200k lines, 1000 ins + 1000 del" insdel "$runs" "$runs"
bench_case "(d) 100k lines of 100 kinds, -H" few "$runs" 0 -H
bench_case "(d) 100k lines of 100 kinds" few 3 1
bench_case "(d2) 200k random lines of 50 values" values50 3 1
bench_case "(e) 200k lines against them shuffled" shuffled 3 1
bench_case "(f) 200k lines against them reversed" reversed 3 1
bench_case "(g) two releases of a C library (generated stand-in)" releases 1 -1
echo "goals: (a) to (c), (d) and (d2) engine/git 1.0 or less; (d) -H within 2.0; (e) and (f)"
echo "within 3.0 and (g) within 2.0, with minimal scripts and peaks at most git's"
