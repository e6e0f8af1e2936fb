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
source "$here/../support/x_session.bash"
source "$here/window_steps.bash"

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

# Clicks faster than the drawing modes' pause, 30 a second: every click is a
# node, and the picture is complete soon after the last one, the pause of a
# node ending as soon as the next press is waiting (the frame's moments come
# from COLOREADOR_REPORT_FRAMES).
scenario_fast_clicks() {
  COLOREADOR_REPORT_FRAMES=1 start_program rapido
  click "${nodo[@]}"
  sleep 0.3
  local clicks=() x y i last_click last_frame
  for i in $(seq 0 24); do
    x=$((30 + 23 * i))
    y=$((40 + 53 * i % 280))
    [ "$i" = 0 ] || clicks+=(sleep 0.033)
    clicks+=(mousemove --window "$window" $((left + x * scale + scale / 2))
      $((top + y * scale + scale / 2)) mousedown 1 mouseup 1)
    [ "$pointer" = "$x $y" ] || echo "mouse $x $y 0" >> "$script"
    printf 'mouse %d %d 1\nmouse %d %d 0\n' "$x" "$y" "$x" "$y" >> "$script"
    pointer="$x $y"
  done
  xdo "${clicks[@]}"
  last_click=$(date +%s%N)
  expect_frame
  last_frame=$(sed -n 's/^frame: //p' "$work/app.err" | tail -n 1)
  [ $(((last_frame - last_click) / 1000000)) -le 500 ] ||
    fail "rapido: the last frame came $(((last_frame - last_click) / 1000000)) ms after the last click"
  click "${nodo[@]}"
  click "${salir[@]}"
  expect_exit 0
}

scenario_close_the_window() {
  start_program cerrar
  expect_frame
  python3 "$helper" close "$window" || fail "cerrar: could not ask the window to close"
  expect_exit 0
}

# Nodes, edges, the clause view and its key, a step taken back with each key,
# Colorea, Borrar and a new start, all recorded; the recording then replays to
# the window's last picture.
scenario_record_a_session() {
  start_program grabar --record "$work/grabacion.txt"
  local nodes=("150 100" "350 120" "250 250" "480 230")
  click "${nodo[@]}"
  for point in "${nodes[@]}"; do click $point; done
  click "${nodo[@]}"
  for edge in "0 1" "1 2" "2 3"; do
    read -r from to <<< "$edge"
    click "${arista[@]}"
    click ${nodes[$from]}
    click ${nodes[$to]}
  done
  click "${fnc[@]}"
  expect_frame
  key q q
  key BackSpace '\x08'
  expect_frame
  click "${colorea[@]}"
  expect_frame
  click "${borrar[@]}"
  click "${nodo[@]}"
  click 200 200
  click 300 100
  key ctrl+z '\x1a'
  click 400 150
  click "${nodo[@]}"
  click "${arista[@]}"
  click 201 201
  expect_frame
  key BackSpace '\x08'
  click 203 199
  click 401 151
  expect_frame
  python3 "$helper" close "$window" || fail "grabar: could not ask the window to close"
  expect_exit 0
  expect_recording_replays_to_last_frame "$work/grabacion.txt"
}

# A new drawing file, made at the first change and rewritten at each; the
# program killed with SIGKILL, once when the window has caught up and once in
# the middle of a burst of clicks: the file holds a whole drawing each time.
scenario_killed_while_drawing() {
  mkdir -p "$work/matar"
  local file="$work/matar/dibujo.txt"
  start_program matar "$file"
  sleep 0.3
  [ -e "$file" ] && fail "matar: the file was made before any change"
  local nodes=("120 90" "300 70" "480 120" "210 240" "420 280")
  click "${nodo[@]}"
  for point in "${nodes[@]}"; do click $point; done
  click "${nodo[@]}"
  click "${arista[@]}"
  click 121 91
  click 299 71
  expect_frame
  eventually_holds "$file" "$script" matar-al-dia
  kill -KILL "$app_pid"
  wait "$app_pid" 2> /dev/null || true
  app_pid=
  expect_drawing_file_holds "$file" "$script" matar

  # Again on that file, killed at once after clicks sent back to back.
  start_program matar-rafaga "$file"
  cp "$file" "$script"
  expect_frame
  click "${nodo[@]}"
  local burst=("500 300" "560 200" "600 60" "60 300" "40 40" "330 310")
  for point in "${burst[@]}"; do click $point; done
  sleep 0.25
  kill -KILL "$app_pid"
  wait "$app_pid" 2> /dev/null || true
  app_pid=
  # Some first k of the burst's nodes reached the file, k from 0 to all.
  local k prefix="$work/matar-prefijo.script" held=
  for k in $(seq 0 ${#burst[@]}); do
    cp "$work/matar.script" "$prefix"
    printf 'mouse %d %d 1\nmouse %d %d 0\n' "${nodo[@]}" "${nodo[@]}" >> "$prefix"
    for point in "${burst[@]:0:$k}"; do
      read -r x y <<< "$point"
      printf 'mouse %d %d 1\nmouse %d %d 0\n' "$x" "$y" "$x" "$y" >> "$prefix"
    done
    printf 'mouse %d %d 1\nmouse %d %d 0\n' "${nodo[@]}" "${nodo[@]}" >> "$prefix"
    if (expect_drawing_file_holds "$file" "$prefix" "matar-$k") 2> /dev/null; then
      held=$k
      break
    fi
  done
  [ -n "$held" ] || fail "matar-rafaga: the file holds none of the drawings the burst went through"
  echo "killed in a burst: the file held the drawing after $held of ${#burst[@]} nodes" >&2
}

# An existing drawing opened: played at once, then carried on; Salir leaves it
# rewritten as a compact drawing and nothing else in its folder.
scenario_open_and_carry_on() {
  mkdir -p "$work/abrir"
  local file="$work/abrir/dibujo.txt"
  cp "$here/../../docs/pantalla.txt" "$file"
  start_program abrir "$file"
  cp "$file" "$script"
  expect_frame
  cmp -s "$file" "$here/../../docs/pantalla.txt" || fail "abrir: the file changed with no change"
  click "${nodo[@]}"
  click 560 300
  click "${nodo[@]}"
  key BackSpace '\x08'
  key BackSpace '\x08'
  expect_frame
  click "${salir[@]}"
  expect_exit 0
  expect_drawing_file_holds "$file" "$script" abrir
  [ "$(ls -A "$work/abrir")" = dibujo.txt ] || fail "abrir: left behind: $(ls -A "$work/abrir")"
}

# A Salir pressed in the file ends the playing, not the program: what follows it
# in the file is not played, and the user carries on, recorded.
scenario_salir_in_the_file() {
  local file="$work/salir.txt"
  printf 'mouse %d %d 1\nmouse %d %d 0\n' "${nodo[@]}" "${nodo[@]}" > "$file"
  printf 'mouse %d %d 1\nmouse %d %d 0\n' 100 100 100 100 200 150 200 150 >> "$file"
  printf 'mouse %d %d 1\nmouse %d %d 0\n' "${nodo[@]}" "${nodo[@]}" "${colorea[@]}" \
    "${colorea[@]}" >> "$file"
  cp "$file" "$work/salir.before"
  printf 'mouse %d %d 1\nmouse %d %d 0\n' "${salir[@]}" "${salir[@]}" "${borrar[@]}" \
    "${borrar[@]}" >> "$file"
  start_program salir "$file" --record "$work/salir-grabacion.txt"
  cp "$work/salir.before" "$script"
  expect_frame
  click "${nodo[@]}"
  click 300 300
  expect_frame
  click "${borrar[@]}"
  click "${nodo[@]}"
  click 300 300
  click "${nodo[@]}"
  expect_frame
  python3 "$helper" close "$window" || fail "salir: could not ask the window to close"
  expect_exit 0
  expect_recording_replays_to_last_frame "$work/salir-grabacion.txt"
}

# A file that takes minutes to play: the window's closing and SIGTERM are heard
# while it plays, and the file is left as it was.
scenario_heard_while_a_file_plays() {
  local file="$work/largo.txt"
  for _ in 1 2 3 4 5; do echo 'mouse 300 200 0 1000000000'; done > "$file"
  cp "$file" "$work/largo.before"
  start_program largo-senal "$file"
  kill -TERM "$app_pid"
  expect_exit 143
  start_program largo-cerrar "$file"
  python3 "$helper" close "$window" || fail "largo: could not ask the window to close"
  expect_exit 0
  cmp -s "$file" "$work/largo.before" || fail "largo: the file changed"
}

start_desktop "$desktop_width" "$desktop_height"
scenario_nodes_and_resize
scenario_colour_a_graph
scenario_clause_view_and_key
scenario_fast_clicks
scenario_close_the_window
scenario_record_a_session
scenario_killed_while_drawing
scenario_open_and_carry_on
scenario_salir_in_the_file
scenario_heard_while_a_file_plays
echo "real window: every scenario passed"
