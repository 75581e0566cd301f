// Finding records: the filters over each kind and field, the picked-sector scope, replacing as
// one undo step within the field ranges, the tag index with the lowest free tags, and going to a
// record (selection and camera), on a small level whose records carry known values.
#include "support/editmode_world.h"

#include <algorithm>

#include "find/find.h"
#include "find/findlist.h"
#include "find/goto.h"
#include "find/tags.h"
#include "find/tilebrowser.h"
#include "model/step.h"
#include "model/refusal.h"
#include "model/history.h"
#include "model/selection.h"
#include "view3d/placement.h"
#include "model/model.h"
#include "shell/command.h"

namespace {

// Three rooms of 256 x 256 side by side from x 0 (walls 0 .. 3, 4 .. 7, 8 .. 11), red pairs 1 / 7
// and 5 / 11. Room 0: floor tile 10, ceiling tile 11, lotag 25; room 1: floor and ceiling tile
// 10, hitag 3, floor shade -8, parallax ceiling (stat bit 0); room 2: floor 12, ceiling 13, lotag
// 1. Every wall has tile 20 except wall 2 (tile 10, lotag 25); wall 6 has mask tile 10 (one-sided:
// not shown); wall 7
// swaps its bottom (takes wall 1's). Sprite 0 in room 0 (tile 10, lotag 25, palette 4), sprite 1 at
// (640, 64) in room 2 (tile 30, hitag 1), sprite 2 in room 1 (tile 30, lotag 2).
MapLevel Rooms() {
    MapLevel level;
    MapWall wall;
    wall.tile = 20;
    const struct {
        int16_t floorTile, ceilingTile, loTag, hiTag;
        int8_t floorShade;
        int16_t ceilingStat;
    } rooms[] = {{10, 11, 25, 0, 0, 0}, {10, 10, 0, 3, -8, 1}, {12, 13, 1, 0, 0, 0}};
    for (int room = 0; room < 3; room++) {
        MapSector sector;
        sector.floorTile = rooms[room].floorTile;
        sector.ceilingTile = rooms[room].ceilingTile;
        sector.loTag = rooms[room].loTag;
        sector.hiTag = rooms[room].hiTag;
        sector.floorShade = rooms[room].floorShade;
        sector.ceilingStat = rooms[room].ceilingStat;
        double x = 256.0 * room;
        MapFixture_SectorAdd(&level, sector, MapLoop({{x, 0}, {x + 256, 0}, {x + 256, 256}, {x, 256}}), {}, wall);
    }
    MapFixture_RedWallsLink(&level);
    level.walls[2].tile = 10;
    level.walls[2].loTag = 25;
    level.walls[6].maskTile = 10;
    level.walls[7].stat = 2;  // swap bottom: its lower piece shows wall 1's tile
    level.startX = 128 * MAP_PER_WORLD;
    level.startY = 128 * MAP_PER_WORLD;
    MapSprite a = MapSpriteAt(64, 64, 0);
    a.tile = 10, a.loTag = 25, a.palette = 4;
    MapSprite b = MapSpriteAt(640, 64, 2);
    b.tile = 30, b.hiTag = 1;
    MapSprite c = MapSpriteAt(300, 200, 1);
    c.tile = 30, c.loTag = 2;
    level.sprites = {a, b, c};
    return level;
}

class Find : public EditModeWorld {
protected:
    void SetUp() override {
        EditModeWorld::SetUp();
        ASSERT_EQ(Step_Init(), 1);
        Load(Rooms());
        Step_HistoryClear();
        Refusal_Clear();
        FindList_Forget();  // no search of an earlier test in the same process
    }
    void TearDown() override {
        Step_DeInit();
        EditModeWorld::TearDown();
    }
};

FindQuery Level(int kind, int field, long long value) { return FindQuery{kind, field, value, FIND_IN_LEVEL, -1}; }

}  // namespace

TEST_F(Find, EachFilterFindsTheRecordsWhoseFieldHoldsTheValue) {
    static const struct {
        FindQuery query;
        std::vector<int> found;
    } cases[] = {
        // A texture matches on any of the record's tiles.
        {Level(FIND_SECTORS, FIND_TEXTURE, 10), {0, 1}},
        {Level(FIND_SECTORS, FIND_TEXTURE, 13), {2}},
        {Level(FIND_WALLS, FIND_TEXTURE, 10), {2}},
        {Level(FIND_WALLS, FIND_TEXTURE, 20), {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {Level(FIND_SPRITES, FIND_TEXTURE, 30), {1, 2}},
        {Level(FIND_SECTORS, FIND_LOTAG, 25), {0}},
        {Level(FIND_WALLS, FIND_LOTAG, 25), {2}},
        {Level(FIND_SPRITES, FIND_LOTAG, 25), {0}},
        {Level(FIND_SECTORS, FIND_HITAG, 3), {1}},
        {Level(FIND_SPRITES, FIND_HITAG, 1), {1}},
        {Level(FIND_SECTORS, FIND_SHADE, -8), {1}},
        {Level(FIND_SPRITES, FIND_PALETTE, 4), {0}},
        // Flags: every bit asked for is set, on either surface.
        {Level(FIND_SECTORS, FIND_FLAGS, 1), {1}},
        {Level(FIND_SECTORS, FIND_FLAGS, 3), {}},
        {Level(FIND_SECTORS, FIND_NUMBER, 2), {2}},
        {Level(FIND_WALLS, FIND_NUMBER, 12), {}},
        // Sprite slots not in use are never found, even by number.
        {Level(FIND_SPRITES, FIND_NUMBER, 3), {}},
        {Level(FIND_SPRITES, FIND_SHADE, 0), {0, 1, 2}},
        // The picked sector: itself, its walls, the sprites filed under it.
        {FindQuery{FIND_WALLS, FIND_TEXTURE, 20, FIND_IN_PICK, 1}, {4, 5, 6, 7}},
        {FindQuery{FIND_SPRITES, FIND_TEXTURE, 30, FIND_IN_PICK, 2}, {1}},
        {FindQuery{FIND_SECTORS, FIND_TEXTURE, 10, FIND_IN_PICK, 2}, {}},
        {FindQuery{FIND_SECTORS, FIND_TEXTURE, 10, FIND_IN_PICK, -1}, {}},
        {FindQuery{7, FIND_TEXTURE, 10, FIND_IN_LEVEL, -1}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Find_Run(c.query), c.found) << Find_KindNameGet(c.query.kind) << " " << Find_FieldNameGet(c.query.field)
                                              << " " << c.query.value << " scope " << c.query.scope;
    }
}

TEST_F(Find, ABrokenWallRangeIsSearchedWithoutReadingOutsideTheStores) {
    Sector_PointerGet(1)->firstWall = -5000;
    Sector_PointerGet(1)->numWalls = 30000;
    EXPECT_EQ(Find_Run(FindQuery{FIND_WALLS, FIND_TEXTURE, 20, FIND_IN_PICK, 1}), (std::vector<int>{0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    double x = 0.0, z = 0.0;
    int sector = -1;
    EXPECT_EQ(GoTo_TargetGet(FIND_SECTORS, 1, &x, &z, &sector), 1);
}

TEST_F(Find, AReplaceChangesTheMatchingSlotsOnlyAsOneUndoStep) {
    EXPECT_EQ(Find_Replace(Level(FIND_SECTORS, FIND_TEXTURE, 10), 99, "99"), 2);
    EXPECT_EQ(Sector_FloorTextureGet(0), 99);
    EXPECT_EQ(Sector_CeilingTextureGet(0), 11);  // held 11: not a slot that matched
    EXPECT_EQ(Sector_FloorTextureGet(1), 99);
    EXPECT_EQ(Sector_CeilingTextureGet(1), 99);
    EXPECT_EQ(Sector_FloorTextureGet(2), 12);
    EXPECT_EQ(Model_ModifiedGet(), 1);
    EXPECT_EQ(History_StepCountGet(), 1);

    EXPECT_EQ(Find_Replace(Level(FIND_WALLS, FIND_TEXTURE, 10), 7, "7"), 1);
    EXPECT_EQ(Wall_TextureTopGet(2), 7);
    EXPECT_EQ(Wall_TextureMaskGet(6), 10);
    EXPECT_EQ(Wall_TextureTopGet(6), 20);
    EXPECT_EQ(Find_Replace(Level(FIND_SPRITES, FIND_LOTAG, 25), 26, "26"), 1);
    EXPECT_EQ(Sprite_LoTagGet(0), 26);
    EXPECT_EQ(History_StepCountGet(), 3);

    Command_Undo();
    Command_Undo();
    Command_Undo();
    EXPECT_EQ(Sector_FloorTextureGet(0), 10);
    EXPECT_EQ(Sector_CeilingTextureGet(1), 10);
    EXPECT_EQ(Wall_TextureTopGet(2), 10);
    EXPECT_EQ(Sprite_LoTagGet(0), 25);
    EXPECT_EQ(Model_ModifiedGet(), 0);
}

TEST_F(Find, AWallReplaceChangesWhatTheFileKeepsAndTheLowerPiecesShowingItFollow) {
    // Walls 0 .. 3 lose tile 20; wall 7's lower piece shows wall 1's main tile, so it follows.
    ASSERT_EQ(Find_Replace(FindQuery{FIND_WALLS, FIND_TEXTURE, 20, FIND_IN_PICK, 0}, 99, "99"), 3);
    ASSERT_EQ(Find_Replace(FindQuery{FIND_WALLS, FIND_PALETTE, 0, FIND_IN_PICK, 0}, 5, "5"), 4);
    struct Pieces {
        int top, bottom, mask, paletteTop, paletteBottom;
        bool operator==(const Pieces& o) const {
            return top == o.top && bottom == o.bottom && mask == o.mask && paletteTop == o.paletteTop &&
                   paletteBottom == o.paletteBottom;
        }
    };
    auto pieces = [] {
        std::vector<Pieces> all;
        for (int w = 0; w < Wall_NumWallsGet(); w++) {
            all.push_back(Pieces{Wall_TextureTopGet(w), Wall_TextureBottomGet(w), Wall_TextureMaskGet(w),
                                 Wall_PaletteTopGet(w), Wall_PaletteBottomGet(w)});
        }
        return all;
    };
    std::vector<Pieces> edited = pieces();
    EXPECT_TRUE((edited[1] == Pieces{99, 99, 0, 5, 5}));
    EXPECT_TRUE((edited[2] == Pieces{10, 10, 0, 5, 5}));
    EXPECT_TRUE((edited[7] == Pieces{20, 99, 0, 0, 5}));
    EXPECT_TRUE((edited[4] == Pieces{20, 20, 0, 0, 0}));
    // What the saved file gives back is what was shown.
    const std::string path = dir.File("replaced.map");
    ASSERT_EQ(MAPFile_SaveMAP(path.c_str()), 1);
    ASSERT_EQ(MAPFile_LoadMAP(path.c_str()), 1);
    EXPECT_TRUE(pieces() == edited);
}

// A wall's mask tile is a use only where the 3D view draws it: on a masked or one-way wall with a
// wall and a sector beyond. Find, the Texture Browser's count and a replace agree on it, and an
// unshown mask field keeps what the file holds through the replace and a save.
TEST_F(Find, AMaskTileIsFoundCountedAndReplacedOnlyWhereTheWallShowsIt) {
    constexpr int16_t MASKED = 0x10, ONE_WAY = 0x20, SWAP_BOTTOM = 0x2;
    constexpr int TILE = 40, NEW_TILE = 41;
    static const struct {
        int wall;
        int16_t stat;
        bool shown;
    } cases[] = {
        {1, MASKED, true},                 // red, masked
        {5, ONE_WAY, true},                // red, one-way
        {11, 0, false},                    // red, neither bit
        {6, MASKED, false},                // one-sided: nothing beyond to show it against
        {3, 0, false},                     // one-sided, no bit
        {7, MASKED | SWAP_BOTTOM, false},  // masked, but its sector link is broken below
    };
    MapLevel level = Rooms();
    for (const auto& c : cases) {
        level.walls[static_cast<size_t>(c.wall)].stat = c.stat;
        level.walls[static_cast<size_t>(c.wall)].maskTile = TILE;
    }
    Load(level);
    const int beyond7 = Wall_NextSectorGet(7);
    Wall_NextSectorSet(7, -1);
    std::vector<int> shown;
    for (const auto& c : cases) {
        EXPECT_EQ(Wall_MaskShownGet(c.wall), c.shown ? 1 : 0) << "wall " << c.wall;
        if (c.shown) shown.push_back(c.wall);
    }
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(Find_Run(Level(FIND_WALLS, FIND_TEXTURE, TILE)), shown);
    TileBrowser_Fresh();
    EXPECT_EQ(TileBrowser_UsesGet(TILE), static_cast<int>(shown.size()));

    ASSERT_EQ(Find_Replace(Level(FIND_WALLS, FIND_TEXTURE, TILE), NEW_TILE, "41"), static_cast<int>(shown.size()));
    Wall_NextSectorSet(7, beyond7);  // the link whole again, so that the save writes the level as loaded
    const std::string path = dir.File("masks.map");
    ASSERT_EQ(MAPFile_SaveMAP(path.c_str()), 1);
    ASSERT_EQ(MAPFile_LoadMAP(path.c_str()), 1);
    for (const auto& c : cases) EXPECT_EQ(Wall_TextureMaskGet(c.wall), c.shown ? NEW_TILE : TILE) << "wall " << c.wall;
}

TEST_F(Find, AReplaceOutsideTheRangeOrOfAFieldNotReplacedChangesNothing) {
    static const struct {
        FindQuery query;
        long long to;
        const char* reason;
    } cases[] = {
        {Level(FIND_SECTORS, FIND_TEXTURE, 10), 40000,
         "Texture takes values from -32768 to 32767, what a level file holds; 40000 was not applied."},
        {Level(FIND_SECTORS, FIND_SHADE, -8), -129,
         "Shade takes values from -128 to 127, what a level file holds; -129 was not applied."},
        {Level(FIND_SPRITES, FIND_PALETTE, 4), 256,
         "Palette takes values from 0 to 255, what a level file holds; 256 was not applied."},
        {Level(FIND_SECTORS, FIND_FLAGS, 1), 65536,
         "Flags takes values from 0 to 65535, what a level file holds; 65536 was not applied."},
        {Level(FIND_WALLS, FIND_FLAGS, 0), -1,
         "Flags takes values from 0 to 65535, what a level file holds; -1 was not applied."},
        {Level(FIND_WALLS, FIND_NUMBER, 1), 2, "Number can be found but not replaced; 2 was not applied."},
    };
    for (const auto& c : cases) {
        Refusal_Clear();
        EXPECT_EQ(Find_Replace(c.query, c.to, std::to_string(c.to).c_str()), -1) << c.reason;
        EXPECT_EQ(Refusal_LastGet(), c.reason);
    }
    EXPECT_EQ(History_StepCountGet(), 0);
    EXPECT_EQ(Model_ModifiedGet(), 0);
    EXPECT_EQ(Sector_FloorShadeGet(1), -8);
    // The ends of a range are taken; a replace that finds nothing records nothing.
    EXPECT_EQ(Find_Replace(Level(FIND_SECTORS, FIND_SHADE, -8), -128, "-128"), 1);
    EXPECT_EQ(Sector_FloorShadeGet(1), -128);
    EXPECT_EQ(Find_Replace(Level(FIND_SECTORS, FIND_LOTAG, 4321), 1, "1"), 0);
    EXPECT_EQ(History_StepCountGet(), 1);
}

// The stat words a saved file holds: each sector's floor and ceiling, each wall, each sprite.
struct StatWords {
    std::vector<int> floors, ceilings, walls, sprites;
};

int Word16(const Bytes& file, size_t at) {
    return at + 2 <= file.size() ? static_cast<uint16_t>(file[at] | (file[at + 1] << 8)) : -1;
}

StatWords StatWordsRead(const Bytes& file, const MapLevel& level) {
    constexpr size_t SECTOR_CEILING_STAT = 12, SECTOR_FLOOR_STAT = 14, WALL_STAT = 14, SPRITE_STAT = 12;
    StatWords words;
    for (size_t i = 0; i < level.sectors.size(); i++) {
        words.ceilings.push_back(Word16(file, MapFixture_SectorOffset(level, i) + SECTOR_CEILING_STAT));
        words.floors.push_back(Word16(file, MapFixture_SectorOffset(level, i) + SECTOR_FLOOR_STAT));
    }
    for (size_t i = 0; i < level.walls.size(); i++) words.walls.push_back(Word16(file, MapFixture_WallOffset(level, i) + WALL_STAT));
    for (size_t i = 0; i < level.sprites.size(); i++) {
        words.sprites.push_back(Word16(file, MapFixture_SpriteOffset(level, i) + SPRITE_STAT));
    }
    return words;
}

// What the program shows that a stat word decides beyond the word itself.
struct Shown {
    std::vector<uint32_t> floorFlags, ceilingFlags, wallFlags, spriteFlags;
    std::vector<int> lowerTiles, spriteKinds;
    bool operator==(const Shown& o) const {
        return floorFlags == o.floorFlags && ceilingFlags == o.ceilingFlags && wallFlags == o.wallFlags &&
               spriteFlags == o.spriteFlags && lowerTiles == o.lowerTiles && spriteKinds == o.spriteKinds;
    }
};

Shown ShownGet() {
    Shown shown;
    for (int s = 0; s < Sector_NumSectorsGet(); s++) {
        shown.floorFlags.push_back(Sector_PointerGet(s)->floor.flags);
        shown.ceilingFlags.push_back(Sector_PointerGet(s)->ceiling.flags);
    }
    for (int w = 0; w < Wall_NumWallsGet(); w++) {
        shown.wallFlags.push_back(Wall_PointerGet(w)->flags);
        shown.lowerTiles.push_back(Wall_TextureBottomGet(w));
    }
    for (int p = 0; p < 3; p++) {
        shown.spriteFlags.push_back(Sprite_PointerGet(p)->flags);
        shown.spriteKinds.push_back(Sprite_RotateTypeGet(p));
    }
    return shown;
}

TEST_F(Find, AFlagsReplaceSwapsTheBitsSearchedForForTheBitsGivenAndTheFileKeepsThem) {
    // Wall 1 and wall 11 get tiles of their own, so that a lower piece shows which wall it reads;
    // sprite 2 is a blocking wall sprite.
    MapLevel level = Rooms();
    level.walls[1].tile = 21;
    level.walls[11].tile = 22;
    level.sprites[2].stat = 0x11;
    const StatWords before = {{0, 0, 0}, {0, 1, 0}, {0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0}, {0, 0, 0x11}};
    static const struct {
        FindQuery query;
        long long to;
        int changed;
        StatWords saved;
        std::vector<int> lowerTiles;  // walls 5 and 7
        std::vector<int> spriteKinds;
    } cases[] = {
        // Parallax off where it is on; the floor of the same sector matched nothing and stays.
        {Level(FIND_SECTORS, FIND_FLAGS, 1), 0, 1, {{0, 0, 0}, {0, 0, 0}, before.walls, before.sprites}, {20, 21}, {0, 0, 1}},
        // 0 finds every record: the bits given are added to each side, the others kept.
        {FindQuery{FIND_SECTORS, FIND_FLAGS, 0, FIND_IN_PICK, 1}, 0x48, 1,
         {{0, 0x48, 0}, {0, 0x49, 0}, before.walls, before.sprites}, {20, 21}, {0, 0, 1}},
        // Bit 15 is written as given (the record widens it as a load does).
        {FindQuery{FIND_SECTORS, FIND_FLAGS, 0, FIND_IN_PICK, 2}, 0x8000, 1,
         {{0, 0, 0x8000}, {0, 1, 0x8000}, before.walls, before.sprites}, {20, 21}, {0, 0, 1}},
        // Swap bottom off: wall 7's lower piece shows its own tile again.
        {Level(FIND_WALLS, FIND_FLAGS, 2), 0x11, 1,
         {before.floors, before.ceilings, {0, 0, 0, 0, 0, 0, 0, 0x11, 0, 0, 0, 0}, before.sprites}, {20, 20}, {0, 0, 1}},
        // Swap bottom on in room 1: wall 5 now shows wall 11's tile; wall 7 had it already.
        {FindQuery{FIND_WALLS, FIND_FLAGS, 0, FIND_IN_PICK, 1}, 2, 4,
         {before.floors, before.ceilings, {0, 0, 0, 0, 2, 2, 2, 2, 0, 0, 0, 0}, before.sprites}, {22, 21}, {0, 0, 1}},
        // The orientation bits are the sprite's kind: a wall sprite becomes a floor sprite, a face
        // sprite a wall sprite.
        {Level(FIND_SPRITES, FIND_FLAGS, 0x10), 0x20, 1, {before.floors, before.ceilings, before.walls, {0, 0, 0x21}},
         {20, 21}, {0, 0, 2}},
        {FindQuery{FIND_SPRITES, FIND_FLAGS, 0, FIND_IN_PICK, 0}, 0x10, 1,
         {before.floors, before.ceilings, before.walls, {0x10, 0, 0x11}}, {20, 21}, {1, 0, 1}},
    };
    for (const auto& c : cases) {
        const std::string row = std::string(Find_KindNameGet(c.query.kind)) + " flags " + std::to_string(c.query.value) +
                                " to " + std::to_string(c.to);
        Load(level);
        Step_HistoryClear();
        const Shown loaded = ShownGet();
        ASSERT_EQ(Find_Replace(c.query, c.to, std::to_string(c.to).c_str()), c.changed) << row;
        EXPECT_EQ(History_StepCountGet(), 1) << row;
        EXPECT_EQ((std::vector<int>{Wall_TextureBottomGet(5), Wall_TextureBottomGet(7)}), c.lowerTiles) << row;
        EXPECT_EQ((std::vector<int>{Sprite_RotateTypeGet(0), Sprite_RotateTypeGet(1), Sprite_RotateTypeGet(2)}), c.spriteKinds)
            << row;
        // The file holds the new words, and loading it shows what the replace showed.
        const Shown replaced = ShownGet();
        const std::string path = dir.File("flags.map");
        ASSERT_EQ(MAPFile_SaveMAP(path.c_str()), 1);
        const StatWords saved = StatWordsRead(Fixture_FileRead(path), level);
        EXPECT_EQ(saved.floors, c.saved.floors) << row;
        EXPECT_EQ(saved.ceilings, c.saved.ceilings) << row;
        EXPECT_EQ(saved.walls, c.saved.walls) << row;
        EXPECT_EQ(saved.sprites, c.saved.sprites) << row;
        ASSERT_EQ(MAPFile_LoadMAP(path.c_str()), 1);
        EXPECT_TRUE(ShownGet() == replaced) << row;
        Load(level);
        Step_HistoryClear();
        ASSERT_EQ(Find_Replace(c.query, c.to, std::to_string(c.to).c_str()), c.changed) << row;
        Command_Undo();
        EXPECT_TRUE(ShownGet() == loaded) << row;
    }
    // The replaced kinds are found by their new bits.
    EXPECT_EQ(Find_Run(Level(FIND_SPRITES, FIND_FLAGS, 0x10)), (std::vector<int>{2}));
}

TEST_F(Find, AFlagsReplaceThatWouldClearTheBitOfASlopedSideChangesNothing) {
    Step_Begin(STEP_KIND_ACTION, 1);
    Sector_SlopeSet(2, SECTOR_CEILING, 32);
    Step_End();
    const Shown sloped = ShownGet();
    EXPECT_EQ(Find_Replace(Level(FIND_SECTORS, FIND_FLAGS, 2), 1, "1"), -1);
    EXPECT_EQ(Refusal_LastGet(),
              "The ceiling of sector 2 is sloped; its sloped bit (2) follows its slope, set in Sector Info, so nothing was "
              "replaced.");
    EXPECT_TRUE(ShownGet() == sloped);
    EXPECT_EQ(History_StepCountGet(), 1);
    // Keeping the bit while changing others goes ahead.
    EXPECT_EQ(Find_Replace(Level(FIND_SECTORS, FIND_FLAGS, 2), 3, "3"), 1);
    EXPECT_EQ(Sector_PointerGet(2)->ceiling.flags, 3u);
    EXPECT_EQ(Sector_SlopeGet(2, SECTOR_CEILING), 32);
}

TEST_F(Find, InTheSelectionTheSelectedRecordsAndTheWallsAndSpritesOfSelectedSectorsAreSearched) {
    Selection_Add(SELECT_SECTOR, 1);
    Selection_Add(SELECT_WALL, 2);
    Selection_Add(SELECT_SPRITE, 1);
    Selection_Add(SELECT_POINT, 0);  // a point is no wall line
    static const struct {
        int kind, field;
        long long value;
        std::vector<int> found;
    } cases[] = {
        {FIND_SECTORS, FIND_TEXTURE, 10, {1}},
        {FIND_WALLS, FIND_TEXTURE, 10, {2}},                 // wall 2 selected (wall 6's mask shows nothing)
        {FIND_WALLS, FIND_TEXTURE, 20, {4, 5, 6, 7}},
        {FIND_SPRITES, FIND_TEXTURE, 30, {1, 2}},            // sprite 1 selected, sprite 2 in sector 1
        {FIND_SPRITES, FIND_LOTAG, 25, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Find_Run(FindQuery{c.kind, c.field, c.value, FIND_IN_SELECTION, -1}), c.found)
            << Find_KindNameGet(c.kind) << " " << Find_FieldNameGet(c.field) << " " << c.value;
    }
    // A replace in the selection changes what it finds there only.
    EXPECT_EQ(Find_Replace(FindQuery{FIND_SECTORS, FIND_TEXTURE, 10, FIND_IN_SELECTION, -1}, 40, "40"), 1);
    EXPECT_EQ(Sector_FloorTextureGet(0), 10);
    EXPECT_EQ(Sector_CeilingTextureGet(1), 40);

    // The list follows the selection as it changes.
    ASSERT_EQ(FindList_Run(FIND_WALLS, FIND_TEXTURE, FIND_IN_SELECTION, "20"), 1);
    EXPECT_EQ(FindList_SummaryGet(), "4 walls found with texture 20 in the selection.");
    Selection_Remove(SELECT_SECTOR, 1);
    EXPECT_EQ(FindList_Fresh(), 1);
    EXPECT_EQ(FindList_CountGet(), 0);
    Selection_Clear();
    EXPECT_EQ(Find_Run(FindQuery{FIND_SECTORS, FIND_TEXTURE, 12, FIND_IN_SELECTION, -1}), std::vector<int>{});
}

TEST_F(Find, TheTagIndexListsEachValueWithItsCarriersAndTheLowestFreeTags) {
    const std::vector<TagEntry>& index = Tags_IndexGet();
    std::vector<std::string> lines;
    for (const TagEntry& e : index) {
        std::string line = (e.which == TAG_LOTAG ? "lotag " : "hitag ") + std::to_string(e.value) + ":";
        for (const TagCarrier& c : e.carriers) line += " " + std::string(Find_KindNameGet(c.kind)) + std::to_string(c.index);
        lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"lotag 1: Sectors2", "hitag 1: Sprites1", "lotag 2: Sprites2",
                                               "hitag 3: Sectors1", "lotag 25: Sectors0 Walls2 Sprites0"}));
    EXPECT_EQ(Tags_LowestFreeGet(TAG_LOTAG), 3);
    EXPECT_EQ(Tags_LowestFreeGet(TAG_HITAG), 2);

    // Built once while the level stays as it is; an edit makes it build again.
    int builds = Tags_BuildCountGet();
    Tags_IndexGet();
    Tags_LowestFreeGet(TAG_HITAG);
    EXPECT_EQ(Tags_BuildCountGet(), builds);
    ASSERT_EQ(Find_Replace(Level(FIND_SECTORS, FIND_LOTAG, 1), 3, "3"), 1);
    EXPECT_EQ(Tags_LowestFreeGet(TAG_LOTAG), 1);
    EXPECT_EQ(Tags_BuildCountGet(), builds + 1);
    Command_Undo();
    EXPECT_EQ(Tags_LowestFreeGet(TAG_LOTAG), 3);
}

TEST_F(Find, GoingToARecordSelectsItAndPutsTheCameraInsideItsSector) {
    static const struct {
        int kind, number;
        int sector, wall, sprite;  // selected (sprite -2: Sprite Info not told)
        int cameraSector;
    } cases[] = {
        {FIND_SECTORS, 2, 2, 8, -2, 2},
        {FIND_WALLS, 5, 1, 5, -2, 1},
        {FIND_SPRITES, 1, 2, -1, 1, 2},
        {FIND_SPRITES, 2, 1, -1, 2, 1},
    };
    for (int view3d = 0; view3d < 2; view3d++) {
        Scene_EditModeSet(view3d ? 0 : 1);
        for (const auto& c : cases) {
            CameraAt(-500.0, -500.0);
            FakeWindow_Get()->spriteShown = -2;
            ASSERT_EQ(GoTo_Record(c.kind, c.number), 1) << c.kind << " " << c.number;
            EXPECT_EQ(Edit_SectorHighlightGet(), c.sector);
            EXPECT_EQ(FakeWindow_Get()->sectorShown, c.sector);
            EXPECT_EQ(Edit_WallHighlightGet(), c.wall);
            EXPECT_EQ(FakeWindow_Get()->wallShown, c.wall);
            EXPECT_EQ(FakeWindow_Get()->spriteShown, c.sprite);
            int holder = -1;
            MoveColl_SectorUpdate(Position_PosXGet(), Position_PosZGet(), &holder);
            EXPECT_EQ(holder, c.cameraSector) << c.kind << " " << c.number << " in 3D " << view3d;
            EXPECT_EQ(Sector_CurrentSectorGet(), c.cameraSector);
        }
    }
    Scene_EditModeSet(1);
    // In the 2D view the view centres on the sector's middle.
    GoTo_Record(FIND_SECTORS, 0);
    EXPECT_EQ(Position_PosXGet(), 128.0);
    EXPECT_EQ(Position_PosZGet(), 128.0);
}

TEST_F(Find, GoingToANumberTheLevelDoesNotHoldIsRefusedWithTheReason) {
    static const struct {
        int kind, number;
        const char* reason;
    } cases[] = {
        {FIND_SECTORS, 3, "There is no sector 3 in this level; it has 3 sectors."},
        {FIND_SECTORS, -1, "There is no sector -1 in this level; it has 3 sectors."},
        {FIND_WALLS, 12, "There is no wall 12 in this level; it has 12 walls."},
        {FIND_SPRITES, 3, "Sprite 3 is not in use in this level."},
        {FIND_SPRITES, 8192, "There is no sprite 8192; sprites are numbered from 0 to 8191."},
    };
    CameraAt(10.0, 20.0);
    Edit_SectorHighlightSet(1);
    for (const auto& c : cases) {
        EXPECT_EQ(GoTo_Record(c.kind, c.number), 0);
        EXPECT_EQ(Refusal_LastGet(), c.reason);
    }
    EXPECT_EQ(Edit_SectorHighlightGet(), 1);
    EXPECT_EQ(Position_PosXGet(), 10.0);
}

TEST_F(Find, TypedNumbersAreWholeNumbersOnly) {
    static const struct {
        const char* text;
        int ok;
        long long value;
    } cases[] = {
        {"12", 1, 12}, {" -8 ", 1, -8}, {"+3", 1, 3}, {"", 0, 0}, {" ", 0, 0}, {"-", 0, 0},
        {"1.5", 0, 0}, {"0x10", 0, 0}, {"12a", 0, 0}, {"99999999999999999999", 0, 0},
    };
    for (const auto& c : cases) {
        long long value = 0;
        EXPECT_EQ(FindText_Number(c.text, &value), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST_F(Find, TheFindListRefillsWhenTheLevelChangesAndGoesToEachResult) {
    // Wall 5 (red, in room 1) shows mask tile 10.
    MapLevel level = Rooms();
    level.walls[5].stat = 0x10;
    level.walls[5].maskTile = 10;
    Load(level);
    Step_HistoryClear();
    EXPECT_EQ(FindList_Run(FIND_SECTORS, FIND_TEXTURE, FIND_IN_LEVEL, "ten"), 0);
    EXPECT_EQ(Refusal_LastGet(), "\"ten\" is not a whole number, so nothing was searched for.");
    EXPECT_EQ(FindList_Replace("5"), -1);
    EXPECT_EQ(Refusal_LastGet(), "Search for the value to replace first.");

    ASSERT_EQ(FindList_Run(FIND_WALLS, FIND_TEXTURE, FIND_IN_LEVEL, "10"), 1);
    EXPECT_EQ(FindList_CountGet(), 2);
    EXPECT_EQ(FindList_SummaryGet(), "2 walls found with texture 10.");
    EXPECT_EQ(FindList_LineGet(0), "Wall 2: tile 10, lower 10, lotag 25, hitag 0");
    EXPECT_EQ(FindList_LineGet(1), "Wall 5: tile 20, lower 20, mask 10, lotag 0, hitag 0");
    // Nothing changed: nothing is read again.
    int revision = FindList_RevisionGet();
    EXPECT_EQ(FindList_Fresh(), 0);
    EXPECT_EQ(FindList_RevisionGet(), revision);
    // An edit that changes none of the lines (a shade) reads the level again, but nothing shown moves.
    Wall_ShadeSet(2, 5);
    Model_ModifiedSet(1);
    EXPECT_EQ(FindList_Fresh(), 1);
    EXPECT_EQ(FindList_RevisionGet(), revision);

    EXPECT_EQ(FindList_Choose(1), 1);
    EXPECT_EQ(Edit_WallHighlightGet(), 5);
    EXPECT_EQ(FindList_Choose(2), 0);

    EXPECT_EQ(FindList_Replace("x"), -1);
    EXPECT_EQ(FindList_Replace("11"), 2);
    EXPECT_EQ(FindList_CountGet(), 0);
    EXPECT_EQ(FindList_SummaryGet(), "2 walls changed from texture 10 to 11; 0 walls found with texture 10.");
    Command_Undo();
    EXPECT_EQ(FindList_Fresh(), 1);
    EXPECT_EQ(FindList_CountGet(), 2);
    // The summary describes the level as it is: the replace was undone.
    EXPECT_EQ(FindList_SummaryGet(), "2 walls found with texture 10.");

    // The picked sector is the one Sector Info shows when the list is made.
    FakeWindow_Get()->sectorShown = 1;
    ASSERT_EQ(FindList_Run(FIND_WALLS, FIND_TEXTURE, FIND_IN_PICK, "10"), 1);
    EXPECT_EQ(FindList_SummaryGet(), "1 wall found with texture 10 in the picked sector.");
    // Closing the window forgets the search: opened again, it shows nothing until the next one.
    const int shown = FindList_RevisionGet();
    FindList_Forget();
    EXPECT_NE(FindList_RevisionGet(), shown);
    EXPECT_EQ(FindList_SummaryGet(), "");
    EXPECT_EQ(FindList_CountGet(), 0);
    Model_ModifiedSet(1);
    EXPECT_EQ(FindList_Fresh(), 0);
    EXPECT_EQ(FindList_Replace("3"), -1);
}

TEST_F(Find, AResultLineShowsTheValueOfTheFieldSearchedFor) {
    static const struct {
        int kind, field;
        const char* value;
        const char* line;  // the first result's
    } cases[] = {
        {FIND_SECTORS, FIND_FLAGS, "1", "Sector 1: floor tile 10, ceiling tile 10, lotag 0, hitag 3; floor flags 0, ceiling flags 1"},
        {FIND_SECTORS, FIND_SHADE, "-8", "Sector 1: floor tile 10, ceiling tile 10, lotag 0, hitag 3; floor shade -8, ceiling shade 0"},
        {FIND_SECTORS, FIND_PALETTE, "0", "Sector 0: floor tile 10, ceiling tile 11, lotag 25, hitag 0; floor palette 0, ceiling palette 0"},
        {FIND_WALLS, FIND_FLAGS, "2", "Wall 7: tile 20, lower 20, lotag 0, hitag 0; flags 2"},
        {FIND_WALLS, FIND_SHADE, "0", "Wall 0: tile 20, lower 20, lotag 0, hitag 0; shade 0"},
        {FIND_SPRITES, FIND_PALETTE, "4", "Sprite 0: tile 10, lotag 25, hitag 0, in sector 0; palette 4"},
        {FIND_SPRITES, FIND_FLAGS, "0", "Sprite 0: tile 10, lotag 25, hitag 0, in sector 0; flags 0"},
        // Tiles, tags and numbers are in every line already.
        {FIND_SECTORS, FIND_LOTAG, "25", "Sector 0: floor tile 10, ceiling tile 11, lotag 25, hitag 0"},
        {FIND_SPRITES, FIND_NUMBER, "1", "Sprite 1: tile 30, lotag 0, hitag 1, in sector 2"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(FindList_Run(c.kind, c.field, FIND_IN_LEVEL, c.value), 1);
        EXPECT_EQ(FindList_LineGet(0), c.line) << Find_KindNameGet(c.kind) << " " << Find_FieldNameGet(c.field);
    }
}

TEST_F(Find, GoToAsksForANumberAndTheTagListGoesToEachCarrier) {
    FakeWindow_Get()->goToAnswers = {{FIND_WALLS, " 9 "}, {FIND_SECTORS, "two"}, {FIND_SPRITES, "99999999999"}};
    GoTo_Open();
    EXPECT_EQ(Edit_WallHighlightGet(), 9);
    EXPECT_EQ(Edit_SectorHighlightGet(), 2);
    GoTo_Open();
    EXPECT_EQ(Refusal_LastGet(), "\"two\" is not a record number, so nothing was gone to.");
    GoTo_Open();
    EXPECT_EQ(Refusal_LastGet(), "\"99999999999\" is not a record number, so nothing was gone to.");
    Refusal_Clear();
    GoTo_Open();  // cancelled
    EXPECT_EQ(Refusal_CountGet(), 0);
    EXPECT_EQ(Edit_WallHighlightGet(), 9);

    TagList_Fresh();
    ASSERT_EQ(TagList_CountGet(), 7);
    EXPECT_EQ(TagList_LineGet(5), "Lotag 25: wall 2");
    EXPECT_EQ(TagList_SummaryGet(), "Lowest free: lotag 3, hitag 2.");
    EXPECT_EQ(TagList_Choose(6), 1);
    EXPECT_EQ(FakeWindow_Get()->spriteShown, 0);
    EXPECT_EQ(Sector_CurrentSectorGet(), 0);
    EXPECT_EQ(TagList_Choose(7), 0);
}
