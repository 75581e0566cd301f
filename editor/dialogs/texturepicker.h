// The Texture Picker's grid without toolkit types: its tile list, selection and view, the
// scroll bar's state, the thumbnails, and the painting of its 424 x 424 picture. The dialog
// (texturepicker_wx.cpp) forwards keys, clicks and scroll events here, copies the painted
// picture to the screen in one piece, and updates its label whenever a call reports that the
// selection moved.
#pragma once

#include "dialogs/tilelist.h"
#include "morvane/types.h"

// ---- Control ids ----
constexpr int PICKER_CONTROL = 1046;  // the grid
constexpr int PICKER_TILE_LABEL = 1063;
constexpr int PICKER_SHOW_ALL = 1067;
constexpr int PICKER_SHOW_USED = 1068;

constexpr int PICKER_COLUMNS = 6;                                // cells across
constexpr int PICKER_ROWS = 6;                                   // cells down
constexpr int PICKER_VISIBLE = PICKER_COLUMNS * PICKER_ROWS;     // cells in the view
constexpr int PICKER_CELL = 70;                                  // cell pitch, pixels
constexpr int PICKER_MARGIN = 2;                                 // offset of the first cell, pixels
constexpr int PICKER_PICTURE = 424;                              // picture side, pixels
constexpr int PICKER_THUMB = 64;                                 // largest thumbnail side, pixels
constexpr int PICKER_THUMB_INSET = 3;                            // thumbnail offset inside its cell
constexpr int PICKER_TRANSPARENT = 255;                          // palette index of see-through pixels
constexpr int PICKER_CHECKER = 4;                                // checkerboard square side, pixels
constexpr PaletteEntry PICKER_CHECKER_LIGHT = {204, 204, 204, 0};   // the checkerboard's two greys
constexpr PaletteEntry PICKER_CHECKER_DARK = {153, 153, 153, 0};

struct PickerScroll {
    int enabled;   // the list is longer than the view
    int range;     // highest position (count / 6 - 5); 0 when disabled
    int position;  // top row of the view
};

struct PickerColour {
    unsigned char red, green, blue;
};

struct PickerColours {
    PickerColour window;     // background
    PickerColour highlight;  // selected cell
    PickerColour focus;      // dotted focus rectangle
};

// ---- List and view ----
void TexturePicker_Reset();                         // empty list; selection and view 0
void TexturePicker_ListSet(const TileList* list);   // copy at most MAX_TILES entries; view on the selection's row
int TexturePicker_CountGet();
int TexturePicker_SelectedGet();                    // index of the selection
int TexturePicker_TopGet();                         // index of the view's first entry (a multiple of 6)
int TexturePicker_SelectedTileGet();                // tile number of the selection, -1 for an empty list
void TexturePicker_ScrollGet(PickerScroll* out);

// ---- Moves (each returns 1 when the selection moved, so the dialog updates its label) ----
int TexturePicker_MoveUp();
int TexturePicker_MoveDown();
int TexturePicker_MoveLeft();
int TexturePicker_MoveRight();
int TexturePicker_Click(int x, int y);              // grid pixel; 1 unless the list is empty
// Page Up / Page Down: the selection a view's worth of cells back or on (stopping at the first or
// last entry), the view following it by as much. Home / End: the first or last entry.
int TexturePicker_PageUp();
int TexturePicker_PageDown();
int TexturePicker_Home();
int TexturePicker_End();

// ---- Scrolling (each returns 1 when the view moved) ----
int TexturePicker_ScrollUp();                       // one row
int TexturePicker_ScrollDown();
int TexturePicker_ScrollTo(int position);           // top row = position clamped to 0 .. range
int TexturePicker_ScrollBy(int rows);               // the mouse wheel: rows down (negative: up), the selection kept
constexpr int PICKER_WHEEL_ROWS = 2;                // rows one notch of the wheel scrolls

// ---- Thumbnails and painting ----
// Size of the thumbnail of a width x height tile: the tile's own up to 64 on both sides, else
// the longer side brought to 64 by nearest-neighbour sampling.
void TexturePicker_ThumbnailSize(int width, int height, int* outWidth, int* outHeight);
// Source pixel index (column-major, height per column) of thumbnail pixel i, j.
int TexturePicker_ThumbnailSource(int width, int height, int i, int j);
// Paint the thumbnail of a tile's column-major pixels with its top-left at x, y of an RGB
// picture of pictureWidth x pictureHeight pixels (3 bytes each, rows top first), clipped to it.
// Transparent pixels (palette index 255) show a grey checkerboard of PICKER_CHECKER pixel squares.
void TexturePicker_ThumbnailDraw(const PaletteEntry* palette, const unsigned char* pixels, int width, int height,
                                 unsigned char* rgb, int pictureWidth, int pictureHeight, int x, int y);
// The whole 424 x 424 RGB picture (3 bytes a pixel, rows top first): background, the selected
// cell, the focus rectangle when focused, and the thumbnails of the visible tiles, read from the
// library's palette and tiles. Tiles that cannot be loaded leave their cell empty.
void TexturePicker_Paint(unsigned char* rgb, const PickerColours* colours, int focused);
