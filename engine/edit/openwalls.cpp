// OpenWalls_ family: one-sided walls by their two points, for joining walls that meet exactly.
#include "edit/openwalls.h"

#include <algorithm>

#include "morvane/wall.h"

namespace {

// Orders by x, then z, then wall index; the index makes ties between walls with the same start
// point deterministic, lowest first.
bool StartBefore(int a, int b) {
    const Wall* p = Wall_PointerGet(a);
    const Wall* q = Wall_PointerGet(b);
    return p->pointX < q->pointX || (p->pointX == q->pointX && (p->pointZ < q->pointZ || (p->pointZ == q->pointZ && a < b)));
}

}  // namespace

int OpenWalls_Sort(int* walls, bool (*keep)(int wall)) {
    const int numWalls = Wall_NumWallsGet();
    int count = 0;
    for (int j = 0; j < numWalls; ++j) {
        const Wall* w = Wall_PointerGet(j);
        // The range check on nextPoint lets OpenWalls_Find follow it unchecked.
        if (w->nextWall == -1 && w->nextSector == -1 && w->nextPoint >= 0 && w->nextPoint < numWalls &&
            (keep == nullptr || keep(j))) {
            walls[count++] = j;
        }
    }
    std::sort(walls, walls + count, StartBefore);
    return count;
}

int OpenWalls_Find(const int* walls, int count, double ax, double az, double bx, double bz) {
    int lo = 0;
    int hi = count;
    // Lower bound, reading points live, so they must not have changed since the sort. With starts
    // at x 1, 3, 3, 5 and equal z, searching 3 ends at lo = 1, the first of the pair.
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        const Wall* w = Wall_PointerGet(walls[mid]);
        if (w->pointX < ax || (w->pointX == ax && w->pointZ < az)) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    int found = -1;
    for (int i = lo; i < count && found == -1; ++i) {
        const int j = walls[i];
        const Wall* w = Wall_PointerGet(j);
        // Equal starts are adjacent, so the first different one ends the search.
        if (w->pointX != ax || w->pointZ != az) break;
        const Wall* next = Wall_PointerGet(w->nextPoint);
        // nextWall is tested again because OpenWalls_Link may have joined this wall since the list
        // was made.
        if (next->pointX == bx && next->pointZ == bz && w->nextWall == -1) found = j;
    }
    return found;
}

// Sets all four fields but clears no earlier partner's link, so both walls should be one-sided
// beforehand.
void OpenWalls_Link(int wall, int sector, int match, int matchSector) {
    Wall* w = Wall_PointerGet(wall);
    w->nextWall = match;
    w->nextSector = matchSector;
    Wall* m = Wall_PointerGet(match);
    m->nextWall = wall;
    m->nextSector = sector;
}
