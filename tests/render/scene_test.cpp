// Scene frame, projections, fog rule, overlay drawing, coordinates and screenshots, drawn headless.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "morvane/morvane.h"
#include "scene/scene_state.h"
#include "common/fixture_art.h"
#include "common/fixture_grp.h"
#include "common/fixture_palette.h"
#include "common/headless_gl.h"
#include "support/tempdir.h"

namespace {

// The odd width matters in two places: a 24-bit row is 1923 bytes and needs one byte of padding,
// and half of 641 is cut to 320, so the flat views span 640 units.
constexpr int WIDTH = 641;
constexpr int HEIGHT = 480;

// Reads in binary so no byte is translated. A file that cannot be opened gives an empty vector, so
// callers check the size before they index into the result.
std::vector<unsigned char> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// stat follows links, so a link to nothing counts as absent, while a directory of that name counts
// as present.
bool FileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// Lowest byte first: 54, 16, 14, 0 gives 54 + 16 * 256 + 14 * 65536 = 921654. The top byte is
// widened before its shift because a value of 128 or more shifted by 24 does not fit a 32-bit int.
// The caller must have at + 3 inside the vector.
unsigned long Le32(const std::vector<unsigned char>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<unsigned long>(b[at + 3]) << 24);
}

unsigned Le16(const std::vector<unsigned char>& b, size_t at) { return b[at] | (b[at + 1] << 8); }

// Pixel at window coordinates with the origin top-left, as the overlay functions use them.
HeadlessPixel TopLeftPixel(const std::vector<uint8_t>& frame, int x, int y) {
    // GL rows count up from the bottom, so row 0 here is row 479 of the frame. The frame must have
    // been read at the full WIDTH by HEIGHT, whatever viewport is set.
    return HeadlessGL_FramePixel(frame, WIDTH, x, HEIGHT - 1 - y);
}

// The clear colour 0.75 is 191.25 at 8 bits and is stored as 191.
bool IsClearGrey(HeadlessPixel p) { return p.red == 191 && p.green == 191 && p.blue == 191; }

// Starts inside out, so the first pixel found sets all four sides. A maxX still at -1 means that
// nothing was found; the other fields are then meaningless.
struct Box {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    bool Empty() const { return maxX < 0; }
};

// Bounding box (top-left coordinates) of every pixel that is not the clear colour.
Box DrawnBox(const std::vector<uint8_t>& frame) {
    Box box;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            if (!IsClearGrey(TopLeftPixel(frame, x, y))) {
                box.minX = std::min(box.minX, x);
                box.maxX = std::max(box.maxX, x);
                box.minY = std::min(box.minY, y);
                box.maxY = std::max(box.maxY, y);
            }
        }
    }
    return box;
}

// Gives each test a fresh library context on a headless surface of WIDTH by HEIGHT, in the render
// mode and lighting that Morvane_Init leaves.
class SceneTest : public ::testing::Test {
protected:
    HeadlessSurface host;
    // The second field is the top and the third the right, with y counted upward, so top holds the
    // height and bottom is 0.
    SceneRect rect = {0, HEIGHT, WIDTH, 0};

    void SetUp() override {
        SceneSurface* surface = HeadlessGL_Surface(&host, WIDTH, HEIGHT);
        Morvane_Init(surface, &rect);
        // The context is made through the host's callback during Morvane_Init. A fatal failure
        // here keeps the test body from making GL calls without a context.
        ASSERT_NE(host.gl, nullptr);
        // Text takes the current colour, and the bar test expects to find this white again after
        // drawing.
        glColor3f(1, 1, 1);
    }
    void TearDown() override {
        // Morvane_DeInit destroys the context through the host's callback, so the host must still
        // be whole at this point and is released afterwards.
        Morvane_DeInit();
        HeadlessGL_SurfaceRelease(&host);
    }
    // Changes the library's viewport and projection only; the headless surface keeps its 641 by
    // 480 pixels, so the sizes passed must fit within it.
    void ViewportSet(int width, int height) {
        SceneRect r = {0, height, width, 0};
        Scene_ViewportSet(&r);
    }
};

// Every call here runs with no context made by the library, so each must return without touching
// GL, the frame count, the disk or its output argument.
TEST(SceneWithoutContext, FrameAndDrawingCallsDoNothing) {
    // A context the library did not create is current, so a stray GL call would show.
    HeadlessGL* gl = HeadlessGL_Create(32, 32);
    ASSERT_NE(gl, nullptr);
    // Red stands out from both the library's grey clear and the blue bar below, so either one
    // reaching this context would change the pixel read at the end.
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Screenshots go to the current folder, which this object makes the temporary one, so a file
    // written by mistake would be found there.
    ScopedTempDir dir;
    // The count is compared with its value beforehand, not with 0, since earlier tests in the same
    // process may have left it raised.
    unsigned int frames = Scene_FrameCountGet();
    SceneRect r = {0, 32, 32, 0};
    Scene_ViewportSet(&r);
    Scene_Begin();
    Scene_DebugPrint(2, 20, "MMMM");
    Scene_DebugDrawBar(0, 0, 32, 32, 0, 0, 255);
    Scene_End();
    Scene_DebugScreenshot();
    // Recognisable values, so that a write by the coordinate call shows up.
    Vector out = {7, 8, 9};
    Scene_WorldCoordsGet(3, 3, &out);
    EXPECT_EQ(Scene_FrameCountGet(), frames);
    EXPECT_FALSE(FileExists(dir.File("grab0000.bmp")));
    EXPECT_EQ(out.x, 7);
    HeadlessPixel p = HeadlessGL_PixelRead(16, 16);
    EXPECT_EQ(p.red, 255);
    EXPECT_EQ(p.blue, 0);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));  // fixed state not applied to a foreign context
    HeadlessGL_Destroy(gl);
}

TEST(SceneWithoutContext, AFailedContextCreationLeavesTheSceneInert) {
    SceneSurface surface = {};
    // Returning 0 reports that no context could be made. From then on the two callbacks below must
    // not run, and each fails the test if it does.
    surface.contextCreate = [](void*) { return 0; };
    surface.buffersSwap = [](void*) { ADD_FAILURE() << "presented without a context"; };
    surface.contextDestroy = [](void*) { ADD_FAILURE() << "destroyed a context never made"; };
    SceneRect r = {0, 10, 10, 0};
    Morvane_Init(&surface, &r);
    Scene_Begin();
    Scene_End();
    Scene_DebugPrint(0, 0, "x");
    Morvane_DeInit();
}

TEST_F(SceneTest, InitSetsTheFixedStateAndTheHostCallbacksFollowTheFrame) {
    EXPECT_EQ(host.createCount, 1);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    // Fog stays off after the start even though the mode is 3D and lighting is on; it is switched
    // on later by a mode change, a lighting change or an overlay call.
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    static const struct {
        GLenum name;
        GLint value;
    } enums[] = {{GL_DEPTH_FUNC, GL_LESS},          {GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST},
                 {GL_SHADE_MODEL, GL_SMOOTH},       {GL_FRONT_FACE, GL_CCW},
                 {GL_CULL_FACE_MODE, GL_BACK},      {GL_FOG_MODE, GL_LINEAR},
                 {GL_FOG_HINT, GL_FASTEST},         {GL_BLEND_SRC, GL_SRC_ALPHA},
                 {GL_BLEND_DST, GL_ONE_MINUS_SRC_ALPHA}};
    for (const auto& row : enums) {
        GLint value = 0;
        glGetIntegerv(row.name, &value);
        EXPECT_EQ(value, row.value) << "state 0x" << std::hex << row.name;
    }
    GLint envMode = 0;
    // The texture environment has its own query and cannot be read through the table above.
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
    EXPECT_EQ(envMode, GL_MODULATE);
    static const struct {
        GLenum name;
        int count;
        GLfloat values[4];
    } floats[] = {{GL_FOG_START, 1, {0}},
                  {GL_FOG_END, 1, {1280}},
                  {GL_FOG_COLOR, 4, {0, 0, 0, 1}},
                  {GL_COLOR_CLEAR_VALUE, 4, {0.75f, 0.75f, 0.75f, 1}},
                  {GL_DEPTH_CLEAR_VALUE, 1, {1}}};
    for (const auto& row : floats) {
        // Filled with -1, which no row expects, so a query that writes nothing fails the
        // comparison. Exact equality works because every expected number has an exact float form.
        GLfloat values[4] = {-1, -1, -1, -1};
        glGetFloatv(row.name, values);
        for (int i = 0; i < row.count; ++i) EXPECT_EQ(values[i], row.values[i]) << "state 0x" << std::hex << row.name;
    }
    EXPECT_EQ(Scene_RenderModeGet(), RENDER_MODE_3D);
    EXPECT_EQ(Scene_EnableLightingGet(), 1);
    EXPECT_EQ(Scene_EnableSkyGet(), 1);
    EXPECT_EQ(Scene_SkyPanelCountGet(), 8);
    unsigned int frames = Scene_FrameCountGet();
    Scene_Begin();
    EXPECT_EQ(Scene_InFrameGet(), 1);
    Scene_End();
    EXPECT_EQ(Scene_InFrameGet(), 0);
    // One Begin and End pair counts as one frame and presents once.
    EXPECT_EQ(Scene_FrameCountGet(), frames + 1);
    EXPECT_EQ(host.swapCount, 1);
    std::vector<uint8_t> frame = HeadlessGL_FrameRead(WIDTH, HEIGHT);
    EXPECT_TRUE(DrawnBox(frame).Empty());  // cleared to 0.75 grey
}

TEST_F(SceneTest, ViewportSetsTheProjectionOfEachRenderMode) {
    // Cotangent of half the 75 degree vertical view angle, about 1.303. Divided by the aspect 641
    // / 480 it gives the horizontal scale, about 0.976. The depth terms in the first row are those
    // of a near plane at 1 and a far plane at 12000.
    const double f = 1.0 / std::tan(37.5 * M_PI / 180.0);
    static const struct {
        int mode;
        double m0, m5, m10, m14;  // scale x, scale y, depth terms of the column-major matrix
        bool depthTest;
    } rows[] = {
        {RENDER_MODE_3D, f / (641.0 / 480.0), f, -12001.0 / 11999.0, -2.0 * 12000.0 / 11999.0, true},
        {RENDER_MODE_OVERHEAD, 2.0 / 640.0, 2.0 / 480.0, -1.0, 0.0, false},  // width 641: -320 .. 320
        {RENDER_MODE_VISIBILITY, 2.0 / 640.0, 2.0 / 480.0, -1.0, 0.0, false},
        {RENDER_MODE_EDIT, 2.0 / 640.0, 2.0 / 480.0, -1.0, 0.0, false},
        {RENDER_MODE_NONE, 1.0, 1.0, 1.0, 0.0, false},  // identity; depth test left as mode 4 left it
    };
    // The rows run in order on one context, and the last depends on the row before it for its
    // depth test state, so reordering them changes what is expected.
    for (const auto& row : rows) {
        Scene_RenderModeSet(row.mode);
        const double* saved = Scene_SavedProjectionGet();
        GLdouble current[16];
        glGetDoublev(GL_PROJECTION_MATRIX, current);
        EXPECT_NEAR(saved[0], row.m0, 1e-6) << "mode " << row.mode;  // GL keeps single precision
        EXPECT_NEAR(saved[5], row.m5, 1e-6) << "mode " << row.mode;
        EXPECT_NEAR(saved[10], row.m10, 1e-6) << "mode " << row.mode;
        EXPECT_NEAR(saved[14], row.m14, 1e-6) << "mode " << row.mode;
        EXPECT_EQ(saved[12], 0.0) << "mode " << row.mode;  // centred on the viewport
        // The saved copy must match what GL holds, as the library hands it out in place of a GL
        // query.
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(current[i], saved[i], 1e-6) << "mode " << row.mode;
        EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST) == GL_TRUE, row.depthTest) << "mode " << row.mode;
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], WIDTH);
        EXPECT_EQ(viewport[3], HEIGHT);
        // Setting a mode also leaves the modelview matrix at identity, sampled here by one scale
        // and one translation term.
        GLdouble modelview[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
        EXPECT_EQ(modelview[0], 1.0);
        EXPECT_EQ(modelview[12], 0.0);
    }
    SceneRect back = {};
    Scene_ViewportGet(&back);
    EXPECT_EQ(back.right, WIDTH);
    EXPECT_EQ(back.top, HEIGHT);
}

// Fog after an overlay call, by render mode and lighting.
TEST_F(SceneTest, OverlayCallsApplyTheFogRule) {
    static const struct {
        int mode;
        int lighting;
        bool fog;
    } rows[] = {{RENDER_MODE_3D, 1, true}, {RENDER_MODE_3D, 0, false}, {RENDER_MODE_EDIT, 1, false},
                {RENDER_MODE_OVERHEAD, 1, false}};
    // Each kind of overlay call meets each row, so the rule is shown to belong to all three: fog
    // is on only in the 3D mode with lighting on.
    for (int call = 0; call < 3; ++call) {
        for (const auto& row : rows) {
            Scene_RenderModeSet(row.mode);
            Scene_EnableLightingSet(row.lighting);
            glEnable(GL_FOG);  // whatever fog was before, the rule decides
            if (call == 0) Scene_DebugPrint(10, 20, "fog");
            if (call == 1) Scene_DebugDrawBar(1, 1, 4, 4, 10, 20, 30);
            // This fixture loads no tile art, and the fog rule must hold for the picture call even
            // so.
            if (call == 2) Scene_GraphicRender(0, 0, 1, 1, 4, 4);
            EXPECT_EQ(glIsEnabled(GL_FOG) == GL_TRUE, row.fog) << "call " << call << " mode " << row.mode;
        }
    }
}

TEST_F(SceneTest, ModeAndLightingSwitchesSetFogAsDocumented) {
    Scene_RenderModeSet(RENDER_MODE_3D);
    EXPECT_TRUE(glIsEnabled(GL_FOG));
    Scene_RenderModeSet(RENDER_MODE_OVERHEAD);
    EXPECT_TRUE(glIsEnabled(GL_FOG));  // left on until an overlay call
    // An empty string draws nothing but still applies the fog rule.
    Scene_DebugPrint(0, 10, "");
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    Scene_EnableLightingSet(1);  // not in mode 0: off
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    Scene_RenderModeSet(RENDER_MODE_3D);
    // Going back to 3D with lighting on has just enabled fog, so this call has something to switch
    // off.
    Scene_EnableLightingSet(0);
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    Scene_RenderModeSet(RENDER_MODE_3D);  // lighting off: mode 0 does not switch fog on
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    Scene_EnableLightingSet(1);
    EXPECT_TRUE(glIsEnabled(GL_FOG));
}

TEST_F(SceneTest, TextIsDrawnAboveItsBaselineFromItsRasterPosition) {
    static const struct {
        const char* text;
        bool descends;
    } rows[] = {{"MMMM", false}, {"gyp", true}};
    for (const auto& row : rows) {
        Scene_Begin();
        Scene_DebugPrint(100, 200, row.text);
        Scene_End();
        Box box = DrawnBox(HeadlessGL_FrameRead(WIDTH, HEIGHT));
        ASSERT_FALSE(box.Empty()) << row.text;
        EXPECT_GE(box.minX, 100) << row.text;
        // Allows at most 8 pixels a letter: MMMM must end by column 132.
        EXPECT_LE(box.maxX, 100 + 8 * static_cast<int>(std::string(row.text).size())) << row.text;
        EXPECT_GE(box.minY, 200 - 12) << row.text;
        if (row.descends) {
            EXPECT_GE(box.maxY, 200) << row.text;  // descenders reach below the baseline
            EXPECT_LE(box.maxY, 200 + 4) << row.text;
        } else {
            // The baseline y of 200 is the edge between rows 199 and 200, so letters without
            // descenders end on row 199.
            EXPECT_EQ(box.maxY, 199) << row.text;  // the last row above the baseline
        }
    }
    // Monospace: four letters span about four advances.
    Scene_Begin();
    // The frame is read while still open. The next Scene_Begin clears the picture, so no Scene_End
    // is needed between the drawings.
    Scene_DebugPrint(100, 200, "M");
    Box one = DrawnBox(HeadlessGL_FrameRead(WIDTH, HEIGHT));
    Scene_Begin();
    Scene_DebugPrint(100, 200, "MMMM");
    Box four = DrawnBox(HeadlessGL_FrameRead(WIDTH, HEIGHT));
    // Both strings end in the same letter, so its own width cancels out and the right edges differ
    // by exactly three advances; a difference of 24 gives 8.
    int advance = (four.maxX - one.maxX) / 3;
    EXPECT_GE(advance, 6);
    EXPECT_LE(advance, 8);
    // Drawn in the current colour.
    glColor3f(0, 0, 1);
    Scene_Begin();
    Scene_DebugPrint(100, 200, "M");
    std::vector<uint8_t> frame = HeadlessGL_FrameRead(WIDTH, HEIGHT);
    int blue = 0;
    int other = 0;
    for (int y = one.minY; y <= one.maxY; ++y) {
        for (int x = one.minX; x <= one.maxX; ++x) {
            HeadlessPixel p = TopLeftPixel(frame, x, y);
            // Within the letter's box a pixel is either pure blue or untouched grey. A blended
            // edge would count as other and fail the test.
            if (p.red == 0 && p.green == 0 && p.blue == 255) ++blue;
            else if (!IsClearGrey(p)) ++other;
        }
    }
    EXPECT_GT(blue, 10);
    EXPECT_EQ(other, 0);
}

TEST_F(SceneTest, EmptyTextAndBytesWithoutGlyphsDrawNothing) {
    // Control codes and bytes above 127. The latter are negative where plain char is signed, which
    // matters to any code that uses them as a table index.
    static const char* const texts[] = {"", "\x01\x1f", "\x80\xff"};
    for (const char* text : texts) {
        Scene_Begin();
        Scene_DebugPrint(100, 200, text);
        EXPECT_TRUE(DrawnBox(HeadlessGL_FrameRead(WIDTH, HEIGHT)).Empty());
    }
    // Bytes without glyphs do not advance the text either.
    Scene_Begin();
    // The escape ends before M, which is not a hexadecimal digit, so the string holds two
    // characters.
    Scene_DebugPrint(100, 200, "\x01M");
    Box mixed = DrawnBox(HeadlessGL_FrameRead(WIDTH, HEIGHT));
    Scene_Begin();
    Scene_DebugPrint(100, 200, "M");
    Box plain = DrawnBox(HeadlessGL_FrameRead(WIDTH, HEIGHT));
    EXPECT_EQ(mixed.minX, plain.minX);
    EXPECT_EQ(mixed.maxX, plain.maxX);
}

TEST_F(SceneTest, BarsFillTheirRectangleAndRestoreTheState) {
    Scene_Begin();
    // The width and height are pixel counts, so columns 100 to 119 and rows 50 to 59 are filled.
    Scene_DebugDrawBar(100, 50, 20, 10, 255, 0, 0);
    std::vector<uint8_t> frame = HeadlessGL_FrameRead(WIDTH, HEIGHT);
    Box box = DrawnBox(frame);
    EXPECT_EQ(box.minX, 100);
    EXPECT_EQ(box.maxX, 119);
    EXPECT_EQ(box.minY, 50);
    EXPECT_EQ(box.maxY, 59);
    HeadlessPixel p = TopLeftPixel(frame, 110, 55);
    EXPECT_EQ(p.red, 255);
    EXPECT_EQ(p.green, 0);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    // The bar was red, yet the white set in SetUp is current again.
    EXPECT_EQ(colour[0], 1.0f);
    EXPECT_EQ(colour[1], 1.0f);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    GLint depth = 0;
    // A depth of 1 is the least a matrix stack can have, so whatever the call pushed it has
    // popped.
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
    GLint matrixMode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    EXPECT_EQ(matrixMode, GL_MODELVIEW);
    // Drawn at the front of the depth range, so in the 3D view nothing of the level hides it.
    GLfloat barDepth = -1;
    // GL reads from the bottom up, so row 55 from the top is row 424.
    glReadPixels(110, HEIGHT - 1 - 55, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &barDepth);
    EXPECT_EQ(barDepth, 0.0f);
}

TEST_F(SceneTest, ScreenAndWorldCoordinatesInvertEachOther) {
    // An even width puts the centre on a whole pixel, 320, which keeps the sums below simple.
    ViewportSet(640, 480);
    Scene_RenderModeSet(RENDER_MODE_EDIT);  // one unit per pixel, origin at the centre
    Vector point = {10.7, 20.2, 0};
    int x = -1;
    int y = -1;
    // 320 + 10.7 is 330.7 and 240 + 20.2 is 260.2; both lose their fraction.
    Scene_ScreenCoordsGet(&point, &x, &y);
    EXPECT_EQ(x, 320 + 10);  // truncated
    EXPECT_EQ(y, 240 + 20);  // GL's y, up from the bottom
    Vector negative = {-10.7, 0, 0};
    // Either output may be left out. Here 320 - 10.7 is 309.3, so the cut is made on the window
    // position and not on the world offset, which would give 310.
    Scene_ScreenCoordsGet(&negative, &x, nullptr);
    EXPECT_EQ(x, 309);
    Vector world = {};
    // This call takes y downward while Scene_ScreenCoordsGet returns it upward, so the y of 260 is
    // turned into 220 before it is passed back.
    Scene_WorldCoordsGet(330, 480 - 260, &world);  // top-left origin
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.y, 20, 1e-4);
    // A null output is accepted; the call only has to return.
    Scene_WorldCoordsGet(330, 10, nullptr);
}

// Shots land in the temporary folder, which is the current one while dir lives. Tests that do not
// set the shot number themselves count on SetUp leaving it at 0.
class ScreenshotTest : public SceneTest {
protected:
    ScopedTempDir dir;
};

TEST_F(ScreenshotTest, A640By480ShotHasTheDocumentedHeaderAndSize) {
    ViewportSet(640, 480);
    Scene_Begin();
    Scene_DebugDrawBar(0, 479, 1, 1, 10, 20, 30);  // bottom-left pixel, the first one stored
    Scene_End();
    Scene_DebugScreenshot();
    std::vector<unsigned char> b = FileBytes(dir.File("grab0000.bmp"));
    // 640 pixels take 1920 bytes, already a multiple of four, so the size is 54 + 1920 * 480.
    ASSERT_EQ(b.size(), 921654u);
    EXPECT_EQ(b[0], 0x42);
    EXPECT_EQ(b[1], 0x4D);
    static const struct {
        size_t offset;
        int size;
        unsigned long value;
    } fields[] = {{2, 4, 921654}, {6, 2, 0},  {8, 2, 0},   {10, 4, 54}, {14, 4, 40}, {18, 4, 640},
                  {22, 4, 480},   {26, 2, 1}, {28, 2, 24}, {30, 4, 0},  {34, 4, 0},  {38, 4, 72},
                  {42, 4, 72},    {46, 4, 0}, {50, 4, 0}};
    // The headers are 14 and 40 bytes long, which is why the pixels start at 54. The numbers are
    // stored lowest byte first.
    for (const auto& f : fields) {
        unsigned long value = f.size == 2 ? Le16(b, f.offset) : Le32(b, f.offset);
        EXPECT_EQ(value, f.value) << "field at " << f.offset;
    }
    EXPECT_EQ(b[54], 30);  // blue, green, red
    EXPECT_EQ(b[55], 20);
    EXPECT_EQ(b[56], 10);
    EXPECT_EQ(b[57], 191);  // the next pixel is the clear colour
    Scene_DebugScreenshot();
    EXPECT_TRUE(FileExists(dir.File("grab0001.bmp")));
}

TEST_F(ScreenshotTest, RowsOfOddWidthsArePaddedToFourBytes) {
    static const int widths[] = {641, 639, 638, 1};  // one, three, two and one padding bytes
    for (int width : widths) {
        // Names in use are skipped, so the file of the previous width has to go and the number has
        // to return to 0. Otherwise the new shot would get another name and the old file would be
        // checked again.
        std::remove(dir.File("grab0000.bmp").c_str());
        Scene_ScreenshotNumberSet(0);
        ViewportSet(width, 3);
        Scene_Begin();
        // Three rows high, so the last pixel of every row has a known colour just before the
        // padding. At width 1 the bar is the whole picture.
        Scene_DebugDrawBar(static_cast<float>(width - 1), 0, 1, 3, 10, 20, 30);  // last column
        Scene_End();
        Scene_DebugScreenshot();
        std::vector<unsigned char> b = FileBytes(dir.File("grab0000.bmp"));
        // Rounds up to a multiple of four: 641 * 3 + 3 = 1926, divided by 4 is 481, times 4 is
        // 1924.
        size_t row = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
        ASSERT_EQ(b.size(), 54 + row * 3) << "width " << width;
        EXPECT_EQ(Le32(b, 2), b.size());
        EXPECT_EQ(Le32(b, 18), static_cast<unsigned long>(width));
        for (int r = 0; r < 3; ++r) {
            // Start of the row's last pixel. For width 641 and row 1 that is 54 + 1924 + 1920 =
            // 3898, and the single padding byte is at 3901.
            size_t last = 54 + r * row + (width - 1) * 3;
            EXPECT_EQ(b[last], 30) << "width " << width << " row " << r;
            EXPECT_EQ(b[last + 2], 10) << "width " << width << " row " << r;
            for (size_t pad = last + 3; pad < 54 + (r + 1) * row; ++pad) EXPECT_EQ(b[pad], 0);
        }
    }
}

TEST_F(ScreenshotTest, NumbersStopAt9999) {
    Scene_ScreenshotNumberSet(9999);
    // The return value is the number in the name of the file written, or -1 when none was.
    EXPECT_EQ(Scene_DebugScreenshot(), 9999);
    EXPECT_TRUE(FileExists(dir.File("grab9999.bmp")));
    EXPECT_STREQ(Scene_ScreenshotErrorGet(), "");
    EXPECT_EQ(Scene_DebugScreenshot(), -1);
    EXPECT_FALSE(FileExists(dir.File("grab10000.bmp")));
    EXPECT_STREQ(Scene_ScreenshotErrorGet(), "every name from grab0000.bmp to grab9999.bmp is taken");
    // Freeing the name does not bring the number back: once past 9999, shots keep failing until
    // the number is set again or the library restarts.
    std::remove(dir.File("grab9999.bmp").c_str());
    EXPECT_EQ(Scene_DebugScreenshot(), -1);
    EXPECT_FALSE(FileExists(dir.File("grab9999.bmp")));
}

TEST_F(ScreenshotTest, NamesInTheWayAreSkippedNeverReplacedAndAFailedWriteIsReported) {
    // The viewport is the full 641 by 480 here, so each row is 1924 bytes with its padding.
    const size_t shotBytes = 54u + 1924u * 480u;
    ASSERT_EQ(mkdir(dir.File("grab0000.bmp").c_str(), 0755), 0);  // a directory is in the way
    ASSERT_EQ(Fixture_FileWrite(dir.File("grab0002.bmp"), Bytes{'m', 'i', 'n', 'e'}), 1);
    // Opening this name for writing would follow the link and create elsewhere.bmp, so the link
    // itself must count as a taken name.
    ASSERT_EQ(symlink("elsewhere.bmp", dir.File("grab0003.bmp").c_str()), 0);  // a link to nothing
    EXPECT_EQ(Scene_DebugScreenshot(), 1);
    EXPECT_EQ(FileBytes(dir.File("grab0001.bmp")).size(), shotBytes);
    // The search goes on from 2, passes the file and the link, and settles on 4.
    EXPECT_EQ(Scene_DebugScreenshot(), 4);
    EXPECT_EQ(FileBytes(dir.File("grab0002.bmp")), (std::vector<unsigned char>{'m', 'i', 'n', 'e'}));
    EXPECT_FALSE(FileExists(dir.File("elsewhere.bmp")));
    EXPECT_EQ(FileBytes(dir.File("grab0004.bmp")).size(), shotBytes);
    // The current folder is gone: nothing can be written, the reason names the file, and the
    // number is kept for the next shot.
    const std::string gone = dir.File("gone");
    ASSERT_EQ(mkdir(gone.c_str(), 0755), 0);
    ASSERT_EQ(chdir(gone.c_str()), 0);
    // The process stays in the removed folder, where creating a file fails with the error text
    // expected below.
    ASSERT_EQ(rmdir(gone.c_str()), 0);
    EXPECT_EQ(Scene_DebugScreenshot(), -1);
    EXPECT_STREQ(Scene_ScreenshotErrorGet(), "cannot write grab0005.bmp: No such file or directory");
    // Return to a folder that exists, so the next shot can be written and shows that 5 was not
    // used up by the failure.
    ASSERT_EQ(chdir(dir.dir.path.c_str()), 0);
    EXPECT_EQ(Scene_DebugScreenshot(), 5);
}

// Tiles drawn as overlay pictures: a 6 x 4 tile whose left column is colour 40, whose top row is
// colour 60 right of that column, and the rest 20.
class GraphicTest : public SceneTest {
protected:
    ScopedTempDir dir;
    void SetUp() override {
        // The GL context comes first, then the archive, then the tile art that is read from it.
        // TearDown undoes these in the opposite order.
        SceneTest::SetUp();
        std::vector<ArtTile> tiles = {ArtFixture_Tile(6, 4, 20)};
        for (int y = 0; y < 4; ++y) ArtFixture_PixelSet(&tiles[0], 0, y, 40);
        // Starts at column 1, so the top left corner keeps colour 40 and can be told from the top
        // right.
        for (int x = 1; x < 6; ++x) ArtFixture_PixelSet(&tiles[0], x, 0, 60);
        PaletteColour colours[PALETTE_COLOURS];
        PaletteFixture_Grey(colours);  // colour i is grey i / 4 of 63
        // The result is not checked here, but a failed write makes the GRPFile_Open below fail.
        Fixture_FileWrite(dir.File("art.grp"), GrpFixture_Build({{"TILES000.ART", ArtFixture_Build(0, tiles)},
                                                                 {"PALETTE.DAT", PaletteFixture_Build(colours)}}));
        GRPFile_Init();
        ASSERT_EQ(GRPFile_Open(dir.File("art.grp").c_str()), 1);
        ARTFile_Init();
    }
    void TearDown() override {
        // Tile art is let go while the GL context still exists, as SceneTest::TearDown destroys
        // it.
        ARTFile_DeInit();
        GRPFile_DeInit();
        GRPFile_Init();
        SceneTest::TearDown();
    }
};

TEST_F(GraphicTest, TilesDrawAtTheirOwnSizeOrTheGivenOne) {
    // A size of -1 means the tile's own, decided separately for each direction: the last row keeps
    // the width of 6 and stretches the height from 4 to 10.
    static const struct {
        int width, height;
        int drawnWidth, drawnHeight;
    } rows[] = {{-1, -1, 6, 4}, {30, 20, 30, 20}, {-1, 10, 6, 10}};
    for (const auto& row : rows) {
        // Clears the previous picture; without that the 6 by 10 one would be measured inside the
        // 30 by 20 one.
        Scene_Begin();
        Scene_GraphicRender(0, 0, 200, 100, row.width, row.height);
        std::vector<uint8_t> frame = HeadlessGL_FrameRead(WIDTH, HEIGHT);
        Box box = DrawnBox(frame);
        EXPECT_EQ(box.minX, 200) << row.width << " x " << row.height;
        EXPECT_EQ(box.minY, 100) << row.width << " x " << row.height;
        EXPECT_EQ(box.maxX - box.minX + 1, row.drawnWidth) << row.width << " x " << row.height;
        EXPECT_EQ(box.maxY - box.minY + 1, row.drawnHeight) << row.width << " x " << row.height;
        // The tile's left column lands on the left of the picture, the right way up.
        HeadlessPixel left = TopLeftPixel(frame, 200, 100);
        // The three corners hold colours 40, 20 and 60, which the grey palette orders by
        // brightness. A picture mirrored sideways or upside down breaks one of the two
        // comparisons.
        HeadlessPixel right = TopLeftPixel(frame, box.maxX, box.maxY);
        HeadlessPixel topRight = TopLeftPixel(frame, box.maxX, box.minY);
        EXPECT_GT(left.red, right.red) << row.width << " x " << row.height;
        EXPECT_GT(topRight.red, left.red) << row.width << " x " << row.height;  // the top row on top
    }
}

TEST_F(SceneTest, InitRestartsCountersAndDeInitReleasesTheContext) {
    Scene_Begin();
    Scene_End();
    // An early shutdown inside the test. The second Morvane_Init below gives TearDown a live
    // library to close again.
    Morvane_DeInit();
    EXPECT_EQ(host.destroyCount, 1);
    EXPECT_EQ(host.gl, nullptr);
    int swaps = host.swapCount;
    Scene_Begin();
    Scene_End();
    // With the context gone, a Begin and End pair must not present anything.
    EXPECT_EQ(host.swapCount, swaps);
    Morvane_Init(&host.surface, &rect);
    // A frame was counted before the shutdown, so 0 here comes from the new start.
    EXPECT_EQ(Scene_FrameCountGet(), 0u);
    EXPECT_EQ(host.createCount, 2);
}

}  // namespace
