#!/usr/bin/env bash
# The real program's frame against the library's: `morvane --frames N` on DEMO1.MAP at 1024 x 768
# under X (a private Xvfb when no display is set) and `morvane-render` drawing the same view
# headless, alternately in the same run. Writes the "Program frame" section of bench/RESULTS.md.
#   bench/program_frames.sh BUILD_DIR [FRAMES]   BUILD_DIR is a configured build (scripts/bench: build-bench)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: bench/program_frames.sh BUILD_DIR [FRAMES]}" && pwd)
frames=${2:-300}
rounds=${ROUNDS:-5}  # at least 5: the ratio is the median of the rounds' ratios

ninja -C "$build" morvane morvane-config morvane-render morvane-demo >&2

work=$(mktemp -d)
source "$top/scripts/xvfb.sh"
cleanup() {
  xvfb_stop
  rm -rf "$work"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then xvfb_start 160 220; fi

"$build/morvane-demo" "$work/demo.grp" >/dev/null
# morvane.cfg: window size 2 (1024 x 768), the info windows closed, the archive.
"$build/morvane-config" "$work/morvane.cfg" --size 2 --grp "$work/demo.grp"

program_round() {
  local line
  line=$(cd "$work" && "$build/morvane" --frames "$frames" DEMO1.MAP)
  program_ms+=("$(sed -n 's/.*mean frame time \([0-9.]*\) ms.*/\1/p' <<<"$line")")
}
render_round() {
  local line
  line=$("$build/morvane-render" --grp "$work/demo.grp" --map DEMO1.MAP --size 1024x768 --frames "$frames" \
    --out "$work/render.bmp")
  render_ms+=("$(sed -n 's/.*mean frame time \([0-9.]*\) ms.*/\1/p' <<<"$line")")
}
# Alternating rounds: the program first in odd rounds, the renderer first in even ones, so both
# meet the same load; each round gives one ratio.
program_ms=()
render_ms=()
for round in $(seq 1 "$rounds"); do
  if [ $((round % 2)) -eq 1 ]; then program_round; render_round; else render_round; program_round; fi
done

python3 - "$top/bench/RESULTS.md" "$frames" "${program_ms[*]}" "${render_ms[*]}" <<'PY'
import re, statistics, sys
path, frames = sys.argv[1], sys.argv[2]
program = [float(v) for v in sys.argv[3].split()]
render = [float(v) for v in sys.argv[4].split()]
ratios = [a / b for a, b in zip(program, render)]
p, r = statistics.median(program), statistics.median(render)
ratio, low, high = statistics.median(ratios), min(ratios), max(ratios)
LIMIT = 1.2
verdict = "met" if high <= LIMIT else ("not met" if low > LIMIT else "borderline")
section = "\n".join([
    "## Program frame",
    "",
    "`morvane --frames %s DEMO1.MAP` at 1024 x 768 under Xvfb (GLX, software rendering) against `morvane-render` "
    "drawing the same view headless (OSMesa), in %d alternating rounds (each side first in turn); the ratio is the "
    "median of the rounds' ratios, with their spread, met only when the whole spread is within the limit." %
    (frames, len(program)),
    "",
    "| Program frame | Library frame (morvane-render) | Ratio (spread) | Limit | Verdict |",
    "|---|---|---|---|---|",
    "| %.2f ms | %.2f ms | %.2fx (%.2f-%.2f) | %.1fx | %s |" % (p, r, ratio, low, high, LIMIT, verdict),
    "",
    "Rounds: program %s ms; renderer %s ms." % (", ".join("%.2f" % v for v in program), ", ".join("%.2f" % v for v in render)),
    "",
    "The program also hands every finished image to the X server (with software GL, 3 MB a frame through the X "
    "connection), which the headless renderer does not; the difference is %.2f ms a frame, so the ratio grows as "
    "the frames get faster." % (p - r),
    "",
])
try:
    text = open(path).read()
except FileNotFoundError:
    text = "# Benchmark results\n\n"
text = re.sub(r"## Program frame\n.*?(?=\n## |\Z)", "", text, flags=re.S).rstrip("\n") + "\n\n"
open(path, "w").write(text + section)
print(section)
PY
