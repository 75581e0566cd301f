// Sector location: which sector a point lies in, on the horizontal plane only.
#include "morvane/movecoll.h"

#include <cstdint>

#include "morvane/sector.h"
#include "morvane/wall.h"

namespace {

bool IsWall(int wall) { return wall >= 0 && wall < MAX_WALLS; }

// The part of the wall range first .. first + count - 1 that lies in the store, worked out in
// 64 bits so that no first wall or count can overflow or make a walk run long.
void WallRangeClip(int first, int count, int* begin, int* end) {
    const int64_t stop = static_cast<int64_t>(first) + count;  // one past the last wall
    *begin = first < 0 ? 0 : first;
    *end = static_cast<int>(stop < MAX_WALLS ? (stop < 0 ? 0 : stop) : MAX_WALLS);
}

// Even-odd rule with a ray towards +x. Each edge counts over the half-open z range
// (lower end excluded), so a boundary point is inside where the boundary faces +x or +z.
// Walls or next points outside the store are skipped rather than read.
int Inside(double x, double z, const Sector* sector) {
    int crossings = 0;
    int begin = 0;
    int end = 0;
    WallRangeClip(sector->firstWall, sector->numWalls, &begin, &end);
    for (int i = begin; i < end; i++) {
        const Wall* wall = Wall_PointerGet(i);
        if (!IsWall(wall->nextPoint)) {
            continue;
        }
        const Wall* next = Wall_PointerGet(wall->nextPoint);
        const double xi = wall->floorPoint.x;
        const double zi = wall->floorPoint.z;
        const double xj = next->floorPoint.x;
        const double zj = next->floorPoint.z;
        const double zLow = zi < zj ? zi : zj;
        const double zHigh = zi < zj ? zj : zi;
        const double xHigh = xi < xj ? xj : xi;
        if (!(zLow < z && z <= zHigh) || x > xHigh) {
            continue;
        }
        if (xi == xj) {
            crossings++;
        } else if (xi + (xj - xi) * (z - zi) / (zj - zi) >= x) {
            crossings++;
        }
    }
    return (crossings & 1) != 0 ? 1 : 0;
}

}  // namespace

int MoveColl_SectorInside(double x, double z, int sector) { return Inside(x, z, Sector_PointerGet(sector)); }

// The guess first, then its neighbours through red walls in wall order, then every sector from
// the highest index down. A guess without walls still has its first wall examined.
void MoveColl_SectorUpdate(double x, double z, int* sector) {
    const int guess = *sector;
    const int count = Sector_NumSectorsGet();
    int found = -1;
    bool done = false;
    if (guess >= 0 && guess < count) {
        const Sector* record = Sector_PointerGet(guess);
        if (Inside(x, z, record) != 0) {
            found = guess;
            done = true;
        }
        int begin = 0;
        int end = 0;
        WallRangeClip(record->firstWall, record->numWalls > 0 ? record->numWalls : 1, &begin, &end);
        for (int i = begin; i < end && !done; i++) {
            const int neighbour = Wall_PointerGet(i)->nextSector;
            if (neighbour >= 0 && neighbour < MAX_SECTORS && Inside(x, z, Sector_PointerGet(neighbour)) != 0) {
                found = neighbour;
                done = true;
            }
        }
    }
    for (int s = count - 1; s >= 0 && !done; s--) {
        if (Inside(x, z, Sector_PointerGet(s)) != 0) {
            found = s;
            done = true;
        }
    }
    *sector = found;
}
