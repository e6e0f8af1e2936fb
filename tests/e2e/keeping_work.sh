#!/usr/bin/env bash
# The window keeping the user's work, on an Xvfb desktop driven with xdotool:
# Ctrl+S and Ctrl+O at the prompt, and what fails there said in one red line;
# the title naming the file and a save that failed; a full disk (a small
# tmpfs) and a folder turned read-only under a live window; SIGKILL during a
# save from the prompt; a second window on a file, and the lock a killed one
# leaves; the menu's session, and a second one refused in a box; a node
# moved with the right button and one deleted, recorded. In each, nothing of
# the user's is lost.
#
# Usage: keeping_work.sh BIN_DIR. The full disk and the read-only folder need
# root, to mount; without it they are skipped, saying so.
set -euo pipefail

if [ -z "${COLOREADOR_E2E_WATCHED:-}" ]; then
  COLOREADOR_E2E_WATCHED=1 exec timeout -k 30 300 bash "$0" "$@"
fi

bin_dir=$(cd "${1:?usage: keeping_work.sh BIN_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
helper="$here/x11_helper.py"
source "$here/../support/x_session.bash"
source "$here/window_steps.bash"

# What is mounted here comes off before the scratch folder goes.
mounted=()
unmount_all() {
  for point in "${mounted[@]}"; do umount -l "$point" 2> /dev/null || true; done
  mounted=()
}
trap 'unmount_all; cleanup' EXIT

can_mount() {
  [ "$(id -u)" = 0 ] && mkdir -p "$work/probe" && mount -t tmpfs -o size=16k tmpfs "$work/probe" \
    2> /dev/null && umount "$work/probe"
}

# The name typed at the prompt, a key a character, as the replay reads them.
type_name() {
  xdo type --delay 5 "$1"
  local i
  for ((i = 0; i < ${#1}; i++)); do echo "key ${1:i:1}" >> "$script"; done
}

prompt() {
  case $1 in
    save) key ctrl+s '\x13' ;;
    open) key ctrl+o '\x0f' ;;
  esac
  type_name "$2"
  key Return '\x0d'
}

expect_title() {
  local want=$1 seen=
  for _ in $(seq 100); do
    seen=$(xdo getwindowname "$window")
    [ "$seen" = "$want" ] && return 0
    sleep 0.05
  done
  fail "$scenario: the title is \"$seen\", not \"$want\""
}

# The foot of the options panel: "red" with a line of what went wrong on it,
# "plain" when it is all panel grey.
expect_foot() {
  local want=$1 seen=
  for _ in $(seq 40); do
    timeout 10 xwd -id "$window" -silent > "$work/foot.xwd" || fail "$scenario: xwd failed"
    seen=$(python3 "$helper" foot "$work/foot.xwd" "$scale" "$left" "$top" | tr '\n' ' ')
    [ "$want:$seen" = "red:4 7 " ] || [ "$want:$seen" = "plain:7 " ] && return 0
    sleep 0.1
  done
  fail "$scenario: the foot of the panel shows colours $seen, not the $want it should"
}

# The pointer moved to frame pixel (x, y), no button down.
point() {
  xdo mousemove --window "$window" $((left + $1 * scale + scale / 2)) $((top + $2 * scale + scale / 2))
  echo "mouse $1 $2 0" >> "$script"
  pointer="$1 $2"
}

# The right button pressed at (x0, y0), the pointer taken to (x1, y1) and the
# button let go there.
right_drag() {
  local x0=$1 y0=$2 x1=$3 y1=$4
  [ "$pointer" = "$x0 $y0" ] || point "$x0" "$y0"
  xdo mousedown 3
  echo "mouse $x0 $y0 2" >> "$script"
  xdo mousemove --window "$window" $((left + x1 * scale + scale / 2)) $((top + y1 * scale + scale / 2))
  echo "mouse $x1 $y1 2" >> "$script"
  xdo mouseup 3
  echo "mouse $x1 $y1 0" >> "$script"
  pointer="$x1 $y1"
}

click_nodes() {
  click "${nodo[@]}"
  for point in "$@"; do click $point; done
  click "${nodo[@]}"
}

# Saved under a name typed at the prompt, then three openings that fail and
# one of a graph file, which is laid out, its drawing beside it.
scenario_save_and_open_at_the_prompt() {
  export HOME="$work/casa"
  mkdir -p "$HOME/carpeta"
  printf 'dear diary\n' > "$HOME/texto.txt"
  printf 'p edge 4 5\ne 1 2\ne 2 3\ne 3 4\ne 4 1\ne 1 3\n' > "$HOME/grafo.col"
  cp "$HOME/grafo.col" "$work/grafo.before"
  start_program indicador
  expect_title Coloreador
  click_nodes "150 100" "350 120" "250 250"
  prompt save dibujo
  expect_title "Coloreador - dibujo.coloreador"
  eventually_holds "$HOME/dibujo.coloreador" "$script" indicador-guardado
  expect_frame
  cp "$HOME/dibujo.coloreador" "$work/dibujo.before"
  for bad in carpeta nada.coloreador texto.txt; do
    prompt open "$bad"
    expect_foot red
  done
  expect_title "Coloreador - dibujo.coloreador"
  cmp -s "$HOME/dibujo.coloreador" "$work/dibujo.before" || fail "indicador: a failed opening wrote"
  prompt save /proc/no/dibujo
  expect_foot red # a folder that cannot be written
  prompt save dibujo2
  expect_foot plain
  expect_title "Coloreador - dibujo2.coloreador"
  prompt save dibujo
  expect_foot red # "dibujo.coloreador ya existe": save as never replaces a file
  cmp -s "$HOME/dibujo.coloreador" "$work/dibujo.before" || fail "indicador: a file was replaced"
  prompt open grafo.col
  expect_title "Coloreador - grafo.coloreador"
  "$bin_dir/coloreador-draw" "$HOME/grafo.col" > "$script"
  expect_frame
  eventually_holds "$HOME/grafo.coloreador" "$script" indicador-grafo
  cmp -s "$HOME/grafo.col" "$work/grafo.before" || fail "indicador: the graph file was written"
  click "${salir[@]}"
  expect_exit 0
}

# The disk fills under the window: the title and one red line say so, the
# file keeps the last drawing saved, and the next change after room is made
# saves again; the status is 1 when the last save failed.
scenario_full_disk() {
  mkdir -p "$work/lleno"
  mount -t tmpfs -o size=64k tmpfs "$work/lleno"
  mounted+=("$work/lleno")
  local file="$work/lleno/dibujo.coloreador"
  start_program lleno "$file"
  click_nodes "100 100" "250 200"
  eventually_holds "$file" "$script" lleno-1
  cp "$script" "$work/lleno-1.script"
  dd if=/dev/zero of="$work/lleno/relleno" bs=4k 2> /dev/null || true
  click_nodes "400 120"
  expect_title "Coloreador - dibujo.coloreador (sin guardar: disco lleno)"
  expect_foot red
  expect_drawing_file_holds "$file" "$work/lleno-1.script" lleno-2
  rm "$work/lleno/relleno"
  click_nodes "500 300"
  expect_title "Coloreador - dibujo.coloreador"
  expect_foot plain
  eventually_holds "$file" "$script" lleno-3
  cp "$script" "$work/lleno-3.script"
  dd if=/dev/zero of="$work/lleno/relleno" bs=4k 2> /dev/null || true
  click_nodes "600 60"
  expect_title "Coloreador - dibujo.coloreador (sin guardar: disco lleno)"
  click "${salir[@]}"
  expect_exit 1
  expect_drawing_file_holds "$file" "$work/lleno-3.script" lleno-4
  grep -q "No space left on device" "$work/app.err" || fail "lleno: the reason was not told"
  unmount_all
}

# The folder turns read-only under the window, then writable again.
scenario_read_only_folder() {
  mkdir -p "$work/ro"
  local file="$work/ro/dibujo.coloreador"
  start_program ro "$file"
  click_nodes "100 100"
  eventually_holds "$file" "$script" ro-1
  cp "$script" "$work/ro-1.script"
  mount --bind "$work/ro" "$work/ro"
  mounted+=("$work/ro")
  mount -o remount,bind,ro "$work/ro"
  click_nodes "300 200"
  expect_title "Coloreador - dibujo.coloreador (sin guardar: solo lectura)"
  expect_foot red
  expect_drawing_file_holds "$file" "$work/ro-1.script" ro-2
  unmount_all
  click_nodes "500 100"
  expect_title "Coloreador - dibujo.coloreador"
  eventually_holds "$file" "$script" ro-3
  click "${salir[@]}"
  expect_exit 0
}

# Killed at once after Enter at the prompt, a little later each time: the
# file is not there yet, or it holds the whole drawing.
scenario_killed_during_a_save() {
  local wait
  for wait in 0 0.01 0.03 0.1; do
    export HOME="$work/matar-$wait"
    mkdir -p "$HOME"
    start_program "matar-$wait"
    click_nodes "100 100" "200 150" "300 200" "400 250" "500 300"
    prompt save dibujo
    sleep "$wait"
    kill -KILL "$app_pid"
    wait "$app_pid" 2> /dev/null || true
    app_pid=
    if [ -e "$HOME/dibujo.coloreador" ]; then
      expect_drawing_file_holds "$HOME/dibujo.coloreador" "$script" "matar-$wait"
    fi
    [ -z "$(ls "$HOME" | grep -v '^dibujo.coloreador$')" ] || fail "matar: left $(ls "$HOME")"
  done
}

# A second window on a file is refused, naming it; the lock a killed window
# leaves blocks nothing.
scenario_one_window_per_file() {
  mkdir -p "$work/dos"
  local file="$work/dos/dibujo.coloreador" status=0
  start_program dos "$file"
  click_nodes "100 100"
  "$bin_dir/coloreador" "$work/dos/../dos/dibujo.coloreador" 2> "$work/dos.err" || status=$?
  [ "$status" = 2 ] || fail "dos: a second window on the file got status $status"
  grep -q "^$work/dos/../dos/dibujo.coloreador: open in another Coloreador window" "$work/dos.err" ||
    fail "dos: said $(cat "$work/dos.err")"
  [ "$(wc -l < "$work/dos.err")" = 1 ] || fail "dos: more than one line"
  eventually_holds "$file" "$script" dos
  kill -KILL "$app_pid"
  wait "$app_pid" 2> /dev/null || true
  app_pid=
  start_program dos-tras-matar "$file"
  expect_title "Coloreador - dibujo.coloreador"
  click "${salir[@]}"
  expect_exit 0
}

# The menu again while its session is open: no terminal shows the refusal's
# line, so a box tells it too, and the program ends when the box is closed.
second_session_told_in_a_box() {
  local second box
  "$bin_dir/coloreador" --session 2> "$work/sesion-dos.err" &
  second=$!
  # The box's name is of a type xdotool does not read.
  for _ in $(seq 200); do
    box=$(xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "Coloreador": .*/\1/p' | head -n 1)
    [ -n "$box" ] && break
    sleep 0.05
  done
  [ -n "$box" ] || fail "sesion: no box told of the refusal"
  kill -0 "$second" 2> /dev/null || fail "sesion: ended before its box was closed"
  xdo windowfocus --sync "$box" key Return
  local first=$app_pid
  app_pid=$second
  expect_exit 2
  app_pid=$first
  grep -q "dibujo.coloreador: open in another Coloreador window" "$work/sesion-dos.err" ||
    fail "sesion: said $(cat "$work/sesion-dos.err")"
}

# The menu's session: the drawing is kept in the data folder and opened again;
# after Ctrl+S the next session opens the file saved; plain coloreador starts
# empty and keeps nothing.
scenario_menu_session() {
  export HOME="$work/sesion"
  unset XDG_DATA_HOME
  mkdir -p "$HOME"
  local kept="$HOME/.local/share/coloreador/dibujo.coloreador"
  start_program sesion --session
  expect_title "Coloreador - dibujo.coloreador"
  second_session_told_in_a_box
  click_nodes "150 100" "350 200"
  click "${borrar[@]}"
  key ctrl+z '\x1a'
  eventually_holds "$kept" "$script" sesion
  click "${salir[@]}"
  expect_exit 0
  start_program sesion-2 --session
  cp "$kept" "$script"
  expect_frame
  prompt save otro
  expect_title "Coloreador - otro.coloreador"
  click "${salir[@]}"
  expect_exit 0
  start_program sesion-3 --session
  expect_title "Coloreador - otro.coloreador"
  cp "$HOME/otro.coloreador" "$script"
  expect_frame
  click "${salir[@]}"
  expect_exit 0
  start_program vacio
  expect_title Coloreador
  expect_frame
  click_nodes "200 200"
  click "${salir[@]}"
  expect_exit 0
  [ "$(ls "$HOME" | tr '\n' ' ')" = "otro.coloreador " ] || fail "vacio: wrote $(ls "$HOME")"
}

# A node dragged with the right button, one deleted and the deletion taken
# back, all recorded: the recording replays to the window's last picture and
# the file holds the drawing that results.
scenario_correct_and_record() {
  mkdir -p "$work/corregir"
  local file="$work/corregir/dibujo.coloreador"
  start_program corregir "$file" --record "$work/corregir-grabacion.txt"
  click_nodes "150 100" "350 120" "250 250"
  click "${arista[@]}"
  click 151 101
  click 349 121
  click "${arista[@]}"
  click 349 119
  click 251 249
  expect_frame
  right_drag 250 250 450 280
  expect_frame
  point 150 100
  key Delete '\x7f'
  expect_frame
  point 350 120
  key Delete '\x7f'
  key ctrl+z '\x1a'
  expect_frame
  eventually_holds "$file" "$script" corregir
  python3 "$helper" close "$window" || fail "corregir: could not ask the window to close"
  expect_exit 0
  expect_recording_replays_to_last_frame "$work/corregir-grabacion.txt"
}

start_desktop "$desktop_width" "$desktop_height"
scenario_correct_and_record
scenario_save_and_open_at_the_prompt
if can_mount; then
  scenario_full_disk
  scenario_read_only_folder
else
  echo "skipped: the full disk and the read-only folder need root, to mount" >&2
fi
scenario_killed_during_a_save
scenario_one_window_per_file
scenario_menu_session
echo "keeping work: every scenario passed"
