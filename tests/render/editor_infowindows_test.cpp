// The Sector Info, Wall Info and Sprite Info logic on a small level drawn headless: what the
// windows show, how typed values, check boxes, the lists and chosen textures change the level and
// mark the map modified, and the used-tile lists of the "..." buttons.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dialogs/sectorinfo.h"
#include "dialogs/spriteinfo.h"
#include "dialogs/wallinfo.h"
#include "support/draw_world.h"
#include "shell/app.h"
#include "model/refusal.h"
#include "common/fixture_bytes.h"
#include "model/history.h"
#include "model/model.h"
#include "model/selection.h"
#include "model/step.h"

namespace {

// The headless view's size, handed to Load in SetUp. The checks below read the level, the filled
// controls and saved files, not drawn pixels, so the numbers carry no expectations.
constexpr int W = 64;
constexpr int H = 48;

// Many expected numbers below follow from the order the rooms are added in. Each room has four
// walls, so room 0 owns walls 0 to 3, room 1 walls 4 to 7 and room 2 walls 8 to 11. Adding,
// removing or reordering a room or a corner here shifts the wall indices, the used-tile lists and
// the sprite positions the tests expect.
class EditorInfoWindows : public DrawScene {
protected:
    // Three rooms side by side with floor textures 5, 5 and 9 and ceilings 1, 2, 3; the first
    // wall of room 0 starts at x 12.5, room 2's walls carry mask textures 4 and the others none.
    // Sprite 0 stands in room 0 (tile 2), sprite 1 in room 2 (tile 6, a blocking wall sprite
    // with tags).
    void SetUp() override {
        MapLevel level;
        // Room 0's west wall slants: it runs from (0, 100) to (12.5, 0), so at z 50 it stands at x
        // 6.25. The position tests rely on this when they type 5.5, which is 0.75 outside the
        // wall. The fractional corner also lets Wall Info show decimals.
        DrawRoomAdd(&level, {{12.5, 0}, {100, 0}, {100, 100}, {0, 100}}, 0, 64, 5, 0);
        DrawSquareAdd(&level, 100, 0, 200, 100, 5, 0);
        DrawSquareAdd(&level, 200, 0, 300, 100, 9, 0);
        for (int s = 0; s < 3; s++) level.sectors[static_cast<size_t>(s)].ceilingTile = static_cast<int16_t>(s + 1);
        // Walls 8 to 11 are room 2's. They carry the one mask texture in the level, which makes
        // the mask picker's list a single entry.
        for (int i = 0; i < 4; i++) level.walls[static_cast<size_t>(8 + i)].maskTile = 4;
        level.walls[0].tile = 3;
        level.walls[5].tile = 7;
        MapSprite first;
        // Level files count 16 units per horizontal world unit, so this sprite stands at x 50, z
        // 40 in the windows.
        first.x = 50 * 16;
        first.y = 40 * 16;
        first.tile = 2;
        first.sector = 0;
        MapSprite second;
        second.x = 250 * 16;
        second.y = 50 * 16;
        // Heights in the file are in 1/256 units and grow downward, so -8 * 256 is a height of 8
        // above the zero level. The Y box is expected to show "8".
        second.z = -8 * 256;
        second.tile = 6;
        second.sector = 2;
        second.stat = 0x11;  // blocking, wall sprite
        // A full turn is 2048 in the file: 512 * 360 / 2048 = 90 degrees, the value Sprite Info
        // shows.
        second.angle = 512;
        second.shade = -5;
        second.offsetX = -3;
        // The window shows a quarter of the stored byte, so 40 appears as 10.
        second.clipDistance = 40;
        second.loTag = 7;
        second.hiTag = -2;
        second.extra = 300;
        level.sprites = {first, second};
        // Linking needs every room in place, because it pairs walls of neighbouring rooms. Without
        // it wall 5 would not lead to sector 2 and the next-wall expectations would fail.
        MapFixture_RedWallsLink(&level);
        Load(level, W, H);
        // The loader reads a mask of -1 as tile 0; walls without a mask texture are made here.
        for (int w = 0; w < 8; w++) Wall_TextureMaskSet(w, -1);
        // Tests read the modified flag as evidence of what an info window did, so it has to start
        // at 0 after the set-up has altered the level.
        Model_ModifiedSet(0);
    }

    // A control missing from the fill gives "<absent>", which can't be mistaken for one that is
    // present but shown empty. Where a test converts the text to a number, the marker makes
    // std::stod throw instead of passing quietly.
    static std::string Text(const InfoFill& fill, int id) {
        for (int i = 0; i < fill.textCount; i++) {
            if (fill.texts[i].id == id) return fill.texts[i].text;
        }
        return "<absent>";
    }

    // A missing box gives -1. The toggle tests compare with 1 - before, so a box absent both times
    // would be checked as -1 against 2 and fail.
    static int Check(const InfoFill& fill, int id) {
        for (int i = 0; i < fill.checkCount; i++) {
            if (fill.checks[i].id == id) return fill.checks[i].value;
        }
        return -1;
    }
};

// The info windows over a selection keep their steps in the history, and start with none.
class EditorInfoSelection : public EditorInfoWindows {
protected:
    // The base set-up loads the level first. The history is cleared only after that, so step
    // counts in the tests begin at 0, and the refusals are cleared so that the last message
    // belongs to the test.
    void SetUp() override {
        EditorInfoWindows::SetUp();
        ASSERT_EQ(Step_Init(), 1);
        Step_HistoryClear();
        Refusal_Clear();
    }
    // The history is shut down before the scene it records is torn down, the reverse of the set-up
    // order.
    void TearDown() override {
        Step_DeInit();
        EditorInfoWindows::TearDown();
    }
    // Replaces whatever was selected, so the selection holds items of one kind at a time. The
    // items are added in the order given, which matters where a test wants a certain record to be
    // changed before another one refuses.
    static void Select(int kind, std::initializer_list<int> items) {
        Selection_Clear();
        for (int item : items) Selection_Add(kind, item);
    }
};

}  // namespace

// The values are put straight into the level through its setters, which leave the modified flag
// alone. The flag check at the end therefore speaks for the fill only.
TEST_F(EditorInfoWindows, SectorInfoShowsEverySectorValueInFillOrder) {
    Sector_FloorShadeSet(1, -12);
    Sector_CeilingPanningZSet(1, 200);
    Sector_CeilingSwapXZSet(1, 1);
    InfoFill fill;
    SectorInfo_FillGet(1, &fill);
    EXPECT_EQ(fill.shown, 1);
    // The order is spelled out in raw control ids, so a control that is moved, dropped or
    // renumbered is caught even when its named constant changes along with it.
    static const int order[] = {1022, 1029, 1030, 1023, 1024, 1025, 1026, 1027, 1028, 1031,
                                1041, 1033, 1042, 1035, 1037, 1043, 1044, 1064, 1065};
    ASSERT_EQ(fill.textCount, 19);
    for (int i = 0; i < 19; i++) EXPECT_EQ(fill.texts[i].id, order[i]);
    EXPECT_EQ(Text(fill, SECTORINFO_SECTOR), "1");
    // Room 0 holds walls 0 to 3, so room 1's first wall is 4.
    EXPECT_EQ(Text(fill, SECTORINFO_FIRST_WALL), "4");
    EXPECT_EQ(Text(fill, SECTORINFO_NUM_WALLS), "4");
    EXPECT_EQ(Text(fill, SECTORINFO_CEILING_HEIGHT), "64");
    EXPECT_EQ(Text(fill, SECTORINFO_FLOOR_TEXTURE), "5");
    EXPECT_EQ(Text(fill, SECTORINFO_CEILING_TEXTURE), "2");
    EXPECT_EQ(Text(fill, SECTORINFO_FLOOR_SHADE), "-12");
    EXPECT_EQ(Text(fill, SECTORINFO_CEILING_PAN_Z), "200");
    ASSERT_EQ(fill.checkCount, 12);
    EXPECT_EQ(fill.checks[0].id, 1045);  // floor and ceiling parallax, then expand, swap, ...
    EXPECT_EQ(fill.checks[1].id, 1051);
    EXPECT_EQ(fill.checks[2].id, 1049);
    EXPECT_EQ(Check(fill, 1052), 1);
    EXPECT_EQ(Check(fill, 1046), 0);
    EXPECT_EQ(Model_ModifiedGet(), 0);  // showing writes nothing back
}

TEST_F(EditorInfoWindows, NoSectorOrOneOutsideTheStoreShowsEmptyControls) {
    // No sector, the first index past the three rooms, one far beyond, and a negative other than
    // -1. The number of texts stays 19 for each, so a window that showed a sector before has each
    // of its boxes emptied instead of keeping old values.
    for (int index : {-1, 3, 1024, -5}) {
        InfoFill fill;
        SectorInfo_FillGet(index, &fill);
        EXPECT_EQ(fill.shown, -1) << index;
        EXPECT_EQ(fill.textCount, 19);
        for (int i = 0; i < fill.textCount; i++) EXPECT_STREQ(fill.texts[i].text, "") << fill.texts[i].id;
        for (int i = 0; i < fill.checkCount; i++) EXPECT_EQ(fill.checks[i].value, 0);
        // Writing is turned down under the same condition as showing: a bad index returns 0 from
        // both calls and leaves the map unmodified.
        EXPECT_EQ(SectorInfo_ValueApply(index, SECTORINFO_FLOOR_HEIGHT, "5"), 0);
        EXPECT_EQ(SectorInfo_CheckToggle(index, 1045), 0);
    }
    EXPECT_EQ(Model_ModifiedGet(), 0);
}

TEST_F(EditorInfoWindows, ATypedValueAppliesAtOnceAndAnInvalidOneChangesNothing) {
    // Typing "12" applies 1, then 12, each rebuilding the floor.
    EXPECT_EQ(SectorInfo_ValueApply(0, SECTORINFO_FLOOR_HEIGHT, "1"), 1);
    // Asks for the floor's height at a point of the room instead of the stored number, so it also
    // proves that the surface was rebuilt after each keystroke. The floor is flat, and (50, 50)
    // lies inside the room.
    EXPECT_DOUBLE_EQ(Sector_FloorYPosGet(0, 50, 50), 1.0);
    EXPECT_EQ(SectorInfo_ValueApply(0, SECTORINFO_FLOOR_HEIGHT, "12"), 1);
    EXPECT_DOUBLE_EQ(Sector_FloorYPosGet(0, 50, 50), 12.0);
    EXPECT_EQ(Model_ModifiedGet(), 1);

    // Cleared so that the flag after the loop shows whether one of the rows below marked the map.
    Model_ModifiedSet(0);
    struct Case {
        int id;
        const char* text;
        int applied;
    };
    // Two ways of not applying are told apart. Text that is not a number yet ("" or "-"), a minus
    // in this unsigned palette box, and ids that are not editable boxes are ignored. A well-formed
    // number beyond the field's range, such as 99999999999, is refused. A user halfway through
    // typing "-8" passes through "-", so that state must not count as a refusal.
    static const Case refused[] = {
        {SECTORINFO_FLOOR_HEIGHT, "", INFO_VALUE_IGNORED},
        {SECTORINFO_FLOOR_HEIGHT, "-", INFO_VALUE_IGNORED},
        {SECTORINFO_FLOOR_PALETTE, "-3", INFO_VALUE_IGNORED},
        {SECTORINFO_FLOOR_HEIGHT, "99999999999", INFO_VALUE_REFUSED},
        {SECTORINFO_SECTOR, "3", INFO_VALUE_IGNORED},
        {1045, "1", INFO_VALUE_IGNORED},
    };
    for (const Case& c : refused) EXPECT_EQ(SectorInfo_ValueApply(0, c.id, c.text), c.applied) << c.text;
    // The floor is still at the 12 typed before the loop, so no row left a partial value behind.
    EXPECT_EQ(Sector_HeightGet(0, SECTOR_FLOOR), 12);
    EXPECT_EQ(Sector_FloorPaletteGet(0), 0);
    EXPECT_EQ(Model_ModifiedGet(), 0);

    // Signed boxes take a minus sign; every field takes the ends of its range.
    EXPECT_EQ(SectorInfo_ValueApply(0, SECTORINFO_CEILING_HEIGHT, "-40"), 1);
    // Accepted although room 0's floor is at 12: the box checks the range of the field, not
    // whether the ceiling lies above the floor.
    EXPECT_EQ(Sector_HeightGet(0, SECTOR_CEILING), -40);
    EXPECT_EQ(SectorInfo_ValueApply(0, SECTORINFO_FLOOR_SLOPE, "-256"), 1);
    EXPECT_EQ(Sector_SlopeGet(0, SECTOR_FLOOR), -256);
    EXPECT_EQ(SectorInfo_ValueApply(0, SECTORINFO_CEILING_SHADE, "-7"), 1);
    EXPECT_EQ(Sector_CeilingShadeGet(0), -7);
    EXPECT_EQ(SectorInfo_ValueApply(0, SECTORINFO_FLOOR_PAN_X, "255"), 1);
    EXPECT_EQ(Sector_FloorPanningXGet(0), 255);
    // The highest height a file can hold. With heights stored downward in 1/256 units as 32-bit
    // numbers, the lowest stored value -2147483648 gives 2147483648 / 256 = 8388608, while the
    // largest positive one stops just short of it. That is why the range is lopsided, from
    // -8388607 to 8388608.
    EXPECT_EQ(SectorInfo_ValueApply(0, SECTORINFO_CEILING_HEIGHT, "8388608"), 1);
    EXPECT_EQ(Sector_HeightGet(0, SECTOR_CEILING), 8388608);
    EXPECT_EQ(SectorInfo_ValueApply(0, SECTORINFO_CEILING_SLOPE, "-2048"), 1);
    EXPECT_EQ(Sector_SlopeGet(0, SECTOR_CEILING), -2048);
    EXPECT_EQ(SectorInfo_ValueApply(0, SECTORINFO_CEILING_HEIGHT, "-40"), 1);
    EXPECT_EQ(SectorInfo_ValueApply(0, SECTORINFO_CEILING_PALETTE, "3"), 1);
    EXPECT_EQ(Sector_CeilingPaletteGet(0), 3);
    // Floor and ceiling have separate palettes; setting the ceiling's to 3 must not leak into the
    // floor's.
    EXPECT_EQ(Sector_FloorPaletteGet(0), 0);
    EXPECT_EQ(Model_ModifiedGet(), 1);

    // The kind tells which characters a box takes: signed ones a minus, unsigned ones digits only,
    // and none marks a control that is display only. It should agree with what ValueApply ignores
    // in the table above.
    EXPECT_EQ(SectorInfo_BoxKind(SECTORINFO_FLOOR_HEIGHT), INFO_BOX_SIGNED);
    EXPECT_EQ(SectorInfo_BoxKind(SECTORINFO_FLOOR_PAN_X), INFO_BOX_UNSIGNED);
    EXPECT_EQ(SectorInfo_BoxKind(SECTORINFO_NUM_WALLS), INFO_BOX_NONE);
}

TEST_F(EditorInfoWindows, ACheckBoxClickedTwiceRestoresItsFlagAndLeavesTheMapModified) {
    // Covers the twelve check boxes of the window. Each is compared with the others too, since a
    // toggle that wrote a neighbouring flag would still flip its own box correctly.
    static const int ids[] = {1045, 1046, 1047, 1048, 1049, 1050, 1051, 1052, 1053, 1054, 1055, 1056};
    for (int id : ids) {
        InfoFill before;
        SectorInfo_FillGet(2, &before);
        EXPECT_EQ(SectorInfo_CheckToggle(2, id), 1);
        InfoFill after;
        SectorInfo_FillGet(2, &after);
        // The boxes hold 0 or 1 here, so 1 - before is the flipped value.
        EXPECT_EQ(Check(after, id), 1 - Check(before, id)) << id;
        // Only this box changed.
        for (int other : ids) {
            if (other != id) {
                EXPECT_EQ(Check(after, other), Check(before, other)) << id << " " << other;
            }
        }
        EXPECT_EQ(SectorInfo_CheckToggle(2, id), 1);
        InfoFill again;
        SectorInfo_FillGet(2, &again);
        EXPECT_EQ(Check(again, id), Check(before, id));
    }
    // The flag is set by the act of changing, not by comparing with the loaded level: each box is
    // back at its old value, yet the map counts as modified.
    EXPECT_EQ(Model_ModifiedGet(), 1);
}

TEST_F(EditorInfoWindows, TheTextureButtonsListTheTilesTheirSideUsesAndApplyTheChoice) {
    std::vector<int> tiles;
    // The return value is the position in the list of the tile the record uses now, for the picker
    // to preselect. Room 2's floor uses 9, entry 1 of {5, 9}; room 0's uses 5, entry 0. The list
    // is sorted and holds 5 once although two rooms use it.
    EXPECT_EQ(SectorInfo_UsedTilesGet(2, SECTORINFO_FLOOR_PICK, &tiles), 1);
    EXPECT_EQ(tiles, (std::vector<int>{5, 9}));
    EXPECT_EQ(SectorInfo_UsedTilesGet(0, SECTORINFO_FLOOR_PICK, &tiles), 0);
    EXPECT_EQ(SectorInfo_UsedTilesGet(1, SECTORINFO_CEILING_PICK, &tiles), 1);
    // The pick id decides which side is gathered: this list comes from the ceilings alone, and no
    // floor tile appears in it.
    EXPECT_EQ(tiles, (std::vector<int>{1, 2, 3}));

    EXPECT_EQ(SectorInfo_TextureChoose(0, SECTORINFO_FLOOR_PICK, -1), 0);  // cancelled
    EXPECT_EQ(Model_ModifiedGet(), 0);
    EXPECT_EQ(SectorInfo_TextureChoose(0, SECTORINFO_CEILING_PICK, 12), 1);
    EXPECT_EQ(Sector_CeilingTextureGet(0), 12);
    // The choice went to the ceiling only; the floor keeps the 5 it was built with.
    EXPECT_EQ(Sector_FloorTextureGet(0), 5);
    EXPECT_EQ(Model_ModifiedGet(), 1);
}

TEST_F(EditorInfoWindows, WallInfoShowsLinksPositionAndSurfaceInFillOrder) {
    // Set directly on wall 5 before filling, so that the list entry and the check box have values
    // other than their defaults to show.
    Wall_TranslucenceSet(5, 2);
    Wall_HitscanSet(5, 1);
    InfoFill fill;
    WallInfo_FillGet(0, &fill);
    // Wall positions are shown with four decimals, unlike sprite positions, which drop trailing
    // zeros.
    EXPECT_EQ(Text(fill, WALLINFO_POS_X), "12.5000");
    EXPECT_EQ(Text(fill, WALLINFO_POS_Z), "0.0000");
    EXPECT_EQ(Text(fill, WALLINFO_TEXTURE), "3");
    EXPECT_EQ(Text(fill, WALLINFO_MASK_TEXTURE), "-1");
    // Wall 0 lies on the outer edge at z 0 with no room behind it, so it has no partner and shows
    // -1.
    EXPECT_EQ(Text(fill, WALLINFO_NEXT_WALL), "-1");

    // Wall 5 is room 1's second wall, running from (200, 0) to (200, 100): red, facing room 2.
    WallInfo_FillGet(5, &fill);
    static const int order[] = {1033, 1034, 1045, 1035, 1036, 1037, 1046, 1039, 1038,
                                1043, 1044, 1040, 1041, 1042, 1047, 1068, 1069};
    ASSERT_EQ(fill.textCount, 17);
    for (int i = 0; i < 17; i++) EXPECT_EQ(fill.texts[i].id, order[i]);
    EXPECT_EQ(Text(fill, WALLINFO_WALL), "5");
    // The neighbours are those within room 1's loop of walls 4 to 7: wall 5 is followed by 6 and
    // preceded by 4.
    EXPECT_EQ(Text(fill, WALLINFO_NEXT_POINT), "6");
    EXPECT_EQ(Text(fill, WALLINFO_PREV_POINT), "4");
    EXPECT_EQ(Text(fill, WALLINFO_NEXT_SECTOR), "2");
    EXPECT_EQ(Text(fill, WALLINFO_NEXT_WALL), std::to_string(Wall_NextWallGet(5)));
    EXPECT_EQ(Text(fill, WALLINFO_REPEAT_X), "8");
    EXPECT_EQ(Info_ListEntryGet(&fill, WALLINFO_TRANSLUCENCE), 2);
    ASSERT_EQ(fill.checkCount, 8);
    // The second check box is the hitscan flag set at the top of the test.
    EXPECT_EQ(fill.checks[1].id, 1053);
    EXPECT_EQ(fill.checks[1].value, 1);

    // The wall count is the first index past the end. The same fill is used again on purpose:
    // texts and lists left from wall 5 must be gone after this call.
    WallInfo_FillGet(Wall_NumWallsGet(), &fill);
    EXPECT_EQ(fill.shown, -1);
    EXPECT_EQ(fill.listCount, 0);
    for (int i = 0; i < fill.textCount; i++) EXPECT_STREQ(fill.texts[i].text, "");
    EXPECT_EQ(Model_ModifiedGet(), 0);
}

TEST_F(EditorInfoWindows, WallValuesFlagsAndTranslucenceChangeTheWallAndMarkTheMap) {
    EXPECT_EQ(WallInfo_ValueApply(5, WALLINFO_POS_X, "40"), 0);  // display only
    // Room 1's second wall still starts at x 200, so the ignored text did not move the corner.
    EXPECT_DOUBLE_EQ(Wall_PointXGet(5), 200.0);
    EXPECT_EQ(Model_ModifiedGet(), 0);

    EXPECT_EQ(WallInfo_ValueApply(5, WALLINFO_SHADE, "-9"), 1);
    EXPECT_EQ(Wall_ShadeGet(5), -9);
    EXPECT_EQ(WallInfo_ValueApply(5, WALLINFO_REPEAT_Y, "255"), 1);
    EXPECT_EQ(Wall_RepeatYGet(5), 255);
    EXPECT_EQ(WallInfo_ValueApply(5, WALLINFO_PAN_X, "1"), 1);
    EXPECT_EQ(Wall_PanningXGet(5), 1);
    EXPECT_EQ(WallInfo_ValueApply(5, WALLINFO_TEXTURE, "6"), 1);  // a value put in the box: the top texture only
    EXPECT_EQ(Wall_TextureTopGet(5), 6);
    // The bottom texture still has the 7 from the set-up. The "..." button behaves differently and
    // sets top and bottom together, so the two paths must stay apart.
    EXPECT_EQ(Wall_TextureBottomGet(5), 7);
    EXPECT_EQ(WallInfo_ValueApply(5, WALLINFO_PALETTE, "x"), 0);

    Model_ModifiedSet(0);
    EXPECT_EQ(WallInfo_CheckToggle(5, 1052), 1);  // "Blocking"
    EXPECT_EQ(Wall_BlockingGet(5), 1);
    EXPECT_EQ(Model_ModifiedGet(), 1);
    Model_ModifiedSet(0);
    EXPECT_EQ(WallInfo_TranslucenceChoose(5, 2), 1);  // "Level 2"
    EXPECT_EQ(Wall_TranslucenceGet(5), 2);
    EXPECT_EQ(Model_ModifiedGet(), 1);
    // The list has entries 0 to 2. Entry 3, and a valid entry for no wall, both return 0.
    EXPECT_EQ(WallInfo_TranslucenceChoose(5, 3), 0);
    EXPECT_EQ(WallInfo_TranslucenceChoose(-1, 1), 0);
    EXPECT_STREQ(WallInfo_LevelText(1), "Level 1");
}

TEST_F(EditorInfoWindows, TheWallTextureButtonsListUsedTilesAndSetTopAndBottomTogether) {
    std::vector<int> tiles;
    // The walls use 0, 3 (wall 0) and 7 (wall 5). Wall 5's own 7 is entry 2, which is the value
    // returned.
    EXPECT_EQ(WallInfo_UsedTilesGet(5, WALLINFO_TEXTURE_PICK, &tiles), 2);
    EXPECT_EQ(tiles, (std::vector<int>{0, 3, 7}));
    // Masks of -1 are left out; the wall's own -1 is not in the list, so the first entry is selected.
    EXPECT_EQ(WallInfo_UsedTilesGet(5, WALLINFO_MASK_PICK, &tiles), 0);
    EXPECT_EQ(tiles, (std::vector<int>{4}));

    Model_ModifiedSet(0);
    EXPECT_EQ(WallInfo_TextureChoose(5, WALLINFO_TEXTURE_PICK, 11), 1);
    EXPECT_EQ(Wall_TextureTopGet(5), 11);
    EXPECT_EQ(Wall_TextureBottomGet(5), 11);
    // Choosing the wall texture leaves the mask at -1, and choosing the mask further down leaves
    // the 11 just set.
    EXPECT_EQ(Wall_TextureMaskGet(5), -1);
    EXPECT_EQ(Model_ModifiedGet(), 1);
    EXPECT_EQ(WallInfo_TextureChoose(5, WALLINFO_MASK_PICK, 4), 1);
    EXPECT_EQ(Wall_TextureMaskGet(5), 4);
    EXPECT_EQ(Wall_TextureBottomGet(5), 11);
}

TEST_F(EditorInfoWindows, TagBoxesOfSectorAndWallInfoTakeTheValuesASavedLevelHolds) {
    // Each row pairs the function that types a value with the getter that reads the field back, so
    // one loop serves both windows and both tags. The rows run in order on one level: the row
    // refusing "32768" expects the -32768 that the row before it stored.
    struct Case {
        int (*apply)(int record, int id, const char* text);
        int (*get)(int record);
        int record;
        int id;
        const char* text;
        int applied;
        int value;  // the tag afterwards
    };
    static const Case cases[] = {
        {SectorInfo_ValueApply, Sector_LoTagGet, 1, SECTORINFO_LO_TAG, "12", 1, 12},
        {SectorInfo_ValueApply, Sector_LoTagGet, 1, SECTORINFO_LO_TAG, "-32768", 1, -32768},
        {SectorInfo_ValueApply, Sector_LoTagGet, 1, SECTORINFO_LO_TAG, "32768", INFO_VALUE_REFUSED, -32768},
        {SectorInfo_ValueApply, Sector_HiTagGet, 2, SECTORINFO_HI_TAG, "32767", 1, 32767},
        {SectorInfo_ValueApply, Sector_HiTagGet, 2, SECTORINFO_HI_TAG, "-", 0, 32767},
        {WallInfo_ValueApply, Wall_LoTagGet, 5, WALLINFO_LO_TAG, "-40", 1, -40},
        {WallInfo_ValueApply, Wall_LoTagGet, 5, WALLINFO_LO_TAG, "-32769", INFO_VALUE_REFUSED, -40},
        {WallInfo_ValueApply, Wall_HiTagGet, 6, WALLINFO_HI_TAG, "9", 1, 9},
    };
    // The flag is cleared for each row, so it must end at 1 for an applied value and at 0 for an
    // ignored or refused one.
    for (const Case& c : cases) {
        Model_ModifiedSet(0);
        EXPECT_EQ(c.apply(c.record, c.id, c.text), c.applied) << c.id << " " << c.text;
        EXPECT_EQ(c.get(c.record), c.value) << c.id << " " << c.text;
        EXPECT_EQ(Model_ModifiedGet(), c.applied == INFO_VALUE_APPLIED) << c.id << " " << c.text;
    }
    // Only the boxes' own records and fields changed.
    EXPECT_EQ(Sector_HiTagGet(1), 0);
    EXPECT_EQ(Sector_LoTagGet(2), 0);
    EXPECT_EQ(Wall_HiTagGet(5), 0);
    EXPECT_EQ(Wall_LoTagGet(6), 0);
    InfoFill fill;
    SectorInfo_FillGet(1, &fill);
    EXPECT_EQ(Text(fill, SECTORINFO_LO_TAG), "-32768");
    WallInfo_FillGet(5, &fill);
    EXPECT_EQ(Text(fill, WALLINFO_LO_TAG), "-40");
    EXPECT_EQ(SectorInfo_BoxKind(SECTORINFO_HI_TAG), INFO_BOX_SIGNED);
    EXPECT_EQ(WallInfo_BoxKind(WALLINFO_HI_TAG), INFO_BOX_SIGNED);
}

TEST_F(EditorInfoWindows, SpriteInfoShowsTheSpritesRecordAndNoneForAFreeSlot) {
    InfoFill fill;
    SpriteInfo_FillGet(1, &fill);
    EXPECT_EQ(fill.shown, 1);
    EXPECT_EQ(Text(fill, SPRITEINFO_SPRITE), "1");
    EXPECT_EQ(Text(fill, SPRITEINFO_SECTOR), "2");
    // The file values converted back to world units: 4000 / 16 = 250 across, and -2048 in the file
    // is a height of 8. Y is the height in this window and Z the second horizontal axis.
    EXPECT_EQ(Text(fill, SPRITEINFO_POS_X), "250");
    EXPECT_EQ(Text(fill, SPRITEINFO_POS_Y), "8");
    EXPECT_EQ(Text(fill, SPRITEINFO_POS_Z), "50");
    EXPECT_EQ(Text(fill, SPRITEINFO_ANGLE), "90");
    EXPECT_EQ(Text(fill, SPRITEINFO_TILE), "6");
    EXPECT_EQ(Text(fill, SPRITEINFO_SHADE), "-5");
    EXPECT_EQ(Text(fill, SPRITEINFO_OFFSET_X), "-3");  // a signed byte
    EXPECT_EQ(Text(fill, SPRITEINFO_CLIP_DISTANCE), "10");
    EXPECT_EQ(Text(fill, SPRITEINFO_LO_TAG), "7");
    EXPECT_EQ(Text(fill, SPRITEINFO_HI_TAG), "-2");
    EXPECT_EQ(Text(fill, SPRITEINFO_EXTRA), "300");
    EXPECT_EQ(Check(fill, SPRITEINFO_BLOCKING), 1);
    EXPECT_EQ(Check(fill, SPRITEINFO_HITSCAN), 0);
    // The file's stat 0x11 has bit 0 set for blocking and bit 4 for the kind, which makes it entry
    // 1 of the list.
    EXPECT_EQ(Info_ListEntryGet(&fill, SPRITEINFO_KIND), 1);  // wall
    EXPECT_EQ(fill.textCount, 17);
    EXPECT_EQ(fill.checkCount, 6);

    // A tiny negative value rounds to zero and must read "0", not "-0". 12.125 has to appear in
    // full without padding.
    Vector near = {-0.00001, 0.0, 12.125};
    Sprite_PosSet(0, &near);
    SpriteInfo_FillGet(0, &fill);
    EXPECT_EQ(Text(fill, SPRITEINFO_POS_X), "0");
    EXPECT_EQ(Text(fill, SPRITEINFO_POS_Z), "12.125");

    // Slot 0 has just been freed, slot 2 was not used by the level, -1 is no sprite and
    // MAX_SPRITES is one past the last slot. A free slot lies within the valid index range, so a
    // range check alone would let it through; it must also be seen that the slot is in use.
    Sprite_Delete(0);
    for (int index : {0, 2, -1, MAX_SPRITES}) {
        SpriteInfo_FillGet(index, &fill);
        EXPECT_EQ(fill.shown, -1) << index;
        EXPECT_EQ(fill.textCount, 17);
        for (int i = 0; i < fill.textCount; i++) EXPECT_STREQ(fill.texts[i].text, "") << fill.texts[i].id;
        EXPECT_EQ(fill.listCount, 0);
        EXPECT_EQ(SpriteInfo_ValueApply(index, SPRITEINFO_LO_TAG, "5"), 0);
        EXPECT_EQ(SpriteInfo_CheckToggle(index, SPRITEINFO_BLOCKING), 0);
        EXPECT_EQ(SpriteInfo_ListChoose(index, SPRITEINFO_KIND, 0), 0);
        EXPECT_EQ(SpriteInfo_TextureChoose(index, SPRITEINFO_TILE_PICK, 3), 0);
    }
    // Moving and deleting through the sprite functions does not mark the map; that is left to the
    // calls that apply an edit. The calls in the loop were all turned down, so the flag is still
    // 0.
    EXPECT_EQ(Model_ModifiedGet(), 0);
}

TEST_F(EditorInfoWindows, SpriteBoxesApplyValuesOfTheirFormAndRangeAndNothingElse) {
    struct Case {
        int id;
        const char* text;
        int applied;
        double value;  // the field afterwards, read by the getter of the box
    };
    // The rows run in order on sprite 1, so a row that is not applied expects the value left by
    // the last applied row for the same box. The limits follow from the stored sizes. Angles are
    // 16-bit with 2048 to a turn: 32768 * 360 / 2048 = 5760, reachable only on the negative side.
    // Clip distances are a signed byte divided by 4: 31 is stored as 124 and fits, 32 would be 128
    // and does not.
    static const Case cases[] = {
        {SPRITEINFO_POS_X, "275.5", 1, 275.5},
        {SPRITEINFO_POS_X, "5.5", 1, 5.5},  // 0.75 outside room 0's slanted west wall: filed under room 0
        {SPRITEINFO_POS_X, "-.25", INFO_VALUE_REFUSED, 5.5},  // 6.5 outside: in no sector
        {SPRITEINFO_POS_X, "1.2.3", 0, 5.5},
        {SPRITEINFO_POS_X, ".", 0, 5.5},
        {SPRITEINFO_POS_X, "200000000", INFO_VALUE_REFUSED, 5.5},
        {SPRITEINFO_POS_X, "250", 1, 250},
        {SPRITEINFO_POS_Y, "12.75", 1, 12.75},
        {SPRITEINFO_POS_Y, "-12.75", INFO_VALUE_REFUSED, 12.75},  // below the floor
        {SPRITEINFO_POS_Y, "9000000", INFO_VALUE_REFUSED, 12.75},
        {SPRITEINFO_POS_Z, "60", 1, 60},
        {SPRITEINFO_ANGLE, "45.5", 1, 45.5},
        {SPRITEINFO_ANGLE, "-360", 1, -360},
        {SPRITEINFO_ANGLE, "720.5", 1, 720.5},  // more than a turn, as levels hold
        {SPRITEINFO_ANGLE, "-5760", 1, -5760},
        {SPRITEINFO_ANGLE, "5760", INFO_VALUE_REFUSED, -5760},
        {SPRITEINFO_SHADE, "-128", 1, -128},
        {SPRITEINFO_SHADE, "128", INFO_VALUE_REFUSED, -128},
        {SPRITEINFO_SHADE, "1.5", 0, -128},
        {SPRITEINFO_PALETTE, "255", 1, 255},
        {SPRITEINFO_PALETTE, "-1", 0, 255},
        {SPRITEINFO_REPEAT_X, "0", 1, 0},
        {SPRITEINFO_REPEAT_Y, "256", INFO_VALUE_REFUSED, 64},
        {SPRITEINFO_OFFSET_X, "-128", 1, -128},
        {SPRITEINFO_OFFSET_Y, "127", 1, 127},
        {SPRITEINFO_CLIP_DISTANCE, "31", 1, 31},
        {SPRITEINFO_CLIP_DISTANCE, "32", INFO_VALUE_REFUSED, 31},
        {SPRITEINFO_CLIP_DISTANCE, "-32", 1, -32},
        {SPRITEINFO_LO_TAG, "-32768", 1, -32768},
        {SPRITEINFO_HI_TAG, "32768", INFO_VALUE_REFUSED, -2},
        {SPRITEINFO_EXTRA, "", 0, 300},
        {SPRITEINFO_TILE, "3", 0, 6},  // the tile is set through its button
        {SPRITEINFO_SECTOR, "0", 0, 2},
    };
    for (const Case& c : cases) {
        Model_ModifiedSet(0);
        EXPECT_EQ(SpriteInfo_ValueApply(1, c.id, c.text), c.applied) << c.id << " '" << c.text << "'";
        EXPECT_EQ(Model_ModifiedGet(), c.applied == INFO_VALUE_APPLIED) << c.id << " '" << c.text << "'";
        InfoFill fill;
        // The value is read back through the window instead of a getter, so the row also shows
        // that text typed in a box and text shown in it use the same units.
        SpriteInfo_FillGet(1, &fill);
        EXPECT_DOUBLE_EQ(std::stod(Text(fill, c.id)), c.value) << c.id << " '" << c.text << "'";
    }
    // The position moved the sprite into the sector holding it; Y is the height.
    EXPECT_DOUBLE_EQ(Sprite_PosXGet(1), 250);
    EXPECT_DOUBLE_EQ(Sprite_PosYGet(1), 12.75);
    // The box works with signed offsets but the getter returns the raw byte, so the -128 typed
    // above reads as 128 here.
    EXPECT_EQ(Sprite_OffsetXGet(1), 128);
    EXPECT_EQ(SpriteInfo_BoxKind(SPRITEINFO_ANGLE), INFO_BOX_DECIMAL);
    EXPECT_EQ(SpriteInfo_BoxKind(SPRITEINFO_OFFSET_X), INFO_BOX_SIGNED);
    EXPECT_EQ(SpriteInfo_BoxKind(SPRITEINFO_REPEAT_X), INFO_BOX_UNSIGNED);
    EXPECT_EQ(SpriteInfo_BoxKind(SPRITEINFO_TILE), INFO_BOX_NONE);
}

// Every box keeps to what its field holds in a level file: a value outside is refused where it
// is typed, naming the range, and the saved level stays as it was.
TEST_F(EditorInfoWindows, AValueTheFileCannotHoldIsRefusedNamingItsRangeAndChangesNothing) {
    // The range named in a refusal is part of what is tested, since it is the user's only hint at
    // what the box takes.
    struct Case {
        int (*apply)(int record, int id, const char* text);
        int record;
        int id;
        const char* text;
        const char* reason;  // how the refusal begins
    };
    // Each row lies outside its field's range, many of them by one step. Horizontal positions end
    // at 134217727 because 134217728 * 16 is 2147483648, one more than a signed 32-bit number
    // holds. In Wall Info "-1" for the palette is refused with a message, while the palette boxes
    // of the other two windows ignore a minus sign.
    static const Case cases[] = {
        {SectorInfo_ValueApply, 0, SECTORINFO_FLOOR_HEIGHT, "99999999",
         "Floor height in Sector Info takes values from -8388607 to 8388608"},
        {SectorInfo_ValueApply, 0, SECTORINFO_FLOOR_HEIGHT, "-8388608",
         "Floor height in Sector Info takes values from -8388607 to 8388608"},
        {SectorInfo_ValueApply, 0, SECTORINFO_CEILING_HEIGHT, "8388609",
         "Ceiling height in Sector Info takes values from -8388607 to 8388608"},
        {SectorInfo_ValueApply, 0, SECTORINFO_FLOOR_SLOPE, "2048",
         "Floor slope in Sector Info takes values from -2048 to 2047"},
        {SectorInfo_ValueApply, 0, SECTORINFO_CEILING_SLOPE, "-5000",
         "Ceiling slope in Sector Info takes values from -2048 to 2047"},
        {SectorInfo_ValueApply, 1, SECTORINFO_FLOOR_SHADE, "200",
         "Floor shade in Sector Info takes values from -128 to 127"},
        {SectorInfo_ValueApply, 1, SECTORINFO_CEILING_SHADE, "-129",
         "Ceiling shade in Sector Info takes values from -128 to 127"},
        {SectorInfo_ValueApply, 1, SECTORINFO_FLOOR_PALETTE, "300",
         "Floor palette in Sector Info takes values from 0 to 255"},
        {SectorInfo_ValueApply, 1, SECTORINFO_CEILING_PALETTE, "256",
         "Ceiling palette in Sector Info takes values from 0 to 255"},
        {SectorInfo_ValueApply, 2, SECTORINFO_FLOOR_PAN_X, "300",
         "Floor pan X in Sector Info takes values from 0 to 255"},
        {SectorInfo_ValueApply, 2, SECTORINFO_CEILING_PAN_Z, "256",
         "Ceiling pan Z in Sector Info takes values from 0 to 255"},
        {SectorInfo_ValueApply, 2, SECTORINFO_FLOOR_TEXTURE, "32768",
         "Floor texture in Sector Info takes values from -32768 to 32767"},
        {SectorInfo_ValueApply, 2, SECTORINFO_LO_TAG, "99999999999999999999999",
         "Lo tag in Sector Info takes values from -32768 to 32767, what a level file holds; "
         "99999999999999999999999 was not applied."},
        {WallInfo_ValueApply, 5, WALLINFO_SHADE, "128", "Shade in Wall Info takes values from -128 to 127"},
        {WallInfo_ValueApply, 5, WALLINFO_PALETTE, "300", "Palette in Wall Info takes values from 0 to 255"},
        {WallInfo_ValueApply, 5, WALLINFO_PALETTE, "-1", "Palette in Wall Info takes values from 0 to 255"},
        {WallInfo_ValueApply, 5, WALLINFO_PAN_Y, "1000", "Pan Y in Wall Info takes values from 0 to 255"},
        {WallInfo_ValueApply, 5, WALLINFO_REPEAT_X, "-1", "Repeat X in Wall Info takes values from 0 to 255"},
        {WallInfo_ValueApply, 5, WALLINFO_MASK_TEXTURE, "-32769",
         "Mask texture in Wall Info takes values from -32768 to 32767"},
        {WallInfo_ValueApply, 6, WALLINFO_HI_TAG, "32768", "Hi tag in Wall Info takes values from -32768 to 32767"},
        {SpriteInfo_ValueApply, 1, SPRITEINFO_SHADE, "-129", "Shade in Sprite Info takes values from -128 to 127"},
        {SpriteInfo_ValueApply, 1, SPRITEINFO_PALETTE, "256", "Palette in Sprite Info takes values from 0 to 255"},
        {SpriteInfo_ValueApply, 1, SPRITEINFO_OFFSET_X, "128", "Offset X in Sprite Info takes values from -128 to 127"},
        {SpriteInfo_ValueApply, 1, SPRITEINFO_CLIP_DISTANCE, "40",
         "Clip distance in Sprite Info takes values from -32 to 31"},
        {SpriteInfo_ValueApply, 1, SPRITEINFO_EXTRA, "-32769",
         "Extra in Sprite Info takes values from -32768 to 32767"},
        {SpriteInfo_ValueApply, 1, SPRITEINFO_POS_X, "134217728",
         "Pos X in Sprite Info takes values from -134217727 to 134217727"},
        {SpriteInfo_ValueApply, 1, SPRITEINFO_POS_Y, "-8388607.5",
         "Pos Y in Sprite Info takes values from -8388607 to 8388607, what a level file holds; "
         "-8388607.5 was not applied."},
        {SpriteInfo_ValueApply, 1, SPRITEINFO_ANGLE, "-5760.5",
         "Angle in Sprite Info takes values from -5760 to 5759.8242"},
    };
    // The level is saved before and after the refused values and compared byte for byte. That
    // covers fields no getter is asked about.
    ASSERT_EQ(MAPFile_SaveMAP("before.map"), 1) << MAPFile_ErrorGet();
    const Bytes before = Fixture_FileRead("before.map");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " '" + c.text + "'");
        // This test's fixture does not clear the refusals, so the count is compared with its value
        // just before the call. Each refused text must add exactly one.
        const int refusals = Refusal_CountGet();
        EXPECT_EQ(c.apply(c.record, c.id, c.text), INFO_VALUE_REFUSED);
        EXPECT_EQ(Refusal_CountGet(), refusals + 1);
        // Searching backward from position 0 can match only at the start, so this checks that the
        // message begins with the expected text and ignores the rest.
        EXPECT_EQ(Refusal_LastGet().rfind(c.reason, 0), 0u) << Refusal_LastGet();
        EXPECT_EQ(Model_ModifiedGet(), 0);
    }
    // The last row's message in full: the range, the reason for it, and the text as it was typed.
    // The upper end is 32767 * 360 / 2048 = 5759.8242, rounded to four decimals.
    EXPECT_EQ(Refusal_LastGet(),
              "Angle in Sprite Info takes values from -5760 to 5759.8242, what a level file holds; -5760.5 was not "
              "applied.");
    ASSERT_EQ(MAPFile_SaveMAP("after.map"), 1) << MAPFile_ErrorGet();
    EXPECT_TRUE(Fixture_FileRead("after.map") == before);
}

// A palette byte past 127 (the library reads it as signed) shows as the byte, which the box
// takes back: typing what it shows saves the same file.
TEST_F(EditorInfoWindows, APaletteByteAbove127ShowsAsTheByteAndTypingItBackChangesNoByte) {
    // Bytes above 127 turn negative when read as signed: 200 - 256 = -56, 255 - 256 = -1 and 128 -
    // 256 = -128. The windows have to undo this and show 0 to 255, the range their palette boxes
    // accept.
    Sector_FloorPaletteSet(1, -56);  // as read from a byte of 200
    Wall_PaletteTopSet(5, -1);       // 255
    Sprite_PaletteSet(1, -128);      // 128
    ASSERT_EQ(MAPFile_SaveMAP("before.map"), 1) << MAPFile_ErrorGet();
    InfoFill fill;
    SectorInfo_FillGet(1, &fill);
    EXPECT_EQ(Text(fill, SECTORINFO_FLOOR_PALETTE), "200");
    WallInfo_FillGet(5, &fill);
    EXPECT_EQ(Text(fill, WALLINFO_PALETTE), "255");
    SpriteInfo_FillGet(1, &fill);
    EXPECT_EQ(Text(fill, SPRITEINFO_PALETTE), "128");
    // Typing the value already shown still counts as applied. What must not change is the stored
    // byte, which the file comparison at the end proves.
    EXPECT_EQ(SectorInfo_ValueApply(1, SECTORINFO_FLOOR_PALETTE, "200"), INFO_VALUE_APPLIED);
    EXPECT_EQ(WallInfo_ValueApply(5, WALLINFO_PALETTE, "255"), INFO_VALUE_APPLIED);
    EXPECT_EQ(SpriteInfo_ValueApply(1, SPRITEINFO_PALETTE, "128"), INFO_VALUE_APPLIED);
    ASSERT_EQ(MAPFile_SaveMAP("after.map"), 1) << MAPFile_ErrorGet();
    EXPECT_TRUE(Fixture_FileRead("after.map") == Fixture_FileRead("before.map"));
}

TEST_F(EditorInfoWindows, APositionTypedIntoAnotherRoomMovesTheSpriteIntoThatRoomsList) {
    // Room 1 spans x 100 to 200, so 150 puts the sprite well inside it.
    EXPECT_EQ(SpriteInfo_ValueApply(1, SPRITEINFO_POS_X, "150"), 1);
    EXPECT_EQ(Sprite_SectorGet(1), 1);
    InfoFill fill;
    SpriteInfo_FillGet(1, &fill);
    EXPECT_EQ(Text(fill, SPRITEINFO_SECTOR), "1");
    // Walks room 1's chain of sprites, which ends at -1. The sector number alone is not enough:
    // code that goes through a room's sprites by this chain would miss one whose number was
    // changed without relinking it.
    bool listed = false;
    for (int s = Sprite_SectorHeadSpriteGet(1); s != -1; s = Sprite_NextSpriteGet(s)) listed = listed || s == 1;
    EXPECT_TRUE(listed);
}

// Typed positions follow the filing rule: within 1 world unit (16 MAP units) of the sprite's own
// sector it stays there, else it goes to the sector holding it; farther from every sector it is
// refused. The height stays between the floor and ceiling of the room it is then in.
TEST_F(EditorInfoWindows, ATypedPositionFollowsTheSpriteSectorRuleAndKeepsTheHeightInTheRoom) {
    Sector_HeightSet(1, SECTOR_FLOOR, 16);  // room 1's floor raised to 16
    // The rows below count on this floor, so the test stops here if the raised height did not
    // reach the surface.
    ASSERT_EQ(Sector_FloorYPosGet(1, 150, 50), 16.0);
    // The rows build on each other, with sprite 1 starting in room 2 at a height of 8. Entering
    // room 1 lifts it to the floor at 16, the ceiling row takes it to 64, and it keeps 64 in rooms
    // 0 and 2, whose ceilings are also at 64. The 5.5 row starts from room 1, which shows that the
    // tolerance of one unit also counts for a room the sprite was not in. Reordering the rows
    // changes the expected values.
    static const struct {
        const char* what;
        int id;
        const char* text;
        int result;
        int sector;        // the sprite's afterwards
        double x, y;       // its position afterwards (z stays 50)
        const char* reason;  // the refusal's start, "" when none
    } cases[] = {
        {"a hair outside its room's east wall", SPRITEINFO_POS_X, "300.5", INFO_VALUE_APPLIED, 2, 300.5, 8, ""},
        {"farther than the tolerance from every sector", SPRITEINFO_POS_X, "301.5", INFO_VALUE_REFUSED, 2, 300.5,
         8, "Pos X in Sprite Info: 301.5 was not applied: at (301.5, 50) sprite 1 would stand outside every sector"},
        {"into the raised room: up onto its floor", SPRITEINFO_POS_X, "150", INFO_VALUE_APPLIED, 1, 150, 16, ""},
        {"above the ceiling", SPRITEINFO_POS_Y, "64.5", INFO_VALUE_REFUSED, 1, 150, 16,
         "Pos Y in Sprite Info: 64.5 was not applied: there the floor of sector 1 lies at 16 and its ceiling at 64"},
        {"below the floor", SPRITEINFO_POS_Y, "10", INFO_VALUE_REFUSED, 1, 150, 16, "Pos Y in Sprite Info: 10"},
        {"up to the ceiling", SPRITEINFO_POS_Y, "64", INFO_VALUE_APPLIED, 1, 150, 64, ""},
        {"a hair outside room 0's slanted wall", SPRITEINFO_POS_X, "5.5", INFO_VALUE_APPLIED, 0, 5.5, 64, ""},
        {"back into room 2", SPRITEINFO_POS_X, "250", INFO_VALUE_APPLIED, 2, 250, 64, ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        // Cleared for each row, so the count below is 1 for a refusal and 0 otherwise, and the
        // last message cannot come from an earlier row.
        Refusal_Clear();
        Model_ModifiedSet(0);
        EXPECT_EQ(SpriteInfo_ValueApply(1, row.id, row.text), row.result);
        EXPECT_EQ(Sprite_SectorGet(1), row.sector);
        EXPECT_DOUBLE_EQ(Sprite_PosXGet(1), row.x);
        EXPECT_DOUBLE_EQ(Sprite_PosYGet(1), row.y);
        // No row types a Z, so this catches a move along X or a change of height that disturbs the
        // other axis.
        EXPECT_DOUBLE_EQ(Sprite_PosZGet(1), 50.0);
        EXPECT_EQ(Model_ModifiedGet(), row.result == INFO_VALUE_APPLIED ? 1 : 0);
        EXPECT_EQ(Refusal_CountGet(), row.result == INFO_VALUE_REFUSED ? 1 : 0);
        EXPECT_EQ(Refusal_LastGet().rfind(row.reason, 0), 0u) << Refusal_LastGet();
    }
    // A height the mapper left below the floor is theirs: a move keeps it.
    Vector pos = {250, -20, 50};
    // Setting the position directly goes past the rule, leaving the sprite 20 below room 2's floor
    // at 0. The move to 260 stays in that room and keeps the height. Compare the row that entered
    // the raised room, where a height of 8 that had been within room 2 was lifted to 16.
    Sprite_PosSet(1, &pos);
    EXPECT_EQ(SpriteInfo_ValueApply(1, SPRITEINFO_POS_X, "260"), INFO_VALUE_APPLIED);
    EXPECT_DOUBLE_EQ(Sprite_PosYGet(1), -20.0);
}

TEST_F(EditorInfoWindows, SpriteFlagsListsAndTileChangeTheSpriteAndMarkTheMap) {
    static const int flags[] = {SPRITEINFO_BLOCKING, SPRITEINFO_HITSCAN, SPRITEINFO_INVISIBLE,
                                SPRITEINFO_ONE_SIDED, SPRITEINFO_FLIP_X, SPRITEINFO_FLIP_Y};
    // Each flag is flipped once and not flipped back, so they pile up over the loop. The fill
    // taken before each click is what the other boxes are compared with, not the loaded state.
    for (int id : flags) {
        InfoFill before;
        SpriteInfo_FillGet(0, &before);
        Model_ModifiedSet(0);
        EXPECT_EQ(SpriteInfo_CheckToggle(0, id), 1);
        EXPECT_EQ(Model_ModifiedGet(), 1);
        InfoFill after;
        SpriteInfo_FillGet(0, &after);
        for (int other : flags) {
            EXPECT_EQ(Check(after, other), other == id ? 1 - Check(before, other) : Check(before, other)) << id;
        }
    }
    // Both flags were flipped once in the loop and must still be set after the later clicks.
    EXPECT_EQ(Sprite_FlipYGet(0), 1);
    EXPECT_EQ(Sprite_InvisibleGet(0), 1);

    Model_ModifiedSet(0);
    EXPECT_EQ(SpriteInfo_ListChoose(0, SPRITEINFO_KIND, 2), 1);
    EXPECT_EQ(Sprite_RotateTypeGet(0), SPRITE_ROTATE_FLOOR);
    EXPECT_EQ(SpriteInfo_ListChoose(0, SPRITEINFO_TRANSLUCENCE, 2), 1);
    EXPECT_EQ(Sprite_TranslucenceGet(0), 2);
    EXPECT_EQ(Model_ModifiedGet(), 1);
    // Entry 3 is past the three kinds, -1 is no entry, and the shade id belongs to a text box and
    // not a list. None of them is applied.
    EXPECT_EQ(SpriteInfo_ListChoose(0, SPRITEINFO_KIND, 3), 0);
    EXPECT_EQ(SpriteInfo_ListChoose(0, SPRITEINFO_TRANSLUCENCE, -1), 0);
    EXPECT_EQ(SpriteInfo_ListChoose(0, SPRITEINFO_SHADE, 0), 0);
    EXPECT_EQ(SpriteInfo_ListCount(SPRITEINFO_KIND), 3);
    EXPECT_STREQ(SpriteInfo_ListText(SPRITEINFO_KIND, 1), "Wall");
    EXPECT_STREQ(SpriteInfo_ListText(SPRITEINFO_TRANSLUCENCE, 2), "Level 2");

    // The picker lists the tiles of the sprites in use; a freed slot's tile is no longer one.
    std::vector<int> tiles;
    // Sprite 1 uses tile 6, entry 1 of the list.
    EXPECT_EQ(SpriteInfo_UsedTilesGet(1, SPRITEINFO_TILE_PICK, &tiles), 1);
    EXPECT_EQ(tiles, (std::vector<int>{2, 6}));
    Model_ModifiedSet(0);
    EXPECT_EQ(SpriteInfo_TextureChoose(0, SPRITEINFO_TILE_PICK, -1), 0);  // cancelled
    // MAX_TILES is the first number past the tiles, so it is turned down like a cancelled choice
    // and does not mark the map.
    EXPECT_EQ(SpriteInfo_TextureChoose(0, SPRITEINFO_TILE_PICK, MAX_TILES), 0);
    EXPECT_EQ(Model_ModifiedGet(), 0);
    EXPECT_EQ(SpriteInfo_TextureChoose(0, SPRITEINFO_TILE_PICK, 11), 1);
    EXPECT_EQ(Sprite_TextureGet(0), 11);
    EXPECT_EQ(Model_ModifiedGet(), 1);
    Sprite_Delete(1);
    // Sprite 0 now has tile 11 and sprite 1 is gone, so 6 drops out of the list along with the
    // replaced 2.
    EXPECT_EQ(SpriteInfo_UsedTilesGet(0, SPRITEINFO_TILE_PICK, &tiles), 0);
    EXPECT_EQ(tiles, (std::vector<int>{11}));
}

TEST_F(EditorInfoSelection, SectorInfoShowsWhatTheSelectedSectorsShareAndATypedValueGoesToEachAsOneStep) {
    // Set directly, so it is not a step of its own. It gives the two selected rooms different
    // flags, and the undo at the end must bring back exactly this difference.
    Sector_FloorParallaxSet(0, 1);
    Select(SELECT_SECTOR, {0, 2});
    // Sector 1 is the one picked; the window stands for the selection.
    InfoFill fill;
    // Sector 1 is passed as the picked record but is not selected. With sectors selected the index
    // is set aside, and a box shows a value only where the selected sectors agree: both have
    // ceilings at 64 and four walls, but their textures differ.
    SectorInfo_FillGet(1, &fill);
    EXPECT_EQ(fill.selected, 2);
    EXPECT_EQ(Text(fill, SECTORINFO_SECTOR), "2 selected");
    EXPECT_EQ(Text(fill, SECTORINFO_FLOOR_TEXTURE), "");   // 5 and 9
    EXPECT_EQ(Text(fill, SECTORINFO_CEILING_TEXTURE), ""); // 1 and 3
    EXPECT_EQ(Text(fill, SECTORINFO_CEILING_HEIGHT), "64");
    EXPECT_EQ(Text(fill, SECTORINFO_FIRST_WALL), "");
    EXPECT_EQ(Text(fill, SECTORINFO_NUM_WALLS), "4");
    EXPECT_EQ(Check(fill, SECTORINFO_FLOOR_PARALLAX), INFO_CHECK_MIXED);
    EXPECT_EQ(Check(fill, SECTORINFO_CEILING_PARALLAX), 0);

    // Typing "-7" then "-70" in one box is one step for both sectors; the picked one keeps its value.
    EXPECT_EQ(SectorInfo_ValueApply(1, SECTORINFO_FLOOR_SHADE, "-7"), INFO_VALUE_APPLIED);
    EXPECT_EQ(SectorInfo_ValueApply(1, SECTORINFO_FLOOR_SHADE, "-70"), INFO_VALUE_APPLIED);
    // Ends the edit of the box. Values typed before this call are gathered into one step, so the
    // count below is 1 although two values were applied to two sectors.
    Info_BoxEditEnd();
    EXPECT_EQ((std::vector<int>{Sector_FloorShadeGet(0), Sector_FloorShadeGet(1), Sector_FloorShadeGet(2)}),
              (std::vector<int>{-70, 0, -70}));
    EXPECT_EQ(History_StepCountGet(), 1);
    // With sectors selected the window works even when none is picked: -1 shows the shared shade.
    SectorInfo_FillGet(-1, &fill);
    EXPECT_EQ(Text(fill, SECTORINFO_FLOOR_SHADE), "-70");

    // A value outside the range changes none of them.
    EXPECT_EQ(SectorInfo_ValueApply(1, SECTORINFO_FLOOR_SHADE, "200"), INFO_VALUE_REFUSED);
    EXPECT_EQ(Sector_FloorShadeGet(2), -70);

    // A mixed check box's first click sets the flag on all, the second clears it on all.
    EXPECT_EQ(SectorInfo_CheckToggle(-1, SECTORINFO_FLOOR_PARALLAX), 1);
    // Sector 0 already had the flag and sector 2 did not. A mixed box settles on set for both
    // instead of flipping each one, which would only have swapped them.
    EXPECT_EQ(Sector_FloorParallaxGet(0) + Sector_FloorParallaxGet(2), 2);
    EXPECT_EQ(SectorInfo_CheckToggle(-1, SECTORINFO_FLOOR_PARALLAX), 1);
    EXPECT_EQ(Sector_FloorParallaxGet(0) + Sector_FloorParallaxGet(1) + Sector_FloorParallaxGet(2), 0);
    // One step for the typed shade and one for each click. The refused 200 in between recorded
    // nothing.
    EXPECT_EQ(History_StepCountGet(), 3);

    // A texture chosen with "..." goes to both as well.
    EXPECT_EQ(SectorInfo_TextureChoose(-1, SECTORINFO_CEILING_PICK, 8), 1);
    EXPECT_EQ((std::vector<int>{Sector_CeilingTextureGet(0), Sector_CeilingTextureGet(1), Sector_CeilingTextureGet(2)}),
              (std::vector<int>{8, 2, 8}));

    // Four steps are taken back, newest first: the texture, the two clicks and the typing. Each
    // sector returns to its own old value, not a shared one: the flags are 1 and 0 again, and
    // sector 2's ceiling has its tile 3.
    Step_Undo();
    Step_Undo();
    Step_Undo();
    Step_Undo();
    EXPECT_EQ((std::vector<int>{Sector_FloorShadeGet(0), Sector_FloorShadeGet(2), Sector_FloorParallaxGet(0),
                                Sector_FloorParallaxGet(2), Sector_CeilingTextureGet(2)}),
              (std::vector<int>{0, 0, 1, 0, 3}));
}

TEST_F(EditorInfoSelection, AValueOneSelectedRecordRefusesChangesNoneOfThem) {
    // Sprite 1 rests on room 2's floor, so raising that floor to the file's highest would lift it
    // past the heights a file holds: room 0, first in the selection, must go back too.
    Vector pos = *Sprite_PosGet(1);
    // Room 2's floor is at 0, so sprite 1 now rests on it and would be carried along when the
    // floor moves. Sprite 0 is set to 10 further down, above room 0's floor, so it does not rest
    // on it.
    pos.y = 0.0;
    Sprite_PosSet(1, &pos);
    pos = *Sprite_PosGet(0);
    pos.y = 10.0;
    Sprite_PosSet(0, &pos);
    Model_ModifiedSet(0);
    Select(SELECT_SECTOR, {0, 2});
    // Floors may go up to 8388608 but sprite heights end at 8388607, so a sprite lifted with the
    // floor would land one unit too high.
    const std::string highest = std::to_string(FIELD_HEIGHT.max);
    EXPECT_EQ(SectorInfo_ValueApply(-1, SECTORINFO_FLOOR_HEIGHT, highest.c_str()), INFO_VALUE_REFUSED);
    EXPECT_EQ(Refusal_LastGet(),
              "Sprite 1 rests on this floor and would move outside the heights a level file holds, so the change was "
              "not made.");
    // Room 0 has no sprite on its floor and could have taken the value by itself. It must be back
    // at 0, because a change to a selection goes to every record or to none.
    EXPECT_EQ(Sector_HeightGet(0, SECTOR_FLOOR), 0);
    EXPECT_EQ(Sector_HeightGet(2, SECTOR_FLOOR), 0);
    EXPECT_EQ(Sprite_PosYGet(1), 0.0);
    // Closing the edit after a refusal must not record a step: the level is as it was before the
    // typing.
    Info_BoxEditEnd();
    EXPECT_EQ(Model_ModifiedGet(), 0);
    EXPECT_EQ(History_StepCountGet(), 0);

    // Sprite Info: a height below room 2's raised floor is refused for sprite 1, so sprite 0 keeps its own.
    Sector_HeightSet(2, SECTOR_FLOOR, 16);
    // Sprite 0 is in room 0 with its floor at 0, where a height of 12 would be fine. Sprite 1 is
    // in room 2, where 12 is below the floor at 16. At 20 both fit and both move.
    Select(SELECT_SPRITE, {0, 1});
    EXPECT_EQ(SpriteInfo_ValueApply(-1, SPRITEINFO_POS_Y, "12"), INFO_VALUE_REFUSED);
    EXPECT_EQ(Sprite_PosYGet(0), 10.0);
    EXPECT_EQ(SpriteInfo_ValueApply(-1, SPRITEINFO_POS_Y, "20"), INFO_VALUE_APPLIED);
    EXPECT_EQ(Sprite_PosYGet(0), 20.0);
    EXPECT_EQ(Sprite_PosYGet(1), 20.0);
}

TEST_F(EditorInfoSelection, WallAndSpriteInfoStandForTheirSelectedRecordsAndOtherKindsLeaveAWindowAsItWas) {
    // Gives wall 0 level 1 while wall 5 stays at 0, so the list has no entry in common to show.
    Wall_TranslucenceSet(0, 1);
    Select(SELECT_WALL, {0, 5});
    InfoFill fill;
    // Wall 2 is picked but not selected. It must stay out of the changes below, where its texture
    // and translucence are expected to remain 0.
    WallInfo_FillGet(2, &fill);
    EXPECT_EQ(Text(fill, WALLINFO_WALL), "2 selected");
    EXPECT_EQ(Text(fill, WALLINFO_TEXTURE), "");  // 3 and 7
    EXPECT_EQ(Text(fill, WALLINFO_POS_X), "");
    EXPECT_EQ(Info_ListEntryGet(&fill, WALLINFO_TRANSLUCENCE), INFO_LIST_MIXED);
    EXPECT_EQ(WallInfo_ValueApply(2, WALLINFO_TEXTURE, "11"), INFO_VALUE_APPLIED);
    EXPECT_EQ(WallInfo_TranslucenceChoose(2, 2), 1);
    EXPECT_EQ((std::vector<int>{Wall_TextureTopGet(0), Wall_TextureTopGet(2), Wall_TextureTopGet(5), Wall_TranslucenceGet(0),
                                Wall_TranslucenceGet(2), Wall_TranslucenceGet(5)}),
              (std::vector<int>{11, 0, 11, 2, 0, 2}));

    // Walls selected: Sector Info and Sprite Info show and change the picked records as before.
    SectorInfo_FillGet(1, &fill);
    // A selection counts only for the window of its own kind. With walls selected, Sector Info
    // reports none selected and goes back to the picked sector, so the tag typed next reaches
    // sector 1 alone.
    EXPECT_EQ(fill.selected, 0);
    EXPECT_EQ(Text(fill, SECTORINFO_SECTOR), "1");
    EXPECT_EQ(SectorInfo_ValueApply(1, SECTORINFO_LO_TAG, "4"), INFO_VALUE_APPLIED);
    EXPECT_EQ(Sector_LoTagGet(1), 4);
    EXPECT_EQ(Sector_LoTagGet(0), 0);

    Select(SELECT_SPRITE, {0, 1});
    SpriteInfo_FillGet(-1, &fill);
    // The sprites use tiles 2 and 6, only sprite 1 is blocking, and their kinds are 0 and 1, so
    // these three controls have nothing shared to show. The repeat is 64 for both and is shown.
    EXPECT_EQ(Text(fill, SPRITEINFO_TILE), "");
    EXPECT_EQ(Check(fill, SPRITEINFO_BLOCKING), INFO_CHECK_MIXED);
    EXPECT_EQ(Info_ListEntryGet(&fill, SPRITEINFO_KIND), INFO_LIST_MIXED);
    EXPECT_EQ(Text(fill, SPRITEINFO_REPEAT_X), "64");
    EXPECT_EQ(SpriteInfo_ValueApply(-1, SPRITEINFO_PALETTE, "9"), INFO_VALUE_APPLIED);
    EXPECT_EQ(SpriteInfo_ListChoose(-1, SPRITEINFO_KIND, 2), 1);
    EXPECT_EQ((std::vector<int>{Sprite_PaletteGet(0), Sprite_PaletteGet(1), Sprite_RotateTypeGet(0), Sprite_RotateTypeGet(1)}),
              (std::vector<int>{9, 9, SPRITE_ROTATE_FLOOR, SPRITE_ROTATE_FLOOR}));
    // One selected sprite is shown by its number.
    Select(SELECT_SPRITE, {1});
    // Sprite 0 is passed as the picked one, but the selection decides: a single selected sprite is
    // shown under its own number instead of as "1 selected".
    SpriteInfo_FillGet(0, &fill);
    EXPECT_EQ(Text(fill, SPRITEINFO_SPRITE), "1");
}
