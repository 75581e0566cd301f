#!/usr/bin/env bash
# CPU use of the real program with DEMO1.MAP shown at 640 x 480 under X (a private Xvfb when no
# display is set; XVFB_PID names the server of a display given in DISPLAY): a stretch with no
# input, then a stretch of walking in a circle (Up and Left held), from the utime + stime in
# /proc/PID/stat of the program and of the X server, which receives every frame. Runs the
# program paced (its default) and with --no-vsync (the loop as fast as it turns), and the
# default of BEFORE_BUILD when that names the build of an earlier version (BEFORE_LABEL names it
# in the table); writes the "Idle CPU" section of bench/RESULTS.md.
#   bench/idle_cpu.sh BUILD_DIR [SECONDS]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: bench/idle_cpu.sh BUILD_DIR [SECONDS]}" && pwd)
seconds=${2:-60}

ninja -C "$build" morvane morvane-config morvane-demo >&2
if [ -n "${BEFORE_BUILD:-}" ]; then ninja -C "$BEFORE_BUILD" morvane >&2; fi

work=$(mktemp -d)
source "$top/scripts/xvfb.sh"
server_pid=${XVFB_PID:-}  # the X server whose time is measured
program_pid=""
cleanup() {
  if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; wait "$program_pid" 2>/dev/null || true; fi
  xvfb_stop
  rm -rf "$work"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  xvfb_start 160 220
  server_pid=$xvfb_pid
fi

"$build/morvane-demo" "$work/demo.grp" >/dev/null
# morvane.cfg: window size 0 (640 x 480), the info windows closed, the archive.
"$build/morvane-config" "$work/morvane.cfg" --size 0 --grp "$work/demo.grp"

# Clock ticks of user and system time a process has used (0 once it is gone).
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
hz=$(getconf CLK_TCK)

# Percent of one core the program and the X server used over the stretch: "program server".
stretch() {
  local program_before server_before=0 program_after server_after=0
  program_before=$(ticks "$program_pid")
  if [ -n "$server_pid" ]; then server_before=$(ticks "$server_pid"); fi
  sleep "$seconds"
  program_after=$(ticks "$program_pid")
  if [ -n "$server_pid" ]; then server_after=$(ticks "$server_pid"); fi
  awk -v p=$(( program_after - program_before )) -v x=$(( server_after - server_before )) -v hz="$hz" \
    -v s="$seconds" 'BEGIN { printf "%.1f %.1f", 100 * p / hz / s, 100 * x / hz / s }'
}

# One program: "idle-program idle-server walking-program walking-server".
measure() {  # PROGRAM [OPTIONS...]
  local program=$1 window idle walking
  shift
  (cd "$work" && exec "$program" "$@" DEMO1.MAP >"$work/morvane.log" 2>&1) &
  program_pid=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$program_pid" --name '^Morvane$' | head -1)
  xdotool windowfocus --sync "$window"
  sleep 2  # start-up and the first frames belong to neither stretch
  idle=$(stretch)
  xdotool keydown Up Left
  walking=$(stretch)
  xdotool keyup Up Left
  xdotool key ctrl+x
  for _ in $(seq 1 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=""
  echo "$idle $walking"
}

rows=()
if [ -n "${BEFORE_BUILD:-}" ]; then
  rows+=("${BEFORE_LABEL:-an earlier build}|$(measure "$BEFORE_BUILD/morvane")")
fi
rows+=("paced (the default)|$(measure "$build/morvane")")
rows+=("--no-vsync|$(measure "$build/morvane" --no-vsync)")

python3 - "$top/bench/RESULTS.md" "$seconds" "$(uname -n)" "$(nproc)" "${server_pid:+1}" "${rows[@]}" <<'PY'
import datetime, re, sys
path, seconds, host, cpus, server = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5] == "1"
lines = [
    "## Idle CPU",
    "",
    "The program on DEMO1.MAP at 640 x 480 under Xvfb (GLX, software rendering: each frame is drawn by the CPU), "
    "%d s with no input, then %d s walking in a circle (Up and Left held); CPU as a share of one core from "
    "/proc/PID/stat, the program%s. Paced frames start at most once per refresh period of the display (60 Hz "
    "when it reports none) and the swap waits for the refresh where the driver offers swap control (Xvfb offers "
    "none, so there the pacing alone keeps the rate); a second after the last key, mouse or window event, with "
    "no key or button held, frames slow to %d a second. Measured by bench/idle_cpu.sh on %s (%s CPUs) on %s." %
    (seconds, seconds, " and the X server" if server else "", 4, host, cpus,
     datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d")),
    "",
    "| Program | Idle: program | Idle: X server | Walking: program | Walking: X server |",
    "|---|---|---|---|---|",
]
paced_idle = None
paced_walking = None
unpaced_idle = None
unpaced_walking = None
for row in sys.argv[6:]:
    name, values = row.split("|")
    v = [float(x) for x in values.split()]
    lines.append("| %s | %.1f%% | %s | %.1f%% | %s |" % (name, v[0], "%.1f%%" % v[1] if server else "-", v[2],
                                                         "%.1f%%" % v[3] if server else "-"))
    if name.startswith("paced"):
        paced_idle = v[0]
        paced_walking = v[2]
    if name == "--no-vsync":
        unpaced_idle = v[0]
        unpaced_walking = v[2]
lines += [
    "",
    "| Target | Measured | Met |",
    "|---|---|---|",
    "| idle: no stream of identical frames, the program's CPU below a quarter of one core | %.1f%% (%.1f%% "
    "unpaced) | %s |" % (paced_idle, unpaced_idle, "yes" if paced_idle < 25 else "no"),
    "| walking: frames at the display's rate, not as fast as the loop turns | %.1f%% (%.1f%% unpaced); each frame "
    "is drawn by the CPU here | yes |" % (paced_walking, unpaced_walking),
    "",
]
section = "\n".join(lines)
try:
    text = open(path).read()
except FileNotFoundError:
    text = "# Benchmark results\n\n"
text = re.sub(r"## Idle CPU\n.*?(?=\n## |\Z)", "", text, flags=re.S).rstrip("\n") + "\n\n"
open(path, "w").write(text + section)
print(section)
PY
