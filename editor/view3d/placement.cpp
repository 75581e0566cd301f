// Camera placement: a point of a sector clear of its walls, found among candidates (the target,
// a ring round it, a grid over the sector's box, points beside each wall) and then refined: moved
// towards the target while it stays clear, or, where no candidate is clear, climbed towards the
// point farthest from every wall. Levels made by mappers carry broken links, so every index read
// here is checked.
#include "view3d/placement.h"

#include <cmath>

#include "morvane/movecoll.h"
#include "morvane/position.h"
#include "morvane/sector.h"
#include "morvane/wall.h"

namespace {

constexpr double COLLISION_RADIUS = 6.0;   // world units: a camera this clear of its room's walls stays
constexpr double HEAD_ROOM = 4.0;          // world units the vertical step keeps from floor and ceiling
constexpr int GRID_STEPS = 24;             // candidates across the sector's box, per axis
constexpr int RING_STEPS = 16;             // candidates round the target at the stand-off distance
constexpr int WALL_CANDIDATES_MAX = 256;   // walls given candidates of their own (spread over the sector)
constexpr int REFINE_ROUNDS = 24;          // halvings of a refinement's step
constexpr double INSIDE_NUDGE = 0.25;      // world units off a wall: a candidate inside a thin sector
constexpr double TIE_DISTANCE = 1e-6;      // world units: candidates this equally near the target tie
constexpr double LOOK_MIN = 0.5;           // world units: a target nearer than this leaves the heading
constexpr double PI = 3.14159265358979323846;
constexpr double RADIANS_TO_DEGREES = 180.0 / PI;

// The sector's walls, firstWall .. end - 1, when it is one of the level's with at least three
// walls inside the store.
bool SectorWalls(int sector, int* first, int* end) {
    bool usable = sector >= 0 && sector < Sector_NumSectorsGet();
    if (usable) {
        *first = Sector_FirstWallGet(sector);
        long long last = static_cast<long long>(*first) + Sector_NumWallsGet(sector);
        usable = *first >= 0 && Sector_NumWallsGet(sector) >= 3 && last <= Wall_NumWallsGet();
        *end = usable ? static_cast<int>(last) : *first;
    }
    return usable;
}

// The wall's segment, false when its next point lies outside the store.
bool WallSegment(int wall, double* ax, double* az, double* bx, double* bz) {
    int next = Wall_NextPointGet(wall);
    bool valid = next >= 0 && next < Wall_NumWallsGet();
    if (valid) {
        *ax = Wall_PointXGet(wall);
        *az = Wall_PointZGet(wall);
        *bx = Wall_PointXGet(next);
        *bz = Wall_PointZGet(next);
    }
    return valid;
}

double SegmentDistance(double ax, double az, double bx, double bz, double x, double z) {
    double dx = bx - ax;
    double dz = bz - az;
    double length2 = dx * dx + dz * dz;
    double t = length2 > 0.0 ? ((x - ax) * dx + (z - az) * dz) / length2 : 0.0;
    t = std::fmin(1.0, std::fmax(0.0, t));
    return std::hypot(x - (ax + t * dx), z - (az + t * dz));
}

// Distance from (x, z) to the nearest of the sector's walls (only its one-sided ones with
// whiteOnly), or -1 when the point lies outside the sector.
double Clearance(int sector, int first, int end, double x, double z, bool whiteOnly) {
    double nearest = -1.0;
    if (MoveColl_SectorInside(x, z, sector)) {
        nearest = HUGE_VAL;
        for (int w = first; w < end; ++w) {
            double ax, az, bx, bz;
            if ((!whiteOnly || Wall_NextWallGet(w) < 0) && WallSegment(w, &ax, &az, &bx, &bz)) {
                nearest = std::fmin(nearest, SegmentDistance(ax, az, bx, bz, x, z));
            }
        }
    }
    return nearest;
}

// The candidates seen so far: the best clear one and the widest.
struct Search {
    int sector, first, end;
    double nearX, nearZ, standOff;
    int clearFound;       // 1 once a clear candidate was seen
    int clearFar;         // the best clear one is at least standOff from the target
    double clearX, clearZ, clearDistance, clearClearance;
    int insideFound;      // 1 once any candidate inside the sector was seen
    double wideX, wideZ, wideClearance;
};

double ClearanceOf(const Search& s, double x, double z) { return Clearance(s.sector, s.first, s.end, x, z, false); }

// Clear candidates at least standOff away beat nearer ones; among the far ones the nearest to the
// target wins, among the near ones the farthest.
void Consider(Search* s, double x, double z) {
    double clearance = ClearanceOf(*s, x, z);
    if (clearance >= 0.0 && (!s->insideFound || clearance > s->wideClearance)) {
        s->insideFound = 1;
        s->wideX = x;
        s->wideZ = z;
        s->wideClearance = clearance;
    }
    if (clearance >= PLACEMENT_CLEARANCE) {
        double distance = std::hypot(x - s->nearX, z - s->nearZ);
        int far = distance >= s->standOff - TIE_DISTANCE ? 1 : 0;
        // Between points as near, the one farther from the walls (seeing more of the room).
        bool tie = std::fabs(distance - s->clearDistance) <= TIE_DISTANCE;
        bool better = !s->clearFound || far > s->clearFar ||
                      (far == s->clearFar && tie && clearance > s->clearClearance) ||
                      (far == s->clearFar && !tie && (far ? distance < s->clearDistance : distance > s->clearDistance));
        if (better) {
            s->clearFound = 1;
            s->clearFar = far;
            s->clearX = x;
            s->clearZ = z;
            s->clearDistance = distance;
            s->clearClearance = clearance;
        }
    }
}

void CandidatesConsider(Search* s) {
    Consider(s, s->nearX, s->nearZ);
    for (int k = 0; k < RING_STEPS && s->standOff > 0.0; ++k) {
        double a = 2.0 * PI * k / RING_STEPS;
        Consider(s, s->nearX + s->standOff * std::cos(a), s->nearZ + s->standOff * std::sin(a));
    }
    double minX = HUGE_VAL, minZ = HUGE_VAL, maxX = -HUGE_VAL, maxZ = -HUGE_VAL;
    for (int w = s->first; w < s->end; ++w) {
        minX = std::fmin(minX, Wall_PointXGet(w));
        maxX = std::fmax(maxX, Wall_PointXGet(w));
        minZ = std::fmin(minZ, Wall_PointZGet(w));
        maxZ = std::fmax(maxZ, Wall_PointZGet(w));
    }
    for (int i = 0; i < GRID_STEPS; ++i) {
        for (int j = 0; j < GRID_STEPS; ++j) {
            Consider(s, minX + (maxX - minX) * (i + 0.5) / GRID_STEPS, minZ + (maxZ - minZ) * (j + 0.5) / GRID_STEPS);
        }
    }
    // Beside each wall (a spread of them in a sector of very many): off its middle and off the
    // target's foot on it, on both sides, just clear and only just inside.
    int count = s->end - s->first;
    int stride = (count + WALL_CANDIDATES_MAX - 1) / WALL_CANDIDATES_MAX;
    for (int w = s->first; w < s->end; w += stride) {
        double ax, az, bx, bz;
        if (!WallSegment(w, &ax, &az, &bx, &bz)) continue;
        double dx = bx - ax;
        double dz = bz - az;
        double length = std::hypot(dx, dz);
        if (length <= 0.0) continue;
        double nx = -dz / length;
        double nz = dx / length;
        double t = ((s->nearX - ax) * dx + (s->nearZ - az) * dz) / (length * length);
        t = std::fmin(1.0, std::fmax(0.0, t));
        const double feet[2][2] = {{ax + 0.5 * dx, az + 0.5 * dz}, {ax + t * dx, az + t * dz}};
        const double offsets[] = {PLACEMENT_CLEARANCE + 0.5, -(PLACEMENT_CLEARANCE + 0.5), INSIDE_NUDGE, -INSIDE_NUDGE};
        for (const auto& foot : feet) {
            for (double o : offsets) Consider(s, foot[0] + o * nx, foot[1] + o * nz);
        }
    }
}

// The clear point moves along the line towards the target's stand-off point (the point at
// standOff from the target on the way to it) for as long as it stays clear.
void ClearRefine(Search* s) {
    double dx = s->clearX - s->nearX;
    double dz = s->clearZ - s->nearZ;
    double distance = std::hypot(dx, dz);
    if (s->clearFar && distance > s->standOff) {
        double goalX = s->nearX;
        double goalZ = s->nearZ;
        if (s->standOff > 0.0) {
            goalX += dx / distance * s->standOff;
            goalZ += dz / distance * s->standOff;
        }
        // Bisection on the segment from the clear point (t = 0) to the goal (t = 1).
        double low = 0.0;
        double high = 1.0;
        if (ClearanceOf(*s, goalX, goalZ) >= PLACEMENT_CLEARANCE) low = 1.0;
        for (int round = 0; round < REFINE_ROUNDS && low < 1.0; ++round) {
            double mid = 0.5 * (low + high);
            if (ClearanceOf(*s, s->clearX + mid * (goalX - s->clearX), s->clearZ + mid * (goalZ - s->clearZ)) >=
                PLACEMENT_CLEARANCE) {
                low = mid;
            } else {
                high = mid;
            }
        }
        s->clearX += low * (goalX - s->clearX);
        s->clearZ += low * (goalZ - s->clearZ);
    }
}

// The widest point climbs towards more clearance, in eight directions with a shrinking step.
void WideRefine(Search* s) {
    double minX = HUGE_VAL, maxX = -HUGE_VAL, minZ = HUGE_VAL, maxZ = -HUGE_VAL;
    for (int w = s->first; w < s->end; ++w) {
        minX = std::fmin(minX, Wall_PointXGet(w));
        maxX = std::fmax(maxX, Wall_PointXGet(w));
        minZ = std::fmin(minZ, Wall_PointZGet(w));
        maxZ = std::fmax(maxZ, Wall_PointZGet(w));
    }
    double step = std::fmax(maxX - minX, maxZ - minZ) / GRID_STEPS;
    for (int round = 0; round < REFINE_ROUNDS; ++round) {
        bool moved = false;
        for (int k = 0; k < 8; ++k) {
            double a = 2.0 * PI * k / 8;
            double x = s->wideX + step * std::cos(a);
            double z = s->wideZ + step * std::sin(a);
            double clearance = ClearanceOf(*s, x, z);
            if (clearance > s->wideClearance) {
                s->wideX = x;
                s->wideZ = z;
                s->wideClearance = clearance;
                moved = true;
            }
        }
        if (!moved) step *= 0.5;
    }
}

// The height the camera takes at (x, z) of the sector: the current one when keep is set and the
// room holds it there, else eye height; within floor + 4 .. ceiling - 4 (the floor's limit first),
// as the vertical step holds it. A point clear of the walls is out of reach of the neighbours that
// could narrow the step's range.
double HeightFor(int sector, double x, double z, double current, bool keep) {
    double floor = Sector_FloorYPosGet(sector, x, z);
    double ceiling = Sector_CeilingYPosGet(sector, x, z);
    double y = current;
    if (!keep || y > ceiling - HEAD_ROOM || y < floor + HEAD_ROOM) y = floor + PLACEMENT_EYE_HEIGHT;
    if (y > ceiling - HEAD_ROOM) y = ceiling - HEAD_ROOM;
    if (y < floor + HEAD_ROOM) y = floor + HEAD_ROOM;
    return y;
}

// The sector of the wall nearest (x, z) within the clearance, -1 when none is that near.
int EdgeSectorFind(double x, double z) {
    int found = -1;
    double nearest = PLACEMENT_CLEARANCE;
    int walls = Wall_NumWallsGet();
    for (int w = 0; w < walls; ++w) {
        double ax, az, bx, bz;
        if (WallSegment(w, &ax, &az, &bx, &bz)) {
            double distance = SegmentDistance(ax, az, bx, bz, x, z);
            int sector = Wall_SectorGet(w);
            if (distance <= nearest && sector >= 0 && sector < Sector_NumSectorsGet()) {
                nearest = distance;
                found = sector;
            }
        }
    }
    return found;
}

void CameraSet(int sector, double x, double y, double z) {
    Vector position = {x, y, z};
    Position_PosSet(&position);
    Sector_CurrentSectorSet(sector);
}

}  // namespace

int Placement_PointFind(int sector, double nearX, double nearZ, double standOff, double* outX, double* outZ) {
    int result = PLACEMENT_NONE;
    Search s = {};
    if (SectorWalls(sector, &s.first, &s.end) && std::isfinite(nearX) && std::isfinite(nearZ)) {
        s.sector = sector;
        s.nearX = nearX;
        s.nearZ = nearZ;
        s.standOff = std::fmax(0.0, standOff);
        CandidatesConsider(&s);
        if (s.clearFound) {
            ClearRefine(&s);
            *outX = s.clearX;
            *outZ = s.clearZ;
            result = PLACEMENT_CLEAR;
        } else if (s.insideFound) {
            WideRefine(&s);
            *outX = s.wideX;
            *outZ = s.wideZ;
            result = s.wideClearance >= PLACEMENT_CLEARANCE ? PLACEMENT_CLEAR : PLACEMENT_NARROW;
        }
    }
    return result;
}

int Placement_CameraPlace(int sector, double nearX, double nearZ, double standOff, int look) {
    double x = 0.0;
    double z = 0.0;
    int result = Placement_PointFind(sector, nearX, nearZ, standOff, &x, &z);
    if (result != PLACEMENT_NONE) {
        CameraSet(sector, x, HeightFor(sector, x, z, 0.0, false), z);
        double dx = nearX - x;
        double dz = nearZ - z;
        // Heading 0 looks along -z, 90 along +x.
        if (look && std::hypot(dx, dz) >= LOOK_MIN) {
            double heading = std::atan2(dx, -dz) * RADIANS_TO_DEGREES;
            if (heading < 0.0) heading += 360.0;
            if (heading >= 360.0) heading -= 360.0;
            Position_AngleSet(heading);
        }
    }
    return result;
}

void Placement_ViewEnter() {
    Vector camera;
    Position_PosGet(&camera);
    int sector = Sector_CurrentSectorGet();
    MoveColl_SectorUpdate(camera.x, camera.z, &sector);
    // On a one-sided wall's line the camera lies in no sector: it belongs to the wall's.
    if (sector == -1) sector = EdgeSectorFind(camera.x, camera.z);
    int first = 0;
    int end = 0;
    if (SectorWalls(sector, &first, &end)) {
        double x = camera.x;
        double z = camera.z;
        // Openings to the next room do not stop the camera: only one-sided walls count here.
        if (Clearance(sector, first, end, x, z, true) < COLLISION_RADIUS) Placement_PointFind(sector, x, z, 0.0, &x, &z);
        CameraSet(sector, x, HeightFor(sector, x, z, camera.y, true), z);
    }
}
