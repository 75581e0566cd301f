// The 2D editor in the real program under X, driven by xdotool: switch to the edit mode through
// the menu, draw and split sectors with the mouse and Space, save, and read the level file the
// program wrote; walk into a new sector in 3D and see in the edit view where the camera is;
// pan with the right button, held still and dragged.
// Every wait is a bounded poll; frame keys are held across a screenshot, which proves a frame
// saw them.
#include <gtest/gtest.h>

#include <cmath>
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
constexpr int MENU_ATTEMPTS = 3;      // menu key sequences tried before giving up

// The sectors and walls of a saved level, as the file has them.
struct SavedWall {
    int32_t x, z;
    int nextPoint, nextWall, nextSector;
};
struct SavedSector {
    int firstWall, numWalls;
};
struct SavedLevel {
    std::vector<SavedSector> sectors;
    std::vector<SavedWall> walls;
};

SavedLevel SavedLevelRead(const std::string& path) {
    Bytes bytes = Fixture_FileRead(path);
    SavedLevel level;
    size_t at = MAP_COUNTS_AT;
    int sectors = Fixture_U16At(bytes, at);
    at += 2;
    for (int s = 0; s < sectors; ++s, at += SECTOR_BYTES) {
        level.sectors.push_back({Fixture_I16At(bytes, at), Fixture_I16At(bytes, at + 2)});
    }
    int walls = Fixture_U16At(bytes, at);
    at += 2;
    for (int w = 0; w < walls; ++w, at += WALL_BYTES) {
        level.walls.push_back({Fixture_I32At(bytes, at), Fixture_I32At(bytes, at + 4), Fixture_I16At(bytes, at + 8),
                               Fixture_I16At(bytes, at + 10), Fixture_I16At(bytes, at + 12)});
    }
    return level;
}

struct Shot {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bgr;  // rows bottom first
    bool Is(int x, int y, int r, int g, int b) const {
        size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        return x >= 0 && y >= 0 && x < width && y < height && bgr[at] == b && bgr[at + 1] == g && bgr[at + 2] == r;
    }
    // The pixel at (x, y) from the top-left, packed; 0 outside.
    uint32_t At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        size_t at = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        return 0x1000000u | static_cast<uint32_t>(bgr[at] << 16 | bgr[at + 1] << 8 | bgr[at + 2]);
    }
    int Count(int r, int g, int b) const {
        int count = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) count += Is(x, y, r, g, b) ? 1 : 0;
        }
        return count;
    }
};

class EditModeGui : public ::testing::Test {
protected:
    GuiSession gui;
    unsigned long main = 0;
    GuiGeometry window = {};
    GuiGeometry area = {};

    void SetUp() override {
        if (!GuiSession::SkipReason().empty()) GTEST_SKIP() << GuiSession::SkipReason();
        main = gui.DemoLevelOpen(&window, &area);
        ASSERT_NE(main, 0ul) << gui.Output();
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

    // The edit view: the grey grid covers a good part of the view at zoom 1, even where the
    // highlighted sector tints it.
    static bool EditViewShown(const Shot& shot) {
        return shot.width > 0 && shot.Count(128, 128, 128) > shot.width * shot.height / 40;
    }

    // A View menu item by its mnemonic, until the view the item chooses shows.
    bool ViewChoose(const std::string& mnemonic, bool editView) {
        bool shown = false;
        for (int attempt = 0; attempt < MENU_ATTEMPTS && !shown; ++attempt) {
            gui.MouseMove(main, area.x - window.x + area.width / 2, area.y - window.y - 8);  // over the menu bar
            gui.Key("alt+v");
            gui.Key(mnemonic);
            shown = GuiSession::Poll([&] { return EditViewShown(Screenshot()) == editView; }, 5.0) == 1;
            if (!shown) gui.Key("Escape");
        }
        return shown;
    }

    // Moves the cursor to the drawing-area pixel (x, y).
    void AreaMove(int x, int y) { gui.MouseMove(main, area.x - window.x + x, area.y - window.y + y); }

    // A frame key pressed over the drawing-area pixel (x, y), held until a frame saw it and
    // released until a frame saw that too.
    void FrameKey(const std::string& key, int x, int y) {
        AreaMove(x, y);
        Screenshot();
        gui.KeyDown(key);
        Screenshot();
        gui.KeyUp(key);
        Screenshot();
    }

    SavedLevel Save() {
        const std::string path = gui.File("DEMO1.MAP");
        gui.Key("ctrl+s");
        EXPECT_TRUE(GuiSession::FileWait(path)) << gui.Output();
        return SavedLevelRead(path);
    }
};

// The demo level starts the camera at (48, 128) in room 0, which spans (0, 0) to (256, 256).
constexpr int START_X = 48;
constexpr int START_Z = 128;

// The overlay's text lines (position, angle, sector, frame rate) sit above this row.
constexpr int OVERLAY_ROWS = 48;

// The share of the view below the overlay where after shows what before showed dx, dy pixels
// further right and down, i.e. the view's centre moved by that much.
double ShiftMatch(const Shot& before, const Shot& after, int dx, int dy) {
    long same = 0;
    long compared = 0;
    for (int y = OVERLAY_ROWS; y < after.height; ++y) {
        for (int x = 0; x < after.width; ++x) {
            int fromX = x + dx;
            int fromY = y + dy;
            if (fromX >= 0 && fromX < before.width && fromY >= OVERLAY_ROWS && fromY < before.height) {
                ++compared;
                same += before.At(fromX, fromY) == after.At(x, y) ? 1 : 0;
            }
        }
    }
    return compared > 0 ? static_cast<double>(same) / static_cast<double>(compared) : 0.0;
}

TEST_F(EditModeGui, ATriangleDrawnAwayFromTheLevelIsSavedAsOneMoreSectorOfThreeWalls) {
    ASSERT_TRUE(ViewChoose("e", true));
    // Zoomed out below 1 the point squares are no longer drawn.
    gui.KeyDown("Prior");
    EXPECT_TRUE(GuiSession::Poll([&] { return Screenshot().Count(0, 255, 0) == 0; }));
    gui.KeyUp("Prior");
    Screenshot();

    // Left of the level at any zoom from 1 down to the smallest: 50 pixels are 50 units or more.
    const int cx = area.width / 2;
    const int cy = area.height / 2;
    const int points[][2] = {{cx - 120, cy - 90}, {cx - 70, cy - 90}, {cx - 120, cy - 40}, {cx - 120, cy - 90}};
    for (const auto& p : points) FrameKey("space", p[0], p[1]);

    SavedLevel level = Save();
    ASSERT_EQ(level.sectors.size(), static_cast<size_t>(DEMO1_SECTORS + 1));
    const SavedSector& made = level.sectors.back();
    EXPECT_EQ(made.numWalls, 3);
    EXPECT_EQ(static_cast<size_t>(made.firstWall + made.numWalls), level.walls.size());
    for (int w = made.firstWall; w < made.firstWall + made.numWalls; ++w) {
        EXPECT_EQ(level.walls[static_cast<size_t>(w)].nextWall, -1);
        EXPECT_LT(level.walls[static_cast<size_t>(w)].x, 0);  // left of the level
    }
}

TEST_F(EditModeGui, ARoomSplitByAPathBecomesTwoSectorsAndTheCameraWalksIntoOne) {
    ASSERT_TRUE(ViewChoose("e", true));
    // From room 0's point (64, 0) to its point (0, 256), west of the camera, at zoom 1.
    const int cx = area.width / 2;
    const int cy = area.height / 2;
    FrameKey("space", cx + (64 - START_X), cy + (0 - START_Z));
    FrameKey("space", cx + (0 - START_X), cy + (256 - START_Z));

    SavedLevel level = Save();
    ASSERT_EQ(level.sectors.size(), static_cast<size_t>(DEMO1_SECTORS + 1));
    const SavedSector& a = level.sectors[level.sectors.size() - 2];
    const SavedSector& b = level.sectors.back();
    int shared = 0;
    for (int w = a.firstWall; w < a.firstWall + a.numWalls; ++w) {
        const SavedWall& wall = level.walls[static_cast<size_t>(w)];
        if (wall.nextSector == static_cast<int>(level.sectors.size()) - 1) {
            ASSERT_GE(wall.nextWall, b.firstWall);
            ASSERT_LT(wall.nextWall, b.firstWall + b.numWalls);
            EXPECT_EQ(level.walls[static_cast<size_t>(wall.nextWall)].nextWall, w);
            ++shared;
        }
    }
    EXPECT_EQ(shared, 1);

    // In 3D, back away west (the camera faces east) through the path until the west wall
    // stops it: the floor in front of the camera then no longer changes.
    ASSERT_TRUE(ViewChoose("3", false));
    auto floorRows = [](const Shot& shot) {
        return std::vector<uint8_t>(shot.bgr.begin(), shot.bgr.begin() + shot.bgr.size() / 4);
    };
    const std::vector<uint8_t> before = floorRows(Screenshot());
    std::vector<uint8_t> last = before;
    bool moved = false;
    gui.KeyDown("Down");
    bool stopped = GuiSession::Poll([&] {
        std::vector<uint8_t> now = floorRows(Screenshot());
        bool still = moved && now == last;
        moved = moved || now != before;
        last = now;
        return still;
    });
    gui.KeyUp("Down");
    EXPECT_TRUE(stopped);

    // The edit view is centred on the camera: the path (a red line at x = 32 on the camera's
    // row) is now just right of the centre, so the camera stands in the western part.
    ASSERT_TRUE(ViewChoose("e", true));
    Shot shot = Screenshot();
    const int row = shot.height - 1 - shot.height / 2;  // the centre row, bottom-up
    int red = -1;
    for (int x = shot.width / 2 + 1; x < shot.width / 2 + 48 && red < 0; ++x) {
        if (shot.Is(x, row, 255, 0, 0) || shot.Is(x, row - 1, 255, 0, 0) || shot.Is(x, row + 1, 255, 0, 0)) red = x;
    }
    EXPECT_GE(red, 0) << "no two-sided path just east of the camera";
}

// At zoom 1 a pixel is a unit. Pressing the right button centres the point under the cursor;
// held still, the view then stays put over many frames; a drag by some pixels moves the centre
// by as many units. Only the cursor highlight and the camera's mark may differ from the shift.
TEST_F(EditModeGui, TheRightButtonHeldStillKeepsTheViewAndADragMovesItByTheDragsPixels) {
    constexpr double SHIFTED = 0.99;  // share of the view that must show the shift
    ASSERT_TRUE(ViewChoose("e", true));
    const int cx = area.width / 2;
    const int cy = area.height / 2;
    // All points involved lie in room 0, so the highlighted sector stays the same.
    AreaMove(cx + 60, cy + 40);
    const Shot before = Screenshot();
    ASSERT_LT(ShiftMatch(before, before, 60, 40), SHIFTED) << "the view would not show a shift";

    ASSERT_TRUE(gui.MouseDown(3));
    Shot held;
    bool centred = GuiSession::Poll([&] {
        held = Screenshot();
        return ShiftMatch(before, held, 60, 40) >= SHIFTED;
    });
    int stillFrames = 0;
    for (int i = 0; centred && i < 3; ++i) stillFrames += ShiftMatch(held, Screenshot(), 0, 0) == 1.0 ? 1 : 0;

    AreaMove(cx + 40, cy + 30);  // from the centre, where the press left the cursor
    Shot dragged;
    bool moved = centred && GuiSession::Poll([&] {
        dragged = Screenshot();
        return ShiftMatch(held, dragged, 40, 30) >= SHIFTED;
    });
    int restFrames = 0;
    for (int i = 0; moved && i < 3; ++i) restFrames += ShiftMatch(dragged, Screenshot(), 0, 0) == 1.0 ? 1 : 0;
    gui.MouseUp(3);

    EXPECT_TRUE(centred) << "the press did not centre the point under the cursor and stay there";
    EXPECT_EQ(stillFrames, 3) << "the view drifted while the button was held still";
    EXPECT_TRUE(moved) << "a drag of 40, 30 pixels did not move the view by 40, 30 units";
    EXPECT_EQ(restFrames, 3) << "the view drifted after the drag";
}

}  // namespace

// Two notches of the wheel away from the user zoom the 2D view in by 1.25 twice towards the
// pointer: each white wall pixel near the pointer afterwards lies on a white wall pixel before,
// scaled down about the pointer (and not about the view's centre).
TEST_F(EditModeGui, TheWheelZoomsTowardsThePointer) {
    ASSERT_TRUE(ViewChoose("e", true));
    const int px = area.width / 2 + 120;
    const int py = area.height / 2 - 90;
    AreaMove(px - 1, py);
    AreaMove(px, py);
    const Shot before = Screenshot();
    ASSERT_GT(before.width, 0);
    constexpr double ZOOM = 1.25 * 1.25;
    constexpr int REACH = 60;  // pixels around the pointer compared
    // Of the white pixels near (cx, cy) in after, the share found white before at the point
    // scaled down about (cx, cy), within a pixel.
    auto matched = [&](const Shot& after, int cx, int cy, int* white) {
        int found = 0;
        *white = 0;
        for (int y = py - REACH; y <= py + REACH; ++y) {
            for (int x = px - REACH; x <= px + REACH; ++x) {
                if (!after.Is(x, after.height - 1 - y, 255, 255, 255)) continue;
                *white += 1;
                const int bx = static_cast<int>(std::lround(cx + (x - cx) / ZOOM));
                const int by = static_cast<int>(std::lround(cy + (y - cy) / ZOOM));
                int near = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) near = near || before.Is(bx + dx, before.height - 1 - (by + dy), 255, 255, 255);
                }
                found += near;
            }
        }
        return *white > 0 ? static_cast<double>(found) / *white : 0.0;
    };
    ASSERT_TRUE(gui.Click(main, area.x - window.x + px, area.y - window.y + py, 4));
    ASSERT_TRUE(gui.Click(main, area.x - window.x + px, area.y - window.y + py, 4));
    int white = 0;
    Shot after;
    EXPECT_TRUE(GuiSession::Poll([&] {
        after = Screenshot();
        return matched(after, px, py, &white) > 0.9 && white > 20;
    }, 10.0)) << "white pixels " << white << ", matched " << matched(after, px, py, &white);
    int whiteCentre = 0;
    EXPECT_LT(matched(after, area.width / 2, area.height / 2, &whiteCentre), 0.5);  // not zoomed about the centre
}
