#!/usr/bin/env bash
# check_installed_tree.sh STAGE PREFIX: checks a tree installed with DESTDIR=STAGE and the
# prefix PREFIX: exactly the files of installed_files.txt, every program answering --help
# from there, and the desktop entries, AppStream files and manual pages passing their
# validators with no finding.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
stage=$1 prefix=$2
top="$stage$prefix"
failed=0
fail() {
  echo "check-install: $*" >&2
  failed=1
}

expected=$(grep -v '^#' "$here/installed_files.txt" | sort)
found=$(cd "$top" && find . -type f -o -type l | sed 's|^\./||' | sort)
if [ "$expected" != "$found" ]; then
  fail "the installed files differ from installed_files.txt (< expected, > installed):"
  # comm, not a line-difference program: the lists are sorted.
  comm -3 <(echo "$expected") <(echo "$found") | sed 's/^\t/  > /; t; s/^/  < /' >&2
fi

# Every program runs from the installed place alone: no build folder, no library path.
for program in filetools-shell newlar octiva tabrix twincal twincal-engine; do
  exe="$top/bin/$program"
  [ -x "$exe" ] || { fail "$program is not installed as a program"; continue; }
  if ! out=$(env -u LD_LIBRARY_PATH -u QT_QPA_PLATFORM "$exe" --help 2>&1 </dev/null); then
    fail "$program --help failed: $out"
  elif ! grep -qi "usage" <<<"$out"; then
    fail "$program --help printed no usage: $out"
  fi
done
# The programs with windows answer --version without a display too.
for program in octiva tabrix twincal; do
  exe="$top/bin/$program"
  [ -x "$exe" ] || continue
  out=$(env -u LD_LIBRARY_PATH -u DISPLAY -u WAYLAND_DISPLAY "$exe" --version 2>&1 </dev/null) ||
    fail "$program --version failed: $out"
  grep -qE "^$program \(file tools\) [0-9]+\.[0-9]+\.[0-9]+$" <<<"$out" ||
    fail "$program --version printed no version: $out"
done
for program in "$top"/bin/* "$top"/lib/filetools/Joinder.dll; do
  if ldd "$program" 2>&1 | grep -q 'not found'; then
    fail "$(basename "$program") needs a library that is not there: $(ldd "$program" | grep 'not found')"
  fi
done

for entry in "$top"/share/applications/*.desktop; do
  out=$(desktop-file-validate "$entry" 2>&1) || true
  [ -z "$out" ] || fail "desktop-file-validate $(basename "$entry"): $out"
  program=$(sed -n 's/^TryExec=//p' "$entry")
  [ -x "$top/bin/$program" ] || fail "$(basename "$entry") starts $program, which is not installed"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [ -f "$top/share/icons/hicolor/scalable/apps/$icon.svg" ] ||
    fail "$(basename "$entry") names the icon $icon, which is not installed"
done
for metainfo in "$top"/share/metainfo/*.metainfo.xml; do
  appstreamcli validate --no-net --no-color "$metainfo" >/dev/null 2>&1 ||
    fail "appstreamcli validate $(basename "$metainfo"): $(appstreamcli validate --no-net --no-color "$metainfo" 2>&1)"
done
# The AppStream files and the entries they launch, checked together as a tree.
appstreamcli validate-tree --no-net --no-color "$top" >/dev/null 2>&1 ||
  fail "appstreamcli validate-tree: $(appstreamcli validate-tree --no-net --no-color "$top" 2>&1)"
for page in "$top"/share/man/man1/*.1.gz; do
  out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || true
  [ -z "$out" ] || fail "man --warnings $(basename "$page"): $out"
done

[ $failed -eq 0 ] && echo "check-install: the installed tree is complete and valid"
exit $failed
