// Topology operations: structural edits of the wall and sector stores. A sector owns a
// contiguous run of walls, sectors follow each other in the wall store, a loop is a run of
// walls closed through nextPoint, and two-sided walls name each other through nextWall and
// nextSector. Every operation here keeps that shape and renumbers all indices it moves.
//
// Levels made by mappers do not always keep it: partners that do not name a wall back, partners
// whose points differ, next sectors that do not own the next wall. The operations never follow a
// link outside the stores (such a link counts as none, as drawing and collision treat it), find
// the links into what they delete or move by looking at every wall rather than through the
// partners, and keep a wall's nextWall and nextSector set or cleared together.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "morvane/edit.h"
#include "morvane/movecoll.h"
#include "morvane/position.h"
#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/wall.h"
// Wall_Build: walls whose link a deletion clears are built again as one-sided walls.
#include "geometry/geometry.h"

namespace {

constexpr double START_EYE_HEIGHT = 40.0;  // the loader's start height above the start sector's floor

struct TopologyState {
    int order[MAX_WALLS];             // Edit_FirstWallSet: new offset of each old offset of the sector's walls
    unsigned char visited[MAX_WALLS];  // Edit_WhiteLineScan: walls the trace has passed through
    int deleted[MAX_SECTORS];          // sectors the last Edit_DeletePoint or Edit_FixSectors deleted, descending
    int deletedCount;                  // entries of deleted
    int rebuilt[MAX_WALLS];            // walls of other sectors whose link a deletion clears, built again after it
    int rebuiltCount;                  // entries of rebuilt
};

TopologyState topology;

// Non-negative remainder, for offsets that wrap round a range.
int Mod(int value, int modulus) {
    int result = value % modulus;
    if (result < 0) result += modulus;
    return result;
}

Wall* WallAt(int wall) { return Wall_PointerGet(wall); }

bool SamePoint(const Wall* a, const Wall* b) { return a->pointX == b->pointX && a->pointZ == b->pointZ; }

bool InStore(int wall) { return wall >= 0 && wall < MAX_WALLS; }

bool SectorInStore(int sector) { return sector >= 0 && sector < MAX_SECTORS; }

// A wall of the level (below numWalls): the only walls a committed link may name.
bool IsLevelWall(int wall) { return wall >= 0 && wall < Wall_NumWallsGet(); }

// The part of a sector's wall range that lies in the store, so that no range, however broken,
// makes a walk read outside it.
void RangeClip(const Sector* sector, int* begin, int* end) {
    long long stop = static_cast<long long>(sector->firstWall) + sector->numWalls;
    *begin = sector->firstWall < 0 ? 0 : sector->firstWall;
    *end = static_cast<int>(stop < 0 ? 0 : (stop > MAX_WALLS ? MAX_WALLS : stop));
    if (*end < *begin) *end = *begin;
}

// The sector whose wall range holds the wall, -1 when none does.
int SectorOfWall(int wall) {
    int result = -1;
    int count = Sector_NumSectorsGet();
    for (int s = 0; s < count && result < 0; s++) {
        const Sector* sector = Sector_PointerGet(s);
        long long end = static_cast<long long>(sector->firstWall) + sector->numWalls;
        if (wall >= sector->firstWall && wall < end) {
            result = s;
        }
    }
    return result;
}

// Whether another sector's range holds one of the sector's walls (ranges that overlap).
bool RangeShared(int sector) {
    bool shared = false;
    const Sector* own = Sector_PointerGet(sector);
    int count = Sector_NumSectorsGet();
    for (int s = 0; s < count && !shared; s++) {
        const Sector* other = Sector_PointerGet(s);
        shared = s != sector && other->numWalls > 0 && own->numWalls > 0 &&
                 other->firstWall < own->firstWall + own->numWalls && own->firstWall < other->firstWall + other->numWalls;
    }
    return shared;
}

// Sector ranges after `count` walls are opened at index `at`: a range that holds the wall
// before `at` grows, a range starting at or after `at` moves up. Works on any layout of ranges,
// even overlapping ones.
void RangesOpen(int at, int count) {
    int sectors = Sector_NumSectorsGet();
    for (int s = 0; s < sectors; s++) {
        Sector* sector = Sector_PointerGet(s);
        if (sector->numWalls >= 0 && sector->firstWall >= 0) {
            if (sector->firstWall >= at) {
                sector->firstWall += count;
            } else if (sector->firstWall + sector->numWalls >= at && sector->numWalls > 0) {
                sector->numWalls += count;
            }
        }
    }
}

// Where index i of the wall store lands when walls start .. start + count - 1 are removed; an
// index inside the removed run lands on the first wall after it.
int IndexAfterRemoval(int i, int start, int count) {
    return i < start ? i : (i < start + count ? start : i - count);
}

// Sector ranges after walls start .. start + count - 1 are removed: each range keeps the walls it
// had outside the removed run.
void RangesRemove(int start, int count) {
    int sectors = Sector_NumSectorsGet();
    for (int s = 0; s < sectors; s++) {
        Sector* sector = Sector_PointerGet(s);
        if (sector->numWalls >= 0 && sector->firstWall >= 0) {
            int first = IndexAfterRemoval(sector->firstWall, start, count);
            int end = IndexAfterRemoval(sector->firstWall + sector->numWalls, start, count);
            sector->firstWall = first;
            sector->numWalls = end - first;
        }
    }
}

void ClearLink(int wall) {
    Wall* record = WallAt(wall);
    record->nextWall = -1;
    record->nextSector = -1;
}

// Notes the walls that name `wall` or `other` as partner, before a deletion clears those links.
void RebuiltNote(int wall, int other, int skipBegin, int skipEnd) {
    topology.rebuiltCount = 0;
    const int count = Wall_NumWallsGet();
    for (int i = 0; i < count; i++) {
        const int partner = WallAt(i)->nextWall;
        if ((i < skipBegin || i >= skipEnd) && partner != -1 && (partner == wall || partner == other)) {
            topology.rebuilt[topology.rebuiltCount++] = i;
        }
    }
}

// Builds the noted walls again, numbered as after removing `removed` walls from `start` on.
void RebuiltBuild(int start, int removed) {
    for (int k = 0; k < topology.rebuiltCount; k++) {
        const int i = topology.rebuilt[k];
        Wall_Build(i >= start ? i - removed : i);
    }
    topology.rebuiltCount = 0;
}

// Frees a sector's prim arrays (C heap blocks owned by the record) and leaves it with none.
void PrimsRelease(Sector* sector) {
    if (sector->prims != nullptr) {
        for (int i = 0; i < sector->primCount; i++) {
            Prim* prim = &sector->prims[i];
            std::free(prim->floorVertices);
            std::free(prim->floorTexCoords);
            std::free(prim->ceilingVertices);
            std::free(prim->ceilingTexCoords);
        }
        std::free(sector->prims);
    }
    sector->primCount = 0;
    sector->prims = nullptr;
}

// The first sector holding the point; when none does, the first sector if `orFirst`, else -1
// (always -1 for a level without sectors).
int SectorForPoint(double x, double z, bool orFirst) {
    int count = Sector_NumSectorsGet();
    int result = orFirst && count > 0 ? 0 : -1;
    bool found = false;
    for (int s = 0; s < count && !found; s++) {
        if (MoveColl_SectorInside(x, z, s) != 0) {
            result = s;
            found = true;
        }
    }
    return result;
}

// A sector number kept outside the stores (start or current sector) after sector `deleted` went:
// later sectors move down one; the deleted one is replaced by the sector holding the point.
int SectorAfterDeletion(int sector, int deleted, int oldCount, const Vector& point, bool orFirst) {
    int result = sector;
    if (sector == deleted) {
        result = SectorForPoint(point.x, point.z, orFirst);
    } else if (sector > deleted && sector < oldCount) {
        result = sector - 1;
    }
    return result;
}

// A wall of the trace is white when it has no partner in the level.
bool IsWhite(const Wall* wall) { return !IsLevelWall(wall->nextWall); }

// One step of the white-line trace: the white wall that ends where cur starts, seen from the
// other side of the boundary.
int WhiteLineNext(int cur) {
    int prev = Wall_PrevPointGet(cur);
    int result = prev;
    if (!IsWhite(WallAt(prev))) {
        result = cur;
        const Wall* start = WallAt(cur);
        int count = Wall_NumWallsGet();
        for (int j = 0; j < count && result == cur; j++) {
            const Wall* candidate = WallAt(j);
            if (IsWhite(candidate) && InStore(candidate->nextPoint) && SamePoint(WallAt(candidate->nextPoint), start)) {
                result = j;
            }
        }
    }
    return result;
}

}  // namespace

void Edit_MoveWalls(int start, int shift) {
    int count = Wall_NumWallsGet();
    int newCount = count + shift;
    // A shift that would reach outside the store or remove walls that do not exist is refused.
    bool fits = start >= 0 && start <= count && newCount <= MAX_WALLS && (shift >= 0 || start - shift <= count);
    if (fits && shift != 0) {
        if (shift < 0) {
            for (int i = start; i < newCount; i++) *WallAt(i) = *WallAt(i - shift);
        } else {
            for (int i = newCount - 1; i >= start + shift; i--) *WallAt(i) = *WallAt(i - shift);
        }
        // Every wall's links into the walls that moved are renumbered. Links into removed walls
        // are cleared (a next point into them turns back to the wall itself), so no link comes
        // to name another wall or an index outside the store; links outside the level stay as
        // they are and are never followed.
        int removedEnd = shift < 0 ? start - shift : start;
        for (int i = 0; i < newCount; i++) {
            Wall* wall = WallAt(i);
            if (wall->nextWall >= start && wall->nextWall < count) {
                if (wall->nextWall < removedEnd) {
                    wall->nextWall = -1;
                    wall->nextSector = -1;
                } else {
                    wall->nextWall += shift;
                }
            }
            if (wall->nextPoint >= start && wall->nextPoint < count) {
                wall->nextPoint = wall->nextPoint < removedEnd ? i : wall->nextPoint + shift;
            }
        }
        Wall_NumWallsSet(newCount);
    }
}

void Edit_InsertWall(int wall, double x, double z) {
    if (InStore(wall)) {
        Wall* record = WallAt(wall);
        std::memset(record, 0, sizeof(Wall));
        record->pointX = x;
        record->pointZ = z;
        record->floorPoint = Vector{x, 0.0, z};
        record->ceilingPoint = Vector{x, 0.0, z};
        record->nextPoint = wall + 1;
        record->nextWall = -1;
        record->nextSector = -1;
        record->extra = -1;
    }
}

int Edit_InsertPoint(int wall, double x, double z) {
    int result = 0;
    int sector = IsLevelWall(wall) ? SectorOfWall(wall) : -1;
    // The partner is split too when it is a wall of a sector; a link outside the level counts as
    // none, and a wall facing itself has no other side to split.
    int partner = sector >= 0 ? WallAt(wall)->nextWall : -1;
    int partnerSector = IsLevelWall(partner) && partner != wall ? SectorOfWall(partner) : -1;
    int needed = partnerSector >= 0 ? 2 : 1;
    if (sector >= 0 && Wall_NumWallsGet() + needed <= MAX_WALLS) {
        // A link outside the level is none: the halves start white rather than copy it.
        if (partner != -1 && !IsLevelWall(partner)) ClearLink(wall);
        RangesOpen(wall + 1, 1);
        Edit_MoveWalls(wall + 1, 1);
        *WallAt(wall + 1) = *WallAt(wall);
        WallAt(wall)->nextPoint = wall + 1;
        Wall_PointXSet(wall + 1, x);
        Wall_PointZSet(wall + 1, z);
        Edit_FixRepeats(wall);
        Edit_FixRepeats(wall + 1);

        if (partnerSector >= 0) {
            // Indices after the first gap; the partner need not name the wall back, so the
            // wall's place is worked out, not read through the partner's link.
            int other = partner > wall ? partner + 1 : partner;
            const Wall* before = WallAt(other);
            bool namedBack = before->nextWall == wall && before->nextSector != -1;
            RangesOpen(other + 1, 1);
            Edit_MoveWalls(other + 1, 1);
            *WallAt(other + 1) = *WallAt(other);
            WallAt(other)->nextPoint = other + 1;
            Wall_PointXSet(other + 1, x);
            Wall_PointZSet(other + 1, z);
            Edit_FixRepeats(other);
            Edit_FixRepeats(other + 1);
            // A->P faces P->A and P->B faces B->P; the second gap may have moved the first pair.
            int first = wall > other ? wall + 1 : wall;
            WallAt(first)->nextWall = other + 1;
            WallAt(first + 1)->nextWall = other;
            WallAt(other)->nextWall = first + 1;
            WallAt(other + 1)->nextWall = first;
            // The copied next sectors stand, unless the partner did not name the wall back: its
            // halves face the wall's halves now, so they name the wall's sector.
            if (!namedBack) {
                WallAt(other)->nextSector = sector;
                WallAt(other + 1)->nextSector = sector;
            }
        }
        Sector_Update(sector);
        if (partnerSector >= 0 && partnerSector != sector) Sector_Update(partnerSector);
        result = 1;
    }
    return result;
}

void Edit_DeletePoint(int wall) {
    topology.deletedCount = 0;
    int sector = IsLevelWall(wall) ? SectorOfWall(wall) : -1;
    if (sector >= 0) {
        int prev = Wall_PrevPointGet(wall);
        Wall* removed = WallAt(wall);
        Wall* joined = WallAt(prev);
        // Walls of other sectors facing the removed or the joined wall lose their link below and
        // are built again once the sector is; the sector's own walls are built with it.
        const Sector* own = Sector_PointerGet(sector);
        RebuiltNote(wall, prev, own->firstWall, own->firstWall + own->numWalls);
        if (prev != wall) {
            joined->nextPoint = removed->nextPoint;
            // The joined wall no longer runs along its partner: a partner naming it back lets go
            // (one naming another wall keeps that link; the joined wall's own is re-checked below).
            int partner = joined->nextWall;
            if (IsLevelWall(partner) && partner != prev && WallAt(partner)->nextWall == prev) ClearLink(partner);
        }
        // Removing the wall clears every link into it, wherever it is (a partner naming it back,
        // a wall naming it one way, the joined wall if the two faced each other).
        RangesRemove(wall, 1);
        Edit_MoveWalls(wall, -1);
        int joinedIndex = prev > wall ? prev - 1 : prev;
        // A loop of one wall disappears whole: there is no joined wall left to re-check.
        if (prev != wall) Edit_CheckSectorPointer(joinedIndex, sector);
        if (Sector_PointerGet(sector)->numWalls > 0) Sector_Update(sector);
        RebuiltBuild(wall, 1);
        Edit_FixSectors();
    }
}

void Edit_CheckSectorPointer(int wall, int sector) {
    // A wall or sector outside the stores has nothing to link (and a link naming sector -1 would
    // be half set).
    const Wall* pointB = nullptr;
    Wall* record = nullptr;
    if (InStore(wall) && SectorInStore(sector)) {
        record = WallAt(wall);
        pointB = InStore(record->nextPoint) ? WallAt(record->nextPoint) : nullptr;
    }
    if (pointB != nullptr) {
        const Wall* pointA = record;
        int partner = record->nextWall;
        bool linked = InStore(partner) && partner != wall;
        // The link stands only while the partner runs back along the wall and still names it; a
        // partner whose own link was cleared (as deleting a point does) is searched for again.
        bool matches = linked && WallAt(partner)->nextWall == wall && InStore(WallAt(partner)->nextPoint) &&
                       SamePoint(WallAt(partner), pointB) && SamePoint(WallAt(WallAt(partner)->nextPoint), pointA);
        if (!matches) {
            // The old partner no longer runs back along this wall: unlink both sides.
            if (linked && WallAt(partner)->nextWall == wall) ClearLink(partner);
            ClearLink(wall);
            int foundSector = -1;
            int found = -1;
            int count = Sector_NumSectorsGet();
            for (int i = 0; i < count; i++) {
                if (i == sector) continue;
                int begin = 0;
                int end = 0;
                RangeClip(Sector_PointerGet(i), &begin, &end);
                for (int j = begin; j < end; j++) {
                    const Wall* candidate = WallAt(j);
                    if (j != wall && InStore(candidate->nextPoint) && SamePoint(candidate, pointB) &&
                        SamePoint(WallAt(candidate->nextPoint), pointA)) {
                        foundSector = i;
                        found = j;
                    }
                }
            }
            if (found != -1) {
                // The last match wins; the partner it had before is left white.
                Wall* match = WallAt(found);
                int letGo = -1;
                if (InStore(match->nextWall) && match->nextWall != wall && match->nextWall != found &&
                    WallAt(match->nextWall)->nextWall == found) {
                    letGo = match->nextWall;
                    ClearLink(letGo);
                }
                record->nextSector = foundSector;
                record->nextWall = found;
                match->nextSector = sector;
                match->nextWall = wall;
                Sector_Update(sector);
                if (letGo != -1) Wall_Build(letGo);
            }
        }
    }
}

void Edit_FixSectors() {
    topology.deletedCount = 0;
    for (int s = Sector_NumSectorsGet() - 1; s >= 0; s--) {
        const Sector* sector = Sector_PointerGet(s);
        if (sector->numWalls <= 0 || sector->firstWall >= Wall_NumWallsGet()) {
            Edit_DeleteSector(s);
            // From the top down, so each index is also the one the sector had before the call.
            topology.deleted[topology.deletedCount++] = s;
        }
    }
}

int Edit_DeletedSectorsGet(int* sectors, int capacity) {
    int count = topology.deletedCount;
    for (int i = 0; i < count && i < capacity && sectors; i++) sectors[i] = topology.deleted[i];
    return count;
}

void Edit_DeleteSector(int sector) {
    int count = Sector_NumSectorsGet();
    if (sector >= 0 && sector < count) {
        for (int guard = 0; guard < MAX_SPRITES && Sprite_SectorHeadSpriteGet(sector) != -1; guard++) {
            Sprite_Delete(Sprite_SectorHeadSpriteGet(sector));
        }
        Sector* deleted = Sector_PointerGet(sector);
        int first = deleted->firstWall;
        int walls = deleted->numWalls;
        // Only walls that exist are removed, so a sector with a stale range cannot open a gap.
        int worldWalls = Wall_NumWallsGet();
        if (walls < 0 || first < 0 || first >= worldWalls) walls = 0;
        if (walls > worldWalls - first) walls = worldWalls - first;
        PrimsRelease(deleted);

        for (int s = sector; s < count - 1; s++) {
            int sprite = Sprite_SectorHeadSpriteGet(s + 1);
            for (int guard = 0; guard < MAX_SPRITES && sprite != -1; guard++) {
                int next = Sprite_NextSpriteGet(sprite);
                Sprite_ChangeSpriteSector(sprite, s);
                sprite = next;
            }
            *Sector_PointerGet(s) = *Sector_PointerGet(s + 1);
        }
        Sector_NumSectorsSet(count - 1);
        // The freed slot still names the prims now owned by the record below it.
        Sector* freed = Sector_PointerGet(count - 1);
        freed->primCount = 0;
        freed->prims = nullptr;
        // Nor does a sector made later in the slot write the file values of the one moved down.
        freed->floor.heightFile = 0;
        freed->floor.slopeFile = 0;
        freed->ceiling.heightFile = 0;
        freed->ceiling.slopeFile = 0;
        freed->fillerFile = 0;

        // Every link into the deleted sector goes, found by looking at all walls: links to its
        // walls and links naming it as next sector (whatever wall they name).
        // Those outside the sector are built again as one-sided walls once the walls are renumbered.
        int rebuiltCount = 0;
        for (int i = 0; i < worldWalls; i++) {
            Wall* wall = WallAt(i);
            bool intoWalls = wall->nextWall >= first && wall->nextWall < first + walls;
            if (intoWalls || wall->nextSector == sector) {
                ClearLink(i);
                if (i < first || i >= first + walls) topology.rebuilt[rebuiltCount++] = i;
            }
        }
        topology.rebuiltCount = rebuiltCount;
        if (walls > 0) {
            RangesRemove(first, walls);
            Edit_MoveWalls(first, -walls);
        }
        // Sectors past the deleted one move down: every next sector naming one of them follows.
        int remaining = Wall_NumWallsGet();
        for (int i = 0; i < remaining; i++) {
            Wall* wall = WallAt(i);
            if (wall->nextSector > sector && wall->nextSector < count) wall->nextSector -= 1;
        }
        RebuiltBuild(first, walls);
        // The start and current sectors follow the renumbering. In place of the deleted sector the
        // start is the sector holding the start position, else the first sector; the current
        // sector is the one holding the camera, else none.
        Vector start;
        Vector camera;
        Position_StartPosGet(&start);
        Position_PosGet(&camera);
        int oldStart = Sector_StartSectorGet();
        int newStart = SectorAfterDeletion(oldStart, sector, count, start, true);
        Sector_StartSectorSet(newStart);
        if (oldStart == sector && newStart >= 0) {
            // The loader puts the start 40 units above the start sector's floor: the start
            // position's height follows the new start sector, so the level saves as it loads.
            start.y = START_EYE_HEIGHT + Sector_HeightGet(newStart, SECTOR_FLOOR);
            Position_StartPosSet(&start);
        }
        Sector_CurrentSectorSet(SectorAfterDeletion(Sector_CurrentSectorGet(), sector, count, camera, false));
    }
}

int Edit_ClockDir(int start) {
    int result = 0;
    int lowest = start;
    bool haveLowest = false;
    double lowestX = 0.0;
    for (int i = start; InStore(i); i++) {
        int next = WallAt(i)->nextPoint;
        if (InStore(next)) {
            double x = WallAt(next)->pointX;
            if (!haveLowest || x < lowestX) {
                lowest = i;
                lowestX = x;
                haveLowest = true;
            }
        }
        if (next == start) break;
    }
    int second = InStore(lowest) ? WallAt(lowest)->nextPoint : -1;
    int third = InStore(second) ? WallAt(second)->nextPoint : -1;
    if (InStore(third)) {
        double x0 = WallAt(lowest)->pointX, z0 = WallAt(lowest)->pointZ;
        double x1 = WallAt(second)->pointX, z1 = WallAt(second)->pointZ;
        double x2 = WallAt(third)->pointX, z2 = WallAt(third)->pointZ;
        if (z1 >= z2 && z1 <= z0) {
            result = 0;
        } else if (z1 >= z0 && z1 <= z2) {
            result = 1;
        } else {
            result = (x0 - x1) * (z2 - z1) - (x2 - x1) * (z0 - z1) < 0 ? 0 : 1;
        }
    }
    return result;
}

void Edit_FlipWalls(int start, int end) {
    // A run reaching outside the store is left alone.
    if (start >= 0 && end <= MAX_WALLS) {
        for (int i = start; i < start + (end - start) / 2; i++) {
            int j = end - 1 - (i - start);
            double x = Wall_PointXGet(i), z = Wall_PointZGet(i);
            Wall_PointXSet(i, Wall_PointXGet(j));
            Wall_PointZSet(i, Wall_PointZGet(j));
            Wall_PointXSet(j, x);
            Wall_PointZSet(j, z);
        }
    }
}

int Edit_LoopNumOfSector(int sector, int wall) {
    int result = -1;
    if (SectorInStore(sector)) {
        int begin = 0;
        int end = 0;
        RangeClip(Sector_PointerGet(sector), &begin, &end);
        int loops = 0;
        for (int i = begin; i < end && result < 0; i++) {
            if (i == wall) result = loops;
            if (WallAt(i)->nextPoint < i) loops++;
        }
    }
    return result;
}

int Edit_NumLoopsOfSector(int sector) {
    int loops = 0;
    if (SectorInStore(sector)) {
        int begin = 0;
        int end = 0;
        RangeClip(Sector_PointerGet(sector), &begin, &end);
        for (int i = begin; i < end; i++) {
            if (WallAt(i)->nextPoint < i) loops++;
        }
    }
    return loops;
}

int Edit_LoopInside(double x, double z, int start) {
    int result = Edit_ClockDir(start);
    int wall = start;
    for (int steps = 0; steps < MAX_WALLS && InStore(wall); steps++) {
        int next = WallAt(wall)->nextPoint;
        if (!InStore(next)) break;
        double xa = WallAt(wall)->pointX, za = WallAt(wall)->pointZ;
        double xb = WallAt(next)->pointX, zb = WallAt(next)->pointZ;
        if (!(xa < x && xb < x)) {
            if (za > zb) {
                double t = xa; xa = xb; xb = t;
                t = za; za = zb; zb = t;
            }
            if (za <= z && z < zb && xa * (z - zb) + xb * (za - z) <= x * (za - zb)) result ^= 1;
        }
        wall = next;
        if (wall == start) break;
    }
    return result;
}

int Edit_FirstWallSet(int sector, int wall) {
    int result = 0;
    const Sector* record = SectorInStore(sector) ? Sector_PointerGet(sector) : nullptr;
    int first = record != nullptr ? record->firstWall : -1;
    int walls = record != nullptr ? record->numWalls : 0;
    int scratch = Wall_NumWallsGet();
    // The sector's walls must be walls of the level that no other sector's range holds (their
    // order is that sector's too). They are rotated in place, so no free slot is needed.
    if (wall >= first && wall < first + walls && first >= 0 && walls <= scratch - first && !RangeShared(sector)) {
        // Offsets of the start and the end of the wall's loop, and its loop number.
        int loopStart = 0;
        int loopEnd = walls - 1;
        int loopNumber = 0;
        int loops = 0;
        int runStart = 0;
        for (int k = 0; k < walls; k++) {
            bool endsLoop = WallAt(first + k)->nextPoint < first + k;
            if (first + k == wall) {
                loopStart = runStart;
                loopNumber = loops;
            }
            if (endsLoop) {
                if (wall >= first + runStart && wall <= first + k) loopEnd = k;
                loops++;
                runStart = k + 1;
            }
        }
        int loopLength = loopEnd - loopStart + 1;
        for (int k = 0; k < walls; k++) topology.order[k] = k;

        // Bring the wall's loop to the front, keeping the loops' cyclic order.
        Wall* range = WallAt(first);
        if (loopNumber > 0) {
            std::rotate(range, range + loopStart, range + walls);
            for (int k = 0; k < walls; k++) {
                range[k].nextPoint = first + Mod(range[k].nextPoint - first - loopStart, walls);
                topology.order[Mod(loopStart + k, walls)] = k;
            }
            wall = first + Mod(wall - first - loopStart, walls);
        }

        // Rotate the front loop so that it starts at the wall.
        int shift = wall - first;
        std::rotate(range, range + shift, range + loopLength);
        for (int k = 0; k < loopLength; k++) range[k].nextPoint = first + Mod(range[k].nextPoint - wall, loopLength);
        for (int k = 0; k < walls; k++) {
            if (topology.order[k] < loopLength) topology.order[k] = Mod(topology.order[k] - shift, loopLength);
        }

        // Every link into the sector's walls follows them to their new index, found by looking at
        // all walls of the level: partners naming them back, walls naming them one way and links
        // between walls of the sector itself. Nothing is written through a link.
        for (int i = 0; i < scratch; i++) {
            Wall* target = WallAt(i);
            if (target->nextWall >= first && target->nextWall < first + walls) {
                target->nextWall = first + topology.order[target->nextWall - first];
            }
        }
        Sector_Update(sector);
        result = 1;
    }
    return result;
}

int Edit_WhiteLineScan(int wall) {
    int result = -1;
    int sector = IsLevelWall(wall) ? SectorOfWall(wall) : -1;
    int sectors = Sector_NumSectorsGet();
    int start = Wall_NumWallsGet();
    int room = MAX_WALLS - start;
    // Measure the trace first: it is built only when it returns to its start within the free slots.
    int length = 0;
    bool closed = false;
    // The trace is a function of the current wall, so passing a wall twice before reaching the
    // start means it never comes back.
    if (sector >= 0 && sectors < MAX_SECTORS) {
        std::memset(topology.visited, 0, sizeof(topology.visited));
        int cur = wall;
        bool repeated = false;
        while (!closed && !repeated && length < room) {
            topology.visited[cur] = 1;
            int next = WhiteLineNext(cur);
            length++;
            closed = next == wall;
            repeated = !closed && topology.visited[next];
            cur = next;
        }
    }
    if (closed) {
        Sector* candidate = Sector_PointerGet(sectors);
        // A candidate left by an earlier scan owns its prims; release them before the copy.
        PrimsRelease(candidate);
        *candidate = *Sector_PointerGet(sector);
        candidate->primCount = 0;
        candidate->prims = nullptr;
        candidate->firstWall = start;
        candidate->numWalls = 0;

        int cur = wall;
        int i = start;
        for (int k = 0; k < length; k++) {
            int next = WhiteLineNext(cur);
            Wall* copy = WallAt(i);
            *copy = *WallAt(cur);
            // A wall that lies in no sector gives no side to face: the new wall stays white.
            int nextSector = SectorOfWall(next);
            copy->nextWall = nextSector >= 0 ? next : -1;
            copy->nextSector = nextSector;
            candidate->numWalls++;
            i++;
            cur = next;
        }
        for (int k = start; k < i - 1; k++) WallAt(k)->nextPoint = k + 1;
        WallAt(i - 1)->nextPoint = start;
        Sector_Update(sector);
        Sector_Update(sectors);
        result = Edit_ClockDir(start) == 1 ? -1 : i;
        // A refused candidate is never committed, so its prims would outlive every release.
        if (result == -1) PrimsRelease(candidate);
    }
    return result;
}
