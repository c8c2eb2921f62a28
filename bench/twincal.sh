#!/usr/bin/env bash
# The merge tool on two 200,000-line files with 2,000 scattered changes (1,000 lines
# inserted, 1,000 deleted), and on heavily changed pairs, in one run:
#  - File 1, File 2, Diff and the row count in the window, against `twincal-engine` alone
#    on the same files as a whole program (goal: 1.5 times or less); Diff alone, and Diff
#    when both files have changed on disk since they were loaded (so both are read again);
#  - painting one full pane page near the end of the files (goal: 5 ms or less);
#  - the same window run against the engine alone on 200,000 shuffled lines, 200,000
#    reversed lines and 200,000 lines drawn from 50 values (goal: 1.5 times or less);
#  - painting a page of changed rows of 200 characters with the changes within them
#    marked, computed anew for the page (goal: 5 ms or less);
#  - writing the merged file (synced, through the replacement file) against `cp` of one
#    input, and against `cp` followed by `sync` of the copy (goal: 2 times or less).
# Needs FILETOOLS_BIN (the bench build's bin folder, set by ./x bench).
set -euo pipefail

bin=${FILETOOLS_BIN:?FILETOOLS_BIN must name the folder with twincal_bench}
for program in "$bin/twincal_bench" "$bin/twincal-engine" "$bin/engine_input_gen" \
  "$bin/run_measured"; do
  [ -x "$program" ] || { echo "twincal.sh: no program $program" >&2; exit 2; }
done
runs=${TWINCAL_BENCH_RUNS:-5}

work=$(mktemp -d "${TMPDIR:-/tmp}/twincal-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
# Settings and the comparison's temporary folder stay inside the scratch folder.
export FILETOOLS_HOME=$work/home TMP=$work QT_QPA_PLATFORM=offscreen

field() { awk -v k="$1" '$1 == k { print $2 }'; }

# best RUNS OUTPUT COMMAND...: the best wall time of RUNS runs, in seconds.
best() {
  local n=$1 output=$2 best="" line seconds status i
  shift 2
  for ((i = 0; i < n; i++)); do
    set +e
    line=$("$bin/run_measured" "$output" "$@")
    status=$?
    set -e
    if [ "$status" -gt 1 ]; then
      echo "twincal.sh: $* failed with status $status" >&2
      exit 1
    fi
    seconds=${line%% *}
    if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then
      best=$seconds
    fi
  done
  echo "$best"
}

"$bin/engine_input_gen" insdel old.txt new.txt
for kind in shuffled reversed values50; do
  "$bin/engine_input_gen" "$kind" "$kind.old" "$kind.new"
done
# 2,000 lines of 200 characters, each changed in two words: one block of paired lines.
wide() {
  awk -v change="$1" 'BEGIN {
    for (i = 0; i < 2000; i++) {
      s = ""
      for (j = 0; j < 20; j++) {
        w = (i * 31 + j * 7) % 99991
        if (change && (j == 5 || j == 13)) w = (w * 17 + 3) % 99991
        s = s sprintf("word%05d ", w)
      }
      print substr(s, 1, 200)
    }
  }'
}
wide 0 >wide.old
wide 1 >wide.new
cat -- *.old *.new old.txt new.txt >/dev/null
# Files as a user compares them, not written in the last seconds: Diff reads a file again
# unless its times show it unchanged, and times younger than the file system's stamps can
# tell apart prove nothing.
sleep 3

# The window's own chatter on standard error is shown only when the run fails.
if ! out=$("$bin/twincal_bench" "$work/old.txt" "$work/new.txt" "$work/merged.txt" 2>bench.err); then
  cat bench.err >&2
  exit 1
fi
heavy_report=()
for kind in shuffled reversed values50; do
  if ! heavy=$("$bin/twincal_bench" "$work/$kind.old" "$work/$kind.new" "$work/$kind.merged" \
    2>bench.err); then
    cat bench.err >&2
    exit 1
  fi
  heavy_engine=$(best "$runs" engine.out "$bin/twincal-engine" "$kind.old" "$kind.new")
  heavy_whole=$(field whole_s <<<"$heavy")
  heavy_report+=("$(printf '  %-9s twincal %7.3f s   twincal-engine %7.3f s   ratio %.2f (goal 1.5)' \
    "$kind" "$heavy_whole" "$heavy_engine" \
    "$(awk -v a="$heavy_whole" -v b="$heavy_engine" 'BEGIN { print a / b }')")")
done
if ! wide_out=$("$bin/twincal_bench" "$work/wide.old" "$work/wide.new" "$work/wide.merged" \
  2>bench.err); then
  cat bench.err >&2
  exit 1
fi
whole=$(field whole_s <<<"$out")
paint=$(field paint_ms <<<"$out")
write=$(field write_s <<<"$out")
engine=$(best "$runs" engine.out "$bin/twincal-engine" old.txt new.txt)
cp_s=$(best "$runs" /dev/null cp old.txt copy.txt)
cp_sync=$(best "$runs" /dev/null sh -c 'cp old.txt copy.txt && sync copy.txt')
cmp -s merged.txt old.txt || { echo "twincal.sh: the merged file is not file 1" >&2; exit 1; }

echo "200,000 lines, 1,000 inserted + 1,000 deleted: $(field blocks <<<"$out") blocks," \
  "$(field rows <<<"$out") rows"
printf 'load, Diff, count rows   twincal %7.3f s   twincal-engine %7.3f s   ratio %.2f (goal 1.5)\n' \
  "$whole" "$engine" "$(awk -v a="$whole" -v b="$engine" 'BEGIN { print a / b }')"
diff_s=$(field diff_s <<<"$out")
printf '  File 1 and File 2 %.3f s; Diff alone (files as loaded: engine, blocks) %.3f s, ratio %.2f\n' \
  "$(field load_s <<<"$out")" "$diff_s" "$(awk -v a="$diff_s" -v b="$engine" 'BEGIN { print a / b }')"
reread_s=$(field reread_s <<<"$out")
printf '  Diff after both files changed on disk (both read again) %.3f s, ratio %.2f\n' \
  "$reread_s" "$(awk -v a="$reread_s" -v b="$engine" 'BEGIN { print a / b }')"
printf 'paint one pane page near the end   %.3f ms (goal 5 ms)\n' "$paint"
printf 'write merged file        twincal %7.4f s   cp %7.4f s   ratio %.2f (goal 2)\n' \
  "$write" "$cp_s" "$(awk -v a="$write" -v b="$cp_s" 'BEGIN { print a / b }')"
printf '                                            cp && sync %7.4f s   ratio %.2f\n' \
  "$cp_sync" "$(awk -v a="$write" -v b="$cp_sync" 'BEGIN { print a / b }')"
echo "heavily changed, 200,000 lines: load, Diff, count rows"
printf '%s\n' "${heavy_report[@]}"
printf 'paint a page of changed 200-character rows, changes within lines computed anew   %.3f ms (goal 5 ms)\n' \
  "$(field fresh_paint_ms <<<"$wide_out")"
printf '  the same page painted again (marks kept)   %.3f ms\n' "$(field paint_ms <<<"$wide_out")"
