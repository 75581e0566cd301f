// The demo archive opened by the library itself: both levels load whole, the start lies in its
// sector, floors and ceilings slope the way the plan means, and a frame shows the level.
#include <gtest/gtest.h>

#include <set>

#include "morvane/morvane.h"
#include "common/demo_archive.h"
#include "common/fixture_bytes.h"
#include "common/headless_gl.h"
#include "support/tempdir.h"

namespace {

constexpr int VIEW_WIDTH = 160;
constexpr int VIEW_HEIGHT = 120;

// Library up on a headless surface with the demo archive open and the tiles read.
struct DemoSession {
    ScopedTempDir temp;
    HeadlessSurface host;
    bool ready = false;

    DemoSession() {
        if (Fixture_FileWrite(temp.File("demo.grp"), DemoArchive_Build()) != 1) {
            return;
        }
        SceneRect rect = {0, VIEW_HEIGHT, VIEW_WIDTH, 0};
        GRPFile_Init();
        Morvane_Init(HeadlessGL_Surface(&host, VIEW_WIDTH, VIEW_HEIGHT), &rect);
        ready = host.gl != nullptr && GRPFile_Open(temp.File("demo.grp").c_str()) == 1;
        if (ready) {
            ARTFile_Init();
        }
    }
    ~DemoSession() {
        if (ready) {
            ARTFile_DeInit();
        }
        Morvane_DeInit();
        HeadlessGL_SurfaceRelease(&host);
        GRPFile_DeInit();
    }
};

}  // namespace

TEST(DemoLoad, HandBuiltLevelLoadsWithItsStartInside) {
    DemoSession session;
    ASSERT_TRUE(session.ready);
    ASSERT_EQ(MAPFile_LoadMAP("DEMO1.MAP"), 1) << MAPFile_ErrorGet();
    MapLevel level = DemoArchive_Level1();
    EXPECT_EQ(Sector_NumSectorsGet(), static_cast<int>(level.sectors.size()));
    EXPECT_EQ(Wall_NumWallsGet(), static_cast<int>(level.walls.size()));
    EXPECT_EQ(Sprite_NumSpritesGet(), static_cast<int>(level.sprites.size()));
    EXPECT_EQ(Sector_StartSectorGet(), level.startSector);
    Vector start;
    Position_StartPosGet(&start);
    EXPECT_EQ(MoveColl_SectorInside(start.x, start.z, level.startSector), 1);
    EXPECT_DOUBLE_EQ(start.y, 40.0);

    // Every first-wall plane faces into its sector: the plan's loops turn the way the library expects.
    for (int s = 0; s < Sector_NumSectorsGet(); s++) {
        const Sector* sector = Sector_PointerGet(s);
        int w = sector->firstWall;
        const Wall* a = Wall_PointerGet(w);
        const Wall* b = Wall_PointerGet(a->nextPoint);
        // A point a little inside the middle of the first wall, to the right of its direction.
        double mx = (a->pointX + b->pointX) / 2, mz = (a->pointZ + b->pointZ) / 2;
        double dx = b->pointX - a->pointX, dz = b->pointZ - a->pointZ;
        Vector inside = {mx - dz * 0.01, 0.0, mz + dx * 0.01};
        EXPECT_EQ(MoveColl_SectorInside(inside.x, inside.z, s), 1) << "sector " << s;
        EXPECT_GT(Math_DistanceToPlane(&sector->firstWallPlane, &inside), 0.0) << "sector " << s;
    }
    // The ramp (sector 11) runs from the hall floor at 0 down to the courtyard floor at -32.
    const Wall* rampFirst = Wall_PointerGet(Sector_PointerGet(11)->firstWall);
    EXPECT_NEAR(Sector_FloorYPosGet(11, rampFirst->pointX + 8, rampFirst->pointZ), 0.0, 1e-9);
    EXPECT_NEAR(Sector_FloorYPosGet(11, rampFirst->pointX + 8, rampFirst->pointZ + 128), -32.0, 1e-9);
}

TEST(DemoLoad, AFrameOfTheStartViewShowsTheLevel) {
    DemoSession session;
    ASSERT_TRUE(session.ready);
    ASSERT_EQ(MAPFile_LoadMAP("DEMO1.MAP"), 1) << MAPFile_ErrorGet();
    Scene_Begin();
    Scene_Render();
    std::vector<uint8_t> frame = HeadlessGL_FrameRead(VIEW_WIDTH, VIEW_HEIGHT);
    Scene_End();
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < frame.size(); i += 4) {
        colours.insert(static_cast<uint32_t>(frame[i] << 16 | frame[i + 1] << 8 | frame[i + 2]));
    }
    EXPECT_GT(colours.size(), 16u) << "textured walls, floor and ceiling, not a cleared screen";
}

TEST(DemoLoad, GeneratedLevelFillsEveryStore) {
    DemoSession session;
    ASSERT_TRUE(session.ready);
    ASSERT_EQ(MAPFile_LoadMAP("DEMO2.MAP"), 1) << MAPFile_ErrorGet();
    EXPECT_EQ(Sector_NumSectorsGet(), 1024);
    EXPECT_EQ(Wall_NumWallsGet(), 8192);
    EXPECT_EQ(Sprite_NumSpritesGet(), 8192);
    Vector start;
    Position_StartPosGet(&start);
    EXPECT_EQ(MoveColl_SectorInside(start.x, start.z, 0), 1);
}
