// The very first move of a process that starts embedded in a wall, before any step has saved a
// position, stays where it is. A program of its own, since the saved position lives across calls.
// No tiles are loaded, so loading needs no GL context.
#include <gtest/gtest.h>

#include <string>

#include "morvane/grpfile.h"
#include "morvane/mapfile.h"
#include "morvane/movecoll.h"
#include "morvane/sector.h"
#include "common/fixture_map.h"
#include "support/tempdir.h"

namespace {

TEST(CollisionEmbedded, TheFirstEmbeddedMoveReturnsTheGivenPosition) {
    ScopedTempDir dir;
    GRPFile_Init();
    MapLevel level;
    MapSector sector;
    sector.ceilingZ = -64 * 256;
    MapFixture_SectorAdd(&level, sector, {{0, 0}, {3200, 0}, {3200, 3200}, {0, 3200}}, {}, MapWall());
    const std::string path = dir.File("room.map");
    ASSERT_EQ(Fixture_FileWrite(path, MapFixture_Build(level)), 1);
    ASSERT_EQ(MAPFile_LoadMAP(path.c_str()), 1) << MAPFile_ErrorGet();
    Sector_CurrentSectorSet(0);
    // 4 from the west wall at x = 0, moving into it.
    const Vector moved = MoveColl_Move(Vector{4, 32, 100}, Vector{-10, 0, 0});
    EXPECT_EQ(moved.x, 4.0);
    EXPECT_EQ(moved.y, 32.0);
    EXPECT_EQ(moved.z, 100.0);
    // A free step saves its start; after the level is unloaded and loaded again, an embedded
    // step must not go back to that saved position.
    MoveColl_Move(Vector{1600, 32, 1600}, Vector{10, 0, 0});
    MAPFile_UnloadMAP();
    ASSERT_EQ(MAPFile_LoadMAP(path.c_str()), 1) << MAPFile_ErrorGet();
    Sector_CurrentSectorSet(0);
    const Vector again = MoveColl_Move(Vector{4, 32, 200}, Vector{-10, 0, 0});
    EXPECT_EQ(again.x, 4.0);
    EXPECT_EQ(again.z, 200.0);
    MAPFile_UnloadMAP();
    GRPFile_DeInit();
}

}  // namespace
