// Loading a level with tile art present: every tile and palette pair the level uses gets its
// texture during the load, and tile numbers beyond the art are taken without harm.
#include <gtest/gtest.h>

#include <string>

#include "morvane/morvane.h"
#include "resources/texture.h"
#include "common/fixture_art.h"
#include "common/fixture_grp.h"
#include "common/fixture_map.h"
#include "common/fixture_palette.h"
#include "common/headless_gl.h"
#include "support/tempdir.h"

namespace {

class MapFileTextures : public ::testing::Test {
protected:
    void SetUp() override {
        PaletteColour colours[PALETTE_COLOURS];
        PaletteFixture_Ramps(colours);
        std::vector<ArtTile> tiles;
        for (int i = 0; i < 8; ++i) tiles.push_back(ArtFixture_Tile(16, 16, static_cast<uint8_t>(16 * i + 5)));
        std::vector<GrpMember> members = {{"PALETTE.DAT", PaletteFixture_Build(colours)},
                                          {"TILES000.ART", ArtFixture_Build(0, tiles)},
                                          {"ROOM.MAP", MapFixture_Build(Room())}};
        ASSERT_EQ(Fixture_FileWrite(dir.File("art.grp"), GrpFixture_Build(members)), 1);
        GRPFile_Init();
        ASSERT_EQ(GRPFile_Open(dir.File("art.grp").c_str()), 1);
        Morvane_Init(HeadlessGL_Surface(&host, 32, 32), &rect);
        ASSERT_NE(host.gl, nullptr);
        ARTFile_Init();
    }
    void TearDown() override {
        ARTFile_DeInit();
        Morvane_DeInit();
        HeadlessGL_SurfaceRelease(&host);
        GRPFile_DeInit();
    }

    // One room: walls of tile 3 with palette 1 (one of tile 20000), floor tile 5 palette 2,
    // ceiling tile -1, a sprite of tile 6 palette 4 and one of tile 9999 palette 99.
    static MapLevel Room() {
        MapLevel level;
        MapSector sector;
        sector.floorTile = 5;
        sector.floorPalette = 2;
        sector.ceilingTile = -1;
        MapWall wall;
        wall.tile = 3;
        wall.palette = 1;
        wall.maskTile = 2;
        MapFixture_SectorAdd(&level, sector, {{0, 0}, {1024, 0}, {1024, 1024}, {0, 1024}}, {}, wall);
        level.walls[2].tile = 20000;
        level.walls[2].palette = -7;
        level.startX = 512;
        level.startY = 512;
        MapSprite sprite;
        sprite.x = 300;
        sprite.y = 300;
        sprite.tile = 6;
        sprite.palette = 4;
        level.sprites.push_back(sprite);
        sprite.tile = 9999;
        sprite.palette = 99;
        level.sprites.push_back(sprite);
        return level;
    }

    ScopedTempDir dir;
    HeadlessSurface host;
    SceneRect rect = {0, 32, 32, 0};
};

TEST_F(MapFileTextures, EveryTileAndPalettePairOfTheLevelHasItsTextureAfterTheLoad) {
    ASSERT_EQ(ARTFile_TextureIdGet(3, 1), 0u);
    ASSERT_EQ(MAPFile_LoadMAP("ROOM.MAP"), 1) << MAPFile_ErrorGet();
    struct Pair {
        int tile;
        int palette;
    };
    static const Pair used[] = {{3, 0}, {3, 1}, {2, 0}, {5, 0}, {5, 2}, {6, 0}, {6, 4}};
    for (const Pair& p : used) EXPECT_NE(ARTFile_TextureIdGet(p.tile, p.palette), 0u) << p.tile << "/" << p.palette;
    EXPECT_EQ(ARTFile_TextureIdGet(7, 0), 0u);  // not used by the level
    EXPECT_EQ(ARTFile_TextureIdGet(5, 1), 0u);
    EXPECT_EQ(Wall_TextureTopGet(2), 20000);
    EXPECT_EQ(Sprite_TextureGet(1), 9999);
    EXPECT_GT(Sector_PointerGet(0)->primCount, 0);
}

}  // namespace
