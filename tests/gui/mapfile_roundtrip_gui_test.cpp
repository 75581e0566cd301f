// The real program keeps what a mapper made: a level carrying every value the library rounds,
// narrows or does not interpret, opened, looked at all around in 3D and saved under a new name
// with Save as, comes out byte for byte as it went in.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "common/demo_tiles.h"
#include "common/fixture_bytes.h"
#include "support/fixture_lossylevel.h"
#include "support/gui_session.h"

namespace {

constexpr double TURN_SECONDS = 2.5;  // Left held this long turns the camera well past a full turn

std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(MapFileRoundTripGui, ALevelOpenedTurnedAroundAndSavedAsIsWrittenByteForByte) {
    if (!GuiSession::SkipReason().empty()) GTEST_SKIP() << GuiSession::SkipReason();
    GuiSession gui;
    LossyLevelOptions options;
    options.seed = 23;
    options.rooms = 9;
    options.tiles = DEMO_TILE_COUNT;
    MapLevel level = LossyLevel_Build(options);
    level.startSector = 0;  // the camera starts in a room, so turning draws the sprites
    const Bytes original = MapFixture_Build(level);
    ASSERT_EQ(Fixture_FileWrite(gui.File("LOSSY.MAP"), original), 1);
    ASSERT_TRUE(gui.DemoArchiveWrite());
    ASSERT_TRUE(gui.ConfigWrite(0, gui.File("demo.grp")));
    ASSERT_TRUE(gui.Start({"LOSSY.MAP"}));
    unsigned long main = gui.MainWindowWait();
    ASSERT_NE(main, 0u) << gui.Output();
    ASSERT_TRUE(gui.Focus(main));

    const int before = gui.Screenshot();
    ASSERT_GE(before, 0) << gui.Output();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(gui.KeyHold("Left", [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > TURN_SECONDS;
    }));
    ASSERT_TRUE(gui.KeyHold("End", [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > TURN_SECONDS + 0.5;
    }));
    const int after = gui.Screenshot();
    ASSERT_GE(after, 0) << gui.Output();
    EXPECT_NE(FileBytes(gui.ScreenshotPath(before)), FileBytes(gui.ScreenshotPath(after)));  // the view turned

    ASSERT_TRUE(gui.Key("alt+f"));
    ASSERT_TRUE(gui.Key("a"));
    unsigned long dialog = gui.WindowWait("Save as");
    ASSERT_NE(dialog, 0u) << gui.Output();
    ASSERT_TRUE(gui.Focus(dialog));
    ASSERT_TRUE(gui.Key("ctrl+a"));
    ASSERT_TRUE(gui.Type(gui.File("SAVED.MAP")));
    ASSERT_TRUE(gui.Key("Return"));
    ASSERT_TRUE(GuiSession::FileWait(gui.File("SAVED.MAP"))) << gui.Output();
    ASSERT_TRUE(GuiSession::Poll([&] { return FileBytes(gui.File("SAVED.MAP")).size() == original.size(); }));
    EXPECT_TRUE(FileBytes(gui.File("SAVED.MAP")) == original) << gui.Output();
    int status = -1;
    EXPECT_TRUE(gui.ExitDiscarding(main, &status)) << gui.Output();
}

}  // namespace
