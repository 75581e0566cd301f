// The picker grid's state and arithmetic. One grid exists at a time, so its state is
// module-level; the dialog resets it before every run.
#include "dialogs/texturepicker.h"

#include <algorithm>

#include "morvane/artfile.h"

namespace {

constexpr int CLICK_X_MIN = 5;     // clicks are taken as no nearer the edges than these
constexpr int CLICK_X_MAX = 419;
constexpr int CLICK_Y_MAX = 427;   // the grid window's last pixel row below the picture
constexpr float THUMB_SCALE = 0.015625f;  // 1 / 64: reduction factor per pixel of the longer side

// Outside an empty list, selected stays within 0 .. count - 1, so it can index list without a
// check; in an empty list it is 0 and names nothing. The view and the selection are separate:
// scrolling changes top and leaves selected alone.
struct PickerState {
    int list[MAX_TILES];  // tile numbers shown
    int count;            // entries of list
    int selected;         // index of the selected entry
    int top;              // index of the view's first entry, a multiple of 6
};

PickerState picker;

// The furthest row that may stand at the top of the view. It goes negative for a list of few rows,
// so callers either clamp it to 0 or use it only when the list is longer than the view.
int ScrollRange() { return picker.count / PICKER_COLUMNS - (PICKER_ROWS - 1); }

// Clipped to the square picture, so a rectangle partly or wholly outside writes only the pixels
// that lie inside. The right and bottom edges are exclusive.
void Fill(unsigned char* rgb, int x, int y, int width, int height, PickerColour colour) {
    for (int py = std::max(y, 0); py < std::min(y + height, PICKER_PICTURE); py++) {
        for (int px = std::max(x, 0); px < std::min(x + width, PICKER_PICTURE); px++) {
            unsigned char* p = rgb + (static_cast<size_t>(py) * PICKER_PICTURE + static_cast<size_t>(px)) * 3;
            p[0] = colour.red;
            p[1] = colour.green;
            p[2] = colour.blue;
        }
    }
}

// A dotted rectangle from (left, top) to (right, bottom), both exclusive, every other pixel set.
void FocusDraw(unsigned char* rgb, int left, int top, int right, int bottom, PickerColour colour) {
    // The far edges are exclusive, hence the - 1 on the bottom row here and on the right column
    // below. From 2 to 68 the dots fall on 2, 4 .. 66.
    for (int px = left; px < right; px += 2) {
        Fill(rgb, px, top, 1, 1, colour);
        Fill(rgb, px, bottom - 1, 1, 1, colour);
    }
    for (int py = top; py < bottom; py += 2) {
        Fill(rgb, left, py, 1, 1, colour);
        Fill(rgb, right - 1, py, 1, 1, colour);
    }
}

}  // namespace

// ---- List and view ----

void TexturePicker_Reset() {
    // The old tile numbers stay in list; a count of 0 is what keeps them from being read.
    picker.count = 0;
    picker.selected = 0;
    picker.top = 0;
}

void TexturePicker_ListSet(const TileList* list) {
    // The count is limited before the copy because it sets how much is copied: a negative count
    // copies nothing, and a large one stops at the size of picker.list.
    picker.count = std::min(std::max(list->count, 0), MAX_TILES);
    std::copy(list->tiles, list->tiles + picker.count, picker.list);
    // A selection outside the list would name no entry; the nearest end stands in for it.
    picker.selected = std::min(std::max(list->selected, 0), std::max(picker.count - 1, 0));
    int row = picker.selected / PICKER_COLUMNS;
    int lastTopRow = ScrollRange();
    // The selection's row goes to the top of the view unless that would scroll past the range;
    // then the view stops at the range and the selection shows lower down.
    if (row > lastTopRow) row = std::max(lastTopRow, 0);
    // A list that fits the view has no scroll bar to bring a hidden first row back: show it whole.
    if (picker.count <= PICKER_VISIBLE) row = 0;
    picker.top = row * PICKER_COLUMNS;
}

int TexturePicker_CountGet() { return picker.count; }
int TexturePicker_SelectedGet() { return picker.selected; }
int TexturePicker_TopGet() { return picker.top; }
// The count has to be tested because selected is 0 in an empty list too, where list[0] may hold a
// tile of an earlier list.
int TexturePicker_SelectedTileGet() { return picker.count > 0 ? picker.list[picker.selected] : -1; }

void TexturePicker_ScrollGet(PickerScroll* out) {
    out->enabled = picker.count > PICKER_VISIBLE ? 1 : 0;
    out->range = out->enabled ? ScrollRange() : 0;
    out->position = picker.top / PICKER_COLUMNS;
}

// ---- Moves ----

int TexturePicker_MoveUp() {
    // Refused in the first row, so the selection keeps its column. One row of scrolling is enough
    // when the selection was in view before the move.
    int moved = picker.selected >= PICKER_COLUMNS ? 1 : 0;
    if (moved) {
        picker.selected -= PICKER_COLUMNS;
        if (picker.selected < picker.top) TexturePicker_ScrollUp();
    }
    return moved;
}

int TexturePicker_MoveDown() {
    // Refused when no entry lies directly below, even if a shorter last row follows. With 20
    // entries, 13 moves to 19, but 14 stays because 20 is past the end. In an empty list the right
    // side is negative, so nothing moves.
    int moved = picker.selected < picker.count - PICKER_COLUMNS ? 1 : 0;
    if (moved) {
        picker.selected += PICKER_COLUMNS;
        if (picker.selected >= picker.top + PICKER_VISIBLE) TexturePicker_ScrollDown();
    }
    return moved;
}

int TexturePicker_MoveLeft() {
    // Steps through the list and not the row: from 6, the first column of the second row, it goes
    // to 5, the end of the first row.
    int moved = picker.selected > 0 ? 1 : 0;
    if (moved) {
        picker.selected -= 1;
        if (picker.selected < picker.top) TexturePicker_ScrollUp();
    }
    return moved;
}

int TexturePicker_MoveRight() {
    int moved = picker.selected < picker.count - 1 ? 1 : 0;
    if (moved) {
        picker.selected += 1;
        if (picker.selected >= picker.top + PICKER_VISIBLE) TexturePicker_ScrollDown();
    }
    return moved;
}

int TexturePicker_Click(int x, int y) {
    int taken = picker.count > 0 ? 1 : 0;
    if (taken) {
        int column = std::min(std::max(x, CLICK_X_MIN), CLICK_X_MAX) / PICKER_CELL;
        int row = std::min(std::max(y, 0), CLICK_Y_MAX) / PICKER_CELL;
        // A click on an empty cell after the last entry takes the last entry: with 20 entries and
        // top 0, column 5 of row 3 gives 23, cut to 19. The result is 1 even when the selection
        // stays the same.
        picker.selected = std::min(picker.top + column + PICKER_COLUMNS * row, picker.count - 1);
    }
    return taken;
}

namespace {

// The view brought onto the selection's row when it left it, within the scroll range.
void SelectionShow() {
    const int row = picker.selected / PICKER_COLUMNS;
    int top = picker.top / PICKER_COLUMNS;
    if (row < top) top = row;
    if (row >= top + PICKER_ROWS) top = row - (PICKER_ROWS - 1);
    // This limit cannot hide the selection: the view's bottom row at full range is count /
    // PICKER_COLUMNS, and no entry lies in a later row.
    top = std::min(top, std::max(ScrollRange(), 0));
    if (picker.count <= PICKER_VISIBLE) top = 0;
    picker.top = std::max(top, 0) * PICKER_COLUMNS;
}

// The selection moved to `index` (clamped to the list), the view following by as much; 1 when it moved.
int SelectionJump(int index, int viewRows) {
    const int before = picker.selected;
    if (picker.count > 0) {
        picker.selected = std::min(std::max(index, 0), picker.count - 1);
        // Moving the view by as many rows as the selection keeps the selection at the same place
        // on screen, until an end of the list is reached. top may overshoot the range here;
        // SelectionShow pulls it back, so it must run afterwards.
        picker.top = std::max(picker.top + viewRows * PICKER_COLUMNS, 0);
        SelectionShow();
    }
    // Reports the selection alone: the view may have changed even when this is 0, as with Home
    // after scrolling away from entry 0.
    return picker.selected != before ? 1 : 0;
}

}  // namespace

int TexturePicker_PageUp() { return SelectionJump(picker.selected - PICKER_VISIBLE, -PICKER_ROWS); }
int TexturePicker_PageDown() { return SelectionJump(picker.selected + PICKER_VISIBLE, PICKER_ROWS); }
// top is a multiple of the column count, so the division is exact: top 12 gives -2 rows and the
// view lands on 0.
int TexturePicker_Home() { return SelectionJump(0, -picker.top / PICKER_COLUMNS); }
// The row count pushes the view to or past the end on purpose, and SelectionShow settles it on the
// last full position.
int TexturePicker_End() { return SelectionJump(picker.count - 1, picker.count / PICKER_COLUMNS); }

// ---- Scrolling ----

int TexturePicker_ScrollUp() {
    int moved = picker.top > 0 ? 1 : 0;
    if (moved) picker.top -= PICKER_COLUMNS;
    return moved;
}

int TexturePicker_ScrollDown() {
    int moved = picker.top < picker.count - PICKER_VISIBLE ? 1 : 0;
    if (moved) picker.top += PICKER_COLUMNS;
    return moved;
}

int TexturePicker_ScrollBy(int rows) { return TexturePicker_ScrollTo(picker.top / PICKER_COLUMNS + rows); }

int TexturePicker_ScrollTo(int position) {
    PickerScroll scroll;
    TexturePicker_ScrollGet(&scroll);
    // For a list that fits the view the range is 0 and enabled is 0, so no position moves it.
    int top = std::min(std::max(position, 0), scroll.range) * PICKER_COLUMNS;
    int moved = scroll.enabled && top != picker.top ? 1 : 0;
    if (moved) picker.top = top;
    return moved;
}

// ---- Thumbnails and painting ----

void TexturePicker_ThumbnailSize(int width, int height, int* outWidth, int* outHeight) {
    *outWidth = std::max(width, 0);
    *outHeight = std::max(height, 0);
    if (width > PICKER_THUMB || height > PICKER_THUMB) {
        // One factor for both sides keeps the proportions: 128 by 32 gives f = 2 and a thumbnail
        // of 64 by 16. The casts cut fractions off, so a very thin tile can come out with a side
        // of 0: 256 by 3 gives 64 by 0.
        float f = static_cast<float>(std::max(width, height)) * THUMB_SCALE;
        *outWidth = static_cast<int>(static_cast<float>(width) / f);
        *outHeight = static_cast<int>(static_cast<float>(height) / f);
    }
}

// Must use the same factor as TexturePicker_ThumbnailSize, or the thumbnail would show only part
// of the tile or repeat its edge. Both sides of the tile must be at least 1.
int TexturePicker_ThumbnailSource(int width, int height, int i, int j) {
    int column = i;
    int row = j;
    if (width > PICKER_THUMB || height > PICKER_THUMB) {
        float f = static_cast<float>(std::max(width, height)) * THUMB_SCALE;
        column = static_cast<int>(static_cast<float>(i) * f);
        row = static_cast<int>(static_cast<float>(j) * f);
    }
    // Float rounding must never step past the tile's last column or row.
    column = std::min(column, width - 1);
    row = std::min(row, height - 1);
    // Tile pixels are stored column by column, unlike the picture's rows. In a 128 by 32 tile,
    // thumbnail pixel (10, 3) reads column 20, row 6, at 32 * 20 + 6 = 646.
    return height * column + row;
}

void TexturePicker_ThumbnailDraw(const PaletteEntry* palette, const unsigned char* pixels, int width, int height,
                                 unsigned char* rgb, int pictureWidth, int pictureHeight, int x, int y) {
    int thumbWidth = 0;
    int thumbHeight = 0;
    TexturePicker_ThumbnailSize(width, height, &thumbWidth, &thumbHeight);
    for (int i = 0; i < thumbWidth; i++) {
        for (int j = 0; j < thumbHeight; j++) {
            int px = x + i;
            int py = y + j;
            // Each pixel is tested against the picture, so a thumbnail may hang over any edge.
            if (px >= 0 && px < pictureWidth && py >= 0 && py < pictureHeight) {
                const int index = pixels[TexturePicker_ThumbnailSource(width, height, i, j)];
                // Counted from the thumbnail's own corner, so the pattern begins with a light
                // square wherever the thumbnail is placed.
                const bool light = ((i / PICKER_CHECKER) + (j / PICKER_CHECKER)) % 2 == 0;
                const PaletteEntry& c = index != PICKER_TRANSPARENT ? palette[index]
                                        : light                     ? PICKER_CHECKER_LIGHT
                                                                    : PICKER_CHECKER_DARK;
                unsigned char* p = rgb + (static_cast<size_t>(py) * static_cast<size_t>(pictureWidth) +
                                          static_cast<size_t>(px)) * 3;
                p[0] = c.red;
                p[1] = c.green;
                p[2] = c.blue;
            }
        }
    }
}

void TexturePicker_Paint(unsigned char* rgb, const PickerColours* colours, int focused) {
    // The whole picture is cleared first, since cells after the last entry are not drawn and would
    // otherwise keep old pixels.
    Fill(rgb, 0, 0, PICKER_PICTURE, PICKER_PICTURE, colours->window);
    const PaletteEntry* palette = ARTFile_PalettePointerGet();
    for (int r = 0; r < PICKER_ROWS; r++) {
        for (int c = 0; c < PICKER_COLUMNS; c++) {
            int index = picker.top + PICKER_COLUMNS * r + c;
            int x = PICKER_MARGIN + PICKER_CELL * c;
            int y = PICKER_MARGIN + PICKER_CELL * r;
            if (index < picker.count) {
                if (index == picker.selected) {
                    // Painted before the focus dots and the thumbnail, which would be covered by
                    // it in any later place.
                    Fill(rgb, x, y, PICKER_CELL, PICKER_CELL, colours->highlight);
                    if (focused) FocusDraw(rgb, x + 2, y + 2, x + 68, y + 68, colours->focus);
                }
                int tile = picker.list[index];
                const unsigned char* pixels = ARTFile_TileLoad(tile);
                // A tile without pixels leaves its cell blank but keeps its highlight, so it can
                // still be seen as selected.
                if (pixels != nullptr && palette != nullptr) {
                    TexturePicker_ThumbnailDraw(palette, pixels, static_cast<int>(ARTFile_TileWidthGet(tile)),
                                                static_cast<int>(ARTFile_TileHeightGet(tile)), rgb, PICKER_PICTURE,
                                                PICKER_PICTURE, x + PICKER_THUMB_INSET, y + PICKER_THUMB_INSET);
                }
            }
        }
    }
}
