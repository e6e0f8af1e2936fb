#!/usr/bin/env bash
# Where no window can be opened, the program prints one line,
# " Graphics System Error: " and the reason, on standard output and ends with
# status 1. SDL would quietly fall back to a driver that shows nothing; that
# must count as no display too.
#
# Usage: no_display.sh BIN_DIR. Exits non-zero when any case fails.
set -euo pipefail

bin_dir=$(cd "${1:?usage: no_display.sh BIN_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
# For builds under AddressSanitizer: what the system libraries leak is not ours.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/lsan_suppressions.txt"
work=$(mktemp -d -t coloreador-e2e.XXXXXX)
trap 'rm -rf "$work"' EXIT

failures=0

# case name, then the environment the program runs in
check() {
  local name=$1 status=0
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@" \
    timeout 20 "$bin_dir/coloreador" > "$work/out" 2> "$work/err" || status=$?
  local lines
  lines=$(wc -l < "$work/out")
  if [ "$status" != 1 ] || [ "$lines" != 1 ] ||
    ! grep -q '^ Graphics System Error: ..*$' "$work/out"; then
    echo "FAIL [$name]: status $status, standard output:" >&2
    cat -A "$work/out" >&2
    failures=$((failures + 1))
  fi
}

check "no display set"
check "a display nobody serves" DISPLAY=:999999
check "the dummy video driver" SDL_VIDEODRIVER=dummy
check "the offscreen video driver" SDL_VIDEODRIVER=offscreen

[ "$failures" = 0 ] || exit 1
echo "no display: every case passed"
