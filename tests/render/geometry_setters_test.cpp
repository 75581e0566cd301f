/*
 * Checks that setting a tile on a wall, floor or sprite recomputes the stored geometry within the
 * same call, with no separate rebuild step. One GL context and tile set serve the whole suite,
 * while the world is reset and given a single 128 by 64 sector before each test. Each test calls a
 * setter, then reads the coordinates back through the object's pointer.
 */
#include <gtest/gtest.h>

#include "morvane/sprite.h"
#include "common/headless_gl.h"
#include "support/geometry_world.h"

namespace {

// Texture setters create the tile's texture, so these run with a current context.
class GeometrySetters : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        gl = HeadlessGL_Create(16, 16);
        GeoTilesLoad();
    }
    static void TearDownTestSuite() {
        GeoTilesUnload();
        HeadlessGL_Destroy(gl);
        gl = nullptr;
    }
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so no setter runs without a
        // context.
        ASSERT_NE(gl, nullptr);
        World_Reset();
        const int first = GeoLoopAdd({{0, 0}, {128, 0}, {128, 64}, {0, 64}});
        sector = GeoSectorAdd(first, 4, 0, 64, GEO_TILE_64X64);
    }
    void TearDown() override { World_Reset(); }
    static HeadlessGL* gl;
    int sector = -1;
};

HeadlessGL* GeometrySetters::gl = nullptr;

TEST_F(GeometrySetters, ANarrowerWallTileWidensTheUSpanAtOnce) {
    Wall_TextureTopSet(0, GEO_TILE_64X64);
    EXPECT_DOUBLE_EQ(Wall_PointerGet(0)->upperQuad.texCoords[0].u, 1.0);
    Wall_TextureTopSet(0, GEO_TILE_32X64);
    // Halving the tile's width doubles u at this corner from 1 to 2, while corner 2 stays at 0.
    EXPECT_DOUBLE_EQ(Wall_PointerGet(0)->upperQuad.texCoords[0].u, 2.0);
    EXPECT_DOUBLE_EQ(Wall_PointerGet(0)->upperQuad.texCoords[2].u, 0.0);
}

TEST_F(GeometrySetters, AnotherFloorTileRescalesTheFloorAtOnce) {
    Sector_FloorTextureSet(sector, GEO_TILE_128X32);
    const Sector* sec = Sector_PointerGet(sector);
    for (int p = 0; p < sec->primCount; ++p) {
        for (int i = 0; i < sec->prims[p].vertexCount; ++i) {
            // Expected values come from each vertex's own position, so they hold however the floor
            // is split into primitives: the corner at x 128, z 64 gets u 1 and v 2.
            EXPECT_DOUBLE_EQ(sec->prims[p].floorTexCoords[i].u, sec->prims[p].floorVertices[i].x / 128.0);
            EXPECT_DOUBLE_EQ(sec->prims[p].floorTexCoords[i].v, sec->prims[p].floorVertices[i].z / 32.0);
        }
    }
}

TEST_F(GeometrySetters, ASpriteTileResizesItsQuadAtOnce) {
    Sprite* s = Sprite_PointerGet(0);
    *s = Sprite{};
    // At repeat 64 one texel covers one world unit, so the 64 by 128 tile stands 128 high.
    s->repeatX = 64;
    s->repeatY = 64;
    s->rotateType = SPRITE_ROTATE_WALL;
    Sprite_TextureSet(0, GEO_TILE_64X128);
    EXPECT_DOUBLE_EQ(s->corners[2].y, 128.0);
    Sprite_TextureSet(0, GEO_TILE_128X32);
    EXPECT_DOUBLE_EQ(s->corners[2].y, 32.0);
    EXPECT_DOUBLE_EQ(s->corners[0].z - s->corners[1].z, 128.0);
}

}  // namespace
