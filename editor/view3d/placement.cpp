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
#include "view3d/navigation.h"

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
constexpr double SIGHT_SLACK = 1.0;        // world units short of the aimed point a struck surface still shows it
constexpr double FACE_COSINE_MIN = 0.5;    // a wall sprite is seen within 60 degrees of its face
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
    const PlacementAim* aim;  // null: any clear point will do
    int clearFound;       // 1 once a clear candidate was seen
    int clearSees;        // the best clear one sees the aimed point
    int clearFar;         // the best clear one is at least standOff from the target
    double clearX, clearZ, clearDistance, clearClearance;
    int insideFound;      // 1 once any candidate inside the sector was seen
    double wideX, wideZ, wideClearance;
};

double ClearanceOf(const Search& s, double x, double z) { return Clearance(s.sector, s.first, s.end, x, z, false); }

double HeightFor(int sector, double x, double z, double current, bool keep);

// 1 when the eye at (x, z) of the sector sees the aimed point: the first wall, floor or ceiling the
// ray meets lies no nearer than the point itself, and a wall sprite is not seen edge on.
int Sees(const Search& s, double x, double z) {
    const PlacementAim& aim = *s.aim;
    Vector eye = {x, HeightFor(s.sector, x, z, 0.0, false), z};
    Vector toward = {aim.x - eye.x, aim.y - eye.y, aim.z - eye.z};
    const double length = std::sqrt(toward.x * toward.x + toward.y * toward.y + toward.z * toward.z);
    const double flat = std::hypot(toward.x, toward.z);
    int sees = 1;
    if (aim.faced && flat > 0.0) sees = std::fabs(toward.x * aim.normalX + toward.z * aim.normalZ) / flat >= FACE_COSINE_MIN;
    if (sees && length > SIGHT_SLACK) {
        Vector struck = {0.0, 0.0, 0.0};
        int struckSector = -1;
        int struckWall = -1;
        // The hit scan tells the walls seen from behind by the camera's position: the eye is put
        // there for the scan.
        Vector camera;
        Position_PosGet(&camera);
        Position_PosSet(&eye);
        MoveColl_HitScan(&eye, s.sector, &toward, &struck, &struckSector, &struckWall);
        Position_PosSet(&camera);
        const double reached = std::sqrt((struck.x - eye.x) * (struck.x - eye.x) + (struck.y - eye.y) * (struck.y - eye.y) +
                                         (struck.z - eye.z) * (struck.z - eye.z));
        sees = struckSector == -1 || reached >= length - SIGHT_SLACK;
    }
    return sees;
}

// Clear candidates that see the aimed point beat those that do not; then those at least standOff
// away beat nearer ones; among the far ones the nearest to the target wins, among the near ones
// the farthest.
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
        int sees = s->aim == nullptr || Sees(*s, x, z);
        // Between points as near, the one farther from the walls (seeing more of the room).
        bool tie = std::fabs(distance - s->clearDistance) <= TIE_DISTANCE;
        bool same = sees == s->clearSees && far == s->clearFar;
        bool better = !s->clearFound || sees > s->clearSees || (sees == s->clearSees && far > s->clearFar) ||
                      (same && tie && clearance > s->clearClearance) ||
                      (same && !tie && (far ? distance < s->clearDistance : distance > s->clearDistance));
        if (better) {
            s->clearFound = 1;
            s->clearSees = sees;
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
// standOff from the target on the way to it) for as long as it stays clear (and, when it sees
// the aimed point, for as long as it still does).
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
        auto keeps = [s](double x, double z) {
            return ClearanceOf(*s, x, z) >= PLACEMENT_CLEARANCE && (s->aim == nullptr || !s->clearSees || Sees(*s, x, z));
        };
        if (keeps(goalX, goalZ)) low = 1.0;
        for (int round = 0; round < REFINE_ROUNDS && low < 1.0; ++round) {
            double mid = 0.5 * (low + high);
            if (keeps(s->clearX + mid * (goalX - s->clearX), s->clearZ + mid * (goalZ - s->clearZ))) {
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

int PointFind(int sector, double nearX, double nearZ, double standOff, const PlacementAim* aim, double* outX, double* outZ) {
    int result = PLACEMENT_NONE;
    Search s = {};
    if (SectorWalls(sector, &s.first, &s.end) && std::isfinite(nearX) && std::isfinite(nearZ)) {
        s.sector = sector;
        s.nearX = nearX;
        s.nearZ = nearZ;
        s.standOff = std::fmax(0.0, standOff);
        s.aim = aim;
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

// The camera at (x, z) of the sector at eye height; with look, turned towards (nearX, nearZ) and,
// with an aimed height, tilted to it.
void CameraAt(int sector, double x, double z, double nearX, double nearZ, int look, const double* aimY) {
    const double y = HeightFor(sector, x, z, 0.0, false);
    CameraSet(sector, x, y, z);
    double dx = nearX - x;
    double dz = nearZ - z;
    const double flat = std::hypot(dx, dz);
    // Heading 0 looks along -z, 90 along +x.
    if (look && flat >= LOOK_MIN) {
        double heading = std::atan2(dx, -dz) * RADIANS_TO_DEGREES;
        if (heading < 0.0) heading += 360.0;
        if (heading >= 360.0) heading -= 360.0;
        Position_AngleSet(heading);
        // The tilt is the view's rise over its run.
        if (aimY != nullptr) Position_TiltSet(std::fmax(-NAVIGATION_TILT_LIMIT, std::fmin(NAVIGATION_TILT_LIMIT, (*aimY - y) / flat)));
    }
}

}  // namespace

int Placement_PointFind(int sector, double nearX, double nearZ, double standOff, double* outX, double* outZ) {
    return PointFind(sector, nearX, nearZ, standOff, nullptr, outX, outZ);
}

int Placement_CameraPlace(int sector, double nearX, double nearZ, double standOff, int look) {
    double x = 0.0;
    double z = 0.0;
    int result = PointFind(sector, nearX, nearZ, standOff, nullptr, &x, &z);
    if (result != PLACEMENT_NONE) CameraAt(sector, x, z, nearX, nearZ, look, nullptr);
    return result;
}

int Placement_CameraAim(int sector, const PlacementAim& aim, double standOff) {
    double x = 0.0;
    double z = 0.0;
    int result = std::isfinite(aim.y) ? PointFind(sector, aim.x, aim.z, standOff, &aim, &x, &z) : PLACEMENT_NONE;
    if (result != PLACEMENT_NONE) CameraAt(sector, x, z, aim.x, aim.z, 1, &aim.y);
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
