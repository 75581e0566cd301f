// The Texture Browser's logic in the whole program on the demo archive (headless GL): the filters
// over the archive's tiles and the level's uses, the thumbnails made only when painted and kept in
// a bounded cache, and a tile applied to the surface picked last as one undo step.
#include <gtest/gtest.h>

#include <vector>

#include "find/tilebrowser.h"
#include "model/history.h"
#include "model/input.h"
#include "model/refusal.h"
#include "model/selection.h"
#include "model/surfacepick.h"
#include "morvane/morvane.h"
#include "shell/command.h"
#include "support/app_fixture.h"
#include "view3d/picking.h"

namespace {

class TileBrowser : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_EQ(Start("DEMO1.MAP"), 1);
        TileBrowser_SideSet(32);  // the cache empty at the start of each test
        TileBrowser_SideSet(64);
        TileBrowser_FilterSet(TileFilter{0, MAX_TILES - 1, 0, 0, 0});
        SurfacePick_Set(SURFACE_NONE, -1);
        Refusal_Clear();
    }
    // The tiles the archive has, by the library's own sizes.
    static std::vector<int> Tiles(bool (*keep)(int tile)) {
        std::vector<int> tiles;
        for (int t = 0; t < MAX_TILES; t++) {
            if (ARTFile_TileWidthGet(t) > 0 && ARTFile_TileHeightGet(t) > 0 && keep(t)) tiles.push_back(t);
        }
        return tiles;
    }
    static std::vector<int> Listed() {
        std::vector<int> tiles;
        for (int i = 0; i < TileBrowser_CountGet(); i++) tiles.push_back(TileBrowser_TileGet(i));
        return tiles;
    }
};

}  // namespace

TEST_F(TileBrowser, TheFiltersListTheArchivesTilesByNumberSizeAndUse) {
    ASSERT_GT(TileBrowser_CountGet(), 20);
    EXPECT_EQ(Listed(), Tiles([](int) { return true; }));
    TileBrowser_FilterSet(TileFilter{5, 12, 0, 0, 0});
    EXPECT_EQ(Listed(), Tiles([](int t) { return t >= 5 && t <= 12; }));
    TileBrowser_FilterSet(TileFilter{0, MAX_TILES - 1, 0, 32, 32});
    EXPECT_EQ(Listed(), Tiles([](int t) { return ARTFile_TileWidthGet(t) == 32 && ARTFile_TileHeightGet(t) == 32; }));
    ASSERT_FALSE(Listed().empty());
    TileBrowser_FilterSet(TileFilter{0, MAX_TILES - 1, 1, 0, 0});
    std::vector<int> used = Listed();
    EXPECT_EQ(used, Tiles([](int t) { return TileBrowser_UsesGet(t) > 0; }));
    EXPECT_LT(used.size(), Tiles([](int) { return true; }).size());
    // The uses of the floors' tile of sector 0, counted by hand.
    int tile = Sector_FloorTextureGet(0);
    int uses = 0;
    for (int s = 0; s < Sector_NumSectorsGet(); s++) uses += (Sector_FloorTextureGet(s) == tile) + (Sector_CeilingTextureGet(s) == tile);
    for (int w = 0; w < Wall_NumWallsGet(); w++) {
        uses += Wall_TextureTopGet(w) == tile;
        uses += Wall_MaskShownGet(w) && Wall_TextureMaskGet(w) == tile;
    }
    for (int p = 0; p < MAX_SPRITES; p++) uses += Sprite_SectorGet(p) != MAX_SECTORS && Sprite_TextureGet(p) == tile;
    EXPECT_EQ(TileBrowser_UsesGet(tile), uses);
    EXPECT_EQ(TileBrowser_IndexFind(0), 0);
    EXPECT_EQ(TileBrowser_IndexFind(MAX_TILES), -1);
}

TEST_F(TileBrowser, ThumbnailsAreMadeWhenFirstPaintedAndThenComeFromTheCache) {
    int made = TileBrowser_ThumbnailsMadeGet();
    std::vector<unsigned char> page(640 * 400 * 3);
    int painted = TileBrowser_PagePaint(page.data(), 640, 400, 0, -1);
    EXPECT_GT(painted, 0);
    EXPECT_EQ(TileBrowser_ThumbnailsMadeGet(), made + painted);
    TileBrowser_PagePaint(page.data(), 640, 400, 0, -1);
    EXPECT_EQ(TileBrowser_ThumbnailsMadeGet(), made + painted);

    // A tall tile is brought to the side by its longer side, each pixel the palette's colour of
    // the tile's pixel it samples (tiles are stored column by column).
    int tall = -1;
    for (int t = 0; t < MAX_TILES && tall < 0; t++) {
        if (ARTFile_TileHeightGet(t) > 64 && ARTFile_TileHeightGet(t) > ARTFile_TileWidthGet(t)) tall = t;
    }
    ASSERT_GE(tall, 0);
    int w = 0, h = 0;
    const unsigned char* rgb = TileBrowser_ThumbnailGet(tall, &w, &h);
    ASSERT_NE(rgb, nullptr);
    int tileWidth = static_cast<int>(ARTFile_TileWidthGet(tall));
    int tileHeight = static_cast<int>(ARTFile_TileHeightGet(tall));
    EXPECT_EQ(h, 64);
    EXPECT_EQ(w, tileWidth * 64 / tileHeight);
    const unsigned char* pixels = ARTFile_TileLoad(tall);
    const PaletteEntry* palette = ARTFile_PalettePointerGet();
    for (int j : {0, h / 2, h - 1}) {
        for (int i : {0, w / 2, w - 1}) {
            const PaletteEntry& c = palette[pixels[(i * tileWidth / w) * tileHeight + j * tileHeight / h]];
            const unsigned char* p = rgb + (j * w + i) * 3;
            EXPECT_EQ((std::vector<int>{p[0], p[1], p[2]}), (std::vector<int>{c.red, c.green, c.blue})) << i << ", " << j;
        }
    }

    // Another size makes them again; the cache never holds more than its bound, and what was used
    // last stays.
    TileBrowser_SideSet(32);
    EXPECT_EQ(TileBrowser_CachedGet(), 0);
    for (int t = 0; t < 2 * TILE_BROWSER_CACHE_ENTRIES; t++) TileBrowser_ThumbnailGet(t, &w, &h);
    EXPECT_EQ(TileBrowser_CachedGet(), TILE_BROWSER_CACHE_ENTRIES);
    made = TileBrowser_ThumbnailsMadeGet();
    TileBrowser_ThumbnailGet(2 * TILE_BROWSER_CACHE_ENTRIES - 1, &w, &h);
    EXPECT_EQ(TileBrowser_ThumbnailsMadeGet(), made);
    TileBrowser_ThumbnailGet(0, &w, &h);
    EXPECT_EQ(TileBrowser_ThumbnailsMadeGet(), made + 1);
}

TEST_F(TileBrowser, ATileGoesToTheSurfacePickedLastAsOneUndoStep) {
    int wall = 0;
    int before = Wall_TextureTopGet(wall);
    int tile = before == 14 ? 15 : 14;
    EXPECT_EQ(TileBrowser_Apply(tile, 0), 0);
    EXPECT_EQ(Refusal_LastGet(),
              "Pick a floor, ceiling, wall or sprite in the 3D or 2D view first: a click on a tile sets its texture.");

    int steps = History_StepCountGet();
    SurfacePick_Set(SURFACE_WALL, wall);
    EXPECT_EQ(TileBrowser_PickedTileGet(0), before);
    ASSERT_EQ(TileBrowser_Apply(tile, 0), 1);
    EXPECT_EQ(Wall_TextureTopGet(wall), tile);
    EXPECT_EQ(History_StepCountGet(), steps + 1);
    ASSERT_EQ(TileBrowser_Apply(tile, 1), 1);
    EXPECT_EQ(Wall_TextureMaskGet(wall), tile);
    SurfacePick_Set(SURFACE_CEILING, 1);
    ASSERT_EQ(TileBrowser_Apply(tile, 0), 1);
    EXPECT_EQ(Sector_CeilingTextureGet(1), tile);
    EXPECT_EQ(TileBrowser_Apply(tile, 1), 0);  // a mask texture only on a wall
    // An edit that renumbers records forgets the pick; so does another level.
    SurfacePick_Set(SURFACE_WALL, Wall_NumWallsGet() - 1);
    Wall_NumWallsSet(Wall_NumWallsGet() - 1);
    EXPECT_EQ(SurfacePick_Get().kind, SURFACE_NONE);
    Wall_NumWallsSet(Wall_NumWallsGet() + 1);
    Pick_Reset();
    EXPECT_EQ(SurfacePick_Get().kind, SURFACE_NONE);
    // The uses follow the level.
    TileBrowser_Fresh();
    int uses = TileBrowser_UsesGet(tile);
    Command_Undo();
    Command_Undo();
    Command_Undo();
    EXPECT_EQ(Wall_TextureTopGet(wall), before);
    EXPECT_EQ(TileBrowser_Fresh(), 1);
    EXPECT_LT(TileBrowser_UsesGet(tile), uses);

    // The eyedropper takes the tile of the surface under the pointer in the 3D view.
    Pick_Set(1, -1, PICK_FLOOR);
    Input_MouseTrackingStart();
    Input_LiveKeySet(KEY_A + TILE_BROWSER_EYEDROPPER_KEY, 1);
    Input_KeyboardPoll();
    TileBrowser_EyedropperStep();
    Input_LiveKeySet(KEY_A + TILE_BROWSER_EYEDROPPER_KEY, 0);
    EXPECT_EQ(TileBrowser_SelectedGet(), Sector_FloorTextureGet(1));
}

// With a selection a click gives the tile to every selected wall, sector floor and sprite; with
// Shift to the walls' mask textures and the sectors' ceilings, the sprites keeping theirs; the
// surface picked last is left alone. Selected points alone leave the click to the pick.
TEST_F(TileBrowser, ATileGoesToEverySelectedWallFloorAndSpriteAsOneUndoStep) {
    const int tile = 14;
    ASSERT_GE(Sprite_NumSpritesGet(), 1);
    int sprite = 0;
    while (sprite < MAX_SPRITES && Sprite_SectorGet(sprite) == MAX_SECTORS) sprite++;
    SurfacePick_Set(SURFACE_WALL, 9);
    const int pickedBefore = Wall_TextureTopGet(9);
    Selection_Add(SELECT_WALL, 3);
    Selection_Add(SELECT_WALL, 4);
    Selection_Add(SELECT_SECTOR, 2);
    Selection_Add(SELECT_SPRITE, sprite);
    const int spriteBefore = Sprite_TextureGet(sprite);
    const int steps = History_StepCountGet();
    ASSERT_EQ(TileBrowser_Apply(tile, 1), 1);
    EXPECT_EQ((std::vector<int>{Wall_TextureMaskGet(3), Wall_TextureMaskGet(4), Sector_CeilingTextureGet(2),
                                Sprite_TextureGet(sprite)}),
              (std::vector<int>{tile, tile, tile, spriteBefore}));
    ASSERT_EQ(TileBrowser_Apply(tile + 1, 0), 1);
    EXPECT_EQ((std::vector<int>{Wall_TextureTopGet(3), Wall_TextureTopGet(4), Sector_FloorTextureGet(2),
                                Sprite_TextureGet(sprite), Wall_TextureTopGet(9)}),
              (std::vector<int>{tile + 1, tile + 1, tile + 1, tile + 1, pickedBefore}));
    EXPECT_EQ(History_StepCountGet(), steps + 2);
    Command_Undo();
    EXPECT_EQ(Sprite_TextureGet(sprite), spriteBefore);
    EXPECT_EQ(Wall_TextureMaskGet(3), tile);

    // Only sprites selected: Shift has nothing to set.
    Selection_Clear();
    Selection_Add(SELECT_SPRITE, sprite);
    EXPECT_EQ(TileBrowser_Apply(tile, 1), 0);
    EXPECT_EQ(Refusal_LastGet(), "A sprite has one tile: click a tile without Shift to set the tile of the selected sprites.");
    // Points are not surfaces: the pick takes the tile.
    Selection_Clear();
    Selection_Add(SELECT_POINT, 3);
    ASSERT_EQ(TileBrowser_Apply(tile, 0), 1);
    EXPECT_EQ(Wall_TextureTopGet(9), tile);
}
