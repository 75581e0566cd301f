// Storage check: verifies that the sector, wall and sprite stores keep the shape the topology
// operations rely on, and names the first place where they do not.
#include <algorithm>

#include "morvane/edit.h"
#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/wall.h"

#include "edit/refuse.h"

namespace {

struct CheckState {
    int owner[MAX_WALLS];       // sector whose range holds each wall
    Prim* prims[MAX_SECTORS];   // prim arrays named by the sector slots, for the sharing test
};

CheckState check;

bool SamePoint(const Wall* a, const Wall* b) { return a->pointX == b->pointX && a->pointZ == b->pointZ; }

// Sector ranges: sector 0 starts at wall 0, each sector starts where the one before it ends,
// every sector has walls and the last one ends at numWalls.
int RangesCheck(int sectors, int walls, char* reason, int reasonSize) {
    int result = 1;
    int expected = 0;
    for (int s = 0; s < sectors && result; s++) {
        const Sector* sector = Sector_PointerGet(s);
        if (sector->numWalls < 1) {
            result = Edit_Refuse(reason, reasonSize, "sector %d has %d walls", s, sector->numWalls);
        } else if (sector->firstWall != expected) {
            result = Edit_Refuse(reason, reasonSize, "sector %d starts at wall %d, expected %d", s, sector->firstWall,
                               expected);
        } else if (sector->numWalls > walls - expected) {
            result = Edit_Refuse(reason, reasonSize, "sector %d runs past the %d walls", s, walls);
        } else {
            for (int i = expected; i < expected + sector->numWalls; i++) check.owner[i] = s;
            expected += sector->numWalls;
        }
    }
    if (result && expected != walls) {
        result = Edit_Refuse(reason, reasonSize, "walls %d .. %d belong to no sector", expected, walls - 1);
    }
    return result;
}

// Loops: within a sector each wall's nextPoint is the next index, except the last wall of a
// loop, which names the loop's first wall; the sector's last wall closes a loop.
int LoopsCheck(int sectors, char* reason, int reasonSize) {
    int result = 1;
    for (int s = 0; s < sectors && result; s++) {
        const Sector* sector = Sector_PointerGet(s);
        int end = sector->firstWall + sector->numWalls;
        int loopStart = sector->firstWall;
        for (int i = sector->firstWall; i < end && result; i++) {
            int next = Wall_PointerGet(i)->nextPoint;
            if (next == loopStart) {
                loopStart = i + 1;
            } else if (next != i + 1 || i + 1 == end) {
                result = Edit_Refuse(reason, reasonSize,
                                   "wall %d of sector %d has nextPoint %d in the loop starting at %d", i, s, next,
                                   loopStart);
            }
        }
    }
    return result;
}

// Two-sided walls: symmetric pairs running between the same two points the other way round,
// each naming the other's sector; white walls have both links at -1.
int LinksCheck(int walls, char* reason, int reasonSize) {
    int result = 1;
    for (int a = 0; a < walls && result; a++) {
        const Wall* wall = Wall_PointerGet(a);
        int b = wall->nextWall;
        if (b == -1 || wall->nextSector == -1) {
            if (b != wall->nextSector) {
                result = Edit_Refuse(reason, reasonSize, "wall %d has nextWall %d but nextSector %d", a, b,
                                   wall->nextSector);
            }
        } else if (b < 0 || b >= walls || b == a) {
            result = Edit_Refuse(reason, reasonSize, "wall %d has nextWall %d", a, b);
        } else {
            const Wall* partner = Wall_PointerGet(b);
            if (partner->nextWall != a) {
                result = Edit_Refuse(reason, reasonSize, "wall %d names %d, which names %d", a, b, partner->nextWall);
            } else if (!SamePoint(partner, Wall_PointerGet(wall->nextPoint)) ||
                       !SamePoint(Wall_PointerGet(partner->nextPoint), wall)) {
                result = Edit_Refuse(reason, reasonSize, "walls %d and %d do not run between the same points", a, b);
            } else if (wall->nextSector != check.owner[b]) {
                result = Edit_Refuse(reason, reasonSize, "wall %d has nextSector %d, its partner %d is in sector %d", a,
                                   wall->nextSector, b, check.owner[b]);
            }
        }
    }
    return result;
}

// Sprite lists: every sprite listed under sector s says it is in s, no list exists beyond the
// last sector, and the lists hold every sprite in use.
int SpritesCheck(int sectors, char* reason, int reasonSize) {
    int result = 1;
    int listed = 0;
    for (int s = 0; s < MAX_SECTORS && result; s++) {
        int sprite = Sprite_SectorHeadSpriteGet(s);
        if (s >= sectors && sprite != -1) {
            result = Edit_Refuse(reason, reasonSize, "sprite %d is listed under sector %d of %d", sprite, s, sectors);
        }
        for (int guard = 0; sprite != -1 && result; guard++) {
            if (guard >= MAX_SPRITES || sprite < 0 || sprite >= MAX_SPRITES) {
                result = Edit_Refuse(reason, reasonSize, "the sprite list of sector %d is broken", s);
            } else if (Sprite_SectorGet(sprite) != s) {
                result = Edit_Refuse(reason, reasonSize, "sprite %d is listed under sector %d but names sector %d",
                                   sprite, s, Sprite_SectorGet(sprite));
            } else {
                listed++;
                sprite = Sprite_NextSpriteGet(sprite);
            }
        }
    }
    if (result && listed != Sprite_NumSpritesGet()) {
        result = Edit_Refuse(reason, reasonSize, "%d sprites are listed but %d are in use", listed,
                           Sprite_NumSpritesGet());
    }
    return result;
}

// Prims: no two sector slots name the same prim array, or two rebuilds would free it twice.
int PrimsCheck(char* reason, int reasonSize) {
    int result = 1;
    int count = 0;
    for (int s = 0; s < MAX_SECTORS; s++) {
        Prim* prims = Sector_PointerGet(s)->prims;
        if (prims != nullptr) check.prims[count++] = prims;
    }
    std::sort(check.prims, check.prims + count);
    for (int i = 1; i < count && result; i++) {
        if (check.prims[i] == check.prims[i - 1]) {
            result = Edit_Refuse(reason, reasonSize, "two sector slots share one prim array");
        }
    }
    return result;
}

}  // namespace

int Edit_CheckStorage(char* reason, int reasonSize) {
    int result = 1;
    int sectors = Sector_NumSectorsGet();
    int walls = Wall_NumWallsGet();
    if (sectors < 0 || sectors > MAX_SECTORS) {
        result = Edit_Refuse(reason, reasonSize, "numSectors is %d", sectors);
    } else if (walls < 0 || walls > MAX_WALLS) {
        result = Edit_Refuse(reason, reasonSize, "numWalls is %d", walls);
    } else {
        result = RangesCheck(sectors, walls, reason, reasonSize) && LoopsCheck(sectors, reason, reasonSize) &&
                 LinksCheck(walls, reason, reasonSize) && SpritesCheck(sectors, reason, reasonSize) &&
                 PrimsCheck(reason, reasonSize);
    }
    if (result && reason != nullptr && reasonSize > 0) reason[0] = '\0';
    return result;
}
