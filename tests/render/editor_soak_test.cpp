// Short soak runs with fixed seeds: the program's frame under seeded input on both demo
// levels, every structural edit checked, and the final save, load, save equal. The faults the
// long runs (scripts/soak) found are kept as focused tests beside the code they concern, each
// naming the seed that found it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/demo_archive.h"
#include "common/fixture_bytes.h"
#include "soak/soak.h"
#include "support/tempdir.h"

TEST(EditorSoak, SeededRunsOnTheDemoLevelsFindNoFault) {
    // The software renderer's worker threads cost more than they save on a small drawing area.
    setenv("LP_NUM_THREADS", "0", 0);
    static const struct {
        const char* level;
        uint64_t seed;
        long frames;
    } runs[] = {
        {"DEMO1.MAP", 44, 6000},
        {"DEMO1.MAP", 63, 4000},
        {"DEMO2.MAP", 44, 150},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(::testing::Message() << run.level << " seed " << run.seed);
        ScopedTempDir dir;
        ASSERT_EQ(Fixture_FileWrite(dir.File("demo.grp"), DemoArchive_Build()), 1);
        SoakOptions options = {dir.File("demo.grp"), run.level, run.frames, run.seed, 160, 120, 0};
        SoakReport report = Soak_Run(options);
        EXPECT_EQ(report.ok, 1) << report.failure;
        EXPECT_EQ(report.frames, run.frames + 2);  // the final two frames release every key
        EXPECT_GT(report.checks, 0);
        EXPECT_GT(report.saves, 0);
    }
}
