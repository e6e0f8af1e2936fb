# The steps the real-window tests are written in, sourced by them after
# tests/support/x_session.bash, with bin_dir, here and helper set: starting
# the program, clicks and keys sent to the window and written to the replay
# script of the scenario, and what the window and the files must then show.

# A desktop big enough for the frame at scale 2, frame room included.
desktop_width=1600
desktop_height=1200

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

# Starts the program, with the arguments after the scenario's name, and an
# empty replay script for the scenario.
start_program() {
  scenario=$1
  script="$work/$scenario.script"
  : > "$script"
  step=0
  pointer=
  "$bin_dir/coloreador" "${@:2}" > "$work/app.out" 2> "$work/app.err" &
  app_pid=$!
  window=$(timeout 10 bash -c "until xdotool search --all --onlyvisible --pid $app_pid \
    --name '^Coloreador( - .*)?\$' 2> /dev/null; do sleep 0.05; done" | head -n 1) ||
    fail "no window titled Coloreador appeared"
  # The largest whole scale that fits the desktop with room for a window
  # manager's frame (platform/frame_view.h).
  fit_frame $((desktop_width - 16)) $((desktop_height - 48))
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
borrar=(87 425)
nodo=(162 425)
arista=(237 425)
colorea=(312 425)
refresh=(387 425)
fnc=(462 425)
salir=(537 425)

# The last picture the window showed must be the frame its recording replays to.
expect_recording_replays_to_last_frame() {
  local recording=$1 name="$scenario.$step"
  timeout 30 "$bin_dir/coloreador-replay" "$recording" --dump "$work/$scenario.recorded.dump" ||
    fail "$scenario: the recording does not replay: $(head -c 300 "$recording")"
  python3 "$helper" compare "$work/$name.xwd" "$work/$scenario.recorded.dump" "$scale" "$left" \
    "$top" "$work/$scenario.recorded.diff.ppm" > "$work/$scenario.recorded.diff.txt" || {
    cat "$work/$scenario.recorded.diff.txt" >&2
    fail "$scenario: the recording replays to another frame than the window showed last"
  }
}

# A drawing file must be, byte for byte, what the replay tool saves for the
# clicks of `script` (played with the drawing modes left), and Refresh must
# show it as it shows the drawing those clicks leave.
expect_drawing_file_holds() {
  local file=$1 clicks=$2 label=$3
  "$bin_dir/coloreador-replay" "$clicks" --save "$work/$label.expected.txt" ||
    fail "$label: coloreador-replay cannot save $clicks"
  cmp -s "$file" "$work/$label.expected.txt" ||
    fail "$label: $file is not the drawing saved from $clicks"
  printf 'mouse %d %d 1\nmouse %d %d 0\n' "${refresh[@]}" "${refresh[@]}" > "$work/refresh.script"
  cat "$file" "$work/refresh.script" > "$work/$label.saved.script"
  cat "$clicks" "$work/refresh.script" > "$work/$label.clicked.script"
  "$bin_dir/coloreador-replay" "$work/$label.saved.script" --dump "$work/$label.saved.dump" ||
    fail "$label: $file does not replay"
  "$bin_dir/coloreador-replay" "$work/$label.clicked.script" --dump "$work/$label.clicked.dump"
  # The drawing area, rows 27 to 348: the buttons' outlines show which was drawn last.
  cmp -s <(sed -n 28,349p "$work/$label.saved.dump") <(sed -n 28,349p "$work/$label.clicked.dump") ||
    fail "$label: $file does not hold the drawing of $clicks"
}

# The saver writes on a thread of its own: the file comes to hold the drawing.
# Under the sanitizers, with every other test running beside it, a graph
# file's opening and its first save once took over five seconds.
eventually_holds() {
  for _ in $(seq 200); do
    (expect_drawing_file_holds "$@") 2> /dev/null && return 0
    sleep 0.1
  done
  expect_drawing_file_holds "$@"
}
