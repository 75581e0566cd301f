// Sprites resting on a floor or hanging from a ceiling move with it: through the 3D view's keys
// and Sector Info, on the whole program running on the scripted window layer. Each change moves
// exactly the sprites that rest on the changed surface, keeps them where they were on it, is one
// undo step with the surface, and the saved file differs only in those records.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/infofill.h"
#include "dialogs/sectorinfo.h"
#include "model/history.h"
#include "model/input.h"
#include "model/model.h"
#include "model/step.h"
#include "model/refusal.h"
#include "model/resting.h"
#include "morvane/morvane.h"
#include "shell/command.h"
#include "shell/file.h"
#include "shell/tables.h"
#include "support/app_fixture.h"
#include "support/world_dump.h"
#include "view3d/picking.h"
#include "view3d/propertykeys.h"

namespace {

constexpr int MAP_PER_WORLD = 16;   // MAP units per horizontal world unit
constexpr int MAP_PER_HEIGHT = 256;  // MAP units per world unit of height
constexpr int16_t STAT_WALL = 0x10;
constexpr int16_t STAT_FLOOR = 0x20;

std::vector<MapPoint> Loop(std::initializer_list<std::pair<int, int>> points) {
    std::vector<MapPoint> loop;
    for (const auto& p : points) loop.push_back(MapPoint{p.first * MAP_PER_WORLD, p.second * MAP_PER_WORLD});
    return loop;
}

MapSprite SpriteAt(int x, int z, double height, int sector, int16_t stat) {
    MapSprite sprite;
    sprite.x = x * MAP_PER_WORLD;
    sprite.y = z * MAP_PER_WORLD;
    sprite.z = static_cast<int32_t>(std::lround(-height * MAP_PER_HEIGHT));
    sprite.sector = static_cast<int16_t>(sector);
    sprite.stat = stat;
    sprite.tile = 1;
    sprite.repeatY = 32;  // shorter than the rooms: no sprite touches both floor and ceiling
    return sprite;
}

// The sprites of the level and which surface of room A each rests on.
enum Rests { ON_NOTHING, ON_FLOOR, ON_CEILING };
struct SpriteRow {
    const char* what;
    Rests rests;
};
const SpriteRow spriteRows[] = {
    {"a face sprite standing on A's floor", ON_FLOOR},
    {"a floor sprite lying on A's floor", ON_FLOOR},
    {"a face sprite floating 10 units above A's floor", ON_NOTHING},
    {"a wall sprite half a unit above A's floor", ON_FLOOR},
    {"a face sprite standing on B's floor", ON_NOTHING},
    {"a floor sprite on A's ceiling", ON_CEILING},
    {"a face sprite hanging from A's ceiling (placed after loading)", ON_CEILING},
};
constexpr int HANGING = 6;

// Room A (0 .. 256 square, floor 0, ceiling 64) and room B east of it (floor 16, ceiling 48),
// joined; the start is in B, so A's floor leaves the header alone.
MapLevel RestingLevel() {
    MapLevel level;
    MapSector room;
    room.ceilingZ = -64 * MAP_PER_HEIGHT;
    room.floorTile = 2;
    room.ceilingTile = 3;
    MapWall wall;
    wall.tile = 4;
    MapFixture_SectorAdd(&level, room, Loop({{0, 0}, {256, 0}, {256, 256}, {0, 256}}), {}, wall);
    room.floorZ = -16 * MAP_PER_HEIGHT;
    room.ceilingZ = -48 * MAP_PER_HEIGHT;
    MapFixture_SectorAdd(&level, room, Loop({{256, 0}, {512, 0}, {512, 256}, {256, 256}}), {}, wall);
    MapFixture_RedWallsLink(&level);
    level.sprites = {SpriteAt(64, 64, 0, 0, 0),         SpriteAt(96, 64, 0, 0, STAT_FLOOR),
                     SpriteAt(128, 64, 10, 0, 0),       SpriteAt(160, 64, 0.5, 0, STAT_WALL),
                     SpriteAt(384, 64, 16, 1, 0),       SpriteAt(64, 192, 64, 0, STAT_FLOOR),
                     SpriteAt(192, 192, 20, 0, 0)};
    level.startX = 384 * MAP_PER_WORLD;
    level.startY = 128 * MAP_PER_WORLD;
    level.startSector = 1;
    return level;
}

class EditorResting : public AppTest {
public:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_EQ(Fixture_FileWrite(dir.File("resting.map"), MapFixture_Build(RestingLevel())), 1);
        ASSERT_EQ(Start(), 1);
        Load();
    }

    // The level freshly loaded, the hanging sprite lifted until its top touches A's ceiling.
    void Load() {
        ASSERT_EQ(File_MapLoad(dir.File("resting.map")), 1);
        Command_Dispatch(COMMAND_MODE_3D);
        App_Frame();
        Vector pos = *Sprite_PosGet(HANGING);
        pos.y = 64.0 - Top(HANGING) + pos.y;
        Sprite_PosSet(HANGING, &pos);
        ASSERT_EQ(Resting_SpriteRestsGet(HANGING, 0, SECTOR_CEILING), 1);
        Step_HistoryClear();
        Model_ModifiedSet(0);
        Refusal_Clear();
    }

    // A property key pressed once with the given surface of room A picked.
    void KeyOver(int key, int kind) {
        Pick_Set(0, -1, kind);
        Input_LiveKeySet(key, 1);
        Input_KeyboardPoll();
        PropertyKeys_Step();
        Input_LiveKeySet(key, 0);
        Input_KeyboardPoll();
        Step_FrameEnd();
    }

    void Typed(int id, const char* text) {
        SectorInfo_ValueApply(0, id, text);
        Info_BoxEditEnd();
    }

    static double Top(int sprite) {
        double top = Sprite_PosYGet(sprite);
        for (const Vector& corner : Sprite_PointerGet(sprite)->corners) top = std::fmax(top, corner.y);
        return top;
    }

    // How far each sprite lies from the surface of A it rests on (its own height when none).
    static std::vector<double> Gaps() {
        std::vector<double> gaps;
        for (int i = 0; i < static_cast<int>(std::size(spriteRows)); i++) {
            const double x = Sprite_PosXGet(i);
            const double z = Sprite_PosZGet(i);
            const Sprite* s = Sprite_PointerGet(i);
            switch (spriteRows[i].rests) {
                case ON_FLOOR: gaps.push_back(Sprite_PosYGet(i) - Sector_FloorYPosGet(0, x, z)); break;
                case ON_CEILING:
                    gaps.push_back((s->rotateType == SPRITE_ROTATE_FLOOR ? Sprite_PosYGet(i) : Top(i)) -
                                   Sector_CeilingYPosGet(0, x, z));
                    break;
                default: gaps.push_back(Sprite_PosYGet(i)); break;
            }
        }
        return gaps;
    }

    Bytes Saved() {
        const std::string path = dir.File("saved.map");
        EXPECT_EQ(MAPFile_SaveMAP(path.c_str()), 1) << MAPFile_ErrorGet();
        return Fixture_FileRead(path);
    }
};

struct EditRow {
    const char* name;
    Rests surface;  // the surface of A the edit changes
    std::function<void(EditorResting*)> apply;
};

}  // namespace

// Each edit of a height or slope of A: the sprites on that surface keep their place on it, all
// others stay; the edit and the moves are one step, undone together; the file changes only in A's
// record and the records of the sprites that moved.
TEST_F(EditorResting, SpritesOnTheChangedSurfaceMoveWithItInTheSameStep) {
    const std::vector<EditRow> rows = {
        {"Insert over the floor", ON_FLOOR, [](EditorResting* t) { t->KeyOver(KEY_INSERT, PICK_FLOOR); }},
        {"Delete over the ceiling", ON_CEILING, [](EditorResting* t) { t->KeyOver(KEY_DELETE, PICK_CEILING); }},
        {"] over the floor", ON_FLOOR, [](EditorResting* t) { t->KeyOver(KEY_BRACKET_CLOSE, PICK_FLOOR); }},
        {"[ over the ceiling", ON_CEILING, [](EditorResting* t) { t->KeyOver(KEY_BRACKET_OPEN, PICK_CEILING); }},
        {"Sector Info's floor height", ON_FLOOR, [](EditorResting* t) { t->Typed(SECTORINFO_FLOOR_HEIGHT, "-40"); }},
        {"Sector Info's floor slope", ON_FLOOR, [](EditorResting* t) { t->Typed(SECTORINFO_FLOOR_SLOPE, "96"); }},
        {"Sector Info's ceiling height", ON_CEILING,
         [](EditorResting* t) { t->Typed(SECTORINFO_CEILING_HEIGHT, "200"); }},
        {"Sector Info's ceiling slope", ON_CEILING,
         [](EditorResting* t) { t->Typed(SECTORINFO_CEILING_SLOPE, "-64"); }},
    };
    const MapLevel level = RestingLevel();
    for (const EditRow& row : rows) {
        SCOPED_TRACE(row.name);
        Load();
        const WorldDump before = WorldDump_Take(true);
        const Bytes savedBefore = Saved();
        const std::vector<double> gapsBefore = Gaps();
        std::vector<double> heightsBefore;
        for (size_t i = 0; i < std::size(spriteRows); i++) heightsBefore.push_back(Sprite_PosYGet(static_cast<int>(i)));

        row.apply(this);
        EXPECT_EQ(Refusal_CountGet(), 0) << Refusal_LastGet();
        EXPECT_EQ(History_StepCountGet(), 1);
        const std::vector<double> gapsAfter = Gaps();
        const Bytes savedAfter = Saved();
        ASSERT_EQ(savedAfter.size(), savedBefore.size());
        std::vector<int> changedSprites;
        for (size_t i = 0; i < std::size(spriteRows); i++) {
            SCOPED_TRACE(spriteRows[i].what);
            const int index = static_cast<int>(i);
            const bool moves = spriteRows[i].rests == row.surface;
            EXPECT_NEAR(gapsAfter[i], gapsBefore[i], 1e-6);
            EXPECT_EQ(Sprite_PosYGet(index) != heightsBefore[i], moves);
            if (moves) changedSprites.push_back(index);
        }
        // Bytes outside A's record and the moved sprites' records are as they were.
        std::vector<std::pair<size_t, size_t>> allowed = {{MapFixture_SectorOffset(level, 0), 40}};
        for (int i : changedSprites) allowed.push_back({MapFixture_SpriteOffset(level, static_cast<size_t>(i)), 44});
        for (size_t b = 0; b < savedAfter.size(); b++) {
            if (savedAfter[b] == savedBefore[b]) continue;
            bool inside = false;
            for (const auto& range : allowed) inside = inside || (b >= range.first && b < range.first + range.second);
            EXPECT_TRUE(inside) << "byte " << b << " changed";
        }

        Command_Dispatch(COMMAND_UNDO);
        EXPECT_EQ(WorldDump_Difference(before, WorldDump_Take(true)), "");
        EXPECT_TRUE(Saved() == savedBefore);
    }
}

// A change that would carry a resting sprite past the heights a file holds is refused whole.
TEST_F(EditorResting, AChangeThatWouldCarryASpriteOutOfTheFilesRangeIsRefused) {
    const WorldDump before = WorldDump_Take(true);
    EXPECT_EQ(SectorInfo_ValueApply(0, SECTORINFO_FLOOR_HEIGHT, "8388608"), INFO_VALUE_REFUSED);
    Info_BoxEditEnd();
    EXPECT_NE(Refusal_LastGet().find("Sprite 0 rests on this floor"), std::string::npos) << Refusal_LastGet();
    EXPECT_EQ(WorldDump_Difference(before, WorldDump_Take(true)), "");
    EXPECT_EQ(Model_ModifiedGet(), 0);
    // Without that sprite on it the same height is taken.
    EXPECT_EQ(SectorInfo_ValueApply(1, SECTORINFO_FLOOR_HEIGHT, "8388607"), INFO_VALUE_APPLIED);
    Info_BoxEditEnd();
    EXPECT_EQ(Sprite_PosYGet(4), 8388607.0);
}
