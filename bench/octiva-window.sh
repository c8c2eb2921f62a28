#!/usr/bin/env bash
# The hex editor's rewrite as a user meets it: one byte inserted at 0 of a 1 GiB file and
# saved with Ctrl+S in the window (on a private X server), from the key to the new file
# under the document's name, against `cp FILE COPY && sync COPY` in the same round; both
# read a file in the page cache. Best of 3 each. Goal: ratio 1.0 or less.
# Needs FILETOOLS_BIN (the bench build's bin folder, set by ./x bench), Xvfb and xdotool.
set -euo pipefail

bin=${FILETOOLS_BIN:?FILETOOLS_BIN must name the folder with octiva}
[ -x "$bin/octiva" ] || { echo "octiva-window.sh: no program $bin/octiva" >&2; exit 2; }
for tool in Xvfb xdotool python3; do
  command -v "$tool" >/dev/null || { echo "octiva-window.sh: no $tool, nothing measured"; exit 0; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/octiva-window.XXXXXX")
trap 'rm -rf "$work"' EXIT
head -c $((1024 * 1024 * 1024)) /dev/urandom >"$work/big.bin"

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out=$(FILETOOLS_BIN=$bin python3 "$here/octiva/window_save.py" "$work/big.bin" 3)
rm -f "$work/big.bin"
runs_of() { awk -v k="$1" '{ print $k }' <<<"$out"; }
window_ms=$(runs_of 1 | sort -n | head -1)
cp_ms=$(runs_of 2 | sort -n | head -1)
echo "insert 1 byte at 0 of 1 GiB, Ctrl+S to the new file in place: ${window_ms} ms" \
  "(runs: $(runs_of 1 | paste -sd ' ')); cp && sync: ${cp_ms} ms (runs: $(runs_of 2 | paste -sd ' '))"
awk -v a="$window_ms" -v b="$cp_ms" \
  'BEGIN { printf "ratio window save / (cp && sync): %.3f (goal: 1.0 or less)\n", a / b }'
