# What the scripts that drive the real window share (the tests in tests/e2e,
# the window benchmark), sourced by them: a scratch folder, kept when a script
# fails; the program's, the window manager's and the X server's processes
# (app_pid, wm_pid, xvfb_pid) ended on the way out; failing with the program's
# logs; xdotool under a time limit; an Xvfb desktop, with a window manager when
# a script asks for one.

# For builds under AddressSanitizer: what the system libraries leak is not ours.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")/../e2e" && pwd)/lsan_suppressions.txt"
work=$(mktemp -d -t coloreador-e2e.XXXXXX)
xvfb_pid=
wm_pid=
app_pid=
keep=0

cleanup() {
  for pid in $app_pid $wm_pid $xvfb_pid; do
    kill "$pid" 2> /dev/null && wait "$pid" 2> /dev/null || true
  done
  if [ "$keep" = 1 ]; then
    echo "pictures and logs kept in $work" >&2
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT
trap 'exit 124' TERM INT

fail() {
  echo "FAIL: $*" >&2
  keep=1
  for log in "$work"/app.err "$work"/app.out; do
    [ -s "$log" ] && { echo "--- $(basename "$log")" >&2; cat "$log" >&2; }
  done
  exit 1
}

xdo() {
  timeout 10 xdotool "$@" || fail "xdotool $*"
}

# start_desktop WIDTH HEIGHT: an Xvfb screen of that size, made DISPLAY. An X
# server resets when its last client leaves, and refuses new clients while it
# does: a program started just after the last one ended could not open its
# window. -noreset keeps it serving; a script goes on once a client can talk
# to it.
start_desktop() {
  local display_fd
  exec {display_fd}> "$work/display"
  Xvfb -displayfd "$display_fd" -screen 0 "$1x$2x24" -nolisten tcp -noreset > "$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec {display_fd}>&-
  timeout 10 bash -c "until grep -q '^[0-9]' '$work/display'; do sleep 0.05; done" ||
    fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -n 1 "$work/display")"
  unset SDL_VIDEODRIVER WAYLAND_DISPLAY
  timeout 10 bash -c 'until xdpyinfo > /dev/null 2>&1; do sleep 0.05; done' ||
    fail "Xvfb on $DISPLAY answers no client: $(cat "$work/xvfb.log")"
}

stop_desktop() {
  for pid in $wm_pid $xvfb_pid; do
    kill "$pid" 2> /dev/null && wait "$pid" 2> /dev/null || true
  done
  wm_pid=
  xvfb_pid=
}

# Openbox, which frames and places windows and tells the desktop's usable area
# as a desktop's window manager does.
start_window_manager() {
  openbox --config-file /dev/null > "$work/wm.log" 2>&1 &
  wm_pid=$!
  timeout 10 bash -c 'until xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null |
    grep -q "window id"; do sleep 0.05; done' ||
    fail "the window manager did not start: $(cat "$work/wm.log")"
}
