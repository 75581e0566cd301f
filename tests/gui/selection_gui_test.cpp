// Selecting and moving many rooms in the real program under X: a Shift+drag box over the demo
// level in the 2D view selects its rooms (drawn pink), a drag of one of their corners moves all of
// them, and Undo puts them back; the saved levels tell.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/demo_archive.h"
#include "common/fixture_bytes.h"
#include "support/gui_session.h"

namespace {

constexpr size_t MAP_COUNTS_AT = 20;  // the sector count follows the 20-byte header
constexpr size_t SECTOR_BYTES = 40;
constexpr size_t WALL_BYTES = 32;
constexpr size_t SPRITE_BYTES = 44;
constexpr int MENU_ATTEMPTS = 3;      // menu key sequences tried before giving up
constexpr int ZOOM_NOTCHES = 4;       // the wheel turned towards the user: the whole level in view
constexpr int DRAG_PIXELS = 64;       // how far the grabbed corner is dragged, to the right
constexpr int SQUARE_HALF = 3;        // pixels from a point to the sides of its square

struct Point {
    int32_t x, z;  // MAP units
};

// The wall points and the sprite positions of a saved level, in file order.
std::vector<Point> SavedPoints(const std::string& path, int* sectors) {
    Bytes bytes = Fixture_FileRead(path);
    std::vector<Point> points;
    size_t at = MAP_COUNTS_AT;
    *sectors = Fixture_U16At(bytes, at);
    at += 2 + static_cast<size_t>(*sectors) * SECTOR_BYTES;
    int walls = Fixture_U16At(bytes, at);
    at += 2;
    for (int w = 0; w < walls; ++w, at += WALL_BYTES) points.push_back({Fixture_I32At(bytes, at), Fixture_I32At(bytes, at + 4)});
    int sprites = Fixture_U16At(bytes, at);
    at += 2;
    for (int s = 0; s < sprites; ++s, at += SPRITE_BYTES) {
        points.push_back({Fixture_I32At(bytes, at), Fixture_I32At(bytes, at + 4)});
    }
    return points;
}

struct Shot {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bgr;  // rows bottom first
    // The pixel at (x, y) from the top-left is (r, g, b).
    bool Is(int x, int y, int r, int g, int b) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return false;
        size_t at = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        return bgr[at] == b && bgr[at + 1] == g && bgr[at + 2] == r;
    }
    int Count(int r, int g, int b) const {
        int count = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) count += Is(x, y, r, g, b) ? 1 : 0;
        }
        return count;
    }
};

int ShotTake(GuiSession& gui, Shot* shot) {
    const int number = gui.Screenshot();
    return number >= 0 && GuiSession::BmpRead(gui.ScreenshotPath(number), &shot->width, &shot->height, &shot->bgr);
}

bool Green(const Shot& s, int x, int y) { return s.Is(x, y, 0, 255, 0); }

TEST(SelectionGui, ABoxOverTheDemoLevelSelectsItsRoomsADragMovesThemAllAndUndoPutsThemBack) {
    if (!GuiSession::SkipReason().empty()) GTEST_SKIP() << GuiSession::SkipReason();
    GuiSession gui;
    GuiGeometry window = {};
    GuiGeometry area = {};
    const unsigned long main = gui.DemoLevelOpen(&window, &area);
    ASSERT_NE(main, 0ul) << gui.Output();
    const int left = area.x - window.x;  // the drawing area in the main window
    const int top = area.y - window.y;
    const int cx = left + area.width / 2;
    const int cy = top + area.height / 2;

    // The edit view through View > Edit Mode, seen in a screenshot (the grid is grey).
    bool edit = false;
    for (int attempt = 0; attempt < MENU_ATTEMPTS && !edit; ++attempt) {
        gui.MouseMove(main, cx, top - 8);
        gui.Key("alt+v");
        gui.Key("e");
        edit = GuiSession::Poll([&] {
                   Shot shot;
                   return ShotTake(gui, &shot) && shot.Count(128, 128, 128) > shot.width * shot.height / 40;
               }, 5.0) == 1;
        if (!edit) gui.Key("Escape");
    }
    ASSERT_TRUE(edit);
    gui.MouseMove(main, cx, cy);
    for (int notch = 0; notch < ZOOM_NOTCHES; ++notch) ASSERT_TRUE(gui.Click(main, cx, cy, 5));
    Shot shot;
    ASSERT_TRUE(ShotTake(gui, &shot));  // a frame has zoomed out
    ASSERT_EQ(shot.Count(255, 128, 204), 0);

    // Shift+drag from the area's corner, where nothing lies, to the opposite one.
    ASSERT_TRUE(gui.KeyDown("shift"));
    gui.MouseMove(main, left + 2, top + 2);
    ASSERT_TRUE(gui.MouseDown(1));
    ASSERT_TRUE(ShotTake(gui, &shot));
    gui.MouseMove(main, left + area.width - 3, top + area.height - 3);
    ASSERT_TRUE(ShotTake(gui, &shot));
    ASSERT_TRUE(gui.MouseUp(1));
    ASSERT_TRUE(ShotTake(gui, &shot));
    ASSERT_TRUE(gui.KeyUp("shift"));
    EXPECT_GT(shot.Count(255, 128, 204), 100) << "the selected rooms are drawn pink";

    // Back to the first zoom, where points show as green squares: one of them is grabbed.
    for (int notch = 0; notch < ZOOM_NOTCHES; ++notch) ASSERT_TRUE(gui.Click(main, cx, cy, 4));
    ASSERT_TRUE(ShotTake(gui, &shot));
    int grabX = -1;
    int grabY = -1;
    for (int y = DRAG_PIXELS; y < shot.height - DRAG_PIXELS && grabX < 0; ++y) {
        for (int x = DRAG_PIXELS; x < shot.width - 2 * DRAG_PIXELS && grabX < 0; ++x) {
            if (Green(shot, x, y - SQUARE_HALF) && Green(shot, x, y + SQUARE_HALF) && Green(shot, x - SQUARE_HALF, y) &&
                Green(shot, x + SQUARE_HALF, y) && !Green(shot, x, y)) {
                grabX = x;
                grabY = y;
            }
        }
    }
    ASSERT_GE(grabX, 0) << "no point square in view " << shot.Count(0, 255, 0) << " " << shot.width;
    gui.MouseMove(main, left + grabX, top + grabY);
    ASSERT_TRUE(ShotTake(gui, &shot));
    ASSERT_TRUE(gui.MouseDown(1));
    ASSERT_TRUE(ShotTake(gui, &shot));
    gui.MouseMove(main, left + grabX + DRAG_PIXELS / 2, top + grabY);
    ASSERT_TRUE(ShotTake(gui, &shot));
    gui.MouseMove(main, left + grabX + DRAG_PIXELS, top + grabY);
    ASSERT_TRUE(ShotTake(gui, &shot));
    ASSERT_TRUE(gui.MouseUp(1));
    ASSERT_TRUE(ShotTake(gui, &shot));

    // Saved moved, then undone and saved again: every point and sprite of the first save lies
    // one offset to the right of the second's.
    const std::string path = gui.File("DEMO1.MAP");
    gui.Key("ctrl+s");
    ASSERT_TRUE(GuiSession::FileWait(path)) << gui.Output();
    Bytes moved;
    ASSERT_TRUE(GuiSession::Poll([&] {
        moved = Fixture_FileRead(path);
        return moved.size() > MAP_COUNTS_AT + 2 && Fixture_U16At(moved, MAP_COUNTS_AT) == DEMO1_SECTORS;
    })) << gui.Output();
    int sectors = 0;
    const std::vector<Point> after = SavedPoints(path, &sectors);
    gui.Key("ctrl+z");
    ASSERT_TRUE(ShotTake(gui, &shot));
    gui.Key("ctrl+s");
    ASSERT_TRUE(GuiSession::Poll([&] { return !(Fixture_FileRead(path) == moved); })) << gui.Output();
    const std::vector<Point> before = SavedPoints(path, &sectors);
    EXPECT_EQ(sectors, DEMO1_SECTORS);
    ASSERT_EQ(after.size(), before.size());
    ASSERT_FALSE(before.empty());
    const int32_t dx = after[0].x - before[0].x;
    const int32_t dz = after[0].z - before[0].z;
    EXPECT_GT(dx, 0);
    EXPECT_EQ(dz, 0);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].x - before[i].x, dx) << "point " << i;
        EXPECT_EQ(after[i].z - before[i].z, dz) << "point " << i;
    }
    gui.ExitDiscarding(main);
}

}  // namespace
