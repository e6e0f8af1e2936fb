#!/usr/bin/env bash
# The window among others on a desktop with a window manager (Openbox on
# Xvfb): where the usable height is an exact multiple of 480, the starting
# scale leaves room for the window manager's frame; the window manager places
# each window, so two do not open one on the other; the window carries the
# desktop entry's class and the program's own icon; SIGTERM, SIGINT and SIGHUP
# end the program as death by that signal, at the main screen, in node mode and
# in the clause view, once the drawing file and the recording are written; a
# lost X server ends it with status 1.
#
# Usage: desktop_window.sh BIN_DIR. Exits non-zero on the first failure.
set -euo pipefail

# One watchdog over everything, so that nothing here can hang a test run.
if [ -z "${COLOREADOR_E2E_WATCHED:-}" ]; then
  COLOREADOR_E2E_WATCHED=1 exec timeout -k 30 240 bash "$0" "$@"
fi

bin_dir=$(cd "${1:?usage: desktop_window.sh BIN_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/x_session.bash"
app_id=org.example.Coloreador
others=()  # more instances, ended on the way out

end_others() {
  for pid in "${others[@]}"; do
    kill "$pid" 2> /dev/null && wait "$pid" 2> /dev/null || true
  done
  others=()
}
trap 'end_others; cleanup' EXIT

# Starts coloreador, with the arguments after the first, under a watcher that
# writes, when it ends, "signal N" or "exit N" into $work/status.$1; sets
# app_pid to coloreador's own pid and window to its window.
start_program() {
  local name=$1
  shift
  rm -f "$work/pid.$name" "$work/status.$name"
  python3 -c '
import subprocess, sys
child = subprocess.Popen(sys.argv[3:], stdout=open(sys.argv[2] + ".out", "w"),
                         stderr=open(sys.argv[2] + ".err", "w"))
open(sys.argv[1], "w").write(str(child.pid))
status = child.wait()
open(sys.argv[2], "w").write("signal %d" % -status if status < 0 else "exit %d" % status)
' "$work/pid.$name" "$work/status.$name" "$bin_dir/coloreador" "$@" &
  timeout 10 bash -c "until [ -s '$work/pid.$name' ]; do sleep 0.02; done" ||
    fail "$name: coloreador did not start"
  app_pid=$(cat "$work/pid.$name")
  window=$(timeout 10 bash -c "until xdotool search --all --onlyvisible --pid $app_pid \
    --name '^Coloreador( - .*)?\$' 2> /dev/null; do sleep 0.05; done" | head -n 1) ||
    fail "$name: no window titled Coloreador appeared"
  # Mapped and framed before it is looked at.
  timeout 10 bash -c "until xprop -id $window _NET_FRAME_EXTENTS 2> /dev/null |
    grep -q '= '; do sleep 0.05; done" || fail "$name: the window manager did not frame the window"
}

# The status the watcher wrote when coloreador ended, waiting up to 5 s.
ended_with() {
  timeout 5 bash -c "until [ -s '$work/status.$1' ]; do sleep 0.02; done" ||
    fail "$1: the program is still running"
  cat "$work/status.$1"
}

# x y width height of the window, and its frame's left right top bottom.
geometry() {
  xdo getwindowgeometry --shell "$1" | sed -n 's/^[XY]=\(.*\)/\1/p; s/^\(WIDTH\|HEIGHT\)=\(.*\)/\2/p' |
    tr '\n' ' '
  xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g'
}

click() {
  xdo mousemove --window "$window" "$1" "$2" mousedown 1 mouseup 1
}

# 1280 x 960 with no panel: the frame at scale 2 would fill the screen and leave
# no room for the title bar.
case_frame_room() {
  start_program room
  read -r x y width height frame_left frame_right frame_top frame_bottom <<< "$(geometry "$window")"
  [ "$width $height" = "640 480" ] || fail "room: the window starts at ${width}x$height"
  # Where it goes is the window manager's choice; that it fits is the scale's.
  [ $((frame_left + width + frame_right)) -le 1280 ] &&
    [ $((frame_top + height + frame_bottom)) -le 960 ] ||
    fail "room: window and frame (${width}x$height, frame $frame_left $frame_right $frame_top \
$frame_bottom) do not fit the 1280x960 screen"
  kill "$app_pid"
  ended_with room > /dev/null
}

case_placed_apart() {
  start_program first
  local first=$window first_pid=$app_pid
  others+=("$first_pid")
  start_program second
  others+=("$app_pid")
  local a b
  a=$(geometry "$first" | cut -d' ' -f1-2)
  b=$(geometry "$window" | cut -d' ' -f1-2)
  [ "$a" != "$b" ] || fail "placed: both windows opened at $a"
  end_others
}

case_class_and_icon() {
  start_program class
  xprop -id "$window" WM_CLASS | grep -qx "WM_CLASS(STRING) = \"$app_id\", \"$app_id\"" ||
    fail "class: $(xprop -id "$window" WM_CLASS)"
  "$bin_dir/coloreador-replay" "$here/../../data/icon.txt" --dump "$work/icon.dump" ||
    fail "class: coloreador-replay cannot draw data/icon.txt"
  python3 "$here/x11_helper.py" icon "$window" "$work/icon.dump" 256 120 128 > "$work/icon.txt" ||
    fail "class: the window's icon is not the program's picture: $(cat "$work/icon.txt")"
  kill "$app_pid"
  ended_with class > /dev/null
}

# signal name, then the clicks (frame pixels, at scale 1) that bring the state
enter_state_and_signal() {
  local signal=$1 name=$2
  shift 2
  start_program "$name"
  while [ $# -gt 1 ]; do
    click "$1" "$2"
    shift 2
  done
  kill -s "$signal" "$app_pid"
  local status
  status=$(ended_with "$name")
  [ "$status" = "signal $(kill -l "$signal")" ] ||
    fail "$name: SIG$signal ended the program with $status"
}

# What the program writes at its end is written before a signal ends it: the
# drawing file, and the recording, which replays to the window's last picture
# only with its last reading, the press on Arista still held, written at the end.
case_signal_after_writing() {
  start_program written "$work/drawing.txt" --record "$work/recording.txt"
  local point
  for point in "162 425" "100 100" "300 200" "162 425"; do click $point; done
  xdo mousemove --window "$window" 237 425 mousedown 1
  sleep 0.3
  timeout 10 xwd -id "$window" -silent > "$work/written.xwd" || fail "written: xwd failed"
  kill -s TERM "$app_pid"
  local status
  status=$(ended_with written)
  [ "$status" = "signal $(kill -l TERM)" ] || fail "written: SIGTERM ended the program with $status"
  xdo mouseup 1
  for file in drawing recording; do
    "$bin_dir/coloreador-replay" "$work/$file.txt" --dump "$work/$file.dump" ||
      fail "written: the $file does not replay: $(head -c 300 "$work/$file.txt")"
  done
  python3 "$here/x11_helper.py" compare "$work/written.xwd" "$work/recording.dump" 1 0 0 \
    > "$work/written.diff" || fail "written: the recording is not the last picture: \
$(cat "$work/written.diff")"
  cmp -s <(sed -n 28,349p "$work/drawing.dump") <(sed -n 28,349p "$work/recording.dump") ||
    fail "written: the drawing file does not hold the drawing on the screen"
}

case_lost_display() {
  start_program lost
  stop_desktop
  local status
  status=$(ended_with lost)
  [ "$status" = "exit 1" ] || fail "lost: a lost X server ended the program with $status"
}

start_desktop 1280 960
start_window_manager
case_frame_room
case_placed_apart
case_class_and_icon
enter_state_and_signal TERM main
enter_state_and_signal INT nodes 162 425 100 100
enter_state_and_signal HUP clauses 162 425 200 150 400 250 162 425 462 425
case_signal_after_writing
case_lost_display
echo "desktop window: every case passed"
