// Find, Go To, Tags and the Texture Browser in the real program under X, driven by xdotool, on a
// level of three rooms far apart: Find by texture with Replace all and Ctrl+S writes the new tile
// into the file; Go To and a line of Tags each centre the 2D view on the room they name, whose
// first wall is highlighted there; a wall clicked in the 3D view takes the tile typed into the
// Texture Browser, and the saved file holds it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/fixture_bytes.h"
#include "common/fixture_map.h"
#include "support/gui_session.h"

namespace {

constexpr int32_t MAP_PER_WORLD = 16;   // MAP units per horizontal world unit
constexpr int MENU_ATTEMPTS = 3;        // menu key sequences tried before giving up
constexpr int ROOM_SIZE = 256;          // rooms 0 and 1, world units
constexpr int WIDE_WIDTH = 384;         // room 2, world units
constexpr int WIDE_DEPTH = 192;
constexpr int ROOM_SPACING = 2048;      // between the rooms' west walls, world units: one room in view at a time
constexpr int FOUND_TILE = 7;           // the tile of room 1's walls
constexpr int REPLACED_TILE = 9;
constexpr int BROWSED_TILE = 14;        // a tile of the demo archive no wall of the level has
constexpr int WALL_TILE_OFFSET = 16;    // of the tile in a wall record: x, y, three links and the stat before it
constexpr int BAND_HALF_WIDTH = 100;    // pixels left and right of the view's middle column
constexpr int BAND_HALF_HEIGHT = 2;     // pixels above and below the row of a gone-to room's first wall

// Three rooms at x 0, 2048 and 4096: two of 256 x 256, then one of 384 x 192, so that its first
// wall lies 96 pixels above the middle of a view centred on it (128 for the others). Room 1's
// walls carry tile 7, room 2 lotag 25; the start at (128, 200) in room 0.
MapLevel Rooms() {
    MapLevel level;
    for (int room = 0; room < 3; room++) {
        int32_t x = room * ROOM_SPACING * MAP_PER_WORLD;
        int32_t width = (room == 2 ? WIDE_WIDTH : ROOM_SIZE) * MAP_PER_WORLD;
        int32_t depth = (room == 2 ? WIDE_DEPTH : ROOM_SIZE) * MAP_PER_WORLD;
        MapSector sector;
        sector.loTag = room == 2 ? 25 : 0;
        MapWall wall;
        wall.tile = room == 1 ? FOUND_TILE : 0;
        MapFixture_SectorAdd(&level, sector, {{x, 0}, {x + width, 0}, {x + width, depth}, {x, depth}}, {}, wall);
    }
    level.startX = 128 * MAP_PER_WORLD;
    level.startY = 200 * MAP_PER_WORLD;
    level.startZ = -32 * 256;
    return level;
}

int WallTileRead(const Bytes& file, const MapLevel& level, size_t wall) {
    size_t at = MapFixture_WallOffset(level, wall) + WALL_TILE_OFFSET;
    return at + 2 <= file.size() ? static_cast<int16_t>(file[at] | (file[at + 1] << 8)) : -1;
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
    // Pure blue, a highlighted wall, along the row `above` pixels above the middle (rows run
    // bottom first): where a room's first wall lies with the camera in the room's middle at zoom 1.
    int FirstWallBlue(int above = WIDE_DEPTH / 2) const {
        int row = height / 2 + above;
        return Count(width / 2 - BAND_HALF_WIDTH, row - BAND_HALF_HEIGHT, width / 2 + BAND_HALF_WIDTH,
                     row + BAND_HALF_HEIGHT, 0, 0, 255);
    }
    bool EditView() const { return width > 0 && Count(0, 0, width - 1, height - 1, 128, 128, 128) > width * height / 40; }
};

class FindGui : public ::testing::Test {
protected:
    GuiSession gui;
    unsigned long main = 0;
    MapLevel level = Rooms();

    void SetUp() override {
        if (!GuiSession::SkipReason().empty()) GTEST_SKIP() << GuiSession::SkipReason();
        ASSERT_TRUE(gui.DemoArchiveWrite());
        ASSERT_TRUE(gui.ConfigWrite(0, gui.File("demo.grp")));
        ASSERT_TRUE(Fixture_FileWrite(gui.File("ROOMS.MAP"), MapFixture_Build(level)));
        ASSERT_TRUE(gui.Start({"--grp", gui.File("demo.grp"), gui.File("ROOMS.MAP")}));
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

    // The 2D view, centred on the start in room 0: no first wall lies on either band.
    void EditViewEnter() {
        ASSERT_TRUE(MenuChoose("alt+v", "e", [&] { return Screenshot().EditView(); }));
        EXPECT_EQ(Screenshot().FirstWallBlue(), 0);
        EXPECT_EQ(Screenshot().FirstWallBlue(ROOM_SIZE / 2), 0);
    }
};

TEST_F(FindGui, WallsFoundByTextureAndReplacedAreSavedWithTheNewTile) {
    unsigned long find = 0;
    for (int attempt = 0; attempt < MENU_ATTEMPTS && find == 0; ++attempt) {
        gui.Focus(main);
        gui.Key("ctrl+f");
        find = gui.WindowWait("Find", 5.0);
    }
    ASSERT_NE(find, 0ul);
    ASSERT_TRUE(gui.Focus(find));
    // The value box has the keyboard; Enter searches, Tab goes to the replacement, Enter there
    // replaces in every result.
    gui.Type(std::to_string(FOUND_TILE));
    gui.Key("Return");
    gui.Key("Tab");
    gui.Type(std::to_string(REPLACED_TILE));
    gui.Key("Return");
    gui.Key("ctrl+s");
    Bytes saved;
    auto tiles = [&] {
        std::vector<int> all;
        for (size_t w = 0; w < level.walls.size(); w++) all.push_back(WallTileRead(saved, level, w));
        return all;
    };
    const std::vector<int> expected = {0, 0, 0, 0, REPLACED_TILE, REPLACED_TILE, REPLACED_TILE, REPLACED_TILE, 0, 0, 0, 0};
    EXPECT_TRUE(GuiSession::Poll([&] {
        saved = Fixture_FileRead(gui.File("ROOMS.MAP"));
        return tiles() == expected;
    })) << gui.Output();
    EXPECT_EQ(saved.size(), MapFixture_Build(level).size());
}

TEST_F(FindGui, AWallPickedIn3DTakesTheTileChosenInTheTextureBrowser) {
    // A click in the middle of the 3D view picks the wall ahead of the start.
    GuiGeometry window, area;
    ASSERT_TRUE(gui.Geometry(main, &window));
    ASSERT_TRUE(gui.AreaGeometry(main, &area));
    gui.MouseMove(main, area.x - window.x + area.width / 2, area.y - window.y + area.height / 2);
    gui.MouseDown(1);
    Screenshot();  // a frame saw the button down
    gui.MouseUp(1);
    unsigned long browser = 0;
    for (int attempt = 0; attempt < MENU_ATTEMPTS && browser == 0; ++attempt) {
        gui.Focus(main);
        gui.Key("ctrl+t");
        browser = gui.WindowWait("Texture Browser", 5.0);
    }
    ASSERT_NE(browser, 0ul);
    ASSERT_TRUE(gui.Focus(browser));
    // The grid has the keyboard: the number jumps to the tile, Enter applies it.
    gui.Type(std::to_string(BROWSED_TILE));
    gui.Key("Return");
    gui.Key("ctrl+s");
    int browsed = 0;
    EXPECT_TRUE(GuiSession::Poll([&] {
        Bytes saved = Fixture_FileRead(gui.File("ROOMS.MAP"));
        browsed = 0;
        for (size_t w = 0; w < level.walls.size(); w++) browsed += WallTileRead(saved, level, w) == BROWSED_TILE;
        return browsed == 1;
    })) << "walls with the tile: " << browsed << "\n" << gui.Output();
}

TEST_F(FindGui, GoToASectorCentresTheEditViewOnIt) {
    EditViewEnter();
    unsigned long dialog = 0;
    ASSERT_TRUE(MenuChoose("alt+e", "g", [&] { return (dialog = gui.WindowWait("Go To", 0.5)) != 0; }));
    ASSERT_TRUE(gui.Focus(dialog));
    gui.Type("2");
    gui.Key("Return");
    EXPECT_TRUE(gui.WindowGoneWait(dialog));
    Shot shot;
    EXPECT_TRUE(GuiSession::Poll([&] { return (shot = Screenshot()).FirstWallBlue() > BAND_HALF_WIDTH; }))
        << "blue pixels on the band: " << shot.FirstWallBlue();
}

TEST_F(FindGui, ALineOfTheTagsWindowGoesToTheTaggedSector) {
    EditViewEnter();
    unsigned long tags = 0;
    ASSERT_TRUE(MenuChoose("alt+w", "t", [&] { return (tags = gui.WindowWait("Tags", 0.5)) != 0; }));
    // Opening the window goes nowhere; its list has the keyboard, its cursor on the one line,
    // "Lotag 25: sector 2", which Enter chooses.
    EXPECT_EQ(Screenshot().FirstWallBlue(), 0);
    ASSERT_TRUE(gui.Focus(tags));
    gui.Key("Return");
    Shot shot;
    EXPECT_TRUE(GuiSession::Poll([&] { return (shot = Screenshot()).FirstWallBlue() > BAND_HALF_WIDTH; }))
        << "blue pixels on the band: " << shot.FirstWallBlue();
}

}  // namespace
