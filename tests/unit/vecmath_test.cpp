// Vector and plane math: the stated results, edge cases and degenerate inputs.
#include "morvane/vecmath.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

Vector V(double x, double y, double z) { return Vector{x, y, z}; }

// EXPECT_DOUBLE_EQ allows a few units of rounding error and treats -0 as equal to 0, so the sign
// of a zero component goes unnoticed here. The checks are non-fatal, so one bad vector reports
// every wrong component.
void ExpectVector(const Vector& got, double x, double y, double z) {
    EXPECT_DOUBLE_EQ(got.x, x);
    EXPECT_DOUBLE_EQ(got.y, y);
    EXPECT_DOUBLE_EQ(got.z, z);
}

TEST(VectorArithmetic, AddAndSubAllowTheOutputToAliasAnInput) {
    Vector a = V(1, 2, 3);
    Vector b = V(10, 20, 30);
    Math_VectorAdd(&a, &a, &b);
    ExpectVector(a, 11, 22, 33);
    // Here the output is the second operand, where the add above aliased the first. The order is
    // first minus second: (11 - 10, 22 - 20, 33 - 30) gives back 1, 2, 3.
    Math_VectorSub(&b, &a, &b);
    ExpectVector(b, 1, 2, 3);
}

TEST(VectorArithmetic, CrossDotMagnitudeAndDistance) {
    Vector x = V(1, 0, 0);
    Vector y = V(0, 1, 0);
    Vector out;
    // Fixes the sign convention: x cross y is +z. Swapping the operands would give -z, and the
    // plane normals further down depend on the same kind of ordering.
    Math_VectorCrossProduct(&out, &x, &y);
    ExpectVector(out, 0, 0, 1);
    Vector a = V(1, 2, 3);
    Vector b = V(4, -5, 6);
    Math_VectorCrossProduct(&out, &a, &b);
    // Works out to (27, 6, -13). With no zero among the inputs, a swapped term or sign shows up,
    // which the axis case above could miss.
    ExpectVector(out, 2 * 6 - 3 * -5, 3 * 4 - 1 * 6, 1 * -5 - 2 * 4);
    EXPECT_DOUBLE_EQ(Math_VectorDotProduct(&a, &b), 4 - 10 + 18);
    Vector v = V(3, 0, 4);
    EXPECT_DOUBLE_EQ(Math_VectorMagnitude(&v), 5);
    Vector p = V(1, 1, 1);
    Vector q = V(4, 5, 1);
    EXPECT_DOUBLE_EQ(Math_VectorDistance(&p, &q), 5);
}

TEST(VectorArithmetic, NormaliseReturnsTheMagnitudeAndZeroStaysZero) {
    // Starts non-zero so that the zeros expected below can only come from the call writing its
    // output.
    Vector out = V(9, 9, 9);
    Vector zero = V(0, 0, 0);
    EXPECT_EQ(Math_VectorNormalise(&out, &zero), 0.0);
    ExpectVector(out, 0, 0, 0);
    Vector v = V(3, 0, 4);
    // Input and output are the same vector, so the returned 5 must be the length before scaling;
    // afterwards v has length 1.
    EXPECT_DOUBLE_EQ(Math_VectorNormalise(&v, &v), 5);
    ExpectVector(v, 0.6, 0, 0.8);
}

TEST(VectorArithmetic, LengthSetScalesInPlace) {
    Vector v = V(0, -2, 0);
    // The current length is 2, so each component is scaled by 7 / 2 = 3.5 and -2 becomes -7. The
    // direction is kept, including its sign.
    Math_VectorLengthSet(&v, 7);
    ExpectVector(v, 0, -7, 0);
}

TEST(PowerOfTwo, ClampsToTwoAndTwoHundredFiftySix) {
    // Between the limits the value rounds up, never to the nearest: 65 gives 128 although 64 is
    // closer. Exact powers stay as they are, except 1, which the lower limit raises to 2.
    static const struct { int n; int expected; } cases[] = {
        {-5, 2}, {0, 2}, {1, 2}, {2, 2}, {3, 4}, {64, 64}, {65, 128}, {255, 256}, {256, 256}, {1000, 256},
    };
    for (const auto& c : cases) EXPECT_EQ(Math_PowerOfTwo(c.n), c.expected) << "n = " << c.n;
}

TEST(LineFunctions, ProjectionIsUnclamped) {
    double x = 0, y = 0;
    // u is the dot product of the point's offset and the line's direction over the squared length:
    // (15 * 10 + 3 * 0) / 100 = 1.5. The foot (15, 0) therefore lies past the second point.
    double u = Math_PointLineIntersectionGet(0, 0, 10, 0, 15, 3, &x, &y);
    EXPECT_DOUBLE_EQ(u, 1.5);
    EXPECT_DOUBLE_EQ(x, 15);
    EXPECT_DOUBLE_EQ(y, 0);
    // Both outputs are optional. The offset (0, 10) against the direction (10, 10) gives 100 / 200
    // = 0.5.
    EXPECT_DOUBLE_EQ(Math_PointLineIntersectionGet(0, 0, 10, 10, 0, 10, nullptr, nullptr), 0.5);
}

TEST(LineFunctions, ClosestPointClampsTheWrittenPointButNotU) {
    // The segment runs from (2, 4) to (12, 4), so u is (px - 2) / 10. For px = 20 that is 1.8,
    // while the written point stops at x = 12; a caller can still tell from u that clamping took
    // place.
    static const struct { double px, py, u, x, y; } cases[] = {
        {2, 4, 0.0, 2, 4},      // exactly at point 1
        {-3, 9, -0.5, 2, 4},    // before point 1
        {7, 1, 0.5, 7, 4},      // inside
        {20, -2, 1.8, 12, 4},   // beyond point 2
    };
    for (const auto& c : cases) {
        double x = 0, y = 0;
        EXPECT_DOUBLE_EQ(Math_ClosestPointLineIntersectionGet(2, 4, 12, 4, c.px, c.py, &x, &y), c.u) << c.px;
        EXPECT_DOUBLE_EQ(x, c.x) << c.px;
        EXPECT_DOUBLE_EQ(y, c.y) << c.px;
    }
    // A zero-length segment gives u = NaN, which counts as before point 1.
    double x = 0, y = 0;
    // NaN compares unequal to everything, itself included, so only isnan can check it.
    EXPECT_TRUE(std::isnan(Math_ClosestPointLineIntersectionGet(1, 1, 1, 1, 5, 5, &x, &y)));
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
}

TEST(LineFunctions, SegmentIntersectionIncludesEndsAndWritesTheLineCrossing) {
    static const struct { double x3, y3, x4, y4, hit, x, y; } cases[] = {
        {5, -5, 5, 5, 1.0, 5, 0},    // crossing in the middle
        {10, 0, 10, 5, 1.0, 10, 0},  // touching at point 2 only
        {0, 0, -3, 7, 1.0, 0, 0},    // touching at point 1 only
        {15, -5, 15, 5, 0.0, 15, 0}, // lines cross beyond point 2: point still written
    };
    for (const auto& c : cases) {
        // Starts at -1 because several rows expect a coordinate of 0, which an unwritten output
        // would otherwise match.
        double x = -1, y = -1;
        EXPECT_EQ(Math_LineIntersectionGet(0, 0, 10, 0, c.x3, c.y3, c.x4, c.y4, &x, &y), c.hit) << c.x3;
        EXPECT_DOUBLE_EQ(x, c.x) << c.x3;
        EXPECT_DOUBLE_EQ(y, c.y) << c.x3;
    }
    double x = 0, y = 0;
    EXPECT_EQ(Math_LineIntersectionGet(0, 0, 10, 0, 0, 1, 10, 1, &x, &y), 0.0);  // parallel
    // Parallel lines still write the point, but the zero divisor leaves x infinite or NaN. Callers
    // must look at the return value before using the coordinates.
    EXPECT_FALSE(std::isfinite(x));
    // The second segment lies wholly inside the first, yet overlap counts as no hit because the
    // lines are parallel.
    EXPECT_EQ(Math_LineIntersectionGet(0, 0, 10, 0, 2, 0, 5, 0, nullptr, nullptr), 0.0);  // coincident
}

TEST(Triangle, HitsInFrontAndBehindAndReportsT) {
    const Vector triangle[3] = {V(0, 0, 0), V(1, 0, 0), V(0, 1, 0)};
    Vector direction = V(0, 0, 1);
    // The line extends both ways, so a triangle behind the origin still hits, with a negative t: 5
    // + (-5) * 1 = 0. The direction has unit length, so t is also a distance.
    static const struct { double oz, t; } cases[] = {{-5, 5}, {5, -5}};
    for (const auto& c : cases) {
        Vector origin = V(0.25, 0.25, c.oz);
        double t = 0, u = 0, v = 0;
        EXPECT_EQ(Math_InfiniteLineIntersectTriangle(&origin, &direction, triangle, &t, &u, &v), 1);
        EXPECT_DOUBLE_EQ(t, c.t);
        EXPECT_DOUBLE_EQ(u, 0.25);
        EXPECT_DOUBLE_EQ(v, 0.25);
    }
}

TEST(Triangle, MissesWriteOnlyWhatWasComputed) {
    const Vector triangle[3] = {V(0, 0, 0), V(1, 0, 0), V(0, 1, 0)};
    Vector direction = V(0, 0, 1);
    // 42 marks an output as untouched; the checks below use it to show how far the calculation got
    // before the miss was found.
    double t = 42, u = 42, v = 42;
    // u = 1.5 is already above 1, so the call returns before v and t are worked out.
    Vector outsideU = V(1.5, 0.1, -1);
    EXPECT_EQ(Math_InfiniteLineIntersectTriangle(&outsideU, &direction, triangle, &t, &u, &v), 0);
    EXPECT_DOUBLE_EQ(u, 1.5);
    EXPECT_EQ(v, 42);
    EXPECT_EQ(t, 42);
    // u and v are each within 0 to 1, but their sum of 1.2 puts the point beyond the slanted edge.
    // That is known only after v is written, and t is still left alone.
    Vector outsideSum = V(0.6, 0.6, -1);
    EXPECT_EQ(Math_InfiniteLineIntersectTriangle(&outsideSum, &direction, triangle, &t, &u, &v), 0);
    EXPECT_DOUBLE_EQ(v, 0.6);
    EXPECT_EQ(t, 42);
    // The previous miss wrote u and v, so they need their marker back before the parallel case.
    u = v = 42;
    Vector parallel = V(1, 0, 0);
    Vector origin = V(0, 0, -1);
    EXPECT_EQ(Math_InfiniteLineIntersectTriangle(&origin, &parallel, triangle, &t, &u, &v), 0);
    EXPECT_EQ(u, 42);
    EXPECT_EQ(v, 42);
}

TEST(Planes, FromVerticesGivesNormalAndDistanceForBothForms) {
    static const struct { double lift, distance; } cases[] = {{0, 0}, {5, 5}};
    for (const auto& c : cases) {
        // The normal is (b - a) cross (cc - a) = (1, 0, 0) cross (0, 0, 1) = (0, -1, 0), so vertex
        // order decides which way the plane faces. The distance is minus the normal dotted with a
        // vertex: 5 for a lift of 5.
        Vector a = V(0, c.lift, 0), b = V(1, c.lift, 0), cc = V(0, c.lift, 1);
        Plane p = Math_CreatePlaneFromVertices(&a, &b, &cc);
        ExpectVector(p.normal, 0, -1, 0);
        EXPECT_DOUBLE_EQ(p.distance, c.distance);
        const double da[3] = {0, c.lift, 0}, db[3] = {1, c.lift, 0}, dc[3] = {0, c.lift, 1};
        Plane q = Math_CreatePlaneFromVertices(da, db, dc);
        ExpectVector(q.normal, 0, -1, 0);
        EXPECT_DOUBLE_EQ(q.distance, c.distance);
        EXPECT_NEAR(Math_DistanceToPlane(&p, &a), 0, 1e-12);
    }
    // The edges (1, 1, 1) and (3, 3, 3) have a zero cross product, so no normal exists. The result
    // is an all-zero plane, not NaN from dividing by a zero length.
    Vector a = V(0, 0, 0), b = V(1, 1, 1), c = V(3, 3, 3);
    Plane collinear = Math_CreatePlaneFromVertices(&a, &b, &c);
    EXPECT_EQ(collinear.normal.x, 0);
    EXPECT_EQ(collinear.normal.y, 0);
    EXPECT_EQ(collinear.normal.z, 0);
    EXPECT_EQ(collinear.distance, 0);
    // The equality check above accepts -0 as well, so the sign bit is tested separately.
    EXPECT_FALSE(std::signbit(collinear.distance));
}

TEST(Planes, DistanceAndAboveTest) {
    Plane floor = {V(0, 1, 0), -2};  // y = 2, facing up
    Vector p = V(7, 5, -1);
    // Normal dot point plus the stored distance: 5 + (-2) = 3.
    EXPECT_DOUBLE_EQ(Math_DistanceToPlane(&floor, &p), 3);
    Vector planePoint = V(0, 0, 0);
    Vector up = V(0, 1, 0);
    // A point on the plane is not above it, and the last two rows place the tolerance between
    // 1e-16 and 1e-15.
    static const struct { double y; int above; } cases[] = {{0.5, 1}, {0, 0}, {-1, 0}, {1e-16, 0}, {1e-15, 1}};
    for (const auto& c : cases) {
        Vector q = V(3, c.y, 3);
        EXPECT_EQ(Math_IsPointAbovePlane(&q, &planePoint, &up), c.above) << c.y;
    }
}

TEST(Planes, PointClassificationUsesAHalfThicknessOfOneThousandth) {
    Vector planePoint = V(0, 0, 0);
    Vector normal = V(0, 1, 0);
    static const struct { double y; INTERSECT expected; } cases[] = {
        {0, INTERSECT_ON}, {0.0005, INTERSECT_ON}, {-0.0005, INTERSECT_ON},
        {0.002, INTERSECT_FRONT}, {-0.002, INTERSECT_BACK}, {100, INTERSECT_FRONT},
    };
    for (const auto& c : cases) {
        Vector p = V(4, c.y, -9);
        EXPECT_EQ(Math_PlanePointIntersect(&p, &planePoint, &normal), c.expected) << c.y;
    }
}

TEST(Planes, SphereClassificationAtExactlyOneRadius) {
    Plane plane = {V(1, 0, 0), 0};
    // With radius 2, a sphere that just touches the plane counts as fully on its side; at 1.9 it
    // cuts through and is ON.
    static const struct { double x; INTERSECT expected; } cases[] = {
        {2, INTERSECT_FRONT}, {-2, INTERSECT_BACK}, {1.9, INTERSECT_ON}, {-1.9, INTERSECT_ON}, {5, INTERSECT_FRONT},
    };
    for (const auto& c : cases) {
        Vector centre = V(c.x, 3, 3);
        double distance = 0;
        EXPECT_EQ(Math_PlaneSphereIntersectionGet(&centre, 2, &plane, &distance), c.expected) << c.x;
        // The distance is signed and measured from the centre, not from the sphere's surface.
        EXPECT_DOUBLE_EQ(distance, c.x);
        EXPECT_EQ(Math_PlaneSphereIntersectionGet(&centre, 2, &plane, nullptr), c.expected);
    }
}

TEST(Rays, RayPlaneGivesSignedParameterOrMinusOneWhenParallel) {
    Vector planePoint = V(0, 10, 0);
    Vector normal = V(0, 1, 0);
    Vector origin = V(1, 0, 1);
    Vector up = V(0, 2, 0);
    // The result counts direction lengths, not units: the plane is 10 away and the direction is 2
    // long, giving 5.
    EXPECT_DOUBLE_EQ(Math_RayPlaneIntersectionGet(&origin, &up, &planePoint, &normal), 5);
    Vector down = V(0, -1, 0);
    EXPECT_DOUBLE_EQ(Math_RayPlaneIntersectionGet(&origin, &down, &planePoint, &normal), -10);
    Vector inPlane = V(1, 0, 0);
    EXPECT_EQ(Math_RayPlaneIntersectionGet(&origin, &inPlane, &planePoint, &normal), -1.0);
}

TEST(Rays, SegmentPlaneCrossingAndParallelSegments) {
    Vector planePoint = V(0, 10, 0);
    Vector normal = V(0, 1, 0);
    // t is (10 - ay) / (by - ay), and both ends count as crossings. A miss still reports where the
    // extended line would meet the plane: 0 to 5 gives 10 / 5 = 2.
    static const struct { double ay, by; int crosses; double t; } cases[] = {
        {0, 20, 1, 0.5}, {10, 20, 1, 0}, {0, 10, 1, 1}, {0, 5, 0, 2}, {20, 30, -0, -1},
    };
    for (const auto& c : cases) {
        Vector a = V(0, c.ay, 0), b = V(0, c.by, 0);
        double t = 0;
        EXPECT_EQ(Math_LinePlaneIntersectionGet(&a, &b, &planePoint, &normal, &t), c.crosses) << c.ay;
        EXPECT_DOUBLE_EQ(t, c.t) << c.ay;
    }
    // Parallel (den = 0): always 0 and -largest double, whichever side the segment lies on.
    static const double heights[] = {0, 10, 20};
    for (double y : heights) {
        Vector a = V(0, y, 0), b = V(5, y, 5);
        double t = 0;
        EXPECT_EQ(Math_LinePlaneIntersectionGet(&a, &b, &planePoint, &normal, &t), 0) << y;
        EXPECT_EQ(t, -DBL_MAX) << y;
    }
    // Dividing would give about 1e18, which a double can hold. Expecting DBL_MAX shows that a tiny
    // divisor is treated as parallel and never divided by.
    Vector a = V(0, 0, 0), b = V(0, 1e-17, 0);  // tiny positive den, positive num
    double t = 0;
    EXPECT_EQ(Math_LinePlaneIntersectionGet(&a, &b, &planePoint, &normal, &t), 0);
    EXPECT_EQ(t, DBL_MAX);
    EXPECT_EQ(Math_LinePlaneIntersectionGet(&a, &b, &planePoint, &normal, nullptr), 0);
}

TEST(Rays, RaySphereDistanceToNearerCrossing) {
    Vector centre = V(10, 0, 0);
    Vector direction = V(1, 0, 0);
    // The result is the crossing with the smaller parameter, not the one closest to the origin:
    // from x = 20 the sphere spans 8 to 12, and the answer is 8 - 20 = -12, not -8.
    static const struct { double ox, oy, expected; } cases[] = {
        {0, 0, 8},     // ahead
        {10, 0, -2},   // origin inside
        {20, 0, -12},  // sphere behind
        {0, 3, -1.0},  // line misses
    };
    for (const auto& c : cases) {
        Vector origin = V(c.ox, c.oy, 0);
        EXPECT_DOUBLE_EQ(Math_RaySphereIntersectionGet(&origin, &direction, &centre, 2), c.expected) << c.ox;
    }
}

}  // namespace
