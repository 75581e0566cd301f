#!/usr/bin/env bash
# CPU use of the real program with DEMO1.MAP shown at 640 x 480 under X (a private Xvfb when no
# display is set): an idle stretch with no input, then a stretch of walking in a circle (Up and
# Left held), from the utime + stime of /proc/PID/stat (and of the private Xvfb, which receives
# every frame; XVFB_PID names the server of a display given in DISPLAY). Prints one line per stretch.
#   bench/idle_cpu.sh BUILD_DIR [SECONDS] [PROGRAM OPTIONS...]   e.g. --no-vsync for the unpaced loop
set -euo pipefail
build=$(cd "${1:?usage: bench/idle_cpu.sh BUILD_DIR [SECONDS] [PROGRAM OPTIONS...]}" && pwd)
seconds=${2:-60}
shift $(( $# >= 2 ? 2 : 1 ))
options=("$@")

ninja -C "$build" morvane morvane-demo >&2

work=$(mktemp -d)
xvfb_pid=${XVFB_PID:-}
xvfb_ours=""
program_pid=""
cleanup() {
  if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; wait "$program_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_ours" ]; then kill "$xvfb_ours" 2>/dev/null || true; wait "$xvfb_ours" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  for number in $(seq 160 220); do
    if [ ! -e "/tmp/.X${number}-lock" ] && [ ! -e "/tmp/.X11-unix/X${number}" ]; then
      Xvfb ":${number}" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
      xvfb_pid=$!
      xvfb_ours=$xvfb_pid
      for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X${number}" ] && break; sleep 0.1; done
      export DISPLAY=":${number}"
      break
    fi
  done
fi

"$build/morvane-demo" "$work/demo.grp" >/dev/null
# morvane.cfg: the leading words 1, 7, 1, window size 0 (640 x 480), the info windows closed, the archive.
python3 - "$work/morvane.cfg" "$work/demo.grp" <<'PY'
import struct, sys
record = struct.pack("<10i", 1, 7, 1, 0, 50, 50, 50, 50, 0, 0) + sys.argv[2].encode()
open(sys.argv[1], "wb").write(record.ljust(296, b"\0"))
PY

# Clock ticks of user and system time a process has used.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
ticks_total() {
  local total
  total=$(ticks "$program_pid")
  if [ -n "$xvfb_pid" ]; then total=$(( total + $(ticks "$xvfb_pid") )); fi
  echo "$total"
}
hz=$(getconf CLK_TCK)

(cd "$work" && exec "$build/morvane" "${options[@]}" DEMO1.MAP >"$work/morvane.log" 2>&1) &
program_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$program_pid" --name '^Morvane$' | head -1)
xdotool windowfocus --sync "$window"
sleep 2  # start-up and the first frames are not part of either stretch

measure() {  # label
  local before after program_before program_after
  before=$(ticks_total)
  program_before=$(ticks "$program_pid")
  sleep "$seconds"
  after=$(ticks_total)
  program_after=$(ticks "$program_pid")
  awk -v label="$1" -v s="$seconds" -v hz="$hz" -v all=$(( after - before )) -v own=$(( program_after - program_before )) \
    -v x="${xvfb_pid:+1}" 'BEGIN {
      printf "%s: %.1f%% of one core over %d s (the program %.1f%%%s)\n", label, 100 * all / hz / s, s,
             100 * own / hz / s, x ? ", the rest Xvfb" : "" }'
}

measure "idle, ${options[*]:-default}"
xdotool keydown Up Left
measure "walking, ${options[*]:-default}"
xdotool keyup Up Left
xdotool key ctrl+x
for _ in $(seq 1 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done  # else the clean-up ends it
