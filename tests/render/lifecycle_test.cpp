// Library start-up and shut-down on a headless surface.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "morvane/morvane.h"
#include "scene/scene_state.h"
#include "common/headless_gl.h"
#include "world/clock.h"

namespace {

// Clock readings are bounded by readings of the same monotonic counter taken around them, so no
// bound depends on the machine's speed or load.
using Steady = std::chrono::steady_clock;
constexpr double SLACK = 1e-6;  // rounding of two conversions to seconds

double SecondsBetween(Steady::time_point from, Steady::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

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
    Steady::time_point starting = Steady::now();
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
    EXPECT_LE(seconds, SecondsBetween(starting, Steady::now()) + SLACK);  // started by this Init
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

    Steady::time_point restarting = Steady::now();
    Morvane_DeInit();
    Morvane_Init(surface, &rect);
    double restarted = Clock_SecondsGet();
    EXPECT_EQ(host.createCount, 2);
    // Restarted: the reading is no more than the time since the restart began (the kept clock
    // already read `before`, at least 30 ms, before it).
    EXPECT_LE(restarted, SecondsBetween(restarting, Steady::now()) + SLACK);
    EXPECT_EQ(Position_PosXGet(), 0.0);
    EXPECT_EQ(Edit_ScaleGet(), 1.0);
    EXPECT_EQ(Wall_NumWallsGet(), 0);
    EXPECT_EQ(Scene_RenderModeGet(), RENDER_MODE_3D);
}

}  // namespace
