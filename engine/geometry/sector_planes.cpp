// Floor and ceiling heights (flat or sloped) at wall points and prim vertices, and the
// planes of both sides.
#include "geometry/geometry.h"
#include "morvane/sector.h"
#include "morvane/vecmath.h"
#include "morvane/wall.h"

namespace {

bool IsZero(const Vector* v) {
    return v->x == 0.0 && v->y == 0.0 && v->z == 0.0;
}

// Plane through v[0], v[1] and the first later vertex that gives a non-zero normal.
Plane PrimPlane(const Vector* v, int count) {
    Plane plane = {};
    if (count >= 3) {
        plane = Math_CreatePlaneFromVertices(&v[0], &v[1], &v[2]);
        for (int i = 3; i < count && IsZero(&plane.normal); ++i) {
            plane = Math_CreatePlaneFromVertices(&v[0], &v[1], &v[i]);
        }
    }
    return plane;
}

// The first prim decides; later prims are tried only when every triangle of the first one
// through v[0] and v[1] is degenerate.
void PlaneBuild(int sector, bool floor) {
    Sector* sec = Sector_PointerGet(sector);
    Plane plane = {};
    if (sec->primCount <= 0 || sec->prims == nullptr) {
        plane.normal = Vector{0.0, floor ? 1.0 : -1.0, 0.0};
        plane.distance = 0.0;
    } else {
        for (int p = 0; p < sec->primCount && IsZero(&plane.normal); ++p) {
            const Prim* prim = &sec->prims[p];
            plane = PrimPlane(floor ? prim->floorVertices : prim->ceilingVertices, prim->vertexCount);
        }
    }
    if (floor) {
        sec->floorPlane = plane;
    } else {
        sec->ceilingPlane = plane;
    }
}

// One past the sector's last wall, or first when it has no walls to visit.
int WallsEnd(const Sector* sec) {
    const int first = sec->firstWall;
    const int last = first + sec->numWalls;
    return (first < 0 || sec->numWalls <= 0 || last > MAX_WALLS) ? first : last;
}

}  // namespace

void Sector_SurfaceHeightsBuild(int sector, SECTOR_TYPE type) {
    Sector* sec = Sector_PointerGet(sector);
    const bool floor = (static_cast<int>(type) == SECTOR_FLOOR);  // any other value is the ceiling
    const SectorSurface* surf = floor ? &sec->floor : &sec->ceiling;
    const double height = surf->height;
    const double slope = surf->slope;
    const Plane* reference = &sec->firstWallPlane;
    const int first = sec->firstWall;
    const int last = WallsEnd(sec);

    // Heights at the wall points; the distance is taken at floorPoint for both sides.
    for (int i = first; i < last; ++i) {
        Wall* wall = Wall_PointerGet(i);
        const double h = height - Math_DistanceToPlane(reference, &wall->floorPoint) * (1.0 / 256.0) * slope;
        if (floor) {
            wall->floorPoint.y = h;
        } else {
            wall->ceilingPoint.y = h;
        }
    }

    for (int p = 0; p < sec->primCount; ++p) {
        Prim* prim = &sec->prims[p];
        Vector* vertices = floor ? prim->floorVertices : prim->ceilingVertices;
        for (int i = 0; i < prim->vertexCount; ++i) {
            vertices[i].y = height;
            vertices[i].y -= Math_DistanceToPlane(reference, &vertices[i]) * (1.0 / 256.0) * slope;
        }
    }

    if (floor) {
        Sector_FloorPlaneBuild(sector);
    } else {
        Sector_CeilingPlaneBuild(sector);
    }
}

// The walls read the point heights, nothing here reads the walls: heights first, then the
// sector's walls and the walls facing them, whose sections use these heights.
void Sector_SurfaceBuild(int sector, SECTOR_TYPE type) {
    Sector_SurfaceHeightsBuild(sector, type);
    const Sector* sec = Sector_PointerGet(sector);
    const int last = WallsEnd(sec);
    for (int i = sec->firstWall; i < last; ++i) {
        Wall_Build(i, sector);
        const int facing = Wall_PointerGet(i)->nextWall;
        if (facing >= 0 && facing < MAX_WALLS) {
            Wall_Build(facing);
        }
    }
}

void Sector_FloorPlaneBuild(int sector) {
    PlaneBuild(sector, true);
}

void Sector_CeilingPlaneBuild(int sector) {
    PlaneBuild(sector, false);
}
