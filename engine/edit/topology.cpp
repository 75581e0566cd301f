// Topology operations: structural edits of the wall and sector stores. A sector owns a
// contiguous run of walls, sectors follow each other in the wall store, a loop is a run of
// walls closed through nextPoint, and two-sided walls name each other through nextWall and
// nextSector. Every operation here keeps that shape and renumbers all indices it moves.
#include <cstdlib>
#include <cstring>

#include "morvane/edit.h"
#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/wall.h"

namespace {

struct TopologyState {
    int order[MAX_WALLS];             // Edit_FirstWallSet: new offset of each old offset of the sector's walls
    unsigned char visited[MAX_WALLS];  // Edit_WhiteLineScan: walls the trace has passed through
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

// The sector whose wall range holds the wall, -1 when none does.
int SectorOfWall(int wall) {
    int result = -1;
    int count = Sector_NumSectorsGet();
    for (int s = 0; s < count && result < 0; s++) {
        const Sector* sector = Sector_PointerGet(s);
        if (wall >= sector->firstWall && wall < sector->firstWall + sector->numWalls) result = s;
    }
    return result;
}

// Adds delta to numWalls of the sector and to firstWall of every later sector.
void SectorRangesShift(int sector, int delta) {
    int count = Sector_NumSectorsGet();
    Sector_PointerGet(sector)->numWalls += delta;
    for (int s = sector + 1; s < count; s++) Sector_PointerGet(s)->firstWall += delta;
}

void ClearLink(int wall) {
    Wall* record = WallAt(wall);
    record->nextWall = -1;
    record->nextSector = -1;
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

// One step of the white-line trace: the white wall that ends where cur starts, seen from the
// other side of the boundary.
int WhiteLineNext(int cur) {
    int prev = Wall_PrevPointGet(cur);
    int result = prev;
    if (WallAt(prev)->nextWall != -1) {
        result = cur;
        const Wall* start = WallAt(cur);
        int count = Wall_NumWallsGet();
        for (int j = 0; j < count && result == cur; j++) {
            const Wall* candidate = WallAt(j);
            if (candidate->nextWall == -1 && InStore(candidate->nextPoint) &&
                SamePoint(WallAt(candidate->nextPoint), start)) {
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
        for (int i = 0; i < newCount; i++) {
            Wall* wall = WallAt(i);
            if (wall->nextWall >= start) wall->nextWall += shift;
            if (wall->nextPoint >= start) wall->nextPoint += shift;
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
    int sector = SectorOfWall(wall);
    int partner = sector >= 0 ? WallAt(wall)->nextWall : -1;
    int needed = partner != -1 ? 2 : 1;
    if (sector >= 0 && Wall_NumWallsGet() + needed <= MAX_WALLS) {
        int partnerSector = partner != -1 ? SectorOfWall(partner) : -1;
        SectorRangesShift(sector, 1);
        Edit_MoveWalls(wall + 1, 1);
        *WallAt(wall + 1) = *WallAt(wall);
        WallAt(wall)->nextPoint = wall + 1;
        Wall_PointXSet(wall + 1, x);
        Wall_PointZSet(wall + 1, z);
        Edit_FixRepeats(wall);
        Edit_FixRepeats(wall + 1);

        if (partner != -1 && partnerSector >= 0) {
            int other = WallAt(wall)->nextWall;  // the partner's index after the first gap
            SectorRangesShift(partnerSector, 1);
            Edit_MoveWalls(other + 1, 1);
            *WallAt(other + 1) = *WallAt(other);
            WallAt(other)->nextPoint = other + 1;
            Wall_PointXSet(other + 1, x);
            Wall_PointZSet(other + 1, z);
            Edit_FixRepeats(other);
            Edit_FixRepeats(other + 1);
            // A->P faces P->A and P->B faces B->P; the second gap may have moved the first pair.
            int first = WallAt(other)->nextWall;
            WallAt(first)->nextWall = other + 1;
            WallAt(first + 1)->nextWall = other;
            WallAt(other)->nextWall = first + 1;
            WallAt(other + 1)->nextWall = first;
        }
        Sector_Update(sector);
        if (partner != -1 && partnerSector >= 0) Sector_Update(partnerSector);
        result = 1;
    }
    return result;
}

void Edit_DeletePoint(int wall) {
    int sector = SectorOfWall(wall);
    if (sector >= 0) {
        SectorRangesShift(sector, -1);
        int prev = Wall_PrevPointGet(wall);
        Wall* removed = WallAt(wall);
        Wall* joined = WallAt(prev);
        joined->nextPoint = removed->nextPoint;
        if (joined->nextWall != -1) ClearLink(joined->nextWall);
        if (removed->nextWall != -1) ClearLink(removed->nextWall);
        // A link to the removed wall itself (a degenerate self-facing pair) would be renumbered
        // onto an unrelated wall.
        if (joined->nextWall == wall) ClearLink(prev);
        Edit_MoveWalls(wall, -1);
        int joinedIndex = prev > wall ? prev - 1 : prev;
        // A loop of one wall disappears whole: there is no joined wall left to re-check.
        if (prev != wall) Edit_CheckSectorPointer(joinedIndex, sector);
        if (Sector_PointerGet(sector)->numWalls > 0) Sector_Update(sector);
        Edit_FixSectors();
    }
}

void Edit_CheckSectorPointer(int wall, int sector) {
    Wall* record = WallAt(wall);
    const Wall* pointA = record;
    const Wall* pointB = InStore(record->nextPoint) ? WallAt(record->nextPoint) : nullptr;
    int partner = record->nextWall;
    // The link stands only while the partner runs back along the wall and still names it; a
    // partner whose own link was cleared (as deleting a point does) is searched for again.
    bool matches = pointB != nullptr && InStore(partner) && partner != wall && WallAt(partner)->nextWall == wall &&
                   InStore(WallAt(partner)->nextPoint) && SamePoint(WallAt(partner), pointB) &&
                   SamePoint(WallAt(WallAt(partner)->nextPoint), pointA);
    if (pointB != nullptr && !matches) {
        // The old partner no longer runs back along this wall: unlink both sides.
        if (InStore(partner) && WallAt(partner)->nextWall == wall) ClearLink(partner);
        ClearLink(wall);
        int foundSector = -1;
        int found = -1;
        int count = Sector_NumSectorsGet();
        for (int i = 0; i < count; i++) {
            if (i == sector) continue;
            const Sector* other = Sector_PointerGet(i);
            for (int j = other->firstWall; j < other->firstWall + other->numWalls; j++) {
                const Wall* candidate = WallAt(j);
                if (InStore(candidate->nextPoint) && SamePoint(candidate, pointB) &&
                    SamePoint(WallAt(candidate->nextPoint), pointA)) {
                    foundSector = i;
                    found = j;
                }
            }
        }
        if (found != -1) {
            // The last match wins; the partner it had before is left white.
            Wall* match = WallAt(found);
            if (InStore(match->nextWall) && match->nextWall != wall && WallAt(match->nextWall)->nextWall == found) {
                ClearLink(match->nextWall);
            }
            record->nextSector = foundSector;
            record->nextWall = found;
            match->nextSector = sector;
            match->nextWall = wall;
            Sector_Update(sector);
        }
    }
}

void Edit_FixSectors() {
    for (int s = Sector_NumSectorsGet() - 1; s >= 0; s--) {
        const Sector* sector = Sector_PointerGet(s);
        if (sector->numWalls <= 0 || sector->firstWall >= Wall_NumWallsGet()) Edit_DeleteSector(s);
    }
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
        if (first + walls > worldWalls) walls = worldWalls - first;
        PrimsRelease(deleted);

        for (int s = sector; s < count - 1; s++) {
            int sprite = Sprite_SectorHeadSpriteGet(s + 1);
            for (int guard = 0; guard < MAX_SPRITES && sprite != -1; guard++) {
                int next = Sprite_NextSpriteGet(sprite);
                Sprite_ChangeSpriteSector(sprite, s);
                sprite = next;
            }
            *Sector_PointerGet(s) = *Sector_PointerGet(s + 1);
            Sector_PointerGet(s)->firstWall -= walls;
        }
        Sector_NumSectorsSet(count - 1);
        // The freed slot still names the prims now owned by the record below it.
        Sector* freed = Sector_PointerGet(count - 1);
        freed->primCount = 0;
        freed->prims = nullptr;

        for (int i = first; i < first + walls; i++) {
            int partner = WallAt(i)->nextWall;
            if (partner != -1) ClearLink(partner);
        }
        if (walls > 0) Edit_MoveWalls(first, -walls);
        int remaining = Wall_NumWallsGet();
        for (int i = 0; i < remaining; i++) {
            Wall* wall = WallAt(i);
            if (wall->nextWall != -1 && wall->nextSector > sector) wall->nextSector -= 1;
        }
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
    for (int i = start; i < start + (end - start) / 2; i++) {
        int j = end - 1 - (i - start);
        double x = Wall_PointXGet(i), z = Wall_PointZGet(i);
        Wall_PointXSet(i, Wall_PointXGet(j));
        Wall_PointZSet(i, Wall_PointZGet(j));
        Wall_PointXSet(j, x);
        Wall_PointZSet(j, z);
    }
}

int Edit_LoopNumOfSector(int sector, int wall) {
    int result = -1;
    const Sector* record = Sector_PointerGet(sector);
    int loops = 0;
    for (int i = record->firstWall; i < record->firstWall + record->numWalls && result < 0; i++) {
        if (i == wall) result = loops;
        if (WallAt(i)->nextPoint < i) loops++;
    }
    return result;
}

int Edit_NumLoopsOfSector(int sector) {
    const Sector* record = Sector_PointerGet(sector);
    int loops = 0;
    for (int i = record->firstWall; i < record->firstWall + record->numWalls; i++) {
        if (WallAt(i)->nextPoint < i) loops++;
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
    Sector* record = Sector_PointerGet(sector);
    int first = record->firstWall;
    int walls = record->numWalls;
    int scratch = Wall_NumWallsGet();
    if (wall >= first && wall < first + walls && first >= 0 && scratch + walls <= MAX_WALLS) {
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
        if (loopNumber > 0) {
            for (int k = 0; k < walls; k++) *WallAt(scratch + k) = *WallAt(first + k);
            for (int k = 0; k < walls; k++) {
                int from = Mod(loopStart + k, walls);
                Wall* target = WallAt(first + k);
                *target = *WallAt(scratch + from);
                target->nextPoint = first + Mod(target->nextPoint - first - loopStart, walls);
                topology.order[from] = k;
            }
            wall = first + Mod(wall - first - loopStart, walls);
        }

        // Rotate the front loop so that it starts at the wall.
        int shift = wall - first;
        for (int k = 0; k < loopLength; k++) *WallAt(scratch + k) = *WallAt(first + k);
        for (int k = 0; k < loopLength; k++) {
            int from = Mod(shift + k, loopLength);
            Wall* target = WallAt(first + k);
            *target = *WallAt(scratch + from);
            target->nextPoint = first + Mod(target->nextPoint - wall, loopLength);
        }
        for (int k = 0; k < walls; k++) {
            if (topology.order[k] < loopLength) topology.order[k] = Mod(topology.order[k] - shift, loopLength);
        }

        // Links between walls of this sector are renumbered; partners elsewhere learn the new index.
        for (int k = 0; k < walls; k++) {
            Wall* target = WallAt(first + k);
            if (target->nextWall >= first && target->nextWall < first + walls) {
                target->nextWall = first + topology.order[target->nextWall - first];
            }
        }
        for (int k = 0; k < walls; k++) {
            int partner = WallAt(first + k)->nextWall;
            if (partner != -1) WallAt(partner)->nextWall = first + k;
        }
        Sector_Update(sector);
        result = 1;
    }
    return result;
}

int Edit_WhiteLineScan(int wall) {
    int result = -1;
    int sector = SectorOfWall(wall);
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
            copy->nextWall = next;
            copy->nextSector = SectorOfWall(next);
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
