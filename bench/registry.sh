#!/usr/bin/env bash
# The registry store with 20,000 keys in one root (about 1.2 MB of text):
#  - one read, warm (goal: 1 ms or less);
#  - one change, the file rewritten and synced, against writing that file once through a
#    replacement file in the same run (goal: ratio 2 or less).
# Needs FILETOOLS_BIN (the bench build's bin folder, set by ./x bench).
set -euo pipefail

bin=${FILETOOLS_BIN:?FILETOOLS_BIN must name the folder with registry_bench}
bench=$bin/registry_bench
[ -x "$bench" ] || { echo "registry.sh: no program $bench" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/registry-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

field() { awk -v k="$1" '$1 == k { print $2 }'; }

out=$("$bench" "$work/home" 20000)
echo "20000 keys, $(field file_bytes <<<"$out") bytes"
echo "first read (parse): $(field cold_read_ms <<<"$out") ms"
echo "one read, warm:     $(field warm_read_ms <<<"$out") ms (goal: 1 ms or less)"
change=$(field change_ms <<<"$out")
once=$(field write_once_ms <<<"$out")
echo "one change:         ${change} ms; writing the file once: ${once} ms (medians of 31, interleaved)"
awk -v a="$change" -v b="$once" \
  'BEGIN { printf "ratio change / write once: %.2f (goal: 2 or less)\n", a / b }'
change_min=$(field change_min_ms <<<"$out")
once_min=$(field write_once_min_ms <<<"$out")
awk -v a="$change_min" -v b="$once_min" \
  'BEGIN { printf "fastest of each: %s ms / %s ms, ratio %.2f\n", a, b, a / b }'
