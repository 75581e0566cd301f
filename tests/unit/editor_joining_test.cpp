// Sectors made from what is there: S outside every sector fills a ring of one-sided walls, and
// two presses of J join two sectors into one.
#include "model/infowindows.h"
#include "model/refusal.h"
#include "support/editmode_world.h"
#include "model/model.h"

namespace {

class EditJoining : public EditModeWorld {};

// The level as a save writes it.
Bytes Saved(const ScopedTempDir& dir) {
    const std::string path = dir.File("state.map");
    EXPECT_EQ(MAPFile_SaveMAP(path.c_str()), 1) << MAPFile_ErrorGet();
    return Fixture_FileRead(path);
}

// A 512-unit room with a 128-unit pillar (a hole) in its middle.
MapLevel PillarLevel() {
    MapLevel level;
    MapFixture_SectorAdd(&level, MapSector{}, MapLoop({{0, 0}, {512, 0}, {512, 512}, {0, 512}}),
                         {MapLoop({{192, 192}, {192, 320}, {320, 320}, {320, 192}})}, MapWall{});
    return level;
}

// Six 128-unit rooms in two rows of three: 0 1 2 over 3 4 5; rooms 2 and 5 are neighbours.
// Each room holds one sprite; room 2 has a record of its own.
MapLevel GridLevel() {
    MapLevel level;
    for (int room = 0; room < 6; ++room) {
        double x = 128.0 * (room % 3);
        double z = 128.0 * (room / 3);
        MapSector sector;
        if (room == 2) {
            sector.floorZ = -8 * 256;
            sector.loTag = 77;
        }
        MapFixture_SectorAdd(&level, sector, MapLoop({{x, z}, {x + 128, z}, {x + 128, z + 128}, {x, z + 128}}), {},
                             MapWall{});
        level.sprites.push_back(MapSpriteAt(x + 64, z + 64, room));
    }
    MapFixture_RedWallsLink(&level);
    return level;
}

// ---- S: the sector inside a ring of white walls ----

TEST_F(EditJoining, SInsideAPillarFillsItAndTheRingBecomesTwoSided) {
    Load(PillarLevel());
    Key(KEY_LETTER('S'), 256, 256);
    ASSERT_EQ(Sector_NumSectorsGet(), 2);
    EXPECT_EQ(Sprite_NumSpritesGet(), 0);
    EXPECT_EQ(Sector_NumWallsGet(1), 4);
    EXPECT_GT(LoopArea2(Sector_FirstWallGet(1)), 0.0);
    for (int w = Sector_FirstWallGet(1); w < Wall_NumWallsGet(); ++w) {
        int ring = Wall_NextWallGet(w);
        ASSERT_GE(ring, 4);
        ASSERT_LT(ring, 8);
        EXPECT_EQ(Wall_NextWallGet(ring), w);
        EXPECT_EQ(Wall_NextSectorGet(ring), 1);
        EXPECT_EQ(Wall_NextSectorGet(w), 0);
    }
    EXPECT_EQ(MoveColl_SectorInside(256, 256, 1), 1);
    EXPECT_EQ(Model_ModifiedGet(), 1);
    EXPECT_GT(FakeWindow_Get()->sectorRefreshCount, 0);
    ExpectSoundAndSavedAlike();
}

TEST_F(EditJoining, SBesideThePillarOrOutsideTheMapMakesNoSector) {
    static const struct {
        WorldPoint at;
        int sprites;
    } cases[] = {
        {{100, 100}, 1},  // in the room, beside the pillar: a sprite
        {{-24, 100}, 0},  // outside the room, next to its outer wall: the trace goes round the outside
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(::testing::Message() << row.at);
        Load(PillarLevel());
        Key(KEY_LETTER('S'), row.at);
        EXPECT_EQ(Sector_NumSectorsGet(), 1);
        EXPECT_EQ(Wall_NumWallsGet(), 8);
        EXPECT_EQ(Sprite_NumSpritesGet(), row.sprites);
        EXPECT_EQ(StorageViolation(), "");
    }
}

// ---- J: joining two sectors ----

TEST_F(EditJoining, JInSector2ThenIn5LeavesOneSectorWithTheRecordOf2AndBothSprites) {
    Load(GridLevel());
    CameraAt(64, 64);
    Key(KEY_LETTER('J'), 320, 64);
    EXPECT_EQ(EditMode_JoinFirstGet(), 2);
    EXPECT_EQ(Sector_NumSectorsGet(), 6);
    EditMode_JoinSectors(320, 192);  // the second press, without the walking step after it
    EXPECT_EQ(EditMode_JoinFirstGet(), -1);
    ASSERT_EQ(Sector_NumSectorsGet(), 5);
    const int joined = 4;
    EXPECT_EQ(Sector_HeightGet(joined, SECTOR_FLOOR), 8);
    EXPECT_EQ(Sector_LoTagGet(joined), 77);
    EXPECT_EQ(SpritesIn(joined), 2);
    EXPECT_EQ(LoopPoints(Sector_FirstWallGet(joined)),
              (std::vector<WorldPoint>{{256, 0}, {384, 0}, {384, 128}, {384, 256}, {256, 256}, {256, 128}}));
    // The walls towards rooms 1 and 4 stay two-sided, renumbered.
    int first = Sector_FirstWallGet(joined);
    EXPECT_EQ(Wall_NextSectorGet(first + 4), 3);
    EXPECT_EQ(Wall_NextSectorGet(first + 5), 1);
    EXPECT_EQ(Sector_CurrentSectorGet(), joined);  // found again at the second J's position
    EXPECT_EQ(Model_ModifiedGet(), 1);
    ExpectSoundAndSavedAlike();
}

TEST_F(EditJoining, TheInfoWindowsNeverShowARecordThatMovedUnderTheirIndex) {
    static const struct {
        int shownSector;     // shown before the join of sectors 2 and 5
        int expectedSector;  // shown after it
    } cases[] = {
        {0, 0},   // below both deleted sectors: unchanged
        {3, 2},   // between them: one lower
        {2, -1},  // joined away: none
        {5, -1},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(::testing::Message() << "shown " << row.shownSector);
        Load(GridLevel());
        SectorInfo_Show(row.shownSector);
        WallInfo_Show(Sector_FirstWallGet(row.shownSector));
        Key(KEY_LETTER('J'), 320, 64);
        Key(KEY_LETTER('J'), 320, 192);
        ASSERT_EQ(Sector_NumSectorsGet(), 5);
        EXPECT_EQ(SectorInfo_ShownGet(), row.expectedSector);
        EXPECT_EQ(WallInfo_ShownGet(), -1);  // every wall was renumbered
    }
}

TEST_F(EditJoining, AWallWhoseFlagsAre255IsJoinedLikeAnyOtherAndKeepsThem) {
    MapLevel level = GridLevel();
    level.walls[22].stat = 255;  // room 5's bottom wall
    Load(level);
    Key(KEY_LETTER('J'), 320, 64);
    Key(KEY_LETTER('J'), 320, 192);
    ASSERT_EQ(Sector_NumSectorsGet(), 5);
    int first = Sector_FirstWallGet(4);
    ASSERT_EQ(Sector_NumWallsGet(4), 6);
    int with255 = 0;
    for (int w = 0; w < Wall_NumWallsGet(); ++w) with255 += Wall_PointerGet(w)->flags == 255u;
    EXPECT_EQ(with255, 1);
    EXPECT_EQ(Wall_PointerGet(first + 3)->flags, 255u);
    ExpectSoundAndSavedAlike();
}

TEST_F(EditJoining, ASecondJOutsideEverySectorOrInTheFirstAgainOnlyEndsTheJoin) {
    static const WorldPoint seconds[] = {{-64, -64}, {300, 100}};
    for (const WorldPoint& second : seconds) {
        SCOPED_TRACE(::testing::Message() << second);
        Load(GridLevel());
        Key(KEY_LETTER('J'), 320, 64);
        Key(KEY_LETTER('J'), second);
        EXPECT_EQ(EditMode_JoinFirstGet(), -1);
        EXPECT_EQ(Sector_NumSectorsGet(), 6);
        EXPECT_EQ(Model_ModifiedGet(), 0);
    }
}

TEST_F(EditJoining, SectorsThatShareNoWallAreNotJoinedAndTheJoinEnds) {
    static const struct {
        WorldPoint first, second;
    } cases[] = {
        {{64, 64}, {320, 64}},   // rooms 0 and 2, with room 1 between them
        {{64, 64}, {192, 192}},  // rooms 0 and 4, corner to corner: one point, no wall
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(::testing::Message() << row.first << " " << row.second);
        Load(GridLevel());
        const Bytes before = Saved(dir);
        Refusal_Clear();
        Key(KEY_LETTER('J'), row.first);
        Key(KEY_LETTER('J'), row.second);
        EXPECT_EQ(EditMode_JoinFirstGet(), -1);
        EXPECT_EQ(Refusal_LastGet(), "Only sectors that share a wall can be joined.");
        EXPECT_EQ(Sector_NumSectorsGet(), 6);
        EXPECT_TRUE(Saved(dir) == before);
        EXPECT_EQ(Model_ModifiedGet(), 0);
    }
}

TEST_F(EditJoining, AJoinWhoseTracesMakeNoWallChangesNothing) {
    MapLevel level;
    MapFixture_SectorAdd(&level, MapSector{}, MapLoop({{0, 0}, {128, 0}, {128, 128}, {0, 128}}), {}, MapWall{});
    MapFixture_SectorAdd(&level, MapSector{}, MapLoop({{256, 0}, {384, 0}, {384, 128}, {256, 128}}), {}, MapWall{});
    Load(level);
    // Every wall of each sector names the other sector: nothing is left to trace.
    for (int k = 0; k < 4; ++k) {
        Wall_NextWallSet(k, 4 + k);
        Wall_NextSectorSet(k, 1);
        Wall_NextWallSet(4 + k, k);
        Wall_NextSectorSet(4 + k, 0);
    }
    Key(KEY_LETTER('J'), 64, 64);
    Key(KEY_LETTER('J'), 320, 64);
    EXPECT_EQ(EditMode_JoinFirstGet(), -1);
    EXPECT_EQ(EditMode_DrawingEndGet(), -1);
    EXPECT_EQ(Sector_NumSectorsGet(), 2);
    EXPECT_EQ(Wall_NumWallsGet(), 8);
    EXPECT_EQ(Model_ModifiedGet(), 0);
    for (int w = 0; w < 8; ++w) EXPECT_EQ(Wall_PointerGet(w)->flags, 0u);
    EXPECT_TRUE(FakeWindow_Get()->messages.empty());
    Draw({{-64, -64}});  // a new drawing starts normally
    EXPECT_EQ(EditMode_DrawingEndGet(), 9);
}

// A sector whose every wall it shares with the first one, in a notch of it that touches the
// first sector's boundary at one point: the outline crosses it and comes back past each of its
// walls in turn. Found by the soak run (DEMO1.MAP, seed 1, frame 50061).
TEST_F(EditJoining, JoiningASectorThatFillsANotchCrossesEveryWallItShares) {
    MapLevel level;
    const auto notched =
        MapLoop({{0, 0}, {256, 0}, {256, 256}, {128, 256}, {160, 192}, {96, 192}, {128, 256}, {0, 256}});
    MapFixture_SectorAdd(&level, MapSector{}, notched, {}, MapWall{});
    MapFixture_SectorAdd(&level, MapSector{}, MapLoop({{96, 192}, {160, 192}, {128, 256}}), {}, MapWall{});
    ASSERT_EQ(MapFixture_RedWallsLink(&level), 3);
    Load(level);
    ASSERT_EQ(StorageViolation(), "");
    Key(KEY_LETTER('J'), 32, 32);
    Key(KEY_LETTER('J'), 128, 216);
    ASSERT_EQ(Sector_NumSectorsGet(), 1);
    EXPECT_EQ(Sector_NumWallsGet(0), 5);
    EXPECT_EQ(LoopPoints(Sector_FirstWallGet(0)),
              (std::vector<WorldPoint>{{0, 0}, {256, 0}, {256, 256}, {128, 256}, {0, 256}}));
    ExpectSoundAndSavedAlike();
}

}  // namespace
