// Copy, cut, paste and duplicate through the scripted clipboard: the pasted group follows the
// pointer without touching the level's history, a click places it as one undo step and as the
// selection, Escape or a command cancels it, a refused click keeps it following, and what the
// clipboard holds is refused with its reason when it is no sound fragment.
#include "editmode/paste.h"

#include <cstring>
#include <unistd.h>
#include <memory>

#include "common/fixture_fragment.h"
#include "model/history.h"
#include "model/refusal.h"
#include "model/selection.h"
#include "model/step.h"
#include "morvane/fragment.h"
#include "morvane/snapshot.h"
#include "shell/command.h"
#include "shell/keyroute.h"
#include "shell/recovery.h"
#include "shell/tables.h"
#include "support/editmode_world.h"

namespace {

// Runs the clipboard commands against small levels, with a fake window standing in for clipboard
// and status bar. A test loads a level with Fresh, selects something and dispatches a command;
// FrameAt and Click then move the pointer and run frames, in which the pasted group follows or is
// put down. While it follows, the group is really in the level, so sector and sprite counts
// include it, although history and modified flag do not change. The clipboard outlasts Fresh,
// which lets a test copy from one level and paste into another. Checks look at the counts, the
// wall links, the history and the last refusal.
class EditorPaste : public EditModeWorld {
protected:
    void SetUp() override {
        EditModeWorld::SetUp();
        ASSERT_EQ(Step_Init(), 1);
        // A refusal left by an earlier test could otherwise satisfy a check on the message.
        Refusal_Clear();
    }
    void TearDown() override {
        // A test may end with a group still following. It has to be taken out while the step
        // history and the world still exist, so this comes first.
        Paste_Cancel();
        Selection_Clear();
        Step_DeInit();
        EditModeWorld::TearDown();
    }
    FakeWindow* fake() { return FakeWindow_Get(); }
    void Fresh(const MapLevel& level) {
        Load(level);
        // Step counts and the modified flag in the tests are measured from the level as loaded.
        Step_HistoryClear();
        Model_ModifiedSet(0);
    }
    void Click(double x, double z) {
        CursorAt(x, z);
        // The button is seen when a frame runs, so press and release need a frame each. The press
        // frame also moves a following group to the pointer before placing it.
        Input_LiveButtonSet(0, 1);
        Frame();
        Input_LiveButtonSet(0, 0);
        Frame();
    }
    void FrameAt(double x, double z) {
        CursorAt(x, z);
        Frame();
    }
    WorldPoint PointOf(int wall) { return WorldPoint{Wall_PointXGet(wall), Wall_PointZGet(wall)}; }
    std::unique_ptr<WorldSnapshot> Taken() {
        std::unique_ptr<WorldSnapshot> s(new WorldSnapshot);
        Snapshot_Take(s.get());
        return s;
    }
    // Compares the whole snapshot byte by byte, so a change anywhere in it counts, even where the
    // number of sectors and sprites is the same.
    static bool Same(const WorldSnapshot& a, const WorldSnapshot& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
};

TEST_F(EditorPaste, APasteIntoAnotherLevelFollowsThePointerAndAClickPlacesItAsOneStep) {
    MapLevel rooms = RowLevel(2);
    rooms.sprites.push_back(MapSpriteAt(128, 128, 0));
    Fresh(rooms);
    // The sprite is not selected itself; it is copied because it stands in the selected sector.
    Selection_Add(SELECT_SECTOR, 0);
    Command_Dispatch(COMMAND_COPY);
    ASSERT_EQ(fake()->clipboardHolds, 1) << Refusal_LastGet();
    // With a start position of 0, rfind tests whether the text begins with this line.
    EXPECT_EQ(fake()->clipboardText.rfind("Morvane fragment: 1 sector, 4 walls, 1 sprite\n", 0), 0u)
        << fake()->clipboardText;
    EXPECT_EQ(fake()->statusMessages.back(), "Copied 1 sector, 4 walls and 1 sprite.");

    Fresh(RoomLevel());  // another level; the clipboard stays
    Command_Dispatch(COMMAND_PASTE);
    EXPECT_EQ(Paste_FollowingGet(), 1);
    // The fragment's centre (128, 128) goes to the pointer, moved by whole grid steps of 16 units.
    FrameAt(-180, -156);
    ASSERT_EQ(Sector_NumSectorsGet(), 2);
    // The pointer is (-308, -284) from the centre, which is -19.25 and -17.75 grid steps. Rounded
    // to -19 and -18 that moves the corner from (0, 0) to (-304, -288).
    EXPECT_EQ(PointOf(Sector_FirstWallGet(1)), (WorldPoint{-304, -288}));
    FrameAt(-164, -156);
    // Now x is off by -292, or -18.25 steps, which rounds to -18 and gives -288.
    EXPECT_EQ(PointOf(Sector_FirstWallGet(1)), (WorldPoint{-288, -288}));
    EXPECT_EQ(Selection_Has(SELECT_SECTOR, 1), 1);
    // Following is no edit: nothing is modified, no step is recorded, other edits are refused.
    EXPECT_EQ(Model_ModifiedGet(), 0);
    EXPECT_EQ(History_StepCountGet(), 0);
    EXPECT_EQ(Model_DrawingRefuse(), 1);
    EXPECT_NE(Refusal_LastGet().find("pasted group is following the pointer"), std::string::npos);

    Click(-164, -156);
    EXPECT_EQ(Paste_FollowingGet(), 0);
    EXPECT_EQ(Sector_NumSectorsGet(), 2);
    EXPECT_EQ(PointOf(Sector_FirstWallGet(1)), (WorldPoint{-288, -288}));
    // The sprite's sector was 0 where it was copied; it has to be renumbered to the place the room
    // takes in this level.
    EXPECT_EQ(Sprite_SectorGet(0), 1);
    EXPECT_EQ(Sprite_PosXGet(0), 128 - 288);
    EXPECT_EQ(Model_ModifiedGet(), 1);
    EXPECT_EQ(History_StepCountGet(), 1);
    EXPECT_EQ(Selection_Has(SELECT_SECTOR, 1), 1);
    EXPECT_EQ(Selection_Has(SELECT_SPRITE, 0), 1);
    EXPECT_EQ(fake()->statusMessages.back(), "Pasted 1 sector, 4 walls and 1 sprite.");
    ExpectSoundAndSavedAlike();

    Fresh(RoomLevel());
    // The same clipboard is pasted a second time: placing a group does not use it up.
    Command_Dispatch(COMMAND_PASTE);
    FrameAt(-164, -156);
    Click(-164, -156);
    // One undo takes out the room and its sprite together.
    Command_Dispatch(COMMAND_UNDO);
    EXPECT_EQ(Sector_NumSectorsGet(), 1);
    EXPECT_EQ(Sprite_NumSpritesGet(), 0);
    Command_Dispatch(COMMAND_REDO);
    EXPECT_EQ(Sector_NumSectorsGet(), 2);
}

TEST_F(EditorPaste, EscapeOrACommandCancelsTheFollowingGroupAndLeavesTheLevelAsItWas) {
    Fresh(RowLevel(2));
    Selection_Add(SELECT_SECTOR, 1);
    Command_Dispatch(COMMAND_COPY);
    Fresh(RowLevel(2));
    // One step already in the history, which Undo while the group follows must leave alone.
    Selection_Add(SELECT_SECTOR, 0);
    // Cutting also fills the clipboard, so the pastes below bring room 0 back as the group, not
    // the room copied first. One room is left in the level.
    Command_Dispatch(COMMAND_CUT);
    ASSERT_EQ(History_StepCountGet(), 1);
    Command_Dispatch(COMMAND_COPY);  // refused: nothing selected now
    EXPECT_EQ(Refusal_LastGet().rfind("Nothing to copy", 0), 0u) << Refusal_LastGet();
    const int modified = Model_ModifiedGet();
    const std::unique_ptr<WorldSnapshot> before = Taken();

    struct Case {
        const char* name;
        void (*end)();
    };
    static const Case cases[] = {
        {"Escape", [] { Input_LiveKeySet(KEY_ESCAPE, 1); }},
        {"Undo", [] { Command_Dispatch(COMMAND_UNDO); }},
        {"the 3D view", [] { Command_Dispatch(COMMAND_MODE_3D); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case leaves the 2D view, and pasting needs it, so each round sets the mode
        // itself.
        Scene_RenderModeSet(RENDER_MODE_EDIT);
        Scene_EditModeSet(1);
        Command_Dispatch(COMMAND_PASTE);
        FrameAt(100, 100);
        // The room left after the cut and the group: the paste must be in the level before there
        // is anything to cancel.
        ASSERT_EQ(Sector_NumSectorsGet(), 2);
        c.end();
        // The commands act when dispatched, but Escape is a held key and needs a frame to be
        // noticed.
        Frame();
        // Released, and a frame run, so that the key does not cancel the next case's paste.
        Input_LiveKeySet(KEY_ESCAPE, 0);
        Frame();
        EXPECT_EQ(Paste_FollowingGet(), 0);
        EXPECT_TRUE(Same(*before, *Taken()));
        EXPECT_EQ(Model_ModifiedGet(), modified);
        EXPECT_EQ(History_StepCountGet(), 1);
        // Had Undo reached the history, the cut would be undone and the position would be 0.
        EXPECT_EQ(History_PositionGet(), 1);
    }
}

TEST_F(EditorPaste, TheCrashCopyWaitsUntilAFollowingGroupIsPutDownOrCancelled) {
    Fresh(RowLevel(2));
    Selection_Add(SELECT_SECTOR, 0);
    Command_Dispatch(COMMAND_CUT);  // the level is modified
    Command_Dispatch(COMMAND_PASTE);
    FrameAt(-200, -200);
    ASSERT_EQ(Paste_FollowingGet(), 1);
    const std::string copy = Recovery_LevelPathGet(static_cast<long>(getpid()));
    // The level is modified by the cut, so the following group is what holds the copy back.
    Recovery_FrameTick(0.0);
    EXPECT_NE(access(copy.c_str(), F_OK), 0) << "a copy was written with the group following the pointer";
    Paste_Cancel();
    // Same time as the first tick: only the cancelling lies between them. The level is still
    // modified by the cut, so now the copy is written.
    Recovery_FrameTick(0.0);
    EXPECT_EQ(access(copy.c_str(), F_OK), 0);
    // Deletes the copy from disk so that it does not outlive the test.
    Recovery_Remove();
}

TEST_F(EditorPaste, NothingOfTheClipboardActsWhileAPointIsDragged) {
    Fresh(RowLevel(2));
    Selection_Add(SELECT_SECTOR, 0);
    Command_Dispatch(COMMAND_COPY);
    Selection_Clear();
    // The first corner of the first room, which the press picks up.
    CursorAt(0, 0);
    Input_LiveButtonSet(0, 1);
    Frame();
    CursorAt(-16, -16);
    Frame();
    // Makes sure that a drag is under way; without one the commands below would be allowed.
    ASSERT_NE(EditMode_PickedItemGet(), -1);
    for (int command : {COMMAND_PASTE, COMMAND_DUPLICATE, COMMAND_CUT}) {
        Refusal_Clear();
        // Duplicate and cut need a selection; with one, the drag is the reason left for refusing.
        Selection_Add(SELECT_SECTOR, 1);
        Command_Dispatch(command);
        EXPECT_EQ(Paste_FollowingGet(), 0);
        EXPECT_EQ(Sector_NumSectorsGet(), 2);
        EXPECT_EQ(Refusal_LastGet().rfind("A point or sprite is being dragged", 0), 0u) << Refusal_LastGet();
    }
    // Letting go ends the drag and records it as a step.
    Input_LiveButtonSet(0, 0);
    Frame();
    EXPECT_EQ(History_StepCountGet(), 1);  // the drag, and nothing else
    EXPECT_EQ(PointOf(Sector_FirstWallGet(0)), (WorldPoint{-16, -16}));
}

TEST_F(EditorPaste, AClickWhereTheGroupWouldOverlapIsRefusedAndTheGroupKeepsFollowing) {
    Fresh(RowLevel(2));
    Selection_Add(SELECT_SECTOR, 0);
    Command_Dispatch(COMMAND_COPY);
    Command_Dispatch(COMMAND_PASTE);
    // The group would cover x 224 to 480 and z -64 to 192, while the rooms fill x 0 to 512 and z 0
    // to 256.
    FrameAt(256 + 96, 64);  // offset (224, -64): over both rooms
    Click(256 + 96, 64);
    EXPECT_EQ(Paste_FollowingGet(), 1);
    EXPECT_NE(Refusal_LastGet().find("nothing was pasted"), std::string::npos) << Refusal_LastGet();
    // Two rooms and the group, which the refused click has not taken out.
    EXPECT_EQ(Sector_NumSectorsGet(), 3);  // still following
    EXPECT_EQ(History_StepCountGet(), 0);
    EXPECT_EQ(Model_ModifiedGet(), 0);
    // No FrameAt is needed first: the click's own press frame brings the group here. It ends at z
    // -64 or less, and the rooms begin at 0.
    Click(128, -200);  // above the rooms, clear of them
    EXPECT_EQ(Paste_FollowingGet(), 0);
    EXPECT_EQ(Sector_NumSectorsGet(), 3);
    EXPECT_EQ(History_StepCountGet(), 1);
    ExpectSoundAndSavedAlike();
}

// Over a place where the group cannot go at all (a sprite in no sector) it stays where it last
// stood; a click there is refused and leaves it standing there, still following.
TEST_F(EditorPaste, ARefusedClickWhereTheGroupCannotGoLeavesItWhereItStood) {
    MapLevel rooms = RowLevel(2);
    rooms.sprites.push_back(MapSpriteAt(128, 128, 0));
    Fresh(rooms);
    Selection_Add(SELECT_SPRITE, 0);
    Command_Dispatch(COMMAND_COPY);
    Command_Dispatch(COMMAND_PASTE);
    FrameAt(384, 128);  // in the second room
    // The pasted sprite stands in the second room, which spans x 256 to 512.
    ASSERT_EQ(Sprite_NumSpritesGet(), 2);
    FrameAt(2000, 2000);  // in no sector: the group stays in the second room
    ASSERT_EQ(Sprite_NumSpritesGet(), 2);
    // Taken with the group in the level, so the comparison also shows that the refused click did
    // not move the group.
    std::unique_ptr<WorldSnapshot> before = Taken();
    Click(2000, 2000);
    EXPECT_NE(Refusal_LastGet().find("nothing was pasted"), std::string::npos) << Refusal_LastGet();
    EXPECT_EQ(Paste_FollowingGet(), 1);
    EXPECT_TRUE(Same(*before, *Taken()));
    EXPECT_EQ(History_StepCountGet(), 0);
}

TEST_F(EditorPaste, ADuplicateStartsOneWidthToTheRightAndJoinsTheWallItLiesOn) {
    MapLevel room = RoomLevel();
    room.sprites.push_back(MapSpriteAt(100, 100, 0));
    Fresh(room);
    Selection_Add(SELECT_SECTOR, 0);
    // With an empty clipboard, a duplicate that read from it would have nothing to place.
    fake()->clipboardHolds = 0;
    Command_Dispatch(COMMAND_DUPLICATE);
    EXPECT_EQ(fake()->clipboardPutCount, 0);  // the clipboard is not used
    // The first frame fixes the pointer position from which later moves are measured. The group
    // starts 256 to the right, the room's width, wherever the pointer is.
    FrameAt(10, 10);
    ASSERT_EQ(Sector_NumSectorsGet(), 2);
    EXPECT_EQ(PointOf(Sector_FirstWallGet(1)), (WorldPoint{256, 0}));
    FrameAt(10 + 40, 10);  // the pointer moves 40: the group 32 (two grid steps, the half rounded down)
    EXPECT_EQ(PointOf(Sector_FirstWallGet(1)), (WorldPoint{256 + 32, 0}));
    // Back at the starting point the offset is again exactly one width, so the copy touches the
    // room.
    FrameAt(10, 10);
    Click(10, 10);
    ASSERT_EQ(Paste_FollowingGet(), 0) << Refusal_LastGet();
    // The copy's left wall runs back along the room's right wall: one shared wall now.
    const int right = Sector_FirstWallGet(0) + 1;
    // Walls run from (0, 0) by (256, 0) and (256, 256) to (0, 256). The room's second wall goes
    // from (256, 0) to (256, 256) and the copy's fourth from (256, 256) to (256, 0): same ends,
    // opposite direction.
    const int left = Sector_FirstWallGet(1) + 3;
    EXPECT_EQ(Wall_NextWallGet(right), left);
    EXPECT_EQ(Wall_NextWallGet(left), right);
    EXPECT_EQ(Wall_NextSectorGet(right), 1);
    EXPECT_EQ(Sprite_NumSpritesGet(), 2);
    ExpectSoundAndSavedAlike();
}

TEST_F(EditorPaste, CutCopiesAndDeletesAsOneStepThroughShiftDelete) {
    MapLevel rooms = RowLevel(2);
    rooms.sprites.push_back(MapSpriteAt(384, 128, 1));
    Fresh(rooms);
    int command = 0;
    // The fourth argument is Shift. The same keys go to the control when a text field has the
    // focus, and Delete without Shift goes to the level.
    EXPECT_EQ(KeyRoute_Get(KEY_DELETE, 0, 0, 1, FOCUS_VIEW, &command), KEY_ROUTE_COMMAND);
    EXPECT_EQ(command, COMMAND_CUT);
    EXPECT_EQ(KeyRoute_Get(KEY_DELETE, 0, 0, 1, FOCUS_TEXT, &command), KEY_ROUTE_CONTROL);
    EXPECT_EQ(KeyRoute_Get(KEY_DELETE, 0, 0, 0, FOCUS_VIEW, &command), KEY_ROUTE_LEVEL);
    EXPECT_EQ(KeyRoute_Get(KEY_LETTER('X'), 1, 0, 0, FOCUS_VIEW, &command), KEY_ROUTE_COMMAND);
    EXPECT_EQ(command, COMMAND_EXIT);

    Selection_Add(SELECT_SECTOR, 1);
    Command_Dispatch(COMMAND_CUT);
    EXPECT_EQ(Sector_NumSectorsGet(), 1);
    EXPECT_EQ(Sprite_NumSpritesGet(), 0);
    // The wall that was shared with the cut room has lost its partner and is a plain outer wall
    // again.
    EXPECT_EQ(Wall_NextWallGet(Sector_FirstWallGet(0) + 1), -1);
    EXPECT_EQ(Selection_EmptyGet(), 1);
    EXPECT_EQ(History_StepCountGet(), 1);
    // What was cut pastes back where it was, joined again.
    Command_Dispatch(COMMAND_PASTE);
    // The cut room's centre was (384, 128), so with the pointer there the offset is zero.
    FrameAt(384, 128);
    Click(384, 128);
    ASSERT_EQ(Sector_NumSectorsGet(), 2) << Refusal_LastGet();
    EXPECT_EQ(Wall_NextSectorGet(Sector_FirstWallGet(0) + 1), 1);
    EXPECT_EQ(Sprite_NumSpritesGet(), 1);
    Command_Dispatch(COMMAND_UNDO);
    // The first undo takes back the paste, this one the cut, and the level is as it was loaded.
    Command_Dispatch(COMMAND_UNDO);
    EXPECT_EQ(Sector_NumSectorsGet(), 2);
    EXPECT_EQ(Sprite_NumSpritesGet(), 1);
}

TEST_F(EditorPaste, WhatTheClipboardHoldsIsRefusedWithItsReasonWhenItIsNoSoundFragment) {
    Fresh(RoomLevel());
    FragmentFixture newer = FragmentFixture_TwoRooms();
    newer.version = FRAGMENT_VERSION + 1;
    Bytes spoilt = FragmentFixture_Build(FragmentFixture_TwoRooms());
    // Flipping bits with a non-zero mask is certain to change the byte, and the rest of the
    // fragment stays as built.
    spoilt[40] ^= 0x55;
    // A row gives what the fake clipboard reports and holds, and a phrase the refusal has to
    // contain.
    struct Case {
        const char* name;
        int holds;
        Bytes bytes;
        const char* said;
    };
    const Case cases[] = {
        {"nothing of ours (text only)", 0, {}, "holds no Morvane fragment"},
        {"a newer version", 1, FragmentFixture_Build(newer), "newer Morvane"},
        {"changed bytes", 1, spoilt, "checksum"},
        {"a few stray bytes", 1, Bytes{'M', 'V'}, "does not hold a Morvane fragment"},
        {"more than any level holds", 1, Bytes(FRAGMENT_MAX_BYTES + 100, 0), "does not hold a Morvane fragment"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake()->clipboardHolds = c.holds;
        fake()->clipboardBytes = c.bytes;
        // Two rows expect the same phrase, so the message of the row before must not be left
        // standing.
        Refusal_Clear();
        Command_Dispatch(COMMAND_PASTE);
        EXPECT_EQ(Paste_FollowingGet(), 0);
        EXPECT_NE(Refusal_LastGet().find(c.said), std::string::npos) << Refusal_LastGet();
        EXPECT_EQ(Sector_NumSectorsGet(), 1);
    }
    // In the 3D view a paste has no pointer to follow.
    fake()->clipboardBytes = FragmentFixture_Build(FragmentFixture_TwoRooms());
    fake()->clipboardHolds = 1;
    Scene_EditModeSet(0);
    Command_Dispatch(COMMAND_PASTE);
    EXPECT_EQ(Paste_FollowingGet(), 0);
    EXPECT_NE(Refusal_LastGet().find("2D view"), std::string::npos) << Refusal_LastGet();
    Scene_EditModeSet(1);
    // The same clipboard is accepted once the 2D view is back. The group is left following, and
    // TearDown cancels it.
    Command_Dispatch(COMMAND_PASTE);
    EXPECT_EQ(Paste_FollowingGet(), 1);
}

}  // namespace
