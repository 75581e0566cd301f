// The Texture Picker grid: list placement, scroll range, moves, clicks, thumbnails and painting.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "dialogs/texturepicker.h"

namespace {

// A list of count entries whose tile numbers are 1000 + index, so tiles and indices differ.
std::vector<int> Tiles(int count) {
    std::vector<int> tiles(static_cast<size_t>(count));
    std::iota(tiles.begin(), tiles.end(), 1000);
    return tiles;
}

void ListSet(const std::vector<int>& tiles, int selected) {
    TexturePicker_Reset();
    TileList list = {tiles.data(), static_cast<int>(tiles.size()), selected};
    TexturePicker_ListSet(&list);
}

}  // namespace

TEST(EditorTexturePicker, AListIsPlacedWithItsSelectionInTheTopRowUnlessTheListEndsSooner) {
    struct Case {
        int count, selected;
        int top, enabled, range;
    };
    static const Case cases[] = {
        {5, 3, 0, 0, 0},       // one row, no scroll bar
        {100, 95, 66, 1, 11},  // r = 15 is past m = 11
        {100, 40, 36, 1, 11},  // row 6 fits: it becomes the top row
        {36, 35, 0, 0, 0},     // exactly one view: no hidden first row behind a disabled scroll bar
        {37, 36, 6, 1, 1},     // m = 6 - 5 = 1, r = 6 > 1
        {37, 5, 0, 1, 1},
        {9216, 500, 498, 1, 1531},
        {0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<int> tiles = Tiles(c.count);
        ListSet(tiles, c.selected);
        PickerScroll scroll;
        TexturePicker_ScrollGet(&scroll);
        SCOPED_TRACE(testing::Message() << "count " << c.count << " selected " << c.selected);
        EXPECT_EQ(TexturePicker_TopGet(), c.top);
        EXPECT_EQ(TexturePicker_SelectedGet(), c.selected);
        EXPECT_EQ(scroll.enabled, c.enabled);
        EXPECT_EQ(scroll.range, c.range);
        EXPECT_EQ(scroll.position, c.top / 6);
    }
}

TEST(EditorTexturePicker, OKGivesTheSelectedTileNumberAndAnEmptyListGivesNone) {
    std::vector<int> tiles = {7, 42, 9000};
    ListSet(tiles, 1);
    EXPECT_EQ(TexturePicker_SelectedTileGet(), 42);

    ListSet({}, 0);
    EXPECT_EQ(TexturePicker_SelectedTileGet(), -1);
    EXPECT_EQ(TexturePicker_Click(100, 100), 0);
    EXPECT_EQ(TexturePicker_MoveRight() + TexturePicker_MoveDown() + TexturePicker_MoveLeft() +
                  TexturePicker_MoveUp(),
              0);
    EXPECT_EQ(TexturePicker_SelectedTileGet(), -1);
}

TEST(EditorTexturePicker, MovesAreRefusedAtTheEndsOfTheList) {
    std::vector<int> tiles = Tiles(40);  // rows 0 .. 6, the last holding 36 .. 39
    ListSet(tiles, 39);
    EXPECT_EQ(TexturePicker_MoveRight(), 0);
    EXPECT_EQ(TexturePicker_MoveDown(), 0);
    EXPECT_EQ(TexturePicker_SelectedGet(), 39);

    ListSet(tiles, 33);  // 33 + 6 = 39 is an entry; 34 + 6 = 40 is not
    EXPECT_EQ(TexturePicker_MoveDown(), 1);
    EXPECT_EQ(TexturePicker_SelectedGet(), 39);
    ListSet(tiles, 34);
    EXPECT_EQ(TexturePicker_MoveDown(), 0);

    ListSet(tiles, 0);
    EXPECT_EQ(TexturePicker_MoveLeft(), 0);
    EXPECT_EQ(TexturePicker_MoveUp(), 0);
    ListSet(tiles, 5);
    EXPECT_EQ(TexturePicker_MoveUp(), 0);
    EXPECT_EQ(TexturePicker_SelectedGet(), 5);
}

TEST(EditorTexturePicker, MovesOutOfTheViewScrollItByOneRow) {
    std::vector<int> tiles = Tiles(100);
    ListSet(tiles, 0);
    for (int i = 0; i < 5; i++) EXPECT_EQ(TexturePicker_MoveDown(), 1);
    EXPECT_EQ(TexturePicker_SelectedGet(), 30);
    EXPECT_EQ(TexturePicker_TopGet(), 0);
    EXPECT_EQ(TexturePicker_MoveDown(), 1);  // row 6 is below the view
    EXPECT_EQ(TexturePicker_TopGet(), 6);
    for (int i = 0; i < 6; i++) EXPECT_EQ(TexturePicker_MoveRight(), 1);  // 42 is past the view 6 .. 41
    EXPECT_EQ(TexturePicker_SelectedGet(), 42);
    EXPECT_EQ(TexturePicker_TopGet(), 12);
    for (int i = 0; i < 31; i++) EXPECT_EQ(TexturePicker_MoveLeft(), 1);
    EXPECT_EQ(TexturePicker_SelectedGet(), 11);
    EXPECT_EQ(TexturePicker_TopGet(), 6);
    EXPECT_EQ(TexturePicker_MoveUp(), 1);
    EXPECT_EQ(TexturePicker_SelectedGet(), 5);
    EXPECT_EQ(TexturePicker_TopGet(), 0);
}

TEST(EditorTexturePicker, AClickSelectsTheCellUnderItClampedToTheList) {
    std::vector<int> tiles = Tiles(100);
    ListSet(tiles, 0);
    TexturePicker_ScrollTo(2);  // top 12
    struct Case {
        int x, y, selected;
    };
    static const Case cases[] = {
        {0, 0, 12},        // x taken as 5: column 0
        {423, 0, 17},      // x taken as 419: column 5
        {140, 69, 14},     // column 2, row 0
        {140, 70, 20},     // row 1
        {70, 350, 12 + 1 + 30},
        {0, 421, 12 + 36}, // below the sixth row: the entry one row below the view
        {0, -5, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "click " << c.x << ", " << c.y);
        EXPECT_EQ(TexturePicker_Click(c.x, c.y), 1);
        EXPECT_EQ(TexturePicker_SelectedGet(), c.selected);
    }
    std::vector<int> short40 = Tiles(40);
    ListSet(short40, 0);
    EXPECT_EQ(TexturePicker_Click(300, 421), 1);  // entry 40 + 4 does not exist: the last entry
    EXPECT_EQ(TexturePicker_SelectedGet(), 39);
    EXPECT_EQ(TexturePicker_SelectedTileGet(), 1039);
}

TEST(EditorTexturePicker, ScrollingFollowsTheThumbWithinTheRangeAndStopsAtTheEnds) {
    std::vector<int> tiles = Tiles(100);
    ListSet(tiles, 0);
    EXPECT_EQ(TexturePicker_ScrollUp(), 0);
    EXPECT_EQ(TexturePicker_ScrollTo(4), 1);
    EXPECT_EQ(TexturePicker_TopGet(), 24);
    EXPECT_EQ(TexturePicker_ScrollTo(4), 0);
    EXPECT_EQ(TexturePicker_ScrollTo(50), 1);  // clamped to the range 0 .. 11
    EXPECT_EQ(TexturePicker_TopGet(), 66);
    EXPECT_EQ(TexturePicker_ScrollDown(), 0);  // 66 >= 100 - 36
    EXPECT_EQ(TexturePicker_ScrollTo(-3), 1);
    EXPECT_EQ(TexturePicker_TopGet(), 0);
    EXPECT_EQ(TexturePicker_SelectedGet(), 0);  // scrolling leaves the selection

    std::vector<int> few = Tiles(20);
    ListSet(few, 0);
    EXPECT_EQ(TexturePicker_ScrollTo(1), 0);  // no scroll bar for a list that fits the view
    EXPECT_EQ(TexturePicker_ScrollDown(), 0);
}

TEST(EditorTexturePicker, ThumbnailsKeepSmallTilesAndBringTheLongerSideOfLargeOnesTo64) {
    struct Case {
        int width, height, thumbWidth, thumbHeight;
    };
    static const Case cases[] = {
        {128, 32, 64, 16}, {64, 64, 64, 64}, {65, 10, 64, 9}, {10, 65, 9, 64},
        {1, 1, 1, 1},      {0, 0, 0, 0},     {256, 256, 64, 64}, {4000, 1, 64, 0},
    };
    for (const Case& c : cases) {
        int w = -1;
        int h = -1;
        TexturePicker_ThumbnailSize(c.width, c.height, &w, &h);
        EXPECT_EQ(w, c.thumbWidth) << c.width << " x " << c.height;
        EXPECT_EQ(h, c.thumbHeight) << c.width << " x " << c.height;
    }
    // 128 x 32 samples every second column and row; 65 x 10 steps by 1.015625.
    EXPECT_EQ(TexturePicker_ThumbnailSource(128, 32, 3, 5), 32 * 6 + 10);
    EXPECT_EQ(TexturePicker_ThumbnailSource(65, 10, 63, 8), 10 * 63 + 8);
    EXPECT_EQ(TexturePicker_ThumbnailSource(65, 10, 62, 7), 10 * 62 + 7);
    EXPECT_EQ(TexturePicker_ThumbnailSource(30, 20, 4, 7), 20 * 4 + 7);
}

TEST(EditorTexturePicker, AThumbnailIsDrawnInPaletteColoursAndClippedToThePicture) {
    PaletteEntry palette[256] = {};
    for (int i = 0; i < 256; i++) palette[i] = PaletteEntry{static_cast<unsigned char>(i), 0, 7, 0};
    // 128 x 32, pixel (x, y) has index x: the thumbnail's column i shows index 2i.
    std::vector<unsigned char> pixels(128 * 32);
    for (int x = 0; x < 128; x++) {
        for (int y = 0; y < 32; y++) pixels[static_cast<size_t>(x * 32 + y)] = static_cast<unsigned char>(x);
    }
    const int side = 80;
    std::vector<unsigned char> rgb(side * side * 3, 1);
    TexturePicker_ThumbnailDraw(palette, pixels.data(), 128, 32, rgb.data(), side, side, 20, 10);
    auto at = [&](int x, int y) { return &rgb[static_cast<size_t>((y * side + x) * 3)]; };
    EXPECT_EQ(at(20 + 5, 10)[0], 7);    // red from the palette entry
    EXPECT_EQ(at(20 + 5, 10)[2], 10);   // blue is the index: column 5 shows source column 10
    EXPECT_EQ(at(20 + 59, 25)[2], 118);
    EXPECT_EQ(at(20 + 5, 26)[0], 1);    // below the 16 rows: untouched
    EXPECT_EQ(at(19, 10)[0], 1);        // left of it: untouched
    // The columns past the picture's edge (20 + 60 .. 20 + 63) are clipped, not written elsewhere.
    EXPECT_EQ(at(0, 11)[0], 1);
}

TEST(EditorTexturePicker, ThePictureShowsTheSelectedCellAndItsFocusRectangle) {
    std::vector<int> tiles = Tiles(10);
    ListSet(tiles, 7);  // row 1, column 1: the cell at 72, 72
    PickerColours colours = {{255, 255, 255}, {0, 0, 200}, {0, 0, 0}};
    std::vector<unsigned char> rgb(PICKER_PICTURE * PICKER_PICTURE * 3);
    auto blue = [&](int x, int y) { return rgb[static_cast<size_t>((y * PICKER_PICTURE + x) * 3 + 2)]; };

    TexturePicker_Paint(rgb.data(), &colours, 0);
    EXPECT_EQ(blue(72, 72), 200);
    EXPECT_EQ(blue(141, 141), 200);  // the cell's last pixel
    EXPECT_EQ(blue(142, 142), 255);  // the next cell
    EXPECT_EQ(blue(71, 72), 255);
    EXPECT_EQ(blue(74, 74), 200);    // no focus rectangle while unfocused

    TexturePicker_Paint(rgb.data(), &colours, 1);
    EXPECT_EQ(blue(74, 74), 0);      // dotted: every other pixel of the rectangle's edge
    EXPECT_EQ(blue(75, 74), 200);
    EXPECT_EQ(blue(76, 74), 0);
    EXPECT_EQ(blue(138, 139), 0);    // its far edges are 68 - 1 pixels in
    EXPECT_EQ(blue(139, 138), 0);
    EXPECT_EQ(blue(140, 138), 200);
}

// Page Up and Down move the selection a view's worth of cells and the view as much; Home and End
// go to the ends; each stops at the list's ends and keeps the selection in view.
TEST(EditorTexturePicker, PageKeysHomeAndEndMoveTheSelectionAndTheViewFollows) {
    struct Case {
        const char* name;
        int selected;    // before, in a list of 100 placed on it
        int (*move)();
        int moved, after, top;
    };
    static const Case cases[] = {
        {"Page Down", 3, TexturePicker_PageDown, 1, 39, 36},
        {"Page Down near the end", 80, TexturePicker_PageDown, 1, 99, 66},
        {"Page Down on the last", 99, TexturePicker_PageDown, 0, 99, 66},
        {"Page Up", 50, TexturePicker_PageUp, 1, 14, 12},
        {"Page Up near the start", 20, TexturePicker_PageUp, 1, 0, 0},
        {"Page Up on the first", 0, TexturePicker_PageUp, 0, 0, 0},
        {"Home", 75, TexturePicker_Home, 1, 0, 0},
        {"End", 7, TexturePicker_End, 1, 99, 66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListSet(Tiles(100), c.selected);
        EXPECT_EQ(c.move(), c.moved);
        EXPECT_EQ(TexturePicker_SelectedGet(), c.after);
        EXPECT_EQ(TexturePicker_TopGet(), c.top);
    }
    ListSet({}, 0);
    EXPECT_EQ(TexturePicker_End(), 0);
    EXPECT_EQ(TexturePicker_PageDown(), 0);
}

// The wheel scrolls the view by rows, leaving the selection where it is, within the scroll range.
TEST(EditorTexturePicker, TheWheelScrollsTheViewAndKeepsTheSelection) {
    ListSet(Tiles(100), 0);
    EXPECT_EQ(TexturePicker_ScrollBy(PICKER_WHEEL_ROWS), 1);
    EXPECT_EQ(TexturePicker_TopGet(), PICKER_WHEEL_ROWS * PICKER_COLUMNS);
    EXPECT_EQ(TexturePicker_SelectedGet(), 0);
    EXPECT_EQ(TexturePicker_ScrollBy(100), 1);
    EXPECT_EQ(TexturePicker_TopGet(), 66);  // the last top row, 11
    EXPECT_EQ(TexturePicker_ScrollBy(1), 0);
    EXPECT_EQ(TexturePicker_ScrollBy(-100), 1);
    EXPECT_EQ(TexturePicker_TopGet(), 0);
    ListSet(Tiles(30), 0);  // fits the view: nothing to scroll
    EXPECT_EQ(TexturePicker_ScrollBy(2), 0);
}

// See-through pixels show a grey checkerboard, not the palette's colour for them.
TEST(EditorTexturePicker, TransparentPixelsAreDrawnAsACheckerboard) {
    PaletteEntry palette[256] = {};
    palette[PICKER_TRANSPARENT] = PaletteEntry{255, 0, 255, 0};
    palette[7] = PaletteEntry{1, 2, 3, 0};
    const int side = 16;
    std::vector<unsigned char> pixels(side * side, PICKER_TRANSPARENT);
    pixels[static_cast<size_t>(side * 12 + 12)] = 7;  // column 12, row 12
    std::vector<unsigned char> rgb(side * side * 3, 0);
    TexturePicker_ThumbnailDraw(palette, pixels.data(), side, side, rgb.data(), side, side, 0, 0);
    auto grey = [&](int x, int y) { return rgb[static_cast<size_t>((y * side + x) * 3)]; };
    EXPECT_EQ(grey(0, 0), PICKER_CHECKER_LIGHT.red);
    EXPECT_EQ(grey(PICKER_CHECKER, 0), PICKER_CHECKER_DARK.red);
    EXPECT_EQ(grey(0, PICKER_CHECKER), PICKER_CHECKER_DARK.red);
    EXPECT_EQ(grey(PICKER_CHECKER, PICKER_CHECKER), PICKER_CHECKER_LIGHT.red);
    const unsigned char* own = &rgb[static_cast<size_t>((12 * side + 12) * 3)];
    EXPECT_EQ(own[0], 3);  // red, green, blue of palette entry 7
    EXPECT_EQ(own[2], 1);
}
