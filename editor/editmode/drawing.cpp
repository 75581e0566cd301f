// Sector drawing with Space: the pending walls live in the free slots above numWalls until the
// drawing ends in one of five results, built in place in the wall and sector stores: a
// free-standing sector, a hole in the sector the loop lies in, a sector attached to the walls it
// touches, a sector split in two along the drawn path, or two loops of one sector joined by it.
// Backspace takes points back.
#include <algorithm>
#include <cmath>
#include <string>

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

constexpr int NEW_SECTOR_FLOOR = -32;   // heights of a free-standing sector (world units)
constexpr int NEW_SECTOR_CEILING = 32;
constexpr int NEW_WALL_REPEAT_Y = 8;    // vertical repeat of a free-standing sector's walls

// Results of the split step.
constexpr int SPLIT_OPEN = 0;      // the path has not come back to the sector's boundary
constexpr int SPLIT_DONE = 1;
constexpr int SPLIT_REFUSED = -1;  // no room; nothing changed

Wall* WallAt(int wall) { return Wall_PointerGet(wall); }

// The committed wall with the highest index whose point is (x, z), -1 for none.
int CommittedWallAt(double x, double z) {
    int result = -1;
    int count = Wall_NumWallsGet();
    for (int b = 0; b < count; ++b) {
        if (EditMode_PointIs(b, x, z)) result = b;
    }
    return result;
}

// Some committed two-sided wall runs between (ax, az) and (bx, bz), in either direction.
bool AlongTwoSidedWall(double ax, double az, double bx, double bz) {
    bool found = false;
    int count = Wall_NumWallsGet();
    for (int m = 0; m < count && !found; ++m) {
        const Wall* wall = WallAt(m);
        int next = wall->nextPoint;
        if (wall->nextWall >= 0 && next >= 0 && next < MAX_WALLS) {
            found = (EditMode_PointIs(m, ax, az) && EditMode_PointIs(next, bx, bz)) ||
                    (EditMode_PointIs(m, bx, bz) && EditMode_PointIs(next, ax, az));
        }
    }
    return found;
}

// The second point decides split mode: the segment from the first point runs into a sector
// that has the first point on its boundary, and not along one of that sector's own walls.
void SplitDetect(double px, double pz) {
    EditModeState* st = EditMode_State();
    double mx = (st->drawStartX + px) * 0.5;
    double mz = (st->drawStartZ + pz) * 0.5;
    int sectors = Sector_NumSectorsGet();
    for (int m = 0; m < sectors && !st->splitMode; ++m) {
        if (MoveColl_SectorInside(mx, mz, m) != 1) continue;
        int first = Sector_FirstWallGet(m);
        int end = first + Sector_NumWallsGet(m);
        int start = -1;
        for (int i = first; i < end && start < 0; ++i) {
            if (EditMode_PointIs(i, st->drawStartX, st->drawStartZ)) start = i;
        }
        if (start < 0) continue;
        int next = Wall_NextPointGet(start);
        int prev = Wall_PrevPointGet(start);
        if (EditMode_PointIs(next, px, pz) || EditMode_PointIs(prev, px, pz)) continue;
        st->splitMode = 1;
        st->splitSector = m;
        st->splitStartWall = start;
    }
}

// ---- What a drawn loop or split path may meet ----
// Exact comparisons, as everywhere the editor matches points: drawn points are snapped, and a
// point that differs in the last bit is another point.

struct Spot {
    double x, z;  // world units
};

Spot SpotOf(int wall) { return Spot{Wall_PointXGet(wall), Wall_PointZGet(wall)}; }

bool SpotSame(const Spot& a, const Spot& b) { return a.x == b.x && a.z == b.z; }

// Twice the signed area of the triangle a, b, c.
double Cross(const Spot& a, const Spot& b, const Spot& c) {
    return (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
}

// c, lying on the line through a and b, lies within the segment's box.
bool WithinSegment(const Spot& a, const Spot& b, const Spot& c) {
    return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.z, b.z) <= c.z &&
           c.z <= std::max(a.z, b.z);
}

// How segment p q meets segment a b.
enum SegmentMeeting {
    MEET_NONE = 0,      // apart, or sharing an end and nothing else
    MEET_CONFLICT = 1,  // they cross, an end of one lies on the other, or they overlap along a line
    MEET_SAME = 2,      // the same two points, either way round
};

SegmentMeeting SegmentsMeet(const Spot& p, const Spot& q, const Spot& a, const Spot& b) {
    if ((SpotSame(p, a) && SpotSame(q, b)) || (SpotSame(p, b) && SpotSame(q, a))) return MEET_SAME;
    double da = Cross(p, q, a);
    double db = Cross(p, q, b);
    double dp = Cross(a, b, p);
    double dq = Cross(a, b, q);
    bool crossing = ((da > 0.0 && db < 0.0) || (da < 0.0 && db > 0.0)) && ((dp > 0.0 && dq < 0.0) || (dp < 0.0 && dq > 0.0));
    if (crossing) return MEET_CONFLICT;
    // An end on the other segment is a contact unless the two share that end.
    bool touch = (da == 0.0 && WithinSegment(p, q, a) && !SpotSame(a, p) && !SpotSame(a, q)) ||
                 (db == 0.0 && WithinSegment(p, q, b) && !SpotSame(b, p) && !SpotSame(b, q)) ||
                 (dp == 0.0 && WithinSegment(a, b, p) && !SpotSame(p, a) && !SpotSame(p, b)) ||
                 (dq == 0.0 && WithinSegment(a, b, q) && !SpotSame(q, a) && !SpotSame(q, b));
    return touch ? MEET_CONFLICT : MEET_NONE;
}

// The points of the pending loop n .. e - 1 (file-local: a loop may have as many points as the
// store has wall slots).
Spot loopSpots[MAX_WALLS];

int LoopSpotsRead(int n, int e) {
    int count = 0;
    for (int w = n; w < e && count < MAX_WALLS; ++w) loopSpots[count++] = SpotOf(w);
    return count;
}

// Twice the loop's signed area.
double LoopSpotsArea2(int count) {
    double area = 0.0;
    for (int i = 0; i < count; ++i) {
        const Spot& a = loopSpots[i];
        const Spot& b = loopSpots[(i + 1) % count];
        area += a.x * b.z - b.x * a.z;
    }
    return area;
}

// Whether c lies strictly inside the loop (even-odd rule; callers have ruled out c on it).
bool LoopSpotsEnclose(int count, const Spot& c) {
    bool inside = false;
    for (int i = 0; i < count; ++i) {
        const Spot& a = loopSpots[i];
        const Spot& b = loopSpots[(i + 1) % count];
        if ((a.z > c.z) != (b.z > c.z)) {
            double x = a.x + (c.z - a.z) * (b.x - a.x) / (b.z - a.z);
            if (x > c.x) inside = !inside;
        }
    }
    return inside;
}

// A point strictly inside a simple loop of some area: on the line half way between its lowest
// z and the next higher one (no point of the loop lies on it), half way between the two
// leftmost places where the loop crosses that line.
Spot LoopSpotsInterior(int count) {
    double low = loopSpots[0].z;
    for (int i = 1; i < count; ++i) low = std::min(low, loopSpots[i].z);
    double next = low;
    for (int i = 0; i < count; ++i) {
        double z = loopSpots[i].z;
        if (z > low && (next == low || z < next)) next = z;
    }
    double line = (low + next) * 0.5;
    double first = 0.0;
    double second = 0.0;
    int found = 0;
    for (int i = 0; i < count; ++i) {
        const Spot& a = loopSpots[i];
        const Spot& b = loopSpots[(i + 1) % count];
        if ((a.z > line) != (b.z > line)) {
            double x = a.x + (line - a.z) * (b.x - a.x) / (b.z - a.z);
            if (found == 0 || x < first) {
                second = first;
                first = x;
            } else if (found == 1 || x < second) {
                second = x;
            }
            ++found;
        }
    }
    return Spot{(first + second) * 0.5, line};
}

// Committed walls a drawing is tested against: all, or those of one sector. Walls whose next
// point lies outside the committed walls (a mapper's broken loop) have no segment to meet.
template <typename Visit>
void CommittedSegmentsVisit(int sector, Visit visit) {
    int n = Wall_NumWallsGet();
    int first = 0;
    int end = n;
    if (sector >= 0) {
        first = std::max(0, Sector_FirstWallGet(sector));
        end = std::min(n, Sector_FirstWallGet(sector) + Sector_NumWallsGet(sector));
    }
    for (int w = first; w < end; ++w) {
        int next = Wall_NextPointGet(w);
        if (next >= 0 && next < n && !visit(w, SpotOf(w), SpotOf(next))) break;
    }
}

std::string SectorText(int sector) { return "sector " + std::to_string(sector); }

// Why the closed loop n .. e - 1 may not become the result chosen for it, "" when it may: a
// free-standing sector (touched -1, hole -1), a hole in sector `hole`, or a sector attached to
// the points it touches. The loop must not cross itself or have no area; a hole meets nothing of
// its sector and encloses none of it; a new sector meets the others only at their points and
// along their white walls, encloses none of them and lies in none.
std::string LoopRefusal(int n, int e, int touched, int hole) {
    int count = LoopSpotsRead(n, e);
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            if (SegmentsMeet(loopSpots[i], loopSpots[(i + 1) % count], loopSpots[j], loopSpots[(j + 1) % count]) ==
                MEET_CONFLICT) {
                return "The drawing crosses itself: a sector's outline must not cross or touch itself.";
            }
        }
    }
    if (std::fabs(LoopSpotsArea2(count)) < 2.0 * EDITMODE_LOOP_AREA_MIN) {
        return "The drawing encloses no area: a sector needs points that are not all on one line.";
    }
    std::string why;
    int tested = hole >= 0 ? hole : -1;
    CommittedSegmentsVisit(tested, [&](int w, const Spot& a, const Spot& b) {
        for (int i = 0; i < count && why.empty(); ++i) {
            SegmentMeeting meeting = SegmentsMeet(loopSpots[i], loopSpots[(i + 1) % count], a, b);
            if (meeting == MEET_CONFLICT || (meeting == MEET_SAME && touched < 0)) {
                why = hole >= 0 ? "The drawing meets the walls of " + SectorText(hole) +
                                      ": a hole must lie wholly inside its sector, touching none of its walls."
                                : "The drawing crosses or touches a wall of " + SectorText(Wall_SectorGet(w)) +
                                      ": a new sector may meet others only at their points and along their walls.";
            }
        }
        bool onLoop = false;
        for (int i = 0; i < count && !onLoop; ++i) onLoop = SpotSame(loopSpots[i], a);
        if (why.empty() && !onLoop && LoopSpotsEnclose(count, a)) {
            why = "The drawing encloses walls of " + SectorText(Wall_SectorGet(w)) +
                  ": a new sector or hole must not lie around other walls.";
        }
        return why.empty();
    });
    if (why.empty() && hole < 0) {
        Spot inside = LoopSpotsInterior(count);
        int sectors = Sector_NumSectorsGet();
        for (int s = 0; s < sectors && why.empty(); ++s) {
            if (MoveColl_SectorInside(inside.x, inside.z, s)) {
                why = "The drawing would lie over " + SectorText(s) +
                      ": inside a sector draw a hole that touches none of its walls, or a split from one of its "
                      "points to another.";
            }
        }
    }
    return why;
}

// Why the split path of sector c may not go on from its last placed point (e - 1) to p, ""
// when it may. The path runs inside c, touches c's walls only at its first point and at p when
// p is one of c's points (its end), and does not cross or touch itself.
std::string SplitSegmentRefusal(int c, int n, int e, const Spot& p) {
    Spot last = SpotOf(e - 1);
    std::string why;
    CommittedSegmentsVisit(c, [&](int, const Spot& a, const Spot& b) {
        if (SegmentsMeet(last, p, a, b) != MEET_NONE) {
            why = "The split path leaves " + SectorText(c) +
                  " or runs along its edge: a split runs inside the sector from one of its points to another.";
        }
        return why.empty();
    });
    Spot middle = Spot{(last.x + p.x) * 0.5, (last.z + p.z) * 0.5};
    if (why.empty() && !MoveColl_SectorInside(middle.x, middle.z, c)) {
        why = "The split path leaves " + SectorText(c) + ": a split runs inside the sector from one of its points to "
              "another.";
    }
    for (int j = n; j + 1 < e && why.empty(); ++j) {
        if (SegmentsMeet(last, p, SpotOf(j), SpotOf(j + 1)) == MEET_CONFLICT) {
            why = "The split path crosses itself: it must not cross or touch itself.";
        }
    }
    return why;
}

// ---- Pieces of the split ----

// Calls visit(first wall) for every loop of the sector except the loops numbered skipA and
// skipB, in storage order.
template <typename Visit>
void OtherLoopsVisit(int sector, int skipA, int skipB, Visit visit) {
    int first = Sector_FirstWallGet(sector);
    int end = first + Sector_NumWallsGet(sector);
    int loop = 0;
    int loopStart = first;
    for (int i = first; i < end; ++i) {
        if (i == loopStart && loop != skipA && loop != skipB) visit(i);
        if (Wall_NextPointGet(i) < i) {
            ++loop;
            loopStart = i + 1;
        }
    }
}

// Step 2 of the split: the path walls n .. m - 1 take the split sector's first wall's looks.
void PathWallsPrepare(int n, int m, int model) {
    const Wall* from = WallAt(model);
    for (int j = n; j < m; ++j) {
        Wall* wall = WallAt(j);
        wall->flags = from->flags;
        wall->repeatY = from->repeatY;
        wall->textureTop = from->textureTop;
        wall->textureBottom = from->textureBottom;
        wall->textureMask = from->textureMask;
        wall->nextWall = -1;
        wall->nextSector = -1;
        wall->nextPoint = j + 1;
        Wall_ShadeSet(j, from->shade);  // the fog distances follow the shade
        Edit_FixRepeats(j);
    }
}

// ---- Results built beside the stores ----
// A split and a loop join build their walls in the editor's wall scratch (EditMode_WallScratch),
// numbered from its first record, then replace the sector: so they need free slots only for the
// walls and the sector their result adds.

// Copies of the walls from `from` along nextPoint up to `until` (excluded; the whole loop when
// they are the same wall) into scratch records k ..., each linked to the next; the next record.
int ScratchRunCopy(Wall* out, int from, int until, int k, int limit) {
    int wall = from;
    int copied = 0;
    do {
        out[k] = *WallAt(wall);
        out[k].nextPoint = k + 1;
        ++k;
        ++copied;
        wall = Wall_NextPointGet(wall);
    } while (wall != until && wall >= 0 && copied < limit && k < MAX_WALLS);
    return k;
}

// The whole loop starting at `first`, closed on itself.
int ScratchLoopCopy(Wall* out, int first, int k, int limit) {
    int start = k;
    k = ScratchRunCopy(out, first, first, k, limit);
    out[k - 1].nextPoint = start;
    return k;
}

// The path's points n + 1 .. m backwards, one-sided: record j's point starts the reversed copy of
// path wall j - 1. The last point, on We's point, takes We's record as the part's own copy of We
// does.
int ScratchReversedPath(Wall* out, int m, int n, int we, int k) {
    for (int j = m; j >= n + 1 && k < MAX_WALLS; --j) {
        out[k] = j == m ? *WallAt(we) : *WallAt(j);
        out[k].nextWall = -1;
        out[k].nextSector = -1;
        out[k].nextPoint = k + 1;
        ++k;
    }
    return k;
}

// Edit_ClockDir and Edit_LoopInside for the loop of scratch records start .. end - 1 (each
// linked to the next, the last to start), with the same rules, so a split sorts holes and
// sprites exactly as those do on the stores.
int ScratchClockDir(const Wall* out, int start, int end) {
    int lowest = start;
    for (int i = start; i < end; ++i) {
        int next = i + 1 < end ? i + 1 : start;
        int lowestNext = lowest + 1 < end ? lowest + 1 : start;
        if (i == start || out[next].pointX < out[lowestNext].pointX) lowest = i;
    }
    int second = lowest + 1 < end ? lowest + 1 : start;
    int third = second + 1 < end ? second + 1 : start;
    double x0 = out[lowest].pointX, z0 = out[lowest].pointZ;
    double x1 = out[second].pointX, z1 = out[second].pointZ;
    double x2 = out[third].pointX, z2 = out[third].pointZ;
    int result = 0;
    if (z1 >= z2 && z1 <= z0) {
        result = 0;
    } else if (z1 >= z0 && z1 <= z2) {
        result = 1;
    } else {
        result = (x0 - x1) * (z2 - z1) - (x2 - x1) * (z0 - z1) < 0 ? 0 : 1;
    }
    return result;
}

int ScratchLoopInside(const Wall* out, int start, int end, double x, double z) {
    int result = ScratchClockDir(out, start, end);
    for (int i = start; i < end; ++i) {
        int next = i + 1 < end ? i + 1 : start;
        double xa = out[i].pointX, za = out[i].pointZ;
        double xb = out[next].pointX, zb = out[next].pointZ;
        if (!(xa < x && xb < x)) {
            if (za > zb) {
                std::swap(xa, xb);
                std::swap(za, zb);
            }
            if (za <= z && z < zb && xa * (z - zb) + xb * (za - z) <= x * (za - zb)) result ^= 1;
        }
    }
    return result;
}

// The sprites of sector c, at most MAX_SPRITES (file-local: the split's working lists).
int splitSprites[MAX_SPRITES];
int splitSpriteParts[MAX_SPRITES];

int SectorSpritesRead(int c) {
    int count = 0;
    int sprite = Sprite_SectorHeadSpriteGet(c);
    for (int guard = 0; sprite != -1 && guard < MAX_SPRITES; ++guard) {
        splitSprites[count++] = sprite;
        sprite = Sprite_NextSpriteGet(sprite);
    }
    return count;
}

// After the sector was replaced: each new wall and its partner re-linked to the wall running back
// along it, as after every edit that moves walls.
void ReplacedWallsRelink(int from, int to, bool ownSector) {
    for (int r = from; r < to; ++r) {
        if (Wall_NextWallGet(r) != -1) Edit_CheckSectorPointer(Wall_NextWallGet(r), Wall_NextSectorGet(r));
        Edit_CheckSectorPointer(r, ownSector ? Wall_SectorGet(r) : Sector_NumSectorsGet() - 1);
    }
}

// Walls and sectors a replacement of sector c by `total` walls in `parts` sectors leaves: 1 when
// they fit the stores; otherwise the refusal, which says what the result needs. A scratch that
// filled up (total MAX_WALLS) holds a result larger than any level.
int ReplacementFits(int c, int total, int parts) {
    int walls = Wall_NumWallsGet() - Sector_NumWallsGet(c) + total;
    int sectors = Sector_NumSectorsGet() - 1 + parts;
    int fits = walls <= MAX_WALLS && sectors <= MAX_SECTORS && total < MAX_WALLS ? 1 : 0;
    if (!fits) {
        Refusal_Say("There is no room for this edit: its result has " + std::string(total < MAX_WALLS ? "" : "over ") +
                    std::to_string(walls) + " walls and " +
                    std::to_string(sectors) + " sectors, and a level holds at most " + std::to_string(MAX_WALLS) +
                    " walls and " + std::to_string(MAX_SECTORS) + " sectors. Nothing was changed.");
    }
    return fits;
}

// Both ends of the path on the same loop of C: C becomes two sectors, A (the path and C's
// boundary from We round to Ws) and B (the path backwards and the boundary from Ws round to We),
// each with the holes of C on its side. A hole goes to A when Edit_LoopInside puts it on A's
// side and to B otherwise: tested against both loops, a hole whose point lies on the path (or a
// mapper's loop outside the sector) went to both parts or to neither, copied twice with its
// partners naming one copy, or lost.
int SectorSplit(int c, int ws, int we, int n, int m) {
    Wall* out = EditMode_WallScratch();
    int first = Sector_FirstWallGet(c);
    int walls = Sector_NumWallsGet(c);
    int splitLoop = Edit_LoopNumOfSector(c, ws);
    int path = m - n;

    int sound = EditMode_CheckBefore();
    PathWallsPrepare(n, m, first);
    for (int j = 0; j < path; ++j) {
        out[j] = *WallAt(n + j);
        out[j].nextPoint = j + 1;
    }
    int k = ScratchRunCopy(out, we, ws, path, walls);
    out[k - 1].nextPoint = 0;
    int endA = k;
    OtherLoopsVisit(c, splitLoop, splitLoop, [&](int i) {
        if (ScratchLoopInside(out, 0, endA, Wall_PointXGet(i), Wall_PointZGet(i)) == 1) k = ScratchLoopCopy(out, i, k, walls);
    });
    int bs = k;
    k = ScratchReversedPath(out, m, n, we, k);
    k = ScratchRunCopy(out, ws, we, k, walls);
    out[k - 1].nextPoint = bs;
    OtherLoopsVisit(c, splitLoop, splitLoop, [&](int i) {
        if (ScratchLoopInside(out, 0, endA, Wall_PointXGet(i), Wall_PointZGet(i)) != 1) k = ScratchLoopCopy(out, i, k, walls);
    });
    if (!ReplacementFits(c, k, 2)) {
        EditMode_CheckAfter(sound, "splitting a sector");  // nothing changed but the pending path's looks
        return SPLIT_REFUSED;
    }

    int spriteCount = SectorSpritesRead(c);
    for (int i = 0; i < spriteCount; ++i) {
        int sprite = splitSprites[i];
        splitSpriteParts[i] = ScratchLoopInside(out, 0, endA, Sprite_PosXGet(sprite), Sprite_PosZGet(sprite)) == 1 ? 0 : 1;
    }
    const int partFirst[2] = {0, bs};
    int total = k;
    int base = EditMode_SectorReplace(c, total, partFirst, 2, splitSprites, splitSpriteParts, spriteCount);
    int sectors = Sector_NumSectorsGet();
    // The path becomes a two-sided wall between the parts.
    for (int o = 0; o < path; ++o) {
        int q = path - o + bs - 1;
        WallAt(base + o)->nextWall = base + q;
        WallAt(base + o)->nextSector = sectors - 1;
        WallAt(base + q)->nextWall = base + o;
        WallAt(base + q)->nextSector = sectors - 2;
    }
    Sector_Update(sectors - 2);
    Sector_Update(sectors - 1);
    ReplacedWallsRelink(base, base + total, true);
    for (int s = sectors - 2; s < sectors; ++s) {
        int sprite = Sprite_SectorHeadSpriteGet(s);
        for (int guard = 0; sprite != -1 && guard < MAX_SPRITES; ++guard) {
            int next = Sprite_NextSpriteGet(sprite);
            Sprite_PosSet(sprite, Sprite_PosGet(sprite));
            sprite = next;
        }
    }
    EditMode_DrawingAbandon();
    Step_Changed(CHANGE_RECORDS, -1, CHANGE_SOURCE_NONE);
    EditMode_IndicesForget(c);
    EditMode_CheckAfter(sound, "splitting a sector");
    return SPLIT_DONE;
}

// The ends of the path on different loops of C: one new sector whose loop runs along the path,
// round We's loop, back along the path and round Ws's loop; C's other loops stay holes.
int LoopsJoin(int c, int ws, int we, int n, int m) {
    Wall* out = EditMode_WallScratch();
    int first = Sector_FirstWallGet(c);
    int walls = Sector_NumWallsGet(c);
    int loopWs = Edit_LoopNumOfSector(c, ws);
    int loopWe = Edit_LoopNumOfSector(c, we);
    int path = m - n;

    int sound = EditMode_CheckBefore();
    PathWallsPrepare(n, m, first);
    for (int j = 0; j < path; ++j) {
        out[j] = *WallAt(n + j);
        out[j].nextPoint = j + 1;
    }
    int k = ScratchRunCopy(out, we, we, path, walls);
    k = ScratchReversedPath(out, m, n, we, k);
    k = ScratchRunCopy(out, ws, ws, k, walls);
    out[k - 1].nextPoint = 0;
    OtherLoopsVisit(c, loopWs, loopWe, [&](int i) { k = ScratchLoopCopy(out, i, k, walls); });
    if (!ReplacementFits(c, k, 1)) {
        EditMode_CheckAfter(sound, "joining two loops of a sector");
        return SPLIT_REFUSED;
    }

    int spriteCount = SectorSpritesRead(c);
    for (int i = 0; i < spriteCount; ++i) splitSpriteParts[i] = 0;
    const int partFirst[1] = {0};
    int total = k;
    int base = EditMode_SectorReplace(c, total, partFirst, 1, splitSprites, splitSpriteParts, spriteCount);
    Sector_Update(Sector_NumSectorsGet() - 1);
    ReplacedWallsRelink(base, base + total, false);
    EditMode_DrawingAbandon();
    Step_Changed(CHANGE_RECORDS, -1, CHANGE_SOURCE_NONE);
    EditMode_IndicesForget(c);
    EditMode_CheckAfter(sound, "joining two loops of a sector");
    return SPLIT_DONE;
}

// In split mode, after every Space press: once the last placed point lies on the split sector's
// boundary, the path splits it (both ends on one loop) or joins two of its loops.
int SplitStep() {
    EditModeState* st = EditMode_State();
    int n = Wall_NumWallsGet();
    int c = st->splitSector;
    int ws = st->splitStartWall;
    int m = st->drawingEnd - 1;
    int first = Sector_FirstWallGet(c);
    int end = first + Sector_NumWallsGet(c);
    int we = -1;
    for (int i = first; i < end && we < 0 && m > n; ++i) {
        if (EditMode_SamePoint(i, m)) we = i;
    }
    int result = SPLIT_OPEN;
    if (we >= 0 && we != ws) {
        st->splitEndWall = we;
        if (Edit_LoopNumOfSector(c, ws) == Edit_LoopNumOfSector(c, we)) {
            result = SectorSplit(c, ws, we, n, m);
        } else {
            result = LoopsJoin(c, ws, we, n, m);
        }
    }
    return result;
}

// ---- Closing results ----

void NewWallLooks(int wall, const Wall& model) {
    Wall* record = WallAt(wall);
    record->flags = model.flags;
    record->repeatY = model.repeatY;
    record->textureTop = model.textureTop;
    record->textureBottom = model.textureBottom;
    record->textureMask = model.textureMask;
    record->nextSector = -1;
    record->nextWall = -1;
    Wall_ShadeSet(wall, model.shade);  // the fog distances follow the shade
    Edit_FixRepeats(wall);
}

// The loop n .. e - 1 in empty space: a new clockwise sector from a cleared record.
void FreeSectorBuild(int n, int e) {
    int ns = Sector_NumSectorsGet();
    if (Edit_ClockDir(n) != 0) Edit_FlipWalls(n, e);
    // The slot above numSectors owns no prims (the library leaves freed slots without them).
    Sector* record = Sector_PointerGet(ns);
    *record = Sector{};
    record->extra = -1;
    Sector_FirstWallSet(ns, n);
    Sector_NumWallsSet(ns, e - n);
    Wall model = {};
    model.repeatY = NEW_WALL_REPEAT_Y;
    for (int w = n; w < e; ++w) NewWallLooks(w, model);
    Sector_HeightSet(ns, SECTOR_FLOOR, NEW_SECTOR_FLOOR);
    Sector_HeightSet(ns, SECTOR_CEILING, NEW_SECTOR_CEILING);
    Sector_FloorShadeSet(ns, 0);
    Sector_CeilingShadeSet(ns, 0);
    Sector_Update(ns);
    Sector_NumSectorsSet(ns + 1);
    Sprite_SectorHeadSpriteSet(ns, -1);
}

// The loop n .. e - 1 inside sector c: a counter-clockwise hole placed in front of c's walls.
void HoleBuild(int c, int n, int e) {
    int ns = Sector_NumSectorsGet();
    if (Edit_ClockDir(n) == 0) Edit_FlipWalls(n, e);
    int g = e - n;
    int first = Sector_FirstWallGet(c);
    Sector_NumWallsSet(c, Sector_NumWallsGet(c) + g);
    for (int k = c + 1; k < ns; ++k) Sector_FirstWallSet(k, Sector_FirstWallGet(k) + g);
    for (int b = 0; b < n; ++b) {
        Wall* wall = WallAt(b);
        if (wall->nextWall >= first) wall->nextWall += g;
        if (wall->nextPoint >= first) wall->nextPoint += g;
    }
    // The pending walls move in front of c's walls, and c's walls and all after them up by g, in
    // place: the hole needs no slot beyond those its points already take.
    std::rotate(WallAt(first), WallAt(n), WallAt(e));
    const Wall model = *WallAt(first + g);  // c's former first wall
    for (int h = first; h < first + g; ++h) {
        Wall* wall = WallAt(h);
        wall->nextPoint += first - n;
        wall->flags = model.flags;
        wall->repeatY = model.repeatY;
        wall->textureTop = model.textureTop;
        wall->nextSector = -1;
        wall->nextWall = -1;
        Wall_ShadeSet(h, model.shade);
        Edit_FixRepeats(h);
    }
    Sector_HeightSet(c, SECTOR_FLOOR, Sector_HeightGet(c, SECTOR_FLOOR));
    Sector_HeightSet(c, SECTOR_CEILING, Sector_HeightGet(c, SECTOR_CEILING));
    Sector_Update(c);
}

// The loop n .. e - 1 touching committed points: a clockwise sector that takes the touched
// wall's sector's surfaces and the touched wall's looks, two-sided where it runs back along an
// existing wall.
void AttachedSectorBuild(int touched, int n, int e) {
    int ns = Sector_NumSectorsGet();
    int from = Wall_SectorGet(touched);
    if (Edit_ClockDir(n) != 0) Edit_FlipWalls(n, e);
    Sector* record = Sector_PointerGet(ns);
    const Sector* source = Sector_PointerGet(from);
    *record = Sector{};
    record->extra = -1;
    record->firstWall = n;
    record->numWalls = e - n;
    SectorSurface* sides[2] = {&record->floor, &record->ceiling};
    const SectorSurface* sourceSides[2] = {&source->floor, &source->ceiling};
    for (int side = 0; side < 2; ++side) {
        sides[side]->height = sourceSides[side]->height;
        sides[side]->slope = sourceSides[side]->slope;
        sides[side]->flags = sourceSides[side]->flags;
        sides[side]->panningX = sourceSides[side]->panningX;
        sides[side]->texture = sourceSides[side]->texture;
    }
    Sector_FloorShadeSet(ns, source->floor.shade);  // the fog distances follow the shades
    Sector_CeilingShadeSet(ns, source->ceiling.shade);
    const Wall model = *WallAt(touched);
    for (int w = n; w < e; ++w) {
        NewWallLooks(w, model);
        Edit_CheckSectorPointer(w, ns);
    }
    Sector_Update(ns);
    Sector_NumSectorsSet(ns + 1);
    Sprite_SectorHeadSpriteSet(ns, -1);
}

// Closes the loop n .. e - 1 into the result its start point and touched wall call for.
void DrawingClose(int n, int e) {
    EditModeState* st = EditMode_State();
    int touched = st->touchedWall;
    int touchedSector = touched != -1 ? Wall_SectorGet(touched) : -1;
    int enclosing = -1;
    int sectors = Sector_NumSectorsGet();
    if (touchedSector < 0) {
        for (int m = 0; m < sectors; ++m) {
            if (MoveColl_SectorInside(st->drawStartX, st->drawStartZ, m)) enclosing = m;
        }
    }
    bool hole = touchedSector < 0 && enclosing >= 0;
    // A loop that would not give a sound result is refused; the drawing stays open.
    std::string why = LoopRefusal(n, e, touched, hole ? enclosing : -1);
    if (!why.empty()) {
        Refusal_Say(why);
        return;
    }
    // The loop's walls already take their slots; a new sector needs one sector slot as well.
    bool room = hole || EditMode_RoomCheck(e - n, 1);
    if (room) {
        int sound = EditMode_CheckBefore();
        Wall_NextPointSet(e - 1, n);
        if (touchedSector >= 0) {
            AttachedSectorBuild(touched, n, e);
        } else if (hole) {
            HoleBuild(enclosing, n, e);
        } else {
            FreeSectorBuild(n, e);
        }
        Wall_NumWallsSet(e);
        EditMode_DrawingAbandon();
        Step_Changed(CHANGE_SECTORS | CHANGE_WALLS, -1, CHANGE_SOURCE_NONE);
        if (hole) EditMode_IndicesForget(-1);  // c's walls and all after them moved up
        EditMode_CheckAfter(sound, "closing a drawing");
    }
}

}  // namespace

void EditMode_DrawPoint(double x, double z) {
    EditModeState* st = EditMode_State();
    int n = Wall_NumWallsGet();
    Edit_AdjustPoint(&x, &z);
    int e = st->drawingEnd;
    // A point outside the editable area is refused, never moved to its edge.
    if (EditMode_AreaRefuse(x, z)) return;

    if (e < n) {
        // The first point and the moving end take two free slots.
        if (EditMode_RoomCheck(2, 0)) {
            st->drawStartX = x;
            st->drawStartZ = z;
            st->touchedWall = CommittedWallAt(x, z);
            st->splitMode = 0;
            st->splitSector = -1;
            Edit_InsertWall(n, x, z);
            st->drawingEnd = n + 1;
        }
        return;
    }

    const EditModeState before = *st;
    bool closing = x == st->drawStartX && z == st->drawStartZ;
    bool refused = closing;
    for (int p = n; p < e && !refused; ++p) refused = EditMode_PointIs(p, x, z);
    // A segment along an existing two-sided wall would give that wall a third sector. It is
    // refused before the split test, so a refused second point never starts split mode.
    if (!refused) refused = AlongTwoSidedWall(x, z, Wall_PointXGet(e - 1), Wall_PointZGet(e - 1));

    bool placed = false;
    if (!refused) {
        // The placed point at e and the new moving end at e + 1.
        if (!EditMode_RoomCheck(e + 2 - n, 0)) return;
        if (e == n + 1) SplitDetect(x, z);
        if (st->splitMode) {
            std::string why = SplitSegmentRefusal(st->splitSector, n, e, Spot{x, z});
            if (!why.empty()) {
                *st = before;
                Refusal_Say(why);
                return;
            }
        }
        Edit_InsertWall(e, x, z);
        int touched = CommittedWallAt(x, z);
        if (touched != -1) st->touchedWall = touched;
        Wall_NextPointSet(e, e + 1);
        e = e + 1;
        st->drawingEnd = e;
        placed = true;
    }

    if (st->splitMode) {
        // A split the stores cannot hold leaves the drawing as it was before this press.
        if (SplitStep() == SPLIT_REFUSED && placed) {
            st->drawingEnd = before.drawingEnd;
            st->touchedWall = before.touchedWall;
            st->splitMode = before.splitMode;
            st->splitSector = before.splitSector;
            st->splitStartWall = before.splitStartWall;
        }
        return;
    }

    // The closing segment is refused like any other that runs along a two-sided wall.
    if (closing && e >= n + 3 &&
        !AlongTwoSidedWall(st->drawStartX, st->drawStartZ, Wall_PointXGet(e - 1), Wall_PointZGet(e - 1))) {
        DrawingClose(n, e);
    }
}

void EditMode_DrawBack() {
    EditModeState* st = EditMode_State();
    int n = Wall_NumWallsGet();
    if (st->drawingEnd > n) st->drawingEnd -= 1;
    if (st->drawingEnd == n) {
        EditMode_DrawingAbandon();
    } else if (st->drawingEnd > n) {
        // The touched wall and split mode follow the points that remain.
        st->touchedWall = -1;
        for (int p = st->drawingEnd - 1; p >= n && st->touchedWall == -1; --p) {
            st->touchedWall = CommittedWallAt(Wall_PointXGet(p), Wall_PointZGet(p));
        }
        if (st->drawingEnd == n + 1) {
            st->splitMode = 0;
            st->splitSector = -1;
        }
    }
}
