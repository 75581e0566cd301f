// The Texture Browser without the toolkit: the tiles of the archive as a filtered list, the uses
// of each tile in the level, the thumbnails made when first painted and kept in a bounded cache,
// the painting of a page of them into an RGB picture, and applying a tile to the surface picked
// last (surfacepick.h) or taking one from it.
#pragma once

#include "morvane/types.h"

constexpr int TILE_BROWSER_SIZES[] = {32, 64, 128};  // thumbnail sides the user picks from, pixels
constexpr int TILE_BROWSER_SIZE_COUNT = 3;
constexpr int TILE_BROWSER_CACHE_ENTRIES = 1024;     // thumbnails kept; the longest unused goes first
constexpr int TILE_BROWSER_LABEL_HEIGHT = 40;        // below each thumbnail: number, size and uses, pixels
constexpr int TILE_BROWSER_GAP = 6;                  // between cells, pixels

struct TileFilter {
    int from, to;     // tile numbers, both included
    int usedOnly;     // only tiles the level uses
    int width;        // only tiles this wide (0: any)
    int height;       // only tiles this high (0: any)
};

// ---- The list ----
void TileBrowser_FilterSet(const TileFilter& filter);  // the list again from the archive's tiles
TileFilter TileBrowser_FilterGet();
// Made again when the level changed since (uses counted anew); 1 when the list was remade.
int TileBrowser_Fresh();
int TileBrowser_CountGet();           // tiles listed
int TileBrowser_TileGet(int index);   // tile number of an entry, -1 outside the list
int TileBrowser_IndexFind(int tile);  // the entry of the first listed tile at or after `tile`, -1 for none
int TileBrowser_UsesGet(int tile);    // sector surfaces, wall main and mask pieces and sprites showing it

// ---- Thumbnails ----
void TileBrowser_SideSet(int side);   // thumbnail side, pixels (one of TILE_BROWSER_SIZES); the cache empties
int TileBrowser_SideGet();
int TileBrowser_CellWidth();          // pitch of the grid, pixels
int TileBrowser_CellHeight();
// The thumbnail of a tile, RGB rows top first, made now if it is not cached: the tile's own size
// up to the side, else its longer side brought to the side. Null (and 0 x 0) for a tile that
// cannot be loaded or has no pixels.
const unsigned char* TileBrowser_ThumbnailGet(int tile, int* width, int* height);
int TileBrowser_ThumbnailsMadeGet();  // thumbnails made so far (each cache miss makes one)
int TileBrowser_CachedGet();          // thumbnails in the cache now

// ---- Painting ----
// The page of the grid whose first row is `topRow`: the background, then each visible tile's
// thumbnail in its cell (columns across a picture of width x height pixels, RGB, rows top first);
// the cell of `selected` (a tile number) framed. Returns the entries painted.
int TileBrowser_PagePaint(unsigned char* rgb, int width, int height, int topRow, int selected);
int TileBrowser_ColumnsGet(int width);  // cells across a picture this wide (at least 1)

// ---- Applying ----
// The tile to the surface picked last: a floor's or ceiling's texture, a wall's main texture (its
// mask texture with `mask`), a sprite's tile, as one undo step. Refused with the reason (nothing
// picked, the record gone, a drawing open): 0.
int TileBrowser_Apply(int tile, int mask);
// The tile of the surface picked last (the mask texture of a wall with `mask`), -1 for none.
int TileBrowser_PickedTileGet(int mask);

// ---- The chosen tile and the eyedropper ----
constexpr int TILE_BROWSER_EYEDROPPER_KEY = 'T' - 'A';  // offset of the letter key: T in the 3D view
void TileBrowser_SelectedSet(int tile);  // the tile framed in the grid (-1: none)
int TileBrowser_SelectedGet();
int TileBrowser_SelectedRevisionGet();   // moves when the eyedropper or a click chose another tile
// Once per frame in the 3D view: T pressed while the view has the pointer takes the tile of the
// floor, ceiling or wall under it (the mask texture of a masked wall with Shift) as the chosen tile.
void TileBrowser_EyedropperStep();
