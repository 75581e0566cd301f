// The undo history on whole levels: every kind of action undone and redone record for record and
// byte for byte, steps that span many edits, the modified flag, the limit of kept steps, and the
// camera left where it is.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/snapshot_world.h"
#include "support/xorshift.h"
#include "shell/app.h"
#include "model/history.h"
#include "model/model.h"
#include "model/step.h"

namespace {

class EditorHistoryLevels : public SnapshotWorldTest {
protected:
    void SetUp() override {
        SnapshotWorldTest::SetUp();
        ASSERT_EQ(History_Init(), 1);
    }
    void TearDown() override {
        History_DeInit();
        SnapshotWorldTest::TearDown();
    }

    // A load as the program makes one: the level, then a fresh history.
    void Open(const char* name) {
        Load(name);
        History_Clear();
    }

    void Step(void (*action)()) {
        History_StepBegin(STEP_KIND_ACTION, 0);
        action();
        History_StepEnd();
    }
};

void CameraGet(Vector* out) { Position_PosGet(out); }

bool SameCamera(const Vector& a, const Vector& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

void LoTagStep(int value) {
    History_StepBegin(STEP_KIND_ACTION, 0);
    Sector_LoTagSet(0, value);
    History_StepEnd();
}

TEST_F(EditorHistoryLevels, EveryKindOfActionIsUndoneAndRedone) {
    for (const char* level : {"DEMO1.MAP", "SMALL.MAP"}) {
        for (const SnapshotWorldAction& action : SnapshotWorld_Actions()) {
            SCOPED_TRACE(std::string(level) + ", " + action.name);
            Open(level);
            Vector camera;
            CameraGet(&camera);
            const WorldDump before = WorldDump_Take(true);
            const Bytes savedBefore = Saved();
            Step(action.apply);
            ASSERT_EQ(History_StepCountGet(), 1);
            EXPECT_EQ(Model_ModifiedGet(), 1);
            const WorldDump after = WorldDump_Take(false);
            const Bytes savedAfter = Saved();

            ASSERT_EQ(History_Undo(), 1);
            EXPECT_EQ(WorldDump_Difference(before, WorldDump_Take(true)), "");
            EXPECT_TRUE(Saved() == savedBefore);
            EXPECT_EQ(Model_ModifiedGet(), 0);
            EXPECT_EQ(History_CanUndoGet(), 0);
            EXPECT_EQ(History_CanRedoGet(), 1);

            ASSERT_EQ(History_Redo(), 1);
            EXPECT_EQ(WorldDump_Difference(after, WorldDump_Take(false)), "");
            EXPECT_TRUE(Saved() == savedAfter);
            EXPECT_EQ(Model_ModifiedGet(), 1);
            Vector now;
            CameraGet(&now);
            EXPECT_TRUE(SameCamera(camera, now));
        }
    }
}

// Each step is kept as the difference from its neighbour, so a chain of them must come back
// whole in both directions.
TEST_F(EditorHistoryLevels, AChainOfActionsIsUndoneToTheLoadedLevelAndRedoneToTheLast) {
    for (const char* level : {"DEMO1.MAP", "SMALL.MAP"}) {
        SCOPED_TRACE(level);
        Open(level);
        const WorldDump loaded = WorldDump_Take(true);
        const Bytes savedLoaded = Saved();
        // The sector deletion last, so that every other action still finds its records.
        for (const SnapshotWorldAction& action : SnapshotWorld_Actions()) {
            if (action.apply != SnapshotWorld_SectorDelete) Step(action.apply);
        }
        Step(SnapshotWorld_SectorDelete);
        const Bytes savedLast = Saved();
        const int steps = History_StepCountGet();
        ASSERT_EQ(steps, static_cast<int>(SnapshotWorld_Actions().size()));
        const WorldDump last = WorldDump_Take(false);
        for (int i = 0; i < steps; i++) ASSERT_EQ(History_Undo(), 1) << i;
        EXPECT_EQ(History_Undo(), 0);
        EXPECT_EQ(WorldDump_Difference(loaded, WorldDump_Take(true)), "");
        EXPECT_TRUE(Saved() == savedLoaded);
        for (int i = 0; i < steps; i++) ASSERT_EQ(History_Redo(), 1) << i;
        EXPECT_EQ(History_Redo(), 0);
        EXPECT_EQ(WorldDump_Difference(last, WorldDump_Take(false)), "");
        EXPECT_TRUE(Saved() == savedLast);
    }
}

// Structural edits shift records along the stores, which the steps store as moved records.
void RandomEdit(XorShift32* random) {
    const int w = random->Below(Wall_NumWallsGet());
    const int s = random->Below(Sector_NumSectorsGet());
    switch (random->Below(6)) {
        case 0: {
            const int next = Wall_NextPointGet(w);
            Edit_InsertPoint(w, (Wall_PointXGet(w) + Wall_PointXGet(next)) / 2.0,
                             (Wall_PointZGet(w) + Wall_PointZGet(next)) / 2.0);
            break;
        }
        case 1: Edit_DeletePoint(w); break;
        case 2: Edit_FirstWallSet(s, Sector_FirstWallGet(s) + random->Below(Sector_NumWallsGet(s))); break;
        case 3: Edit_DeleteSector(s); break;
        case 4: Edit_DragWall(w, Wall_PointXGet(w) + 2.0, Wall_PointZGet(w) - 1.0); break;
        default: Sprite_Delete(random->Below(MAX_SPRITES)); break;
    }
    SnapshotWorld_CameraSectorFollow();
}

TEST_F(EditorHistoryLevels, ASeededRunOfEditsIsUndoneToTheLoadedLevelAndRedoneToItsEnd) {
    for (const char* level : {"DEMO1.MAP", "GRID.MAP"}) {
        SCOPED_TRACE(level);
        Open(level);
        const WorldDump loaded = WorldDump_Take(true);
        const Bytes savedLoaded = Saved();
        XorShift32 random{0x1d872b41u};
        for (int i = 0; i < HISTORY_MAX_STEPS && Sector_NumSectorsGet() > 2; i++) {
            History_StepBegin(STEP_KIND_ACTION, 0);
            RandomEdit(&random);
            History_StepEnd();
        }
        ASSERT_GT(History_StepCountGet(), 50);
        const WorldDump last = WorldDump_Take(false);
        const Bytes savedLast = Saved();
        while (History_CanUndoGet() != 0) ASSERT_EQ(History_Undo(), 1);
        EXPECT_EQ(WorldDump_Difference(loaded, WorldDump_Take(true)), "");
        EXPECT_TRUE(Saved() == savedLoaded);
        while (History_CanRedoGet() != 0) ASSERT_EQ(History_Redo(), 1);
        EXPECT_EQ(WorldDump_Difference(last, WorldDump_Take(false)), "");
        EXPECT_TRUE(Saved() == savedLast);
    }
}

// Rows of begins (kind and id, each followed by one change) and ends; the steps they make.
TEST_F(EditorHistoryLevels, OneActionIsOneStepHoweverManyEditsItSpans) {
    struct Event {
        int kind;  // -1 ends the open step
        int id;
    };
    struct Row {
        const char* name;
        std::vector<Event> events;
        int steps;
    };
    const Event end = {-1, 0};
    const Event keyJ = {STEP_KIND_KEY, 'J'};
    const Event keyK = {STEP_KIND_KEY, 'K'};
    const Event drag = {STEP_KIND_DRAG, 0};
    const Event box1 = {STEP_KIND_VALUE_BOX, 1001};
    const Event box2 = {STEP_KIND_VALUE_BOX, 1002};
    const Event action = {STEP_KIND_ACTION, 0};
    const std::vector<Row> rows = {
        {"a key held over five frames", {keyJ, keyJ, keyJ, keyJ, keyJ, end}, 1},
        {"the key pressed again after its release", {keyJ, keyJ, end, keyJ, end}, 2},
        {"another key while one is held", {keyJ, keyJ, keyK, keyK, end}, 2},
        {"a drag from press to release", {drag, drag, drag, drag, end}, 1},
        {"typing in one box until the focus goes", {box1, box1, box1, end}, 1},
        {"typing in a second box", {box1, box1, box2, box2, end}, 2},
        {"one-shot actions each", {action, end, action, end, action, end}, 3},
        {"a step never ended is ended by the next", {box1, box1, drag, end}, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Open("SMALL.MAP");
        const Bytes loaded = Saved();
        int height = Sector_HeightGet(0, SECTOR_FLOOR);
        for (const Event& e : row.events) {
            if (e.kind == -1) {
                History_StepEnd();
            } else {
                History_StepBegin(e.kind, e.id);
                Sector_HeightSet(0, SECTOR_FLOOR, ++height);
                EXPECT_EQ(History_CanUndoGet(), 1);
            }
        }
        EXPECT_EQ(History_StepOpenGet(), 0);
        EXPECT_EQ(History_StepCountGet(), row.steps);
        for (int i = 0; i < row.steps; i++) EXPECT_EQ(History_Undo(), 1);
        EXPECT_TRUE(Saved() == loaded);
    }
}

TEST_F(EditorHistoryLevels, AStepWithoutChangesIsNoStep) {
    Open("SMALL.MAP");
    History_StepBegin(STEP_KIND_VALUE_BOX, 7);
    EXPECT_EQ(History_CanUndoGet(), 0);
    Sector_LoTagSet(0, Sector_LoTagGet(0));
    History_StepEnd();
    EXPECT_EQ(History_StepCountGet(), 0);
    EXPECT_EQ(Model_ModifiedGet(), 0);
}

TEST_F(EditorHistoryLevels, UndoEndsTheOpenStepAndUndoesIt) {
    Open("SMALL.MAP");
    LoTagStep(1);
    History_StepBegin(STEP_KIND_VALUE_BOX, 7);
    Sector_LoTagSet(0, 2);
    EXPECT_EQ(History_CanRedoGet(), 0);
    ASSERT_EQ(History_Undo(), 1);
    EXPECT_EQ(History_StepOpenGet(), 0);
    EXPECT_EQ(Sector_LoTagGet(0), 1);
    EXPECT_EQ(History_StepCountGet(), 2);
    ASSERT_EQ(History_Redo(), 1);
    EXPECT_EQ(Sector_LoTagGet(0), 2);
}

TEST_F(EditorHistoryLevels, ANewEditAfterAnUndoDropsTheRedoSteps) {
    Open("SMALL.MAP");
    for (int tag : {1, 2, 3}) LoTagStep(tag);
    History_Undo();
    History_Undo();
    EXPECT_EQ(History_CanRedoGet(), 1);
    LoTagStep(9);
    EXPECT_EQ(History_CanRedoGet(), 0);
    EXPECT_EQ(History_Redo(), 0);
    EXPECT_EQ(History_StepCountGet(), 2);
    EXPECT_EQ(Sector_LoTagGet(0), 9);
    History_Undo();
    EXPECT_EQ(Sector_LoTagGet(0), 1);
    History_Undo();
    EXPECT_EQ(Sector_LoTagGet(0), 7);  // as loaded
}

TEST_F(EditorHistoryLevels, TheModifiedFlagFollowsTheHistoryFromTheLastSave) {
    Open("SMALL.MAP");
    EXPECT_EQ(Model_ModifiedGet(), 0);
    LoTagStep(1);
    EXPECT_EQ(Model_ModifiedGet(), 1);
    Saved();
    History_SavedMark();
    EXPECT_EQ(Model_ModifiedGet(), 0);
    LoTagStep(2);
    EXPECT_EQ(Model_ModifiedGet(), 1);
    struct Move {
        int (*cross)();
        int modified;
    };
    static const Move moves[] = {{History_Undo, 0}, {History_Undo, 1}, {History_Redo, 0}, {History_Redo, 1}, {History_Undo, 0}};
    for (const Move& move : moves) {
        ASSERT_EQ(move.cross(), 1);
        EXPECT_EQ(Model_ModifiedGet(), move.modified);
    }
    // Back before the save, a new edit leaves no way back to the saved level.
    History_Undo();
    LoTagStep(5);
    EXPECT_EQ(Model_ModifiedGet(), 1);
    History_Undo();
    EXPECT_EQ(Model_ModifiedGet(), 1);
    // Saving while a value box is being typed in ends its step first.
    History_StepBegin(STEP_KIND_VALUE_BOX, 3);
    Sector_LoTagSet(0, 6);
    History_SavedMark();
    EXPECT_EQ(Model_ModifiedGet(), 0);
    History_Undo();
    EXPECT_EQ(Model_ModifiedGet(), 1);
    EXPECT_EQ(Sector_LoTagGet(0), 7);
}

// An edit the history did not see cannot be undone, so undoing back to the saved level must not
// declare the map unmodified.
TEST_F(EditorHistoryLevels, AnEditOutsideAnyStepKeepsTheMapModified) {
    Open("SMALL.MAP");
    Sector_HiTagSet(0, 5);
    Model_ModifiedSet(1);
    LoTagStep(1);
    ASSERT_EQ(History_Undo(), 1);
    EXPECT_EQ(Model_ModifiedGet(), 1);
    EXPECT_EQ(Sector_HiTagGet(0), 5);
}

TEST_F(EditorHistoryLevels, AHundredStepsAreKeptAndTheNextDropsTheOldest) {
    Open("SMALL.MAP");
    for (int tag = 1; tag <= HISTORY_MAX_STEPS + 1; tag++) LoTagStep(tag);
    EXPECT_EQ(History_StepCountGet(), HISTORY_MAX_STEPS);
    for (int i = 0; i < HISTORY_MAX_STEPS; i++) ASSERT_EQ(History_Undo(), 1) << i;
    EXPECT_EQ(History_Undo(), 0);
    EXPECT_EQ(Sector_LoTagGet(0), 1);  // the first step is gone; the level after it is the oldest
    EXPECT_EQ(Model_ModifiedGet(), 1);   // and the loaded level cannot be reached again
    for (int i = 0; i < HISTORY_MAX_STEPS; i++) ASSERT_EQ(History_Redo(), 1) << i;
    EXPECT_EQ(Sector_LoTagGet(0), HISTORY_MAX_STEPS + 1);
}

TEST_F(EditorHistoryLevels, ClearingForgetsEveryStepAndTheOpenOne) {
    Open("SMALL.MAP");
    LoTagStep(1);
    LoTagStep(2);
    History_Undo();
    History_StepBegin(STEP_KIND_KEY, 'J');
    Sector_LoTagSet(0, 3);
    Open("DEMO1.MAP");
    EXPECT_EQ(History_StepOpenGet(), 0);
    EXPECT_EQ(History_StepCountGet(), 0);
    EXPECT_EQ(History_CanUndoGet(), 0);
    EXPECT_EQ(History_CanRedoGet(), 0);
    EXPECT_EQ(Model_ModifiedGet(), 0);
    const Bytes loaded = Saved();
    History_StepEnd();
    EXPECT_EQ(History_Undo(), 0);
    EXPECT_TRUE(Saved() == loaded);
}

// The 3D view turns face sprites to the camera as it draws them, outside any step: an undo puts
// back what the step changed and leaves such changes as they are, in the same record too.
TEST_F(EditorHistoryLevels, ChangesMadeOutsideAnyStepSurviveAnUndo) {
    Open("SMALL.MAP");
    ASSERT_EQ(Sprite_RotateTypeGet(0), SPRITE_ROTATE_FACE);
    const int tile = Sprite_TextureGet(0);
    History_StepBegin(STEP_KIND_ACTION, 0);
    Sprite_TextureSet(0, tile + 1);
    History_StepEnd();
    Sprite_AngleSet(0, 123.0);
    Sprite_AngleSet(3, 77.0);
    ASSERT_EQ(History_Undo(), 1);
    EXPECT_EQ(Sprite_TextureGet(0), tile);
    EXPECT_EQ(Sprite_AngleGet(0), 123.0);
    EXPECT_EQ(Sprite_AngleGet(3), 77.0);
    ASSERT_EQ(History_Redo(), 1);
    EXPECT_EQ(Sprite_TextureGet(0), tile + 1);
    EXPECT_EQ(Sprite_AngleGet(0), 123.0);
}

// A drawn sector the camera was moved into is undone with the camera where it is: outside every
// sector now, so its current sector is none; the highlight of the removed sector goes.
TEST_F(EditorHistoryLevels, TheCameraStaysAndItsSectorIsTheOneHoldingIt) {
    Open("SMALL.MAP");
    const int start = Sector_CurrentSectorGet();
    ASSERT_NE(start, -1);
    History_StepBegin(STEP_KIND_ACTION, 0);
    SnapshotWorld_SectorDraw();
    const int drawn = Sector_NumSectorsGet() - 1;
    Position_PosXSet(3032.0);
    Position_PosZSet(3032.0);
    Sector_CurrentSectorSet(drawn);
    Edit_SectorHighlightSet(drawn);
    Edit_WallHighlightSet(Wall_NumWallsGet() - 1);
    History_StepEnd();
    ASSERT_EQ(History_Undo(), 1);
    EXPECT_EQ(Position_PosXGet(), 3032.0);
    EXPECT_EQ(Position_PosZGet(), 3032.0);
    EXPECT_EQ(Sector_CurrentSectorGet(), -1);
    EXPECT_EQ(Edit_SectorHighlightGet(), -1);
    EXPECT_EQ(Edit_WallHighlightGet(), -1);
    // Redone, the sector holds the camera again.
    ASSERT_EQ(History_Redo(), 1);
    EXPECT_EQ(Sector_CurrentSectorGet(), drawn);
}

// What the step API's watch hears, one event per line: "open", "close", or the change's kinds
// and record.
std::vector<std::string> watched;

void WatchHear(int event, const StepChange* change) {
    if (event == STEP_WATCH_OPEN) watched.push_back("open");
    if (event == STEP_WATCH_CLOSE) watched.push_back("close");
    if (event == STEP_WATCH_CHANGE) watched.push_back(std::to_string(change->kinds) + " " + std::to_string(change->record));
}

// Two steps in one frame are told apart: the second's opening ends the first, a step continued
// under the same kind and id opens nothing, and an end with no step open closes nothing.
TEST_F(EditorHistoryLevels, TheWatchHearsEachStepOpenAndEndWithItsAnnouncements) {
    Open("SMALL.MAP");
    ASSERT_EQ(Step_Init(), 1);
    watched.clear();
    Step_WatchSet(&WatchHear);
    Step_Begin(STEP_KIND_ACTION, 1);
    Sector_LoTagSet(0, 5);
    Step_Changed(CHANGE_SECTORS, 0, CHANGE_SOURCE_NONE);
    Step_Begin(STEP_KIND_KEY, 'J');
    Wall_LoTagSet(3, 6);
    Step_Changed(CHANGE_WALLS, 3, CHANGE_SOURCE_NONE);
    Step_Begin(STEP_KIND_KEY, 'J');
    Step_Announce(CHANGE_SPRITES, -1);
    Step_End();
    Step_End();
    Step_WatchSet(nullptr);
    Step_DeInit();
    const std::string history = std::to_string(CHANGE_HISTORY) + " -1";
    const std::vector<std::string> expected = {"open",  "1 0", history, "close", "open",
                                               "2 3", "4 -1", history, "close"};
    EXPECT_EQ(watched, expected);
}

}  // namespace
