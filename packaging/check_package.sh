#!/usr/bin/env bash
# check_package.sh FILE.deb: the package holds exactly the installed files below /usr, and
# its control fields are filled in, with the dependencies dpkg-shlibdeps found.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
deb=$1
failed=0
fail() {
  echo "check-package: $*" >&2
  failed=1
}

expected=$(grep -v '^#' "$here/installed_files.txt" | sed 's|^|./usr/|' | sort)
found=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
if [ "$expected" != "$found" ]; then
  fail "the package's files differ from installed_files.txt (< expected, > packaged):"
  comm -3 <(echo "$expected") <(echo "$found") | sed 's/^\t/  > /; t; s/^/  < /' >&2
fi
for field in Package Version Architecture Section Maintainer Description; do
  [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "the field $field is empty"
done
[ "$(dpkg-deb -f "$deb" Package)" = filetools ] || fail "the package is not named filetools"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6xml6; do
  grep -q "\b$library\b" <<<"$depends" || fail "Depends does not name $library: $depends"
done
[ $failed -eq 0 ] && echo "check-package: $(basename "$deb") holds the installed tree; Depends: $depends"
exit $failed
