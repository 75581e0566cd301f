#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "morvane/vecmath.h"
#include "support/geometry_world.h"

namespace {

class SectorPlanes : public ::testing::Test {
protected:
    void SetUp() override { World_Reset(); }
    void TearDown() override { World_Reset(); }
};

// First wall along z = 0 from x = 0 to x = 128; the inside lies towards +z.
const std::vector<GeoPoint> kSquare = {{0, 0}, {128, 0}, {128, 64}, {0, 64}};
// An irregular clockwise outline, first wall along z = 0 as well.
const std::vector<GeoPoint> kPentagon = {{0, 0}, {80, 0}, {112, 40}, {48, 90}, {-20, 30}};

TEST_F(SectorPlanes, PointAndVertexHeightsFallWithTheDistanceFromTheFirstWall) {
    struct Row {
        int slope;
        double perUnit;  // height change per unit of distance into the sector
    };
    static const Row rows[] = {{0, 0.0}, {256, -1.0}, {-128, 0.5}, {4096, -16.0}};
    for (const Row& row : rows) {
        World_Reset();
        const int s = GeoSectorAdd(GeoLoopAdd(kPentagon), 5, 10, 200);
        Sector* sec = Sector_PointerGet(s);
        sec->floor.slope = row.slope;
        Sector_SurfaceBuild(s, SECTOR_FLOOR);
        for (int w = 0; w < 5; ++w) {
            const Wall* wall = Wall_PointerGet(w);
            EXPECT_DOUBLE_EQ(wall->floorPoint.y, 10.0 + row.perUnit * wall->pointZ) << "slope " << row.slope;
            EXPECT_EQ(wall->ceilingPoint.y, 200.0) << "slope " << row.slope;
        }
        ASSERT_GT(sec->primCount, 0);
        for (int p = 0; p < sec->primCount; ++p) {
            for (int i = 0; i < sec->prims[p].vertexCount; ++i) {
                const Vector& v = sec->prims[p].floorVertices[i];
                EXPECT_DOUBLE_EQ(v.y, 10.0 + row.perUnit * v.z) << "slope " << row.slope;
                EXPECT_EQ(sec->prims[p].ceilingVertices[i].y, 200.0);
            }
        }
    }
}

TEST_F(SectorPlanes, TheCeilingSlopesOnItsOwn) {
    const int s = GeoSectorAdd(GeoLoopAdd(kSquare), 4, 0, 64);
    Sector_PointerGet(s)->ceiling.slope = 256;
    Sector_SurfaceBuild(s, static_cast<SECTOR_TYPE>(7));  // any value but the floor is the ceiling
    EXPECT_DOUBLE_EQ(Wall_PointerGet(2)->ceilingPoint.y, 0.0);  // 64 units in
    EXPECT_DOUBLE_EQ(Wall_PointerGet(2)->floorPoint.y, 0.0);
    EXPECT_DOUBLE_EQ(Wall_PointerGet(1)->ceilingPoint.y, 64.0);  // on the first wall's line
}

TEST_F(SectorPlanes, AFlatClockwiseSquareHasDownwardPlanesAtItsHeights) {
    const int s = GeoSectorAdd(GeoLoopAdd(kSquare), 4, 8, 72);
    const Sector* sec = Sector_PointerGet(s);
    EXPECT_DOUBLE_EQ(sec->floorPlane.normal.x, 0.0);
    EXPECT_DOUBLE_EQ(sec->floorPlane.normal.y, -1.0);
    EXPECT_DOUBLE_EQ(sec->floorPlane.normal.z, 0.0);
    EXPECT_DOUBLE_EQ(sec->floorPlane.distance, 8.0);
    EXPECT_DOUBLE_EQ(sec->ceilingPlane.normal.y, -1.0);
    EXPECT_DOUBLE_EQ(sec->ceilingPlane.distance, 72.0);
}

TEST_F(SectorPlanes, ASlopedFloorPlaneHoldsEveryVertex) {
    const int s = GeoSectorAdd(GeoLoopAdd(kPentagon), 5, 0, 64);
    Sector* sec = Sector_PointerGet(s);
    sec->floor.slope = 256;
    Sector_SurfaceBuild(s, SECTOR_FLOOR);
    const Plane& plane = sec->floorPlane;
    EXPECT_NEAR(plane.normal.x, 0.0, 1e-12);
    EXPECT_NEAR(plane.normal.y, -std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(plane.normal.z, -std::sqrt(0.5), 1e-12);
    for (int p = 0; p < sec->primCount; ++p) {
        for (int i = 0; i < sec->prims[p].vertexCount; ++i) {
            EXPECT_NEAR(Math_DistanceToPlane(&plane, &sec->prims[p].floorVertices[i]), 0.0, 1e-9);
        }
    }
}

TEST_F(SectorPlanes, ASectorWithoutPrimsGetsTheDefaultPlanes) {
    const int s = GeoSectorAdd(-1, 0, 0, 64);
    const Sector* sec = Sector_PointerGet(s);
    EXPECT_EQ(sec->primCount, 0);
    EXPECT_EQ(sec->floorPlane.normal.y, 1.0);
    EXPECT_EQ(sec->floorPlane.distance, 0.0);
    EXPECT_EQ(sec->ceilingPlane.normal.y, -1.0);
    EXPECT_EQ(sec->ceilingPlane.distance, 0.0);
}

TEST_F(SectorPlanes, ADegenerateFirstPrimLeavesAZeroPlane) {
    const int s = GeoSectorAdd(GeoLoopAdd(kSquare), 4, 0, 64);
    Sector* sec = Sector_PointerGet(s);
    ASSERT_GT(sec->primCount, 0);
    // Collapse every vertex onto one line: no triangle of any prim has an area.
    for (int p = 0; p < sec->primCount; ++p) {
        for (int i = 0; i < sec->prims[p].vertexCount; ++i) sec->prims[p].floorVertices[i].z = 0.0;
    }
    Sector_FloorPlaneBuild(s);
    EXPECT_EQ(sec->floorPlane.normal.x, 0.0);
    EXPECT_EQ(sec->floorPlane.normal.y, 0.0);
    EXPECT_EQ(sec->floorPlane.normal.z, 0.0);
    EXPECT_EQ(sec->floorPlane.distance, 0.0);
}

// Two squares side by side sharing the wall x = 64; the left one is built first.
class Neighbours : public SectorPlanes {
protected:
    void SetUp() override {
        SectorPlanes::SetUp();
        left = GeoSectorAdd(GeoLoopAdd({{0, 0}, {64, 0}, {64, 64}, {0, 64}}), 4, 0, 128);
        right = GeoSectorAdd(GeoLoopAdd({{64, 0}, {128, 0}, {128, 64}, {64, 64}}), 4, 16, 96);
        // Left wall 1 runs (64, 0) -> (64, 64); right wall 7 runs (64, 64) -> (64, 0).
        GeoWallsLink(1, left, 7, right);
        Sector_Update(left);
        Sector_Update(right);
    }
    int left = -1;
    int right = -1;
};

TEST_F(Neighbours, RaisingAFloorRebuildsTheWallThatFacesIt) {
    const WallQuad& lower = Wall_PointerGet(1)->lowerQuad;
    EXPECT_EQ(lower.corners[1].y, 16.0);  // the other side's floor at B
    EXPECT_EQ(lower.corners[3].y, 16.0);  // and at A
    Sector_PointerGet(right)->floor.height = 40;
    Sector_SurfaceBuild(right, SECTOR_FLOOR);
    EXPECT_EQ(lower.corners[0].y, 0.0);
    EXPECT_EQ(lower.corners[1].y, 40.0);
    EXPECT_EQ(lower.corners[2].y, 0.0);
    EXPECT_EQ(lower.corners[3].y, 40.0);
    EXPECT_EQ(Wall_PointerGet(1)->middleQuad.corners[0].y, 40.0);
}

TEST_F(Neighbours, SlopingACeilingRebuildsTheFacingUpperSection) {
    // The right sector's first wall runs along z = 0, so its ceiling drops by z.
    Sector_PointerGet(right)->ceiling.slope = 256;
    Sector_SurfaceBuild(right, SECTOR_CEILING);
    const WallQuad& upper = Wall_PointerGet(1)->upperQuad;
    EXPECT_DOUBLE_EQ(upper.corners[0].y, 96.0 - 64.0);  // other ceiling at B = (64, 64)
    EXPECT_DOUBLE_EQ(upper.corners[2].y, 96.0);         // other ceiling at A = (64, 0)
    EXPECT_EQ(upper.corners[1].y, 128.0);
    EXPECT_EQ(upper.corners[3].y, 128.0);
}

}  // namespace
