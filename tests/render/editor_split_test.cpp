// The split view: its layout, where keys and the pointer act, the divider, and both views drawn
// in one frame, run through the scripted window layer with a headless GL context.
#include <GL/gl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "editmode/editmode.h"
#include "model/history.h"
#include "model/input.h"
#include "model/model.h"
#include "model/selection.h"
#include "morvane/morvane.h"
#include "shell/command.h"
#include "shell/configextra.h"
#include "shell/split.h"
#include "shell/tables.h"
#include "support/app_fixture.h"
#include "support/world_dump.h"
#include "support/xorshift.h"
#include "view3d/picking.h"

namespace {

struct Rgb {
    int r, g, b;
};

// The pixel at (x, y) of the drawing area, y from the top.
Rgb PixelAt(int x, int y, int areaHeight) {
    unsigned char rgb[3] = {0, 0, 0};
    glReadPixels(x, areaHeight - 1 - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return Rgb{rgb[0], rgb[1], rgb[2]};
}

// Pixels of columns [from, to) in the area of that height, on every fourth row and column, that
// the test counts.
int PixelsCount(int from, int to, int height, bool (*counts)(const Rgb&)) {
    int n = 0;
    for (int y = 0; y < height; y += 4) {
        for (int x = from; x < to; x += 4) n += counts(PixelAt(x, y, height)) ? 1 : 0;
    }
    return n;
}

bool ClearGrey(const Rgb& c) { return c.r == c.g && c.g == c.b && (c.r == 191 || c.r == 192); }
bool GridGrey(const Rgb& c) { return c.r == c.g && c.g == c.b && (c.r == 127 || c.r == 128); }
// Neither the clear colour, the grid's grey nor a line colour of the edit view: a textured surface.
bool Textured(const Rgb& c) {
    const bool grey = c.r == c.g && c.g == c.b;
    return !grey && !(c.r == 0 && c.g == 255 && c.b == 255) && !(c.r == 0 && c.g == 255 && c.b == 0) &&
           !(c.r == 255 && c.g == 0 && c.b == 0);
}

class SplitTest : public AppTest {
protected:
    // The demo level in the split view, one frame drawn with the pointer at (x, y).
    void SplitStart() {
        ASSERT_EQ(Start("DEMO1.MAP"), 1);
        Command_Dispatch(COMMAND_SPLIT_VIEW);
        ASSERT_EQ(Split_ShownGet(), 1);
        Scene_ViewportGet(&area);
        layout = Split_LayoutGet(area.right, area.top);
    }
    void PointerAt(int x, int y) {
        Input_LiveCursorSet(x, y);
        App_Frame();
    }
    int PlanX() const { return layout.plan.right / 2; }
    int View3DX() const { return layout.view3d.left + layout.view3d.right / 2; }
    SceneRect area = {};
    SplitLayout layout = {};
};

}  // namespace

TEST(SplitLayout, TheDividerSharesTheAreaAndLeavesEachHalfItsLeastWidth) {
    ScopedTempDir dir;
    ConfigExtra_Load();
    struct Case {
        int width, divider;        // area pixels, thousandths
        int planWidth, view3dLeft;  // expected
    };
    static const Case CASES[] = {
        {640, 500, 317, 323},   // the middle: 320 less half the divider
        {1024, 250, 253, 259},  // a quarter
        {640, 0, 80, 86},       // at the left edge: the plan keeps its least width
        {640, 1000, 554, 560},  // at the right edge: so does the 3D view
        {100, 500, 47, 53},     // too narrow for both least widths: they share what there is
        {4, 500, 0, 4},         // narrower than the divider: nothing left for either
    };
    for (const Case& c : CASES) {
        Split_DividerSet(c.divider);
        const SplitLayout l = Split_LayoutGet(c.width, 480);
        const std::string row = std::to_string(c.width) + " " + std::to_string(c.divider);
        EXPECT_EQ(l.plan.left, 0) << row;
        EXPECT_EQ(l.plan.right, c.planWidth) << row;
        EXPECT_EQ(l.view3d.left, c.view3dLeft) << row;
        EXPECT_EQ(l.view3d.left + l.view3d.right, c.width) << row;  // the 3D half reaches the right edge
        EXPECT_EQ(l.plan.top, 480) << row;
        EXPECT_EQ(l.view3d.top, 480) << row;
        if (l.plan.right > 0) {
            EXPECT_EQ(Split_HalfAt(l, l.dividerLeft - 1), SPLIT_HALF_PLAN) << row;
        }
        EXPECT_EQ(Split_HalfAt(l, l.dividerLeft), -1) << row;
        if (l.view3d.right > 0) {
            EXPECT_EQ(Split_HalfAt(l, l.view3d.left), SPLIT_HALF_3D) << row;
        }
    }
    Split_DividerSet(-5);
    EXPECT_EQ(Split_DividerGet(), 0);
    Split_DividerSet(1234);
    EXPECT_EQ(Split_DividerGet(), SPLIT_DIVIDER_MAX);
}

// Keys act in the half under the pointer: the wheel and the 2D keys in the plan, the property
// keys in the 3D view; over the divider, in the half last under the pointer.
TEST_F(SplitTest, KeysAndTheWheelActInTheHalfUnderThePointer) {
    SplitStart();
    const int low = area.top - 10;  // low in the 3D view: the floor (or what lies on it)
    PointerAt(View3DX(), low);
    EXPECT_EQ(Split_HalfGet(), SPLIT_HALF_3D);
    EXPECT_EQ(Scene_EditModeGet(), 0);
    ASSERT_NE(Pick_KindGet(), PICK_NONE);
    const double scale = Edit_ScaleGet();
    Input_LiveWheelAdd(2);
    App_Frame();
    EXPECT_EQ(Edit_ScaleGet(), scale) << "the wheel over the 3D view zooms the plan";
    Input_LiveKeySet(KEY_NUMPAD_PLUS, 1);
    App_Frame();
    Input_LiveKeySet(KEY_NUMPAD_PLUS, 0);
    App_Frame();
    EXPECT_EQ(Model_ModifiedGet(), 1) << "a property key over the 3D view changed nothing";

    Model_ModifiedSet(0);
    PointerAt(PlanX(), area.top / 2);
    EXPECT_EQ(Split_HalfGet(), SPLIT_HALF_PLAN);
    EXPECT_EQ(Scene_EditModeGet(), 1);
    Input_LiveWheelAdd(2);
    App_Frame();
    EXPECT_GT(Edit_ScaleGet(), scale);
    Input_LiveKeySet(KEY_NUMPAD_PLUS, 1);
    App_Frame();
    Input_LiveKeySet(KEY_NUMPAD_PLUS, 0);
    App_Frame();
    EXPECT_EQ(Model_ModifiedGet(), 0) << "a 3D key acted over the plan";

    // Over the divider the plan keeps the keys.
    const double zoomed = Edit_ScaleGet();
    PointerAt(layout.dividerLeft + 2, area.top / 2);
    Input_LiveWheelAdd(-1);
    App_Frame();
    EXPECT_LT(Edit_ScaleGet(), zoomed);
    EXPECT_EQ(Split_HalfGet(), SPLIT_HALF_PLAN);
}

// A button pressed in one half keeps the pointer there until it is released.
TEST_F(SplitTest, AButtonHeldKeepsThePointerInTheHalfItWentDownIn) {
    SplitStart();
    PointerAt(PlanX(), area.top / 2);
    Input_LiveButtonSet(0, 1);  // a press on the plan: the sector there is selected
    App_Frame();
    PointerAt(View3DX(), area.top / 2);
    EXPECT_EQ(Split_HalfGet(), SPLIT_HALF_PLAN);
    EXPECT_EQ(Scene_EditModeGet(), 1);
    Input_LiveButtonSet(0, 0);
    App_Frame();
    App_Frame();
    EXPECT_EQ(Split_HalfGet(), SPLIT_HALF_3D);
}

// The divider follows a drag and its place is written to morvane-extra.cfg and read at the next
// start.
TEST_F(SplitTest, TheDividerIsDraggedAndItsPlaceKeptForTheNextRun) {
    SplitStart();
    const int grab = layout.dividerLeft + 1;
    PointerAt(grab, area.top / 2);
    Input_LiveButtonSet(0, 1);
    App_Frame();
    EXPECT_EQ(Split_DividerDraggingGet(), 1);
    const int target = area.right / 4;
    PointerAt(target, 100);
    PointerAt(target, 100);
    Input_LiveButtonSet(0, 0);
    App_Frame();
    EXPECT_EQ(Split_DividerDraggingGet(), 0);
    const SplitLayout moved = Split_LayoutGet(area.right, area.top);
    // Where it was grabbed stays under the pointer, to the thousandth of the width it is kept in.
    EXPECT_NEAR(moved.dividerLeft, target - 1, 1);
    // The drag was no click in either view.
    EXPECT_EQ(EditMode_PickedItemGet(), -1);
    EXPECT_EQ(Model_ModifiedGet(), 0);
    const int kept = Split_DividerGet();
    App_ShutDown();
    FakeWindow_Reset();
    Split_DividerSet(SPLIT_DIVIDER_DEFAULT);
    ASSERT_EQ(Start("DEMO1.MAP"), 1);
    EXPECT_EQ(Split_DividerGet(), kept);
    EXPECT_EQ(Split_ShownGet(), 0);  // a run starts in one view
}

// One frame draws both views, each in its own half: the plan's grid on the left, the textured
// 3D view on the right, the divider between them; F12 takes the whole area.
TEST_F(SplitTest, BothViewsAreDrawnInOneFrameAndF12TakesTheWholeArea) {
    SplitStart();
    PointerAt(View3DX(), area.top / 2);
    const int planGrid = PixelsCount(0, layout.dividerLeft, area.top, GridGrey);
    const int planClear = PixelsCount(0, layout.dividerLeft, area.top, ClearGrey);
    const int viewClear = PixelsCount(layout.view3d.left, area.right, area.top, ClearGrey);
    const int viewGrid = PixelsCount(layout.view3d.left, area.right, area.top, GridGrey);
    const int viewTextured = PixelsCount(layout.view3d.left, area.right, area.top, Textured);
    const int cells = (layout.view3d.right / 4) * (area.top / 4);
    // The plan: the edit view's background and grid; the 3D view: textured surfaces all over.
    EXPECT_GT(planGrid, 100);
    EXPECT_GT(planClear, cells / 4);
    EXPECT_LT(viewClear, cells / 50);
    EXPECT_GT(viewTextured, cells / 2);
    EXPECT_LT(viewGrid, cells / 20);
    const Rgb divider = PixelAt(layout.dividerLeft + 2, area.top / 2, area.top);
    EXPECT_EQ(divider.r, 96);
    EXPECT_EQ(divider.b, 96);
    // The camera's arrow is drawn white at the plan's centre.
    int white = 0;
    for (int dy = -6; dy <= 6; ++dy) {
        for (int dx = -6; dx <= 6; ++dx) {
            const Rgb c = PixelAt(layout.plan.right / 2 + dx, area.top / 2 + dy, area.top);
            white += c.r == 255 && c.g == 255 && c.b == 255;
        }
    }
    EXPECT_GE(white, 6);

    Input_LiveKeySet(KEY_F12, 1);
    App_Frame();
    Input_LiveKeySet(KEY_F12, 0);
    std::FILE* shot = std::fopen(dir.File("grab0000.bmp").c_str(), "rb");
    ASSERT_NE(shot, nullptr);
    unsigned char header[26] = {};
    ASSERT_EQ(std::fread(header, 1, sizeof header, shot), sizeof header);
    std::fclose(shot);
    EXPECT_EQ(header[18] | header[19] << 8, area.right);
    EXPECT_EQ(header[22] | header[23] << 8, area.top);
    // Between frames the viewport is the whole area again.
    SceneRect after;
    Scene_ViewportGet(&after);
    EXPECT_EQ(after.left, 0);
    EXPECT_EQ(after.right, area.right);
}

// F2 and F3 leave the split view for the view they name; a drawing open in the plan is kept.
TEST_F(SplitTest, F2AndF3LeaveTheSplitViewForTheirViewAndTheMenuChecksFollow) {
    SplitStart();
    EXPECT_EQ(fake()->menuChecks[COMMAND_SPLIT_VIEW], 1);
    EXPECT_EQ(fake()->menuChecks[COMMAND_MODE_3D], 0);
    EXPECT_EQ(fake()->menuChecks[COMMAND_MODE_EDIT], 0);
    // A drawing begun in the plan.
    PointerAt(PlanX() + 40, area.top / 2 + 40);
    Input_LiveKeySet(KEY_SPACE, 1);
    App_Frame();
    Input_LiveKeySet(KEY_SPACE, 0);
    App_Frame();
    ASSERT_EQ(EditMode_DrawingOpenGet(), 1);
    Command_Dispatch(COMMAND_MODE_EDIT);
    EXPECT_EQ(Split_ShownGet(), 0);
    EXPECT_EQ(Scene_EditModeGet(), 1);
    EXPECT_EQ(EditMode_DrawingOpenGet(), 1);
    EXPECT_EQ(fake()->menuChecks[COMMAND_MODE_EDIT], 1);
    EXPECT_EQ(fake()->menuChecks[COMMAND_SPLIT_VIEW], 0);
    Input_LiveKeySet(KEY_ESCAPE, 1);
    App_Frame();
    Input_LiveKeySet(KEY_ESCAPE, 0);
    ASSERT_EQ(EditMode_DrawingOpenGet(), 0);

    Command_Dispatch(COMMAND_SPLIT_VIEW);
    EXPECT_EQ(Split_HalfGet(), SPLIT_HALF_PLAN);  // the keys begin where they were
    Command_Dispatch(COMMAND_MODE_3D);
    EXPECT_EQ(Split_ShownGet(), 0);
    EXPECT_EQ(Scene_EditModeGet(), 0);
    EXPECT_EQ(Scene_RenderModeGet(), RENDER_MODE_3D);
    EXPECT_EQ(fake()->menuChecks[COMMAND_MODE_3D], 1);
    // Split View chosen again hides it, the half last under the pointer taking the area.
    Command_Dispatch(COMMAND_SPLIT_VIEW);
    PointerAt(PlanX(), area.top / 2);
    Command_Dispatch(COMMAND_SPLIT_VIEW);
    EXPECT_EQ(Split_ShownGet(), 0);
    EXPECT_EQ(Scene_EditModeGet(), 1);
}

namespace {

bool MarkOrange(const Rgb& c) { return c.r == SPLIT_MARK_RED && c.g == SPLIT_MARK_GREEN && c.b == SPLIT_MARK_BLUE; }

// Orange pixels within 3 of (x, y).
int MarkNear(int x, int y, int areaHeight) {
    int n = 0;
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) n += MarkOrange(PixelAt(x + dx, y + dy, areaHeight)) ? 1 : 0;
    }
    return n;
}

}  // namespace

// The mark of each kind of pick, in each half, as line ends; none for a record the level does
// not hold, and only whole lines in a short buffer.
TEST_F(SplitTest, EachPickIsMarkedByItsLinesInEachHalf) {
    SplitStart();
    const int sector = Sector_StartSectorGet();
    const int loops = 2 * Sector_NumWallsGet(sector);
    int sprite = 0;
    while (Sprite_SectorGet(sprite) == MAX_SECTORS) ++sprite;
    int freeSprite = MAX_SPRITES - 1;
    while (Sprite_SectorGet(freeSprite) != MAX_SECTORS) --freeSprite;
    struct Case {
        SplitPick pick;
        int planPoints, view3dPoints;
    };
    const Case cases[] = {
        {{SPLIT_PICK_WALL, 0}, 2, 8},                // its line; its outline
        {{SPLIT_PICK_FLOOR, sector}, loops, loops},  // every loop of the sector
        {{SPLIT_PICK_CEILING, sector}, loops, loops},
        {{SPLIT_PICK_POINT, 0}, 8, 2},               // a square; an upright
        {{SPLIT_PICK_SPRITE, sprite}, 8, 8},         // a square; its quad
        {{SPLIT_PICK_NONE, -1}, 0, 0},
        {{SPLIT_PICK_WALL, Wall_NumWallsGet()}, 0, 0},
        {{SPLIT_PICK_FLOOR, Sector_NumSectorsGet()}, 0, 0},
        {{SPLIT_PICK_SPRITE, freeSprite}, 0, 0},
        {{SPLIT_PICK_SPRITE, -1}, 0, 0},
    };
    Vector ends[SPLIT_MARK_POINTS_MAX];
    for (const Case& c : cases) {
        const std::string row = std::to_string(c.pick.kind) + " " + std::to_string(c.pick.index);
        EXPECT_EQ(Split_MarkLinesGet(c.pick, SPLIT_HALF_PLAN, ends, SPLIT_MARK_POINTS_MAX), c.planPoints) << row;
        EXPECT_EQ(Split_MarkLinesGet(c.pick, SPLIT_HALF_3D, ends, SPLIT_MARK_POINTS_MAX), c.view3dPoints) << row;
    }
    // The wall's outline in 3D runs from its floor to its ceiling.
    ASSERT_EQ(Split_MarkLinesGet(SplitPick{SPLIT_PICK_WALL, 0}, SPLIT_HALF_3D, ends, SPLIT_MARK_POINTS_MAX), 8);
    EXPECT_EQ(ends[0].y, Wall_PointerGet(0)->floorPoint.y);
    EXPECT_EQ(ends[2].y, Wall_PointerGet(0)->ceilingPoint.y);
    EXPECT_EQ(Split_MarkLinesGet(SplitPick{SPLIT_PICK_WALL, 0}, SPLIT_HALF_3D, ends, 5), 4);
    // A sector whose wall count runs past the walls in use is marked up to their end.
    Sector_NumWallsSet(Sector_NumSectorsGet() - 1, MAX_WALLS);
    const int last = Sector_NumSectorsGet() - 1;
    const int inStore = Wall_NumWallsGet() - Sector_FirstWallGet(last);
    EXPECT_EQ(Split_MarkLinesGet(SplitPick{SPLIT_PICK_FLOOR, last}, SPLIT_HALF_PLAN, ends, SPLIT_MARK_POINTS_MAX),
              2 * inStore);
}

// The wall under the pointer in the 3D half is marked on its line in the plan; the sector under
// the pointer in the plan is marked in the 3D half. The single views draw no marks.
TEST_F(SplitTest, ThePickUnderThePointerIsMarkedInBothHalves) {
    SplitStart();
    // Up the 3D half's middle: a wall of the hall seen from its start.
    int wall = -1;
    for (int y = area.top / 2; y > 0 && wall < 0; y -= 20) {
        PointerAt(View3DX(), y);
        if (Pick_KindGet() == PICK_WALL) wall = Pick_WallGet();
    }
    ASSERT_GE(wall, 0);
    Edit_ScaleSet(0.125);  // the plan shows the whole hall
    App_Frame();
    const int next = Wall_NextPointGet(wall);
    const double scale = Edit_ScaleGet();
    const double midX = (Wall_PointXGet(wall) + Wall_PointXGet(next)) / 2.0;
    const double midZ = (Wall_PointZGet(wall) + Wall_PointZGet(next)) / 2.0;
    const int px = layout.plan.right / 2 + static_cast<int>(std::lround((midX - Position_PosXGet()) * scale));
    const int py = area.top / 2 + static_cast<int>(std::lround((midZ - Position_PosZGet()) * scale));
    ASSERT_LT(px, layout.dividerLeft);
    EXPECT_GT(MarkNear(px, py, area.top), 0) << "wall " << wall << " is not marked in the plan";
    EXPECT_GT(PixelsCount(layout.view3d.left, area.right, area.top, MarkOrange), 0);

    // The plan's pointer beside the camera, inside its sector and on nothing else.
    PointerAt(PlanX() + 3, area.top / 2 + 3);
    EXPECT_EQ(Split_HalfGet(), SPLIT_HALF_PLAN);
    EXPECT_GT(PixelsCount(layout.view3d.left, area.right, area.top, MarkOrange), 4);
    EXPECT_GT(PixelsCount(0, layout.dividerLeft, area.top, MarkOrange), 4);

    Command_Dispatch(COMMAND_MODE_3D);
    PointerAt(area.right / 2, area.top / 2);
    EXPECT_EQ(PixelsCount(0, area.right, area.top, MarkOrange), 0);
}

bool SelectedPink(const Rgb& c) {
    return c.r == SPLIT_SELECTED_RED && c.g == SPLIT_SELECTED_GREEN && c.b == SPLIT_SELECTED_BLUE;
}

// The selection's lines in the 3D view, by kind; records the level lacks are left out.
TEST_F(SplitTest, TheSelectionIsMarkedInTheViewAsThePickIs) {
    SplitStart();
    const int sector = Sector_StartSectorGet();
    int sprite = 0;
    while (Sprite_SectorGet(sprite) == MAX_SECTORS) ++sprite;
    struct Case {
        int kind, index, points;
    };
    const Case cases[] = {
        {SELECT_SECTOR, sector, 4 * Sector_NumWallsGet(sector)},  // its floor's and its ceiling's loops
        {SELECT_WALL, 0, 8},                                      // its outline
        {SELECT_POINT, 0, 2},                                     // its upright
        {SELECT_SPRITE, sprite, 8},                               // its quad
    };
    static Vector ends[SPLIT_SELECTION_POINTS_MAX];
    int all = 0;
    for (const Case& c : cases) {
        Selection_Clear();
        Selection_Add(c.kind, c.index);
        EXPECT_EQ(Split_SelectionLinesGet(ends, SPLIT_SELECTION_POINTS_MAX), c.points) << c.kind;
        all += c.points;
    }
    for (const Case& c : cases) Selection_Add(c.kind, c.index);
    EXPECT_EQ(Split_SelectionLinesGet(ends, SPLIT_SELECTION_POINTS_MAX), all);
    EXPECT_EQ(Split_SelectionLinesGet(ends, 5), 4);  // whole lines only
    Selection_Clear();
    EXPECT_EQ(Split_SelectionLinesGet(ends, SPLIT_SELECTION_POINTS_MAX), 0);
}

// The selected sector is drawn pink in the 3D half and in the 3D view alone; without a
// selection no pixel of the 3D view is pink.
TEST_F(SplitTest, TheSelectionIsDrawnInThe3DHalfAndThe3DView) {
    SplitStart();
    PointerAt(View3DX(), area.top / 2);
    EXPECT_EQ(PixelsCount(layout.view3d.left, area.right, area.top, SelectedPink), 0);
    Selection_Add(SELECT_SECTOR, Sector_StartSectorGet());
    PointerAt(View3DX(), area.top / 2);
    EXPECT_GT(PixelsCount(layout.view3d.left, area.right, area.top, SelectedPink), 4);

    Command_Dispatch(COMMAND_MODE_3D);
    ASSERT_EQ(Split_ShownGet(), 0);
    Selection_Add(SELECT_SECTOR, Sector_StartSectorGet());
    PointerAt(area.right / 2, area.top / 2);
    EXPECT_GT(PixelsCount(0, area.right, area.top, SelectedPink), 4);
    Selection_Clear();
    PointerAt(area.right / 2, area.top / 2);
    EXPECT_EQ(PixelsCount(0, area.right, area.top, SelectedPink), 0);
}

// In the 3D view the selection shows only where it is seen: a room that lies ahead, on the
// screen, but behind the walls of the room the camera stands in draws no pink, while the room
// the camera stands in does.
TEST_F(SplitTest, TheSelectionIn3DIsHiddenBehindTheWallsInFrontOfIt) {
    ASSERT_EQ(Start("DEMO1.MAP"), 1);
    Command_Dispatch(COMMAND_MODE_3D);
    SceneRect view = {};
    Scene_ViewportGet(&view);
    const int start = Sector_StartSectorGet();
    Vector camera = {};
    Vector forward = {};
    Position_PosGet(&camera);
    Position_ViewGet(&forward);
    static Vector ends[SPLIT_SELECTION_POINTS_MAX];
    int hiddenAhead = 0;
    for (int sector = 0; sector < Sector_NumSectorsGet(); ++sector) {
        Selection_Clear();
        Selection_Add(SELECT_SECTOR, sector);
        const int count = Split_SelectionLinesGet(ends, SPLIT_SELECTION_POINTS_MAX);
        App_Frame();  // draws the marks while the frame's camera is in force
        bool onScreen = count > 0;
        for (int i = 0; onScreen && i < count; ++i) {
            const Vector d = {ends[i].x - camera.x, ends[i].y - camera.y, ends[i].z - camera.z};
            int x = -1;
            int y = -1;
            Scene_ScreenCoordsGet(&ends[i], &x, &y);
            onScreen = d.x * forward.x + d.y * forward.y + d.z * forward.z > 1.0 && x > 0 && x < view.right - 1 &&
                       y > 0 && y < view.top - 1;
        }
        const int pink = PixelsCount(0, view.right, view.top, SelectedPink);
        if (sector == start) {
            EXPECT_GT(pink, 4) << "the room the camera stands in";
        }
        if (sector != start && onScreen && pink == 0) ++hiddenAhead;
    }
    EXPECT_GT(hiddenAhead, 0) << "no room ahead of the camera was hidden by the walls in front of it";
    Selection_Clear();
}

// Over the divider, and while it is dragged, the pointer is a sideways resizing arrow.
TEST_F(SplitTest, ThePointerOverTheDividerSaysItCanBeDraggedSideways) {
    SplitStart();
    struct Step {
        int x;        // area pixels
        int button;   // left button held
        int shape;    // expected
    };
    const int divider = layout.dividerLeft + 2;
    const Step steps[] = {
        {PlanX(), 0, AREA_CURSOR_ARROW},    {divider, 0, AREA_CURSOR_SIZE_SIDES}, {divider, 1, AREA_CURSOR_SIZE_SIDES},
        {divider - 40, 1, AREA_CURSOR_SIZE_SIDES},  // dragged along
        {divider - 40, 0, AREA_CURSOR_SIZE_SIDES},  // released: it lies under the pointer
        {View3DX(), 0, AREA_CURSOR_ARROW},  {PlanX() / 2, 0, AREA_CURSOR_ARROW},
    };
    for (const Step& s : steps) {
        Input_LiveButtonSet(0, s.button);
        PointerAt(s.x, area.top / 2);
        EXPECT_EQ(fake()->areaCursor, s.shape) << s.x << " " << s.button;
    }
    // Leaving the split view over the divider gives the arrow back.
    PointerAt(layout.dividerLeft + 2, area.top / 2);
    Command_Dispatch(COMMAND_SPLIT_VIEW);
    App_Frame();
    EXPECT_EQ(fake()->areaCursor, AREA_CURSOR_ARROW);
}

// A seeded run of frames in the split view: the pointer anywhere (over both halves, the divider
// and past the area's edges), buttons, the wheel, the keys of both views and the view commands.
// After every frame the viewport is the whole area and the frame's view is the half the keys act
// in; at the end every edit made in either half undoes back to the level as it was loaded.
TEST_F(SplitTest, ASeededRunOverBothHalvesKeepsTheFrameConsistentAndEveryEditUndoes) {
    SplitStart();
    const WorldDump loaded = WorldDump_Take(false);
    const int loadedSector = Sector_CurrentSectorGet();
    static const int KEYS[] = {KEY_UP,     KEY_DOWN,      KEY_LEFT,         KEY_RIGHT,        KEY_PAGE_UP,
                               KEY_PAGE_DOWN, KEY_INSERT, KEY_DELETE,       KEY_NUMPAD_PLUS,  KEY_NUMPAD_MINUS,
                               KEY_COMMA,  KEY_PERIOD,    KEY_SPACE,        KEY_ESCAPE,       KEY_LETTER('S'),
                               KEY_LETTER('J'), KEY_LETTER('F'), KEY_LETTER('B'), KEY_HOME, KEY_END};
    static const int COMMANDS[] = {COMMAND_SPLIT_VIEW, COMMAND_MODE_3D, COMMAND_MODE_EDIT};
    XorShift32 rng = {2901};
    int held = -1;
    for (int frame = 0; frame < 300; ++frame) {
        const int what = rng.Below(100);
        if (what < 40) {
            Input_LiveCursorSet(rng.Range(-20, area.right + 20), rng.Range(0, area.top - 1));
        } else if (what < 50) {
            Input_LiveButtonSet(rng.Below(2), rng.Below(2));
        } else if (what < 55) {
            Input_LiveWheelAdd(rng.Range(-2, 2));
        } else if (what < 90) {
            if (held >= 0) Input_LiveKeySet(held, 0);
            held = KEYS[rng.Below(static_cast<int>(sizeof KEYS / sizeof KEYS[0]))];
            Input_LiveKeySet(held, 1);
        } else if (what < 93) {
            Command_Dispatch(COMMANDS[rng.Below(3)]);
        } else if (held >= 0) {
            Input_LiveKeySet(held, 0);
            held = -1;
        }
        // A view command leaves the split view now and then: it comes back.
        if (!Split_ShownGet() && rng.Below(4) == 0) Command_Dispatch(COMMAND_SPLIT_VIEW);
        App_Frame();
        SceneRect after;
        Scene_ViewportGet(&after);
        ASSERT_EQ(after.left, 0) << frame;
        ASSERT_EQ(after.right, area.right) << frame;
        ASSERT_EQ(after.top, area.top) << frame;
        if (Split_ShownGet()) {
            ASSERT_EQ(Scene_EditModeGet(), Split_HalfGet() == SPLIT_HALF_PLAN ? 1 : 0) << frame;
        }
    }
    if (held >= 0) Input_LiveKeySet(held, 0);
    Input_LiveButtonSet(0, 0);
    Input_LiveButtonSet(1, 0);
    App_Frame();
    EditMode_Reset();  // a drawing still open goes
    App_Frame();
    EXPECT_GT(History_StepCountGet(), 0);  // the run edited the level
    for (int i = 0; i < 1000 && History_CanUndoGet(); ++i) Command_Undo();
    Sector_CurrentSectorSet(loadedSector);  // the camera's, which walking moves and no undo restores
    EXPECT_EQ(WorldDump_Difference(loaded, WorldDump_Take(false)), "");
}
