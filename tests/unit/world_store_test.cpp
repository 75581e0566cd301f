/*
 * Checks the sector, wall and sprite stores by writing through their setters and reading the raw
 * records behind the PointerGet calls, or by writing the records and reading through the getters.
 * World geometry comes from small squares: WorldSquareAdd lays four walls, WorldSectorAdd puts a
 * sector on them, and WorldWallsLink joins two walls into a red pair before Sector_Update builds
 * them. The stores are global and many tests use literal indices such as wall 0, so each test
 * needs an empty world at its start. Broad rules are driven by case tables, whose rows label the
 * failing case.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/wall.h"
#include "support/world_fixture.h"
#include "world/world.h"

namespace {

// A getter call wrapped as a plain function pointer, so that getters with different parameters fit
// one table. The lambdas capture nothing, which is what lets them convert to this pointer type.
// Results must fit int, so coordinates and the plane pointer are checked outside the table.
struct NoneCase {
    const char* name;
    int (*get)();
    int expected;
};

// Getters given -1 answer fixed values instead of reading a record.
const NoneCase kNoneCases[] = {
    {"Sector_HeightGet floor", [] { return Sector_HeightGet(-1, SECTOR_FLOOR); }, 0},
    {"Sector_SlopeGet", [] { return Sector_SlopeGet(-1, SECTOR_CEILING); }, 0},
    {"Sector_NumWallsGet", [] { return Sector_NumWallsGet(-1); }, 0},
    {"Sector_FirstWallGet", [] { return Sector_FirstWallGet(-1); }, -1},
    {"Sector_FloorShadeGet", [] { return Sector_FloorShadeGet(-1); }, 0},
    {"Sector_FloorTextureGet", [] { return Sector_FloorTextureGet(-1); }, -1},
    {"Sector_CeilingTextureGet", [] { return Sector_CeilingTextureGet(-1); }, -1},
    {"Sector_FloorPaletteGet", [] { return Sector_FloorPaletteGet(-1); }, 0},
    {"Sector_CeilingPanningZGet", [] { return static_cast<int>(Sector_CeilingPanningZGet(-1)); }, 0},
    {"Sector_FloorAlignGet", [] { return Sector_FloorAlignGet(-1); }, 0},
    {"Sector_VisibilityGet", [] { return Sector_VisibilityGet(-1); }, -1},
    {"Sector_LoTagGet", [] { return Sector_LoTagGet(-1); }, -1},
    {"Sector_HiTagGet", [] { return Sector_HiTagGet(-1); }, -1},
    {"Sector_ExtraGet", [] { return Sector_ExtraGet(-1); }, -1},
    {"Wall_TextureTopGet", [] { return Wall_TextureTopGet(-1); }, 0},
    {"Wall_NextPointGet", [] { return Wall_NextPointGet(-1); }, -1},
    {"Wall_NextWallGet", [] { return Wall_NextWallGet(-1); }, -1},
    {"Wall_NextSectorGet", [] { return Wall_NextSectorGet(-1); }, -1},
    {"Wall_SectorGet", [] { return Wall_SectorGet(-1); }, -1},
    {"Wall_PrevPointGet", [] { return Wall_PrevPointGet(-1); }, -1},
    {"Wall_LoTagGet", [] { return Wall_LoTagGet(-1); }, 0},
    {"Wall_RepeatYGet", [] { return static_cast<int>(Wall_RepeatYGet(-1)); }, 0},
    {"Wall_TranslucenceGet", [] { return Wall_TranslucenceGet(-1); }, 0},
    {"Sprite_BlockingGet", [] { return Sprite_BlockingGet(-1); }, 0},
    {"Sprite_CentredGet", [] { return Sprite_CentredGet(-1); }, 0},
    {"Sprite_TranslucenceGet", [] { return Sprite_TranslucenceGet(-1); }, 0},
};

// Every per-record setter of the three families, given index -1.
void AllSettersWithNone() {
    // Both sides are tried because they select different halves of the record. The value 7 is
    // nonzero, so a flag setter that ignored the index would set its bit rather than clear it.
    for (SECTOR_TYPE type : {SECTOR_FLOOR, SECTOR_CEILING}) {
        Sector_HeightSet(-1, type, 7);
        Sector_SlopeSet(-1, type, 7);
    }
    Sector_NumWallsSet(-1, 7);
    Sector_FirstWallSet(-1, 7);
    Sector_FloorTextureSet(-1, 7);
    Sector_CeilingTextureSet(-1, 7);
    Sector_FloorPaletteSet(-1, 7);
    Sector_CeilingPaletteSet(-1, 7);
    Sector_FloorShadeSet(-1, 7);
    Sector_CeilingShadeSet(-1, 7);
    Sector_FloorPanningXSet(-1, 7);
    Sector_FloorPanningZSet(-1, 7);
    Sector_CeilingPanningXSet(-1, 7);
    Sector_CeilingPanningZSet(-1, 7);
    // The list's element type is an exact function pointer, so only setters declared as void (int,
    // int) can be added here; a setter with another parameter type needs its own direct call.
    for (void (*set)(int, int) :
         {Sector_FloorParallaxSet, Sector_FloorSwapXZSet, Sector_FloorExpandSet, Sector_FloorFlipXSet,
          Sector_FloorFlipZSet, Sector_FloorAlignSet, Sector_CeilingParallaxSet, Sector_CeilingSwapXZSet,
          Sector_CeilingExpandSet, Sector_CeilingFlipXSet, Sector_CeilingFlipZSet, Sector_CeilingAlignSet,
          Sector_VisibilitySet, Sector_LoTagSet, Sector_HiTagSet, Sector_ExtraSet, Wall_NextPointSet,
          Wall_NextWallSet, Wall_NextSectorSet, Wall_TextureTopSet, Wall_TextureBottomSet, Wall_TextureMaskSet,
          Wall_PaletteTopSet, Wall_PaletteBottomSet, Wall_ShadeSet, Wall_BlockingSet, Wall_SwapBottomSet,
          Wall_AlignBottomSet, Wall_FlipXSet, Wall_MaskingSet, Wall_OneWaySet, Wall_HitscanSet, Wall_FlipYSet,
          Wall_TranslucenceSet, Wall_LoTagSet, Wall_HiTagSet, Wall_ExtraSet, Sprite_BlockingSet, Sprite_FlipXSet,
          Sprite_FlipYSet, Sprite_OneSidedSet, Sprite_HitscanSet, Sprite_InvisibleSet, Sprite_CentredSet,
          Sprite_TranslucenceSet}) {
        set(-1, 7);
    }
    Wall_PointXSet(-1, 7.0);
    Wall_PointZSet(-1, 7.0);
    Wall_PanningXSet(-1, 7);
    Wall_PanningYSet(-1, 7);
    Wall_RepeatXSet(-1, 7);
    Wall_RepeatYSet(-1, 7);
}

}  // namespace

using WorldStore = WorldTest;

// The world is filled first so that falling back to record 0 would show: sector 0 has floor 3,
// four walls and first wall 0, where the table expects 0, 0 and -1.
TEST_F(WorldStore, GettersGivenNoneAnswerFixedValues) {
    WorldSquareAdd(0, 0, 10, 10);
    WorldSectorAdd(0, 3, 9, true);
    for (const NoneCase& row : kNoneCases) {
        EXPECT_EQ(row.get(), row.expected) << row.name;
    }
    // These results are a double or a pointer and do not fit the int table. A caller asking for
    // the plane of no wall has to be ready for a null pointer.
    EXPECT_EQ(Wall_PointXGet(-1), 0.0);
    EXPECT_EQ(Wall_PointZGet(-1), 0.0);
    EXPECT_EQ(Wall_PlaneGet(-1), nullptr);
}

// Works by comparing raw bytes before and after, so a change to a field without a getter is caught
// too. One copy of four walls is enough because the wall records lie next to each other in their
// store.
TEST_F(WorldStore, SettersGivenNoneChangeNothing) {
    WorldSquareAdd(0, 0, 10, 10);
    const int s = WorldSectorAdd(0, 3, 9, true);
    Sector_LoTagSet(s, 5);
    std::vector<unsigned char> sector(sizeof(Sector));
    std::vector<unsigned char> walls(4 * sizeof(Wall));
    std::memcpy(sector.data(), Sector_PointerGet(s), sector.size());
    std::memcpy(walls.data(), Wall_PointerGet(0), walls.size());

    AllSettersWithNone();

    EXPECT_EQ(std::memcmp(sector.data(), Sector_PointerGet(s), sector.size()), 0);
    EXPECT_EQ(std::memcmp(walls.data(), Wall_PointerGet(0), walls.size()), 0);
    // The counts are kept outside the records, so the byte comparison would not notice them
    // changing.
    EXPECT_EQ(Sector_NumSectorsGet(), 1);
    EXPECT_EQ(Wall_NumWallsGet(), 4);
}

// A plane's slope and its flag bit 0x2 must agree: the bit is set for a nonzero slope and cleared
// for zero. The setter also rebuilds the sector, which is why heights and wall points are right
// here without a call to Sector_Update.
TEST_F(WorldStore, SlopeSetKeepsTheSlopeBitInStepAndLeavesOtherBits) {
    WorldSquareAdd(0, 0, 10, 10);
    const int s = WorldSectorAdd(0, 4, 40, true);
    Sector_PointerGet(s)->floor.flags = 0xFFFF00FDu;  // every bit but the slope bit

    // Slope is in 256ths of a unit per unit of distance from the first wall. With 256 the floor
    // drops 1 per unit, so it goes from 4 at z = 0 to 4 - 10 = -6 at z = 10.
    Sector_SlopeSet(s, SECTOR_FLOOR, 256);
    EXPECT_EQ(Sector_PointerGet(s)->floor.flags, 0xFFFF00FFu);
    EXPECT_EQ(Sector_SlopeGet(s, SECTOR_FLOOR), 256);
    EXPECT_EQ(Sector_PointerGet(s)->ceiling.flags, 0u);
    // The first wall runs along z = 0 and the floor falls one unit per unit into the sector.
    EXPECT_DOUBLE_EQ(Sector_FloorYPosGet(s, 5.0, 0.0), 4.0);
    EXPECT_DOUBLE_EQ(Sector_FloorYPosGet(s, 5.0, 10.0), -6.0);
    EXPECT_DOUBLE_EQ(Sector_CeilingYPosGet(s, 5.0, 10.0), 40.0);
    // Wall points take the sloped height at their own position: those at z = 0 stay at 4 and those
    // at z = 10 go down to -6.
    for (int w = 0; w < 4; w++) {
        EXPECT_DOUBLE_EQ(Wall_PointerGet(w)->floorPoint.y, 4.0 - Wall_PointZGet(w)) << "wall " << w;
    }

    // Going back to zero has to clear the bit and flatten the walls again; wall 2 starts at z =
    // 10, so its floor point returns from -6 to 4.
    Sector_SlopeSet(s, SECTOR_FLOOR, 0);
    EXPECT_EQ(Sector_PointerGet(s)->floor.flags, 0xFFFF00FDu);
    EXPECT_EQ(Sector_FloorYPosGet(s, 5.0, 10.0), 4.0);
    EXPECT_EQ(Wall_PointerGet(2)->floorPoint.y, 4.0);

    // A negative slope rises away from the first wall: 40 + 10 * 128 / 256 = 45. The ceiling's
    // flag word was 0 until now, so it must end up holding the slope bit alone.
    Sector_SlopeSet(s, SECTOR_CEILING, -128);
    EXPECT_EQ(Sector_PointerGet(s)->ceiling.flags, 0x2u);
    EXPECT_DOUBLE_EQ(Sector_CeilingYPosGet(s, 0.0, 10.0), 45.0);
}

// The side argument is tested only against SECTOR_FLOOR, so a value that is no enumerator, such as
// 7, reads and writes the ceiling instead of being rejected.
TEST_F(WorldStore, AnySideOtherThanTheFloorIsTheCeiling) {
    WorldSquareAdd(0, 0, 10, 10);
    const int s = WorldSectorAdd(0, -32, 32, true);
    const SECTOR_TYPE other = static_cast<SECTOR_TYPE>(7);
    EXPECT_EQ(Sector_HeightGet(s, other), 32);
    Sector_HeightSet(s, other, 50);
    EXPECT_EQ(Sector_PointerGet(s)->ceiling.height, 50);
    EXPECT_EQ(Sector_PointerGet(s)->floor.height, -32);
    // The height setter also refreshes the wall points, with no separate update call.
    EXPECT_EQ(Wall_PointerGet(0)->ceilingPoint.y, 50.0);
}

// A red wall's sections depend on the heights of both sectors, so changing one sector has to
// rebuild walls owned by its neighbour. Without that, the neighbour's quads would keep the old
// opening.
TEST_F(WorldStore, HeightSetRebuildsTheWallsFacingTheSector) {
    // Two squares side by side sharing the line x = 10: wall 1 of sector 0 and wall 7 of sector 1.
    const int a = WorldSquareAdd(0, 0, 10, 10);
    const int s0 = WorldSectorAdd(a, 0, 20, false);
    const int b = WorldSquareAdd(10, 0, 20, 10);
    const int s1 = WorldSectorAdd(b, 0, 20, false);
    WorldWallsLink(a + 1, s0, b + 3, s1);
    // The updates follow the linking, so both shared walls are built as red walls with their
    // neighbour known.
    Sector_Update(s0);
    Sector_Update(s1);

    Sector_HeightSet(s1, SECTOR_FLOOR, 5);
    // Sector 0's red wall: its lower piece runs from its own floor up to the neighbour's floor.
    const WallQuad& lower = Wall_PointerGet(a + 1)->lowerQuad;
    // Even corners are the bottom ones and odd corners the top ones, so the lower piece now spans
    // 0 to 5.
    EXPECT_EQ(lower.corners[0].y, 0.0);
    EXPECT_EQ(lower.corners[1].y, 5.0);
    EXPECT_EQ(lower.corners[3].y, 5.0);
    Sector_HeightSet(s1, SECTOR_CEILING, 12);
    // The upper piece begins at the neighbour's ceiling, so its bottom corner drops from 20 to 12.
    EXPECT_EQ(Wall_PointerGet(a + 1)->upperQuad.corners[0].y, 12.0);
}

// A shade and the fog range expected from it, shared by floors, ceilings and walls.
struct FogCase {
    int shade;
    float start;
    float end;
};

// For shade 0 and above fog starts at 0 and ends at 1024 - 32 * shade, not below 0: shade 31 gives
// 32, shades 32 and 40 give 0. A negative shade starts it at 1024 + 56 * |shade| and ends it 500
// later: shade -2 gives 1136 and 1636. INT_MIN has no positive int counterpart, so its start of 56
// * 2^31 + 1024 cannot be reached by negating in int.
const FogCase kFogCases[] = {
    {-2, 1136.0f, 1636.0f}, {-1, 1080.0f, 1580.0f}, {0, 0.0f, 1024.0f},     {31, 0.0f, 32.0f},
    {32, 0.0f, 0.0f},       {40, 0.0f, 0.0f},       {INT_MAX, 0.0f, 0.0f}, {INT_MIN, 120259084288.0f + 1024.0f, 0.0f},
};

// The three setters must agree on the same formula, so each row is applied to a floor, a ceiling
// and a wall.
TEST_F(WorldStore, ShadeSettersDeriveFogDistances) {
    WorldSquareAdd(0, 0, 10, 10);
    const int s = WorldSectorAdd(0, 0, 10, false);
    for (const FogCase& row : kFogCases) {
        Sector_FloorShadeSet(s, row.shade);
        Sector_CeilingShadeSet(s, row.shade);
        Wall_ShadeSet(2, row.shade);
        const Sector* record = Sector_PointerGet(s);
        const Wall* wall = Wall_PointerGet(2);
        EXPECT_EQ(record->floor.fogStart, row.start) << "shade " << row.shade;
        EXPECT_EQ(record->ceiling.fogStart, row.start) << "shade " << row.shade;
        EXPECT_EQ(wall->fogStart, row.start) << "shade " << row.shade;
        // The end value in the INT_MIN row is only a filler and is not compared.
        if (row.shade != INT_MIN) {
            EXPECT_EQ(record->floor.fogEnd, row.end) << "shade " << row.shade;
            EXPECT_EQ(record->ceiling.fogEnd, row.end) << "shade " << row.shade;
            EXPECT_EQ(wall->fogEnd, row.end) << "shade " << row.shade;
        }
        // Only the derived distances are limited. The shade itself is stored as given, so 40 reads
        // back as 40.
        EXPECT_EQ(Sector_FloorShadeGet(s), row.shade);
        EXPECT_EQ(Sector_CeilingShadeGet(s), row.shade);
        EXPECT_EQ(Wall_ShadeGet(2), row.shade);
    }
}

// A requested translucence level and the level that reads back after clamping to 0 .. 2.
struct TranslucenceCase {
    int level;
    int expected;
};

const TranslucenceCase kTranslucenceCases[] = {{0, 0}, {1, 1}, {2, 2}, {5, 2}, {-3, 0}, {INT_MIN, 0}};

// The level is spread over two flag bits, 0x280 in a wall's word and 0x202 in a sprite's, and
// these differ between the two families. Masking them off must leave the unrelated bit set
// beforehand, 0x1 or 0x8000, exactly as it was.
TEST_F(WorldStore, TranslucenceIsClampedAndReadFromTwoBits) {
    for (const TranslucenceCase& row : kTranslucenceCases) {
        Wall_PointerGet(0)->flags = 0x1;
        Wall_TranslucenceSet(0, row.level);
        EXPECT_EQ(Wall_TranslucenceGet(0), row.expected) << "level " << row.level;
        EXPECT_EQ(Wall_PointerGet(0)->flags & ~0x280u, 0x1u) << "level " << row.level;
        Sprite_PointerGet(0)->flags = 0x8000;
        Sprite_TranslucenceSet(0, row.level);
        EXPECT_EQ(Sprite_TranslucenceGet(0), row.expected) << "level " << row.level;
        EXPECT_EQ(Sprite_PointerGet(0)->flags & ~0x202u, 0x8000u) << "level " << row.level;
    }
    Wall_TranslucenceSet(0, 1);
    // Level 1 is the first bit alone and level 2 is both bits together. Going from 1 to 2
    // therefore adds 0x200 and keeps 0x80.
    EXPECT_EQ(Wall_PointerGet(0)->flags & 0x280u, 0x80u);
    Wall_TranslucenceSet(0, 2);
    EXPECT_EQ(Wall_PointerGet(0)->flags & 0x280u, 0x280u);
    // The second level alone means opaque.
    Wall_PointerGet(0)->flags = 0x200;
    Sprite_PointerGet(0)->flags = 0x200;
    EXPECT_EQ(Wall_TranslucenceGet(0), 0);
    EXPECT_EQ(Sprite_TranslucenceGet(0), 0);
}

// Runs one check over four families of flags. Each accessor pair is tried on a word with almost
// nothing set and on a word with everything set, so both a stray set and a stray clear are caught.
TEST_F(WorldStore, FlagAccessorsTouchOnlyTheirBit) {
    struct FlagCase {
        const char* name;
        int (*get)(int);
        void (*set)(int, int);
        uint32_t mask;
    };
    // The same property can sit at different bits in different families: hitscan is 0x40 on a wall
    // but 0x100 on a sprite, and flip x is 0x8 here but 0x4 there.
    static const FlagCase kWallFlags[] = {
        {"blocking", Wall_BlockingGet, Wall_BlockingSet, 0x1},       {"swap bottom", Wall_SwapBottomGet, Wall_SwapBottomSet, 0x2},
        {"align bottom", Wall_AlignBottomGet, Wall_AlignBottomSet, 0x4}, {"flip x", Wall_FlipXGet, Wall_FlipXSet, 0x8},
        {"masking", Wall_MaskingGet, Wall_MaskingSet, 0x10},         {"one way", Wall_OneWayGet, Wall_OneWaySet, 0x20},
        {"hitscan", Wall_HitscanGet, Wall_HitscanSet, 0x40},         {"flip y", Wall_FlipYGet, Wall_FlipYSet, 0x100},
    };
    static const FlagCase kSpriteFlags[] = {
        {"blocking", Sprite_BlockingGet, Sprite_BlockingSet, 0x1},  {"flip x", Sprite_FlipXGet, Sprite_FlipXSet, 0x4},
        {"flip y", Sprite_FlipYGet, Sprite_FlipYSet, 0x8},          {"one sided", Sprite_OneSidedGet, Sprite_OneSidedSet, 0x40},
        {"hitscan", Sprite_HitscanGet, Sprite_HitscanSet, 0x100},   {"invisible", Sprite_InvisibleGet, Sprite_InvisibleSet, 0x8000},
        {"centred", Sprite_CentredGet, Sprite_CentredSet, 0x80},
    };
    static const FlagCase kFloorFlags[] = {
        {"parallax", Sector_FloorParallaxGet, Sector_FloorParallaxSet, 0x1},
        {"swap", Sector_FloorSwapXZGet, Sector_FloorSwapXZSet, 0x4},
        {"expand", Sector_FloorExpandGet, Sector_FloorExpandSet, 0x8},
        {"flip x", Sector_FloorFlipXGet, Sector_FloorFlipXSet, 0x10},
        {"flip z", Sector_FloorFlipZGet, Sector_FloorFlipZSet, 0x20},
        {"align", Sector_FloorAlignGet, Sector_FloorAlignSet, 0x40},
    };
    static const FlagCase kCeilingFlags[] = {
        {"parallax", Sector_CeilingParallaxGet, Sector_CeilingParallaxSet, 0x1},
        {"swap", Sector_CeilingSwapXZGet, Sector_CeilingSwapXZSet, 0x4},
        {"expand", Sector_CeilingExpandGet, Sector_CeilingExpandSet, 0x8},
        {"flip x", Sector_CeilingFlipXGet, Sector_CeilingFlipXSet, 0x10},
        {"flip z", Sector_CeilingFlipZGet, Sector_CeilingFlipZSet, 0x20},
        {"align", Sector_CeilingAlignGet, Sector_CeilingAlignSet, 0x40},
    };
    WorldSquareAdd(0, 0, 10, 10);
    const int s = WorldSectorAdd(0, 0, 10, true);
    Sprite_PointerGet(0)->rotateType = SPRITE_ROTATE_WALL;
    // Ties a table of accessors to one record and to the raw flag word inside it, so the loop can
    // preset and inspect the word without using the accessors under test.
    struct Family {
        const FlagCase* rows;
        int count;
        int index;       // record the accessors are given
        uint32_t* word;  // its flag word
    };
    // The counts are written by hand and must match the table lengths; a row added to a table is
    // not tested until its count goes up. The word pointers lead straight into the stores.
    const Family families[] = {
        {kWallFlags, 8, 0, &Wall_PointerGet(0)->flags},
        {kSpriteFlags, 7, 0, &Sprite_PointerGet(0)->flags},
        {kFloorFlags, 6, s, &Sector_PointerGet(s)->floor.flags},
        {kCeilingFlags, 6, s, &Sector_PointerGet(s)->ceiling.flags},
    };
    for (const Family& family : families) {
        for (int i = 0; i < family.count; i++) {
            const FlagCase& row = family.rows[i];
            const int index = family.index;
            *family.word = 0x10000u;
            // Any nonzero value switches the bit on, and 42 must not leak its own bits into the
            // word. For masking, 0x10000 becomes 0x10010, and the getter answers 1, not 0x10.
            row.set(index, 42);
            EXPECT_EQ(*family.word, 0x10000u | row.mask) << row.name;
            EXPECT_EQ(row.get(index), 1) << row.name;
            *family.word = 0xFFFFFFFFu;
            // The opposite direction: clearing masking in a full word must give 0xFFFFFFEF.
            row.set(index, 0);
            EXPECT_EQ(*family.word, ~row.mask) << row.name;
            EXPECT_EQ(row.get(index), 0) << row.name;
        }
    }
    Sprite_PointerGet(0)->flags = 0x80;
    EXPECT_EQ(Sprite_CentredGet(0), 1);
}

// The wall just before in the store is tried first, and it is the answer if its nextPoint is the
// given wall. Otherwise the loop is walked along nextPoint until a wall leads back. If none does,
// the given wall itself is the answer, so callers get a usable index.
TEST_F(WorldStore, PrevPointFollowsLoopsAndSurvivesBrokenOnes) {
    struct PrevCase {
        const char* name;
        std::vector<int> nextPoints;  // nextPoint of walls 0, 1, ...
        int wall;
        int expected;
    };
    // In {2, 0, 1} the walk from wall 0 goes 0, 2, 1 and back to 0, so the answer is 1. In {1, 2,
    // 1} the walk from wall 0 circles between 1 and 2 for ever, so it needs a limit. From wall 1
    // in that loop the walk would find 2, but wall 0 also points at 1 and is checked first.
    static const PrevCase kCases[] = {
        {"loop in order, first wall", {1, 2, 3, 0}, 0, 3},
        {"loop in order, inner wall", {1, 2, 3, 0}, 2, 1},
        {"loop out of order", {2, 0, 1}, 0, 1},
        {"loop out of order, inner wall", {2, 0, 1}, 2, 0},
        {"wall pointing at itself", {1, 2, 0, 3}, 3, 3},
        {"walk never returns", {1, 2, 1}, 0, 0},
        {"walk leaves the store", {9000, 0}, 0, 0},
        {"walk reaches a negative index", {1, -5}, 0, 0},
        {"the wall before in the store wins over the walk", {1, 2, 1}, 1, 0},
    };
    // The store is emptied for each row because links left by a longer earlier loop could
    // otherwise be followed by the walk.
    for (const PrevCase& row : kCases) {
        Wall_StoreReset();
        for (size_t i = 0; i < row.nextPoints.size(); i++) {
            Wall_NextPointSet(static_cast<int>(i), row.nextPoints[i]);
        }
        Wall_NumWallsSet(static_cast<int>(row.nextPoints.size()));
        EXPECT_EQ(Wall_PrevPointGet(row.wall), row.expected) << row.name;
    }
}

// A wall does not store its own sector. For a red wall it is read from the nextSector of the
// opposite wall; for a white wall the sectors are searched for one whose range of walls holds it.
TEST_F(WorldStore, SectorOfAWallComesFromTheOppositeWallOrTheRanges) {
    const int a = WorldSquareAdd(0, 0, 10, 10);
    const int s0 = WorldSectorAdd(a, 0, 10, false);
    const int b = WorldSquareAdd(10, 0, 20, 10);
    const int s1 = WorldSectorAdd(b, 0, 10, false);
    WorldWallsLink(a + 1, s0, b + 3, s1);
    WorldSquareAdd(30, 0, 40, 10);  // walls 8 .. 11 belong to no sector
    struct SectorCase {
        const char* name;
        int wall;
        int expected;
    };
    const SectorCase kCases[] = {
        {"white wall of the first sector", a + 2, s0},
        {"white wall of the second sector", b, s1},
        {"red wall, from its opposite", a + 1, s0},
        {"red wall of the second sector", b + 3, s1},
        {"white wall outside every range", 9, -1},
    };
    // Wall 9 has no opposite and lies in neither range, 0 .. 3 or 4 .. 7, so the search ends with
    // -1.
    for (const SectorCase& row : kCases) {
        EXPECT_EQ(Wall_SectorGet(row.wall), row.expected) << row.name;
    }
    // The opposite wall's far side decides, even when the ranges say otherwise.
    Wall_NextSectorSet(b + 3, 5);
    // The ranges would give s0 for this wall, so the 5 proves that the opposite wall is asked
    // first.
    EXPECT_EQ(Wall_SectorGet(a + 1), 5);
    // An opposite wall outside the store is treated as none.
    Wall_NextWallSet(a + 2, 9000);
    // The bad link falls back to the range search, which still finds the first sector.
    EXPECT_EQ(Wall_SectorGet(a + 2), s0);
    // A sector made by Sector_Create() owns no walls.
    const int created = Sector_Create();
    EXPECT_EQ(Wall_SectorGet(10), -1);
    // A far negative first wall does not wrap around into holding the wall.
    Sector_FirstWallSet(created, INT_MIN);
    // The range test must not subtract in int: 9 - INT_MIN would overflow, and if it wrapped to a
    // negative number it would pass as being below 4.
    Sector_NumWallsSet(created, 4);
    EXPECT_EQ(Wall_SectorGet(9), -1);
}

// A wall's position is held three times, as pointX and pointZ and in its floor and ceiling points,
// and the setters keep these in step. They leave the quads stale on purpose, so a caller can move
// several points and then call Sector_Update once.
TEST_F(WorldStore, PointSettersMoveBothPointsAndRebuildNothing) {
    WorldSquareAdd(0, 0, 10, 10);
    const int s = WorldSectorAdd(0, 2, 8, true);
    const WallQuad before = Wall_PointerGet(0)->upperQuad;
    Wall_PointXSet(1, 12.5);
    Wall_PointZSet(1, -3.0);
    const Wall* wall = Wall_PointerGet(1);
    EXPECT_EQ(wall->pointX, 12.5);
    EXPECT_EQ(wall->floorPoint.x, 12.5);
    EXPECT_EQ(wall->ceilingPoint.x, 12.5);
    EXPECT_EQ(wall->pointZ, -3.0);
    EXPECT_EQ(wall->floorPoint.z, -3.0);
    EXPECT_EQ(wall->ceilingPoint.z, -3.0);
    // Heights belong to the sector, so a horizontal move leaves both y values alone.
    EXPECT_EQ(wall->floorPoint.y, 2.0);
    EXPECT_EQ(wall->ceilingPoint.y, 8.0);
    // Wall 0 ends where wall 1 starts, so its quad is the one that shows whether moving wall 1
    // rebuilt anything.
    EXPECT_EQ(std::memcmp(&before, &Wall_PointerGet(0)->upperQuad, sizeof(WallQuad)), 0);
    Sector_Update(s);
    // Corner 0 is at the far end of wall 0, which is the moved point.
    EXPECT_EQ(Wall_PointerGet(0)->upperQuad.corners[0].x, 12.5);
}

// Values are cut to a byte and read back unsigned: 300 - 256 = 44, and -1 reads as 255. A caller
// wanting a signed offset has to convert it itself.
TEST_F(WorldStore, SpriteBytesKeepTheLowEightBits) {
    struct ByteCase {
        const char* name;
        void (*set)(int, int);
        int (*get)(int);
        int value;
        int expected;
    };
    static const ByteCase kCases[] = {
        {"offset x -1", Sprite_OffsetXSet, Sprite_OffsetXGet, -1, 255},
        {"offset y -128", Sprite_OffsetYSet, Sprite_OffsetYGet, -128, 128},
        {"repeat x 300", Sprite_RepeatXSet, Sprite_RepeatXGet, 300, 44},
        {"repeat y 64", Sprite_RepeatYSet, Sprite_RepeatYGet, 64, 64},
    };
    const int sprite = Sprite_Insert(0, 0);
    for (const ByteCase& row : kCases) {
        row.set(sprite, row.value);
        EXPECT_EQ(row.get(sprite), row.expected) << row.name;
    }
}

// Junk is put in the record before it is created, to tell the fields that receive defaults from
// those left alone. A caller reusing a slot must therefore clear tags and panning itself.
TEST_F(WorldStore, CreateGivesDefaultsAndTouchesNothingElse) {
    Sector* record = Sector_PointerGet(0);
    record->loTag = 77;
    record->floor.panningX = 9;
    record->floor.flags = 0xFF;
    // The new sector takes the slot at the current count, so two calls on an empty world return 0
    // and 1.
    EXPECT_EQ(Sector_Create(), 0);
    EXPECT_EQ(Sector_Create(), 1);
    EXPECT_EQ(Sector_NumSectorsGet(), 2);
    EXPECT_EQ(Sector_HeightGet(0, SECTOR_FLOOR), -32);
    EXPECT_EQ(Sector_HeightGet(0, SECTOR_CEILING), 32);
    EXPECT_EQ(Sector_FloorTextureGet(0), -1);
    EXPECT_EQ(Sector_CeilingTextureGet(0), -1);
    EXPECT_EQ(record->floor.flags, 0u);
    EXPECT_EQ(record->numWalls, 0);
    EXPECT_EQ(record->firstWall, -1);
    EXPECT_EQ(record->prims, nullptr);
    // These are the distances that shade 0 gives, so a new sector's fog agrees with an unshaded
    // plane.
    EXPECT_EQ(record->floor.fogStart, 0.0f);
    EXPECT_EQ(record->floor.fogEnd, 1024.0f);
    EXPECT_EQ(record->ceiling.fogEnd, 1024.0f);
    EXPECT_EQ(record->loTag, 77);
    EXPECT_EQ(record->floor.panningX, 9);
}

// The overload taking an index is for a record whose fields were filled in directly. It builds the
// geometry as well as counting the sector, so the wall points get their heights without an update
// call.
TEST_F(WorldStore, CommittingAFilledSectorBuildsItThenCountsIt) {
    WorldSquareAdd(0, 0, 10, 10);
    Sector* record = Sector_PointerGet(0);
    record->firstWall = 0;
    record->numWalls = 4;
    record->floor.height = 3;
    record->ceiling.height = 9;
    Sector_Create(0);
    EXPECT_EQ(Sector_NumSectorsGet(), 1);
    EXPECT_GT(record->primCount, 0);
    EXPECT_EQ(Wall_PointerGet(2)->floorPoint.y, 3.0);
    EXPECT_EQ(Wall_PointerGet(2)->ceilingPoint.y, 9.0);
}

// A full store refuses a new sector with -1, and the count setters ignore a value outside 0 ..
// maximum instead of clamping it.
TEST_F(WorldStore, CountsNeverRiseBeyondTheirStores) {
    Sector_NumSectorsSet(MAX_SECTORS);
    EXPECT_EQ(Sector_Create(), -1);
    // Committing the last slot is allowed even when the store is already counted as full, and the
    // count stays at the maximum.
    Sector_Create(MAX_SECTORS - 1);
    EXPECT_EQ(Sector_NumSectorsGet(), MAX_SECTORS);
    Sector_NumSectorsSet(MAX_SECTORS + 1);
    Sector_NumSectorsSet(-1);
    // Had -1 been clamped, the count would now be 0.
    EXPECT_EQ(Sector_NumSectorsGet(), MAX_SECTORS);
    Sector_NumSectorsSet(0);
    // The first index past the end and a negative one are both refused. The count is set to 0
    // first so that a wrongly accepted commit would show.
    Sector_Create(MAX_SECTORS);
    Sector_Create(-1);
    EXPECT_EQ(Sector_NumSectorsGet(), 0);

    Wall_NumWallsSet(MAX_WALLS);
    Wall_NumWallsSet(MAX_WALLS + 1);
    Wall_NumWallsSet(-3);
    EXPECT_EQ(Wall_NumWallsGet(), MAX_WALLS);
}

// The start sector outlives the reset while the current sector goes back to -1, so code that runs
// after a reset can still read where to start, but must not take that index as a sector that
// exists.
TEST_F(WorldStore, ResetEmptiesTheWorldButKeepsTheStartSector) {
    WorldSquareAdd(0, 0, 10, 10);
    const int s = WorldSectorAdd(0, 0, 10, true);
    Sector_StartSectorSet(s);
    Sector_CurrentSectorSet(s);
    const int sprite = Sprite_Insert(s, 0);
    Sprite_PointerGet(sprite)->loTag = 12;

    World_Reset();

    EXPECT_EQ(Sector_NumSectorsGet(), 0);
    EXPECT_EQ(Wall_NumWallsGet(), 0);
    EXPECT_EQ(Sprite_NumSpritesGet(), 0);
    EXPECT_EQ(Sector_CurrentSectorGet(), -1);
    EXPECT_EQ(Sector_StartSectorGet(), s);
    // The built primitives go with the sector: the pointer and the count are cleared together, so
    // no stale pointer is left to follow.
    EXPECT_EQ(Sector_PointerGet(s)->primCount, 0);
    EXPECT_EQ(Sector_PointerGet(s)->prims, nullptr);
    EXPECT_EQ(Wall_PointerGet(2)->pointX, 0.0);
    // A sprite not in use is marked by the values one past the last valid sector and status, and
    // it is gone from the sector's list.
    EXPECT_EQ(Sprite_SectorGet(sprite), MAX_SECTORS);
    EXPECT_EQ(Sprite_StatusGet(sprite), MAX_STATUS);
    EXPECT_EQ(Sprite_SectorHeadSpriteGet(s), -1);
    EXPECT_EQ(Sprite_PointerGet(sprite)->loTag, 12);  // sprite records are not cleared
}
