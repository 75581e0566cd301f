// Selecting in the 2D view through the frame: Shift+click on each kind of item, a Shift+drag box,
// Escape, the view's marks and the status bar's count; selecting never edits the level.
#include "model/history.h"
#include "model/selection.h"
#include "model/step.h"
#include "shell/status.h"
#include "support/rooms_world.h"

namespace {

class EditSelecting : public RoomsWithSpritesWorld {
protected:
    void SetUp() override {
        RoomsWithSpritesWorld::SetUp();
        RowInView();
    }
    void TearDown() override {
        Input_LiveKeySet(KEY_SHIFT, 0);
        RoomsWithSpritesWorld::TearDown();
    }
    void ShiftClick(double x, double z) {
        Input_LiveKeySet(KEY_SHIFT, 1);
        Drag({x, z}, {x, z});
        Input_LiveKeySet(KEY_SHIFT, 0);
    }
    void ShiftDrag(const WorldPoint& from, const WorldPoint& to) {
        Input_LiveKeySet(KEY_SHIFT, 1);
        Drag(from, to);
        Input_LiveKeySet(KEY_SHIFT, 0);
    }
    std::vector<int> Items(int kind) {
        std::vector<int> items;
        for (int i = 0; i < Selection_CountGet(kind); ++i) items.push_back(Selection_ItemGet(kind, i));
        return items;
    }
    std::vector<int> None() { return {}; }
};

TEST_F(EditSelecting, AShiftClickAddsThePointSpriteWallOrSectorUnderThePointerAndASecondTakesItOut) {
    struct Case {
        const char* what;
        double x, z;
        int kind;
        std::vector<int> items;
    };
    const Case cases[] = {
        // The corner shared by rooms 0 and 1 is the start of wall 1 (room 0, east) and wall 4.
        {"a shared point", 256, 0, SELECT_POINT, {1, 4}},
        {"a sprite", 640, 128, SELECT_SPRITE, {2}},
        {"a wall line", 100, 2, SELECT_WALL, {0}},
        {"a sector", 400, 60, SELECT_SECTOR, {1}},
    };
    const Bytes before = Fixture_FileRead([&] {
        const std::string path = dir.File("before.map");
        EXPECT_EQ(MAPFile_SaveMAP(path.c_str()), 1);
        return path;
    }());
    for (const Case& c : cases) {
        ShiftClick(c.x, c.z);
        EXPECT_EQ(Items(c.kind), c.items) << c.what;
        for (int kind = 0; kind < SELECT_KINDS; ++kind) {
            EXPECT_EQ(Selection_CountGet(kind) > 0, kind == c.kind) << c.what << ", kind " << kind;
        }
        ShiftClick(c.x, c.z);
        EXPECT_EQ(Selection_EmptyGet(), 1) << c.what;
    }
    ShiftClick(-200, -200);  // outside every sector, nothing within reach
    EXPECT_EQ(Selection_EmptyGet(), 1);
    // Selecting edits nothing: no step, no change, nothing modified.
    EXPECT_EQ(History_CanUndoGet(), 0);
    EXPECT_EQ(Model_ModifiedGet(), 0);
    const std::string after = dir.File("after.map");
    ASSERT_EQ(MAPFile_SaveMAP(after.c_str()), 1);
    EXPECT_TRUE(Fixture_FileRead(after) == before);
}

TEST_F(EditSelecting, AShiftDragFromAPointOrSpriteMovesNothing) {
    Input_LiveKeySet(KEY_SHIFT, 1);
    Drag({256, 0}, {300, 40});
    Drag({128, 128}, {180, 180});
    Input_LiveKeySet(KEY_SHIFT, 0);
    EXPECT_EQ(Wall_PointXGet(4), 256);
    EXPECT_EQ(Wall_PointZGet(4), 0);
    EXPECT_EQ(Sprite_PosXGet(0), 128);
    EXPECT_EQ(Items(SELECT_POINT), (std::vector<int>{1, 4}));
    EXPECT_EQ(Items(SELECT_SPRITE), (std::vector<int>{0}));
    EXPECT_EQ(Model_ModifiedGet(), 0);
}

TEST_F(EditSelecting, ABoxAddsTheSectorsWhollyInsideTheSpritesInsideAndThePointsInsideThatNoTakenSectorHas) {
    // Rooms 0 and 1 whole, the west half of room 2: its sprite and no corner of it.
    ShiftDrag({-10, -10}, {650, 300});
    EXPECT_EQ(Items(SELECT_SECTOR), (std::vector<int>{0, 1}));
    EXPECT_EQ(Items(SELECT_SPRITE), (std::vector<int>{0, 1, 2}));
    // Room 2's west corners are room 1's east corners: they go with room 1, not as points.
    EXPECT_EQ(Items(SELECT_POINT), None());
    // Dragged the other way, a box over room 2's east corners alone takes those two points.
    Selection_Clear();
    ShiftDrag({800, 300}, {700, -20});
    EXPECT_EQ(Items(SELECT_SECTOR), None());
    EXPECT_EQ(Items(SELECT_POINT), (std::vector<int>{9, 10}));
    // A second box adds to the selection.
    ShiftDrag({-10, -10}, {260, 260});
    EXPECT_EQ(Items(SELECT_SECTOR), (std::vector<int>{0}));
    EXPECT_EQ(Items(SELECT_POINT), (std::vector<int>{9, 10}));
    EXPECT_EQ(Model_ModifiedGet(), 0);
}

TEST_F(EditSelecting, TheBoxIsShownWhileDraggedAndTheMarksFollowTheSelection) {
    Input_LiveKeySet(KEY_SHIFT, 1);
    CursorAt(-10, -10);
    Input_LiveButtonSet(0, 1);
    Frame();
    CursorAt(300, 300);
    Frame();
    double x0, z0, x1, z1;
    ASSERT_EQ(Edit_BoxGet(&x0, &z0, &x1, &z1), 1);
    EXPECT_EQ(x1, 300);
    EXPECT_EQ(z1, 300);
    Input_LiveButtonSet(0, 0);
    Frame();
    Input_LiveKeySet(KEY_SHIFT, 0);
    EXPECT_EQ(Edit_BoxGet(&x0, &z0, &x1, &z1), 0);
    Frame();
    EXPECT_EQ(Edit_MarkGet(EDIT_MARK_SECTOR, 0), 1);
    EXPECT_EQ(Edit_MarkGet(EDIT_MARK_SPRITE, 0), 1);
    EXPECT_EQ(Edit_MarkGet(EDIT_MARK_SECTOR, 1), 0);
    Key(KEY_ESCAPE, 0, 0);
    EXPECT_EQ(Selection_EmptyGet(), 1);
    Frame();
    EXPECT_EQ(Edit_MarkGet(EDIT_MARK_SECTOR, 0), 0);
    EXPECT_EQ(Edit_MarkGet(EDIT_MARK_SPRITE, 0), 0);
}

TEST_F(EditSelecting, EscapeAbandonsADrawingFirstAndClearsTheSelectionOnlyAfter) {
    ShiftClick(400, 60);
    Draw({{-200, -200}, {-100, -200}});
    ASSERT_EQ(EditMode_DrawingOpenGet(), 1);
    Key(KEY_ESCAPE, 0, 0);
    EXPECT_EQ(EditMode_DrawingOpenGet(), 0);
    EXPECT_EQ(Items(SELECT_SECTOR), (std::vector<int>{1}));
    Key(KEY_ESCAPE, 0, 0);
    EXPECT_EQ(Selection_EmptyGet(), 1);
}

TEST_F(EditSelecting, FTurningASectorsWallsRoundKeepsTheSelectedPointsAndLinesWhereTheyLie) {
    Selection_Add(SELECT_WALL, 1);  // room 0's east wall, (256, 0) to (256, 256)
    ShiftClick(0, 256);             // room 0's south-west corner: wall 3
    ASSERT_EQ(Items(SELECT_POINT), (std::vector<int>{3}));
    Key(KEY_LETTER('F'), 128, 250);  // room 0's south wall becomes its first: its walls turn round
    ASSERT_EQ(WorldPoint({Wall_PointXGet(0), Wall_PointZGet(0)}), WorldPoint({256, 256}));
    ASSERT_EQ(Selection_CountGet(SELECT_WALL), 1);
    int wall = Selection_ItemGet(SELECT_WALL, 0);
    EXPECT_EQ(WorldPoint({Wall_PointXGet(wall), Wall_PointZGet(wall)}), WorldPoint({256, 0}));
    EXPECT_EQ(WorldPoint({Wall_PointXGet(Wall_NextPointGet(wall)), Wall_PointZGet(Wall_NextPointGet(wall))}),
              WorldPoint({256, 256}));
    ASSERT_EQ(Selection_CountGet(SELECT_POINT), 1);
    wall = Selection_ItemGet(SELECT_POINT, 0);
    EXPECT_EQ(WorldPoint({Wall_PointXGet(wall), Wall_PointZGet(wall)}), WorldPoint({0, 256}));
}

TEST_F(EditSelecting, TheStatusBarCountsTheSelectionByKindAndPointsByPlace) {
    static const struct {
        int sectors, walls, points, sprites;
        const char* text;
    } cases[] = {
        {0, 0, 0, 0, "Nothing selected"},
        {3, 0, 12, 2, "3 sectors, 12 points, 2 sprites"},
        {1, 1, 1, 1, "1 sector, 1 wall, 1 point, 1 sprite"},
        {0, 2, 0, 0, "2 walls"},
    };
    for (const auto& c : cases) EXPECT_EQ(Status_SelectionCountText(c.sectors, c.walls, c.points, c.sprites), c.text);

    Status_Reset();
    ShiftClick(256, 0);  // one point, through two walls
    ShiftClick(400, 60);
    Status_Frame();
    EXPECT_EQ(FakeWindow_Get()->status[STATUS_FIELD_SELECTION], "1 sector, 1 point");
    Key(KEY_ESCAPE, 0, 0);
    Status_Frame();
    EXPECT_EQ(FakeWindow_Get()->status[STATUS_FIELD_SELECTION].find("1 sector, 1 point"), std::string::npos);
}

}  // namespace
