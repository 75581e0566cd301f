// Height range: how far up and down the viewer may fly, narrowed by every neighbouring sector
// the collision sphere reaches into and fits in.
#include "collision/collision.h"
#include "morvane/movecoll.h"
#include "morvane/position.h"
#include "morvane/sector.h"
#include "morvane/vecmath.h"
#include "morvane/wall.h"

namespace {

constexpr double REACH_RADIUS = 6.0;      // the collision radius of the moving sphere
constexpr double ROOM_MARGIN = 3.0;       // the camera must fit in a neighbour with this to spare
constexpr double NO_SECTOR_FLOOR = 0.0;   // answer without a current sector
constexpr double NO_SECTOR_CEILING = 4096.0;

bool WallIndexValid(int wall) { return wall >= 0 && wall < MAX_WALLS; }

}  // namespace

// The given sector and x, z set the starting floor and ceiling; the walk measures reach and room
// at the camera position, starting from currentSector.
void MoveColl_HeightRangeGet(int sector, double x, double z, double* outFloor, double* outCeiling) {
    double floor = NO_SECTOR_FLOOR;
    double ceiling = NO_SECTOR_CEILING;
    const int current = Sector_CurrentSectorGet();
    const int count = Sector_NumSectorsGet();
    if (current != -1 && sector >= 0 && sector < count) {
        floor = Sector_FloorYPosGet(sector, x, z);
        ceiling = Sector_CeilingYPosGet(sector, x, z);
        Vector p;
        Position_PosGet(&p);
        MoveColl_QueueStart(current);
        for (int i = 0; i < MoveColl_QueueCountGet(); i++) {
            const Sector* s = Sector_PointerGet(MoveColl_QueueSectorGet(i));
            for (int k = 0; k < s->numWalls; k++) {
                const int w = s->firstWall + k;
                if (!WallIndexValid(w)) {
                    continue;
                }
                const Wall* wall = Wall_PointerGet(w);
                const int g = wall->nextSector;
                if (g < 0 || g >= count || !WallIndexValid(wall->nextPoint)) {
                    continue;
                }
                const Wall* next = Wall_PointerGet(wall->nextPoint);
                double cx = 0.0;
                double cz = 0.0;
                Math_ClosestPointLineIntersectionGet(wall->pointX, wall->pointZ, next->pointX, next->pointZ, p.x, p.z,
                                                     &cx, &cz);
                const double dx = cx - p.x;
                const double dz = cz - p.z;
                if (dx * dx + dz * dz >= REACH_RADIUS * REACH_RADIUS) {
                    continue;
                }
                const double nf = Sector_FloorYPosGet(g, p.x, p.z);
                const double nc = Sector_CeilingYPosGet(g, p.x, p.z);
                if (nf + ROOM_MARGIN <= p.y && nc - ROOM_MARGIN >= p.y) {
                    floor = floor > nf ? floor : nf;
                    ceiling = ceiling < nc ? ceiling : nc;
                    MoveColl_QueueAdd(g);
                }
            }
        }
    }
    if (outFloor != nullptr) {
        *outFloor = floor;
    }
    if (outCeiling != nullptr) {
        *outCeiling = ceiling;
    }
}
