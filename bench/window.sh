#!/usr/bin/env bash
# What the real window costs when nobody uses it, how soon it shows the main
# screen and what the hand did, and whether fast clicks pile up. Not a test: it
# prints figures. Runs on its own Xvfb desktops, without a window manager.
#
#   idle CPU   share of one core used by coloreador, and by the X server on its
#              behalf, over IDLE_SECONDS untouched, and how often coloreador
#              woke up: at the main screen, in node mode, in edge mode with the
#              rubber band out and the pointer still, in the clause view; beside
#              the main screen with the idle wait turned off
#              (COLOREADOR_NO_WAIT=1), the busy loop it replaces.
#   start-up   wall time from launching coloreador to its first frame on screen
#              (COLOREADOR_REPORT_FRAMES=1 makes it write the moment of every
#              frame it shows), on desktops where the scale is 1, 2 and 4: best,
#              median and worst of STARTS. Most of it is SDL's start-up talking
#              to the X server, so other work on the machine shows in the median
#              and the worst; the best is the figure for a quiet machine.
#   latency    from the moment a click goes to the X server (bench/x_input.py)
#              to the first frame with new pixels after it: 20 clicks placing
#              nodes, without a drawing file and with one (side by side: the
#              save runs on a thread of its own); 21 clicks of edge mode
#              (Arista drawn pressed, the anchor's dot, the edge drawn and
#              Arista raised); median and worst. With the file, from the click
#              to the file on disk (COLOREADOR_REPORT_SAVES=1 reports each save
#              done, synced and renamed).
#   backlog    25 clicks at 30 a second, each placing a node: from the last
#              click to the last frame; 200 clicks at 50 a second, then Nodo
#              and Salir: from Salir to the end of the process.
#
# Usage: bench/window.sh BIN_DIR [IDLE_SECONDS] [STARTS]
set -euo pipefail

bin_dir=$(cd "${1:?usage: window.sh BIN_DIR [IDLE_SECONDS] [STARTS]}" && pwd)
idle_seconds=${2:-5}
starts=${3:-10}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/support/x_session.bash"

stop_program() {
  kill "$app_pid" 2> /dev/null && wait "$app_pid" 2> /dev/null || true
  app_pid=
}

# Starts coloreador with its frame reports in $work/err and finds where its
# frame sits on the root window: origin_x, origin_y and scale.
# The program's own arguments, after the environment launch is given.
app_args=()
launch() {
  COLOREADOR_REPORT_FRAMES=1 COLOREADOR_REPORT_SAVES=1 "$@" "$bin_dir/coloreador" \
    "${app_args[@]}" > /dev/null 2> "$work/err" &
  app_pid=$!
  local window geometry
  window=$(xdo search --sync --onlyvisible --pid "$app_pid" --name '^Coloreador( - .*)?$' | sed -n 1p)
  timeout 10 bash -c "until grep -q '^frame:' '$work/err'; do sleep 0.01; done"
  geometry=$(xdo getwindowgeometry --shell "$window")
  local X Y WIDTH HEIGHT
  eval "$(echo "$geometry" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
  scale=$((WIDTH / 640 < HEIGHT / 480 ? WIDTH / 640 : HEIGHT / 480))
  origin_x=$((X + (WIDTH - 640 * scale) / 2))
  origin_y=$((Y + (HEIGHT - 480 * scale) / 2))
}

# Root coordinates of frame pixel (x, y).
at() {
  echo $((origin_x + $1 * scale + scale / 2)) $((origin_y + $2 * scale + scale / 2))
}

click() {
  xdo mousemove $(at "$1" "$2") mousedown 1 mouseup 1
}

point() {
  xdo mousemove $(at "$1" "$2")
}

# Nanoseconds a process has run.
cpu_ns() {
  awk '{print $1}' "/proc/$1/schedstat"
}

# Times a process has gone to sleep and been woken.
wakeups() {
  awk '$1 == "voluntary_ctxt_switches:" {print $2}' "/proc/$1/status"
}

in_node_mode() {
  click 162 425
  sleep 0.3
  point 300 200
}

# Every reading redraws the rubber band: the frame changes all the time while
# its pixels stay the same.
in_edge_mode() {
  click 237 425
  sleep 0.4
  click 100 100
  sleep 0.4
  point 300 200
}

in_clause_view() {
  click 162 425
  click 200 150
  click 400 250
  click 162 425
  click 462 425
  sleep 0.3
  point 300 200
}

# Per cent of one core that coloreador and the X server use while it idles,
# after the optional set-up step $1; the rest of the arguments set the
# environment.
idle_cpu() {
  local setup=$1
  shift
  launch env "$@"
  sleep 0.5 # past the start-up
  [ -z "$setup" ] || "$setup"
  sleep 0.5
  local app0 x0 w0 app1 x1 w1
  app0=$(cpu_ns "$app_pid")
  x0=$(cpu_ns "$xvfb_pid")
  w0=$(wakeups "$app_pid")
  sleep "$idle_seconds"
  app1=$(cpu_ns "$app_pid")
  x1=$(cpu_ns "$xvfb_pid")
  w1=$(wakeups "$app_pid")
  stop_program
  awk -v a=$((app1 - app0)) -v x=$((x1 - x0)) -v w=$((w1 - w0)) -v s="$idle_seconds" \
    'BEGIN { printf "%6.3f %% of a core, %5.1f wake-ups/s   (X server %.3f %%)",
      a / s / 1e7, w / s, x / s / 1e7 }'
}

# Milliseconds from launch to the first frame, one per line.
start_times() {
  for _ in $(seq "$starts"); do
    local launched shown
    launched=$(date +%s%N)
    COLOREADOR_REPORT_FRAMES=1 "$bin_dir/coloreador" > /dev/null 2> "$work/err" &
    app_pid=$!
    timeout 10 bash -c "until grep -q '^frame:' '$work/err'; do sleep 0.01; done" ||
      fail "no first frame reported"
    shown=$(sed -n '1s/^frame: \([0-9]*\)$/\1/p' "$work/err")
    stop_program
    echo $(((shown - launched) / 1000000))
  done
}

summarise_starts() {
  sort -n | awk '{ t[NR] = $1 } END { printf "best %d ms, median %d ms, worst %d ms over %d starts",
    t[1], t[int((NR + 1) / 2)], t[NR], NR }'
}

# For each moment in $1, the milliseconds to the first report after it of the
# kind $2 (frame, by default, or saved): median and worst.
latencies() {
  sed -n "s/^${2:-frame}: //p" "$work/err" > "$work/frames"
  awk 'NR == FNR { frame[++n] = $1; next }
       { for (i = 1; i <= n && frame[i] <= $1; i++) {}
         if (i <= n) print (frame[i] - $1) / 1e6; else missed++ }
       END { if (missed) print "missed", missed > "/dev/stderr" }' "$work/frames" "$1" |
    sort -n | awk '{ t[NR] = $1 } END { printf "median %.1f ms, worst %.1f ms over %d inputs",
      t[int((NR + 1) / 2)], t[NR], NR }'
}

# Root points of frame pixels, as x_input.py takes them: "X,Y X,Y ...".
root_points() {
  while [ $# -gt 1 ]; do
    read -r x y <<< "$(at "$1" "$2")"
    printf '%d,%d ' "$x" "$y"
    shift 2
  done
}

# With an argument, the nodes go into that drawing file, new; the second
# argument says which reports to time: frame or saved.
node_click_latency() {
  rm -f "${1:-}"
  app_args=(${1:+"$1"})
  launch
  app_args=()
  click 162 425
  sleep 0.3
  local points=() i
  for i in $(seq 0 19); do points+=($((40 + 25 * i)) $((40 + 13 * i))); done
  python3 "$here/x_input.py" clicks $(root_points "${points[@]}") > "$work/moments"
  sleep 0.3
  stop_program
  latencies "$work/moments" "${2:-frame}"
}

edge_click_latency() {
  launch
  local points=() i
  for i in $(seq 0 6); do points+=(237 425 $((60 + 70 * i)) 60 $((100 + 70 * i)) 300); done
  python3 "$here/x_input.py" clicks $(root_points "${points[@]}") > "$work/moments"
  sleep 0.4
  stop_program
  latencies "$work/moments"
}

# xdotool arguments for COUNT clicks at frame pixels that never share a row or
# a column with the one before, PAUSE seconds apart.
fast_clicks() {
  local count=$1 pause=$2 i
  for i in $(seq 0 $((count - 1))); do
    [ "$i" = 0 ] || echo sleep "$pause"
    echo mousemove $(at $((20 + i * 37 % 600)) $((40 + i * 23 % 280))) mousedown 1 mouseup 1
  done
}

backlog_after_clicks() {
  launch
  click 162 425
  sleep 0.3
  timeout 60 xdotool $(fast_clicks 25 0.033) > /dev/null
  local last_click last_frame
  last_click=$(date +%s%N)
  sleep 6
  last_frame=$(sed -n 's/^frame: //p' "$work/err" | tail -n 1)
  stop_program
  echo "$(((last_frame - last_click) / 1000000)) ms from the last click to the last frame"
}

end_after_clicks() {
  launch
  click 162 425
  sleep 0.3
  timeout 60 xdotool $(fast_clicks 200 0.02) sleep 0.02 mousemove $(at 162 425) \
    mousedown 1 mouseup 1 sleep 0.05 > /dev/null
  local salir ended
  salir=$(date +%s%N)
  click 537 425
  for _ in $(seq 6000); do
    kill -0 "$app_pid" 2> /dev/null || break
    sleep 0.01
  done
  ended=$(date +%s%N)
  wait "$app_pid" 2> /dev/null || true
  app_pid=
  echo "$(((ended - salir) / 1000000)) ms from Salir to the end of the process"
}

start_desktop 640 480
echo "idle CPU over ${idle_seconds} s"
printf '  main screen                 %s\n' "$(idle_cpu '')"
printf '  node mode                   %s\n' "$(idle_cpu in_node_mode)"
printf '  edge mode, rubber band out  %s\n' "$(idle_cpu in_edge_mode)"
printf '  clause view                 %s\n' "$(idle_cpu in_clause_view)"
printf '  main screen, NO_WAIT=1      %s\n' "$(idle_cpu '' COLOREADOR_NO_WAIT=1)"
echo "input to screen"
printf '  clicks placing nodes        %s\n' "$(node_click_latency)"
printf '    with a drawing file       %s\n' "$(node_click_latency "$work/dibujo.coloreador")"
printf '    to the file on disk       %s\n' "$(node_click_latency "$work/dibujo.coloreador" saved)"
printf '  clicks of edge mode         %s\n' "$(edge_click_latency)"
echo "fast clicks"
printf '  25 nodes at 30 a second     %s\n' "$(backlog_after_clicks)"
printf '  200 clicks, then Salir      %s\n' "$(end_after_clicks)"
echo "start-up to the first frame"
printf '  scale 1 (640x480)           %s\n' "$(start_times | summarise_starts)"
stop_desktop
start_desktop 1600 1200
printf '  scale 2 (1600x1200)         %s\n' "$(start_times | summarise_starts)"
stop_desktop
start_desktop 3840 2160
printf '  scale 4 (3840x2160)         %s\n' "$(start_times | summarise_starts)"
stop_desktop
