// Library start-up and shut-down on a headless surface.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "morvane/morvane.h"
#include "scene/scene_state.h"
#include "common/headless_gl.h"
#include "world/clock.h"

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    HeadlessSurface host;
    SceneRect rect = {0, 48, 64, 0};
    SceneSurface* surface = nullptr;

    void SetUp() override { surface = HeadlessGL_Surface(&host, 64, 48); }
    void TearDown() override {
        Morvane_DeInit();
        HeadlessGL_SurfaceRelease(&host);
    }
};

TEST_F(LifecycleTest, DeInitWithoutInitAndTwiceDoesNothing) {
    Morvane_DeInit();
    EXPECT_EQ(host.destroyCount, 0);
    Morvane_Init(surface, &rect);
    Morvane_DeInit();
    Morvane_DeInit();
    EXPECT_EQ(host.createCount, 1);
    EXPECT_EQ(host.destroyCount, 1);
}

TEST_F(LifecycleTest, InitSetsUpSceneSkyEditStateCameraAndAnEmptyWorld) {
    Morvane_Init(surface, &rect);
    ASSERT_NE(host.gl, nullptr);
    SceneRect viewport = {};
    Scene_ViewportGet(&viewport);
    EXPECT_EQ(viewport.right, 64);
    EXPECT_EQ(viewport.top, 48);
    EXPECT_EQ(Scene_SkyPanelCountGet(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Scene_SkyPanelOffsetGet(i), 0);
    EXPECT_EQ(Edit_GridSizeGet(), 3);
    EXPECT_EQ(Edit_ScaleGet(), 1.0);
    EXPECT_EQ(Edit_WallHighlightGet(), -1);
    EXPECT_EQ(Position_PosXGet(), 0.0);
    EXPECT_EQ(Position_AngleGet(), 0.0);
    EXPECT_EQ(Sector_NumSectorsGet(), 0);
    EXPECT_EQ(Wall_NumWallsGet(), 0);
    EXPECT_EQ(Sprite_NumSpritesGet(), 0);
    EXPECT_EQ(Sector_CurrentSectorGet(), -1);
    double seconds = Clock_SecondsGet();
    EXPECT_GE(seconds, 0.0);
    EXPECT_LT(seconds, 5.0);
    EXPECT_GE(Clock_SecondsGet(), seconds);
}

TEST_F(LifecycleTest, ASecondInitKeepsWorldAndClockAndInitAfterDeInitStartsAgain) {
    Morvane_Init(surface, &rect);
    Position_PosXSet(5);
    Edit_ScaleSet(3);
    Wall_NumWallsSet(4);
    Scene_RenderModeSet(RENDER_MODE_EDIT);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    double before = Clock_SecondsGet();
    Morvane_Init(surface, &rect);
    EXPECT_EQ(host.createCount, 1);
    EXPECT_EQ(Position_PosXGet(), 5.0);
    EXPECT_EQ(Edit_ScaleGet(), 3.0);
    EXPECT_EQ(Wall_NumWallsGet(), 4);
    EXPECT_EQ(Scene_RenderModeGet(), RENDER_MODE_EDIT);
    EXPECT_GE(Clock_SecondsGet(), before);

    Morvane_DeInit();
    Morvane_Init(surface, &rect);
    EXPECT_EQ(host.createCount, 2);
    EXPECT_LT(Clock_SecondsGet(), before);  // restarted
    EXPECT_EQ(Position_PosXGet(), 0.0);
    EXPECT_EQ(Edit_ScaleGet(), 1.0);
    EXPECT_EQ(Wall_NumWallsGet(), 0);
    EXPECT_EQ(Scene_RenderModeGet(), RENDER_MODE_3D);
}

}  // namespace
