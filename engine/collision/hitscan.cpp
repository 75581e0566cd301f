// Hit scan: the first wall, floor or ceiling a ray from a point strikes, following the ray
// through the openings of red walls.
#include <cfloat>
#include <cmath>

#include "collision/collision.h"
#include "morvane/movecoll.h"
#include "morvane/position.h"
#include "morvane/sector.h"
#include "morvane/vecmath.h"
#include "morvane/wall.h"

namespace {

constexpr double RAY_LENGTH = 10000.0;  // in units of the direction's length

bool WallIndexValid(int wall) { return wall >= 0 && wall < MAX_WALLS; }

// Horizontal distance of a hit from the ray's start, as a sum of the axis distances.
double HitDistance(const Vector& h, const Vector& s) { return std::fabs(h.x - s.x) + std::fabs(h.z - s.z); }

// Breadth-first from sector through the openings the ray passes and the walls facing away from
// the camera; keeps the closest hit in the outputs.
void Scan(const Vector* origin, int sector, const Vector* direction, Vector* outPoint, int* outSector, int* outWall) {
    const int count = Sector_NumSectorsGet();
    const Vector s = *origin;
    const Vector e = {s.x + RAY_LENGTH * direction->x, s.y + RAY_LENGTH * direction->y,
                      s.z + RAY_LENGTH * direction->z};
    Vector ray;
    Math_VectorSub(&ray, &e, &s);
    Vector camera;
    Position_PosGet(&camera);
    double best = HitDistance(*outPoint, s);  // the far point: not finite, so any hit is closer

    MoveColl_QueueStart(sector);
    for (int i = 0; i < MoveColl_QueueCountGet(); i++) {
        const int w = MoveColl_QueueSectorGet(i);
        const Sector* record = Sector_PointerGet(w);

        if (direction->y != 0.0 && WallIndexValid(record->firstWall)) {
            const Wall* first = Wall_PointerGet(record->firstWall);
            const bool up = direction->y > 0.0;
            const Vector* planePoint = up ? &first->ceilingPoint : &first->floorPoint;
            const Vector* normal = up ? &record->ceilingPlane.normal : &record->floorPlane.normal;
            double t = 0.0;
            Math_LinePlaneIntersectionGet(&s, &e, planePoint, normal, &t);
            const Vector h = {s.x + t * ray.x, s.y + t * ray.y, s.z + t * ray.z};
            const double distance = HitDistance(h, s);
            if (MoveColl_SectorInside(h.x, h.z, w) != 0 && distance < best) {
                *outSector = w;
                *outWall = -1;
                *outPoint = h;
                best = distance;
            }
        }

        for (int k = 0; k < record->numWalls; k++) {
            const int wallIndex = record->firstWall + k;
            if (!WallIndexValid(wallIndex)) {
                continue;
            }
            const Wall* wall = Wall_PointerGet(wallIndex);
            int g = wall->nextSector;
            if (g < 0 || g >= count) {
                g = -1;  // a link outside the store is no link
            }
            if (!(Math_DistanceToPlane(&wall->plane, &camera) > 0.0)) {
                // Walls the camera sees from behind stop nothing; the ray may go on beyond them.
                if (g != -1) {
                    MoveColl_QueueAdd(g);
                }
                continue;
            }
            if (!WallIndexValid(wall->nextPoint)) {
                continue;
            }
            const Wall* next = Wall_PointerGet(wall->nextPoint);
            Vector h = {0.0, 0.0, 0.0};
            const double meets = Math_LineIntersectionGet(s.x, s.z, e.x, e.z, wall->pointX, wall->pointZ,
                                                          next->pointX, next->pointZ, &h.x, &h.z);
            const double distance = HitDistance(h, s);
            if (meets == 0.0 || distance > best) {
                continue;
            }
            const double f = e.x != s.x ? (h.x - s.x) / (e.x - s.x) : (h.z - s.z) / (e.z - s.z);
            h.y = s.y + f * (e.y - s.y);
            const double floor = Sector_FloorYPosGet(w, h.x, h.z);
            const double ceiling = Sector_CeilingYPosGet(w, h.x, h.z);
            bool hit = false;
            if (g == -1) {
                hit = floor <= h.y && h.y <= ceiling;
            } else {
                const double nextFloor = Sector_FloorYPosGet(g, h.x, h.z);
                const double nextCeiling = Sector_CeilingYPosGet(g, h.x, h.z);
                hit = (nextCeiling < h.y && h.y < ceiling) || (floor < h.y && h.y < nextFloor);
            }
            if (hit) {
                *outSector = w;
                *outWall = wallIndex;
                *outPoint = h;
                best = distance;
            } else if (g != -1) {
                MoveColl_QueueAdd(g);
            }
        }
    }
}

}  // namespace

void MoveColl_HitScan(Vector* origin, int sector, Vector* direction, Vector* outPoint, int* outSector,
                      int* outWall) {
    *outSector = -1;
    *outWall = -1;
    *outPoint = Vector{DBL_MAX, 0.0, DBL_MAX};
    if (sector >= 0 && sector < Sector_NumSectorsGet()) {
        Scan(origin, sector, direction, outPoint, outSector, outWall);
    }
}
