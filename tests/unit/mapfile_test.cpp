// Level loading and saving against bytes made by the fixture writers. No tiles are loaded, so
// the texture setters create nothing and no GL context is needed.
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "morvane/edit.h"
#include "morvane/grpfile.h"
#include "morvane/mapfile.h"
#include "morvane/position.h"
#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/wall.h"
#include "common/fixture_biglevel.h"
#include "common/fixture_grp.h"
#include "common/fixture_map.h"
#include "support/tempdir.h"
#include "world/world.h"

namespace {

// Two rooms side by side sharing the red wall 1 / 7, with the start in room 0.
// Room 0: walls 0 .. 3 over (0,0) (1000,0) (1000,1024) (0,1024); room 1: walls 4 .. 7.
MapLevel TwoRooms() {
    MapLevel level;
    MapSector sector;
    MapWall wall;
    MapFixture_SectorAdd(&level, sector, {{0, 0}, {1000, 0}, {1000, 1024}, {0, 1024}}, {}, wall);
    MapFixture_SectorAdd(&level, sector, {{1000, 0}, {2048, 0}, {2048, 1024}, {1000, 1024}}, {}, wall);
    // Both rooms must be in the level before this call, because it pairs walls along the same
    // stretch: wall 1 from (1000, 0) to (1000, 1024) and wall 7 back again.
    MapFixture_RedWallsLink(&level);
    level.startX = 512;
    level.startY = 256;
    level.startZ = -40 * 256;  // what the writer puts back for a start 40 units above floor 0
    level.startSector = 0;
    // The record is reused for three sprites, and each push stores a copy. Sprites 0 and 2 lie in
    // room 0 and sprite 1 in room 1, so the sector lists have different lengths and the file order
    // differs from sector order.
    MapSprite sprite;
    sprite.x = 200;
    sprite.y = 300;
    sprite.sector = 0;
    level.sprites.push_back(sprite);
    sprite.x = 1500;
    sprite.sector = 1;
    level.sprites.push_back(sprite);
    sprite.x = 600;
    sprite.y = 900;
    sprite.sector = 0;
    level.sprites.push_back(sprite);
    return level;
}

// Reads a signed byte, so 0xFB comes back as -5. An offset past the end gives 0 instead of reading
// outside the bytes, which lets a short file fail the comparison rather than the access.
int8_t I8At(const Bytes& bytes, size_t offset) { return offset < bytes.size() ? static_cast<int8_t>(bytes[offset]) : 0; }

class MapFile : public ::testing::Test {
protected:
    // The archive, the stores and the camera are global to the process and outlive a fixture
    // object. The start sector is set explicitly because unloading a level keeps it, and a test
    // must not inherit the number of the one before.
    void SetUp() override {
        GRPFile_Init();
        World_Reset();
        Position_Init();
        Sector_StartSectorSet(0);
    }
    // Runs in the reverse order of the setup: the world is emptied first and the archive module is
    // closed after it.
    void TearDown() override {
        World_Reset();
        GRPFile_DeInit();
    }

    // Returns the full path so that calls can be nested. A second call with the same name
    // overwrites the file, which tests that load several levels in a loop rely on.
    std::string Write(const Bytes& bytes, const std::string& name = "level.map") {
        const std::string path = dir.File(name);
        EXPECT_EQ(Fixture_FileWrite(path, bytes), 1);
        return path;
    }
    // Gives the loader's own result, 1 for loaded and 0 for refused. It writes level.map each
    // time, so that name shows up in directory listings of tests that use it.
    int Load(const MapLevel& level) { return MAPFile_LoadMAP(Write(MapFixture_Build(level)).c_str()); }
    // Saves the level in memory under a name of its own and returns the bytes, which can then be
    // compared by offset or as a whole.
    Bytes Save() {
        const std::string path = dir.File("saved.map");
        EXPECT_EQ(MAPFile_SaveMAP(path.c_str()), 1) << MAPFile_ErrorGet();
        return Fixture_FileRead(path);
    }

    ScopedTempDir dir;
};

TEST_F(MapFile, ALevelLoadsWithItsCountsAndAllGeometryBuilt) {
    MapLevel level = TwoRooms();
    // Guards the premise: if the fixture did not pair walls 1 and 7, the checks on the red wall
    // below would test nothing.
    ASSERT_EQ(level.walls[1].nextWall, 7);
    ASSERT_EQ(Load(level), 1) << MAPFile_ErrorGet();
    EXPECT_STREQ(MAPFile_ErrorGet(), "");
    EXPECT_EQ(Sector_NumSectorsGet(), 2);
    EXPECT_EQ(Wall_NumWallsGet(), 8);
    EXPECT_EQ(Sprite_NumSpritesGet(), 3);
    for (int s = 0; s < 2; ++s) EXPECT_GT(Sector_PointerGet(s)->primCount, 0) << "sector " << s;
    // The red wall's lower and upper pieces need the far room's heights: built after both exist.
    const Wall* red = Wall_PointerGet(1);
    // A wall plane is upright, so its normal has to have length 1 in x and z alone. A plane that
    // was never computed would give 0.
    EXPECT_NEAR(red->plane.normal.x * red->plane.normal.x + red->plane.normal.z * red->plane.normal.z, 1.0, 1e-12);
    // Wall 0 is one-sided and so is covered by a single piece from its sector's floor at 0 to its
    // ceiling at 64.
    EXPECT_EQ(Wall_PointerGet(0)->upperQuad.corners[1].y, 64.0);
    EXPECT_EQ(Wall_PointerGet(0)->upperQuad.corners[0].y, 0.0);
}

TEST_F(MapFile, TheCameraStartsFortyUnitsAboveTheStartSectorsRawFloor) {
    struct Case {
        int32_t floorZ;
        int32_t startZ;
        double eyeY;
    };
    static const Case cases[] = {{8192, 123456, 8.0}, {-1000, 0, 43.90625}, {0, -99999, 40.0}};
    for (const Case& c : cases) {
        MapLevel level = TwoRooms();
        level.sectors[1].floorZ = c.floorZ;
        level.startSector = 1;
        level.startX = 1600;
        level.startY = 512;
        level.startZ = c.startZ;
        ASSERT_EQ(Load(level), 1) << MAPFile_ErrorGet();
        Vector pos;
        Vector start;
        Position_PosGet(&pos);
        Position_StartPosGet(&start);
        EXPECT_EQ(pos.x, 100.0);
        EXPECT_EQ(pos.y, c.eyeY) << "floor z " << c.floorZ;
        EXPECT_EQ(pos.z, 32.0);
        EXPECT_EQ(start.y, c.eyeY);
        EXPECT_EQ(Position_TiltGet(), 0.0);
        EXPECT_EQ(Sector_CurrentSectorGet(), 1);
        EXPECT_EQ(Sector_StartSectorGet(), 1);
        // The start height is written back as read while the start and its floor are as loaded;
        // once the floor changes, as the loader gives it: 40 units above the floor written.
        EXPECT_EQ(Fixture_I32At(Save(), 12), c.startZ);
        Sector_HeightSet(1, SECTOR_FLOOR, Sector_HeightGet(1, SECTOR_FLOOR) + 2);
        EXPECT_EQ(Fixture_I32At(Save(), 12), (c.floorZ / 256 - 2) * 256 - 40 * 256);
    }
    // Deleting a room below the start room renumbers it, and its floor and the start stay.
    MapLevel renumbered = TwoRooms();
    renumbered.startSector = 1;
    renumbered.startX = 1600;
    renumbered.startZ = 1234;
    ASSERT_EQ(Load(renumbered), 1) << MAPFile_ErrorGet();
    Edit_DeleteSector(0);
    ASSERT_EQ(Sector_StartSectorGet(), 0);
    EXPECT_EQ(Fixture_I32At(Save(), 12), 1234);
    // Moving the start position alone writes the height it gives too.
    ASSERT_EQ(Load(TwoRooms()), 1);
    Vector moved = {50.0, 30.0, 20.0};
    Position_StartPosSet(&moved);
    EXPECT_EQ(Fixture_I32At(Save(), 12), -40 * 256);
}

TEST_F(MapFile, StartAnglesTurnByNinetyDegreesAndSaveBackAsTheSameHeading) {
    struct Case {
        int16_t mapAngle;
        double angle;
        int16_t saved;
    };
    // beyond a turn or negative: the same heading; written back as read, and once the heading
    // is set, within one turn
    static const Case cases[] = {{0, 90.0, 0},           {1536, 0.0, 1536},   {512, 180.0, 512},
                                 {1000, 265.78125, 1000}, {2047, 89.82421875, 2047},
                                 {6144 + 512, 180.0, 512}, {-1024, 270.0, 1024}};
    for (const Case& c : cases) {
        MapLevel level = TwoRooms();
        level.startAngle = c.mapAngle;
        ASSERT_EQ(Load(level), 1);
        EXPECT_EQ(Position_AngleGet(), c.angle) << "map angle " << c.mapAngle;
        EXPECT_EQ(Position_StartAngleGet(), c.angle);
        EXPECT_EQ(Fixture_I16At(Save(), 16), c.mapAngle);
        Position_StartAngleSet(c.angle == 0.0 ? 90.0 : 0.0);
        Position_StartAngleSet(c.angle);
        EXPECT_EQ(Fixture_I16At(Save(), 16), c.mapAngle);
        Position_StartAngleSet(c.angle + 1e-9);
        EXPECT_EQ(Fixture_I16At(Save(), 16), c.saved) << "map angle " << c.mapAngle;
    }
}

TEST_F(MapFile, SectorFieldsConvertAndWriteBack) {
    MapLevel level = TwoRooms();
    MapSector& s = level.sectors[0];
    s.floorZ = -1000;
    s.floorStat = static_cast<int16_t>(0x8000 | 0x2 | 0x10);
    s.floorSlope = 100;
    s.ceilingStat = 0x1;  // not sloped: the slope field is ignored
    s.ceilingSlope = 100;
    s.ceilingShade = -5;
    s.floorPalette = 3;
    s.floorPanningX = 200;
    s.ceilingPanningY = 17;
    s.visibility = -1;
    s.loTag = -2;
    s.hiTag = 300;
    s.extra = 32767;
    s.ceilingTile = 11;
    s.floorTile = 12;
    s.ceilingPalette = 4;
    s.floorShade = 9;
    s.floorPanningY = 33;
    s.ceilingPanningX = 44;
    level.sectors[1].floorStat = 0x2;
    level.sectors[1].floorSlope = -100;  // cut toward zero: -6, not -7
    ASSERT_EQ(Load(level), 1) << MAPFile_ErrorGet();
    EXPECT_EQ(Sector_HeightGet(0, SECTOR_FLOOR), 3);
    EXPECT_EQ(Sector_HeightGet(0, SECTOR_CEILING), 64);
    EXPECT_EQ(Sector_SlopeGet(0, SECTOR_FLOOR), 6);
    EXPECT_EQ(Sector_SlopeGet(0, SECTOR_CEILING), 0);
    EXPECT_EQ(Sector_SlopeGet(1, SECTOR_FLOOR), -6);
    EXPECT_EQ(Sector_PointerGet(0)->floor.flags, 0xFFFF8012u);
    EXPECT_EQ(Sector_PointerGet(0)->ceiling.flags, 0x1u);
    EXPECT_EQ(Sector_CeilingShadeGet(0), -5);
    EXPECT_EQ(Sector_FloorPaletteGet(0), 3);
    EXPECT_EQ(Sector_FloorPanningXGet(0), 200);
    EXPECT_EQ(Sector_CeilingPanningZGet(0), 17);
    EXPECT_EQ(Sector_CeilingTextureGet(0), 11);
    EXPECT_EQ(Sector_FloorTextureGet(0), 12);
    EXPECT_EQ(Sector_CeilingPaletteGet(0), 4);
    EXPECT_EQ(Sector_FloorShadeGet(0), 9);
    EXPECT_EQ(Sector_FloorPanningZGet(0), 33);
    EXPECT_EQ(Sector_CeilingPanningXGet(0), 44);
    EXPECT_EQ(Sector_VisibilityGet(0), -1);
    EXPECT_EQ(Sector_LoTagGet(0), -2);
    EXPECT_EQ(Sector_HiTagGet(0), 300);
    EXPECT_EQ(Sector_ExtraGet(0), 32767);

    // Heights and slopes finer than the library's units are written back as read.
    Bytes saved = Save();
    const size_t at = MapFixture_SectorOffset(level, 0);
    EXPECT_EQ(Fixture_I32At(saved, at + 8), -1000);
    EXPECT_EQ(Fixture_I16At(saved, at + 14), static_cast<int16_t>(0x8012));
    EXPECT_EQ(Fixture_I16At(saved, at + 26), 100);
    EXPECT_EQ(Fixture_I16At(saved, at + 12), 0x1);
    EXPECT_EQ(Fixture_I16At(saved, at + 18), 100);
    EXPECT_EQ(I8At(saved, at + 20), -5);
    EXPECT_EQ(saved[at + 30], 200);
    EXPECT_EQ(saved[at + 23], 17);
    EXPECT_EQ(I8At(saved, at + 32), -1);
    EXPECT_EQ(saved[at + 33], 0);  // filler
    EXPECT_EQ(Fixture_I16At(saved, at + 34), -2);
    EXPECT_EQ(Fixture_I16At(saved, at + 38), 32767);
    EXPECT_EQ(Fixture_I16At(saved, MapFixture_SectorOffset(level, 1) + 26), -100);
    // A setter that sets the value there keeps the file's; one that changes it writes the new one.
    Sector_HeightSet(0, SECTOR_FLOOR, 3);
    Sector_SlopeSet(0, SECTOR_FLOOR, 6);
    EXPECT_EQ(Save(), saved);
    Sector_HeightSet(0, SECTOR_FLOOR, 4);
    Sector_SlopeSet(0, SECTOR_FLOOR, 7);
    Sector_SlopeSet(0, SECTOR_CEILING, -2);
    Sector_HeightSet(1, SECTOR_CEILING, 65);
    saved = Save();
    EXPECT_EQ(Fixture_I32At(saved, at + 8), -1024);
    EXPECT_EQ(Fixture_I16At(saved, at + 26), 112);
    EXPECT_EQ(Fixture_I16At(saved, at + 18), -32);
    EXPECT_EQ(Fixture_I16At(saved, at + 12), 0x1 | 0x2);
    EXPECT_EQ(Fixture_I32At(saved, MapFixture_SectorOffset(level, 1) + 4), -65 * 256);
}

TEST_F(MapFile, WallFieldsConvertAndWriteBack) {
    MapLevel level = TwoRooms();
    level.walls[1].stat = 0x2;  // swap bottom: the lower piece takes wall 7's tile and palette
    level.walls[1].tile = 3;
    level.walls[1].palette = 1;
    level.walls[7].tile = 7;
    level.walls[7].palette = 2;
    level.walls[7].maskTile = -1;
    level.walls[7].stat = static_cast<int16_t>(0x8000 | 0x10);
    level.walls[0].shade = -8;
    level.walls[0].panningX = 250;
    level.walls[0].repeatY = 16;
    level.walls[0].loTag = -7;
    level.walls[0].hiTag = 21;
    level.walls[0].extra = 22;
    level.walls[0].repeatX = 5;
    level.walls[0].panningY = 77;
    level.walls[0].palette = 3;
    level.walls[0].maskTile = 6;
    ASSERT_EQ(Load(level), 1) << MAPFile_ErrorGet();
    EXPECT_EQ(Wall_PointXGet(1), 62.5);
    EXPECT_EQ(Wall_PointZGet(2), 64.0);
    EXPECT_EQ(Wall_PointerGet(1)->floorPoint.x, 62.5);
    EXPECT_EQ(Wall_TextureTopGet(1), 3);
    EXPECT_EQ(Wall_TextureBottomGet(1), 7);
    EXPECT_EQ(Wall_PaletteBottomGet(1), 2);
    EXPECT_EQ(Wall_TextureBottomGet(7), 7);  // no swap: its own tile
    EXPECT_EQ(Wall_PaletteBottomGet(7), 2);
    EXPECT_EQ(Wall_TextureMaskGet(7), 0);
    EXPECT_EQ(Wall_PointerGet(7)->flags, 0xFFFF8010u);
    EXPECT_EQ(Wall_NextWallGet(1), 7);
    EXPECT_EQ(Wall_NextSectorGet(1), 1);
    EXPECT_EQ(Wall_NextPointGet(3), 0);
    EXPECT_EQ(Wall_ShadeGet(0), -8);
    EXPECT_EQ(Wall_PanningXGet(0), 250);
    EXPECT_EQ(Wall_RepeatYGet(0), 16);
    EXPECT_EQ(Wall_LoTagGet(0), -7);
    EXPECT_EQ(Wall_HiTagGet(0), 21);
    EXPECT_EQ(Wall_ExtraGet(0), 22);
    EXPECT_EQ(Wall_RepeatXGet(0), 5);
    EXPECT_EQ(Wall_PanningYGet(0), 77);
    EXPECT_EQ(Wall_PaletteTopGet(0), 3);
    EXPECT_EQ(Wall_PaletteBottomGet(0), 3);
    EXPECT_EQ(Wall_TextureMaskGet(0), 6);

    const Bytes saved = Save();
    const size_t w1 = MapFixture_WallOffset(level, 1);
    const size_t w7 = MapFixture_WallOffset(level, 7);
    EXPECT_EQ(Fixture_I32At(saved, w1), 1000);
    EXPECT_EQ(Fixture_I16At(saved, w1 + 16), 3);  // the bottom texture has no place in the file
    EXPECT_EQ(I8At(saved, w1 + 21), 1);
    EXPECT_EQ(Fixture_I16At(saved, w7 + 18), -1);  // read as 0, written back as read
    EXPECT_EQ(Fixture_I16At(saved, w7 + 14), static_cast<int16_t>(0x8010));
    EXPECT_EQ(I8At(saved, MapFixture_WallOffset(level, 0) + 20), -8);
    Wall_TextureMaskSet(7, 5);
    EXPECT_EQ(Fixture_I16At(Save(), w7 + 18), 5);
    Wall_TextureMaskSet(7, 0);
    EXPECT_EQ(Fixture_I16At(Save(), w7 + 18), -1);
}

TEST_F(MapFile, SpriteFieldsConvertInFileOrderAndWriteBack) {
    MapLevel level = TwoRooms();
    level.sprites.resize(7, level.sprites[0]);
    for (size_t j = 0; j < level.sprites.size(); ++j) level.sprites[j].x = static_cast<int32_t>(100 + 16 * j);
    level.sprites[0].stat = 0x0110;      // hitscan, wall sprite
    level.sprites[1].clipDistance = 32;
    level.sprites[2].clipDistance = -4;
    level.sprites[2].offsetX = -3;
    level.sprites[3].z = 1024;
    level.sprites[3].stat = static_cast<int16_t>(0x8000 | 0x20);  // invisible floor sprite
    level.sprites[4].stat = 0x31;        // both orientation bits: a face sprite
    level.sprites[5].angle = 512;
    level.sprites[5].status = 2000;      // outside every status list, kept
    level.sprites[4].status = -5;
    level.sprites[4].angle = -100;
    level.sprites[6].z = INT32_MIN;      // its negation does not fit 32 bits
    MapSprite& all = level.sprites[5];   // every other field distinct
    all.y = 320;
    all.tile = 40;
    all.shade = -6;
    all.palette = 5;
    all.repeatX = 10;
    all.repeatY = 20;
    all.offsetY = 30;
    all.owner = 7;
    all.velocityX = 1;
    all.velocityY = -2;
    all.velocityZ = 3;
    all.loTag = 4;
    all.hiTag = -5;
    all.extra = 6;
    ASSERT_EQ(Load(level), 1) << MAPFile_ErrorGet();
    ASSERT_EQ(Sprite_NumSpritesGet(), 7);
    for (int j = 0; j < 7; ++j) EXPECT_EQ(Sprite_PosXGet(j), (100 + 16 * j) / 16.0) << "slot " << j;

    EXPECT_EQ(Sprite_RotateTypeGet(0), SPRITE_ROTATE_WALL);
    EXPECT_EQ(Sprite_PointerGet(0)->flags, 0x100u);
    EXPECT_EQ(Sprite_HitscanGet(0), 1);
    EXPECT_EQ(Sprite_ClipDistanceGet(1), 8);
    EXPECT_EQ(Sprite_ClipDistanceGet(2), -1);
    EXPECT_EQ(Sprite_OffsetXGet(2), 253);
    EXPECT_EQ(Sprite_PosYGet(3), -4.0);
    EXPECT_EQ(Sprite_PosYGet(6), 8388608.0);
    EXPECT_EQ(Sprite_RotateTypeGet(3), SPRITE_ROTATE_FLOOR);
    EXPECT_EQ(Sprite_PointerGet(3)->flags, 0xFFFF8000u);
    EXPECT_EQ(Sprite_RotateTypeGet(4), SPRITE_ROTATE_FACE);
    EXPECT_EQ(Sprite_PointerGet(4)->flags, 0x1u);
    EXPECT_EQ(Sprite_AngleGet(5), 90.0);
    EXPECT_EQ(Sprite_AngleGet(4), -17.578125);
    EXPECT_EQ(Sprite_StatusGet(5), 2000);
    EXPECT_EQ(Sprite_StatusGet(4), -5);
    EXPECT_EQ(Sprite_OwnerGet(0), -1);
    EXPECT_EQ(Sprite_PosZGet(5), 20.0);
    EXPECT_EQ(Sprite_TextureGet(5), 40);
    EXPECT_EQ(Sprite_ShadeGet(5), -6);
    EXPECT_EQ(Sprite_PaletteGet(5), 5);
    EXPECT_EQ(Sprite_RepeatXGet(5), 10);
    EXPECT_EQ(Sprite_RepeatYGet(5), 20);
    EXPECT_EQ(Sprite_OffsetYGet(5), 30);
    EXPECT_EQ(Sprite_OwnerGet(5), 7);
    EXPECT_EQ(Sprite_VelocityXGet(5), 1);
    EXPECT_EQ(Sprite_VelocityYGet(5), -2);
    EXPECT_EQ(Sprite_VelocityZGet(5), 3);
    EXPECT_EQ(Sprite_LoTagGet(5), 4);
    EXPECT_EQ(Sprite_HiTagGet(5), -5);
    EXPECT_EQ(Sprite_ExtraGet(5), 6);

    const Bytes saved = Save();
    auto at = [&](size_t j) { return MapFixture_SpriteOffset(level, j); };
    EXPECT_EQ(Fixture_I16At(saved, at(0) + 12), 0x0110);
    EXPECT_EQ(I8At(saved, at(1) + 18), 32);
    EXPECT_EQ(I8At(saved, at(2) + 18), -4);
    EXPECT_EQ(I8At(saved, at(2) + 22), -3);
    EXPECT_EQ(Fixture_I32At(saved, at(3) + 8), 1024);
    EXPECT_EQ(Fixture_I32At(saved, at(6) + 8), INT32_MIN);
    EXPECT_EQ(Fixture_I16At(saved, at(3) + 12), static_cast<int16_t>(0x8020));
    EXPECT_EQ(Fixture_I16At(saved, at(4) + 12), 0x31);  // both bits kept while it stays a face sprite
    EXPECT_EQ(Fixture_I16At(saved, at(4) + 28), -100);
    EXPECT_EQ(Fixture_I16At(saved, at(4) + 26), -5);
    EXPECT_EQ(Fixture_I16At(saved, at(5) + 28), 512);
    EXPECT_EQ(Fixture_I16At(saved, at(5) + 26), 2000);
    EXPECT_EQ(saved[at(5) + 19], 0);  // filler
    // Changed values are written as the setters' units give them.
    Sprite_RotateTypeSet(4, SPRITE_ROTATE_WALL);
    Sprite_ClipDistanceSet(1, 9);
    Sprite_AngleSet(5, 45.0);
    const Bytes changed = Save();
    EXPECT_EQ(Fixture_I16At(changed, at(4) + 12), 0x11);
    EXPECT_EQ(I8At(changed, at(1) + 18), 36);
    EXPECT_EQ(Fixture_I16At(changed, at(5) + 28), 256);
}

// The writer cuts every scaled value toward zero: never rounds, never floors, never wraps.
TEST_F(MapFile, TheWriterCutsScaledValuesTowardZero) {
    struct Case {
        const char* what;
        // Changes one value in the loaded world, after the load and before the save, so that
        // values no level file could produce also reach the writer.
        std::function<void()> set;
        size_t offset;  // in the saved file of TwoRooms
        int width;      // bytes of the signed field
        int32_t expected;
    };
    const MapLevel level = TwoRooms();
    const size_t wall0 = MapFixture_WallOffset(level, 0);
    const size_t sector0 = MapFixture_SectorOffset(level, 0);
    const size_t sprite0 = MapFixture_SpriteOffset(level, 0);
    // The rows for the start position capture this lambda by reference, so it has to be declared
    // before the table and outlive the loop.
    auto startPos = [](double x, double y, double z) {
        Vector v = {x, y, z};
        Position_StartPosSet(&v);
    };
    // Expected values are the scaled ones with the fraction dropped: -62.55 * 16 = -1000.8 gives
    // -1000, and sprite height -1.999 * -256 = 511.744 gives 511. A sprite angle of 400 is 2275.56
    // steps and is saved as 2275, beyond one turn. Start angles are first brought into one turn:
    // 89.9 is 359.9 degrees past the zero heading, or 2047.4 steps, so it gives 2047 and not 0.
    const Case cases[] = {
        {"wall x -0.03", [] { Wall_PointXSet(0, -0.03); }, wall0, 4, 0},
        {"wall x -62.55", [] { Wall_PointXSet(0, -62.55); }, wall0, 4, -1000},
        {"wall z 62.55", [] { Wall_PointZSet(0, 62.55); }, wall0 + 4, 4, 1000},
        {"sprite x -0.05", [] { Sprite_PosGet(0)->x = -0.05; }, sprite0, 4, 0},
        {"sprite height 0.001", [] { Sprite_PosGet(0)->y = 0.001; }, sprite0 + 8, 4, 0},
        {"sprite height -1.999", [] { Sprite_PosGet(0)->y = -1.999; }, sprite0 + 8, 4, 511},
        {"sprite angle -1", [] { Sprite_AngleSet(0, -1.0); }, sprite0 + 28, 2, -5},
        {"sprite angle 400", [] { Sprite_AngleSet(0, 400.0); }, sprite0 + 28, 2, 2275},
        {"sprite clip distance -1", [] { Sprite_ClipDistanceSet(0, -1); }, sprite0 + 18, 1, -4},
        {"floor height -3", [] { Sector_HeightSet(0, SECTOR_FLOOR, -3); }, sector0 + 8, 4, 768},
        {"ceiling slope -6", [] { Sector_SlopeSet(0, SECTOR_CEILING, -6); }, sector0 + 18, 2, -96},
        {"start x -0.03", [&] { startPos(-0.03, 0.0, 0.0); }, 4, 4, 0},
        {"start z 62.55", [&] { startPos(0.0, 0.0, 62.55); }, 8, 4, 1000},
        // The start height is written from the start position only without a start sector.
        {"start height 1.999", [&] {
             // Sector 5 does not exist in this level of two. With an existing start sector the
             // height would be computed from that sector's floor, and the value set here would
             // have no effect.
             startPos(0.0, 1.999, 0.0);
             Sector_StartSectorSet(5);
         }, 12, 4, -511},
        {"start angle 45", [] { Position_StartAngleSet(45.0); }, 16, 2, 1792},
        {"start angle 89.9", [] { Position_StartAngleSet(89.9); }, 16, 2, 2047},
        {"start angle 90.1", [] { Position_StartAngleSet(90.1); }, 16, 2, 0},
    };
    for (const Case& c : cases) {
        // Each row starts from a freshly loaded level. This also undoes the start sector of 5 and
        // other changes made by the row before.
        ASSERT_EQ(Load(level), 1) << MAPFile_ErrorGet();
        c.set();
        const Bytes saved = Save();
        // Reads as many bytes as the field has, with sign. A wider read would mix in the
        // neighbouring field.
        const int32_t value = c.width == 4   ? Fixture_I32At(saved, c.offset)
                              : c.width == 2 ? Fixture_I16At(saved, c.offset)
                                             : I8At(saved, c.offset);
        EXPECT_EQ(value, c.expected) << c.what;
    }
}

// A red wall whose partner does not point back is rebuilt by nothing when the far room gets
// its heights; the wall pass after all sectors gives it the far floor.
TEST_F(MapFile, WallsAreBuiltAgainOnceEverySectorHasItsHeights) {
    MapLevel level = TwoRooms();
    // Eight world units above the floor of room 0, so the red wall has a lower piece with a height
    // that can be measured.
    level.sectors[1].floorZ = -8 * 256;
    // Both fields are cleared, so wall 7 is an ordinary one-sided wall and not a half-set link
    // that the loader would have to repair.
    level.walls[7].nextWall = -1;
    level.walls[7].nextSector = -1;
    ASSERT_EQ(Load(level), 1) << MAPFile_ErrorGet();
    const WallQuad& lower = Wall_PointerGet(1)->lowerQuad;
    // The lower piece spans from room 0's own floor at 0 to the far floor at 8. If wall 1 had been
    // built just once, before room 1 had its heights, the top corners would still be at the old
    // value.
    EXPECT_EQ(lower.corners[0].y, 0.0);
    EXPECT_EQ(lower.corners[1].y, 8.0);
    EXPECT_EQ(lower.corners[2].y, 0.0);
    EXPECT_EQ(lower.corners[3].y, 8.0);
}

// A sprite keeps the sector its record names wherever it stands; only a number that is not a
// sector of the level is repaired, by the filing rule, and named.
TEST_F(MapFile, ASpriteKeepsItsStoredSectorAndOnlyANumberPastTheLevelIsRepaired) {
    MapLevel level = TwoRooms();
    level.sprites[0].sector = 1;    // lies in room 0
    level.sprites[1].sector = 600;  // beyond the level's sectors, lies in room 1
    level.sprites[2].sector = -1;   // outside both rooms, 8 MAP units below room 0's far wall
    level.sprites[2].y = 1032;
    level.sprites.push_back(level.sprites[2]);
    level.sprites[3].sector = 1023;  // far from both rooms
    level.sprites[3].x = 5000;
    ASSERT_EQ(Load(level), 1) << MAPFile_ErrorGet();
    EXPECT_STREQ(MAPFile_WarningsGet(),
                 "sprite 1: sector 600 is not a sector of this level (it has 2); the sprite is in sector 1 now, the "
                 "sector its position lies in or next to\n"
                 "sprite 2: sector -1 is not a sector of this level (it has 2); the sprite is in sector 0 now, the "
                 "sector its position lies in or next to\n"
                 "sprite 3: sector 1023 is not a sector of this level (it has 2); the sprite is in sector 0 now, as "
                 "no sector holds its position or lies next to it");
    const int expected[] = {1, 1, 0, 0};
    for (int j = 0; j < 4; ++j) EXPECT_EQ(Sprite_SectorGet(j), expected[j]) << j;
    EXPECT_EQ(Sprite_SectorHeadSpriteGet(0), 3);
    EXPECT_EQ(Sprite_NextSpriteGet(3), 2);
    EXPECT_EQ(Sprite_SectorHeadSpriteGet(1), 1);
    EXPECT_EQ(Sprite_NextSpriteGet(1), 0);
    EXPECT_EQ(Sprite_SectorHeadSpriteGet(600), -1);
    // Only the repaired records differ from the file.
    const Bytes original = MapFixture_Build(level);
    const Bytes saved = Save();
    ASSERT_EQ(saved.size(), original.size());
    for (size_t i = 0; i < saved.size(); ++i) {
        const size_t sprite0 = MapFixture_SpriteOffset(level, 0);
        const bool repairedSector = i >= sprite0 + 44 && (i - sprite0) % 44 >= 24 && (i - sprite0) % 44 < 26;
        if (!repairedSector) {
            EXPECT_EQ(saved[i], original[i]) << "byte " << i;
        }
    }
}

// Levels made by hand are not always consistent: partners that do not point back, a next
// sector that does not own the next wall, two-wall sectors, a sprite far outside the
// sector it names. All of it loads and saves back byte for byte.
TEST_F(MapFile, AnInconsistentLevelInCanonicalFormSavesBackByteForByte) {
    MapLevel level = TwoRooms();
    MapSector sector;
    MapWall wall;
    sector.floorZ = 512;
    sector.ceilingZ = -8192;
    sector.floorStat = 0x2 | 0x40;
    sector.floorSlope = 160;
    sector.ceilingShade = -3;
    sector.visibility = 7;
    wall.shade = 4;
    wall.palette = 2;
    wall.maskTile = 9;
    wall.stat = 0x1 | 0x20;
    // Distinct values everywhere, so that any field read into or written from its neighbour shows.
    sector.ceilingStat = 0x4;
    sector.ceilingTile = 13;
    sector.floorTile = 14;
    sector.ceilingPalette = 5;
    sector.floorShade = 6;
    sector.floorPalette = 7;
    sector.ceilingPanningX = 8;
    sector.ceilingPanningY = 9;
    sector.floorPanningX = 10;
    sector.floorPanningY = 11;
    sector.loTag = 12;
    sector.hiTag = 15;
    sector.extra = 16;
    wall.tile = 17;
    wall.repeatX = 18;
    wall.repeatY = 19;
    wall.panningX = 20;
    wall.panningY = 21;
    wall.loTag = 22;
    wall.hiTag = 23;
    wall.extra = 24;
    const int thin = MapFixture_SectorAdd(&level, sector, {{3000, 0}, {3100, 0}}, {}, wall);  // two walls
    MapFixture_SectorAdd(&level, sector, {{4000, 0}, {5000, 0}, {5000, 800}, {4000, 800}}, {}, wall);
    level.walls[8].nextWall = 4;    // points at room 1's wall, which does not point back,
    level.walls[8].nextSector = 0;  // and names a sector that does not own it
    level.sprites[2].sector = 0;  // keeps its sector far outside it
    level.sprites[2].x = 9000;
    level.sprites[1].stat = 0x10 | 0x4;
    level.sprites[1].angle = -333;
    level.sprites[1].clipDistance = -8;
    MapSprite& all = level.sprites[1];
    all.z = -2561;
    all.tile = 25;
    all.shade = -26;
    all.palette = 27;
    all.repeatX = 28;
    all.repeatY = 29;
    all.offsetX = -30;
    all.offsetY = 31;
    all.owner = 32;
    all.velocityX = 33;
    all.velocityY = 34;
    all.velocityZ = 35;
    all.loTag = 36;
    all.hiTag = 37;
    all.extra = 38;
    level.sprites[0].status = 1000;
    level.startSector = 3;
    level.startAngle = 700;
    level.startZ = 512 - 40 * 256;
    ASSERT_EQ(level.sectors[thin].numWalls, 2);
    const Bytes original = MapFixture_Build(level);
    ASSERT_EQ(MAPFile_LoadMAP(Write(original).c_str()), 1) << MAPFile_ErrorGet();
    EXPECT_EQ(Sector_PointerGet(thin)->numWalls, 2);
    EXPECT_EQ(Save(), original);
}

// Walls counted by the file but in no sector's range are not read: they stay zero records
// and save as zeros.
TEST_F(MapFile, WallsInNoSectorsRangeStayZeroAndSaveAsZeros) {
    MapLevel level = TwoRooms();
    MapWall stray;
    stray.x = 5000;
    stray.tile = 9;
    stray.nextPoint = 9;
    stray.nextWall = 3;  // not checked: nothing follows it
    stray.nextSector = 1;
    // Two stray walls, numbers 8 and 9, after the last sector's range. Their links would be
    // refused or repaired in a wall that belongs to a sector.
    level.walls.push_back(stray);
    level.walls.push_back(stray);
    const Bytes original = MapFixture_Build(level);
    ASSERT_EQ(MAPFile_LoadMAP(Write(original).c_str()), 1) << MAPFile_ErrorGet();
    // The count from the file is kept, so the saved file has the same size and the sprites after
    // the walls keep their offsets.
    EXPECT_EQ(Wall_NumWallsGet(), 10);
    EXPECT_EQ(Wall_PointXGet(8), 0.0);
    EXPECT_EQ(Wall_TextureTopGet(9), 0);
    Bytes expected = original;
    // Clears exactly the bytes from the start of wall 8 to the end of wall 9, two records of 32
    // bytes. All other bytes must come back as they were.
    std::fill(expected.begin() + static_cast<long>(MapFixture_WallOffset(level, 8)),
              expected.begin() + static_cast<long>(MapFixture_WallOffset(level, 10)), 0);
    EXPECT_EQ(Save(), expected);
}

TEST_F(MapFile, AnEmptySectorWithNoFirstWallLoadsAndSavesBack) {
    MapLevel level = TwoRooms();
    MapSector empty;
    // A first wall of -1 is accepted because the sector has no walls to look up. The same number
    // in a sector that does have walls is refused.
    empty.firstWall = -1;
    empty.numWalls = 0;
    level.sectors.push_back(empty);
    const Bytes original = MapFixture_Build(level);
    ASSERT_EQ(MAPFile_LoadMAP(Write(original).c_str()), 1) << MAPFile_ErrorGet();
    EXPECT_EQ(Sector_NumSectorsGet(), 3);
    EXPECT_EQ(Sector_FirstWallGet(2), -1);
    EXPECT_EQ(Sector_PointerGet(2)->primCount, 0);
    EXPECT_EQ(Save(), original);
}

TEST_F(MapFile, LaterVersionsReadAsTheSameLayout) {
    MapLevel level = TwoRooms();
    level.version = 8;
    ASSERT_EQ(Load(level), 1) << MAPFile_ErrorGet();
    EXPECT_EQ(Wall_NumWallsGet(), 8);
    EXPECT_EQ(Fixture_I32At(Save(), 0), 8);  // written back as read
    MAPFile_UnloadMAP();
    EXPECT_EQ(Fixture_I32At(Save(), 0), 7);  // a new level is written as version 7
}

TEST_F(MapFile, PlainNamesComeFromTheArchiveUnlessALooseFileHasTheName) {
    MapLevel level = TwoRooms();
    EXPECT_EQ(MAPFile_LoadMAP("ROOMS.MAP"), 0);  // no archive open
    EXPECT_STREQ(MAPFile_ErrorGet(), "ROOMS.MAP was found neither on disk nor in the archive");
    // The level goes into an archive under a different file name, so at this point the plain name
    // can be found in the archive but not on disk.
    const std::string grp = Write(GrpFixture_Build({{"ROOMS.MAP", MapFixture_Build(level)}}), "rooms.grp");
    ASSERT_EQ(GRPFile_Open(grp.c_str()), 1);
    ASSERT_EQ(MAPFile_LoadMAP("ROOMS.MAP"), 1) << MAPFile_ErrorGet();
    EXPECT_EQ(Sector_NumSectorsGet(), 2);
    // Dropping the sprites makes the loose file differ from the archived one. A count of 0 after
    // the load then proves which of the two was read.
    level.sprites.clear();
    Write(MapFixture_Build(level), "ROOMS.MAP");  // in the working directory
    ASSERT_EQ(MAPFile_LoadMAP("ROOMS.MAP"), 1) << MAPFile_ErrorGet();
    EXPECT_EQ(Sprite_NumSpritesGet(), 0);
}

TEST_F(MapFile, UnloadEmptiesTheWorldAndKeepsTheStartSector) {
    MapLevel level = TwoRooms();
    // A value other than the 0 set by the fixture, so that a start sector that was kept can be
    // told from one that was reset.
    level.startSector = 1;
    ASSERT_EQ(Load(level), 1);
    MAPFile_UnloadMAP();
    EXPECT_EQ(Sector_NumSectorsGet(), 0);
    EXPECT_EQ(Wall_NumWallsGet(), 0);
    EXPECT_EQ(Sprite_NumSpritesGet(), 0);
    EXPECT_EQ(Sector_CurrentSectorGet(), -1);
    EXPECT_EQ(Sector_StartSectorGet(), 1);
    // The records are cleared too, not just the counts: wall 1 had x = 62.5 while the level was
    // loaded.
    EXPECT_EQ(Wall_PointXGet(1), 0.0);
}

// What a refused load must leave as it was.
std::vector<double> WorldSnapshot() {
    Vector pos;
    Position_PosGet(&pos);
    return {static_cast<double>(Sector_NumSectorsGet()), static_cast<double>(Wall_NumWallsGet()),
            static_cast<double>(Sprite_NumSpritesGet()), static_cast<double>(Sector_StartSectorGet()),
            static_cast<double>(Sector_CurrentSectorGet()), Wall_PointXGet(1), Wall_PointZGet(6),
            static_cast<double>(Sector_HeightGet(1, SECTOR_FLOOR)), pos.x, pos.y, pos.z, Position_AngleGet(),
            Sprite_PosXGet(2), static_cast<double>(Sector_PointerGet(0)->primCount)};
}

TEST_F(MapFile, EveryRefusalNamesItsReasonAndLeavesTheWorldAsItWas) {
    struct Case {
        const char* reason;
        std::function<void(MapLevel*)> edit;
        size_t keepBytes;  // cut the file to this many bytes; 0 keeps it whole
    };
    const Bytes good = MapFixture_Build(TwoRooms());
    static const Case cases[] = {
        {"the file ends after 10 bytes, inside the 20-byte header", [](MapLevel*) {}, 10},
        {"the file ends after 21 bytes, before the count of sectors", [](MapLevel*) {}, 21},
        {"the file ends after 493 bytes, but its 3 sprites need at least 494", [](MapLevel*) {}, 493},
        {"the file ends after 100 bytes, but its 2 sectors need at least 104", [](MapLevel*) {}, 100},
        {"this level has 1917 sectors; Morvane holds at most 1024", [](MapLevel* l) { l->sectorCount = 1917; }, 0},
        {"this level has 8193 walls; Morvane holds at most 8192", [](MapLevel* l) { l->wallCount = 8193; }, 0},
        {"this level has 8193 sprites; Morvane holds at most 8192", [](MapLevel* l) { l->spriteCount = 8193; }, 0},
        {"this level has -3 sectors; a count cannot be negative", [](MapLevel* l) { l->sectorCount = 65533; }, 0},
        {"this level has -1 sprites; a count cannot be negative", [](MapLevel* l) { l->spriteCount = 65535; }, 0},
        {"sector 1: walls 4 .. 12 are not walls of this level (it has 8)",
         [](MapLevel* l) { l->sectors[1].numWalls = 9; }, 0},
        {"sector 0: walls -1 .. 2 are not walls of this level (it has 8)",
         [](MapLevel* l) { l->sectors[0].firstWall = -1; }, 0},
        {"sector 1: wall count -1 is negative", [](MapLevel* l) { l->sectors[1].numWalls = -1; }, 0},
        {"sector 2: first wall 9000 lies outside the wall store (0 .. 8191)",
         [](MapLevel* l) {
             MapSector empty;
             empty.firstWall = 9000;
             l->sectors.push_back(empty);
         },
         0},
        {"wall 1: next point 5 is not a wall of sector 0 (walls 0 .. 3)",
         [](MapLevel* l) { l->walls[1].nextPoint = 5; }, 0},
        {"wall 1: next wall 8 is not a wall of this level (it has 8)", [](MapLevel* l) { l->walls[1].nextWall = 8; },
         0},
        {"wall 2: next sector 300 is not a sector of this level (it has 2)",
         [](MapLevel* l) { l->walls[2].nextSector = 300; }, 0},
        {"start sector 3000 lies outside the sector store (0 .. 1023)",
         [](MapLevel* l) {
             *l = MapLevel();
             l->startSector = 3000;
         },
         0},
        {"sprite 0: sector 1024 lies outside the sector store (0 .. 1023)",
         [](MapLevel* l) {
             *l = MapLevel();
             l->sprites.push_back(MapSprite());
             l->sprites[0].sector = 1024;
         },
         0},
    };
    MapLevel loaded = TwoRooms();
    loaded.sectors[1].floorZ = -2048;
    loaded.startAngle = 300;
    ASSERT_EQ(Load(loaded), 1);
    ASSERT_EQ(good.size(), 494u);
    const std::vector<double> before = WorldSnapshot();
    for (const Case& c : cases) {
        MapLevel level = TwoRooms();
        c.edit(&level);
        Bytes bytes = MapFixture_Build(level);
        if (c.keepBytes > 0) bytes.resize(c.keepBytes);
        EXPECT_EQ(MAPFile_LoadMAP(Write(bytes, "bad.map").c_str()), 0) << c.reason;
        EXPECT_STREQ(MAPFile_ErrorGet(), c.reason);
        EXPECT_EQ(WorldSnapshot(), before) << c.reason;
    }
    const std::string missing = dir.File("missing.map");
    EXPECT_EQ(MAPFile_LoadMAP(missing.c_str()), 0);
    EXPECT_EQ(MAPFile_ErrorGet(), missing + " was found neither on disk nor in the archive");
    EXPECT_EQ(WorldSnapshot(), before);
}

// ---- Repairs: inconsistencies that cannot lead outside the stores load, each named ----

TEST_F(MapFile, AHalfSetLinkLoadsAsAOneSidedWallAndIsNamed) {
    MapLevel level = TwoRooms();
    level.walls[2].nextWall = 5;   // next sector left at -1
    level.walls[7].nextWall = -1;  // next sector left at 0; wall 1 still names 7
    ASSERT_EQ(Load(level), 1) << MAPFile_ErrorGet();
    EXPECT_STREQ(MAPFile_ErrorGet(), "");
    // One line per repair in wall order, separated by a line break with none after the last. Each
    // line gives the values as they were in the file, since afterwards both are -1.
    EXPECT_STREQ(MAPFile_WarningsGet(),
                 "wall 2: next wall 5 and next sector -1 were not both set; the wall is one-sided now\n"
                 "wall 7: next wall -1 and next sector 0 were not both set; the wall is one-sided now");
    // Clearing both fields is the repair: a wall with just one of them set could be taken for a
    // red wall by code that looks at one field and for a one-sided wall by code that looks at the
    // other.
    EXPECT_EQ(Wall_NextWallGet(2), -1);
    EXPECT_EQ(Wall_NextSectorGet(2), -1);
    EXPECT_EQ(Wall_NextWallGet(7), -1);
    EXPECT_EQ(Wall_NextSectorGet(7), -1);
    EXPECT_EQ(Wall_NextWallGet(1), 7);  // a partner that does not name it back is kept as it is
    EXPECT_EQ(Wall_NextSectorGet(1), 1);
    // Saved, the repaired level loads again with nothing left to repair.
    const Bytes saved = Save();
    EXPECT_EQ(Fixture_I16At(saved, MapFixture_WallOffset(level, 2) + 10), -1);
    EXPECT_EQ(Fixture_I16At(saved, MapFixture_WallOffset(level, 7) + 12), -1);
    // The links were repaired in memory and so are saved in repaired form. The second load has
    // nothing to warn about, and a second save gives the same bytes.
    ASSERT_EQ(MAPFile_LoadMAP(Write(saved, "again.map").c_str()), 1) << MAPFile_ErrorGet();
    EXPECT_STREQ(MAPFile_WarningsGet(), "");
    EXPECT_EQ(Save(), saved);
}

TEST_F(MapFile, AStartSectorOutsideTheLevelBecomesTheSectorHoldingTheStartPosition) {
    struct Case {
        int16_t startSector;
        int32_t startX;
        int expected;
        const char* warning;
    };
    static const Case cases[] = {
        {2, 1500, 1,
         "start sector 2 is not a sector of this level (it has 2); the start sector is now 1, the sector holding the "
         "start position"},
        {964, 512, 0,
         "start sector 964 is not a sector of this level (it has 2); the start sector is now 0, the sector holding "
         "the start position"},
        {7, 5000, 0,
         "start sector 7 is not a sector of this level (it has 2); the start sector is now 0, as no sector holds the "
         "start position"},
    };
    for (const Case& c : cases) {
        MapLevel level = TwoRooms();
        level.sectors[1].floorZ = -2048;
        level.startSector = c.startSector;
        level.startX = c.startX;
        ASSERT_EQ(Load(level), 1) << MAPFile_ErrorGet();
        EXPECT_STREQ(MAPFile_WarningsGet(), c.warning);
        EXPECT_EQ(Sector_StartSectorGet(), c.expected) << c.startSector;
        EXPECT_EQ(Sector_CurrentSectorGet(), c.expected) << c.startSector;
        // The camera stands on the floor of the sector the start became.
        EXPECT_EQ(Position_PosYGet(), c.expected == 1 ? 48.0 : 40.0) << c.startSector;
        const Bytes saved = Save();
        EXPECT_EQ(Fixture_I16At(saved, 18), c.expected);
        ASSERT_EQ(MAPFile_LoadMAP(Write(saved, "again.map").c_str()), 1) << MAPFile_ErrorGet();
        EXPECT_STREQ(MAPFile_WarningsGet(), "");
    }
}

// -1 is no start sector: what an edited level whose start lies in no sector is saved with.
TEST_F(MapFile, ALevelWithoutAStartSectorLoadsAndSavesTheSame) {
    MapLevel level = TwoRooms();
    level.startSector = -1;
    level.startX = 1500;
    level.startZ = -3000;
    const Bytes original = MapFixture_Build(level);
    ASSERT_EQ(MAPFile_LoadMAP(Write(original).c_str()), 1) << MAPFile_ErrorGet();
    EXPECT_STREQ(MAPFile_WarningsGet(), "");
    EXPECT_EQ(Sector_StartSectorGet(), -1);
    EXPECT_EQ(Sector_CurrentSectorGet(), 1);  // the camera is in the room holding the start
    EXPECT_EQ(Position_PosYGet(), 3000.0 / 256.0);
    EXPECT_EQ(Save(), original);
    // Moved into no sector, the start is written at its own height, and loads back the same.
    Vector outside = {500.0, 12.0, 10.0};
    Position_StartPosSet(&outside);
    const Bytes moved = Save();
    EXPECT_EQ(Fixture_I32At(moved, 12), -12 * 256);
    ASSERT_EQ(MAPFile_LoadMAP(Write(moved, "moved.map").c_str()), 1) << MAPFile_ErrorGet();
    EXPECT_EQ(Sector_CurrentSectorGet(), -1);
    EXPECT_EQ(Save(), moved);
}

TEST_F(MapFile, WarningsAreResetByEveryLoad) {
    MapLevel repaired = TwoRooms();
    repaired.startSector = 5;
    ASSERT_EQ(Load(repaired), 1);
    EXPECT_STRNE(MAPFile_WarningsGet(), "");
    ASSERT_EQ(Load(TwoRooms()), 1);
    EXPECT_STREQ(MAPFile_WarningsGet(), "");
    ASSERT_EQ(Load(repaired), 1);
    // A refused load repairs nothing, and the warnings of the level before are gone with it.
    MapLevel refused = repaired;
    // The level has walls 0 .. 7, so this link is refused, while the bad start sector alone would
    // have been repaired. The level therefore has both a repair and a refusal in it.
    refused.walls[1].nextWall = 8;
    EXPECT_EQ(Load(refused), 0);
    EXPECT_STREQ(MAPFile_WarningsGet(), "");
    ASSERT_EQ(Load(repaired), 1);
    EXPECT_EQ(MAPFile_LoadMAP(dir.File("missing.map").c_str()), 0);
    EXPECT_STREQ(MAPFile_WarningsGet(), "");
}

TEST_F(MapFile, RepairsPastTheRoomOfTheWarningsAreCounted) {
    // 400 rooms with every red wall half set: a line for each, more than the warnings hold.
    MapLevel level = BigLevel_Build(400, 0);
    int halfSet = 0;
    for (MapWall& wall : level.walls) {
        if (wall.nextWall != -1) {
            // The next wall keeps its number and only the next sector is cleared, which makes each
            // red wall a half-set link.
            wall.nextSector = -1;
            halfSet++;
        }
    }
    // With fewer repairs than fit, there would be no closing line to test, so the premise is
    // asserted first.
    ASSERT_GT(halfSet, 1000);
    ASSERT_EQ(Load(level), 1) << MAPFile_ErrorGet();
    const std::string warnings = MAPFile_WarningsGet();
    EXPECT_LT(warnings.size(), 16384u);
    const size_t lastBreak = warnings.rfind('\n');
    ASSERT_NE(lastBreak, std::string::npos);
    const std::string last = warnings.substr(lastBreak + 1);
    // The last line is the summary and has no break after it, so the number of breaks equals the
    // number of repairs listed before it. Listed and counted repairs together must give halfSet.
    const int listed = static_cast<int>(std::count(warnings.begin(), warnings.end(), '\n'));
    EXPECT_EQ(last, "and " + std::to_string(halfSet - listed) + " more repairs");
    // A search from the back limited to position 0 tests whether the text starts with "wall ". It
    // shows that the first lines were kept and the later ones dropped.
    EXPECT_EQ(warnings.rfind("wall ", 0), 0u);
    // The limit applies to the text alone: walls whose repair is no longer listed are repaired all
    // the same.
    for (int w = 0; w < Wall_NumWallsGet(); ++w) EXPECT_EQ(Wall_NextWallGet(w), -1) << w;
}

// Deleting the first of three rooms used to leave a start sector past the level and a wall
// naming its partner with next sector -1 (its next sector named the deleted room): a file the
// loader refused. Edited levels save to files that load with nothing to repair.
TEST_F(MapFile, ALevelEditedAfterLoadingSavesToAFileThatLoadsAsItIs) {
    MapLevel level = TwoRooms();
    MapSector sector;
    MapWall wall;
    MapFixture_SectorAdd(&level, sector, {{2048, 0}, {3072, 0}, {3072, 1024}, {2048, 1024}}, {}, wall);
    // The links made by TwoRooms are cleared first so that the call below finds both shared edges
    // anew and returns 2: walls 1 / 7 and walls 5 / 11.
    for (MapWall& w : level.walls) w.nextWall = w.nextSector = -1;
    ASSERT_EQ(MapFixture_RedWallsLink(&level), 2);
    ASSERT_EQ(level.walls[11].nextWall, 5);
    level.walls[11].nextSector = 0;  // names room 1's wall, but room 0 as the sector behind it
    level.startSector = 2;
    level.startX = 2500;
    ASSERT_EQ(Load(level), 1) << MAPFile_ErrorGet();
    // A next sector that exists but does not own the next wall is loaded as it is, without a
    // warning. The mismatch is thus still there when the sector is deleted.
    EXPECT_STREQ(MAPFile_WarningsGet(), "");
    Edit_DeleteSector(0);
    // Room 0 and its walls 0 .. 3 are gone, so sector 2 has become sector 1 and wall 11 has become
    // wall 7. That wall named the deleted room as its next sector, so both of its link fields must
    // be cleared, not just that one.
    EXPECT_EQ(Sector_StartSectorGet(), 1);
    EXPECT_EQ(Wall_NextWallGet(7), -1);
    EXPECT_EQ(Wall_NextSectorGet(7), -1);
    const Bytes saved = Save();
    ASSERT_EQ(MAPFile_LoadMAP(Write(saved, "edited.map").c_str()), 1) << MAPFile_ErrorGet();
    EXPECT_STREQ(MAPFile_WarningsGet(), "");
    EXPECT_EQ(Sector_StartSectorGet(), 1);
    // Saving what was just loaded gives the same bytes, so the edit left nothing in memory that a
    // load would change.
    EXPECT_EQ(Save(), saved);
}

// Found by the soak run (DEMO1.MAP, seeds 3 to 7: a floor key over the start sector, then a save).
TEST_F(MapFile, AStartSectorWhoseFloorChangedSavesLoadsAndSavesToTheSameBytes) {
    MapLevel level = TwoRooms();
    ASSERT_EQ(Load(level), 1) << MAPFile_ErrorGet();
    Sector_HeightSet(0, SECTOR_FLOOR, Sector_HeightGet(0, SECTOR_FLOOR) + 24);
    const Bytes saved = Save();
    // The start height follows the new floor: 24 + 40 = 64 units up, or -16384 in the file.
    // Writing the height stored at load time, 40 units, would make the second save differ from the
    // first.
    EXPECT_EQ(Fixture_I32At(saved, 12), -(24 + 40) * 256);
    ASSERT_EQ(MAPFile_LoadMAP(Write(saved, "edited.map").c_str()), 1) << MAPFile_ErrorGet();
    EXPECT_EQ(Position_PosYGet(), 64.0);
    EXPECT_EQ(Save(), saved);
}

TEST_F(MapFile, AnEmptyLevelLoadsWithTheCameraFortyUnitsUp) {
    MapLevel level;
    // There is no sector to choose instead, so the number is kept without a repair and saved back
    // as 5.
    level.startSector = 5;
    level.startX = 160;
    level.startZ = -40 * 256;
    ASSERT_EQ(Load(level), 1) << MAPFile_ErrorGet();
    EXPECT_EQ(Sector_NumSectorsGet(), 0);
    EXPECT_EQ(Sector_StartSectorGet(), 5);
    EXPECT_EQ(Sector_CurrentSectorGet(), -1);  // no sector holds the camera
    EXPECT_EQ(Position_PosXGet(), 10.0);
    // Without a start sector there is no floor to add, so the eye is at 40, and the file's -40 *
    // 256 is what the writer produces for it.
    EXPECT_EQ(Position_PosYGet(), 40.0);
    EXPECT_EQ(Save(), MapFixture_Build(level));
}

TEST_F(MapFile, SpecialFilesAreRefusedAsNotRegularWithoutWaiting) {
    const std::string fifo = dir.File("pipe.map");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(mkdir(dir.File("folder.map").c_str(), 0700), 0);
    ASSERT_EQ(symlink("/dev/zero", dir.File("zero.map").c_str()), 0);
    const std::string names[] = {fifo, dir.File("folder.map"), "/dev/zero", dir.File("zero.map")};
    for (const std::string& name : names) {
        EXPECT_EQ(MAPFile_LoadMAP(name.c_str()), 0) << name;
        EXPECT_EQ(MAPFile_ErrorGet(), name + " is not a regular file");
    }
    EXPECT_EQ(MAPFile_LoadMAP(dir.File("none.map").c_str()), 0);
    EXPECT_EQ(MAPFile_ErrorGet(), dir.File("none.map") + " was found neither on disk nor in the archive");
}

std::vector<std::string> DirectoryEntries(const std::string& path) {
    std::vector<std::string> names;
    DIR* d = opendir(path.c_str());
    // A directory that cannot be opened gives an empty list: the loop then starts with a null
    // entry and ends at once.
    for (dirent* e = d != nullptr ? readdir(d) : nullptr; e != nullptr; e = readdir(d)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    if (d != nullptr) closedir(d);
    // readdir gives no particular order, so the names are sorted to be comparable with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(MapFile, AFailedSaveLeavesTheOldFileIntactAndNoTemporaryFile) {
    ASSERT_EQ(Load(TwoRooms()), 1);
    const Bytes old(300, 0xAB);
    const std::string target = Write(old, "old.map");
    // A file size limit makes the write fail part-way, whoever runs the test.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int result = MAPFile_SaveMAP(target.c_str());
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(std::string(MAPFile_ErrorGet()).rfind("writing " + target + " failed: ", 0), 0u) << MAPFile_ErrorGet();
    EXPECT_EQ(Fixture_FileRead(target), old);

    const std::string nowhere = dir.File("no-such-dir/level.map");
    EXPECT_EQ(MAPFile_SaveMAP(nowhere.c_str()), 0);
    EXPECT_EQ(std::string(MAPFile_ErrorGet()).rfind("cannot create a temporary file beside " + nowhere, 0), 0u);
    // Only a regular file is replaced: never a folder, a FIFO or a device, nor one behind a link.
    ASSERT_EQ(mkdir(dir.File("folder.map").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(dir.File("pipe.map").c_str(), 0600), 0);
    ASSERT_EQ(symlink("pipe.map", dir.File("link.map").c_str()), 0);
    const std::string specials[] = {"folder.map", "pipe.map", "link.map"};
    for (const std::string& special : specials) {
        EXPECT_EQ(MAPFile_SaveMAP(dir.File(special).c_str()), 0) << special;
        const std::string error = MAPFile_ErrorGet();
        const std::string reason = " is not a regular file";
        EXPECT_TRUE(error.size() > reason.size() && error.compare(error.size() - reason.size(), reason.size(), reason) == 0)
            << error;
    }
    struct stat fifo;
    ASSERT_EQ(lstat(dir.File("pipe.map").c_str(), &fifo), 0);
    EXPECT_TRUE(S_ISFIFO(fifo.st_mode));
    EXPECT_EQ(DirectoryEntries(dir.dir.path),
              (std::vector<std::string>{"folder.map", "level.map", "link.map", "old.map", "pipe.map"}));

    // A save that succeeds replaces the file and keeps its permission bits.
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    EXPECT_EQ(MAPFile_SaveMAP(target.c_str()), 1) << MAPFile_ErrorGet();
    EXPECT_STREQ(MAPFile_ErrorGet(), "");
    EXPECT_EQ(Fixture_FileRead(target), MapFixture_Build(TwoRooms()));
    struct stat info;
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(MapFile, SavingThroughASymbolicLinkReplacesTheFileItNamesAndKeepsTheLink) {
    ASSERT_EQ(Load(TwoRooms()), 1);
    ASSERT_EQ(mkdir(dir.File("levels").c_str(), 0755), 0);
    // The real file is in another directory than the link, so it matters where the temporary file
    // is put and which name is replaced.
    const std::string real = Write(Bytes(300, 0xAB), "levels/real.map");
    const std::string link = dir.File("link.map");
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
    EXPECT_EQ(MAPFile_SaveMAP(link.c_str()), 1) << MAPFile_ErrorGet();
    struct stat info;
    // lstat describes the link itself, while stat would follow it and report a regular file even
    // if the link had been kept.
    ASSERT_EQ(lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(Fixture_FileRead(real), MapFixture_Build(TwoRooms()));
    // The directory of the real file must hold nothing but that file once the save is done.
    EXPECT_EQ(DirectoryEntries(dir.File("levels")), (std::vector<std::string>{"real.map"}));
}

// A temporary file of an earlier save, its age set by hand.
void TempPlant(const std::string& path, double ageSeconds) {
    ASSERT_EQ(Fixture_FileWrite(path, Bytes(10, 0x11)), 1);
    struct timespec times[2];
    times[0].tv_sec = time(nullptr) - static_cast<time_t>(ageSeconds);
    times[0].tv_nsec = 0;
    times[1] = times[0];
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST_F(MapFile, TemporaryFilesOfKilledSavesAreRemovedByTheNextSaveToTheirTarget) {
    ASSERT_EQ(Load(TwoRooms()), 1);
    const std::string target = Write(Bytes(300, 0xAB), "level.map");
    pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    const std::string dead = std::to_string(child);
    const std::string self = std::to_string(getpid());
    static const struct {
        const char* name;  // beside the target; PID is a process that has ended, SELF this one
        double age;        // seconds since it was last written
        int removed;
    } cases[] = {
        {"level.map.save-DEAD-0", 120, 1},
        {"level.map.fix-DEAD-3", 120, 1},    // a repaired copy's temporary: ours as well
        {"level.map.save-DEAD-1", 30, 0},    // too young: it may still be written
        {"level.map.save-1-0", 120, 0},      // its process runs and started before it was written
        {"level.map.save-SELF-0", 120, 1},   // this process started after it: the number was reused
        {"level.map.save-DEAD-x", 120, 0},   // not a name of ours
        {"level.map.saveDEAD-0", 120, 0},
        {"level.map.bak-DEAD-0", 120, 0},
        {"other.map.save-DEAD-0", 120, 0},   // another target's
        {"level.map.save-DEAD-0-1", 120, 0},
    };
    std::vector<std::string> kept = {"level.map"};
    for (const auto& c : cases) {
        std::string name = c.name;
        for (auto [mark, value] : {std::pair<std::string, std::string>{"DEAD", dead}, {"SELF", self}}) {
            size_t at = name.find(mark);
            if (at != std::string::npos) name.replace(at, mark.size(), value);
        }
        TempPlant(dir.File(name), c.age);
        if (!c.removed) kept.push_back(name);
    }
    // A link of such a name is not ours to remove, whatever it names.
    const std::string link = "level.map.save-" + dead + "-7";
    ASSERT_EQ(symlink("level.map", dir.File(link).c_str()), 0);
    kept.push_back(link);
    ASSERT_EQ(MAPFile_SaveMAP(target.c_str()), 1) << MAPFile_ErrorGet();
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(DirectoryEntries(dir.dir.path), kept);
    EXPECT_EQ(Fixture_FileRead(target), MapFixture_Build(TwoRooms()));
}

}  // namespace
