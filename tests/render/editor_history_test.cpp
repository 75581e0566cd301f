// Undo and redo through the program's own handlers: the whole program runs on the scripted window
// layer with a headless GL context, the frames are fed synthetic input, the info windows' logic
// is called as their window layer calls it, and the Undo and Redo commands are dispatched as the
// menu and the accelerators do. Each action must be one step that undo takes back to the level
// before it (record for record and byte for byte) and redo reproduces; the modified flag follows
// the history through saves.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/infofill.h"
#include "dialogs/sectorinfo.h"
#include "dialogs/spriteinfo.h"
#include "dialogs/wallinfo.h"
#include "editmode/editmode.h"
#include "support/app_fixture.h"
#include "morvane/morvane.h"
#include "support/world_dump.h"
#include "shell/tables.h"
#include "shell/command.h"
#include "shell/timer.h"
#include "shell/file.h"
#include "model/step.h"
#include "model/input.h"
#include "model/history.h"
#include "model/infowindows.h"
#include "model/model.h"

namespace {

constexpr int MAP_PER_WORLD = 16;  // MAP units per horizontal world unit

std::vector<MapPoint> Loop(std::initializer_list<std::pair<int, int>> points) {
    std::vector<MapPoint> loop;
    for (const auto& p : points) loop.push_back(MapPoint{p.first * MAP_PER_WORLD, p.second * MAP_PER_WORLD});
    return loop;
}

MapSprite SpriteAt(int x, int z, int sector) {
    MapSprite sprite;
    sprite.x = x * MAP_PER_WORLD;
    sprite.y = z * MAP_PER_WORLD;
    sprite.sector = static_cast<int16_t>(sector);
    sprite.stat = 0x10;  // a wall sprite: the 3D view leaves its angle alone
    sprite.tile = 1;
    return sprite;
}

// Room A (0 .. 256 square, with points halfway along its north and south walls and a pillar
// 160 .. 208) and room B east of it (256 .. 512), joined by a red wall; two sprites in A. The
// camera starts in A at (64, 128) looking east through B to its far wall.
MapLevel SmallLevel() {
    MapLevel level;
    MapSector room;
    room.ceilingZ = -64 * 256;
    room.floorTile = 2;
    room.ceilingTile = 3;
    MapWall wall;
    wall.tile = 4;
    MapFixture_SectorAdd(&level, room, Loop({{0, 0}, {128, 0}, {256, 0}, {256, 256}, {128, 256}, {0, 256}}),
                         {Loop({{160, 160}, {160, 208}, {208, 208}, {208, 160}})}, wall);
    MapFixture_SectorAdd(&level, room, Loop({{256, 0}, {512, 0}, {512, 256}, {256, 256}}), {}, wall);
    MapFixture_RedWallsLink(&level);
    level.sprites = {SpriteAt(64, 64, 0), SpriteAt(96, 192, 0)};
    level.startX = 64 * MAP_PER_WORLD;
    level.startY = 128 * MAP_PER_WORLD;
    level.startAngle = 0;
    level.startSector = 0;
    return level;
}

class EditorHistory : public AppTest {
public:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_EQ(Fixture_FileWrite(dir.File("small.map"), MapFixture_Build(SmallLevel())), 1);
        ASSERT_EQ(Start(dir.File("small.map")), 1);
        Frame();
    }

    void Frame() { App_Frame(); }

    void EditMode() {
        Command_Dispatch(COMMAND_MODE_EDIT);
        Frame();
    }

    void Mode3D() {
        Command_Dispatch(COMMAND_MODE_3D);
        Frame();
    }

    // The cursor on the edit view's pixel of world point (x, z).
    void CursorAt(double x, double z) {
        SceneRect view;
        Scene_ViewportGet(&view);
        double scale = Edit_ScaleGet();
        Input_LiveCursorSet((view.right >> 1) + static_cast<int>((x - Position_PosXGet()) * scale),
                            (view.top >> 1) + static_cast<int>((z - Position_PosZGet()) * scale));
    }

    // The cursor on a pixel of the drawing area given as fractions of its size.
    void CursorAtView(double fx, double fy) {
        SceneRect view;
        Scene_ViewportGet(&view);
        Input_LiveCursorSet(static_cast<int>(view.right * fx), static_cast<int>(view.top * fy));
    }

    void Key(int key, double x, double z) {
        CursorAt(x, z);
        HeldKey(key, 1);
    }

    // A key held for `frames` frames, then released for one.
    void HeldKey(int key, int frames) {
        Input_LiveKeySet(key, 1);
        for (int i = 0; i < frames; i++) Frame();
        Input_LiveKeySet(key, 0);
        Frame();
    }

    // Left press at `from`, held over each point in turn (a frame each), released at the last.
    void Drag(const std::vector<std::pair<double, double>>& path) {
        CursorAt(path[0].first, path[0].second);
        Input_LiveButtonSet(0, 1);
        Frame();
        for (const auto& p : path) {
            CursorAt(p.first, p.second);
            Frame();
        }
        Input_LiveButtonSet(0, 0);
        Frame();
    }

    // Typing as the window layer forwards it: each text the box holds in turn, then the box
    // loses the keyboard.
    void Typed(int (*apply)(int, int, const char*), int record, int id, std::initializer_list<const char*> texts) {
        for (const char* text : texts) apply(record, id, text);
        Info_BoxEditEnd();
    }

    Bytes Saved() {
        const std::string path = dir.File("saved.map");
        EXPECT_EQ(MAPFile_SaveMAP(path.c_str()), 1) << MAPFile_ErrorGet();
        return Fixture_FileRead(path);
    }

    // Each row on the level freshly loaded: its steps undone back to the loaded level and redone
    // to the level after it.
    template <typename Rows>
    void RowsRun(const std::string& map, const Rows& rows) {
        for (const auto& row : rows) {
            SCOPED_TRACE(row.name);
            ASSERT_EQ(File_MapLoad(map), 1);
            if (row.view3d) {
                Mode3D();
            } else {
                EditMode();
            }
            const WorldDump before = WorldDump_Take(true);
            const Bytes savedBefore = Saved();
            EXPECT_EQ(UndoEnabled(), 0);
            row.apply(this);
            EXPECT_EQ(History_StepCountGet(), row.steps);
            EXPECT_EQ(Model_ModifiedGet(), 1);
            const WorldDump after = WorldDump_Take(false);
            const Bytes savedAfter = Saved();
            EXPECT_FALSE(savedAfter == savedBefore);

            for (int i = 0; i < row.steps; i++) Undo();
            EXPECT_EQ(WorldDump_Difference(before, WorldDump_Take(true)), "");
            EXPECT_TRUE(Saved() == savedBefore);
            EXPECT_EQ(Model_ModifiedGet(), 0);
            EXPECT_EQ(UndoEnabled(), 0);
            EXPECT_EQ(RedoEnabled(), 1);

            for (int i = 0; i < row.steps; i++) Redo();
            EXPECT_EQ(WorldDump_Difference(after, WorldDump_Take(false)), "");
            EXPECT_TRUE(Saved() == savedAfter);
            EXPECT_EQ(Model_ModifiedGet(), 1);
            EXPECT_EQ(UndoEnabled(), 1);
            EXPECT_EQ(RedoEnabled(), 0);
        }
    }

    void Undo() { Command_Dispatch(COMMAND_UNDO); }
    void Redo() { Command_Dispatch(COMMAND_REDO); }
    int UndoEnabled() { return fake()->menuEnabled[COMMAND_UNDO]; }
    int RedoEnabled() { return fake()->menuEnabled[COMMAND_REDO]; }
};

struct ActionRow {
    const char* name;
    int view3d;                                  // the action is made in the 3D view
    int steps;                                   // steps it records
    std::function<void(EditorHistory*)> apply;
};

}  // namespace

// Every kind of action on the small level.
TEST_F(EditorHistory, EveryKindOfActionIsOneStepUndoneAndRedoneThroughTheHandlers) {
    const std::vector<ActionRow> rows = {
        {"a point dragged from press to release", 0, 1,
         [](EditorHistory* t) { t->Drag({{128, 0}, {128, 16}, {144, 32}, {112, 48}}); }},
        {"a point inserted", 0, 1, [](EditorHistory* t) { t->Key(KEY_INSERT, 64, 0); }},
        {"a point deleted", 0, 1, [](EditorHistory* t) { t->Key(KEY_DELETE, 64, 2); }},
        {"a sprite inserted", 0, 1, [](EditorHistory* t) { t->Key(KEY_LETTER('S'), 48, 96); }},
        {"a sprite deleted", 0, 1, [](EditorHistory* t) { t->Key(KEY_DELETE, 64, 64); }},
        {"a sprite dragged", 0, 1, [](EditorHistory* t) { t->Drag({{64, 64}, {80, 80}, {96, 112}}); }},
        {"a sector drawn in empty space", 0, 1,
         [](EditorHistory* t) {
             for (auto p : {std::make_pair(-300, -300), {-200, -300}, {-300, -200}, {-300, -300}}) {
                 t->Key(KEY_SPACE, p.first, p.second);
             }
         }},
        {"a room split along a path", 0, 1,
         [](EditorHistory* t) {
             t->Key(KEY_SPACE, 128, 0);
             t->Key(KEY_SPACE, 128, 256);
         }},
        {"two sectors joined", 0, 1,
         [](EditorHistory* t) {
             t->Key(KEY_LETTER('J'), 64, 128);
             t->Key(KEY_LETTER('J'), 384, 128);
         }},
        {"a sector made inside a ring of one-sided walls", 0, 1,
         [](EditorHistory* t) { t->Key(KEY_LETTER('S'), 184, 184); }},
        {"a first wall chosen", 0, 1, [](EditorHistory* t) { t->Key(KEY_LETTER('F'), 64, 256); }},
        {"a property key held over a wall from press to release", 1, 1,
         [](EditorHistory* t) {
             t->CursorAtView(0.5, 0.5);
             t->HeldKey(KEY_LETTER('J'), 5);
         }},
        {"a property key pressed over the floor", 1, 1,
         [](EditorHistory* t) {
             t->CursorAtView(0.5, 0.95);
             t->HeldKey(KEY_INSERT, 3);
         }},
        {"the typing in one value box until it loses the keyboard", 0, 1,
         [](EditorHistory* t) {
             t->Typed(SectorInfo_ValueApply, 0, SECTORINFO_FLOOR_HEIGHT, {"1", "12", "-", "-", "-8"});
         }},
        {"the typing in two boxes", 0, 2,
         [](EditorHistory* t) {
             t->Typed(SectorInfo_ValueApply, 1, SECTORINFO_HI_TAG, {"4", "42"});
             t->Typed(WallInfo_ValueApply, 2, WALLINFO_LO_TAG, {"7"});
         }},
        {"check boxes, a list and a texture of the info windows", 0, 4,
         [](EditorHistory*) {
             WallInfo_CheckToggle(3, 1052);
             SpriteInfo_ListChoose(0, SPRITEINFO_KIND, 2);
             SpriteInfo_TextureChoose(1, SPRITEINFO_TILE_PICK, 5);
             SectorInfo_CheckToggle(1, 1045);
         }},
        {"a sprite's position typed into another room", 0, 1,
         [](EditorHistory* t) { t->Typed(SpriteInfo_ValueApply, 1, SPRITEINFO_POS_X, {"3", "30", "300"}); }},
    };
    RowsRun(dir.File("small.map"), rows);
}

// The demo level from the archive: a room split, a sprite dragged, a held key and a tag.
TEST_F(EditorHistory, OnTheDemoLevelActionsAreUndoneAndRedoneThroughTheHandlers) {
    // Room 0 spans (0, 0) to (256, 256) with points (64, 0) and (0, 256); the barrel stands at
    // (48, 208).
    const std::vector<ActionRow> rows = {
        {"a room split along a path", 0, 1,
         [](EditorHistory* t) {
             t->Key(KEY_SPACE, 64, 0);
             t->Key(KEY_SPACE, 0, 256);
         }},
        {"a sprite dragged", 0, 1, [](EditorHistory* t) { t->Drag({{48, 208}, {64, 192}, {80, 176}}); }},
        {"a sprite deleted", 0, 1, [](EditorHistory* t) { t->Key(KEY_DELETE, 48, 208); }},
        {"a property key held over a wall", 1, 1,
         [](EditorHistory* t) {
             t->CursorAtView(0.5, 0.5);
             t->HeldKey(KEY_LETTER('U'), 4);
         }},
        {"a wall's tag typed", 0, 1,
         [](EditorHistory* t) { t->Typed(WallInfo_ValueApply, 5, WALLINFO_HI_TAG, {"-3"}); }},
    };
    RowsRun("DEMO1.MAP", rows);
}

TEST_F(EditorHistory, TheModifiedFlagFollowsTheHistoryThroughSavesUndoAndRedo) {
    EditMode();
    Typed(SectorInfo_ValueApply, 0, SECTORINFO_LO_TAG, {"5"});
    ASSERT_EQ(Model_ModifiedGet(), 1);
    ASSERT_EQ(File_Save(), 1);
    EXPECT_EQ(Model_ModifiedGet(), 0);
    Undo();  // away from the saved level
    EXPECT_EQ(Model_ModifiedGet(), 1);
    EXPECT_EQ(Sector_LoTagGet(0), 0);
    Redo();  // back at it
    EXPECT_EQ(Model_ModifiedGet(), 0);

    // A new edit after an undo drops the redo step, and with it the saved level.
    Undo();
    Typed(SectorInfo_ValueApply, 0, SECTORINFO_HI_TAG, {"9"});
    EXPECT_EQ(History_StepCountGet(), 1);
    EXPECT_EQ(RedoEnabled(), 0);
    Undo();
    EXPECT_EQ(Model_ModifiedGet(), 1);  // neither level of the history is the saved one now
    EXPECT_EQ(Sector_HiTagGet(0), 0);
    EXPECT_EQ(Sector_LoTagGet(0), 0);

    // New and the loads start a fresh history.
    fake()->answers.push_back(ANSWER_NO);
    Command_Dispatch(COMMAND_NEW);
    EXPECT_EQ(History_StepCountGet(), 0);
    EXPECT_EQ(Model_ModifiedGet(), 0);
    EXPECT_EQ(UndoEnabled(), 0);
    EXPECT_EQ(RedoEnabled(), 0);
}

TEST_F(EditorHistory, AnActionThatChangesNothingIsNoStepAndLeavesTheMapUnmodified) {
    EditMode();
    Drag({{64, 64}, {64, 64}});      // a sprite clicked without moving it
    Key(KEY_INSERT, 128, 128);       // far from every wall
    Key(KEY_SPACE, -300, -300);      // a drawing's first point: not part of the level yet
    EXPECT_EQ(History_StepCountGet(), 0);
    EXPECT_EQ(Model_ModifiedGet(), 0);
    EXPECT_EQ(UndoEnabled(), 0);
    // The drawing is still going; with nothing to undo, Undo is there for its point, which it
    // takes back (ending the drawing).
    EXPECT_NE(EditMode_DrawingEndGet(), -1);
    Undo();
    EXPECT_EQ(EditMode_DrawingEndGet(), -1);
    EXPECT_EQ(History_StepCountGet(), 0);
}

TEST_F(EditorHistory, UndoDuringADrawingTakesBackItsLastPointAndUndoesNothingElse) {
    EditMode();
    const int sprites = Sprite_NumSpritesGet();
    Key(KEY_LETTER('S'), 48, 96);
    ASSERT_EQ(Sprite_NumSpritesGet(), sprites + 1);
    const int n = Wall_NumWallsGet();
    Key(KEY_SPACE, -300, -300);
    Key(KEY_SPACE, -200, -300);
    ASSERT_EQ(EditMode_DrawingEndGet(), n + 2);
    Vector camera;
    Position_PosGet(&camera);
    Undo();
    EXPECT_EQ(EditMode_DrawingEndGet(), n + 1);
    EXPECT_EQ(Sprite_NumSpritesGet(), sprites + 1);
    Undo();
    EXPECT_EQ(EditMode_DrawingEndGet(), -1);
    EXPECT_EQ(Sprite_NumSpritesGet(), sprites + 1);
    // With the drawing gone, Undo takes back the sprite and shows the restored state.
    const int refreshes = fake()->spriteRefreshCount + fake()->sectorRefreshCount + fake()->wallRefreshCount;
    Undo();
    EXPECT_EQ(Sprite_NumSpritesGet(), sprites);
    EXPECT_EQ(fake()->spriteRefreshCount + fake()->sectorRefreshCount + fake()->wallRefreshCount, refreshes + 3);
    EXPECT_EQ(Position_PosXGet(), camera.x);  // the camera stays
    EXPECT_EQ(Position_PosZGet(), camera.z);
    Frame();
    EXPECT_EQ(Wall_NumWallsGet(), 14);
}

TEST_F(EditorHistory, AHeldKeyIsOneStepUntilReleasedAndAnotherKeyStartsAnother) {
    Mode3D();
    // Frames 50 ms apart on a scripted clock: J repeats once it has been down for the delay.
    double now = Timer_SecondsGet();
    auto tick = [&] {
        now += 0.05;
        Timer_ScriptedSet(now);
        Frame();
    };
    CursorAtView(0.5, 0.5);
    Input_LiveKeySet(KEY_LETTER('J'), 1);
    for (int i = 0; i < 4; i++) tick();
    // Insert pressed over the floor meanwhile is a step of its own; J's next repeat is a new one.
    CursorAtView(0.5, 0.95);
    Input_LiveKeySet(KEY_INSERT, 1);
    tick();
    Input_LiveKeySet(KEY_INSERT, 0);
    for (int i = 0; i < 6; i++) tick();
    Input_LiveKeySet(KEY_LETTER('J'), 0);
    Frame();
    Frame();
    EXPECT_EQ(History_StepCountGet(), 3);
    EXPECT_EQ(Step_KindGet(), -1);
    HeldKey(KEY_LETTER('K'), 6);
    EXPECT_EQ(History_StepCountGet(), 4);
}

// Sprite Info showed a sprite that Delete took away: undo brings the sprite back into it, redo
// takes it out again.
TEST_F(EditorHistory, UndoingASpritesDeletionShowsItInSpriteInfoAgain) {
    EditMode();
    SpriteInfo_Show(0);  // as picking it in the 2D view does
    Key(KEY_DELETE, 64, 64);
    ASSERT_EQ(SpriteInfo_Valid(0), -1);
    EXPECT_EQ(fake()->spriteShown, -1);
    Undo();
    EXPECT_EQ(SpriteInfo_Valid(0), 0);
    EXPECT_EQ(fake()->spriteShown, 0);
    Redo();
    EXPECT_EQ(fake()->spriteShown, -1);
    Undo();
    EXPECT_EQ(fake()->spriteShown, 0);
    // Another sprite chosen meanwhile stays shown.
    Redo();
    SpriteInfo_Show(1);
    Undo();
    EXPECT_EQ(fake()->spriteShown, 1);
}
