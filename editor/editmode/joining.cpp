// Sectors made from what is already there: S outside every sector fills a ring of one-sided
// walls, and two presses of J merge two neighbouring sectors into one along their outline.
#include <cstring>

#include "editmode/editmode.h"
#include "editmode/editmode_internal.h"
#include "morvane/edit.h"
#include "morvane/movecoll.h"
#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/wall.h"
#include "model/refusal.h"
#include "model/model.h"
#include "model/step.h"

namespace {

struct JoinState {
    unsigned char taken[MAX_WALLS];  // walls of the two sectors the join has used or dropped
    unsigned char seen[MAX_WALLS];   // walls the white-wall trace has passed through
    // The merged outline of a join, built beside the stores so that a join needs no free slot:
    // whole wall records, nextPoint counted from the outline's first wall.
    Wall outline[MAX_WALLS];
    int sprites[MAX_SPRITES];        // the sprites of the two sectors of a join
};

JoinState join;

Wall* WallAt(int wall) { return Wall_PointerGet(wall); }

int WallCommitted(int wall) { return wall >= 0 && wall < Wall_NumWallsGet(); }

// One step of the library's white-wall trace: the white wall that ends where cur starts, seen
// from the other side of the boundary (cur itself when there is none).
int WhiteTraceNext(int cur) {
    int prev = Wall_PrevPointGet(cur);
    int result = prev;
    if (Wall_NextWallGet(prev) != -1) {
        result = cur;
        int count = Wall_NumWallsGet();
        for (int j = 0; j < count && result == cur; ++j) {
            const Wall* candidate = WallAt(j);
            if (candidate->nextWall == -1 && WallCommitted(candidate->nextPoint) &&
                EditMode_SamePoint(candidate->nextPoint, cur)) {
                result = j;
            }
        }
    }
    return result;
}

// Walls the trace from white wall w makes before it returns to w, -1 when it never does (it
// passes a wall twice first). The library refuses a trace longer than the free wall slots.
int WhiteTraceLength(int w) {
    std::memset(join.seen, 0, sizeof join.seen);
    int length = 0;
    int cur = w;
    int result = -1;
    while (result < 0 && WallCommitted(cur) && !join.seen[cur]) {
        join.seen[cur] = 1;
        int next = WhiteTraceNext(cur);
        ++length;
        if (next == w) result = length;
        cur = next;
    }
    return result;
}

// The lowest-numbered sector containing (x, z), -1 for none.
int LowestSectorAt(double x, double z) {
    int result = -1;
    int sectors = Sector_NumSectorsGet();
    for (int s = 0; s < sectors && result < 0; ++s) {
        if (MoveColl_SectorInside(x, z, s)) result = s;
    }
    return result;
}

bool InSector(int wall, int sector) {
    int first = Sector_FirstWallGet(sector);
    return wall >= first && wall < first + Sector_NumWallsGet(sector);
}

// Whether some wall of sector a faces a wall of sector b: the two sectors are neighbours. Links
// of a mapper's level may name a sector without a wall of it, so both ends are looked at.
bool SectorsShareWall(int a, int b) {
    int first = Sector_FirstWallGet(a);
    int end = first + Sector_NumWallsGet(a);
    if (first < 0) first = 0;
    if (end > Wall_NumWallsGet()) end = Wall_NumWallsGet();
    bool shared = false;
    for (int f = first; f < end && !shared; ++f) {
        int partner = Wall_NextWallGet(f);
        shared = Wall_NextSectorGet(f) == b && WallCommitted(partner) && InSector(partner, b) &&
                 Wall_NextWallGet(partner) == f;
    }
    return shared;
}

// Traces the merged outline of sectors a and b: each loop runs along the walls of one sector
// and crosses into the other past every wall between them, which is dropped. With write set the
// loops are copied into join.outline; returns the number of walls the outline has.
int JoinTrace(int a, int b, int n, bool write) {
    std::memset(join.taken, 0, static_cast<size_t>(n));
    int total = Sector_NumWallsGet(a) + Sector_NumWallsGet(b);
    int d = n;
    for (int pass = 0; pass < 2; ++pass) {
        int sector = pass == 0 ? a : b;
        int other = pass == 0 ? b : a;
        int first = Sector_FirstWallGet(sector);
        int end = first + Sector_NumWallsGet(sector);
        if (first < 0) first = 0;
        if (end > n) end = n;
        for (int f0 = first; f0 < end; ++f0) {
            if (join.taken[f0]) continue;
            if (Wall_NextSectorGet(f0) == other) {
                join.taken[f0] = 1;
                continue;
            }
            int start = d;
            int f = f0;
            int here = sector;
            int there = other;
            // Every step takes one wall of the two sectors, so the trace cannot outrun them;
            // writing, the count measured first has been checked against the free slots.
            for (int steps = 0; steps < total && (!write || d - n < MAX_WALLS) && f >= 0 && f < n; ++steps) {
                if (write) {
                    join.outline[d - n] = *WallAt(f);
                    join.outline[d - n].nextPoint = d + 1 - n;
                }
                ++d;
                int g = Wall_NextPointGet(f);
                join.taken[f] = 1;
                f = g;
                if (!WallCommitted(f)) break;
                for (int crossings = 0; crossings < total && Wall_NextSectorGet(f) == there; ++crossings) {
                    int across = Wall_NextWallGet(f);
                    f = WallCommitted(across) ? Wall_NextPointGet(across) : -1;
                    if (!WallCommitted(f)) break;
                    int swap = here;
                    here = there;
                    there = swap;
                }
                if (!WallCommitted(f) || join.taken[f] || Wall_NextSectorGet(f) == there) break;
            }
            if (write) join.outline[d - 1 - n].nextPoint = start - n;
        }
    }
    return d - n;
}

// The second J: sectors a and b become one sector with a's record at the end of the list. The
// outline is traced beside the stores, the two sectors are deleted (their sprites parked in
// another list meanwhile), and the outline is appended, so the join needs no free slot: its
// result always has fewer walls and one sector less.
void SectorsJoin(int a, int b, double x, double z) {
    int n = Wall_NumWallsGet();
    int ns = Sector_NumSectorsGet();
    int count = JoinTrace(a, b, n, true);
    // Traces that make no wall leave everything as it was.
    if (count <= 0) return;
    EditMode_DrawingAbandon();
    int sound = EditMode_CheckBefore();

    // Links of the outline to walls of other sectors, numbered as they will be once a and b are
    // gone; links into a or b go with them.
    int firstA = Sector_FirstWallGet(a);
    int endA = firstA + Sector_NumWallsGet(a);
    int firstB = Sector_FirstWallGet(b);
    int endB = firstB + Sector_NumWallsGet(b);
    auto wallAfter = [&](int w) { return w - (w >= endA ? endA - firstA : 0) - (w >= endB ? endB - firstB : 0); };
    for (int i = 0; i < count; ++i) {
        Wall* copy = &join.outline[i];
        int partner = copy->nextWall;
        if (partner < 0 || partner >= n || InSector(partner, a) || InSector(partner, b)) {
            copy->nextWall = -1;
            copy->nextSector = -1;
        } else {
            copy->nextWall = wallAfter(partner);
        }
    }

    // Deleting a sector deletes its sprites: they wait in the free sector slot, or in a list of
    // another sector when the store is full, and are taken out again by number.
    int spriteCount = 0;
    for (int sector : {a, b}) {
        int sprite = Sprite_SectorHeadSpriteGet(sector);
        for (int guard = 0; sprite != -1 && guard < MAX_SPRITES && spriteCount < MAX_SPRITES; ++guard) {
            join.sprites[spriteCount++] = sprite;
            sprite = Sprite_NextSpriteGet(sprite);
        }
    }
    int park = ns;
    for (int s = 0; park == MAX_SECTORS && s < ns; ++s) {
        if (s != a && s != b) park = s;
    }
    for (int k = 0; k < spriteCount; ++k) Sprite_ChangeSpriteSector(join.sprites[k], park);

    Sector record = *Sector_PointerGet(a);
    Edit_DeleteSector(a);
    EditMode_IndicesForget(a);
    if (a < b) b -= 1;
    Edit_DeleteSector(b);
    EditMode_IndicesForget(b);

    int base = Wall_NumWallsGet();
    int joined = Sector_NumSectorsGet();
    for (int i = 0; i < count; ++i) {
        Wall* wall = WallAt(base + i);
        *wall = join.outline[i];
        wall->nextPoint += base;
        if (wall->nextWall >= 0) {
            wall->nextSector = Wall_SectorGet(wall->nextWall);
            WallAt(wall->nextWall)->nextWall = base + i;
            WallAt(wall->nextWall)->nextSector = joined;
        }
    }
    record.firstWall = base;
    record.numWalls = count;
    record.primCount = 0;
    record.prims = nullptr;
    *Sector_PointerGet(joined) = record;
    Wall_NumWallsSet(base + count);
    Sector_NumSectorsSet(joined + 1);
    Sprite_SectorHeadSpriteSet(joined, -1);
    for (int k = 0; k < spriteCount; ++k) Sprite_ChangeSpriteSector(join.sprites[k], joined);
    Sector_Update(joined);

    int current = 0;
    MoveColl_SectorUpdate(x, z, &current);
    Sector_CurrentSectorSet(current);
    Step_Changed(CHANGE_RECORDS, joined, CHANGE_SOURCE_NONE);
    EditMode_CheckAfter(sound, "joining two sectors");
}

}  // namespace

void EditMode_WhiteWallSector(double x, double z) {
    int sector = Sector_CurrentSectorGet();
    MoveColl_SectorUpdate(x, z, &sector);
    int wall = sector == -1 ? Edit_GetLineHighlight(x, z) : -1;
    if (wall < 0 || Wall_NextWallGet(wall) != -1) return;
    int length = WhiteTraceLength(wall);
    if (length < 0 || !EditMode_RoomCheck(length, 1)) return;

    EditMode_DrawingAbandon();  // the trace is built in the free slots the drawing uses
    int n = Wall_NumWallsGet();
    int ns = Sector_NumSectorsGet();
    int sound = EditMode_CheckBefore();
    int end = Edit_WhiteLineScan(wall);
    if (end >= n) {
        for (int i = n; i < end; ++i) {
            int partner = Wall_NextWallGet(i);
            Wall_NextWallSet(partner, i);
            Wall_NextSectorSet(partner, ns);
        }
        Wall_NumWallsSet(end);
        Sector_NumSectorsSet(ns + 1);
        Sprite_SectorHeadSpriteSet(ns, -1);
        Step_Changed(CHANGE_SECTORS | CHANGE_WALLS, ns, CHANGE_SOURCE_NONE);
    }
    EditMode_CheckAfter(sound, "making a sector inside white walls");
}

void EditMode_JoinSectors(double x, double z) {
    EditModeState* st = EditMode_State();
    if (st->joinFirst < 0) {
        st->joinFirst = LowestSectorAt(x, z);
        return;
    }
    st->joinSecond = LowestSectorAt(x, z);
    if (st->joinSecond != -1 && st->joinSecond != st->joinFirst && st->joinFirst < Sector_NumSectorsGet()) {
        // Two sectors apart would become one sector of two outlines, with the first one's heights.
        if (SectorsShareWall(st->joinFirst, st->joinSecond)) {
            SectorsJoin(st->joinFirst, st->joinSecond, x, z);
        } else {
            Refusal_Say("Only sectors that share a wall can be joined.");
        }
    }
    st->joinFirst = -1;
    st->joinSecond = -1;
}
