# The private virtual X server of everything that runs the program without a display of its own
# (scripts/test, scripts/guide-pictures, bench/idle_cpu.sh, bench/program_frames.sh, and the gui
# tests' GuiDisplay, tests/support/gui_session.cpp): sourced, not run.
#   xvfb_start [FIRST [LAST [SCREEN]]]  start Xvfb (SCREEN, 1280x1024x24 unless given, no TCP) on
#                              the first free display number from FIRST to LAST (90 .. 150 unless
#                              given), wait for its socket, export DISPLAY and keep the server's
#                              process id in xvfb_pid; status 1 when every number is taken or no
#                              server came up
#   xvfb_stop                  end the server xvfb_start started, if any
# -noreset: the server would otherwise reset when its last client leaves, and a program
# connecting then fails.

xvfb_pid=""

xvfb_start() {
  local first=${1:-90} last=${2:-150} screen=${3:-1280x1024x24} number
  for number in $(seq "$first" "$last"); do
    if [ ! -e "/tmp/.X${number}-lock" ] && [ ! -e "/tmp/.X11-unix/X${number}" ]; then
      Xvfb ":${number}" -screen 0 "$screen" -nolisten tcp -noreset >/dev/null 2>&1 &
      xvfb_pid=$!
      local tries=300  # 30 s at the most
      until [ -e "/tmp/.X11-unix/X${number}" ] || [ "$tries" -eq 0 ]; do
        if ! kill -0 "$xvfb_pid" 2>/dev/null; then
          break  # the number was taken meanwhile: the server gave up
        fi
        tries=$((tries - 1))
        sleep 0.1
      done
      if [ -e "/tmp/.X11-unix/X${number}" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
        export DISPLAY=":${number}"
        return 0
      fi
      xvfb_stop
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
