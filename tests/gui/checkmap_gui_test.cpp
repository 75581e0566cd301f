// Check Map in the real program under X, driven by xdotool: a level file whose wall names a
// partner that does not name it back, opened from the command line; Check Map lists the wall,
// and choosing its line highlights the wall in the middle of the 2D view.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/fixture_bytes.h"
#include "common/fixture_map.h"
#include "support/gui_session.h"

namespace {

constexpr int32_t MAP_PER_WORLD = 16;  // MAP units per horizontal world unit
constexpr int MENU_ATTEMPTS = 3;       // menu key sequences tried before giving up
constexpr int STRIP_HALF_WIDTH = 2;    // pixels left and right of the strip's middle column
constexpr int STRIP_OFFSET = 7;        // pixels from the view's middle column to the strip's: a chosen wall lies
                                       // there, as the camera stands 7 units clear of it (at zoom 1)
constexpr int STRIP_HALF_HEIGHT = 100; // pixels above and below its middle row

// Three rooms of 256 x 256 world units side by side from x 0, the start in the middle of room
// 0. Room 2's west wall (11) is one-sided, so room 1's east wall (5, from (512, 0) to
// (512, 256)) names a partner that does not name it back.
Bytes FlawedLevel() {
    MapLevel level;
    for (int room = 0; room < 3; room++) {
        int32_t x = 256 * room * MAP_PER_WORLD;
        int32_t side = 256 * MAP_PER_WORLD;
        MapFixture_SectorAdd(&level, MapSector(), {{x, 0}, {x + side, 0}, {x + side, side}, {x, side}}, {}, MapWall());
    }
    MapFixture_RedWallsLink(&level);
    level.walls[11].nextWall = -1;
    level.walls[11].nextSector = -1;
    level.startX = 128 * MAP_PER_WORLD;
    level.startY = 128 * MAP_PER_WORLD;
    level.startZ = -32 * 256;
    return MapFixture_Build(level);
}

struct Shot {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bgr;  // rows bottom first
    int Count(int x0, int y0, int x1, int y1, int r, int g, int b) const {
        int count = 0;
        for (int y = y0 < 0 ? 0 : y0; y <= y1 && y < height; ++y) {
            for (int x = x0 < 0 ? 0 : x0; x <= x1 && x < width; ++x) {
                size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
                count += bgr[at] == b && bgr[at + 1] == g && bgr[at + 2] == r ? 1 : 0;
            }
        }
        return count;
    }
    // Pure blue, the highlighted wall, in a tall strip through the middle of the view.
    int MiddleBlue() const {
        return Count(width / 2 + STRIP_OFFSET - STRIP_HALF_WIDTH, height / 2 - STRIP_HALF_HEIGHT,
                     width / 2 + STRIP_OFFSET + STRIP_HALF_WIDTH, height / 2 + STRIP_HALF_HEIGHT, 0, 0, 255);
    }
    // The grey grid of the edit view covers a good part of it.
    bool EditView() const { return width > 0 && Count(0, 0, width - 1, height - 1, 128, 128, 128) > width * height / 40; }
};

class CheckMapGui : public ::testing::Test {
protected:
    GuiSession gui;
    unsigned long main = 0;

    void SetUp() override {
        if (!GuiSession::SkipReason().empty()) GTEST_SKIP() << GuiSession::SkipReason();
        ASSERT_TRUE(gui.DemoArchiveWrite());
        ASSERT_TRUE(gui.ConfigWrite(0, gui.File("demo.grp")));
        ASSERT_TRUE(Fixture_FileWrite(gui.File("FLAWED.MAP"), FlawedLevel()));
        ASSERT_TRUE(gui.Start({"--grp", gui.File("demo.grp"), gui.File("FLAWED.MAP")}));
        main = gui.MainWindowWait();
        ASSERT_NE(main, 0ul) << gui.Output();
        ASSERT_TRUE(gui.Focus(main));
    }

    void TearDown() override {
        if (main != 0) gui.ExitDiscarding(main);
    }

    Shot Screenshot() {
        Shot shot;
        int number = gui.Screenshot();
        EXPECT_GE(number, 0);
        if (number >= 0) GuiSession::BmpRead(gui.ScreenshotPath(number), &shot.width, &shot.height, &shot.bgr);
        return shot;
    }

    // A menu item by the menu's and the item's mnemonics, until done() holds.
    bool MenuChoose(const std::string& menu, const std::string& item, const std::function<bool()>& done) {
        bool happened = false;
        for (int attempt = 0; attempt < MENU_ATTEMPTS && !happened; ++attempt) {
            gui.Focus(main);
            gui.Key(menu);
            gui.Key(item);
            happened = GuiSession::Poll(done, 5.0) == 1;
            if (!happened) gui.Key("Escape");
        }
        return happened;
    }
};

TEST_F(CheckMapGui, AWallWithAOneWayLinkIsListedAndChoosingItHighlightsItInTheMiddleOfTheEditView) {
    ASSERT_TRUE(MenuChoose("alt+v", "e", [&] { return Screenshot().EditView(); }));
    // Centred on the start in room 0, whose first wall is highlighted 128 pixels up.
    EXPECT_EQ(Screenshot().MiddleBlue(), 0);

    unsigned long check = 0;
    ASSERT_TRUE(MenuChoose("alt+f", "m", [&] { return (check = gui.WindowWait("Check Map", 0.5)) != 0; }));
    // Opening the window chooses nothing: the view stays where it was.
    EXPECT_EQ(Screenshot().MiddleBlue(), 0);

    // The list has the keyboard, its cursor on the first line; Enter chooses it, wall 5's, drawn
    // blue from 128 pixels above the middle of the view to 128 below it, just right of the camera.
    ASSERT_TRUE(gui.Focus(check));
    gui.Key("Return");
    Shot chosen;
    EXPECT_TRUE(GuiSession::Poll([&] { return (chosen = Screenshot()).MiddleBlue() > STRIP_HALF_HEIGHT; }))
        << "blue pixels in the middle: " << chosen.MiddleBlue();
}

}  // namespace
