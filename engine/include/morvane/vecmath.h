// Math_ family: vectors, planes and intersections. Stateless, allocation-free, double precision.
#pragma once

#include "morvane/export.h"
#include "morvane/types.h"

// ---- Vector arithmetic ----
MORVANE_API void Math_VectorAdd(Vector* out, const Vector* a, const Vector* b);           // out = a + b (out may alias)
MORVANE_API void Math_VectorSub(Vector* out, const Vector* a, const Vector* b);           // out = a - b (out may alias)
MORVANE_API void Math_VectorCrossProduct(Vector* out, const Vector* a, const Vector* b);  // out = a x b (out must not alias)
MORVANE_API double Math_VectorDotProduct(const Vector* a, const Vector* b);               // a . b
MORVANE_API double Math_VectorMagnitude(const Vector* v);                                 // |v|
MORVANE_API double Math_VectorDistance(const Vector* a, const Vector* b);                 // |b - a|
MORVANE_API double Math_VectorNormalise(Vector* out, const Vector* v);  // out = v / |v| (zero for zero); returns |v|
MORVANE_API void Math_VectorLengthSet(Vector* v, double length);        // scale v to the length; v must not be zero
MORVANE_API int Math_PowerOfTwo(int n);  // smallest of 2, 4, .., 256 not below n; 256 for n >= 256

// ---- Two-dimensional lines: point 1 = (x1, y1), point 2 = (x2, y2); outputs may be null ----
// Projection of (px, py) on the infinite line; returns the unclamped line parameter u.
MORVANE_API double Math_PointLineIntersectionGet(double x1, double y1, double x2, double y2, double px, double py,
                                                 double* outX, double* outY);
// Closest point of the segment to (px, py): point 1 for u <= 0 (or NaN), point 2 for u >= 1; returns u.
MORVANE_API double Math_ClosestPointLineIntersectionGet(double x1, double y1, double x2, double y2, double px,
                                                        double py, double* outX, double* outY);
// Writes the crossing of the two infinite lines; returns 1.0 when segments 1-2 and 3-4 meet
// (ends included), else 0.0 (also for parallel segments, whose written point is not finite).
MORVANE_API double Math_LineIntersectionGet(double x1, double y1, double x2, double y2, double x3, double y3,
                                            double x4, double y4, double* outX, double* outY);

// ---- Three-dimensional tests ----
// Infinite line against the triangle triangle[0..2]; 1 on a hit. outU/outV are written before
// their tests, outT only on a hit (t may be negative). No output may be null.
MORVANE_API int Math_InfiniteLineIntersectTriangle(const Vector* origin, const Vector* direction,
                                                   const Vector* triangle, double* outT, double* outU,
                                                   double* outV);
// Plane through three points; counter-clockwise seen from the front gives a normal toward the
// viewer. Collinear points give an all-zero plane.
MORVANE_API Plane Math_CreatePlaneFromVertices(const Vector* a, const Vector* b, const Vector* c);
MORVANE_API Plane Math_CreatePlaneFromVertices(const double* a, const double* b, const double* c);  // x, y, z each
MORVANE_API double Math_DistanceToPlane(const Plane* plane, const Vector* p);  // normal . p + distance
MORVANE_API int Math_IsPointAbovePlane(const Vector* p, const Vector* planePoint, const Vector* normal);  // 1 if above
// Ray parameter of the crossing (units of the direction's length), or -1.0 for a parallel ray.
MORVANE_API double Math_RayPlaneIntersectionGet(const Vector* origin, const Vector* direction,
                                                const Vector* planePoint, const Vector* normal);
// 1 if segment a-b crosses the plane (0 <= t <= 1). A parallel segment gives 0 and t = +-largest double.
MORVANE_API int Math_LinePlaneIntersectionGet(const Vector* a, const Vector* b, const Vector* planePoint,
                                              const Vector* normal, double* outT);
// Distance along a unit direction to the nearer crossing, or -1.0 when the line misses.
MORVANE_API double Math_RaySphereIntersectionGet(const Vector* origin, const Vector* direction,
                                                 const Vector* centre, double radius);
// Sphere against plane; the signed centre distance goes to outDistance when not null.
MORVANE_API INTERSECT Math_PlaneSphereIntersectionGet(const Vector* centre, double radius, const Plane* plane,
                                                      double* outDistance);
// Point against plane with a half-thickness of 0.001 (bounds count as on the plane).
MORVANE_API INTERSECT Math_PlanePointIntersect(const Vector* p, const Vector* planePoint, const Vector* normal);
