// The demo levels, read by the library from the archive and saved again, come back as the bytes
// the archive holds: every field the levels use survives a load and a save unchanged.
#include <gtest/gtest.h>

#include <string>

#include "morvane/morvane.h"
#include "common/demo_archive.h"
#include "common/fixture_bytes.h"
#include "common/headless_gl.h"
#include "support/tempdir.h"

namespace {

// No frame is drawn in this test; the size only keeps the headless surface and the scene rectangle
// in agreement.
constexpr int VIEW_SIZE = 64;

// Gives empty bytes for a name the archive lacks, and the last match if a name occurs twice.
Bytes DemoRoundTrip_Member(const std::string& name) {
    Bytes bytes;
    for (const GrpMember& member : DemoArchive_Members()) {
        if (member.name == name) bytes = member.data;
    }
    return bytes;
}

}  // namespace

TEST(DemoRoundTrip, BothLevelsSaveBackAsTheArchiveHoldsThem) {
    ScopedTempDir temp;
    ASSERT_EQ(Fixture_FileWrite(temp.File("demo.grp"), DemoArchive_Build()), 1);
    HeadlessSurface host;
    SceneRect rect = {0, VIEW_SIZE, VIEW_SIZE, 0};
    GRPFile_Init();
    Morvane_Init(HeadlessGL_Surface(&host, VIEW_SIZE, VIEW_SIZE), &rect);
    ASSERT_EQ(GRPFile_Open(temp.File("demo.grp").c_str()), 1);
    ARTFile_Init();
    // Both levels pass through one initialised library, so the second load also has to replace
    // whatever the first left.
    for (const char* name : {"DEMO1.MAP", "DEMO2.MAP"}) {
        ASSERT_EQ(MAPFile_LoadMAP(name), 1) << name << ": " << MAPFile_ErrorGet();
        const std::string saved = temp.File(std::string("saved-") + name);
        ASSERT_EQ(MAPFile_SaveMAP(saved.c_str()), 1) << name << ": " << MAPFile_ErrorGet();
        const Bytes original = DemoRoundTrip_Member(name);
        const Bytes written = Fixture_FileRead(saved);
        // Must stop the test on a mismatch: the loop below indexes both buffers but checks only
        // the length of the written one.
        ASSERT_EQ(written.size(), original.size()) << name;
        // Ends equal to the size when all bytes match; a difference at byte 10 stops it at 10,
        // which the message reports.
        size_t firstDifference = 0;
        while (firstDifference < written.size() && written[firstDifference] == original[firstDifference]) {
            ++firstDifference;
        }
        EXPECT_EQ(firstDifference, written.size()) << name << ": first different byte at " << firstDifference;
    }
    ARTFile_DeInit();
    Morvane_DeInit();
    HeadlessGL_SurfaceRelease(&host);
    GRPFile_DeInit();
}
