/*
 * Checks that the walls of a sector are cut into prims that use only the wall points and cover the
 * right area. A test adds one or more loops of walls, adds a sector over them, and reads the prims
 * back through the sector's index; some then update the sector or shut the module down and read
 * again. Vertex checks catch foreign points, while area totals catch gaps and overlaps that vertex
 * checks cannot see. The last tests cover who frees the prims and what state a slot is left in.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/geometry_world.h"

namespace {

// Sectors and walls are global and reached by index, so the reset on both sides keeps one test's
// loops and counts out of the next.
class SectorPolygons : public ::testing::Test {
protected:
    void SetUp() override { World_Reset(); }
    void TearDown() override { World_Reset(); }
};

// Compares exactly, without a tolerance, because a vertex is expected to carry a wall point's
// coordinates unchanged. Height is ignored, so the same check serves any surface.
bool IsLoopPoint(const Vector& v, const std::vector<GeoPoint>& points) {
    for (const GeoPoint& p : points) {
        if (v.x == p.x && v.z == p.z) return true;
    }
    return false;
}

// Areas are added triangle by triangle, so an overlap counts twice and raises the total, while a
// gap lowers it.
double TotalArea(const std::vector<GeoTriangle>& triangles) {
    double area = 0.0;
    for (const GeoTriangle& t : triangles) area += GeoArea(t);
    return area;
}

const std::vector<GeoPoint> kSquare = {{0, 0}, {128, 0}, {128, 64}, {0, 64}};

TEST_F(SectorPolygons, ASquareIsCoveredByTrianglesOfItsOwnPointsAtTheSurfaceHeights) {
    const int s = GeoSectorAdd(GeoLoopAdd(kSquare), 4, -8, 24);
    const Sector* sec = Sector_PointerGet(s);
    ASSERT_GT(sec->primCount, 0);
    // IsLoopPoint shows that no foreign vertex appears; seen shows the converse, that every corner
    // is used by some prim.
    std::vector<bool> seen(kSquare.size(), false);
    for (int p = 0; p < sec->primCount; ++p) {
        const Prim& prim = sec->prims[p];
        // The type decides how the vertices join up: n vertices make n / 3 triangles as
        // GL_TRIANGLES but n - 2 as a strip or a fan.
        EXPECT_TRUE(prim.type == GL_TRIANGLES || prim.type == GL_TRIANGLE_STRIP || prim.type == GL_TRIANGLE_FAN);
        for (int i = 0; i < prim.vertexCount; ++i) {
            EXPECT_TRUE(IsLoopPoint(prim.floorVertices[i], kSquare));
            EXPECT_EQ(prim.floorVertices[i].x, prim.ceilingVertices[i].x);
            EXPECT_EQ(prim.floorVertices[i].z, prim.ceilingVertices[i].z);
            EXPECT_EQ(prim.floorVertices[i].y, -8.0);
            EXPECT_EQ(prim.ceilingVertices[i].y, 24.0);
            for (size_t k = 0; k < kSquare.size(); ++k) {
                if (prim.floorVertices[i].x == kSquare[k].x && prim.floorVertices[i].z == kSquare[k].z) seen[k] = true;
            }
        }
    }
    for (size_t k = 0; k < kSquare.size(); ++k) EXPECT_TRUE(seen[k]) << "point " << k;
    EXPECT_DOUBLE_EQ(TotalArea(GeoTriangles(sec, true)), 128.0 * 64.0);
}

TEST_F(SectorPolygons, ARingHasNoTriangleInsideItsHole) {
    const std::vector<GeoPoint> outer = {{0, 0}, {96, 0}, {96, 96}, {0, 96}};
    // Runs the opposite way round to the outer loop, as the walls of a hole do here.
    const std::vector<GeoPoint> inner = {{32, 32}, {32, 64}, {64, 64}, {64, 32}};
    const int first = GeoLoopAdd(outer);
    GeoLoopAdd(inner);
    // The sector takes 8 consecutive walls from first, so the inner loop has to be added straight
    // after the outer one.
    const int s = GeoSectorAdd(first, 8, 0, 64);
    const Sector* sec = Sector_PointerGet(s);

    std::vector<GeoPoint> all = outer;
    all.insert(all.end(), inner.begin(), inner.end());
    const std::vector<GeoTriangle> triangles = GeoTriangles(sec, true);
    ASSERT_FALSE(triangles.empty());
    for (const GeoTriangle& t : triangles) {
        for (const Vector& v : t.v) EXPECT_TRUE(IsLoopPoint(v, all));
        const double cx = (t.v[0].x + t.v[1].x + t.v[2].x) / 3.0;
        const double cz = (t.v[0].z + t.v[1].z + t.v[2].z) / 3.0;
        // A triangle lying in the hole has its centroid there. One that merely reaches across the
        // hole may not, and the area check below catches that: 9216 - 1024 = 8192.
        EXPECT_FALSE(cx > 32 && cx < 64 && cz > 32 && cz < 64) << "triangle centred at " << cx << ", " << cz;
    }
    EXPECT_DOUBLE_EQ(TotalArea(triangles), 96.0 * 96.0 - 32.0 * 32.0);
}

TEST_F(SectorPolygons, ALoopThatNeverClosesJoinsTheFollowingWallsInOneContour) {
    // The outer loop's last wall does not lead back to its first wall, so the outer and the
    // inner points form one keyhole contour; as a ring the area would be 96 * 96 - 32 * 32.
    const std::vector<GeoPoint> outer = {{0, 0}, {96, 0}, {96, 96}, {0, 96}};
    const std::vector<GeoPoint> inner = {{32, 32}, {32, 64}, {64, 64}, {64, 32}};
    const int first = GeoLoopAdd(outer);
    GeoLoopAdd(inner);
    // Wall first + 3 used to lead back to first. Now the chain cycles through first + 1, + 2 and +
    // 3 and never returns to its start.
    Wall_PointerGet(first + 3)->nextPoint = first + 1;
    const int s = GeoSectorAdd(first, 8, 0, 64);

    std::vector<GeoPoint> all = outer;
    all.insert(all.end(), inner.begin(), inner.end());
    double shoelace = 0.0;
    // Shoelace sum over all eight points in wall order, closing from the last inner point to the
    // first outer one. It comes to 12288, so the expected area is 6144, where a ring would give
    // 8192.
    for (size_t i = 0; i < all.size(); ++i) {
        const GeoPoint& a = all[i];
        const GeoPoint& b = all[(i + 1) % all.size()];
        shoelace += a.x * b.z - b.x * a.z;
    }
    EXPECT_DOUBLE_EQ(TotalArea(GeoTriangles(Sector_PointerGet(s), true)), std::fabs(shoelace) / 2.0);
}

TEST_F(SectorPolygons, ACrossingOutlineGetsNoVerticesOfItsOwn) {
    // The crossing would need a new vertex; without one the sector keeps only its own points.
    const std::vector<GeoPoint> bowTie = {{0, 0}, {64, 64}, {64, 0}, {0, 64}};
    const int s = GeoSectorAdd(GeoLoopAdd(bowTie), 4, 0, 64);
    const Sector* sec = Sector_PointerGet(s);
    for (int p = 0; p < sec->primCount; ++p) {
        // The first and third walls cross at (32, 32), which is no wall point, so a vertex made
        // there fails. A sector left with no prims passes too.
        for (int i = 0; i < sec->prims[p].vertexCount; ++i) EXPECT_TRUE(IsLoopPoint(sec->prims[p].floorVertices[i], bowTie));
    }
}

TEST_F(SectorPolygons, FirstWallPlaneIsVerticalThroughTheFirstWallFacingIntoAClockwiseLoop) {
    const int s = GeoSectorAdd(GeoLoopAdd(kSquare), 4, 0, 64);
    const Plane& plane = Sector_PointerGet(s)->firstWallPlane;
    EXPECT_DOUBLE_EQ(plane.normal.x, 0.0);
    EXPECT_DOUBLE_EQ(plane.normal.y, 0.0);
    // The first wall lies on z = 0 with the inside towards +z, so a normal of +1 in z points into
    // the sector.
    EXPECT_DOUBLE_EQ(plane.normal.z, 1.0);
    EXPECT_DOUBLE_EQ(plane.distance, 0.0);
}

TEST_F(SectorPolygons, UpdateReplacesThePrimsAndASectorWithoutWallsHasNone) {
    const int s = GeoSectorAdd(GeoLoopAdd(kSquare), 4, 0, 64);
    const int count = Sector_PointerGet(s)->primCount;
    Sector_Update(s);  // releases the first list (the sanitizer run checks for leaks)
    // The walls have not changed, so a higher count would mean the new prims were appended to the
    // old ones.
    EXPECT_EQ(Sector_PointerGet(s)->primCount, count);

    // The sector count is also the index of the first slot past the counted ones, which lets the
    // test fill in a wall-less sector without raising the count.
    Sector* empty = Sector_PointerGet(Sector_NumSectorsGet());
    empty->firstWall = -1;
    empty->numWalls = 0;
    Sector_Update(Sector_NumSectorsGet());
    EXPECT_EQ(empty->primCount, 0);
    EXPECT_EQ(empty->prims, nullptr);
}

TEST_F(SectorPolygons, DeInitReleasesThePrimsAndASecondInitStartsClean) {
    const int s = GeoSectorAdd(GeoLoopAdd(kSquare), 4, 0, 64);
    Sector_DeInit();
    EXPECT_EQ(Sector_PointerGet(s)->primCount, 0);
    EXPECT_EQ(Sector_PointerGet(s)->prims, nullptr);
    Sector_Update(s);  // no tessellator: nothing to free twice, no prims made
    EXPECT_EQ(Sector_PointerGet(s)->primCount, 0);
    Sector_Init();
    EXPECT_EQ(Sector_NumSectorsGet(), 0);
    EXPECT_EQ(Sector_CurrentSectorGet(), -1);
    EXPECT_EQ(Sector_PointerGet(s)->firstWall, 0);
    // The square's loop starts at wall 0, so firstWall reads 0 either way; numWalls dropping from
    // 4 to 0 shows that the slot was cleared.
    EXPECT_EQ(Sector_PointerGet(s)->numWalls, 0);
}

TEST_F(SectorPolygons, DeInitReleasesThePrimsOfSlotsAboveTheCountToo) {
    // Slot 0 is counted and then dropped by a lowered count; slot 1 is built but never counted,
    // as an uncommitted candidate of an edit is. Both own prims the reset must free.
    const int dropped = GeoSectorAdd(GeoLoopAdd(kSquare), 4, 0, 64);
    const int uncounted = GeoSectorAdd(GeoLoopAdd(kSquare), 4, 0, 64);
    Sector_NumSectorsSet(0);
    // Lowering the count must leave the prims in place; without them DeInit would have nothing to
    // release and the checks after it would prove nothing.
    ASSERT_NE(Sector_PointerGet(dropped)->prims, nullptr);
    ASSERT_NE(Sector_PointerGet(uncounted)->prims, nullptr);
    Sector_DeInit();  // the sanitizer run reports the prims of any slot left out as a leak
    for (int s : {dropped, uncounted}) {
        EXPECT_EQ(Sector_PointerGet(s)->primCount, 0) << "slot " << s;
        EXPECT_EQ(Sector_PointerGet(s)->prims, nullptr) << "slot " << s;
    }
    // Undoes the DeInit, so that TearDown finds the module initialised.
    Sector_Init();
}

TEST_F(SectorPolygons, ALoopOfManyPointsKeepsEveryVertexAsItsPrimsGrow) {
    // A convex loop of 100 points: its prims take far more vertices than an array's first block.
    constexpr int kPoints = 100;
    std::vector<GeoPoint> circle;
    double area = 0.0;
    for (int i = 0; i < kPoints; ++i) {
        const double a = 2.0 * M_PI * i / kPoints;  // turning as kSquare does
        // Rounding gives whole coordinates. Neighbouring points are about 32 units apart, so no
        // two of them round to the same point.
        circle.push_back({std::round(512.0 * std::cos(a)), std::round(512.0 * std::sin(a))});
    }
    for (int i = 0; i < kPoints; ++i) {
        const GeoPoint& p = circle[i];
        const GeoPoint& q = circle[(i + 1) % kPoints];
        // Sums the triangles between the origin and each edge. The origin lies inside the convex
        // loop, so they do not overlap and the absolute values add up to its area.
        area += 0.5 * std::fabs(p.x * q.z - q.x * p.z);
    }
    const int s = GeoSectorAdd(GeoLoopAdd(circle), kPoints, 0, 64);
    const Sector* sec = Sector_PointerGet(s);
    ASSERT_GT(sec->primCount, 0);
    int vertices = 0;
    for (int p = 0; p < sec->primCount; ++p) {
        const Prim& prim = sec->prims[p];
        vertices += prim.vertexCount;
        for (int i = 0; i < prim.vertexCount; ++i) {
            ASSERT_TRUE(IsLoopPoint(prim.floorVertices[i], circle)) << "prim " << p << " vertex " << i;
            EXPECT_EQ(prim.ceilingVertices[i].x, prim.floorVertices[i].x);
            EXPECT_EQ(prim.ceilingVertices[i].z, prim.floorVertices[i].z);
            EXPECT_EQ(prim.ceilingVertices[i].y, 64.0);
        }
    }
    EXPECT_GE(vertices, kPoints);
    // The tolerance is relative because the area is large, roughly 823000, so this allows a
    // difference of a little under 1.
    EXPECT_NEAR(TotalArea(GeoTriangles(sec, true)), area, 1e-6 * area);
}

}  // namespace
