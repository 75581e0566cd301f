#!/usr/bin/env python3
"""Writes bench/RESULTS.md from the benchmark programs' JSON files and from rounds of the targets.

    bench/results.py OUT_DIR RESULTS_PATH --build BUILD_DIR [--rounds N] [--min-time S]

OUT_DIR holds one JSON file per program (every case, several repetitions each, interleaved at
random); with --two-cpus the 3D frames' rounds run on CPUs 0 and 1 as well. Each target that is a ratio is measured
again in rounds: in round r the program runs the numerator's cases alone and the denominator's
cases alone, one after the other, the numerator first in odd rounds and last in even ones, so both
sides of every ratio meet the same load on a shared machine. A ratio is the median of its rounds'
ratios with their spread (min-max); a target is met only when the whole spread is within its
limit, not met when the whole spread is beyond it, and borderline otherwise.

Sections of the previous RESULTS.md that this script does not write (the soak run, idle CPU, the
program frame, the checker's cost, ...) are kept as they were.
"""
import argparse
import glob
import json
import math
import os
import re
import statistics
import subprocess
import sys
import time

TIME_SCALE_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}

# The load's floor: every record's geometry built once, plus the textures. A single case of that
# name is used when the load benchmarks have one; else the sum of its two parts.
LOAD_FLOOR_CASES = ["BM_LoadFloor/1024"]
LOAD_FLOOR_PARTS = ["BM_GeometryOnce/1024", "BM_TexturesAlone/1024"]

# Operations whose every call looks at every wall or sector by their definition.
SCANS = {
    "BM_EditPick": "line and point picking test every wall",
    "BM_EditCheckSectorPointer": "re-linking searches every wall of every other sector",
    "BM_EditMoveWalls": "renumbering touches every wall record",
    "BM_EditInsertDeletePoint": "both open or close a gap in the wall store (renumbering every wall) and re-link by a scan",
    "BM_EditDeleteSector": "moves every later sector and wall down",
    "BM_EditFixSectors": "looks at every sector",
    "BM_EditWhiteLineScan": "each step of the trace around the outside searches every wall, and the outside grows with the grid's side",
    "BM_Frame3D": "every reached room is drawn whole, and from the start of the generated grid every room is reached",
    "BM_Frame3DDirect": "the same frame drawn surface by surface, as before batching",
    "BM_FrameEditView": "draws every wall and sprite",
    "BM_VisibilitySearch": "every room of the open grid is reached and every sprite sorted",
    "BM_LoadFull": "reads and builds every record",
    "BM_LoadTexturesCached": "reads and builds every record",
    "BM_TessellationAlone": "every sector",
    "BM_TessellationPrims": "every sector",
    "BM_GeometryOnce": "every record; white walls find their sector by a scan of the sector store",
    "BM_MapCheckFixAllLinks": "each broken link is looked for among every wall, and each misplaced sprite among every sector",
}

# Operations on many records at once, each against one edit-view frame of the same level (the
# limit): (label, program, numerator cases, denominator cases, limit). A suite adds its rows here.
GROUP_RATIOS = [
    ("copy and paste of 64 rooms (encode, decode, place, the level checker after it) / one edit-view frame",
     "bench-clipboard", ["BM_ClipboardCopyPaste64"], ["BM_ClipboardEditViewFrame"], 1.0),
    ("the paste alone after an edit (the level checker before it and after it) / one edit-view frame",
     "bench-clipboard", ["BM_ClipboardPlaceAfterEdit64"], ["BM_ClipboardEditViewFrame"], 1.0),
    ("a pasted group's step following the pointer (put back, put in again unchecked) / one edit-view frame",
     "bench-clipboard", ["BM_ClipboardFollowStep64"], ["BM_ClipboardEditViewFrame"], 1.0),
    ("DEMO2.MAP all selected (Ctrl+A), moved one grid step as one undo step, then undone / one edit-view frame",
     "bench-editor_group", ["BM_GroupMoveUndo/all"], ["BM_GroupFrameEditView"], 1.0),
    ("DEMO2.MAP all rooms but the last, moved one grid step away from it (the level checker runs), then undone "
     "/ one edit-view frame",
     "bench-editor_group", ["BM_GroupMoveUndo/all_but_one"], ["BM_GroupFrameEditView"], 1.0),
]
GROUP_CONTEXT = ["BM_ClipboardCopy64", "BM_ClipboardPlace64",  # listed with the rows, no limit of their own
                 "BM_GroupMovePart/move", "BM_GroupMovePart/undo", "BM_GroupMoveUndo/all_but_one_full_check"]

# What the split view's targets compare (bench-editor_split).
SPLIT_NOTE = ("The split-view frame is one frame of the program (App_Frame, through the tests' scripted window layer) "
              "with the pointer in the middle of the 3D half, which picks there and marks the pick in both halves; "
              "its baseline is two frames of the program, the 3D view in a viewport of the 3D half's size and the "
              "edit view in one of the plan half's size, each clearing its own viewport and drawing its overlay text "
              "and presenting, which the split frame does once for both halves.")

# Sections this script writes; every other section of the previous file is kept.
OWN_SECTIONS = ("Targets", "Growth with level size", "Other cases", "Edit mode", "Undo history", "Group operations")


def case_name(benchmark):
    """A case's name without the suffixes Google Benchmark adds (/real_time, /iterations:N, ...)."""
    parts = [p for p in benchmark["name"].split("/")
             if p not in ("real_time", "manual_time") and not p.startswith("iterations:") and not p.startswith("repeats:")]
    return "/".join(parts)


def runs_read(directory):
    """Every case of the JSON files in a folder: its repetitions' times (ms) and its last record."""
    found = {}
    context = {}
    for path in sorted(glob.glob(os.path.join(directory, "*.json"))):
        with open(path) as f:
            data = json.load(f)
        context = data.get("context", context)
        program = os.path.basename(path)[:-5]
        for b in data["benchmarks"]:
            if b.get("run_type") == "aggregate" or b.get("aggregate_name") or "big_o" in b:
                continue
            if b["name"].endswith("_BigO") or b["name"].endswith("_RMS") or b.get("error_occurred"):
                continue
            name = case_name(b)
            record = found.setdefault(name, {"times": [], "program": program})
            record["times"].append(b["real_time"] * TIME_SCALE_MS[b["time_unit"]])
            record["last"] = b
    for record in found.values():
        record["ms"] = statistics.median(record["times"])
        record["min"] = min(record["times"])
        record["max"] = max(record["times"])
    return found, context


def fmt(value_ms):
    if value_ms is None or math.isnan(value_ms):
        return "n/a"
    if value_ms >= 1.0:
        return "%.2f ms" % value_ms
    if value_ms >= 1e-3:
        return "%.1f us" % (value_ms * 1e3)
    return "%.0f ns" % (value_ms * 1e6)


def verdict(low, high, limit):
    """met when the whole spread is within the limit, not met when all of it is beyond, else borderline."""
    if any(math.isnan(v) for v in (low, high)):
        return "not measured"
    if high <= limit:
        return "met"
    if low > limit:
        return "not met"
    return "borderline"


def load_average():
    try:
        with open("/proc/loadavg") as f:
            return " ".join(f.read().split()[:3])
    except OSError:
        return "?"


class Rounds:
    """Runs the ratio targets' cases in alternating rounds and keeps each round's times."""

    def __init__(self, build, rounds, min_time):
        self.build = build
        self.rounds = rounds
        self.min_time = min_time
        self.loads = []

    def run_cases(self, program, cases, cpus):
        """One run of the program on exactly these cases; their times (ms) by name."""
        pattern = "^(%s)(/.*)?$" % "|".join(re.escape(c) for c in cases)
        command = [os.path.join(self.build, program), "--benchmark_filter=" + pattern,
                   "--benchmark_min_time=%s" % self.min_time, "--benchmark_format=json"]
        if cpus:
            command = ["taskset", "-c", cpus] + command
        result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        times = {}
        if result.returncode == 0:
            for b in json.loads(result.stdout)["benchmarks"]:
                if b.get("run_type") != "aggregate" and not b.get("error_occurred"):
                    times[case_name(b)] = b["real_time"] * TIME_SCALE_MS[b["time_unit"]]
        return times

    def ratio(self, program, numerator, denominator, cpus=None):
        """Per-round ratios sum(numerator) / sum(denominator); rounds where a case is missing are skipped."""
        ratios = []
        num_times = []
        den_times = []
        for r in range(self.rounds):
            sides = [numerator, denominator] if r % 2 == 0 else [denominator, numerator]
            times = {}
            for side in sides:
                times.update(self.run_cases(program, side, cpus))
            self.loads.append(load_average())
            if all(c in times for c in numerator + denominator):
                num = sum(times[c] for c in numerator)
                den = sum(times[c] for c in denominator)
                num_times.append(num)
                den_times.append(den)
                ratios.append(num / den)
            print("  round %d: %s / %s" % (r + 1, "+".join(numerator), "+".join(denominator)) +
                  (" = %.3f" % ratios[-1] if len(ratios) == r + 1 else " (a case failed)"), file=sys.stderr)
        return RatioResult(ratios, num_times, den_times)


    def paired(self, program, case, cpus=None):
        """Rounds of one case that draws the two sides in turn itself and reports their times and
        ratio as counters (frame_ms, baseline_ms, ratio)."""
        ratios = []
        num_times = []
        den_times = []
        pattern = "^%s(/.*)?$" % re.escape(case)
        for r in range(self.rounds):
            # Each iteration is a frame and a baseline: four times the minimum time gives as many pairs
            # as the sides alone get iterations.
            command = [os.path.join(self.build, program), "--benchmark_filter=" + pattern,
                       "--benchmark_min_time=%g" % (4 * float(self.min_time)), "--benchmark_format=json"]
            if cpus:
                command = ["taskset", "-c", cpus] + command
            result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
            self.loads.append(load_average())
            if result.returncode == 0:
                for b in json.loads(result.stdout)["benchmarks"]:
                    if b.get("run_type") != "aggregate" and not b.get("error_occurred") and "ratio" in b:
                        ratios.append(b["ratio"])
                        num_times.append(b["frame_ms"])
                        den_times.append(b["baseline_ms"])
            print("  round %d: %s = %s" % (r + 1, case, "%.3f" % ratios[-1] if len(ratios) == r + 1 else "failed"),
                  file=sys.stderr)
        return RatioResult(ratios, num_times, den_times)


class RatioResult:
    def __init__(self, ratios, num_times, den_times):
        self.ratios = ratios
        self.num = num_times
        self.den = den_times

    def median(self):
        return statistics.median(self.ratios) if self.ratios else float("nan")

    def low(self):
        return min(self.ratios) if self.ratios else float("nan")

    def high(self):
        return max(self.ratios) if self.ratios else float("nan")

    def times(self):
        if not self.ratios:
            return "n/a"
        return "%s / %s" % (fmt(statistics.median(self.num)), fmt(statistics.median(self.den)))

    def cell(self):
        if not self.ratios:
            return "n/a"
        return "%.2fx (%.2f-%.2f, %d rounds)" % (self.median(), self.low(), self.high(), len(self.ratios))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out_dir")
    parser.add_argument("results_path")
    parser.add_argument("--build", required=True)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--min-time", default="0.5")
    parser.add_argument("--repetitions", default="5")
    parser.add_argument("--load-before", default="?")
    parser.add_argument("--two-cpus", action="store_true", help="measure the 3D frames on CPUs 0 and 1 as well")
    args = parser.parse_args()
    if args.rounds < 5:
        print("bench/results.py: a ratio needs at least five rounds", file=sys.stderr)
        return 2

    runs, context = runs_read(args.out_dir)
    two_cpus = args.two_cpus
    rounds = Rounds(args.build, args.rounds, args.min_time)
    started = time.time()

    def ms(name):
        return runs[name]["ms"] if name in runs else float("nan")

    def spread(name):
        if name not in runs:
            return "n/a"
        r = runs[name]
        return "%s (%s-%s)" % (fmt(r["ms"]), fmt(r["min"]), fmt(r["max"]))

    target_rows = []

    def ratio_row(label, program, numerator, denominator, limit, cpus=None):
        if not all(c in runs for c in numerator + denominator):
            target_rows.append("| %s | not measured: %s missing | %.1fx | not measured |" %
                               (label, ", ".join(c for c in numerator + denominator if c not in runs), limit))
            return None
        print("== %s" % label, file=sys.stderr)
        result = rounds.ratio(program, numerator, denominator, cpus)
        target_rows.append("| %s | %s = %s | %.1fx | %s |" %
                           (label, result.times(), result.cell(), limit, verdict(result.low(), result.high(), limit)))
        return result

    # ---- Targets ----
    floor_single = [c for c in LOAD_FLOOR_CASES if c in runs]
    floor = floor_single[:1] if floor_single else LOAD_FLOOR_PARTS
    ratio_row("DEMO2.MAP load / every record's geometry built once, plus textures (%s)" %
              " + ".join(c[3:] for c in floor), "bench-load", ["BM_LoadFull/1024"], floor, 1.3)
    # The 3D frames against their one-array baselines: the target is the case that draws the frame
    # and the baseline in turn, one of each per iteration (both meet the same load from one
    # millisecond to the next); the two measured alone, in alternating rounds, are shown beside it.
    frame_rows = []
    for level, limit in (("Demo1", 1.5), ("Demo2", 1.3)):
        triangles = int(runs.get("BM_%sRasterBaseline" % level, {}).get("last", {}).get("triangles", 0))
        for cpus, where in ((None, "all %s CPUs" % context.get("num_cpus", "?")), ("0,1", "two CPUs (taskset -c 0,1)")):
            if cpus and not two_cpus:
                continue
            label = "%s.MAP 3D frame%s / same triangles from one vertex array (%d triangles), %s" % (
                level.upper(), " from its start" if level == "Demo2" else "", triangles, where)
            paired_case = "BM_%sFrameAgainstBaseline" % level
            if paired_case in runs:
                print("== %s (in turn)" % label, file=sys.stderr)
                result = rounds.paired("bench-render", paired_case, cpus)
                target_rows.append("| %s; drawn in turn | %s = %s | %.1fx | %s |" %
                                   (label, result.times(), result.cell(), limit,
                                    verdict(result.low(), result.high(), limit)))
            if all(c in runs for c in ("BM_%sFrame3D" % level, "BM_%sRasterBaseline" % level)):
                print("== %s (alone)" % label, file=sys.stderr)
                alone = rounds.ratio("bench-render", ["BM_%sFrame3D" % level], ["BM_%sRasterBaseline" % level], cpus)
                frame_rows.append("| %s | %s = %s | %s |" % (label, alone.times(), alone.cell(),
                                                              verdict(alone.low(), alone.high(), limit)))
    # The split view's frame against the 3D frame and the edit-view frame of its two halves, each
    # a whole frame of the program, drawn in turn in one case.
    for arg, level in (("0", "DEMO1.MAP"), ("1", "DEMO2.MAP")):
        case = "BM_SplitAgainstHalves/" + arg
        if case in runs:
            label = "%s split-view frame / 3D frame of the 3D half + edit-view frame of the plan half (1024 x 768)" % level
            print("== %s (in turn)" % label, file=sys.stderr)
            result = rounds.paired("bench-editor_split", case)
            target_rows.append("| %s; drawn in turn | %s = %s | 1.1x | %s |" %
                               (label, result.times(), result.cell(), verdict(result.low(), result.high(), 1.1)))
    vis = runs.get("BM_VisibilitySearch/1024")
    if vis:
        target_rows.append("| DEMO2.MAP visible-sector search (%d repetitions) | %s | 1 ms | %s |" %
                           (len(vis["times"]), spread("BM_VisibilitySearch/1024"), verdict(vis["min"], vis["max"], 1.0)))

    families = {}
    for name, record in runs.items():
        parts = name.split("/")
        if len(parts) == 2 and parts[1].isdigit():
            families.setdefault(parts[0], {})[int(parts[1])] = record
    growth_rows = []
    worst = []
    for family in sorted(families):
        sizes = families[family]
        if not all(k in sizes for k in (64, 256, 1024)):
            continue
        n64 = sizes[64]["last"].get("complexity_n", 512)
        n1024 = sizes[1024]["last"].get("complexity_n", 8192)
        t64, t256, t1024 = sizes[64]["ms"], sizes[256]["ms"], sizes[1024]["ms"]
        exponent = math.log(t1024 / t64) / math.log(n1024 / n64) if t64 > 0 and t1024 > 0 and n1024 != n64 else 0.0
        note = SCANS.get(family, "")
        growth = "at most linear" if exponent <= 1.15 else (
            "faster than linear" + (" (prescribed scan)" if family in SCANS else ""))
        if exponent > 1.15 and family not in SCANS:
            worst.append(family)
        growth_rows.append("| %s | %s | %s | %s | %.2f | %s | %s |" %
                           (family[3:], fmt(t64), fmt(t256), fmt(t1024), exponent, growth, note))
    target_rows.append("| no operation growing faster than linearly with walls, except prescribed scans | %s | | %s |" %
                       ("none" if not worst else ", ".join(w[3:] for w in worst), "met" if not worst else "not met"))

    # ---- Edit mode (bench-editmode): argument 0 is DEMO2.MAP, 1 the 8000-wall level ----
    edit_rows = []
    if "BM_EditModeFrame/0" in runs:
        for arg, label in (("0", "DEMO2.MAP (1024 sectors, 8192 walls)"), ("1", "generated, 1000 sectors, 8000 walls")):
            print("== edit mode %s" % label, file=sys.stderr)
            frame = rounds.ratio("bench-editmode", ["BM_EditModeFrame/" + arg], ["BM_EditViewFrame/" + arg])
            drag = rounds.ratio("bench-editmode", ["BM_EditModeDragFrame/" + arg], ["BM_EditModeFrame/" + arg])
            edit_rows.append("| %s | %s | %s | %s | %s | %s, %s |" %
                             (label, frame.times(), frame.cell() + " " + verdict(frame.low(), frame.high(), 1.5),
                              drag.times(), drag.cell() + " " + verdict(drag.low(), drag.high(), 2.0),
                              fmt(ms("BM_EditModeHandlers/" + arg)), fmt(ms("BM_EditModeDragHandler/" + arg))))

    # ---- Group operations: each against one edit-view frame of its level ----
    group_rows = []
    for label, program, numerator, denominator, limit in GROUP_RATIOS:
        if not all(c in runs for c in numerator + denominator):
            group_rows.append("| %s | not measured: %s missing | %.1fx | not measured |" %
                              (label, ", ".join(c for c in numerator + denominator if c not in runs), limit))
            continue
        print("== %s" % label, file=sys.stderr)
        result = rounds.ratio(program, numerator, denominator)
        group_rows.append("| %s | %s = %s | %.1fx | %s |" %
                          (label, result.times(), result.cell(), limit, verdict(result.low(), result.high(), limit)))
    group_cases = set(GROUP_CONTEXT)
    for _, _, numerator, denominator, _ in GROUP_RATIOS:
        group_cases.update(numerator + denominator)

    lines = []
    lines.append("# Benchmark results")
    lines.append("")
    lines.append("Release build on %s (%s CPUs at %s MHz), headless software GL at 1024 x 768. Times are wall-clock "
                 "per call. Each case ran %s times, interleaved at random with the others: a time is the median, "
                 "with the spread (min-max) where it decides a target. Each ratio was measured again in %d "
                 "alternating rounds (numerator and denominator run one after the other, in turn first), and is the "
                 "median of the rounds' ratios with their spread; a target is **met** when the whole spread is within "
                 "its limit, **not met** when the whole spread is beyond it, **borderline** otherwise." %
                 (context.get("host_name", "?"), context.get("num_cpus", "?"), context.get("mhz_per_cpu", "?"),
                  args.repetitions, args.rounds))
    lines.append("")
    one_minute = [float(v.split()[0]) for v in rounds.loads if v != "?"]
    lines.append("Written by scripts/bench on %s. The machine was shared with other engineers' builds and test runs "
                 "(%s CPUs): load average (1, 5, 15 minutes) %s when the cases started, %s at the end; the 1-minute "
                 "load average ranged from %s to %s over the %d rounds of all the ratios (%.0f s)." %
                 (context.get("date", "?"), context.get("num_cpus", "?"), args.load_before, load_average(),
                  "%.1f" % min(one_minute) if one_minute else "?", "%.1f" % max(one_minute) if one_minute else "?",
                  len(rounds.loads), time.time() - started))
    lines.append("")
    lines.append("## Targets")
    lines.append("")
    lines.append("| Target | Measured (median times; ratio, spread) | Limit | Verdict |")
    lines.append("|---|---|---|---|")
    lines.extend(target_rows)
    tess = ms("BM_TessellationAlone/1024")
    prims = ms("BM_TessellationPrims/1024")
    tex = ms("BM_TexturesAlone/1024")
    load = ms("BM_LoadFull/1024")
    lines.append("")
    lines.append("For context (medians, no target): the DEMO2.MAP load %s against GLU tessellation alone %s, the "
                 "library's prim building %s, texture creation alone %s, every record's geometry once %s, the load with "
                 "textures cached %s; the same 3D frame drawn surface by surface, as before batching, %s." %
                 (fmt(load), fmt(tess), fmt(prims), fmt(tex), fmt(ms("BM_GeometryOnce/1024")),
                  fmt(ms("BM_LoadTexturesCached/1024")), fmt(ms("BM_Frame3DDirect/1024"))))
    if "BM_SplitAgainstHalves/0" in runs or "BM_SplitAgainstHalves/1" in runs:
        lines.append("")
        lines.append(SPLIT_NOTE)
    if frame_rows:
        lines.append("")
        lines.append("The same frames and baselines each measured alone, in alternating rounds (each round runs one, "
                     "then the other, in turn first): the load can change between the two sides, so their spread is "
                     "wider; the targets above use the frames drawn in turn.")
        lines.append("")
        lines.append("| Frame / baseline, each alone | Measured (median times; ratio, spread) | Verdict against the same limit |")
        lines.append("|---|---|---|")
        lines.extend(frame_rows)
    demo2_run = runs.get("BM_Demo2Frame3D", {}).get("last", {})
    if demo2_run:
        lines.append("")
        lines.append("DEMO2.MAP's frame makes %d draw calls for its floors, ceilings and walls and %d for its %d sprites "
                     "and masked walls (drawn far to near, so sprites of different tiles that overlap on screen keep "
                     "their order); the baseline makes one. The software renderer rasterizes on every CPU the process "
                     "may use, but sets up every triangle on the thread that draws and rasterizes only once that "
                     "is done, so the frame's time is its serial part plus the rasterization; the library records "
                     "and lays out the later part of its floors, ceilings and walls and then its sprites and "
                     "masked walls on a second thread while the drawing thread draws what is ready, and the "
                     "surface pass's two parts make its draw calls. With many CPUs the ratio measures the serial "
                     "part; on two, the work." %
                     (int(demo2_run.get("surface_calls", 0)), int(demo2_run.get("item_calls", 0)),
                      int(demo2_run.get("item_prims", 0))))
    lines.append("")
    lines.append("## Growth with level size")
    lines.append("")
    lines.append("Generated grids of 64, 256 and 1024 rooms (512, 2048 and 8192 walls; the 1024-room level is DEMO2.MAP, "
                 "the edit benchmarks delete its last room first, and the white-line scan its last row of rooms). The "
                 "exponent is the slope of log time over log walls from 64 to 1024 rooms: 0 constant, 1 linear.")
    lines.append("")
    lines.append("| Operation | 64 rooms | 256 rooms | 1024 rooms | Exponent | Growth | Why it touches the whole level |")
    lines.append("|---|---|---|---|---|---|---|")
    lines.extend(growth_rows)
    lines.append("")
    lines.append("## Other cases")
    lines.append("")
    lines.append("| Case | Median (min-max) |")
    lines.append("|---|---|")
    for name in sorted(runs):
        parts = name.split("/")
        if (len(parts) == 2 and parts[1].isdigit() and parts[0] in families) or name.startswith("BM_History") \
                or name.startswith("BM_EditMode") or name.startswith("BM_EditViewFrame") or name in group_cases:
            continue
        lines.append("| %s | %s |" % (name[3:], spread(name)))
    if edit_rows:
        lines.append("")
        lines.append("## Edit mode")
        lines.append("")
        lines.append("The program's edit-mode frame (render with the pending walls, mouse and key handling, walking and "
                     "turning) against the library's edit view alone, and the same frame while the left button drags a "
                     "corner four rooms share by one grid step every frame. The window layer is the tests' scripted one. "
                     "Ratios in alternating rounds as above.")
        lines.append("")
        lines.append("| Level | Frame / view alone | Frame / view (limit 1.5x) | Drag frame / frame | Drag / frame (limit 2x) | Handling alone, drag handling alone |")
        lines.append("|---|---|---|---|---|---|")
        lines.extend(edit_rows)

    undo_kinds = [
        ("property", "a sector's floor height"),
        ("drag", "a point dragged (four moves)"),
        ("point_insert", "a point inserted in the first room (nearly every wall moves one slot)"),
        ("sector_delete", "the first room deleted (every later room, wall and sprite list renumbered)"),
        ("sprite_insert", "a sprite placed"),
        ("mixed", "the five in turn"),
    ]
    if any(name.startswith("BM_History") for name in runs):
        frame_name = "BM_HistoryFrameEditView"
        steps = ["BM_History%s/%s" % (what, kind) for what in ("Record", "Undo", "Redo")
                 for kind, _ in undo_kinds if kind != "mixed"]
        steps = [s for s in steps if s in runs]
        slowest = max(steps, key=lambda s: runs[s]["ms"]) if steps else None

        def megabytes(kind, counter="history_MB"):
            return runs.get("BM_HistoryHundredSteps/%s" % kind, {}).get("last", {}).get(counter, float("nan"))

        largest = max([megabytes(kind) for kind, _ in undo_kinds])
        lines.append("")
        lines.append("## Undo history")
        lines.append("")
        lines.append("DEMO2.MAP (1024 rooms, 8192 walls, 8192 sprites) with its last 32 rooms deleted, so that points and "
                     "sprites can be added. Recording is History_StepBegin and History_StepEnd around one action (the action "
                     "itself not timed); undo and redo cross the step just recorded. Memory is what the history holds "
                     "after 100 steps of one kind from a fresh level, the two world images it works with (%.1f MB) "
                     "included. The step against the frame compares spreads of their repetitions: met when the slowest "
                     "repetition of the slowest step is faster than the fastest frame." % megabytes("property", "images_MB"))
        lines.append("")
        lines.append("| Target | Measured | Limit | Verdict |")
        lines.append("|---|---|---|---|")
        if slowest and frame_name in runs:
            step, frame = runs[slowest], runs[frame_name]
            if step["max"] < frame["min"]:
                undo_verdict = "met"
            elif step["min"] >= frame["max"]:
                undo_verdict = "not met"
            else:
                undo_verdict = "borderline"
            lines.append("| slowest record, undo or redo (%s) / one edit-view frame of the level | %s / %s | 1 frame | %s |" %
                         (slowest[len("BM_History"):], spread(slowest), spread(frame_name), undo_verdict))
        lines.append("| largest history after 100 steps | %.1f MB | 64 MB | %s |" %
                     (largest, "met" if largest < 64 else "not met"))
        lines.append("")
        lines.append("| Step | Record | Undo | Redo | 100 steps | of which the steps |")
        lines.append("|---|---|---|---|---|---|")
        for kind, what in undo_kinds:
            cells = "| | | " if kind == "mixed" else "| %s | %s | %s " % (
                fmt(ms("BM_HistoryRecord/" + kind)), fmt(ms("BM_HistoryUndo/" + kind)), fmt(ms("BM_HistoryRedo/" + kind)))
            lines.append("| %s %s| %.1f MB | %.2f MB |" % (what, cells, megabytes(kind), megabytes(kind, "steps_MB")))

    if group_rows:
        lines.append("")
        lines.append("## Group operations")
        lines.append("")
        lines.append("Each with its soundness checks, against one edit-view frame of the same level drawn by the "
                     "library at zoom 1. The clipboard's level has 960 rooms of 8 walls and 8 sprites; the 64 rooms "
                     "copied (an 8 x 8 block at its right edge) are pasted beside it, joining 16 of its walls, which "
                     "fills the stores. The group moves run on DEMO2.MAP (1024 rooms, 8192 walls, 8192 sprites) in the "
                     "program's undo history (History_StepBegin, Group_Move, History_StepEnd, History_Undo): with "
                     "everything selected nothing moves against anything else, so the checks are the editable area "
                     "and the start's standing; with one room left behind the level checker runs after the move, and "
                     "before it unless the level is one it last checked (after the undo it is). Ratios in alternating rounds as above. For context: %s." %
                     ", ".join("%s %s" % (c[3:], spread(c)) for c in GROUP_CONTEXT if c in runs))
        lines.append("")
        lines.append("| Target | Measured (median times; ratio, spread) | Limit | Verdict |")
        lines.append("|---|---|---|---|")
        lines.extend(group_rows)

    # Sections that other scripts write are kept as they were, in their order.
    try:
        previous = open(args.results_path).read()
    except FileNotFoundError:
        previous = ""
    for match in re.finditer(r"^## ([^\n]+)\n.*?(?=^## |\Z)", previous, flags=re.S | re.M):
        if match.group(1).strip() not in OWN_SECTIONS:
            lines += ["", match.group(0).rstrip("\n")]
    text = "\n".join(lines) + "\n"
    with open(args.results_path, "w") as f:
        f.write(text)
    print(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
