// Scene_Render's dispatch by render mode and its frame guard, drawn headless.
#include <gtest/gtest.h>

#include <vector>

#include "morvane/morvane.h"
#include "scene/scene_state.h"
#include "common/headless_gl.h"

namespace {

constexpr int WIDTH = 160;
constexpr int HEIGHT = 120;

// Pixels that are not the 0.75 grey of the clear colour.
int DrawnPixels() {
    std::vector<uint8_t> frame = HeadlessGL_FrameRead(WIDTH, HEIGHT);
    int drawn = 0;
    for (size_t i = 0; i < frame.size(); i += 4) {
        if (frame[i] != 191 || frame[i + 1] != 191 || frame[i + 2] != 191) ++drawn;
    }
    return drawn;
}

class SceneRenderTest : public ::testing::Test {
protected:
    HeadlessSurface host;
    SceneRect rect = {0, HEIGHT, WIDTH, 0};
    void SetUp() override {
        Morvane_Init(HeadlessGL_Surface(&host, WIDTH, HEIGHT), &rect);
        ASSERT_NE(host.gl, nullptr);
    }
    void TearDown() override {
        Morvane_DeInit();
        HeadlessGL_SurfaceRelease(&host);
    }
};

TEST_F(SceneRenderTest, ModeNoneShowsOnlyTheClearColourWhereTheEditViewDraws) {
    static const struct {
        int mode;
        bool draws;  // an empty level still shows the grid and the camera arrow in the edit views
    } rows[] = {{RENDER_MODE_EDIT, true}, {RENDER_MODE_VISIBILITY, true}, {RENDER_MODE_NONE, false},
                {RENDER_MODE_3D, false}};  // no current sector: nothing to draw
    for (const auto& row : rows) {
        Scene_RenderModeSet(row.mode);
        Scene_Begin();
        Scene_Render();
        Scene_End();
        EXPECT_EQ(DrawnPixels() > 0, row.draws) << "mode " << row.mode;
    }
    Scene_RenderModeSet(RENDER_MODE_NONE);
    const double* projection = Scene_SavedProjectionGet();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(projection[i], i % 5 == 0 ? 1.0 : 0.0);
}

TEST_F(SceneRenderTest, RenderOutsideAFrameDrawsNothing) {
    Scene_RenderModeSet(RENDER_MODE_EDIT);
    Scene_Begin();
    Scene_End();
    Scene_Render();
    EXPECT_EQ(DrawnPixels(), 0);
}

}  // namespace
