/*
 * Checks the texture coordinates of floor and ceiling prim vertices against values worked out from
 * position, tile size, flags, panning and slope. A test writes the surface fields directly into
 * the sector, runs a build, slope or update call so that they take effect, and looks the result up
 * by vertex position. Floor and ceiling have separate fields and coordinates, so changing one must
 * not disturb the other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/geometry_world.h"

namespace {

// The tiles are loaded once for the whole suite, while the world is reset around each test. They
// have to outlive World_Reset, which the row loop below also calls between sectors.
class SectorTexCoords : public ::testing::Test {
protected:
    static void SetUpTestSuite() { GeoTilesLoad(); }
    static void TearDownTestSuite() { GeoTilesUnload(); }
    void SetUp() override { World_Reset(); }
    void TearDown() override { World_Reset(); }
};

// First wall along z = 0 from (0, 0) to (128, 0); the inside lies towards +z.
const std::vector<GeoPoint> kSquare = {{0, 0}, {128, 0}, {128, 64}, {0, 64}};
// Has a point, (-20, 30), beyond the first wall's start on the side away from its end.
const std::vector<GeoPoint> kPentagon = {{0, 0}, {80, 0}, {112, 40}, {48, 90}, {-20, 30}};

// Texture coordinates of the prim vertex at (x, z), checking every vertex there agrees.
TexCoord CoordAt(const Sector* sec, bool floor, double x, double z) {
    // NaN in u means that no vertex has been found yet. Prims can share a point, so the scan goes
    // on after a match and compares every later one with it.
    TexCoord found = {NAN, NAN};
    for (int p = 0; p < sec->primCount; ++p) {
        const Prim& prim = sec->prims[p];
        for (int i = 0; i < prim.vertexCount; ++i) {
            const Vector& v = floor ? prim.floorVertices[i] : prim.ceilingVertices[i];
            if (v.x == x && v.z == z) {
                const TexCoord& c = floor ? prim.floorTexCoords[i] : prim.ceilingTexCoords[i];
                if (!std::isnan(found.u)) {
                    EXPECT_DOUBLE_EQ(c.u, found.u);
                    EXPECT_DOUBLE_EQ(c.v, found.v);
                }
                found = c;
            }
        }
    }
    // A missing vertex fails the test but still returns NaN, since an ASSERT cannot be used in a
    // function that returns a value.
    EXPECT_FALSE(std::isnan(found.u)) << "no vertex at " << x << ", " << z;
    return found;
}

constexpr uint32_t SWAP = 0x4, EXPAND = 0x8, FLIP_X = 0x10, FLIP_Z = 0x20, ALIGN = 0x40;

TEST_F(SectorTexCoords, FlagsPanningAndTileSizeGiveTheFloorCoordinatesOfAVertex) {
    struct Row {
        int texture;
        uint32_t flags;
        int panX, panZ;
        double x, z;  // the vertex
        double u, v;
    };
    // Unflagged, u is x / width and v is z / height: 128 / 64 = 2 and 64 / 64 = 1. Panning of 255
    // is one whole tile, added to u and taken from v, so 51 shifts by 0.2. Swapped on the 128x32
    // tile, u is 64 / 128 = 0.5 and v is 1 - 128 / 32 = -3; expanding doubles these to 1 and -6.
    static const Row rows[] = {
        {GEO_TILE_64X64, 0, 0, 0, 128, 64, 2.0, 1.0},
        {GEO_TILE_64X64, 0, 255, 255, 128, 64, 3.0, 0.0},
        {GEO_TILE_64X64, EXPAND, 0, 0, 128, 64, 4.0, 2.0},
        {GEO_TILE_64X64, EXPAND, 255, 0, 128, 64, 5.0, 2.0},  // panning is not doubled
        {GEO_TILE_64X64, FLIP_X, 51, 0, 128, 64, 0.2 - 2.0, 1.0},
        {GEO_TILE_64X64, FLIP_Z, 0, 51, 128, 64, 2.0, -1.0 - 0.2},
        {GEO_TILE_128X32, 0, 0, 0, 128, 64, 1.0, 2.0},
        {GEO_TILE_128X32, SWAP, 0, 0, 128, 64, 0.5, -3.0},
        {GEO_TILE_128X32, SWAP | EXPAND, 0, 0, 128, 64, 1.0, -6.0},
        // Aligned: along the first wall and across it, v counted down from 1.
        {GEO_TILE_64X64, ALIGN, 0, 0, 128, 64, 2.0, 0.0},
        {GEO_TILE_64X64, ALIGN, 51, 51, 0, 0, 0.2, 0.8},
        {GEO_TILE_64X64, ALIGN | FLIP_Z, 0, 0, 128, 64, 2.0, 2.0},
        {GEO_TILE_64X64, ALIGN | FLIP_X, 0, 0, 128, 64, -2.0, 0.0},
        {GEO_TILE_128X32, ALIGN, 0, 0, 128, 64, 1.0, -1.0},
        {GEO_TILE_128X32, ALIGN | SWAP, 0, 0, 128, 64, 0.5, -3.0},
    };
    for (const Row& row : rows) {
        World_Reset();
        const int s = GeoSectorAdd(GeoLoopAdd(kSquare), 4, 0, 64, row.texture);
        Sector* sec = Sector_PointerGet(s);
        sec->floor.flags = row.flags;
        sec->floor.panningX = static_cast<uint8_t>(row.panX);
        sec->floor.panningZ = static_cast<uint8_t>(row.panZ);
        // GeoSectorAdd built the coordinates before the flags and panning were set, so they must
        // be built again. Only the floor is rebuilt, which the ceiling checks below rely on.
        Sector_FloorTexCoordsBuild(s);
        const TexCoord c = CoordAt(sec, true, row.x, row.z);
        EXPECT_NEAR(c.u, row.u, 1e-12) << "tile " << row.texture << " flags " << row.flags;
        EXPECT_NEAR(c.v, row.v, 1e-12) << "tile " << row.texture << " flags " << row.flags;
        // The ceiling keeps its own, unflagged coordinates.
        const TexCoord ceiling = CoordAt(sec, false, 128, 64);
        EXPECT_NEAR(ceiling.u, 128.0 / GeoTileWidth(row.texture), 1e-12);
        EXPECT_NEAR(ceiling.v, 64.0 / GeoTileHeight(row.texture), 1e-12);
    }
}

TEST_F(SectorTexCoords, AlignedCoordinatesBeforeTheFirstWallRunBackwards) {
    const int s = GeoSectorAdd(GeoLoopAdd(kPentagon), 5, 0, 64, GEO_TILE_64X64);
    Sector* sec = Sector_PointerGet(s);
    sec->ceiling.flags = ALIGN;
    Sector_CeilingTexCoordsBuild(s);
    const TexCoord c = CoordAt(sec, false, -20, 30);
    // The distance along the wall is signed: a point 20 units before its start gives -0.3125,
    // where an unsigned length would give +0.3125.
    EXPECT_NEAR(c.u, -20.0 / 64.0, 1e-12);
    EXPECT_NEAR(c.v, 1.0 - 30.0 / 64.0, 1e-12);
}

TEST_F(SectorTexCoords, AlignedAcrossOnASlopeIsMeasuredAlongTheSlope) {
    const int s = GeoSectorAdd(GeoLoopAdd(kSquare), 4, 0, 64, GEO_TILE_64X64);
    Sector* sec = Sector_PointerGet(s);
    sec->floor.flags = ALIGN;
    sec->floor.slope = 128;
    // A full update, because the slope moves the vertices as well as their coordinates. At z = 64
    // the height changes by 32, so across is about 71.55 and v about -0.118.
    Sector_Update(s);
    const TexCoord c = CoordAt(sec, true, 128, 64);
    EXPECT_NEAR(c.u, 2.0, 1e-12);
    EXPECT_NEAR(c.v, 1.0 - std::sqrt(1.0 + 0.25), 1e-12);  // across = 64 * sqrt(1 + (128/256)^2)
}

TEST_F(SectorTexCoords, SettingTheSlopeOfAnAlignedFloorMatchesAFullRebuild) {
    const int s = GeoSectorAdd(GeoLoopAdd(kPentagon), 5, 0, 64, GEO_TILE_64X64);
    Sector* sec = Sector_PointerGet(s);
    sec->floor.flags = ALIGN;
    // ALIGN was set without a rebuild, so this call alone has to bring the coordinates up to date
    // with both the flag and the slope.
    Sector_SlopeSet(s, SECTOR_FLOOR, 200);
    std::vector<TexCoord> set;
    // Copies the values out now, because the update below replaces the prims they are read from.
    for (const GeoPoint& p : kPentagon) set.push_back(CoordAt(sec, true, p.x, p.z));
    Sector_Update(s);
    for (size_t i = 0; i < kPentagon.size(); ++i) {
        const TexCoord full = CoordAt(sec, true, kPentagon[i].x, kPentagon[i].z);
        EXPECT_DOUBLE_EQ(set[i].u, full.u);
        EXPECT_DOUBLE_EQ(set[i].v, full.v);
    }
}

TEST_F(SectorTexCoords, ASurfaceWithoutATileHasNoTileSize) {
    // Tile -1 has size 0: coordinates are not finite, but nothing is read outside the table.
    const int s = GeoSectorAdd(GeoLoopAdd(kSquare), 4, 0, 64, -1);
    // At this vertex u is 128 / 0, an infinity. A vertex at x = 0 would give 0 / 0, a NaN, which
    // CoordAt takes for a missing vertex.
    const TexCoord c = CoordAt(Sector_PointerGet(s), true, 128, 64);
    EXPECT_FALSE(std::isfinite(c.u));
}

}  // namespace
