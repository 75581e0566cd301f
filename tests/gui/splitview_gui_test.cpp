// The split view in the real program under X, driven by xdotool: View > Split View, a key over a
// sprite in the 3D half, and the saved level file.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/demo_archive.h"
#include "common/fixture_bytes.h"
#include "common/fixture_map.h"
#include "support/gui_session.h"

namespace {

constexpr int MENU_ATTEMPTS = 3;  // menu key sequences tried before giving up

// Pixels of the edit view's grid grey in columns [from, to) of a screenshot.
int GridGreyCount(const std::vector<uint8_t>& bgr, int width, int height, int from, int to) {
    int n = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = from; x < to; ++x) {
            const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
            n += bgr[at] == 128 && bgr[at + 1] == 128 && bgr[at + 2] == 128 ? 1 : 0;
        }
    }
    return n;
}

}  // namespace

TEST(SplitViewGui, InsertOverTheMatInThe3DHalfRaisesTheSavedMatAndNoFloor) {
    if (!GuiSession::SkipReason().empty()) GTEST_SKIP() << GuiSession::SkipReason();
    GuiSession gui;
    GuiGeometry window = {};
    GuiGeometry area = {};
    const unsigned long main = gui.DemoLevelOpen(&window, &area);
    ASSERT_NE(main, 0ul) << gui.Output();
    auto areaMove = [&](int x, int y) { return gui.MouseMove(main, area.x - window.x + x, area.y - window.y + y); };

    // View > Split View, until the plan's grid shows on the left and not on the right.
    const int half = area.width / 2;
    bool split = false;
    for (int attempt = 0; attempt < MENU_ATTEMPTS && !split; ++attempt) {
        areaMove(half, -8);  // over the menu bar
        gui.Key("alt+v");
        gui.Key("s");
        split = GuiSession::Poll([&] {
                    int width = 0, height = 0;
                    std::vector<uint8_t> bgr;
                    const int number = gui.Screenshot();
                    if (number < 0 || !GuiSession::BmpRead(gui.ScreenshotPath(number), &width, &height, &bgr)) return false;
                    const int cells = half * height;
                    return GridGreyCount(bgr, width, height, 0, half - 8) > cells / 40 &&
                           GridGreyCount(bgr, width, height, half + 8, width) < cells / 400;
                }, 5.0) == 1;
        if (!split) gui.Key("Escape");
    }
    ASSERT_TRUE(split) << gui.Output();

    // Low in the middle of the 3D half: the mat lying on the hall's floor in front of the camera.
    ASSERT_TRUE(areaMove(half + half / 2, area.height - 20));
    ASSERT_GE(gui.Screenshot(), 0);
    ASSERT_TRUE(gui.KeyDown("Insert"));
    ASSERT_GE(gui.Screenshot(), 0);  // a frame saw Insert down
    ASSERT_TRUE(gui.KeyUp("Insert"));
    ASSERT_GE(gui.Screenshot(), 0);

    const std::string path = gui.File("DEMO1.MAP");
    ASSERT_TRUE(GuiSession::Poll([&] {
        gui.Key("ctrl+s");
        return GuiSession::FileWait(path, 0.5) != 0;
    }));
    const MapLevel level = DemoArchive_Level1();
    const Bytes saved = Fixture_FileRead(path);
    const int sectors = Fixture_U16At(saved, MAP_HEADER_BYTES);
    ASSERT_EQ(sectors, static_cast<int>(level.sectors.size()));
    for (int s = 0; s < sectors; ++s) {
        EXPECT_EQ(Fixture_I32At(saved, MAP_HEADER_BYTES + 2 + MAP_SECTOR_BYTES * s + 8), level.sectors[s].floorZ) << s;
    }
    const size_t wallsAt = MAP_HEADER_BYTES + 2 + MAP_SECTOR_BYTES * sectors;
    const size_t spritesAt = wallsAt + 2 + MAP_WALL_BYTES * Fixture_U16At(saved, wallsAt) + 2;
    ASSERT_EQ(Fixture_U16At(saved, spritesAt - 2), static_cast<int>(level.sprites.size()));
    for (size_t i = 0; i < level.sprites.size(); ++i) {
        const int32_t z = Fixture_I32At(saved, spritesAt + MAP_SPRITE_BYTES * i + 8);
        // The hall's mat (sprite 3) rises by the floor's step of 8 units; no other sprite moves.
        EXPECT_EQ(z, level.sprites[i].z - (i == 3 ? 8 * 256 : 0)) << i;
    }
    int status = -1;
    EXPECT_TRUE(gui.Key("ctrl+x") && gui.ExitWait(&status) && status == 0);
}
