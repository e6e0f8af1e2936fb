#!/usr/bin/env bash
# Where no window can be opened, the program prints one line,
# " Graphics System Error: " and the reason, on standard output, nothing on
# standard error, and ends with status 1. A display that cannot be opened is
# named in the reason; SDL would quietly fall back to another driver, down to
# one that shows nothing, and that must count as no display too.
#
# Usage: no_display.sh BIN_DIR. Exits non-zero when any case fails.
set -euo pipefail

bin_dir=$(cd "${1:?usage: no_display.sh BIN_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
# For builds under AddressSanitizer: what the system libraries leak is not ours,
# and the list of what was suppressed would be a line on standard error.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/lsan_suppressions.txt:print_suppressions=0"
work=$(mktemp -d -t coloreador-e2e.XXXXXX)
trap 'rm -rf "$work"' EXIT

failures=0

# case name, what the reason must say, then the environment the program runs in
check() {
  local name=$1 reason=$2 status=0
  shift 2
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR "$@" \
    timeout 20 "$bin_dir/coloreador" > "$work/out" 2> "$work/err" || status=$?
  local lines
  lines=$(wc -l < "$work/out")
  if [ "$status" != 1 ] || [ "$lines" != 1 ] || [ -s "$work/err" ] ||
    ! grep -qF " Graphics System Error: Graphics hardware not detected ($reason)" "$work/out"; then
    echo "FAIL [$name]: status $status, standard output:" >&2
    cat -A "$work/out" >&2
    echo "standard error:" >&2
    cat -A "$work/err" >&2
    failures=$((failures + 1))
  fi
}

check "no display set" "no display to open a window on"
check "a display nobody serves" "cannot open the X display :999999" DISPLAY=:999999
check "a host that does not exist" "cannot open the X display no-such-host.invalid:0" \
  DISPLAY=no-such-host.invalid:0
check "the X driver chosen, its display not served" "cannot open the X display :999999" \
  SDL_VIDEODRIVER=x11 DISPLAY=:999999
check "a Wayland display and no runtime folder" \
  "cannot open the Wayland display wayland-99: XDG_RUNTIME_DIR is not set" WAYLAND_DISPLAY=wayland-99
check "a Wayland display nobody serves" "cannot open the Wayland display wayland-99" \
  WAYLAND_DISPLAY=wayland-99 XDG_RUNTIME_DIR="$work"
check "the dummy video driver" "video driver dummy shows no window" SDL_VIDEODRIVER=dummy
check "the offscreen video driver" "video driver offscreen shows no window" \
  SDL_VIDEODRIVER=offscreen

[ "$failures" = 0 ] || exit 1
echo "no display: every case passed"
