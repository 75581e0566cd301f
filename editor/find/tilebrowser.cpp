// The Texture Browser's list, thumbnail cache, page painting and applying.
#include "find/tilebrowser.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "model/history.h"
#include "model/input.h"
#include "model/model.h"
#include "model/refusal.h"
#include "model/selection.h"
#include "model/session.h"
#include "model/step.h"
#include "model/surfacepick.h"
#include "morvane/artfile.h"
#include "morvane/scene.h"
#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/wall.h"
#include "view3d/picking.h"

namespace {

// Keeps the tile list, the use counts and the thumbnails behind one file-wide state, and sets
// tiles on the level's records. Use counts are tied to the level revision: setting a filter or
// asking for freshness recounts when the revision has moved, and the list is then filtered from
// those counts. Painting a page walks the list by grid position and pulls thumbnails through the
// cache, which makes missing ones on the spot. Applying a tile goes to the selection when walls,
// sectors or sprites are selected, else to the surface picked last, and both paths wrap their
// writes in one step.
constexpr int FREE_SPRITE_SECTOR = MAX_SECTORS;      // the sector of a sprite slot not in use
constexpr int APPLY_STEP = 0x54494c45;               // the undo step id of an applied tile
constexpr unsigned char BACKGROUND[3] = {48, 48, 48};
constexpr unsigned char FRAME[3] = {255, 255, 0};    // around the chosen tile
constexpr int FRAME_WIDTH = 2;                       // pixels

struct Thumbnail {
    int tile;    // -1 for a free entry
    int width, height;
    unsigned long long used;  // stamp of the last use
    std::vector<unsigned char> rgb;
};

// The counts, the list and the cache depend on each other: the list is filtered with uses, so uses
// must be current before the list is made, and slotOf must mirror the tile numbers held in cache.
struct BrowserState {
    TileFilter filter;
    std::vector<int> tiles;     // the list
    int uses[MAX_TILES];        // per tile, counted at usesRevision
    // Tells nothing until counted is 1, which is why the staleness tests look at both.
    int usesRevision;
    int counted;                // uses counted once
    int side;                   // thumbnail side
    std::vector<Thumbnail> cache;
    int slotOf[MAX_TILES];      // cache entry of a tile, -1 for none
    unsigned long long clock;   // use stamps
    int made;                   // thumbnails made
    int selected;               // chosen tile
    int selectedRevision;
};

// The starting filter lets all tile numbers through, but the list stays empty until a filter is
// set or freshness is asked for. slotOf starts as zeros, which would read as entry 0 and not as
// none; TileBrowser_ThumbnailGet puts that right while the cache is empty.
BrowserState browser = {{0, MAX_TILES - 1, 0, 0, 0}, {}, {}, 0, 0, 64, {}, {}, 0, 0, -1, 0};

// Texture numbers outside the table are dropped here, so a record with such a number cannot write
// past uses.
void Count(int tile) {
    if (tile >= 0 && tile < MAX_TILES) browser.uses[tile]++;
}

// Counts showings, not records: a sector with the same tile on floor and ceiling adds 2. It walks
// the whole level, so callers compare revisions first.
void UsesCount() {
    std::fill(browser.uses, browser.uses + MAX_TILES, 0);
    for (int s = 0; s < Sector_NumSectorsGet(); s++) {
        const Sector* r = Sector_PointerGet(s);
        Count(r->floor.texture);
        Count(r->ceiling.texture);
    }
    for (int w = 0; w < Wall_NumWallsGet(); w++) {
        const Wall* r = Wall_PointerGet(w);
        Count(r->textureTop);
        // A mask texture can be stored on a wall that does not show it; such a tile does not count
        // as used.
        if (Wall_MaskShownGet(w)) Count(r->textureMask);
    }
    for (int p = 0; p < MAX_SPRITES; p++) {
        const Sprite* r = Sprite_PointerGet(p);
        if (r->sector != FREE_SPRITE_SECTOR) Count(r->texture);
    }
    browser.usesRevision = Model_LevelRevisionGet();
    browser.counted = 1;
}

// Tiles with no width or height are never listed, whatever the filter says. Both ends of the range
// count, so from 10 to 10 lists at most tile 10, and from above to lists nothing.
int Listed(int tile) {
    const TileFilter& f = browser.filter;
    int width = static_cast<int>(ARTFile_TileWidthGet(tile));
    int height = static_cast<int>(ARTFile_TileHeightGet(tile));
    return width > 0 && height > 0 && tile >= f.from && tile <= f.to && (!f.usedOnly || browser.uses[tile] > 0) &&
           (f.width == 0 || width == f.width) && (f.height == 0 || height == f.height);
}

// Going up through the tile numbers leaves the list ascending and without duplicates, which the
// binary search in TileBrowser_IndexFind relies on.
void ListMake() {
    browser.tiles.clear();
    for (int tile = 0; tile < MAX_TILES; tile++) {
        if (Listed(tile)) browser.tiles.push_back(tile);
    }
}

// Entries and slotOf are reset together; a slot number left behind would point into an emptied
// cache.
void CacheClear() {
    browser.cache.clear();
    std::fill(browser.slotOf, browser.slotOf + MAX_TILES, -1);
}

// The entry a new thumbnail goes into: a new one while the cache has room, else the longest unused.
int CacheSlotTake() {
    int slot = static_cast<int>(browser.cache.size());
    if (slot < TILE_BROWSER_CACHE_ENTRIES) {
        browser.cache.push_back(Thumbnail{-1, 0, 0, 0, {}});
    } else {
        // With the cache full, a linear search finds the smallest use stamp. Stamps come from a
        // counter that goes up with each thumbnail handed out, so the smallest belongs to the
        // entry left alone longest.
        slot = 0;
        for (int i = 1; i < static_cast<int>(browser.cache.size()); i++) {
            if (browser.cache[static_cast<size_t>(i)].used < browser.cache[static_cast<size_t>(slot)].used) slot = i;
        }
        Thumbnail& old = browser.cache[static_cast<size_t>(slot)];
        // The tile that loses its entry must forget the slot, or its next request would get the
        // picture of the tile that took it over.
        if (old.tile >= 0) browser.slotOf[old.tile] = -1;
    }
    return slot;
}

// Fills an entry by nearest-pixel sampling, without blending. A tile that gives no pixels still
// takes the entry, with an empty rgb, so it is not loaded again at each paint while it stays
// cached.
void ThumbnailMake(Thumbnail* t, int tile) {
    int width = static_cast<int>(ARTFile_TileWidthGet(tile));
    int height = static_cast<int>(ARTFile_TileHeightGet(tile));
    const unsigned char* pixels = width > 0 && height > 0 ? ARTFile_TileLoad(tile) : nullptr;
    const PaletteEntry* palette = ARTFile_PalettePointerGet();
    t->tile = tile;
    t->width = 0;
    t->height = 0;
    t->rgb.clear();
    if (pixels != nullptr && palette != nullptr) {
        int side = browser.side;
        int longer = std::max(width, height);
        // With side 64, a 128 x 32 tile becomes 64 x 16. A 512 x 4 tile would get height 4 * 64 /
        // 512 = 0, so the lower bound of 1 keeps a row to show.
        t->width = longer > side ? std::max(1, width * side / longer) : width;
        t->height = longer > side ? std::max(1, height * side / longer) : height;
        t->rgb.resize(static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 3);
        for (int j = 0; j < t->height; j++) {
            // Maps a thumbnail row back to a tile row: for 32 rows shown in 16, row 3 reads tile
            // row 3 * 32 / 16 = 6.
            int row = std::min(height - 1, j * height / t->height);
            for (int i = 0; i < t->width; i++) {
                int column = std::min(width - 1, i * width / t->width);
                // Tiles are stored column by column.
                const PaletteEntry& c = palette[pixels[static_cast<size_t>(column) * static_cast<size_t>(height) + static_cast<size_t>(row)]];
                unsigned char* p = &t->rgb[(static_cast<size_t>(j) * static_cast<size_t>(t->width) + static_cast<size_t>(i)) * 3];
                p[0] = c.red;
                p[1] = c.green;
                p[2] = c.blue;
            }
        }
    }
    browser.made++;
}

// Fills from x0, y0 up to but not including x1, y1, clipped to the picture, so callers may pass
// rectangles that hang over an edge. Rows are packed at width * 3 bytes with no padding.
void Fill(unsigned char* rgb, int width, int height, int x0, int y0, int x1, int y1, const unsigned char colour[3]) {
    for (int y = std::max(y0, 0); y < std::min(y1, height); y++) {
        for (int x = std::max(x0, 0); x < std::min(x1, width); x++) {
            std::memcpy(rgb + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3, colour, 3);
        }
    }
}

// The tile a surface shows, -1 for none.
int SurfaceTile(const SurfacePick& s, int mask) {
    int tile = -1;
    if (s.kind == SURFACE_FLOOR && s.index < Sector_NumSectorsGet()) tile = Sector_FloorTextureGet(s.index);
    if (s.kind == SURFACE_CEILING && s.index < Sector_NumSectorsGet()) tile = Sector_CeilingTextureGet(s.index);
    // The mask flag matters for walls alone; other kinds give their one tile either way, so
    // TileBrowser_Apply has to turn down a mask on them itself.
    if (s.kind == SURFACE_WALL && s.index < Wall_NumWallsGet()) tile = mask ? Wall_TextureMaskGet(s.index) : Wall_TextureTopGet(s.index);
    if (s.kind == SURFACE_SPRITE && s.index < MAX_SPRITES && Sprite_SectorGet(s.index) != FREE_SPRITE_SECTOR) tile = Sprite_TextureGet(s.index);
    return s.index >= 0 ? tile : -1;
}

// A wall's main texture: its lower piece shows the main tile of its own wall, or of the other
// side with swap bottom, as a reload of the saved file gives it.
void WallMainSet(int wall, int tile) {
    Wall_TextureTopSet(wall, tile);
    int next = Wall_NextWallGet(wall);
    int nextValid = next >= 0 && next < Wall_NumWallsGet();
    // With swap bottom and a valid other side, this wall's lower piece belongs to the other side's
    // tile and is left alone.
    if (!(Wall_SwapBottomGet(wall) && nextValid)) Wall_TextureBottomSet(wall, tile);
    // If walls 5 and 9 back each other and 9 has swap bottom, setting tile 30 on wall 5 also sets
    // the bottom of 9 to 30, while the top of 9 keeps its tile. The check that 9 points back to
    // this wall keeps an unrelated wall from being changed.
    if (nextValid && Wall_SwapBottomGet(next) && Wall_NextWallGet(next) == wall) Wall_TextureBottomSet(next, tile);
}

// The tile to every selected wall (its mask texture with `mask`), the floor of every selected
// sector (its ceiling with `mask`) and every selected sprite (not with `mask`: a sprite has one
// tile), as one step. Refused with the reason when nothing selected takes it: 0.
int SelectionApply(int tile, int mask) {
    const int walls = Selection_CountGet(SELECT_WALL);
    const int sectors = Selection_CountGet(SELECT_SECTOR);
    const int sprites = mask ? 0 : Selection_CountGet(SELECT_SPRITE);
    // TileBrowser_Apply calls this with something selected, so the sum is 0 just when a mask is
    // asked for and sprites are all there is; hence the wording of the refusal.
    if (walls + sectors + sprites == 0) {
        Refusal_Say("A sprite has one tile: click a tile without Shift to set the tile of the selected sprites.");
        return 0;
    }
    if (Model_DrawingRefuse()) return 0;
    if (tile < 0 || tile >= MAX_TILES) return 0;
    // The step is opened after the last check that can return, so a refused apply leaves no step
    // open.
    Step_Begin(STEP_KIND_ACTION, APPLY_STEP);
    for (int i = 0; i < walls; i++) {
        const int wall = Selection_ItemGet(SELECT_WALL, i);
        if (mask) {
            Wall_TextureMaskSet(wall, tile);
        } else {
            WallMainSet(wall, tile);
        }
    }
    for (int i = 0; i < sectors; i++) {
        const int sector = Selection_ItemGet(SELECT_SECTOR, i);
        if (mask) {
            Sector_CeilingTextureSet(sector, tile);
        } else {
            Sector_FloorTextureSet(sector, tile);
        }
    }
    for (int i = 0; i < sprites; i++) Sprite_TextureSet(Selection_ItemGet(SELECT_SPRITE, i), tile);
    const int kinds = (walls > 0 ? CHANGE_WALLS : 0) | (sectors > 0 ? CHANGE_SECTORS : 0) | (sprites > 0 ? CHANGE_SPRITES : 0);
    // Several records of mixed kinds may have changed, so the kinds are joined as flags and -1
    // stands in place of a single record index.
    Step_Changed(kinds, -1, CHANGE_SOURCE_NONE);
    Step_End();
    return 1;
}

}  // namespace

// The list is always remade, but uses are recounted just when stale. That recount also brings the
// revision up to date, so a following TileBrowser_Fresh returns 0; the caller must redraw on its
// own account.
void TileBrowser_FilterSet(const TileFilter& filter) {
    browser.filter = filter;
    if (!browser.counted || browser.usesRevision != Model_LevelRevisionGet()) UsesCount();
    ListMake();
}

TileFilter TileBrowser_FilterGet() { return browser.filter; }

// Cheap when nothing changed: one revision compare. On a change the list is remade even without
// usedOnly, and entry indexes taken earlier may then name other tiles.
int TileBrowser_Fresh() {
    int stale = !browser.counted || browser.usesRevision != Model_LevelRevisionGet();
    if (stale) {
        UsesCount();
        ListMake();
    }
    return stale;
}

int TileBrowser_CountGet() { return static_cast<int>(browser.tiles.size()); }

int TileBrowser_TileGet(int index) {
    return index >= 0 && index < TileBrowser_CountGet() ? browser.tiles[static_cast<size_t>(index)] : -1;
}

// In a list of 3, 7, 12, tile 8 gives entry 2 (tile 12), and tile 13 gives -1.
int TileBrowser_IndexFind(int tile) {
    auto at = std::lower_bound(browser.tiles.begin(), browser.tiles.end(), tile);
    return at != browser.tiles.end() ? static_cast<int>(at - browser.tiles.begin()) : -1;
}

// Gives the number from the last count and does not recount; call TileBrowser_Fresh first after a
// level change.
int TileBrowser_UsesGet(int tile) { return tile >= 0 && tile < MAX_TILES ? browser.uses[tile] : 0; }

// Cached pictures are scaled to the side, so a new side makes them all useless. Setting the same
// side again keeps them.
void TileBrowser_SideSet(int side) {
    if (side != browser.side) {
        browser.side = side;
        CacheClear();
    }
}

int TileBrowser_SideGet() { return browser.side; }
int TileBrowser_CellWidth() { return browser.side + TILE_BROWSER_GAP; }
int TileBrowser_CellHeight() { return browser.side + TILE_BROWSER_LABEL_HEIGHT + TILE_BROWSER_GAP; }

// The pixels belong to the cache: a later miss may reuse the entry and a new side drops it, so
// copy them before asking for further tiles, as TileBrowser_PagePaint does.
const unsigned char* TileBrowser_ThumbnailGet(int tile, int* width, int* height) {
    const unsigned char* rgb = nullptr;
    *width = 0;
    *height = 0;
    if (tile >= 0 && tile < MAX_TILES) {
        if (browser.cache.empty()) std::fill(browser.slotOf, browser.slotOf + MAX_TILES, -1);
        int slot = browser.slotOf[tile];
        if (slot < 0) {
            slot = CacheSlotTake();
            ThumbnailMake(&browser.cache[static_cast<size_t>(slot)], tile);
            // Recorded after the entry is filled; together with the reset in CacheSlotTake this
            // keeps one entry per cached tile.
            browser.slotOf[tile] = slot;
        }
        Thumbnail& t = browser.cache[static_cast<size_t>(slot)];
        t.used = ++browser.clock;
        if (!t.rgb.empty()) {
            rgb = t.rgb.data();
            *width = t.width;
            *height = t.height;
        }
    }
    return rgb;
}

int TileBrowser_ThumbnailsMadeGet() { return browser.made; }
int TileBrowser_CachedGet() { return static_cast<int>(browser.cache.size()); }

int TileBrowser_ColumnsGet(int width) { return std::max(1, width / TileBrowser_CellWidth()); }

int TileBrowser_PagePaint(unsigned char* rgb, int width, int height, int topRow, int selected) {
    Fill(rgb, width, height, 0, 0, width, height, BACKGROUND);
    int columns = TileBrowser_ColumnsGet(width);
    // The extra row covers the one cut off at the bottom. With side 64 a cell is 64 + 40 + 6 = 110
    // high, so a height of 300 gives 2 + 1 = 3 rows, the last starting at 220.
    int rows = height / TileBrowser_CellHeight() + 1;
    int painted = 0;
    for (int row = 0; row < rows; row++) {
        for (int column = 0; column < columns; column++) {
            int tile = TileBrowser_TileGet((topRow + row) * columns + column);
            if (tile < 0) continue;
            int x = column * TileBrowser_CellWidth() + TILE_BROWSER_GAP / 2;
            int y = row * TileBrowser_CellHeight() + TILE_BROWSER_GAP / 2;
            if (tile == selected) {
                // The frame is a filled rectangle whose inside is painted over with background, so
                // a thumbnail smaller than the side does not leave yellow around it. It reaches 2
                // pixels out and the cell's margin is 3, so it stays clear of neighbouring cells.
                Fill(rgb, width, height, x - FRAME_WIDTH, y - FRAME_WIDTH, x + browser.side + FRAME_WIDTH,
                     y + browser.side + FRAME_WIDTH, FRAME);
                Fill(rgb, width, height, x, y, x + browser.side, y + browser.side, BACKGROUND);
            }
            int tw = 0, th = 0;
            const unsigned char* thumb = TileBrowser_ThumbnailGet(tile, &tw, &th);
            for (int j = 0; thumb != nullptr && j < th && y + j < height; j++) {
                // Clips the row at the right edge, needed when the picture is narrower than one
                // cell, as there is always at least one column.
                int copy = std::min(tw, width - x);
                if (y + j >= 0 && copy > 0) {
                    std::memcpy(rgb + (static_cast<size_t>(y + j) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3,
                                thumb + static_cast<size_t>(j) * static_cast<size_t>(tw) * 3, static_cast<size_t>(copy) * 3);
                }
            }
            painted++;
        }
    }
    return painted;
}

int TileBrowser_Apply(int tile, int mask) {
    // Selected points alone are no surfaces: the surface picked last takes the tile then.
    if (Selection_CountGet(SELECT_WALL) + Selection_CountGet(SELECT_SECTOR) + Selection_CountGet(SELECT_SPRITE) > 0) {
        return SelectionApply(tile, mask);
    }
    SurfacePick s = SurfacePick_Get();
    int current = SurfaceTile(s, mask);
    // A current tile of -1 also covers a picked record that has since gone, such as a sprite slot
    // now free, so the writes below work on a record that exists.
    if (s.kind == SURFACE_NONE || current == -1 || (mask && s.kind != SURFACE_WALL)) {
        Refusal_Say(mask ? "Pick a wall in the 3D or 2D view first: Shift and a click on a tile sets a wall's mask texture."
                         : "Pick a floor, ceiling, wall or sprite in the 3D or 2D view first: a click on a tile sets its texture.");
        return 0;
    }
    if (Model_DrawingRefuse()) return 0;
    if (tile < 0 || tile >= MAX_TILES) return 0;
    Step_Begin(STEP_KIND_ACTION, APPLY_STEP);
    // Floors and ceilings are both sector changes; walls and sprites replace this value below.
    int kinds = CHANGE_SECTORS;
    if (s.kind == SURFACE_FLOOR) Sector_FloorTextureSet(s.index, tile);
    if (s.kind == SURFACE_CEILING) Sector_CeilingTextureSet(s.index, tile);
    if (s.kind == SURFACE_WALL) {
        kinds = CHANGE_WALLS;
        if (mask) {
            Wall_TextureMaskSet(s.index, tile);
        } else {
            WallMainSet(s.index, tile);
        }
    }
    if (s.kind == SURFACE_SPRITE) {
        kinds = CHANGE_SPRITES;
        Sprite_TextureSet(s.index, tile);
    }
    Step_Changed(kinds, s.index, CHANGE_SOURCE_NONE);
    Step_End();
    return 1;
}

int TileBrowser_PickedTileGet(int mask) { return SurfaceTile(SurfacePick_Get(), mask); }

// The revision moves on a real change alone, so choosing the same tile twice does not set off
// whoever compares it.
void TileBrowser_SelectedSet(int tile) {
    if (tile != browser.selected) {
        browser.selected = tile;
        browser.selectedRevision++;
    }
}

int TileBrowser_SelectedGet() { return browser.selected; }
int TileBrowser_SelectedRevisionGet() { return browser.selectedRevision; }

// Changes the chosen tile and leaves the level as it is; setting it on a surface takes a separate
// TileBrowser_Apply.
void TileBrowser_EyedropperStep() {
    if (Scene_EditModeGet() == 0 && Session_LevelKeysActiveGet() && Input_KeyPressed(KEY_A + TILE_BROWSER_EYEDROPPER_KEY)) {
        int kind = Pick_KindGet();
        int tile = -1;
        if (kind == PICK_WALL && Pick_WallGet() >= 0 && Pick_WallGet() < Wall_NumWallsGet()) {
            int wall = Pick_WallGet();
            tile = Input_KeyDown(KEY_SHIFT) ? Wall_TextureMaskGet(wall) : Wall_TextureTopGet(wall);
        }
        int sector = Pick_SectorGet();
        if (kind == PICK_FLOOR && sector >= 0 && sector < Sector_NumSectorsGet()) tile = Sector_FloorTextureGet(sector);
        if (kind == PICK_CEILING && sector >= 0 && sector < Sector_NumSectorsGet()) tile = Sector_CeilingTextureGet(sector);
        int sprite = Pick_SpriteGet();
        if (kind == PICK_SPRITE && sprite >= 0 && sprite < MAX_SPRITES) tile = Sprite_TextureGet(sprite);
        // With nothing usable under the pointer the tile is still -1, and the earlier choice
        // stays.
        if (tile >= 0 && tile < MAX_TILES) TileBrowser_SelectedSet(tile);
    }
}
