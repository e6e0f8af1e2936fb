#!/usr/bin/env bash
# The program in its real window, on an Xvfb desktop, driven with xdotool.
# Every picture the window shows must equal, pixel for pixel, the frame that
# coloreador-replay ends on for the same readings; around the frame the window
# must be black. Each scenario starts the program afresh and builds its replay
# script from the same clicks it sends to the window.
#
# Usage: real_window.sh BIN_DIR. Exits non-zero on the first failure and keeps
# its pictures (screenshots, frame dumps, a difference picture) for a look.
set -euo pipefail

# One watchdog over everything, so that nothing here can hang a test run.
if [ -z "${COLOREADOR_E2E_WATCHED:-}" ]; then
  COLOREADOR_E2E_WATCHED=1 exec timeout -k 30 300 bash "$0" "$@"
fi

bin_dir=$(cd "${1:?usage: real_window.sh BIN_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
helper="$here/x11_helper.py"
# For builds under AddressSanitizer: what the system libraries leak is not ours.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/lsan_suppressions.txt"
work=$(mktemp -d -t coloreador-e2e.XXXXXX)
xvfb_pid=
app_pid=
keep=0

cleanup() {
  for pid in $app_pid $xvfb_pid; do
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

# A desktop big enough for the frame at scale 2.
desktop_width=1600
desktop_height=1200

start_desktop() {
  local display_fd
  exec {display_fd}> "$work/display"
  Xvfb -displayfd "$display_fd" -screen 0 ${desktop_width}x${desktop_height}x24 -nolisten tcp \
    > "$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec {display_fd}>&-
  timeout 10 bash -c "until grep -q '^[0-9]' '$work/display'; do sleep 0.05; done" ||
    fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -n 1 "$work/display")"
  unset SDL_VIDEODRIVER WAYLAND_DISPLAY
}

# Where the frame sits in the window, as the window's size asks.
scale=1
left=0
top=0
fit_frame() {
  local width=$1 height=$2
  scale=$((width / 640 < height / 480 ? width / 640 : height / 480))
  [ "$scale" -ge 1 ] || scale=1
  left=$(((width - 640 * scale) / 2))
  top=$(((height - 480 * scale) / 2))
}

window_size() {
  xdo getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p'
}

wait_for_window_size() {
  local want="$1 $2"
  for _ in $(seq 100); do
    [ "$(window_size)" = "$want" ] && { fit_frame "$1" "$2"; return 0; }
    sleep 0.05
  done
  fail "the window is $(window_size), not $want"
}

# Starts the program and an empty replay script for the scenario.
start_program() {
  scenario=$1
  script="$work/$scenario.script"
  : > "$script"
  step=0
  pointer=
  "$bin_dir/coloreador" > "$work/app.out" 2> "$work/app.err" &
  app_pid=$!
  window=$(timeout 10 bash -c "until xdotool search --all --onlyvisible --pid $app_pid \
    --name '^Coloreador\$' 2> /dev/null; do sleep 0.05; done" | head -n 1) ||
    fail "no window titled Coloreador appeared"
  # The largest whole scale that fits the desktop.
  fit_frame "$desktop_width" "$desktop_height"
  wait_for_window_size $((640 * scale)) $((480 * scale))
}

# A press and release of the left button at frame pixel (x, y), sent at once
# one after the other, as a quick hand does; the pointer first travels there.
click() {
  local x=$1 y=$2
  xdo mousemove --window "$window" $((left + x * scale + scale / 2)) \
    $((top + y * scale + scale / 2)) mousedown 1 mouseup 1
  # No reading of the move when the pointer is already there: X sends no motion then.
  [ "$pointer" = "$x $y" ] || echo "mouse $x $y 0" >> "$script"
  printf 'mouse %d %d 1\nmouse %d %d 0\n' "$x" "$y" "$x" "$y" >> "$script"
  pointer="$x $y"
}

# A key by its X name, and the character the replay reads for it (a space when
# left out).
key() {
  xdo key "$1"
  echo "key${2:+ $2}" >> "$script"
}

resize_window() {
  xdo windowsize "$window" "$1" "$2"
  wait_for_window_size "$1" "$2"
}

# The window must come to show the replay's last frame and stay on it.
expect_frame() {
  step=$((step + 1))
  local name="$scenario.$step" matches=0
  timeout 30 "$bin_dir/coloreador-replay" "$script" --dump "$work/$name.dump" ||
    fail "$name: coloreador-replay failed on $script"
  for _ in $(seq 40); do
    timeout 10 xwd -id "$window" -silent > "$work/$name.xwd" || fail "$name: xwd failed"
    if python3 "$helper" compare "$work/$name.xwd" "$work/$name.dump" "$scale" "$left" "$top" \
      "$work/$name.diff.ppm" > "$work/$name.diff.txt"; then
      matches=$((matches + 1))
      [ "$matches" = 2 ] && return 0
    else
      matches=0
    fi
    sleep 0.25
  done
  cat "$work/$name.diff.txt" >&2
  fail "$name: the window does not show the replay's frame (scale $scale at ($left, $top))"
}

expect_exit() {
  local want=$1 status=0
  for _ in $(seq 200); do
    kill -0 "$app_pid" 2> /dev/null || break
    sleep 0.05
  done
  kill -0 "$app_pid" 2> /dev/null && fail "$scenario: the program is still running"
  wait "$app_pid" || status=$?
  app_pid=
  [ "$status" = "$want" ] || fail "$scenario: exit status $status, expected $want"
}

# Button hit areas: somewhere strictly inside each outline.
nodo=(162 425)
arista=(237 425)
colorea=(312 425)
fnc=(462 425)
salir=(537 425)

# Clicks spaced like a person's, so that some land while the program pauses
# after a node; then the window is resized, which moves and shrinks the frame.
scenario_nodes_and_resize() {
  start_program nodos
  expect_frame # the main screen as it starts
  for point in "${nodo[*]}" "100 100" "300 200" "${nodo[*]}"; do
    click $point
    sleep 0.3
  done
  expect_frame
  resize_window 1000 700
  expect_frame
  for point in "${nodo[*]}" "450 250" "${nodo[*]}"; do
    click $point
    sleep 0.3
  done
  expect_frame
  click "${salir[@]}"
  expect_exit 0
}

# A whole graph drawn and coloured with every click sent back to back: presses
# and releases reach the program in batches while it draws and pauses, and
# none may be lost.
scenario_colour_a_graph() {
  start_program colorea
  local nodes=("150 100" "350 120" "250 250" "480 230")
  click "${nodo[@]}"
  for point in "${nodes[@]}"; do click $point; done
  click "${nodo[@]}"
  for edge in "0 1" "1 2" "2 0" "2 3"; do
    read -r from to <<< "$edge"
    click "${arista[@]}"
    click ${nodes[$from]}
    click ${nodes[$to]}
  done
  expect_frame
  click "${colorea[@]}"
  expect_frame
  click "${salir[@]}"
  expect_exit 0
}

# The clause matrix view waits for a key, then the main screen is rebuilt.
scenario_clause_view_and_key() {
  start_program fnc
  for point in "${nodo[*]}" "200 150" "400 250" "${nodo[*]}"; do click $point; done
  click "${arista[@]}"
  click 200 150
  click 400 250
  click "${fnc[@]}"
  expect_frame
  key space
  expect_frame
  click "${salir[@]}"
  expect_exit 0
}

scenario_close_the_window() {
  start_program cerrar
  expect_frame
  python3 "$helper" close "$window" || fail "cerrar: could not ask the window to close"
  expect_exit 0
}

start_desktop
scenario_nodes_and_resize
scenario_colour_a_graph
scenario_clause_view_and_key
scenario_close_the_window
echo "real window: every scenario passed"
