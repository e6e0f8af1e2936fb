#!/usr/bin/env bash
# What the real window costs when nobody uses it, and how soon it shows the
# main screen. Not a test: it prints figures beside their goals.
#
#   idle CPU   share of one core used by coloreador (and by the X server on its
#              behalf) over 5 s untouched, at the main screen and in edge mode
#              with the rubber band out; beside the same runs with the idle wait
#              turned off (COLOREADOR_NO_WAIT=1), the busy loop it replaces.
#              Goal: under 3 %.
#   start-up   wall time from launching coloreador to its first frame on screen
#              (COLOREADOR_REPORT_START=1 makes it write the moment): best,
#              median and worst of several starts, on a desktop where the scale
#              is 1 and on one where it is 2. Goal: under 100 ms. Most of it is
#              SDL's start-up talking to the X server, so other work on the
#              machine shows in the median and the worst; the best is the
#              figure for a quiet machine.
#
# Usage: bench/window_idle.sh BIN_DIR [IDLE_SECONDS] [STARTS]
set -euo pipefail

bin_dir=$(cd "${1:?usage: window_idle.sh BIN_DIR [IDLE_SECONDS] [STARTS]}" && pwd)
idle_seconds=${2:-5}
starts=${3:-10}
work=$(mktemp -d -t coloreador-bench.XXXXXX)
xvfb_pid=
app_pid=

cleanup() {
  for pid in $app_pid $xvfb_pid; do
    kill "$pid" 2> /dev/null && wait "$pid" 2> /dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 124' TERM INT

start_desktop() {
  local display_fd
  exec {display_fd}> "$work/display"
  Xvfb -displayfd "$display_fd" -screen 0 "$1" -nolisten tcp > "$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec {display_fd}>&-
  timeout 10 bash -c "until grep -q '^[0-9]' '$work/display'; do sleep 0.05; done" ||
    { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n 1 "$work/display")"
  unset SDL_VIDEODRIVER WAYLAND_DISPLAY
  : > "$work/display"
}

stop_desktop() {
  kill "$xvfb_pid" && wait "$xvfb_pid" 2> /dev/null || true
  xvfb_pid=
}

stop_program() {
  kill "$app_pid" && wait "$app_pid" 2> /dev/null || true
  app_pid=
}

cpu_ticks() {
  awk '{print $14 + $15}' "/proc/$1/stat"
}

# Edge mode with its anchor set: every reading redraws the rubber band, so the
# frame changes all the time while its pixels stay the same.
enter_edge_mode() {
  timeout 10 xdotool mousemove 237 425 click 1 sleep 0.3 mousemove 100 100 click 1 \
    sleep 0.3 mousemove 300 200 > /dev/null
}

# Per cent of one core that coloreador and the X server use while it idles,
# after the optional set-up step $1.
idle_cpu() {
  "$bin_dir/coloreador" > /dev/null 2>&1 &
  app_pid=$!
  sleep 1 # past the start-up
  [ -z "${1:-}" ] || "$1"
  sleep 0.5
  local app0 x0 app1 x1 hz
  hz=$(getconf CLK_TCK)
  app0=$(cpu_ticks "$app_pid")
  x0=$(cpu_ticks "$xvfb_pid")
  sleep "$idle_seconds"
  app1=$(cpu_ticks "$app_pid")
  x1=$(cpu_ticks "$xvfb_pid")
  stop_program
  awk -v a=$((app1 - app0)) -v x=$((x1 - x0)) -v hz="$hz" -v s="$idle_seconds" \
    'BEGIN { printf "%6.1f %%   (X server %.1f %%)", 100 * a / hz / s, 100 * x / hz / s }'
}

# Milliseconds from launch to the first frame, one per line.
start_times() {
  for _ in $(seq "$starts"); do
    local launched shown
    launched=$(date +%s%N)
    COLOREADOR_REPORT_START=1 "$bin_dir/coloreador" > /dev/null 2> "$work/err" &
    app_pid=$!
    timeout 10 bash -c "until grep -q 'first frame' '$work/err'; do sleep 0.01; done" ||
      { echo "no first frame reported" >&2; exit 1; }
    shown=$(sed -n 's/^first frame: \([0-9]*\)$/\1/p' "$work/err")
    stop_program
    echo $(((shown - launched) / 1000000))
  done
}

summarise_starts() {
  sort -n | awk '{ t[NR] = $1 } END { printf "best %d ms, median %d ms, worst %d ms over %d starts",
    t[1], t[int((NR + 1) / 2)], t[NR], NR }'
}

start_desktop 640x480x24
echo "idle CPU over ${idle_seconds} s at the main screen (goal: under 3 %)"
printf '  waiting for events        %s\n' "$(idle_cpu)"
printf '  COLOREADOR_NO_WAIT=1      %s\n' "$(COLOREADOR_NO_WAIT=1 idle_cpu)"
echo "idle CPU over ${idle_seconds} s in edge mode, anchor set, pointer still"
printf '  waiting for events        %s\n' "$(idle_cpu enter_edge_mode)"
printf '  COLOREADOR_NO_WAIT=1      %s\n' "$(COLOREADOR_NO_WAIT=1 idle_cpu enter_edge_mode)"
echo "start-up to the first frame (goal: under 100 ms)"
printf '  desktop 640x480, scale 1    %s\n' "$(start_times | summarise_starts)"
stop_desktop
start_desktop 1600x1200x24
printf '  desktop 1600x1200, scale 2  %s\n' "$(start_times | summarise_starts)"
stop_desktop
