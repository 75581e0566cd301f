// morvane-soak: runs the soak in a fresh scratch folder and reports what it found.
//   morvane-soak [--level NAME] [--frames N] [--seed S] [--size WxH] [--grp ARCHIVE] [--trace] [--keep]
// Without --grp the demo archive is written into the scratch folder. Exit status 0 when the
// run is clean, 1 on a fault (described on standard error), 2 for a bad command line.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "soak/soak.h"
#include "common/demo_archive.h"
#include "common/fixture_bytes.h"
#include "support/tempdir.h"

namespace {

constexpr const char* USAGE =
    "usage: morvane-soak [--level NAME] [--frames N] [--seed S] [--size WxH] [--grp ARCHIVE] [--trace] [--keep]\n"
    "  --level NAME   level to edit (default DEMO1.MAP of the archive)\n"
    "  --frames N     frames to run (default 20000)\n"
    "  --seed S       generator seed (default 1)\n"
    "  --size WxH     drawing size in pixels (default 160x120)\n"
    "  --grp ARCHIVE  archive to start on (default: the demo archive, written into the scratch folder)\n"
    "  --trace        print every episode with its first frame\n"
    "  --keep         keep the scratch folder (its path is printed)\n";

// Parses the whole of text as a decimal number: no digits at all ("abc") or anything left after
// them ("12x") fails. A value too large for long long comes back from strtoll as the largest one,
// so --frames rejects it by its upper bound. On failure *out keeps what it held.
int Number(const char* text, long long low, long long high, long long* out) {
    char* end = nullptr;
    long long value = std::strtoll(text, &end, 10);
    int ok = end != text && *end == '\0' && value >= low && value <= high;
    if (ok) *out = value;
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // The empty archive name stands for "no --grp given" and is tested after the parsing.
    SoakOptions options = {"", "DEMO1.MAP", 20000, 1, 160, 120, 0};
    int keep = 0;
    int bad = 0;
    // An option with a value steps i once more to pass it: in "--frames 500 --keep", i goes from 1
    // to 3. The first bad argument ends the loop.
    for (int i = 1; i < argc && !bad; ++i) {
        const char* arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long long number = 0;
        if (std::strcmp(arg, "--trace") == 0) {
            options.trace = 1;
        } else if (std::strcmp(arg, "--keep") == 0) {
            keep = 1;
        } else if (value == nullptr) {
            // Reached when the last argument is not a plain flag. The branches below read value,
            // so the null test has to come before them.
            bad = 1;
        } else if (std::strcmp(arg, "--level") == 0) {
            options.level = value;
            ++i;
        } else if (std::strcmp(arg, "--grp") == 0) {
            options.archive = value;
            ++i;
        } else if (std::strcmp(arg, "--frames") == 0 && Number(value, 1, 1000000000LL, &number)) {
            // The upper bound of 1000000000 fits a long even where that has 32 bits.
            options.frames = static_cast<long>(number);
            ++i;
        } else if (std::strcmp(arg, "--seed") == 0 && Number(value, 0, 0x7fffffffffffffffLL, &number)) {
            options.seed = static_cast<uint64_t>(number);
            ++i;
        } else if (std::strcmp(arg, "--size") == 0 && std::sscanf(value, "%dx%d", &options.width, &options.height) == 2 &&
                   options.width >= 16 && options.height >= 16 && options.width <= 4096 && options.height <= 4096) {
            // sscanf may have stored a rejected size in options already; that does no harm, since
            // a rejection ends in the usage text before options is used.
            ++i;
        } else {
            bad = 1;
        }
    }
    if (bad) {
        std::fputs(USAGE, stderr);
        return 2;
    }

    // The software renderer's worker threads cost more than they save on a small drawing area.
    setenv("LP_NUM_THREADS", "0", 0);
    // Comes before Soak_Run, which takes the working folder from getcwd and saves its maps there.
    TempDir scratch = TempDir_Enter();
    if (options.archive.empty()) {
        options.archive = TempDir_Path(scratch, "demo.grp");
        if (!Fixture_FileWrite(options.archive, DemoArchive_Build())) {
            std::fprintf(stderr, "morvane-soak: cannot write %s\n", options.archive.c_str());
            return 1;
        }
    }
    std::printf("soak: %s, %ld frames, seed %llu, %dx%d, in %s\n", options.level.c_str(), options.frames,
                static_cast<unsigned long long>(options.seed), options.width, options.height, scratch.path.c_str());
    // Stdout may be buffered, so without the flush a crash in the run could lose the seed needed
    // to repeat it.
    std::fflush(stdout);
    auto start = std::chrono::steady_clock::now();
    SoakReport report = Soak_Run(options);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Printed after a fault too, with the counts reached by then. 20000 frames in 40 s show as 500
    // frames/s.
    std::printf("soak: %ld frames (%ld with a selection), %ld episodes, %ld operations on the selection, %ld pastes, "
                "%ld storage checks, %ld saves, %ld loads in %.1f s (%.0f frames/s)\n",
                report.frames, report.selectedFrames, report.episodes, report.selectionOperations, report.pastes,
                report.checks, report.saves, report.loads, seconds,
                seconds > 0.0 ? report.frames / seconds : 0.0);
    // A fault during the episodes makes the run skip its closing step, which fills in these record
    // counts, so they are shown for a clean run only.
    if (report.ok) {
        std::printf("soak: clean; the level ends with %d sectors, %d walls, %d sprites; %d sprites on walls "
                    "changed sides in round trips\n",
                    report.sectors, report.walls, report.sprites, report.spritesOnWalls);
    } else {
        // The text already holds the seed, level, frame and up to 12 latest episodes.
        std::fprintf(stderr, "soak: FAULT at %s\n", report.failure.c_str());
    }
    if (keep) {
        std::printf("soak: scratch folder kept: %s\n", scratch.path.c_str());
    } else {
        TempDir_Leave(&scratch);
    }
    return report.ok ? 0 : 1;
}
