# What both package checks share, sourced by them: the arguments, a scratch
# folder, failures counted rather than fatal, and the release's version.
# Usage from a check: source checks.sh NAME "$@"; ...; finish
check_name=$1
build=$(cd "${2:?usage: $check_name.sh BUILD_DIR SOURCE_DIR}" && pwd)
source=$(cd "${3:?usage: $check_name.sh BUILD_DIR SOURCE_DIR}" && pwd)
work=$(mktemp -d -t "coloreador-$check_name.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
version=$(sed -n '1s/^coloreador (\(.*\)).*/\1/p' "$source/data/changelog")

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

finish() {
  [ "$failures" = 0 ] || exit 1
  echo "$check_name: every check passed"
}
