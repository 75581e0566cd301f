// Operations on the selection through the 2D view's frame and the Edit menu's commands: a drag
// moves all of it and is refused whole at the release, Delete, quarter turns and mirrors, each
// one undo step, and every one refused with the reason, level unchanged, while a drawing is open,
// with nothing selected, or when its result would overlap the rest of the level.
#include <unistd.h>

#include <cmath>

#include "model/history.h"
#include "model/refusal.h"
#include "model/selection.h"
#include "model/step.h"
#include "morvane/group.h"
#include "shell/command.h"
#include "shell/recovery.h"
#include "shell/tables.h"
#include "support/rooms_world.h"

namespace {

class EditGrouping : public RoomsWithSpritesWorld {
protected:
    void SetUp() override {
        RoomsWithSpritesWorld::SetUp();
        Model_ModifiedSet(0);
        Refusal_Clear();
        RowInView();
    }
    void TearDown() override {
        Refusal_Clear();
        RoomsWithSpritesWorld::TearDown();
    }
    Bytes Saved() {
        const std::string path = dir.File("state.map");
        EXPECT_EQ(MAPFile_SaveMAP(path.c_str()), 1) << MAPFile_ErrorGet();
        return Fixture_FileRead(path);
    }
    // The level is as `before`, unmodified, with no step to undo, and the refusal said why.
    void ExpectRefusedWhole(const Bytes& before, const char* what) {
        EXPECT_TRUE(Saved() == before) << what;
        EXPECT_EQ(Model_ModifiedGet(), 0) << what;
        EXPECT_EQ(History_CanUndoGet(), 0) << what;
        EXPECT_EQ(Refusal_CountGet(), 1) << what;
        EXPECT_NE(Refusal_LastGet(), "") << what;
        Refusal_Clear();
    }
    // One undo step: undone it gives `before` back, redone `after`.
    void ExpectOneStep(const Bytes& before, const char* what) {
        const Bytes after = Saved();
        EXPECT_FALSE(after == before) << what;
        EXPECT_EQ(Model_ModifiedGet(), 1) << what;
        ASSERT_EQ(History_PositionGet(), 1) << what;
        Command_Dispatch(COMMAND_UNDO);
        EXPECT_TRUE(Saved() == before) << what;
        Command_Dispatch(COMMAND_REDO);
        EXPECT_TRUE(Saved() == after) << what;
    }
    void SelectRooms(std::initializer_list<int> rooms) {
        for (int room : rooms) Selection_Add(SELECT_SECTOR, room);
    }
    double SectorMinX(int sector) {
        double minX = 1e30;
        for (int w = Sector_FirstWallGet(sector); w < Sector_FirstWallGet(sector) + Sector_NumWallsGet(sector); ++w) {
            minX = std::fmin(minX, Wall_PointXGet(w));
        }
        return minX;
    }
};

TEST_F(EditGrouping, DraggingASelectedPointMovesTheWholeSelectionSnappedByThatPointAsOneStep) {
    const Bytes before = Saved();
    SelectRooms({0, 1});
    // Rooms 0 and 1 up and away from room 2, grabbed by room 0's north-west corner.
    Drag({0, 0}, {-3, -517});
    EXPECT_EQ(Refusal_CountGet(), 0) << Refusal_LastGet();
    EXPECT_EQ(LoopPoints(0), (std::vector<WorldPoint>{{0, -512}, {256, -512}, {256, -256}, {0, -256}}));
    EXPECT_EQ(LoopPoints(4), (std::vector<WorldPoint>{{256, -512}, {512, -512}, {512, -256}, {256, -256}}));
    EXPECT_EQ(LoopPoints(8), (std::vector<WorldPoint>{{512, 0}, {768, 0}, {768, 256}, {512, 256}}));
    EXPECT_EQ(Sprite_PosZGet(0), 128 - 512);
    EXPECT_EQ(Sprite_PosZGet(1), 128 - 512);
    EXPECT_EQ(Sprite_PosZGet(2), 128);
    // The wall rooms 1 and 2 shared no longer meets: both sides are one-sided.
    EXPECT_EQ(Wall_NextWallGet(5), -1);
    EXPECT_EQ(Wall_NextWallGet(11), -1);
    EXPECT_EQ(Wall_NextWallGet(1), 7);
    EXPECT_EQ(Selection_CountGet(SELECT_SECTOR), 2);  // the move keeps the selection
    ExpectOneStep(before, "group drag");
    ExpectSoundAndSavedAlike();
}

TEST_F(EditGrouping, ADragWhoseResultOverlapsIsRefusedWholeAtTheReleaseAndEscapePutsADragBack) {
    const Bytes before = Saved();
    SelectRooms({0});
    // Room 0 over room 1: it follows the pointer, then goes back where it was at the release.
    CursorAt(0, 0);
    Input_LiveButtonSet(0, 1);
    Frame();
    CursorAt(128, 0);
    Frame();
    EXPECT_EQ(Wall_PointXGet(0), 128);
    Input_LiveButtonSet(0, 0);
    Frame();
    ExpectRefusedWhole(before, "an overlapping drag");

    // Escape during a drag: nothing moved, nothing said.
    CursorAt(0, 0);
    Input_LiveButtonSet(0, 1);
    Frame();
    CursorAt(0, -300);
    Frame();
    EXPECT_EQ(Wall_PointZGet(0), -304);
    Key(KEY_ESCAPE, 0, -300);
    Input_LiveButtonSet(0, 0);
    Frame();
    EXPECT_TRUE(Saved() == before);
    EXPECT_EQ(Model_ModifiedGet(), 0);
    EXPECT_EQ(History_CanUndoGet(), 0);
    EXPECT_EQ(Refusal_CountGet(), 0) << Refusal_LastGet();
    EXPECT_EQ(Selection_CountGet(SELECT_SECTOR), 1);
}

TEST_F(EditGrouping, TheCrashCopyNeverHoldsADragUnderWayAndGoesOnceTheLevelIsUnchangedAgain) {
    const std::string copy = Recovery_LevelPathGet(static_cast<long>(getpid()));
    auto copied = [&copy] { return access(copy.c_str(), F_OK) == 0; };
    SelectRooms({0});
    // Room 0 dragged over room 1, then refused at the release.
    CursorAt(0, 0);
    Input_LiveButtonSet(0, 1);
    Frame();
    CursorAt(128, 0);
    Frame();
    ASSERT_EQ(Model_ModifiedGet(), 1);
    Recovery_FrameTick(0.0);
    EXPECT_FALSE(copied()) << "a copy was written with the group following the pointer";
    Input_LiveButtonSet(0, 0);
    Frame();
    ASSERT_EQ(Refusal_CountGet(), 1);
    Recovery_FrameTick(0.0);
    EXPECT_FALSE(copied()) << "a copy was written of a refused drag";

    // A drag that is made is copied; its undo back to the saved level takes the copy away.
    Drag({0, 0}, {0, -512});
    ASSERT_EQ(Model_ModifiedGet(), 1);
    Recovery_FrameTick(1.0);
    EXPECT_TRUE(copied());
    Command_Dispatch(COMMAND_UNDO);
    ASSERT_EQ(Model_ModifiedGet(), 0);
    Recovery_FrameTick(2.0);
    EXPECT_FALSE(copied()) << "the copy of an undone change would be offered at the next start";
    Recovery_Remove();
}

TEST_F(EditGrouping, DraggingAnUnselectedPointMovesOnlyThatPointAsBefore) {
    SelectRooms({0});
    Drag({768, 0}, {768, -32});
    EXPECT_EQ(Wall_PointZGet(9), -32);
    EXPECT_EQ(Wall_PointZGet(0), 0);
}

TEST_F(EditGrouping, DeleteRemovesTheSelectedSectorsWithTheirSpritesAndTheSelectedSpritesAsOneStep) {
    const Bytes before = Saved();
    SelectRooms({0});
    Selection_Add(SELECT_SPRITE, 2);
    Key(KEY_DELETE, 400, 60);  // the pointer over room 1, which stays
    ASSERT_EQ(Sector_NumSectorsGet(), 2);
    EXPECT_EQ(Sprite_NumSpritesGet(), 1);
    EXPECT_EQ(Sprite_SectorGet(1), 0);  // room 1's sprite, its room now sector 0
    EXPECT_EQ(Selection_EmptyGet(), 1);
    ExpectOneStep(before, "group delete");
    ExpectSoundAndSavedAlike();
}

TEST_F(EditGrouping, AQuarterTurnTurnsPointsAndSpriteAnglesAboutTheCentreAsOneStep) {
    const Bytes before = Saved();
    SelectRooms({0, 1});  // 512 by 256, centre (256, 128)
    Command_Dispatch(COMMAND_ROTATE_LEFT);
    EXPECT_EQ(Refusal_CountGet(), 0) << Refusal_LastGet();
    // Counter-clockwise on screen (z runs down): (x, z) - centre turns to (z, -x).
    double minX, minZ, maxX, maxZ;
    std::vector<int> sectors = {0, 1};
    GroupSet set = {nullptr, 0, nullptr, 0, sectors.data(), 2, nullptr, 0};
    Group_BoundsGet(&set, &minX, &minZ, &maxX, &maxZ);
    EXPECT_EQ(minX, 128);
    EXPECT_EQ(maxX, 384);
    EXPECT_EQ(minZ, -128);
    EXPECT_EQ(maxZ, 384);
    EXPECT_EQ(Sprite_PosXGet(0), 256);
    EXPECT_EQ(Sprite_PosZGet(0), 128 + 128);
    EXPECT_EQ(std::fmod(Sprite_AngleGet(0) + 360.0, 360.0), 270.0);
    EXPECT_EQ(LoopPoints(8), (std::vector<WorldPoint>{{512, 0}, {768, 0}, {768, 256}, {512, 256}}));
    ExpectOneStep(before, "rotate");
    ExpectSoundAndSavedAlike();
}

TEST_F(EditGrouping, AMirrorKeepsLoopsClockwiseAndFindsTheSelectedPointsAgainAtTheirMirroredPlaces) {
    const Bytes before = Saved();
    SelectRooms({0, 1});  // mirrored top to bottom about z 128, each room onto itself
    Selection_Add(SELECT_POINT, 0);  // room 0's north-west corner (0, 0)
    Command_Dispatch(COMMAND_MIRROR_Z);
    EXPECT_EQ(Refusal_CountGet(), 0) << Refusal_LastGet();
    EXPECT_GT(LoopArea2(Sector_FirstWallGet(0)), 0.0);
    EXPECT_GT(LoopArea2(Sector_FirstWallGet(1)), 0.0);
    ASSERT_GT(Selection_CountGet(SELECT_POINT), 0);
    for (int i = 0; i < Selection_CountGet(SELECT_POINT); ++i) {
        int wall = Selection_ItemGet(SELECT_POINT, i);
        EXPECT_EQ(WorldPoint({Wall_PointXGet(wall), Wall_PointZGet(wall)}), WorldPoint({0, 256})) << "wall " << wall;
    }
    EXPECT_EQ(Selection_CountGet(SELECT_SECTOR), 2);
    EXPECT_NE(Wall_NextWallGet(Sector_FirstWallGet(2) + 3), -1);  // room 2's west wall still meets room 1
    ExpectOneStep(before, "mirror");
    ExpectSoundAndSavedAlike();
}

TEST_F(EditGrouping, EveryOperationIsRefusedWholeWithNothingSelectedWhileDrawingOrWhenItWouldOverlap) {
    const Bytes before = Saved();
    static const int commands[] = {COMMAND_ROTATE_LEFT, COMMAND_ROTATE_RIGHT, COMMAND_MIRROR_X, COMMAND_MIRROR_Z};
    for (int command : commands) {
        Command_Dispatch(command);
        ExpectRefusedWhole(before, "nothing selected");
    }
    // Room 0 and room 2's sprite turned about (320, 128): the room lands on room 1.
    SelectRooms({0});
    Selection_Add(SELECT_SPRITE, 2);
    Command_Dispatch(COMMAND_ROTATE_LEFT);
    ExpectRefusedWhole(before, "an overlapping turn");

    // A drawing open: every operation, Delete of the selection and a drag of it.
    Draw({{-200, -200}, {-100, -200}});
    ASSERT_EQ(EditMode_DrawingOpenGet(), 1);
    for (int command : commands) {
        Command_Dispatch(command);
        EXPECT_NE(Refusal_LastGet().find("A sector drawing is in progress"), std::string::npos) << command;
    }
    Key(KEY_DELETE, 400, 60);
    Drag({0, 0}, {0, -512});
    Key(KEY_ESCAPE, 0, 0);
    EXPECT_TRUE(Saved() == before);
    EXPECT_EQ(Sector_NumSectorsGet(), 3);
}

}  // namespace
