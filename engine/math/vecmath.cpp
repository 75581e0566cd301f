// Vector and plane math: pure functions, double precision, no allocation.
#include "morvane/vecmath.h"

#include <cfloat>
#include <cmath>

namespace {

constexpr double MATH_EPSILON = DBL_EPSILON;       // zero-denominator and above-plane tolerance (2^-52)
constexpr double MATH_PLANE_HALF_THICKNESS = 0.001;  // world units a point may be off a plane and still be on it
constexpr int MATH_MAX_POWER_OF_TWO = 256;          // largest texture dimension

Vector Math_Make(double x, double y, double z) {
    Vector v;
    v.x = x;
    v.y = y;
    v.z = z;
    return v;
}

// The normal is (c - a) x (c - b), so the order of the points picks its side: a = (0,0,5), b =
// (1,0,5), c = (0,1,5) gives normal (0,0,1) and distance -5, and swapping two points flips both
// signs. If c equals a or b, an edge is zero and the plane comes out with a zero normal and
// distance 0.
Plane Math_PlaneFromPoints(const Vector* a, const Vector* b, const Vector* c) {
    Vector ca;
    Vector cb;
    Math_VectorSub(&ca, c, a);
    Math_VectorSub(&cb, c, b);
    Vector e1;
    Vector e2;
    Math_VectorNormalise(&e1, &ca);
    Math_VectorNormalise(&e2, &cb);
    Vector cross;
    Math_VectorCrossProduct(&cross, &e1, &e2);
    Plane plane;
    Math_VectorNormalise(&plane.normal, &cross);
    // Adding 0.0 turns the -0.0 of a zero normal into 0.0.
    plane.distance = -Math_VectorDotProduct(&plane.normal, a) + 0.0;
    return plane;
}

}  // namespace

// The whole sum is built before *out is written, so out may be a or b.
void Math_VectorAdd(Vector* out, const Vector* a, const Vector* b) {
    *out = Math_Make(a->x + b->x, a->y + b->y, a->z + b->z);
}

void Math_VectorSub(Vector* out, const Vector* a, const Vector* b) {
    *out = Math_Make(a->x - b->x, a->y - b->y, a->z - b->z);
}

// Components are written one at a time while a and b are still being read, so out must not be a or
// b.
void Math_VectorCrossProduct(Vector* out, const Vector* a, const Vector* b) {
    out->x = a->y * b->z - a->z * b->y;
    out->y = a->z * b->x - a->x * b->z;
    out->z = a->x * b->y - a->y * b->x;
}

double Math_VectorDotProduct(const Vector* a, const Vector* b) { return a->x * b->x + a->y * b->y + a->z * b->z; }

double Math_VectorMagnitude(const Vector* v) { return std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z); }

double Math_VectorDistance(const Vector* a, const Vector* b) {
    Vector d;
    Math_VectorSub(&d, b, a);
    return Math_VectorMagnitude(&d);
}

// Returns the length v had before scaling. A zero vector gives a zero vector and 0.0 instead of a
// division by zero, which plane building relies on.
double Math_VectorNormalise(Vector* out, const Vector* v) {
    double magnitude = Math_VectorMagnitude(v);
    if (magnitude > 0.0) {
        double inverse = 1.0 / magnitude;
        *out = Math_Make(v->x * inverse, v->y * inverse, v->z * inverse);
    } else {
        *out = Math_Make(0.0, 0.0, 0.0);
    }
    return magnitude;
}

// v must have a non-zero length, because the scale divides by it. For (3,0,4) and length 10 the
// scale is 2, giving (6,0,8); a negative length reverses the direction.
void Math_VectorLengthSet(Vector* v, double length) {
    double scale = length / Math_VectorMagnitude(v);
    v->x *= scale;
    v->y *= scale;
    v->z *= scale;
}

// Rounds up to a power of two within 2 .. 256: 100 gives 128, 128 stays, and zero or negative n
// gives 2.
int Math_PowerOfTwo(int n) {
    int value = 2;
    if (n >= MATH_MAX_POWER_OF_TWO) {
        value = MATH_MAX_POWER_OF_TWO;
    } else {
        while (value < n) value *= 2;
    }
    return value;
}

// Projects the point onto the endless line; u is 0 at the first end and 1 at the second, and is
// not clamped. For (0,0)-(10,0) and point (15,3), u is 1.5 and the foot is (15,0). The two ends
// must differ, or u is 0/0.
double Math_PointLineIntersectionGet(double x1, double y1, double x2, double y2, double px, double py,
                                     double* outX, double* outY) {
    double dx = x2 - x1;
    double dy = y2 - y1;
    double u = ((px - x1) * dx + (py - y1) * dy) / (dx * dx + dy * dy);
    if (outX != nullptr) *outX = x1 + u * dx;
    if (outY != nullptr) *outY = y1 + u * dy;
    return u;
}

// Clamps the point to the segment but returns u unclamped, so a caller can still tell that the
// foot lay past an end: (0,0)-(10,0) with point (15,3) outputs (10,0) and returns 1.5. A segment
// of no length outputs its first end.
double Math_ClosestPointLineIntersectionGet(double x1, double y1, double x2, double y2, double px, double py,
                                            double* outX, double* outY) {
    double dx = x2 - x1;
    double dy = y2 - y1;
    double u = ((px - x1) * dx + (py - y1) * dy) / (dx * dx + dy * dy);
    double x = x1 + u * dx;
    double y = y1 + u * dy;
    // !(u > 0) also catches a u that is not a number.
    if (!(u > 0.0)) {
        x = x1;
        y = y1;
    } else if (u >= 1.0) {
        x = x2;
        y = y2;
    }
    if (outX != nullptr) *outX = x;
    if (outY != nullptr) *outY = y;
    return u;
}

// ua and ub are the positions along the first and second segment. The crossing of the endless
// lines is written even when 0.0 is returned, so check the result before using it. For (0,0)-(4,0)
// and (1,-1)-(1,1), d is 8, ua 0.25, ub 0.5 and the point (1,0).
double Math_LineIntersectionGet(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                double y4, double* outX, double* outY) {
    double d = (y4 - y3) * (x2 - x1) - (x4 - x3) * (y2 - y1);
    double ua = ((x4 - x3) * (y1 - y3) - (y4 - y3) * (x1 - x3)) / d;
    double ub = ((x2 - x1) * (y1 - y3) - (y2 - y1) * (x1 - x3)) / d;
    if (outX != nullptr) *outX = x1 + ua * (x2 - x1);
    if (outY != nullptr) *outY = y1 + ua * (y2 - y1);
    // Comparisons with NaN are false, so parallel segments (d = 0) give 0.0.
    return (ua >= 0.0 && ua <= 1.0 && ub >= 0.0 && ub <= 1.0) ? 1.0 : 0.0;
}

// Möller-Trumbore test, accepting both faces and a negative t, since the line runs both ways from
// origin. Outputs are filled as the tests pass, so all three are set only when 1 is returned.
int Math_InfiniteLineIntersectTriangle(const Vector* origin, const Vector* direction, const Vector* triangle,
                                       double* outT, double* outU, double* outV) {
    int hit = 0;
    Vector e1;
    Vector e2;
    Math_VectorSub(&e1, &triangle[1], &triangle[0]);
    Math_VectorSub(&e2, &triangle[2], &triangle[0]);
    Vector p;
    Math_VectorCrossProduct(&p, direction, &e2);
    double det = Math_VectorDotProduct(&e1, &p);
    if (std::fabs(det) >= MATH_EPSILON) {
        double inverse = 1.0 / det;
        Vector s;
        Math_VectorSub(&s, origin, &triangle[0]);
        double u = Math_VectorDotProduct(&s, &p) * inverse;
        *outU = u;
        if (u >= 0.0 && u <= 1.0) {
            Vector q;
            Math_VectorCrossProduct(&q, &s, &e1);
            double v = Math_VectorDotProduct(direction, &q) * inverse;
            *outV = v;
            // u and v weigh triangle[1] and triangle[2]; the remaining 1 - u - v weighs
            // triangle[0] and must not be negative either.
            if (v >= 0.0 && u + v <= 1.0) {
                *outT = Math_VectorDotProduct(&e2, &q) * inverse;
                hit = 1;
            }
        }
    }
    return hit;
}

Plane Math_CreatePlaneFromVertices(const Vector* a, const Vector* b, const Vector* c) {
    return Math_PlaneFromPoints(a, b, c);
}

Plane Math_CreatePlaneFromVertices(const double* a, const double* b, const double* c) {
    Vector va = Math_Make(a[0], a[1], a[2]);
    Vector vb = Math_Make(b[0], b[1], b[2]);
    Vector vc = Math_Make(c[0], c[1], c[2]);
    return Math_PlaneFromPoints(&va, &vb, &vc);
}

// Positive on the side the normal points to, and a true distance only for a unit normal: normal
// (0,0,1) with distance -5 puts a point at z = 7 at 2.
double Math_DistanceToPlane(const Plane* plane, const Vector* p) {
    return Math_VectorDotProduct(&plane->normal, p) + plane->distance;
}

int Math_IsPointAbovePlane(const Vector* p, const Vector* planePoint, const Vector* normal) {
    Vector d;
    Math_VectorSub(&d, p, planePoint);
    return Math_VectorDotProduct(&d, normal) > MATH_EPSILON ? 1 : 0;
}

// t counts lengths of direction: from z = 10 along (0,0,-2) to the plane z = 0 it is 5. A negative
// t means no hit ahead, either because the plane is behind origin or because the ray is parallel
// to it (-1.0).
double Math_RayPlaneIntersectionGet(const Vector* origin, const Vector* direction, const Vector* planePoint,
                                    const Vector* normal) {
    double t = -1.0;
    double den = Math_VectorDotProduct(normal, direction);
    if (den != 0.0) {
        t = -(Math_VectorDotProduct(normal, origin) - Math_VectorDotProduct(normal, planePoint)) / den;
    }
    return t;
}

int Math_LinePlaneIntersectionGet(const Vector* a, const Vector* b, const Vector* planePoint, const Vector* normal,
                                  double* outT) {
    int crosses = 0;
    Vector ab;
    Vector ap;
    Math_VectorSub(&ab, b, a);
    Math_VectorSub(&ap, planePoint, a);
    double den = Math_VectorDotProduct(&ab, normal);
    double num = Math_VectorDotProduct(&ap, normal);
    double t;
    if (std::fabs(den) >= MATH_EPSILON) {
        t = num / den;
        crosses = (t >= 0.0 && t <= 1.0) ? 1 : 0;
    } else if ((num > 0.0 && den > 0.0) || (num < 0.0 && den < 0.0)) {
        t = DBL_MAX;
    } else {
        t = -DBL_MAX;
    }
    if (outT != nullptr) *outT = t;
    return crosses;
}

// direction must have unit length, as p is the distance along it to the point nearest the centre
// and m * m - p * p the squared miss distance. A centre 10 ahead with radius 3 gives 7, the near
// surface. The result is negative for a miss and also when origin is inside the sphere.
double Math_RaySphereIntersectionGet(const Vector* origin, const Vector* direction, const Vector* centre,
                                     double radius) {
    double result = -1.0;
    Vector l;
    Math_VectorSub(&l, centre, origin);
    double m = Math_VectorMagnitude(&l);
    double p = Math_VectorDotProduct(&l, direction);
    double disc = radius * radius - (m * m - p * p);
    if (disc >= 0.0) {
        result = p - std::sqrt(disc);
    }
    return result;
}

INTERSECT Math_PlaneSphereIntersectionGet(const Vector* centre, double radius, const Plane* plane,
                                          double* outDistance) {
    INTERSECT result;
    double dist = Math_VectorDotProduct(&plane->normal, centre) + plane->distance;
    if (outDistance != nullptr) *outDistance = dist;
    // The strict test means a sphere that only touches the plane counts as in front or behind, not
    // on it.
    if (std::fabs(dist) < radius) {
        result = INTERSECT_ON;
    } else if (dist >= radius) {
        result = INTERSECT_FRONT;
    } else {
        result = INTERSECT_BACK;
    }
    return result;
}

INTERSECT Math_PlanePointIntersect(const Vector* p, const Vector* planePoint, const Vector* normal) {
    INTERSECT result = INTERSECT_ON;
    Vector d;
    Math_VectorSub(&d, planePoint, p);
    double s = Math_VectorDotProduct(&d, normal);
    // d runs from the point to the plane, so the sign is reversed: with a unit normal, a point 0.5
    // in front gives s = -0.5.
    if (s < -MATH_PLANE_HALF_THICKNESS) {
        result = INTERSECT_FRONT;
    } else if (s > MATH_PLANE_HALF_THICKNESS) {
        result = INTERSECT_BACK;
    }
    return result;
}
