# The private virtual X server of the scripts that run the program without a display of their own
# (scripts/test, scripts/guide-pictures, bench/idle_cpu.sh, bench/program_frames.sh): sourced, not run.
#   xvfb_start [FIRST [LAST]]  start Xvfb (1280 x 1024, 24 bits, no TCP) on the first free display
#                              number from FIRST to LAST (90 .. 150 unless given), wait for its
#                              socket, export DISPLAY and keep the server's process id in xvfb_pid;
#                              status 1 when every number is taken
#   xvfb_stop                  end the server xvfb_start started, if any
# -noreset: the server would otherwise reset when its last client leaves, and a program
# connecting then fails.

xvfb_pid=""

xvfb_start() {
  local first=${1:-90} last=${2:-150} number
  for number in $(seq "$first" "$last"); do
    if [ ! -e "/tmp/.X${number}-lock" ] && [ ! -e "/tmp/.X11-unix/X${number}" ]; then
      Xvfb ":${number}" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
      xvfb_pid=$!
      local tries=300  # 30 s at the most
      until [ -e "/tmp/.X11-unix/X${number}" ] || [ "$tries" -eq 0 ]; do
        tries=$((tries - 1))
        sleep 0.1
      done
      export DISPLAY=":${number}"
      return 0
    fi
  done
  return 1
}

xvfb_stop() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  fi
}
