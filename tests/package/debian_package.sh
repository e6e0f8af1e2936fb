#!/usr/bin/env bash
# The Debian package of this build, as cpack makes it: named for apt, its
# control fields filled in, a dependency on the package of every shared library
# the programs load, exactly the files `cmake --install` puts under /usr, owned
# by root with plain modes, and no error or warning from lintian.
#
# Usage: debian_package.sh BUILD_DIR SOURCE_DIR. Exits non-zero on any failure.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/checks.sh" debian_package "$@"

# Lintian tags accepted, one a line with the reason (none at present).
accepted_tags=()

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; exit 1; }
deb=$(ls "$work"/coloreador_"$version"_*.deb 2> /dev/null) ||
  { echo "FAIL: no coloreador_${version}_ARCH.deb in: $(ls "$work")" >&2; exit 1; }

field() {
  dpkg-deb -f "$deb" "$1"
}
[ "$(field Package)" = coloreador ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), the changelog says $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = math ] || fail "Section: $(field Section)"
[ "$(field Priority)" = optional ] || fail "Priority: $(field Priority)"
field Maintainer | grep -qE '^[^<]+ <[^@ ]+@[^> ]+>$' || fail "Maintainer: $(field Maintainer)"
[ "$(field Description | wc -l)" -gt 2 ] || fail "Description has no long part: $(field Description)"

# Every library a program loads comes from a package the package depends on.
dpkg-deb -x "$deb" "$work/root"
depends=$(field Depends)
for program in "$work"/root/usr/bin/*; do
  for library in $(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }'); do
    path=$(ldconfig -p | awk -v l="$library" '$1 == l && !found { print $NF; found = 1 }')
    # The library's real file, or its link, as dpkg knows it.
    owner=$( (dpkg-query -S "$(readlink -f "$path")" || dpkg-query -S "$path") 2> /dev/null |
      sed -n '1s/:.*//p')
    [ -n "$owner" ] || { fail "no installed package holds $library ($path)"; continue; }
    echo "$depends" | tr ',' '\n' | grep -q "^ *$owner\( \|$\)" ||
      fail "$(basename "$program") loads $library from $owner, which Depends lacks: $depends"
  done
done

# The package holds what an install under /usr holds, and nothing else.
DESTDIR="$work/dest" cmake --install "$build" --prefix /usr > /dev/null
(cd "$work/dest" && find . -type f -printf '%P\n' | LC_ALL=C sort) > "$work/installed"
dpkg-deb -c "$deb" > "$work/contents"
awk '$1 !~ /^d/ { sub("^\\./", "", $6); print $6 }' "$work/contents" | LC_ALL=C sort > "$work/packaged"
diff -u "$work/installed" "$work/packaged" > "$work/files.diff" ||
  fail "the package's files differ from an install under /usr:
$(cat "$work/files.diff")"
awk '$2 != "root/root" { print "owner", $2, $6 }
     $1 ~ /^d/ && $1 != "drwxr-xr-x" { print "mode", $1, $6 }
     $1 ~ /^-/ && $6 ~ /usr\/bin\// && $1 != "-rwxr-xr-x" { print "mode", $1, $6 }
     $1 ~ /^-/ && $6 !~ /usr\/bin\// && $1 != "-rw-r--r--" { print "mode", $1, $6 }' \
  "$work/contents" > "$work/modes"
[ -s "$work/modes" ] && fail "owners and modes:
$(cat "$work/modes")"

# Status 1 is lintian's for a package with errors; anything above, for lintian failing.
status=0
lintian --no-tag-display-limit "$deb" > "$work/lintian" 2> "$work/lintian.err" || status=$?
[ "$status" -le 1 ] || fail "lintian did not run (status $status): $(cat "$work/lintian.err")"
grep -E '^[EW]: ' "$work/lintian" > "$work/tags" || true
for tag in "${accepted_tags[@]}"; do
  grep -v " ${tag%% *}" "$work/tags" > "$work/kept" || true
  mv "$work/kept" "$work/tags"
done
[ -s "$work/tags" ] && fail "lintian:
$(cat "$work/tags")"

finish
