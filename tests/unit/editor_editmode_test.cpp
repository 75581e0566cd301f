// The edit-mode frame: cursor to world point, zoom keys, picking and dragging with snapping and
// the clean-up on release, selection, panning with and without cursor warps, and the point keys
// (Insert, Delete, S, F), all driven through synthetic input snapshots.
#include "support/editmode_world.h"

#include <cmath>

#include "dialogs/sectorinfo.h"
#include "dialogs/spriteinfo.h"
#include "dialogs/wallinfo.h"
#include "shell/tables.h"
#include "shell/command.h"
#include "model/step.h"
#include "model/refusal.h"
#include "view3d/picking.h"
#include "view3d/propertykeys.h"
#include "model/model.h"
#include "model/session.h"

namespace {

// The room from (0, 0) to (256, 256), a triangle beside it on its right wall, and a triangular
// hole in the room.
MapLevel RoomAndTriangleLevel() {
    MapLevel level;
    MapFixture_SectorAdd(&level, MapSector{}, MapLoop({{0, 0}, {256, 0}, {256, 256}, {0, 256}}),
                         {MapLoop({{64, 64}, {64, 128}, {128, 64}})}, MapWall{});
    MapFixture_SectorAdd(&level, MapSector{}, MapLoop({{256, 0}, {384, 128}, {256, 256}}), {}, MapWall{});
    level.sprites.push_back(MapSpriteAt(200, 200, 0));
    MapFixture_RedWallsLink(&level);
    return level;
}

Bytes LevelSaved(const ScopedTempDir& dir) {
    const std::string path = dir.File("state.map");
    EXPECT_EQ(MAPFile_SaveMAP(path.c_str()), 1) << MAPFile_ErrorGet();
    return Fixture_FileRead(path);
}

class EditFrame : public EditModeWorld {
protected:
    void RightPanFrame(int dx, int dy) {
        Input_LiveCursorSet(EDITMODE_VIEW_WIDTH / 2 + dx, EDITMODE_VIEW_HEIGHT / 2 + dy);
        Input_LiveButtonSet(1, 1);
        Frame();
    }
    void RightRelease() {
        Input_LiveButtonSet(1, 0);
        Frame();
    }
    // The level as the bytes of a saved file.
    Bytes LevelBytes() {
        const std::string path = dir.File("level.map");
        EXPECT_EQ(MAPFile_SaveMAP(path.c_str()), 1) << MAPFile_ErrorGet();
        return Fixture_FileRead(path);
    }
};

WorldPoint WallPoint(int wall) { return WorldPoint{Wall_PointXGet(wall), Wall_PointZGet(wall)}; }

// ---- View ----

TEST_F(EditFrame, TheCursorsPixelIsTheCameraPlusItsOffsetOverTheZoom) {
    static const struct {
        WorldPoint camera;
        double scale;
        int dx, dy;          // pixels from the drawing area's centre
        WorldPoint start;    // the first point Space places there (snapped to 16)
    } cases[] = {
        {{0, 0}, 1.0, 0, 0, {0, 0}},
        {{100, 50}, 2.0, 64, -32, {128, 32}},
        {{-300, 20}, 0.5, -20, 90, {-336, 192}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(::testing::Message() << row.camera << " x" << row.scale);
        EditMode_Reset();
        CameraAt(row.camera.x, row.camera.z);
        Edit_ScaleSet(row.scale);
        Input_LiveCursorSet(EDITMODE_VIEW_WIDTH / 2 + row.dx, EDITMODE_VIEW_HEIGHT / 2 + row.dy);
        Input_LiveKeySet(KEY_SPACE, 1);
        Frame();
        Input_LiveKeySet(KEY_SPACE, 0);
        Frame();
        EXPECT_EQ(WallPoint(Wall_NumWallsGet()), row.start);
    }
}

TEST_F(EditFrame, ZoomKeysHeldScaleBy1Over64PerFrameWithinTheLimits) {
    static const struct {
        int key;
        int frames;
        double start;
        double expected;
    } cases[] = {
        {KEY_PAGE_UP, 64, 1.0, std::pow(63.0 / 64.0, 64)},  // about 0.365
        {KEY_PAGE_DOWN, 64, 1.0, std::pow(65.0 / 64.0, 64)},
        {KEY_PAGE_UP, 1000, 1.0, 1.0 / 1048576.0},  // the whole range a level file holds on 256 pixels
        {KEY_PAGE_DOWN, 400, 1.0, 25.0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(::testing::Message() << "key " << row.key << ", " << row.frames << " frames");
        Edit_ScaleSet(row.start);
        Input_LiveKeySet(row.key, 1);
        for (int i = 0; i < row.frames; ++i) Frame();
        Input_LiveKeySet(row.key, 0);
        Frame();
        EXPECT_NEAR(Edit_ScaleGet(), row.expected, 1e-12);
    }
}

// ---- Dragging and the clean-up on release ----

TEST_F(EditFrame, DraggingAPointSnapsItToTheGridAndDroppingItOnItsNeighbourRemovesTheWall) {
    Load(RoomLevel());
    Drag({0, 0}, {37, 3});
    EXPECT_EQ(WallPoint(0), (WorldPoint{32, 0}));
    EXPECT_EQ(Wall_NumWallsGet(), 4);
    EXPECT_EQ(Model_ModifiedGet(), 1);
    EXPECT_GT(FakeWindow_Get()->wallRefreshCount, 0);

    Drag({32, 0}, {250, 5});  // snaps onto (256, 0), the next point of wall 0
    EXPECT_EQ(Wall_NumWallsGet(), 3);
    EXPECT_EQ(Sector_NumWallsGet(0), 3);
    EXPECT_EQ(LoopPoints(0), (std::vector<WorldPoint>{{256, 0}, {256, 256}, {0, 256}}));
    ExpectSoundAndSavedAlike();
}

TEST_F(EditFrame, DroppingAPointOnAnotherSectorsPointMakesTheCoincidingWallsTwoSided) {
    MapLevel level;
    MapFixture_SectorAdd(&level, MapSector{}, MapLoop({{0, 0}, {256, 0}, {256, 256}, {0, 256}}), {}, MapWall{});
    MapFixture_SectorAdd(&level, MapSector{}, MapLoop({{272, 0}, {512, 0}, {512, 256}, {256, 256}}), {}, MapWall{});
    Load(level);
    ASSERT_EQ(Wall_NextWallGet(1), -1);
    Drag({272, 0}, {256, 0});
    EXPECT_EQ(Wall_NextWallGet(1), 7);
    EXPECT_EQ(Wall_NextSectorGet(1), 1);
    EXPECT_EQ(Wall_NextWallGet(7), 1);
    EXPECT_EQ(Wall_NextSectorGet(7), 0);
    ExpectSoundAndSavedAlike();
}

TEST_F(EditFrame, ADraggedSpriteNeverSinksBelowTheFloor) {
    MapLevel level = RoomLevel();
    MapSprite sprite = MapSpriteAt(100, 100, 0);
    sprite.z = 10 * 256;  // 10 units below the floor at 0
    level.sprites.push_back(sprite);
    Load(level);
    Drag({100, 100}, {150, 100});
    EXPECT_EQ(Sprite_PosXGet(0), 144.0);
    EXPECT_EQ(Sprite_PosZGet(0), 96.0);
    EXPECT_EQ(Sprite_PosYGet(0), 0.0);
    EXPECT_EQ(Wall_NumWallsGet(), 4);
    EXPECT_EQ(Model_ModifiedGet(), 1);
}

TEST_F(EditFrame, HoldingTheLeftButtonSelectsTheSectorAndWallUnderTheCursor) {
    Load(RoomLevel());
    CameraAt(-100, -100);  // outside the room
    static const struct {
        WorldPoint at;
        int sector;
        int wall;
    } cases[] = {
        {{-50, 128}, -1, 3},  // left of the room: no sector, the nearest wall line
        {{128, 120}, 0, 0},
        {{250, 128}, 0, 1},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(::testing::Message() << row.at);
        CursorAt(row.at.x, row.at.z);
        Input_LiveButtonSet(0, 1);
        Frame();
        EXPECT_EQ(FakeWindow_Get()->sectorShown, row.sector);
        EXPECT_EQ(FakeWindow_Get()->wallShown, row.wall);
        EXPECT_EQ(Edit_SectorHighlightGet(), row.sector);
        EXPECT_EQ(Edit_WallHighlightGet(), row.wall);
        int refreshes = FakeWindow_Get()->sectorRefreshCount;
        Input_LiveButtonSet(0, 0);
        Frame();
        EXPECT_EQ(FakeWindow_Get()->sectorRefreshCount, refreshes + 1);
    }
    EXPECT_EQ(Sector_CurrentSectorGet(), -1);  // selection leaves the camera's sector alone
    EXPECT_EQ(Model_ModifiedGet(), 0);
}

// ---- Panning ----

TEST_F(EditFrame, PanningCentresThePointUnderTheCursorAndWarpsTheCursorToTheCentre) {
    Load(RoomLevel());
    CameraAt(-64, -64);
    Edit_ScaleSet(2.0);
    int warps = FakeWindow_Get()->warpCount;
    RightPanFrame(160, 160);  // 80 units right and down: inside the room
    EXPECT_EQ(Position_PosXGet(), 16.0);
    EXPECT_EQ(Position_PosZGet(), 16.0);
    EXPECT_EQ(Sector_CurrentSectorGet(), 0);
    EXPECT_EQ(FakeWindow_Get()->warpCount, warps + 1);  // straight to the centre, no stop on the way
    EXPECT_EQ(FakeWindow_Get()->lastWarpX, EDITMODE_VIEW_WIDTH / 2);
    EXPECT_EQ(FakeWindow_Get()->lastWarpY, EDITMODE_VIEW_HEIGHT / 2);
    // The cursor now rests at the centre: the view stays put until the mouse moves, and the
    // cursor is left alone (moved there again, it would be pulled off a motion not seen yet).
    Frame();
    EXPECT_EQ(Position_PosXGet(), 16.0);
    EXPECT_EQ(Position_PosZGet(), 16.0);
    EXPECT_EQ(FakeWindow_Get()->warpCount, warps + 1);
    RightRelease();
}

TEST_F(EditFrame, WhereTheCursorCannotBeMovedTheViewFollowsTheMousesMotion) {
    Load(RoomLevel());
    Edit_ScaleSet(2.0);
    FakeWindow_Get()->warpAllowed = 0;
    RightPanFrame(40, 0);  // the first pan still centres the point under the cursor
    EXPECT_EQ(Position_PosXGet(), 20.0);
    RightPanFrame(50, 0);  // ten pixels further: five units
    EXPECT_EQ(Position_PosXGet(), 25.0);
    RightPanFrame(50, -20);
    EXPECT_EQ(Position_PosXGet(), 25.0);
    EXPECT_EQ(Position_PosZGet(), -10.0);
    RightRelease();
    int warps = FakeWindow_Get()->warpCount;
    RightPanFrame(-100, 0);  // a new pan starts where it is: no jump
    EXPECT_EQ(Position_PosXGet(), 25.0);
    RightPanFrame(-90, 0);
    EXPECT_EQ(Position_PosXGet(), 30.0);
    EXPECT_EQ(FakeWindow_Get()->warpCount, warps);
    RightRelease();
}

// ---- Point keys ----

TEST_F(EditFrame, InsertSplitsTheWallUnderTheCursorAtTheSnappedPoint) {
    static const struct {
        const char* what;
        WorldPoint at;
        int walls;        // walls afterwards
        int modified;
    } cases[] = {
        {"on the top wall", {130, 3}, 9, 1},
        {"on the shared wall: both sides split", {253, 128}, 10, 1},
        {"too far from any wall", {128, 128}, 8, 0},
        {"on a corner: nothing to split", {2, 2}, 8, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        Load(RowLevel(2));
        CameraAt(256, 128);
        Key(KEY_INSERT, row.at);
        EXPECT_EQ(Wall_NumWallsGet(), row.walls);
        EXPECT_EQ(Model_ModifiedGet(), row.modified);
        EXPECT_EQ(StorageViolation(), "");
    }
    Load(RowLevel(2));
    Key(KEY_INSERT, 130, 3);
    EXPECT_EQ(WallPoint(1), (WorldPoint{128, 0}));
    EXPECT_GT(FakeWindow_Get()->wallRefreshCount, 0);
    ExpectSoundAndSavedAlike();
}

TEST_F(EditFrame, DeleteRemovesThePointThatStartsTheWallUnderTheCursor) {
    Load(RoomLevel());
    Key(KEY_DELETE, 128, 128);  // too far from every wall
    EXPECT_EQ(Wall_NumWallsGet(), 4);
    Key(KEY_DELETE, 128, 4);    // wall 0 from (0, 0) to (256, 0)
    EXPECT_EQ(Wall_NumWallsGet(), 3);
    EXPECT_EQ(LoopPoints(0), (std::vector<WorldPoint>{{256, 0}, {256, 256}, {0, 256}}));
    EXPECT_EQ(Model_ModifiedGet(), 1);
    ExpectSoundAndSavedAlike();
}

// A sector or hole of fewer than three walls or of no area is never made: such a drag or Delete
// is refused and the level is as it was before the button or the key went down.
TEST_F(EditFrame, ADragOrDeleteThatWouldLeaveALoopOfTwoWallsOrNoAreaIsRefused) {
    static const struct {
        const char* what;
        WorldPoint from, to;  // a drag; from alone (to == from) is Delete there
        const char* reason;
    } cases[] = {
        {"the triangle's corner dropped on its neighbour", {384, 128}, {256, 0}, "Moving a point would leave"},
        {"the triangle's corner dropped on its opposite wall", {384, 128}, {256, 128}, "Moving a point would leave"},
        {"the hole's corner dropped on its neighbour", {128, 64}, {64, 64}, "Moving a point would leave"},
        {"Delete over a wall of the triangular hole", {96, 62}, {96, 62}, "Deleting a point would leave"},
        {"the room's corner dragged past its far wall: the outline crosses itself", {0, 0}, {128, 320},
         "Moving a point would leave a level where"},
        {"the triangle's corner dragged into the room: the sectors overlap", {384, 128}, {192, 192},
         "Moving a point would leave a level where"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        Load(RoomAndTriangleLevel());
        CameraAt(128, 128);
        ASSERT_EQ(StorageViolation(), "");
        const Bytes before = LevelSaved(dir);
        Refusal_Clear();
        if (row.from == row.to) {
            Key(KEY_DELETE, row.from);
        } else {
            Drag(row.from, row.to);
        }
        EXPECT_EQ(Refusal_CountGet(), 1);
        EXPECT_EQ(Refusal_LastGet().rfind(row.reason, 0), 0u) << Refusal_LastGet();
        EXPECT_TRUE(LevelSaved(dir) == before);
        EXPECT_EQ(Model_ModifiedGet(), 0);
        EXPECT_EQ(StorageViolation(), "");
    }
}

// Rooms stacked on purpose overlap before the edit: moving a point away from where they overlap
// is done, and so is one that makes the overlap larger.
TEST_F(EditFrame, AnOverlapAlreadyThereDoesNotBlockAnEdit) {
    MapLevel level = RoomLevel();
    MapFixture_SectorAdd(&level, MapSector{}, MapLoop({{128, 128}, {384, 128}, {384, 384}, {128, 384}}), {},
                         MapWall{});
    Load(level);
    CameraAt(192, 192);
    Refusal_Clear();
    Drag({384, 384}, {400, 416});
    Drag({0, 0}, {-32, -16});
    EXPECT_EQ(Refusal_CountGet(), 0) << Refusal_LastGet();
    EXPECT_EQ(WallPoint(0), (WorldPoint{-32, -16}));
    EXPECT_EQ(WallPoint(6), (WorldPoint{400, 416}));
    ExpectSoundAndSavedAlike();
}

// Delete over a wall of a sector whose outline is a triangle removes the whole sector: its
// neighbour's wall towards it becomes one-sided.
TEST_F(EditFrame, DeleteOverAWallOfATriangleRemovesTheSector) {
    Load(RoomAndTriangleLevel());
    CameraAt(128, 128);
    Key(KEY_DELETE, 320, 66);  // inside the triangle, by its wall from (256, 0) to (384, 128)
    ASSERT_EQ(Sector_NumSectorsGet(), 1);
    EXPECT_EQ(Wall_NumWallsGet(), 7);
    for (int w = 0; w < 7; ++w) EXPECT_EQ(Wall_NextWallGet(w), -1) << w;
    EXPECT_EQ(SpritesIn(0), 1);
    EXPECT_EQ(Model_ModifiedGet(), 1);
    ExpectSoundAndSavedAlike();
}

TEST_F(EditFrame, ClickingASpriteShowsItInSpriteInfoAndDeleteOverItRemovesTheSpriteAlone) {
    MapLevel level = RoomLevel();
    level.sprites = {MapSpriteAt(100, 100, 0), MapSpriteAt(2, 2, 0), MapSpriteAt(208, 208, 0)};
    Load(level);
    Drag({100, 100}, {100, 100});
    EXPECT_EQ(FakeWindow_Get()->spriteShown, 0);
    EXPECT_EQ(EditMode_PickedItemGet(), SPRITE_PICK_FLAG);
    Model_ModifiedSet(0);

    // Sprite 1 stands next to the room's corner point (0, 0): the sprite is the nearer one.
    int refreshes = FakeWindow_Get()->spriteRefreshCount;
    Key(KEY_DELETE, 2, 3);
    EXPECT_EQ(Sprite_NumSpritesGet(), 2);
    EXPECT_EQ(Sprite_SectorGet(1), MAX_SECTORS);  // the slot is free
    EXPECT_EQ(Wall_NumWallsGet(), 4);
    EXPECT_EQ(Model_ModifiedGet(), 1);
    EXPECT_GT(FakeWindow_Get()->spriteRefreshCount, refreshes);  // Sprite Info shows what is left

    // Nearer the point than the sprite: the point goes, the sprites stay.
    Key(KEY_DELETE, 256, 3);
    EXPECT_EQ(Wall_NumWallsGet(), 3);
    EXPECT_EQ(Sprite_NumSpritesGet(), 2);

    // A sprite deleted while held ends its drag (on the grid, so holding it does not move it).
    CursorAt(208, 208);
    Input_LiveButtonSet(0, 1);
    Frame();
    EXPECT_EQ(EditMode_PickedItemGet(), 2 + SPRITE_PICK_FLAG);
    Input_LiveKeySet(KEY_DELETE, 1);
    Frame();
    Input_LiveKeySet(KEY_DELETE, 0);
    CursorAt(150, 150);
    Frame();
    Input_LiveButtonSet(0, 0);
    Frame();
    EXPECT_EQ(Sprite_NumSpritesGet(), 1);
    EXPECT_EQ(EditMode_PickedItemGet(), -1);
    EXPECT_EQ(Sprite_PosXGet(0), 96.0);  // snapped when clicked; untouched since
    ExpectSoundAndSavedAlike();
}

TEST_F(EditFrame, SInsertsASpriteOnTheFloorInsideASectorOnly) {
    MapLevel level;
    MapSector room;
    room.floorZ = 8 * 256;  // floor at world height -8
    MapFixture_SectorAdd(&level, room, MapLoop({{0, 0}, {256, 0}, {256, 256}, {0, 256}}), {}, MapWall{});
    Load(level);
    Key(KEY_LETTER('S'), -40, 40);  // outside: nothing
    EXPECT_EQ(Sprite_NumSpritesGet(), 0);
    EXPECT_EQ(Sector_NumSectorsGet(), 1);
    EXPECT_EQ(Model_ModifiedGet(), 0);

    Key(KEY_LETTER('S'), 101, 59);
    ASSERT_EQ(Sprite_NumSpritesGet(), 1);
    int sprite = Sprite_SectorHeadSpriteGet(0);
    ASSERT_NE(sprite, -1);
    EXPECT_EQ(Sprite_PosXGet(sprite), 96.0);
    EXPECT_EQ(Sprite_PosZGet(sprite), 64.0);
    EXPECT_EQ(Sprite_PosYGet(sprite), -8.0);
    EXPECT_EQ(Sprite_AngleGet(sprite), 0.0);
    EXPECT_EQ(Sprite_RotateTypeGet(sprite), SPRITE_ROTATE_FACE);
    EXPECT_EQ(Sprite_TextureGet(sprite), 0);
    EXPECT_EQ(Sprite_RepeatXGet(sprite), 64);
    EXPECT_EQ(Sprite_RepeatYGet(sprite), 64);
    EXPECT_EQ(Model_ModifiedGet(), 1);
    EXPECT_EQ(Wall_NumWallsGet(), 4);
    ExpectSoundAndSavedAlike();
}

TEST_F(EditFrame, FOverAWallOfTheSecondLoopMakesThatLoopFirstAndHighlightsIt) {
    MapLevel level;
    MapFixture_SectorAdd(&level, MapSector{}, MapLoop({{0, 0}, {512, 0}, {512, 512}, {0, 512}}),
                         {MapLoop({{192, 192}, {192, 320}, {320, 320}, {320, 192}})}, MapWall{});
    Load(level);
    Key(KEY_LETTER('F'), 256, 330);  // below the hole's bottom wall, from (192, 320) to (320, 320)
    EXPECT_EQ(LoopPoints(0), (std::vector<WorldPoint>{{192, 320}, {320, 320}, {320, 192}, {192, 192}}));
    EXPECT_EQ(LoopPoints(4), (std::vector<WorldPoint>{{0, 0}, {512, 0}, {512, 512}, {0, 512}}));
    EXPECT_EQ(Edit_WallHighlightGet(), 0);
    EXPECT_EQ(Model_ModifiedGet(), 1);
    ExpectSoundAndSavedAlike();
}

// ---- Drawings, drags and joins against the other edits ----

// A drawing keeps its pending walls in the free wall slots: every other edit waits until it ends.
TEST_F(EditFrame, EveryOtherEditIsRefusedWhileADrawingIsOpenAndTheDrawingGoesOn) {
    static const struct {
        const char* what;
        int key;          // a key over `at`, or 0 for a left press and release there
        WorldPoint at;
        int refused;      // the reason for the refusal is said
    } cases[] = {
        {"Insert on a wall", KEY_INSERT, {128, 2}, 1},
        {"Delete on a wall", KEY_DELETE, {128, 2}, 1},
        {"Delete on a sprite", KEY_DELETE, {64, 64}, 1},
        {"F on a wall", KEY_LETTER('F'), {128, 2}, 1},
        {"S in a room", KEY_LETTER('S'), {128, 128}, 1},
        {"J in a room", KEY_LETTER('J'), {128, 128}, 1},
        {"a press on a wall point", 0, {256, 256}, 1},
        {"a press on a sprite", 0, {64, 64}, 1},
        {"a press on nothing: selection", 0, {128, 128}, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        MapLevel level = RoomLevel();
        level.sprites.push_back(MapSpriteAt(64, 64, 0));
        Load(level);
        Draw({{-128, -128}, {-64, -128}, {-64, -64}});
        const int end = EditMode_DrawingEndGet();
        ASSERT_NE(end, -1);
        Refusal_Clear();
        if (row.key != 0) {
            Key(row.key, row.at);
        } else {
            Drag(row.at, {row.at.x + 32, row.at.z + 32});
        }
        EXPECT_EQ(EditMode_DrawingEndGet(), end);
        EXPECT_EQ(Refusal_CountGet(), row.refused);
        if (row.refused) {
            EXPECT_NE(Refusal_LastGet().find("A sector drawing is in progress"), std::string::npos);
        }
        EXPECT_EQ(EditMode_JoinFirstGet(), -1);
        EXPECT_EQ(Wall_NumWallsGet(), 4);
        EXPECT_EQ(WallPoint(2), (WorldPoint{256, 256}));
        EXPECT_EQ(Sprite_NumSpritesGet(), 1);
        EXPECT_EQ(Sprite_PosXGet(0), 64.0);
        EXPECT_EQ(Model_ModifiedGet(), 0);
        // The drawing then closes as it would have.
        Draw({{-128, -64}, {-128, -128}});
        EXPECT_EQ(Sector_NumSectorsGet(), 2);
        EXPECT_EQ(StorageViolation(), "");
    }
}

TEST_F(EditFrame, BackspaceCtrlZAndEscapeTakeBackOrAbandonTheDrawingAndNothingElse) {
    Load(RoomLevel());
    Key(KEY_LETTER('S'), 128, 128);  // an edit of the level before the drawing
    ASSERT_EQ(Sprite_NumSpritesGet(), 1);
    Draw({{-128, -128}, {-64, -128}, {-64, -64}});
    const int n = Wall_NumWallsGet();
    Key(KEY_BACKSPACE, 0, 0);
    EXPECT_EQ(EditMode_DrawingEndGet(), n + 2);
    Command_Undo();  // Ctrl+Z: the next point back, not the sprite
    EXPECT_EQ(EditMode_DrawingEndGet(), n + 1);
    EXPECT_EQ(Sprite_NumSpritesGet(), 1);
    Command_Redo();  // refused: the drawing is open
    EXPECT_NE(Refusal_LastGet().find("A sector drawing is in progress"), std::string::npos);
    Command_Undo();  // the first point back ends the drawing
    EXPECT_EQ(EditMode_DrawingEndGet(), -1);
    EXPECT_EQ(Sprite_NumSpritesGet(), 1);

    Draw({{-128, -128}, {-64, -128}});
    Key(KEY_ESCAPE, 0, 0);
    EXPECT_EQ(EditMode_DrawingEndGet(), -1);
    EXPECT_EQ(Wall_NumWallsGet(), n);
    EXPECT_EQ(Sector_NumSectorsGet(), 1);
    EXPECT_EQ(Sprite_NumSpritesGet(), 1);
}

TEST_F(EditFrame, WhileADrawingIsOpenTheOtherWindowsViewsAndFileCommandsChangeNothing) {
    MapLevel level = RoomLevel();
    level.sprites.push_back(MapSpriteAt(64, 64, 0));
    Load(level);
    Draw({{-128, -128}, {-64, -128}});
    const int end = EditMode_DrawingEndGet();
    ASSERT_NE(end, -1);
    static const struct {
        const char* what;
        int (*change)();  // 1 when it changed something (a value box: 2 when it was refused)
    } cases[] = {
        {"Sector Info value", [] { return SectorInfo_ValueApply(0, SECTORINFO_LO_TAG, "7"); }},
        {"Sector Info check box", [] { return SectorInfo_CheckToggle(0, SECTORINFO_FLOOR_PARALLAX); }},
        {"Sector Info texture", [] { return SectorInfo_TextureChoose(0, SECTORINFO_FLOOR_PICK, 3); }},
        {"Wall Info value", [] { return WallInfo_ValueApply(0, WALLINFO_SHADE, "5"); }},
        {"Wall Info check box", [] { return WallInfo_CheckToggle(0, 1052); }},
        {"Wall Info translucence", [] { return WallInfo_TranslucenceChoose(0, 2); }},
        {"Wall Info texture", [] { return WallInfo_TextureChoose(0, WALLINFO_TEXTURE_PICK, 3); }},
        {"Sprite Info value", [] { return SpriteInfo_ValueApply(0, SPRITEINFO_SHADE, "4"); }},
        {"Sprite Info check box", [] { return SpriteInfo_CheckToggle(0, SPRITEINFO_BLOCKING); }},
        {"Sprite Info list", [] { return SpriteInfo_ListChoose(0, SPRITEINFO_KIND, 2); }},
        {"Sprite Info tile", [] { return SpriteInfo_TextureChoose(0, SPRITEINFO_TILE_PICK, 3); }},
    };
    Bytes before = LevelBytes();
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        Refusal_Clear();
        EXPECT_NE(row.change(), 1);
        EXPECT_EQ(Refusal_CountGet(), 1);
    }
    // New, Open and Open from GRP ask nothing and load nothing.
    Refusal_Clear();
    Command_Dispatch(COMMAND_NEW);
    Command_Dispatch(COMMAND_OPEN);
    Command_Dispatch(COMMAND_OPEN_FROM_GRP);
    EXPECT_EQ(Refusal_CountGet(), 3);
    EXPECT_EQ(Wall_NumWallsGet(), 4);

    // In the 3D view the property keys are refused, a held one once at its press.
    Command_Dispatch(COMMAND_MODE_3D);
    EXPECT_EQ(EditMode_DrawingEndGet(), end);
    Pick_Set(0, -1, PICK_FLOOR);
    Refusal_Clear();
    Input_LiveKeySet(KEY_INSERT, 1);
    Input_KeyboardPoll();
    PropertyKeys_Step();
    Input_LiveKeySet(KEY_INSERT, 0);
    Input_LiveKeySet(KEY_LETTER('J'), 1);
    for (int i = 0; i < 3; ++i) {
        Input_KeyboardPoll();
        PropertyKeys_Step();
    }
    Input_LiveKeySet(KEY_LETTER('J'), 0);
    EXPECT_EQ(Refusal_CountGet(), 2);
    EXPECT_TRUE(LevelBytes() == before);
    EXPECT_EQ(Model_ModifiedGet(), 0);

    // Back in the edit view the drawing is taken up again; Edit Mode chosen there abandons it.
    Command_Dispatch(COMMAND_MODE_EDIT);
    EXPECT_EQ(EditMode_DrawingEndGet(), end);
    Draw({{-64, -64}, {-128, -128}});
    EXPECT_EQ(Sector_NumSectorsGet(), 2);
    Draw({{-256, -256}, {-200, -256}});
    Command_Dispatch(COMMAND_MODE_EDIT);
    EXPECT_EQ(EditMode_DrawingEndGet(), -1);
}

TEST_F(EditFrame, SpaceDuringADragIsRefusedAndTheDragEndsWithItsCleanUp) {
    Load(RoomLevel());
    CursorAt(0, 0);
    Input_LiveButtonSet(0, 1);
    Frame();
    Key(KEY_SPACE, 64, 64);  // the drag follows the cursor there; no drawing starts
    EXPECT_EQ(EditMode_DrawingEndGet(), -1);
    EXPECT_NE(Refusal_LastGet().find("being dragged"), std::string::npos);
    CursorAt(256, 0);  // dropped on its neighbour: the wall between them goes
    Frame();
    Input_LiveButtonSet(0, 0);
    Frame();
    EXPECT_EQ(Wall_NumWallsGet(), 3);
    EXPECT_EQ(StorageViolation(), "");
}

TEST_F(EditFrame, AnEditThatRenumbersEndsADragAndClearsAPendingJoin) {
    Load(RowLevel(2));
    CameraAt(256, 128);
    Key(KEY_LETTER('J'), 128, 128);
    EXPECT_EQ(EditMode_JoinFirstGet(), 0);
    CursorAt(256, 256);
    Input_LiveButtonSet(0, 1);
    Frame();
    EXPECT_EQ(EditMode_PickedItemGet(), 7);  // ties go to the later wall
    Input_LiveKeySet(KEY_LETTER('F'), 1);     // F renumbers a sector's walls
    Frame();
    Input_LiveKeySet(KEY_LETTER('F'), 0);
    EXPECT_EQ(EditMode_PickedItemGet(), -1);
    EXPECT_EQ(EditMode_JoinFirstGet(), -1);
    // Holding on only selects now, and the release cleans nothing up.
    CursorAt(300, 100);
    Frame();
    EXPECT_EQ(Edit_GetPointHighlight(304, 96), -1);
    Input_LiveButtonSet(0, 0);
    Frame();
    EXPECT_EQ(Wall_NumWallsGet(), 8);
    ExpectSoundAndSavedAlike();
}

TEST_F(EditFrame, TheEditKeysActThroughTheProgramsFrameWhileAValueBoxHasTheKeyboard) {
    Load(RoomLevel());
    Session_DialogInputActiveSet(1);
    CursorAt(-64, -64);
    Input_LiveKeySet(KEY_SPACE, 1);
    App_Frame();
    Input_LiveKeySet(KEY_SPACE, 0);
    App_Frame();
    Session_DialogInputActiveSet(0);
    EXPECT_EQ(EditMode_DrawingEndGet(), Wall_NumWallsGet() + 1);
    EXPECT_EQ(Wall_PointXGet(Wall_NumWallsGet()), -64.0);
}

TEST_F(EditFrame, EditModeResetForgetsThePickedItem) {
    Load(RoomLevel());
    CursorAt(0, 0);
    Input_LiveButtonSet(0, 1);
    Frame();
    ASSERT_EQ(EditMode_PickedItemGet(), 0);
    EditMode_Reset();
    EXPECT_EQ(EditMode_PickedItemGet(), -1);
    CursorAt(64, 64);
    Frame();
    EXPECT_EQ(WallPoint(0), (WorldPoint{0, 0}));
}

TEST_F(EditFrame, ALevelThatAlreadyFailsTheStorageCheckIsNotReportedForIt) {
    MapLevel level = RowLevel(2);
    level.walls[1].nextWall = 6;  // names a wall that does not name it back
    Load(level);
    ASSERT_NE(StorageViolation(), "");
    Key(KEY_INSERT, 128, 2);
    EXPECT_EQ(Wall_NumWallsGet(), 9);
    EXPECT_STREQ(EditMode_ViolationGet(), "");
    EXPECT_TRUE(FakeWindow_Get()->messages.empty());
}

}  // namespace
