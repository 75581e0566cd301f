// The views from above read back from a headless context: grid, wall colours, point squares
// and sprite marks by zoom, heading arrows, the highlighted sector and the overhead floors.
#include <gtest/gtest.h>

#include "support/draw_world.h"

namespace {

constexpr int W = 640;
constexpr int H = 480;
constexpr DrawColour GRID_GREY = {128, 128, 128};
constexpr DrawColour WHITE = {255, 255, 255};
constexpr DrawColour RED = {255, 0, 0};
constexpr DrawColour MAGENTA = {255, 0, 255};
constexpr DrawColour BLUE = {0, 0, 255};
constexpr DrawColour GREEN = {0, 255, 0};
constexpr DrawColour CYAN = {0, 255, 255};
constexpr DrawColour ORANGE = {255, 128, 64};
constexpr DrawColour PINK = {255, 128, 204};  // marked (selected) items and the selection box

// Three rooms in a row along x (0..64, 64..128, 128..192; z 0..64), joined by red walls; the
// camera stands in the middle room. Walls of room k are 4k .. 4k + 3 (north, east, south, west).
class DrawTop : public DrawScene {
protected:
    void RowLoad(int16_t blockingStatOfWall5) {
        MapLevel level;
        for (int k = 0; k < 3; ++k) DrawSquareAdd(&level, 64.0 * k, 0, 64.0 * (k + 1), 64, TILE_WHITE, TILE_WHITE);
        MapFixture_RedWallsLink(&level);
        level.walls[0].stat = 1;  // a blocking white wall
        level.walls[5].stat = blockingStatOfWall5;
        DrawSpriteAdd(&level, 96, 0, 16, 1, TILE_YELLOW, 0);
        Load(level, W, H);
        Edit_SectorHighlightSet(-1);
        Edit_WallHighlightSet(-1);
        Edit_GridSizeSet(0);
        Vector away = {10000, 0, 10000};
        Position_StartPosSet(&away);
        Camera(96, 0, 32, 0, 0);
        Scene_RenderModeSet(RENDER_MODE_EDIT);
    }

    // Window position of a world point at the current zoom (GL rows, bottom up).
    static int Column(double x) { return static_cast<int>(W / 2 + Edit_ScaleGet() * (x - Position_PosXGet())); }
    static int Row(double z) { return static_cast<int>(H / 2 - Edit_ScaleGet() * (z - Position_PosZGet())); }
};

TEST_F(DrawTop, GridLinesCoverTheVisiblePartOfTheEditableAreaAndThinOutWhenDense) {
    RowLoad(0);
    auto columns = [&](const std::vector<uint8_t>& frame, int row) {
        std::vector<int> found;
        for (int x = 0; x < W; ++x) {
            if (Near(Pixel(frame, x, row), GRID_GREY, 2)) found.push_back(x);
        }
        return found;
    };
    Edit_GridSizeSet(3);  // a line every 16 units
    Edit_ScaleSet(1.0);
    // Near the origin and far beyond the 4096 units the grid used to stop at.
    static const double places[] = {1000, 60000};
    for (double at : places) {
        SCOPED_TRACE(at);
        Camera(at, 0, at, 0, 0);
        std::vector<int> found = columns(Frame(), H / 2 + 8);  // between horizontal lines
        ASSERT_EQ(found.size(), static_cast<size_t>(W / 16));
        for (size_t i = 1; i < found.size(); ++i) EXPECT_EQ(found[i] - found[i - 1], 16);
    }

    // Lines 3.2 pixels apart are thinned to every other one, across the whole view.
    Camera(0, 0, 0, 0, 0);
    Edit_GridSizeSet(1);  // 64 units
    Edit_ScaleSet(0.05);
    std::vector<int> thinned = columns(Frame(), H / 2 + 2);
    ASSERT_GT(thinned.size(), static_cast<size_t>(W / 8));
    EXPECT_LE(thinned.front(), 7);
    EXPECT_GE(thinned.back(), W - 8);
    for (size_t i = 1; i < thinned.size(); ++i) EXPECT_NEAR(thinned[i] - thinned[i - 1], 6.4, 1.0);

    // Zoomed out further the grid ends at the editable area's edges: an empty level's 4096 units
    // and the 65536 of the margin on each side.
    Edit_ScaleSet(0.004);
    std::vector<int> whole = columns(Frame(), H / 2 + 1);
    ASSERT_FALSE(whole.empty());
    EXPECT_NEAR(whole.front(), W / 2 - 69632 * 0.004, 2);
    EXPECT_NEAR(whole.back(), W / 2 + 69632 * 0.004, 2);

    Edit_GridSizeSet(0);
    EXPECT_EQ(CountColour(Frame(), GRID_GREY), 0);
}

// A wall whose ends lie a hundred million units away, seen at the highest zoom: its visible part,
// and the edge of its highlighted room's tint, are where the double-precision geometry puts them,
// not where single-precision ends would.
TEST_F(DrawTop, AWallAndItsRoomFarFromTheOriginAndReachingFarBeyondTheViewAreDrawnInPlace) {
    MapLevel level;
    const double far = 100000000.0;
    DrawRoomAdd(&level, {{-far, -far}, {far, far}, {-far, far}}, 0, 64, TILE_WHITE, TILE_WHITE);
    Load(level, W, H);
    Edit_SectorHighlightSet(-1);
    Edit_WallHighlightSet(-1);
    Edit_GridSizeSet(0);
    Scene_RenderModeSet(RENDER_MODE_EDIT);
    Edit_ScaleSet(25.0);
    static const double places[] = {12345.678, 98765432.1, -54321987.6};
    for (double at : places) {
        SCOPED_TRACE(at);
        Camera(at, 0, at + 2, 0, 0);  // the diagonal wall passes 2 units above the centre
        Edit_SectorHighlightSet(-1);
        std::vector<uint8_t> frame = Frame();
        EXPECT_TRUE(FoundNear(frame, W / 2, Row(at), 1, WHITE));
        EXPECT_TRUE(FoundNear(frame, W / 2 + 100, Row(at + 4), 1, WHITE));
        // The room's tint ends at the same line: below it (inside) tinted, above it not.
        const HeadlessPixel plain = Pixel(frame, W / 2, Row(at + 1));
        Edit_SectorHighlightSet(0);
        frame = Frame();
        EXPECT_FALSE(Near(Pixel(frame, W / 2, Row(at + 1)), DrawColour{plain.red, plain.green, plain.blue}, 2));
        EXPECT_TRUE(Near(Pixel(frame, W / 2, Row(at - 1)), DrawColour{plain.red, plain.green, plain.blue}, 2));
    }
}

TEST_F(DrawTop, WallColoursTellWhiteRedBlockingAndHighlightedWalls) {
    RowLoad(1);  // the pair between rooms 1 and 2 blocks from its lower wall
    Edit_ScaleSet(2.0);
    std::vector<uint8_t> frame = Frame();
    EXPECT_TRUE(FoundNear(frame, Column(32), Row(0), 1, WHITE));     // blocking white wall stays white
    EXPECT_TRUE(FoundNear(frame, Column(64), Row(40), 1, RED));      // pair 1 / 7
    EXPECT_TRUE(FoundNear(frame, Column(128), Row(40), 1, MAGENTA)); // pair 5 / 11, blocking on wall 5
    Edit_WallHighlightSet(7);  // the higher wall of the pair: the pair's one line turns blue
    frame = Frame();
    EXPECT_TRUE(FoundNear(frame, Column(64), Row(40), 1, BLUE));
    EXPECT_FALSE(FoundNear(frame, Column(64), Row(40), 1, RED));
}

TEST_F(DrawTop, PointSquaresAndSpriteMarksAppearFromZoomOne) {
    RowLoad(0);
    struct Case {
        double zoom;
        bool marks;
    };
    static const Case cases[] = {{0.5, false}, {0.99, false}, {1.0, true}, {3.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        Edit_ScaleSet(c.zoom);
        std::vector<uint8_t> frame = Frame();
        EXPECT_EQ(CountColour(frame, GREEN) > 0, c.marks);
        EXPECT_EQ(CountColour(frame, CYAN) > 0, c.marks);
    }
}

TEST_F(DrawTop, SpriteMarksFollowTheSlotsInUseAfterADeletion) {
    RowLoad(0);
    int second = Sprite_Insert(1, 0);
    ASSERT_EQ(second, 1);
    Vector pos = {80, 0, 48};
    Sprite_PosSet(second, &pos);
    Edit_ScaleSet(2.0);
    Sprite_Delete(0);  // slot 0 is free again, slot 1 remains
    std::vector<uint8_t> frame = Frame();
    EXPECT_FALSE(FoundNear(frame, Column(96), Row(16), 4, CYAN));
    EXPECT_TRUE(FoundNear(frame, Column(80), Row(48), 4, CYAN));
}

TEST_F(DrawTop, TheCameraArrowPointsAlongTheHeading) {
    RowLoad(0);
    Edit_ScaleSet(4.0);  // arrow tip 24 pixels from the centre
    struct Case {
        double heading;
        int headX, headY;    // a point on the head (pixels from the centre, up positive)
        int otherX, otherY;  // the same point mirrored to the tail side
    };
    static const Case cases[] = {
        {0.0, -12, 12, -12, -12},   // tip up the screen
        {90.0, 12, 12, -12, 12},    // tip to the right
        {180.0, -12, -12, -12, 12}, // tip down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        Position_AngleSet(c.heading);
        std::vector<uint8_t> frame = Frame();
        EXPECT_TRUE(FoundNear(frame, W / 2 + c.headX, H / 2 + c.headY, 1, WHITE));
        EXPECT_FALSE(FoundNear(frame, W / 2 + c.otherX, H / 2 + c.otherY, 1, WHITE));
    }
}

TEST_F(DrawTop, TheStartArrowSitsAtTheStartScaledByTheZoom) {
    RowLoad(0);
    Edit_ScaleSet(2.0);
    Vector start = {Position_PosXGet() + 100, 0, Position_PosZGet()};
    Position_StartPosSet(&start);
    Position_StartAngleSet(0.0);
    std::vector<uint8_t> frame = Frame();
    EXPECT_TRUE(FoundNear(frame, W / 2 + 200, H / 2, 1, ORANGE));
    EXPECT_TRUE(FoundNear(frame, W / 2 + 200, H / 2 + 10, 1, ORANGE));  // the shaft runs up and down
    EXPECT_FALSE(FoundNear(frame, W / 2 + 215, H / 2, 2, ORANGE));
}

TEST_F(DrawTop, TheHighlightedSectorIsTintedBlue) {
    RowLoad(0);
    Edit_ScaleSet(2.0);
    Edit_SectorHighlightSet(2);
    std::vector<uint8_t> frame = Frame();
    DrawColour tint = {143, 143, 207};  // blue at a quarter over the clear grey
    EXPECT_TRUE(Near(Pixel(frame, Column(160), Row(48)), tint, 2));
    EXPECT_TRUE(Near(Pixel(frame, Column(32), Row(48)), CLEAR_GREY, 2));
}

TEST_F(DrawTop, MarkedPointsLinesSectorsAndSpritesAndTheBoxAreDrawnPink) {
    RowLoad(0);
    Edit_ScaleSet(2.0);
    Edit_MarksClear();
    EXPECT_EQ(CountColour(Frame(), PINK), 0);

    Edit_MarkSet(EDIT_MARK_SECTOR, 2, 1);        // room 2's outline, its shared west wall included
    Edit_MarkSet(EDIT_MARK_WALL, 0, 1);       // room 0's north wall
    Edit_MarkSet(EDIT_MARK_POINT, 4, 1);      // room 1's first point (64, 0)
    Edit_MarkSet(EDIT_MARK_SPRITE, 0, 1);     // the sprite at (96, 16)
    Edit_MarkSet(EDIT_MARK_WALL, MAX_WALLS, 1);  // outside the store: ignored
    std::vector<uint8_t> frame = Frame();
    EXPECT_TRUE(FoundNear(frame, Column(160), Row(64), 1, PINK));  // room 2, south
    EXPECT_TRUE(FoundNear(frame, Column(128), Row(40), 1, PINK));  // the pair between rooms 1 and 2
    EXPECT_TRUE(FoundNear(frame, Column(32), Row(0), 1, PINK));    // wall 0
    EXPECT_FALSE(FoundNear(frame, Column(32), Row(64), 1, PINK));  // room 0, south: not marked
    EXPECT_FALSE(FoundNear(frame, Column(96), Row(64), 1, PINK));  // room 1, south
    EXPECT_TRUE(FoundNear(frame, Column(64) + 3, Row(0) + 1, 1, PINK));  // the point's square
    EXPECT_TRUE(FoundNear(frame, Column(96) + 3, Row(16), 1, PINK));     // the sprite's diamond
    EXPECT_FALSE(FoundNear(frame, Column(96) + 3, Row(16), 1, CYAN));

    Edit_MarksClear();
    Edit_BoxSet(1, 16, 8, 48, 56);
    frame = Frame();
    EXPECT_TRUE(FoundNear(frame, Column(32), Row(8), 1, PINK));
    EXPECT_TRUE(FoundNear(frame, Column(16), Row(32), 1, PINK));
    EXPECT_FALSE(FoundNear(frame, Column(32), Row(32), 2, PINK));
    Edit_BoxSet(0, 0, 0, 0, 0);
    EXPECT_EQ(CountColour(Frame(), PINK), 0);
}

TEST_F(DrawTop, TheOverheadViewDrawsFloorsExceptParallaxedOnes) {
    MapLevel level;
    DrawSquareAdd(&level, 0, 0, 64, 64, TILE_YELLOW, TILE_WHITE);
    DrawSquareAdd(&level, 64, 0, 128, 64, TILE_RED, TILE_WHITE);
    level.sectors[1].floorStat = 1;
    Load(level, W, H);
    Camera(64, 0, 32, 0, 0);
    Edit_ScaleSet(2.0);
    Scene_RenderModeSet(RENDER_MODE_OVERHEAD);
    std::vector<uint8_t> frame = Frame();
    EXPECT_TRUE(Near(Pixel(frame, Column(32), Row(16)), TileColour(TILE_YELLOW, 1.0), 2));
    EXPECT_TRUE(Near(Pixel(frame, Column(96), Row(16)), CLEAR_GREY, 2));
    EXPECT_TRUE(FoundNear(frame, W / 2, H / 2 + 10, 1, WHITE));  // camera arrow, heading 0
}

}  // namespace
