// The edit-mode frame drawn headless: a drawing in progress shows its pending walls up to the
// moving end without committing them, and a drawn sector is lit like a loaded one in 3D.
#include <gtest/gtest.h>

#include "editmode/editmode.h"
#include "support/fake_window.h"
#include "support/draw_world.h"
#include "shell/app.h"
#include "model/input.h"
#include "model/session.h"

namespace {

constexpr int W = 640;
constexpr int H = 480;
constexpr DrawColour WHITE = {255, 255, 255};

class EditModeRender : public DrawScene {
protected:
    void SetUp() override {
        MapLevel level;
        DrawSquareAdd(&level, 0, 0, 64, 64, 1, 1);
        Load(level, W, H);
        Vector away = {10000, 0, 10000};
        Position_StartPosSet(&away);
        Edit_GridSizeSet(3);
        Edit_ScaleSet(1.0);
        Edit_SectorHighlightSet(-1);
        Edit_WallHighlightSet(-1);
        Camera(200, 0, 200, 0, 0);
        Scene_RenderModeSet(RENDER_MODE_EDIT);
        Scene_EditModeSet(1);
        Input_Init();
        Input_MouseTrackingStart();
        FakeWindow_Reset();
        Session_FrameTimeSet(0.0);
        EditMode_Reset();
    }
    void TearDown() override {
        EditMode_Reset();
        Scene_EditModeSet(0);
        DrawScene::TearDown();
    }

    void CursorAt(double x, double z) {
        Input_LiveCursorSet(W / 2 + static_cast<int>(x - Position_PosXGet()),
                            H / 2 + static_cast<int>(z - Position_PosZGet()));
    }
    std::vector<uint8_t> EditFrame() {
        Input_KeyboardPoll();
        Input_MousePoll();
        Scene_Begin();
        EditMode_Frame();
        Scene_End();
        return HeadlessGL_FrameRead(W, H);
    }
    void Space(double x, double z) {
        CursorAt(x, z);
        Input_LiveKeySet(KEY_SPACE, 1);
        EditFrame();
        Input_LiveKeySet(KEY_SPACE, 0);
        EditFrame();
    }
    // Window pixel of a world point (GL rows, bottom up).
    static int Column(double x) { return static_cast<int>(W / 2 + (x - Position_PosXGet())); }
    static int Row(double z) { return static_cast<int>(H / 2 - (z - Position_PosZGet())); }
};

TEST_F(EditModeRender, APendingDrawingIsDrawnUpToTheMovingEnd) {
    Camera(100, 0, 300, 0, 0);
    Space(176, 176);
    Space(240, 176);
    CursorAt(243, 229);  // the moving end snaps to (240, 224)
    std::vector<uint8_t> frame = EditFrame();
    EXPECT_EQ(Wall_NumWallsGet(), 4);
    EXPECT_TRUE(FoundNear(frame, Column(208), Row(176), 1, WHITE));  // the placed wall
    EXPECT_TRUE(FoundNear(frame, Column(240), Row(200), 1, WHITE));  // the wall to the moving end
    EXPECT_FALSE(FoundNear(frame, Column(208), Row(200), 2, WHITE));

    EditMode_Reset();
    frame = EditFrame();
    EXPECT_FALSE(FoundNear(frame, Column(208), Row(176), 1, WHITE));
    EXPECT_FALSE(FoundNear(frame, Column(240), Row(200), 1, WHITE));
}

TEST_F(EditModeRender, AnAttachedSectorIsShadedAndFoggedLikeTheNeighbourItCopies) {
    // The room's floor is dark (shade 24: fog from 0 to 256 units) and the new sector copies it.
    Sector_FloorShadeSet(0, 24);
    Camera(96, 0, 32, 0, 0);
    Space(64, 0);
    Space(128, 0);
    Space(128, 64);
    Space(64, 64);
    Space(64, 0);
    ASSERT_EQ(Sector_NumSectorsGet(), 2);
    Scene_EditModeSet(0);
    Scene_RenderModeSet(RENDER_MODE_3D);
    Scene_EnableLightingSet(1);
    Camera(32, 32, 32, 90, -1.0);
    HeadlessPixel room = Pixel(Frame(), W / 2, H / 4);
    Camera(96, 32, 32, 90, -1.0);
    HeadlessPixel made = Pixel(Frame(), W / 2, H / 4);
    EXPECT_GT(room.red + room.green + room.blue, 0);
    EXPECT_NEAR(made.red, room.red, 2);
    EXPECT_NEAR(made.green, room.green, 2);
    EXPECT_NEAR(made.blue, room.blue, 2);
}

}  // namespace
