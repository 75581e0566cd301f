/*
 * Checks the headless GL helper on its own. The tests create small contexts, clear them to known
 * colours with plain GL calls and read the pixels back; one drives the surface callbacks through
 * create, swap and destroy. A created context is current at once, so the GL calls that follow act
 * on it until it is destroyed.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "common/headless_gl.h"

TEST(HeadlessGL, AClearColourIsReadBackEverywhere) {
    HeadlessGL* gl = HeadlessGL_Create(7, 5);
    ASSERT_NE(gl, nullptr);
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    std::vector<uint8_t> frame = HeadlessGL_FrameRead(7, 5);
    // Four bytes per pixel with no row padding: 7 * 5 * 4 = 140.
    ASSERT_EQ(frame.size(), 7u * 5u * 4u);
    for (int y = 0; y < 5; y++) {
        for (int x = 0; x < 7; x++) {
            HeadlessPixel p = HeadlessGL_FramePixel(frame, 7, x, y);
            EXPECT_EQ(p.red, 255);
            EXPECT_EQ(p.green, 0);
            EXPECT_EQ(p.blue, 255);
        }
    }
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_GE(depthBits, 16);
    HeadlessGL_Destroy(gl);
}

TEST(HeadlessGL, ReadBackKeepsBottomRowFirst) {
    HeadlessGL* gl = HeadlessGL_Create(4, 4);
    ASSERT_NE(gl, nullptr);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The scissor box limits glClear too, so the green clear leaves rows 1 to 3 black. A flipped
    // read-back would find green at y = 3 instead of y = 0.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 4, 1);  // only the bottom row
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    EXPECT_EQ(HeadlessGL_PixelRead(2, 0).green, 255);
    EXPECT_EQ(HeadlessGL_PixelRead(2, 3).green, 0);
    EXPECT_EQ(HeadlessGL_FramePixel(HeadlessGL_FrameRead(4, 4), 4, 1, 0).green, 255);
    HeadlessGL_Destroy(gl);
}

TEST(HeadlessGL, SurfaceCallbacksCreatePresentAndDestroyAContextOfItsSize) {
    HeadlessSurface host;
    SceneSurface* surface = HeadlessGL_Surface(&host, 16, 8);
    ASSERT_EQ(surface->user, &host);
    ASSERT_EQ(surface->contextCreate(surface->user), 1);
    ASSERT_NE(host.gl, nullptr);
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 16);
    EXPECT_EQ(viewport[3], 8);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    surface->buffersSwap(surface->user);
    // (15, 7) is the far corner of the 16 x 8 surface, and the picture must still be readable
    // after the swap.
    EXPECT_EQ(HeadlessGL_PixelRead(15, 7).blue, 255);
    surface->contextDestroy(surface->user);
    EXPECT_EQ(host.gl, nullptr);
    EXPECT_EQ(host.createCount, 1);
    EXPECT_EQ(host.swapCount, 1);
    EXPECT_EQ(host.destroyCount, 1);
}

TEST(HeadlessGL, ImpossibleSizesGiveNoContext) {
    EXPECT_EQ(HeadlessGL_Create(0, 10), nullptr);
    EXPECT_EQ(HeadlessGL_Create(10, -1), nullptr);
}
