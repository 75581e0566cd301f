// Edits the stores cannot hold: each is refused with a message and changes nothing; edits whose
// result just fits are made (a join or a split builds its result beside the stores, a hole is
// moved into place, so none needs working space in them).
#include "support/editmode_world.h"

#include <functional>

#include "common/fixture_biglevel.h"
#include "model/refusal.h"
#include "model/model.h"

namespace {

class EditStoreFull : public EditModeWorld {
protected:
    Bytes Saved() {
        const std::string path = dir.File("state.map");
        EXPECT_EQ(MAPFile_SaveMAP(path.c_str()), 1) << MAPFile_ErrorGet();
        return Fixture_FileRead(path);
    }
};

// 1023 generated rooms (8184 walls, 8 slots free, one sector slot free). The missing room at the
// grid's bottom right leaves an empty cell from (1920, 1920) to (2048, 2048); room 1022 lies
// left of it, from (1792, 1920) to (1920, 2048).
MapLevel AlmostFullLevel() { return BigLevel_Build(1023, 0); }

// 1024 sectors in 3074 walls: two rooms side by side (0 and 1), a room with a pillar (2), and
// small triangles far away.
MapLevel SectorsFullLevel() {
    MapLevel level;
    MapFixture_SectorAdd(&level, MapSector{}, MapLoop({{0, 0}, {256, 0}, {256, 256}, {0, 256}}), {}, MapWall{});
    MapFixture_SectorAdd(&level, MapSector{}, MapLoop({{256, 0}, {512, 0}, {512, 256}, {256, 256}}), {}, MapWall{});
    MapFixture_SectorAdd(&level, MapSector{}, MapLoop({{0, 512}, {256, 512}, {256, 768}, {0, 768}}),
                         {MapLoop({{96, 608}, {96, 672}, {160, 672}, {160, 608}})}, MapWall{});
    for (int t = 3; t < MAX_SECTORS; ++t) {
        double x = -3000.0 + 32.0 * (t % 64);
        double z = -3000.0 + 32.0 * (t / 64);
        MapFixture_SectorAdd(&level, MapSector{}, MapLoop({{x, z}, {x + 16, z}, {x, z + 16}}), {}, MapWall{});
    }
    MapFixture_RedWallsLink(&level);
    return level;
}

struct Refusal {
    const char* what;
    MapLevel (*level)();
    WorldPoint camera;
    std::function<void()> setUp;    // what comes before, allowed
    std::function<void()> refused;  // the edit that is refused
};

MapLevel FullLevel() { return BigLevel_Build(MAX_SECTORS, 0); }
MapLevel FullOfSpritesLevel() { return BigLevel_Build(MAX_SECTORS, 8); }

TEST_F(EditStoreFull, EditsBeyondTheStoresAreRefusedWithAMessageAndChangeNothing) {
    const Refusal cases[] = {
        {"the eighth placed point of a drawing", AlmostFullLevel, {1984, 1984},
         [this] {
             Draw({{1936, 1936}, {1952, 1936}, {1968, 1936}, {1984, 1936}, {2000, 1936}, {2016, 1936}, {2016, 1952}});
         },
         [this] { Draw({{2016, 1968}}); }},
        {"a drawing on a full wall store", FullLevel, {0, 0}, nullptr, [this] { Draw({{16, 16}}); }},
        {"Insert on a full wall store", FullLevel, {-1984, -1984}, nullptr,
         [this] { Key(KEY_INSERT, -2000, -2047); }},
        {"S on a full sprite store", FullOfSpritesLevel, {-1984, -1984}, nullptr,
         [this] { Key(KEY_LETTER('S'), -1990, -1990); }},
        {"a free-standing sector on a full sector store", SectorsFullLevel, {0, 0},
         [this] { Draw({{-128, -128}, {-64, -128}, {-64, -64}}); }, [this] { Draw({{-128, -128}}); }},
        {"an attached sector on a full sector store", SectorsFullLevel, {0, 0},
         [this] { Draw({{0, 0}, {-64, 128}, {0, 256}}); }, [this] { Draw({{0, 0}}); }},
        {"a split on a full sector store", SectorsFullLevel, {0, 0}, [this] { Draw({{0, 0}}); },
         [this] { Draw({{256, 256}}); }},
        {"S inside a pillar on a full sector store", SectorsFullLevel, {128, 640}, nullptr,
         [this] { Key(KEY_LETTER('S'), 128, 640); }},
    };
    for (const Refusal& row : cases) {
        SCOPED_TRACE(row.what);
        Load(row.level());
        CameraAt(row.camera.x, row.camera.z);
        if (row.setUp) row.setUp();
        ASSERT_TRUE(FakeWindow_Get()->messages.empty()) << FakeWindow_Get()->messages.front();
        const Bytes before = Saved();
        const int drawingEnd = EditMode_DrawingEndGet();
        const int splitMode = EditMode_SplitModeGet();
        const int modified = Model_ModifiedGet();
        const int refusals = Refusal_CountGet();
        row.refused();
        ASSERT_EQ(FakeWindow_Get()->statusMessages.size(), 1u);
        // The message is the refusal routine's, with its reason.
        EXPECT_EQ(Refusal_CountGet(), refusals + 1);
        EXPECT_EQ(FakeWindow_Get()->statusMessages[0], Refusal_LastGet());
        EXPECT_TRUE(Saved() == before);
        EXPECT_EQ(EditMode_DrawingEndGet(), drawingEnd);
        EXPECT_EQ(EditMode_SplitModeGet(), splitMode);
        EXPECT_EQ(Model_ModifiedGet(), modified);
        EXPECT_EQ(StorageViolation(), "");
        FakeWindow_Reset();
    }
}

// One room of 5004 walls (its top wall cut into 5001 pieces) and a split path of 1600 points across
// it: the two parts would have 8204 walls, more than the scratch and any level can hold.
TEST_F(EditStoreFull, ASplitLargerThanAnyLevelIsRefused) {
    std::vector<MapPoint> outline;
    for (int i = 0; i <= 5000; ++i) outline.push_back(MapPoint{i * 16, 0});
    outline.push_back(MapPoint{5000 * 16, 5000 * 16});
    outline.push_back(MapPoint{2500 * 16, 5000 * 16});
    outline.push_back(MapPoint{0, 5000 * 16});
    MapLevel level;
    MapFixture_SectorAdd(&level, MapSector{}, outline, {}, MapWall{});
    Load(level);
    Edit_LockGridSet(0);
    EditMode_DrawPoint(0, 5000);
    for (int i = 1; i < 1600; ++i) EditMode_DrawPoint(2500.0 * i / 1600, 5000.0 - 2.0 * i);
    ASSERT_EQ(EditMode_SplitModeGet(), 1);
    const Bytes before = Saved();
    Refusal_Clear();
    EditMode_DrawPoint(2500, 0);
    EXPECT_EQ(Refusal_LastGet().rfind("There is no room for this edit: its result has over", 0), 0u) << Refusal_LastGet();
    EXPECT_TRUE(Saved() == before);
    EXPECT_EQ(Sector_NumSectorsGet(), 1);
    EXPECT_EQ(StorageViolation(), "");
}

TEST_F(EditStoreFull, EditsThatJustFitAreMade) {
    Load(AlmostFullLevel());
    CameraAt(1856, 1984);
    // A heptagon hole takes the seven slots its points and the moving end leave of the eight
    // free: it is moved in front of its sector's walls in place.
    Draw({{1808, 1936}, {1856, 1936}, {1904, 1952}, {1904, 2000}, {1872, 2032}, {1824, 2032}, {1808, 1984},
          {1808, 1936}});
    EXPECT_TRUE(FakeWindow_Get()->messages.empty()) << FakeWindow_Get()->messages.front();
    EXPECT_EQ(Wall_NumWallsGet(), 8191);
    EXPECT_EQ(Edit_NumLoopsOfSector(1022), 2);
    ExpectSoundAndSavedAlike();
    Load(AlmostFullLevel());
    // A square hole takes four slots.
    CameraAt(1856, 1984);
    Draw({{1808, 1936}, {1888, 1936}, {1888, 2016}, {1808, 2016}, {1808, 1936}});
    EXPECT_TRUE(FakeWindow_Get()->messages.empty());
    EXPECT_EQ(Wall_NumWallsGet(), 8188);
    EXPECT_EQ(Edit_NumLoopsOfSector(1022), 2);
    // The last sector slot takes a triangle in the empty cell.
    CameraAt(1984, 1984);
    Draw({{1936, 1936}, {2032, 1936}, {1936, 2032}, {1936, 1936}});
    EXPECT_TRUE(FakeWindow_Get()->messages.empty());
    EXPECT_EQ(Sector_NumSectorsGet(), MAX_SECTORS);
    EXPECT_EQ(Wall_NumWallsGet(), 8191);
    ExpectSoundAndSavedAlike();

    // A split of a room across its diagonal adds two walls on a store with eight free, and a
    // split at the last free sector slot adds one sector.
    Load(AlmostFullLevel());
    CameraAt(-1984, -1984);
    Draw({{-2048, -2048}, {-1920, -1920}});
    EXPECT_TRUE(FakeWindow_Get()->messages.empty()) << FakeWindow_Get()->messages.front();
    EXPECT_EQ(Sector_NumSectorsGet(), 1024);
    EXPECT_EQ(Wall_NumWallsGet(), 8186);
    ExpectSoundAndSavedAlike();
    CameraAt(-1856, -1984);
    Draw({{-1920, -2048}, {-1792, -1920}});
    EXPECT_EQ(Refusal_LastGet().rfind("There is no room for this edit: its result has", 0), 0u) << Refusal_LastGet();
    EXPECT_EQ(Sector_NumSectorsGet(), 1024);  // a 1025th sector is refused
    FakeWindow_Get()->messages.clear();

    // F turns the sector's walls round in place.
    Load(FullLevel());
    CameraAt(-1984, -1984);
    const int before = Sector_FirstWallGet(0);
    Key(KEY_LETTER('F'), -2000, -2040);
    EXPECT_TRUE(FakeWindow_Get()->messages.empty()) << FakeWindow_Get()->messages.front();
    EXPECT_EQ(Sector_FirstWallGet(0), before);
    EXPECT_EQ(Model_ModifiedGet(), 1);
    ExpectSoundAndSavedAlike();

    // A join needs no free slot: its outline is traced beside the stores.
    Load(FullLevel());
    CameraAt(-1984, -1984);
    Key(KEY_LETTER('J'), -1984, -1984);
    Key(KEY_LETTER('J'), -1856, -1984);
    EXPECT_TRUE(FakeWindow_Get()->messages.empty()) << FakeWindow_Get()->messages.front();
    EXPECT_EQ(Sector_NumSectorsGet(), MAX_SECTORS - 1);
    EXPECT_EQ(Wall_NumWallsGet(), MAX_WALLS - 4);  // the two walls each room had towards the other
    ExpectSoundAndSavedAlike();
    // With no free sector slot the sprites of the two wait in another sector's list meanwhile.
    MapLevel level = SectorsFullLevel();
    level.sprites = {MapSpriteAt(128, 128, 0), MapSpriteAt(384, 128, 1), MapSpriteAt(200, 700, 2)};
    Load(level);
    CameraAt(0, 0);
    Key(KEY_LETTER('J'), 128, 128);
    Key(KEY_LETTER('J'), 384, 128);
    EXPECT_TRUE(FakeWindow_Get()->messages.empty()) << FakeWindow_Get()->messages.front();
    ASSERT_EQ(Sector_NumSectorsGet(), MAX_SECTORS - 1);
    EXPECT_EQ(Sector_NumWallsGet(MAX_SECTORS - 2), 6);
    EXPECT_EQ(SpritesIn(MAX_SECTORS - 2), 2);
    EXPECT_EQ(SpritesIn(0), 1);  // the room with the pillar, renumbered
    ExpectSoundAndSavedAlike();
}

}  // namespace
