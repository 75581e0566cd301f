#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/geometry_world.h"

namespace {

constexpr uint32_t SWAP_BOTTOM = 0x2, ALIGN_BOTTOM = 0x4, FLIP_X = 0x8, MASKING = 0x10, ONE_WAY = 0x20,
                   FLIP_Y = 0x100;

class WallGeometry : public ::testing::Test {
protected:
    static void SetUpTestSuite() { GeoTilesLoad(); }
    static void TearDownTestSuite() { GeoTilesUnload(); }
    void SetUp() override { World_Reset(); }
    void TearDown() override { World_Reset(); }

    // A room whose wall 0 runs from A = (0, 0) to B = (128, 0) and wall 1 from (128, 0) to (128, 64).
    int Room(int floor, int ceiling) {
        const int first = GeoLoopAdd({{0, 0}, {128, 0}, {128, 64}, {0, 64}});
        for (int w = first; w < first + 4; ++w) Wall_PointerGet(w)->textureTop = GEO_TILE_64X64;
        return GeoSectorAdd(first, 4, floor, ceiling);
    }
};

void ExpectV(const WallQuad& quad, double b0, double b1, double a2, double a3, const char* what) {
    EXPECT_NEAR(quad.texCoords[0].v, b0, 1e-12) << what;
    EXPECT_NEAR(quad.texCoords[1].v, b1, 1e-12) << what;
    EXPECT_NEAR(quad.texCoords[2].v, a2, 1e-12) << what;
    EXPECT_NEAR(quad.texCoords[3].v, a3, 1e-12) << what;
}

void ExpectU(const WallQuad& quad, double atA, double atB, const char* what) {
    EXPECT_NEAR(quad.texCoords[0].u, atB, 1e-12) << what;
    EXPECT_NEAR(quad.texCoords[1].u, atB, 1e-12) << what;
    EXPECT_NEAR(quad.texCoords[2].u, atA, 1e-12) << what;
    EXPECT_NEAR(quad.texCoords[3].u, atA, 1e-12) << what;
}

TEST_F(WallGeometry, AWhiteWallRunsFromFloorToCeilingWithAPlaneFacingIn) {
    Room(-16, 48);
    const Wall* w = Wall_PointerGet(0);
    const Vector expected[4] = {{128, -16, 0}, {128, 48, 0}, {0, -16, 0}, {0, 48, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(w->upperQuad.corners[i].x, expected[i].x) << i;
        EXPECT_EQ(w->upperQuad.corners[i].y, expected[i].y) << i;
        EXPECT_EQ(w->upperQuad.corners[i].z, expected[i].z) << i;
    }
    EXPECT_DOUBLE_EQ(w->plane.normal.x, 0.0);
    EXPECT_DOUBLE_EQ(w->plane.normal.z, 1.0);
    EXPECT_DOUBLE_EQ(w->plane.distance, 0.0);
    const Plane& side = Wall_PointerGet(1)->plane;  // (128, 0) -> (128, 64): faces -x
    EXPECT_DOUBLE_EQ(side.normal.x, -1.0);
    EXPECT_DOUBLE_EQ(side.distance, 128.0);
}

TEST_F(WallGeometry, AZeroLengthWallHasAZeroPlane) {
    Room(0, 64);
    Wall_PointerGet(1)->pointX = 0.0;
    Wall_PointerGet(1)->floorPoint.x = 0.0;
    Wall_PointerGet(1)->ceilingPoint.x = 0.0;
    Wall_Build(0);
    EXPECT_EQ(Wall_PointerGet(0)->plane.normal.x, 0.0);
    EXPECT_EQ(Wall_PointerGet(0)->plane.normal.z, 0.0);
    EXPECT_EQ(Wall_PointerGet(0)->plane.distance, 0.0);
}

TEST_F(WallGeometry, WhiteWallVFollowsAlignBottomFlipYAndPanning) {
    struct Row {
        int floor, ceiling;
        uint32_t flags;
        int panY;
        double bottom, top;  // v at the bottom and the top corners
    };
    // Tile 64 high, repeatY 8: one repeat per 64 units of height.
    static const Row rows[] = {
        {0, 64, 0, 0, 0.0, 1.0},
        {0, 64, ALIGN_BOTTOM, 0, 0.0, 1.0},
        {0, 64, FLIP_Y, 0, 1.0, 0.0},
        {0, 96, 0, 0, -0.5, 1.0},
        {0, 96, ALIGN_BOTTOM, 0, 0.0, 1.5},
        {0, 96, FLIP_Y, 0, 1.5, 0.0},
        {0, 96, FLIP_Y | ALIGN_BOTTOM, 0, 1.0, -0.5},
        {0, 96, 0, 51, -0.7, 0.8},
        {0, 96, FLIP_Y, 51, 1.7, 0.2},
    };
    for (const Row& row : rows) {
        World_Reset();
        Room(row.floor, row.ceiling);
        Wall* w = Wall_PointerGet(0);
        w->flags = row.flags;
        w->panningY = static_cast<uint8_t>(row.panY);
        Wall_TexCoordsBuild(0);
        ExpectV(w->upperQuad, row.bottom, row.top, row.bottom, row.top, "white wall");
    }
}

TEST_F(WallGeometry, AWhiteWallOfASectorNotYetCountedUsesThatSectorsHeights) {
    // The room is built before numSectors counts it; no later rebuild happens here.
    Room(0, 96);
    ExpectV(Wall_PointerGet(0)->upperQuad, -0.5, 1.0, -0.5, 1.0, "first build");
}

TEST_F(WallGeometry, WhiteWallUSpansRepeatXTexelsWhateverItsLength) {
    struct Row {
        int texture;
        int repeatX, panX;
        uint32_t flags;
        double atA, atB;
    };
    static const Row rows[] = {
        {GEO_TILE_64X64, 8, 0, 0, 0.0, 1.0},
        {GEO_TILE_64X64, 8, 0, FLIP_X, 1.0, 0.0},
        {GEO_TILE_64X64, 8, 32, 0, 0.5, 1.5},
        {GEO_TILE_64X64, 16, 0, 0, 0.0, 2.0},
        {GEO_TILE_32X64, 8, 0, 0, 0.0, 2.0},
        {GEO_TILE_32X64, 8, 16, FLIP_X, 2.5, 0.5},
    };
    for (const Row& row : rows) {
        for (int wall : {0, 1}) {  // 128 and 64 units long
            World_Reset();
            Room(0, 64);
            Wall* w = Wall_PointerGet(wall);
            w->textureTop = row.texture;
            w->repeatX = static_cast<uint8_t>(row.repeatX);
            w->panningX = static_cast<uint8_t>(row.panX);
            w->flags = row.flags;
            Wall_TexCoordsBuild(wall);
            ExpectU(w->upperQuad, row.atA, row.atB, "white wall u");
        }
    }
}

TEST_F(WallGeometry, ASlopedFloorCutsTheWhiteWallWithoutStretchingTheTexture) {
    // The floor rises by half a unit per unit of z, so wall 1 is 32 higher at B than at A.
    const int s = Room(0, 128);
    Sector_PointerGet(s)->floor.slope = -128;
    Sector_Update(s);
    const WallQuad& quad = Wall_PointerGet(1)->upperQuad;
    EXPECT_DOUBLE_EQ(quad.corners[0].y, 32.0);
    EXPECT_DOUBLE_EQ(quad.corners[2].y, 0.0);
    // Flat values: v(C) = 1 and v(F) = 1 - 128 / 64 = -1; the raised corner gains k * 32.
    ExpectV(quad, -0.5, 1.0, -1.0, 1.0, "sloped floor");
}

TEST_F(WallGeometry, AWhiteWallWithEqualFlatHeightsKeepsTheScaleOfItsCorners) {
    const int s = Room(0, 0);
    Sector_PointerGet(s)->floor.slope = -256;  // floor up to 64 at B, ceiling flat at 0
    Sector_Update(s);
    const WallQuad& quad = Wall_PointerGet(1)->upperQuad;
    for (const TexCoord& c : quad.texCoords) EXPECT_TRUE(std::isfinite(c.v));
    ExpectV(quad, 2.0, 1.0, 1.0, 1.0, "equal heights");
}

// Two rooms side by side sharing x = 64: left wall 1 (64, 0) -> (64, 64) faces right wall 7.
class RedWall : public WallGeometry {
protected:
    void SetUp() override {
        WallGeometry::SetUp();
        left = GeoSectorAdd(GeoLoopAdd({{0, 0}, {64, 0}, {64, 64}, {0, 64}}), 4, 0, 128);
        right = GeoSectorAdd(GeoLoopAdd({{64, 0}, {128, 0}, {128, 64}, {64, 64}}), 4, 16, 96);
        GeoWallsLink(1, left, 7, right);
        for (int w = 0; w < 8; ++w) {
            Wall* wall = Wall_PointerGet(w);
            wall->textureTop = GEO_TILE_64X64;
            wall->textureBottom = GEO_TILE_64X64;
            wall->textureMask = GEO_TILE_64X64;
        }
        Sector_Update(left);
        Sector_Update(right);
    }
    void Rebuild(uint32_t flags, uint32_t otherFlags) {
        Wall_PointerGet(1)->flags = flags;
        Wall_PointerGet(7)->flags = otherFlags;
        Wall_Build(1);
    }
    int left = -1;
    int right = -1;
};

TEST_F(RedWall, TheThreeSectionsSpanTheTwoSectorsHeights) {
    const Wall* w = Wall_PointerGet(1);
    struct Row {
        const WallQuad* quad;
        double y[4];
    };
    const Row rows[] = {
        {&w->upperQuad, {96, 128, 96, 128}},
        {&w->middleQuad, {16, 96, 16, 96}},
        {&w->lowerQuad, {0, 16, 0, 16}},
    };
    for (const Row& row : rows) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(row.quad->corners[i].y, row.y[i]) << i;
            EXPECT_EQ(row.quad->corners[i].x, 64.0);
            EXPECT_EQ(row.quad->corners[i].z, (i < 2) ? 64.0 : 0.0);
        }
    }
}

TEST_F(RedWall, EqualHeightsOnBothSidesStillCopyEveryCorner) {
    Sector_PointerGet(right)->floor.height = 0;
    Sector_PointerGet(right)->ceiling.height = 128;
    Sector_Update(right);
    const Wall* w = Wall_PointerGet(1);
    for (int i = 0; i < 4; ++i) {
        const bool top = (i % 2) == 1;
        EXPECT_EQ(w->upperQuad.corners[i].y, 128.0);
        EXPECT_EQ(w->lowerQuad.corners[i].y, 0.0);
        EXPECT_EQ(w->middleQuad.corners[i].y, top ? 128.0 : 0.0);
    }
}

TEST_F(RedWall, SectionVAnchorsFollowTheFlags) {
    struct Row {
        uint32_t flags, otherFlags;
        int panY, otherPanY;
        double upper0, upper1;   // v at corners 0 and 1 (B); A has the same heights here
        double lower0, lower1;
        double middle0, middle1;
    };
    // Left: floor 0, ceiling 128; right: floor 16, ceiling 96; tiles 64 high, repeatY 8.
    static const Row rows[] = {
        // Upper from 0 at the other ceiling, lower from 1 at the other floor, middle from 1 at the other ceiling.
        {MASKING, 0, 0, 0, 0.0, 0.5, 0.75, 1.0, -0.25, 1.0},
        {MASKING | FLIP_Y, 0, 0, 0, 0.0, -0.5, 0.25, 0.0, 1.25, 0.0},
        {MASKING, 0, 51, 0, -0.2, 0.3, 0.55, 0.8, -0.45, 0.8},
        // Align bottom: upper from 1 at the own ceiling, lower continues the upper at the
        // other ceiling, middle takes the neighbours' values.
        {MASKING | ALIGN_BOTTOM, 0, 0, 0, 0.5, 1.0, -1.0, -0.75, -0.75, 0.5},
        {ONE_WAY | ALIGN_BOTTOM, 0, 51, 0, 0.3, 0.8, -1.2, -0.95, -0.95, 0.3},
        // Swap bottom with the other side's align bottom: lower from 0 at the own ceiling,
        // panned by the other side.
        {MASKING | SWAP_BOTTOM, ALIGN_BOTTOM, 0, 51, 0.0, 0.5, -2.2, -1.95, -0.25, 1.0},
        // Swap bottom without it there: the other wall's panning, the usual anchor.
        {MASKING | SWAP_BOTTOM, 0, 0, 51, 0.0, 0.5, 0.55, 0.8, -0.25, 1.0},
    };
    for (const Row& row : rows) {
        Wall_PointerGet(1)->panningY = static_cast<uint8_t>(row.panY);
        Wall_PointerGet(7)->panningY = static_cast<uint8_t>(row.otherPanY);
        Rebuild(row.flags, row.otherFlags);
        const Wall* w = Wall_PointerGet(1);
        const std::string what = "flags " + std::to_string(row.flags) + "/" + std::to_string(row.otherFlags);
        ExpectV(w->upperQuad, row.upper0, row.upper1, row.upper0, row.upper1, (what + " upper").c_str());
        ExpectV(w->lowerQuad, row.lower0, row.lower1, row.lower0, row.lower1, (what + " lower").c_str());
        ExpectV(w->middleQuad, row.middle0, row.middle1, row.middle0, row.middle1, (what + " middle").c_str());
    }
}

TEST_F(RedWall, SectionUTakesItsTilePanningAndFlipX) {
    Wall* w = Wall_PointerGet(1);
    Wall* x = Wall_PointerGet(7);
    w->textureBottom = GEO_TILE_32X64;
    w->panningX = 32;
    x->panningX = 16;
    Rebuild(MASKING, 0);
    ExpectU(w->upperQuad, 0.5, 1.5, "upper");
    ExpectU(w->middleQuad, 0.5, 1.5, "middle");
    ExpectU(w->lowerQuad, 1.0, 3.0, "lower");
    Rebuild(MASKING | SWAP_BOTTOM, 0);
    ExpectU(w->lowerQuad, 0.5, 2.5, "lower, swapped");
    Rebuild(MASKING | SWAP_BOTTOM | FLIP_X, 0);
    ExpectU(w->upperQuad, 1.5, 0.5, "upper, flipped");
    ExpectU(w->middleQuad, 1.5, 0.5, "middle, flipped");
    ExpectU(w->lowerQuad, 2.5, 0.5, "lower, flipped");
}

TEST_F(RedWall, BrokenLinksAreBuiltWithoutReadingOutsideTheStores) {
    Wall* w = Wall_PointerGet(1);
    // No opposite wall: built as a white wall of its own sector, whatever nextSector says.
    w->nextWall = -1;
    Wall_Build(1);
    const double white[4] = {0, 128, 0, 128};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(w->upperQuad.corners[i].y, white[i]) << i;
    ExpectV(w->upperQuad, -1.0, 1.0, -1.0, 1.0, "no opposite wall");

    // A sector link outside the store reads heights 0, as a missing sector does.
    w->nextWall = 7;
    w->nextSector = -1;
    Wall_Build(1);
    const WallQuad missing = w->upperQuad;
    w->nextSector = MAX_SECTORS + 100;
    Wall_Build(1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(w->upperQuad.texCoords[i].v, missing.texCoords[i].v) << i;
}

TEST_F(RedWall, WithoutMaskingTheMiddleSectionKeepsItsTextureCoordinates) {
    Wall* w = Wall_PointerGet(1);
    for (TexCoord& c : w->middleQuad.texCoords) c = TexCoord{7.0, 7.0};
    Rebuild(FLIP_X, 0);
    for (const TexCoord& c : w->middleQuad.texCoords) {
        EXPECT_EQ(c.u, 7.0);
        EXPECT_EQ(c.v, 7.0);
    }
}

}  // namespace
