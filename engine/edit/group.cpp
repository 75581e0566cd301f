// Group_ family: moving, turning, mirroring and deleting a selection as one operation.
//
// An operation marks what it moves (walls by their start point, sprites, the start), works out
// every new point and refuses a point outside the editable area before it changes anything. Then
// it keeps the level as it was (a snapshot) and the level checker's content keys, applies the
// change, clears the links whose two sides no longer meet, joins moved one-sided walls that now
// lie exactly on unmoved ones, files the sprites its sectors let go, rebuilds what changed and
// checks again: anything the checker finds that it did not find before takes the level back whole. A finding that moved rigidly with the selection is not new: when the
// level has findings, the keys of the whole level transformed the same way count as found before.
#include "morvane/group.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "morvane/edit.h"
#include "morvane/mapcheck.h"
#include "morvane/movecoll.h"
#include "morvane/position.h"
#include "morvane/sector.h"
#include "morvane/snapshot.h"
#include "morvane/sprite.h"
#include "morvane/wall.h"

#include "edit/refuse.h"
// Joining walls that come to lie on each other, shared with the paste.
#include "edit/openwalls.h"
// The geometry builders, and the shift that moves a sector moved whole rather than building it again.
#include "geometry/geometry.h"
#include "world/world.h"

namespace {

constexpr double MAP_UNITS_PER_WORLD = 16.0;  // level-file units per world unit along x and z
constexpr int FILE_ANGLE_TURN = 2048;         // level-file angle units in a full turn
constexpr double DEGREES_TURN = 360.0;
constexpr double START_ANGLE_OFFSET = 90.0;   // the start heading is the file's start angle plus this (degrees)
constexpr int FREE_SPRITE_SECTOR = MAX_SECTORS;  // the sector of a free sprite slot

enum TransformKind { TRANSFORM_MOVE, TRANSFORM_ROTATE, TRANSFORM_MIRROR };

struct Transform {
    int kind;       // TransformKind
    double dx, dz;  // TRANSFORM_MOVE: offset (world units, whole MAP units)
    double cx, cz;  // TRANSFORM_ROTATE and TRANSFORM_MIRROR: centre (world units, whole MAP units)
    int turns;      // TRANSFORM_ROTATE: quarter turns counter-clockwise on screen, 0 .. 3
    int axis;       // TRANSFORM_MIRROR: GROUP_MIRROR_X or GROUP_MIRROR_Z
};

struct GroupState {
    uint8_t wallMoved[MAX_WALLS];        // the wall's start point is transformed
    uint8_t spriteMoved[MAX_SPRITES];    // the sprite is transformed
    uint8_t sectorSelected[MAX_SECTORS]; // the sector is selected whole
    uint8_t sectorTouched[MAX_SECTORS];  // a wall of the sector changed: rebuilt afterwards
    uint8_t keptBefore[MAX_SPRITES];     // the sprite's sector held it before the operation
    uint8_t loopReversed[MAX_WALLS];     // the wall lies in a loop stored in reverse (mirror)
    uint8_t linkCleared[MAX_WALLS];      // LinksSettle cleared the wall's link
    uint8_t sectorClass[MAX_SECTORS];    // MAPCHECK_SECTOR_KEPT / _CARRIED / _RESHAPED by the operation
    int startMoved;                      // the start moves with its sector
    int32_t owner[MAX_WALLS];            // sector whose range holds each wall, -1 for none
    int32_t byPoint[MAX_WALLS];          // walls sorted by start point, for finding shared points
    int openWalls[MAX_WALLS];            // unmoved one-sided walls near the moved ones, for joining
    double joinMinX, joinMinZ, joinMaxX, joinMaxZ;  // the box of the moved one-sided walls' start points
    int32_t origin[MAX_WALLS];           // index each record had before the operation
    int32_t nextBefore[MAX_WALLS];       // each wall's nextPoint before the operation
    double oldX[MAX_WALLS];              // each wall's point before the operation (world units)
    double oldZ[MAX_WALLS];
    double newX[MAX_WALLS];              // where each moved wall's point goes
    double newZ[MAX_WALLS];
    int8_t loopSign[MAX_WALLS];          // at a loop's first wall of a touched sector: its orientation before
    uint64_t keys[2 * MAPCHECK_MAX_KEYS];  // the checker's keys before (and of the level transformed whole)
    int keyCount;
    unsigned startKinds;                 // bit per kind of the start's findings before the operation
    WorldSnapshot before;                // the level before the operation, for a refusal
};

GroupState group;
int groupCheckFull = 0;  // Group_CheckFullSet: the whole level checked after an operation

// A level the checker ran on, with what it found: the levels before and after the last checked
// operation. The next operation on the same level, record for record (a move after a move, or
// again after an undo), takes its findings from here instead of running the checker again.
struct CheckedLevel {
    int held;                            // 1 once filled
    WorldSnapshot level;
    uint64_t keys[MAPCHECK_MAX_KEYS];    // the checker's keys of it, sorted
    int keyCount;
    unsigned startKinds;                 // bit per kind of its findings about the start
    int findings;                        // findings the checker listed
};

constexpr int CHECKED_BEFORE = 0;
constexpr int CHECKED_AFTER = 1;
CheckedLevel checkedLevels[2];

double MapUnitsSnap(double value) { return std::floor(value * MAP_UNITS_PER_WORLD + 0.5) / MAP_UNITS_PER_WORLD; }

bool LevelWall(int wall) { return wall >= 0 && wall < Wall_NumWallsGet(); }
bool LevelSector(int sector) { return sector >= 0 && sector < Sector_NumSectorsGet(); }
bool SpriteInUse(int sprite) { return sprite >= 0 && sprite < MAX_SPRITES && Sprite_SectorGet(sprite) != FREE_SPRITE_SECTOR; }

// The part of a sector's wall range that lies among the level's walls.
void RangeClip(int sector, int* begin, int* end) {
    const Sector* record = Sector_PointerGet(sector);
    const long long stop = static_cast<long long>(record->firstWall) + record->numWalls;
    const int walls = Wall_NumWallsGet();
    *begin = record->firstWall < 0 ? 0 : (record->firstWall > walls ? walls : record->firstWall);
    *end = static_cast<int>(stop < *begin ? *begin : (stop > walls ? walls : stop));
}

void TransformPoint(const Transform& t, double* x, double* z) {
    if (t.kind == TRANSFORM_MOVE) {
        *x += t.dx;
        *z += t.dz;
    } else if (t.kind == TRANSFORM_ROTATE) {
        double rx = *x - t.cx;
        double rz = *z - t.cz;
        // On screen x runs right and z down: a counter-clockwise quarter turn takes +x to -z.
        for (int k = 0; k < t.turns; k++) {
            const double turned = rz;
            rz = -rx;
            rx = turned;
        }
        *x = t.cx + rx;
        *z = t.cz + rz;
    } else if (t.axis == GROUP_MIRROR_X) {
        *x = 2.0 * t.cx - *x;
    } else {
        *z = 2.0 * t.cz - *z;
    }
}

// An angle growing from +x towards +z, in units of which `turn` make a full turn, transformed
// and brought into 0 .. turn.
double TransformAngle(const Transform& t, double angle, double turn) {
    double result = angle;
    if (t.kind == TRANSFORM_ROTATE) {
        result = angle - t.turns * turn / 4.0;
    } else if (t.kind == TRANSFORM_MIRROR) {
        result = t.axis == GROUP_MIRROR_X ? turn / 2.0 - angle : -angle;
    }
    result = std::fmod(result, turn);
    if (result < 0.0) result += turn;
    return result;
}

// Twice the signed area of the loop starting at `start` (stored as the storage check wants it).
double LoopArea2(int start, int end) {
    double area2 = 0.0;
    for (int w = start; w < end; w++) {
        const int next = w + 1 < end ? w + 1 : start;
        area2 += Wall_PointXGet(w) * Wall_PointZGet(next) - Wall_PointXGet(next) * Wall_PointZGet(w);
    }
    return area2;
}

// Calls visit(start, end) for each loop of the sector stored as the storage check wants it:
// consecutive walls, the last naming the first. A range stored otherwise gives no loops.
template <typename Visit>
void LoopsVisit(int sector, Visit visit) {
    int begin = 0;
    int end = 0;
    RangeClip(sector, &begin, &end);
    int loopStart = begin;
    bool sound = true;
    for (int w = begin; w < end && sound; w++) {
        const int next = Wall_NextPointGet(w);
        if (next == loopStart) {
            visit(loopStart, w + 1);
            loopStart = w + 1;
        } else {
            sound = next == w + 1 && w + 1 < end;
        }
    }
}

int SignOf(double value) { return value > 0.0 ? 1 : (value < 0.0 ? -1 : 0); }

// ---- Marking what moves ----

bool PointLess(int a, int b) {
    const double ax = Wall_PointXGet(a), bx = Wall_PointXGet(b);
    return ax < bx || (ax == bx && Wall_PointZGet(a) < Wall_PointZGet(b));
}

// Marks every wall of the level that starts where `wall` starts (byPoint is sorted).
void PointMark(int wall) {
    const int walls = Wall_NumWallsGet();
    int* first = std::lower_bound(group.byPoint, group.byPoint + walls, wall, PointLess);
    for (int* at = first; at < group.byPoint + walls && !PointLess(wall, *at); at++) group.wallMoved[*at] = 1;
}

// Marks the selection; 0 with the reason when it names a record the level does not have.
int SelectionMark(const GroupSet* set, char* reason, int reasonSize) {
    const int walls = Wall_NumWallsGet();
    const int sectors = Sector_NumSectorsGet();
    std::memset(group.wallMoved, 0, sizeof(group.wallMoved));
    std::memset(group.spriteMoved, 0, sizeof(group.spriteMoved));
    std::memset(group.sectorSelected, 0, sizeof(group.sectorSelected));
    group.startMoved = 0;
    for (int i = 0; i < set->pointCount; i++) {
        if (!LevelWall(set->points[i])) {
            return Edit_Refuse(reason, reasonSize, "The selection names point %d, which the level does not have.", set->points[i]);
        }
    }
    for (int i = 0; i < set->wallCount; i++) {
        if (!LevelWall(set->walls[i])) {
            return Edit_Refuse(reason, reasonSize, "The selection names wall %d, which the level does not have.", set->walls[i]);
        }
    }
    for (int i = 0; i < set->sectorCount; i++) {
        if (!LevelSector(set->sectors[i])) {
            return Edit_Refuse(reason, reasonSize, "The selection names sector %d, which the level does not have.", set->sectors[i]);
        }
    }
    for (int i = 0; i < set->spriteCount; i++) {
        if (!SpriteInUse(set->sprites[i])) {
            return Edit_Refuse(reason, reasonSize, "The selection names sprite %d, which the level does not have.", set->sprites[i]);
        }
    }
    if (set->pointCount > 0 || set->wallCount > 0) {
        for (int w = 0; w < walls; w++) group.byPoint[w] = w;
        std::sort(group.byPoint, group.byPoint + walls, PointLess);
        for (int i = 0; i < set->pointCount; i++) PointMark(set->points[i]);
        for (int i = 0; i < set->wallCount; i++) {
            PointMark(set->walls[i]);
            const int next = Wall_NextPointGet(set->walls[i]);
            if (LevelWall(next)) PointMark(next);
        }
    }
    for (int i = 0; i < set->sectorCount; i++) {
        const int s = set->sectors[i];
        group.sectorSelected[s] = 1;
        int begin = 0;
        int end = 0;
        RangeClip(s, &begin, &end);
        for (int w = begin; w < end; w++) group.wallMoved[w] = 1;
    }
    for (int j = 0; j < MAX_SPRITES; j++) {
        const int sector = Sprite_SectorGet(j);
        if (sector >= 0 && sector < sectors && group.sectorSelected[sector]) group.spriteMoved[j] = 1;
    }
    for (int i = 0; i < set->spriteCount; i++) group.spriteMoved[set->sprites[i]] = 1;
    const int start = Sector_StartSectorGet();
    group.startMoved = start >= 0 && start < sectors && group.sectorSelected[start] ? 1 : 0;
    return 1;
}

// The first sector whose range holds the wall, -1 for none.
int RangeOwnerGet(int wall) {
    int owner = -1;
    for (int s = 0; s < Sector_NumSectorsGet() && owner < 0; s++) {
        int begin = 0;
        int end = 0;
        RangeClip(s, &begin, &end);
        if (wall >= begin && wall < end) owner = s;
    }
    return owner;
}

// Which sector's range holds each wall (the first, for ranges that overlap).
void OwnersFind() {
    const int walls = Wall_NumWallsGet();
    for (int w = 0; w < walls; w++) group.owner[w] = -1;
    for (int s = Sector_NumSectorsGet() - 1; s >= 0; s--) {
        int begin = 0;
        int end = 0;
        RangeClip(s, &begin, &end);
        for (int w = begin; w < end; w++) group.owner[w] = s;
    }
}

// True when the operation moves every wall, every sprite and the start alike: then nothing moves
// against anything else and the checker can find nothing new.
bool WholeLevelMoves() {
    bool whole = Sector_NumSectorsGet() == 0 || group.startMoved;
    const int walls = Wall_NumWallsGet();
    for (int w = 0; w < walls && whole; w++) whole = group.wallMoved[w] != 0;
    for (int j = 0; j < MAX_SPRITES && whole; j++) whole = group.spriteMoved[j] != 0 || !SpriteInUse(j);
    return whole;
}

// ---- Mirrored loops ----

// A loop mirrored whole turns round; stored in reverse it keeps its orientation. The record at
// offset 0 stays the loop's first wall (a sector's first wall carries its slopes), and the record
// at offset k (k > 0) takes the one at n - k: an exchange of records, its own inverse.
void LoopRecordsExchange(int start, int end) {
    const int n = end - start;
    for (int k = 1; k < n - k; k++) std::swap(*Wall_PointerGet(start + k), *Wall_PointerGet(end - k));
    for (int w = start; w < end; w++) Wall_PointerGet(w)->nextPoint = w + 1 < end ? w + 1 : start;
}

// Where the wall that was at `wall` lies after its loop (start .. end) is stored in reverse.
int ReversedIndex(int wall, int start, int end) {
    const int k = wall - start;
    return k == 0 ? wall : end - k;
}

// Marks (in loopReversed) the loops the operation mirrors whole: with `all`, every loop of the
// level, else those whose every wall moves.
void ReversedLoopsMark(bool all) {
    std::memset(group.loopReversed, 0, sizeof(group.loopReversed));
    for (int s = 0; s < Sector_NumSectorsGet(); s++) {
        LoopsVisit(s, [all](int start, int end) {
            bool whole = true;
            for (int w = start; w < end && whole && !all; w++) whole = group.wallMoved[w] != 0;
            for (int w = start; w < end && whole; w++) group.loopReversed[w] = 1;
        });
    }
}

// Stores the marked loops in reverse and renumbers every link into them (its own inverse).
void ReversedLoopsApply() {
    const int walls = Wall_NumWallsGet();
    for (int w = 0; w < walls; w++) group.origin[w] = w;
    for (int s = 0; s < Sector_NumSectorsGet(); s++) {
        LoopsVisit(s, [](int start, int end) {
            if (group.loopReversed[start]) {
                LoopRecordsExchange(start, end);
                for (int w = start; w < end; w++) group.origin[w] = ReversedIndex(w, start, end);
            }
        });
    }
    // A record's old index is its new index under the same exchange.
    for (int w = 0; w < walls; w++) {
        Wall* record = Wall_PointerGet(w);
        if (LevelWall(record->nextWall) && group.loopReversed[record->nextWall]) record->nextWall = group.origin[record->nextWall];
    }
}

// The start point the record now at `wall` gets: in a reversed loop the record from n - k runs
// from the (transformed) end of the wall it was.
void TargetPoint(int wall, double* x, double* z) {
    const int from = group.origin[wall];
    int source = from;
    if (group.loopReversed[wall]) {
        const int next = group.nextBefore[from];
        source = LevelWall(next) ? next : from;
    }
    *x = group.wallMoved[source] ? group.newX[source] : group.oldX[source];
    *z = group.wallMoved[source] ? group.newZ[source] : group.oldZ[source];
}

// ---- The level checker's keys before ----

void KeysAppend() {
    const int room = static_cast<int>(sizeof(group.keys) / sizeof(group.keys[0])) - group.keyCount;
    int n = MapCheck_KeysGet(group.keys + group.keyCount, room);
    group.keyCount += n < room ? n : room;
}

bool StartKind(int kind) {
    return kind == MAPCHECK_START_SECTOR || kind == MAPCHECK_START_OUTSIDE || kind == MAPCHECK_START_ELSEWHERE;
}

// The checker's view of the level before: its keys, and which findings about the start it has.
// NOTE: callers sort the keys once every set of keys is in.
void BeforeNote() {
    group.keyCount = 0;
    KeysAppend();
    group.startKinds = 0;
    for (int i = 0; i < MapCheck_CountGet(); i++) {
        const int kind = MapCheck_FindingGet(i)->kind;
        if (StartKind(kind)) group.startKinds |= 1u << kind;
    }
}

// Keeps the checker's last run as the findings of `level`.
void CheckedKeep(int slot, const WorldSnapshot* level) {
    CheckedLevel* kept = &checkedLevels[slot];
    if (level != &kept->level) std::memcpy(static_cast<void*>(&kept->level), level, sizeof(WorldSnapshot));
    kept->keyCount = MapCheck_KeysGet(kept->keys, MAPCHECK_MAX_KEYS);
    if (kept->keyCount > MAPCHECK_MAX_KEYS) kept->keyCount = MAPCHECK_MAX_KEYS;
    kept->startKinds = 0;
    for (int i = 0; i < MapCheck_CountGet(); i++) {
        const int kind = MapCheck_FindingGet(i)->kind;
        if (StartKind(kind)) kept->startKinds |= 1u << kind;
    }
    kept->findings = MapCheck_CountGet();
    kept->held = 1;
}

// The checker's view of group.before, run or recalled; the number of its findings.
int BeforeCheck() {
    for (const CheckedLevel& kept : checkedLevels) {
        if (kept.held && std::memcmp(&kept.level, &group.before, sizeof(WorldSnapshot)) == 0) {
            std::memcpy(group.keys, kept.keys, sizeof(uint64_t) * static_cast<size_t>(kept.keyCount));
            group.keyCount = kept.keyCount;
            group.startKinds = kept.startKinds;
            return kept.findings;
        }
    }
    const int findings = MapCheck_World();
    BeforeNote();
    CheckedKeep(CHECKED_BEFORE, &group.before);
    return findings;
}

// The first finding of the checker's last run not found before, -1 for none. The start is one
// point whose side of a wall lying on it can change as the walls turn or mirror, so a finding about
// it is new only when the level had none of that kind.
int NewFindingFind() {
    int found = -1;
    for (int i = 0; i < MapCheck_CountGet() && found < 0; i++) {
        const int kind = MapCheck_FindingGet(i)->kind;
        const bool isNew = StartKind(kind) ? (group.startKinds & (1u << kind)) == 0
                                           : MapCheck_FindingIsNewGet(i, group.keys, group.keyCount) != 0;
        if (isNew) found = i;
    }
    return found;
}

// The keys of the whole level transformed as the operation transforms the selection: points,
// sprites and the start written in place (the checker reads nothing else), then put back.
void TransformedKeysAppend(const Transform& t) {
    const int walls = Wall_NumWallsGet();
    const bool mirror = t.kind == TRANSFORM_MIRROR;
    if (mirror) {
        ReversedLoopsMark(true);
        ReversedLoopsApply();
    }
    for (int w = 0; w < walls; w++) {
        const int from = mirror ? group.origin[w] : w;
        int source = from;
        if (mirror && group.loopReversed[w] && LevelWall(group.nextBefore[from])) source = group.nextBefore[from];
        double x = group.oldX[source];
        double z = group.oldZ[source];
        TransformPoint(t, &x, &z);
        Wall_PointerGet(w)->pointX = x;
        Wall_PointerGet(w)->pointZ = z;
    }
    Vector start;
    Position_StartPosGet(&start);
    const Vector startBefore = start;
    TransformPoint(t, &start.x, &start.z);
    Position_StartPosSet(&start);
    for (int j = 0; j < MAX_SPRITES; j++) {
        if (SpriteInUse(j)) TransformPoint(t, &Sprite_PosGet(j)->x, &Sprite_PosGet(j)->z);
    }
    MapCheck_World();
    KeysAppend();
    // Back as it was: the same exchange again, then the points.
    if (mirror) ReversedLoopsApply();
    for (int w = 0; w < walls; w++) {
        Wall_PointerGet(w)->pointX = group.oldX[w];
        Wall_PointerGet(w)->pointZ = group.oldZ[w];
    }
    for (int j = 0; j < MAX_SPRITES; j++) {
        if (SpriteInUse(j)) {
            Vector* pos = Sprite_PosGet(j);
            const Vector was = group.before.sprites[j].pos;
            pos->x = was.x;
            pos->z = was.z;
        }
    }
    Vector restored = startBefore;
    Position_StartPosSet(&restored);
}

// ---- Applying ----

// Whether the wall now at `wall` and its partner `partner` run between the same two points the
// other way round, with the points they have now (after) or had (before).
bool MeetNow(int wall, int partner) {
    const Wall* a = Wall_PointerGet(wall);
    const Wall* b = Wall_PointerGet(partner);
    if (!LevelWall(a->nextPoint) || !LevelWall(b->nextPoint)) return false;
    const Wall* aEnd = Wall_PointerGet(a->nextPoint);
    const Wall* bEnd = Wall_PointerGet(b->nextPoint);
    return b->pointX == aEnd->pointX && b->pointZ == aEnd->pointZ && bEnd->pointX == a->pointX && bEnd->pointZ == a->pointZ;
}

// Whether both ends of the record now at `wall` were transformed (it moved rigidly).
bool RigidNow(int wall) {
    const int from = group.origin[wall];
    const int next = group.nextBefore[from];
    return group.wallMoved[from] != 0 && LevelWall(next) && group.wallMoved[next] != 0;
}

// Whether an end of the record now at `wall` was transformed.
bool TouchedNow(int wall) {
    const int from = group.origin[wall];
    const int next = group.nextBefore[from];
    return group.wallMoved[from] != 0 || (LevelWall(next) && group.wallMoved[next] != 0);
}

void SectorTouch(int sector) {
    if (sector >= 0 && sector < MAX_SECTORS) group.sectorTouched[sector] = 1;
}

// Clears the links between walls that no longer meet, where one of them changed and they did
// not move rigidly together (two walls moved alike meet now exactly when they met before, so a
// fault already between them is left as the mapper made it). The partner lets go when it names
// the wall back.
void LinksSettle() {
    const int walls = Wall_NumWallsGet();
    std::memset(group.linkCleared, 0, sizeof(group.linkCleared));
    for (int w = 0; w < walls; w++) {
        Wall* record = Wall_PointerGet(w);
        const int partner = record->nextWall;
        if (LevelWall(partner) && partner != w && (TouchedNow(w) || TouchedNow(partner)) &&
            !(RigidNow(w) && RigidNow(partner)) && !MeetNow(w, partner)) {
            SectorTouch(record->nextSector);
            record->nextWall = -1;
            record->nextSector = -1;
            group.linkCleared[w] = 1;
            SectorTouch(group.owner[w]);
            Wall* back = Wall_PointerGet(partner);
            if (back->nextWall == w) {
                back->nextWall = -1;
                back->nextSector = -1;
                group.linkCleared[partner] = 1;
                SectorTouch(group.owner[partner]);
            }
        }
    }
}

// Whether the record now at `wall` is one-sided and lies in a sector's range.
bool OpenInRange(int wall) {
    const Wall* record = Wall_PointerGet(wall);
    return record->nextWall == -1 && record->nextSector == -1 && group.owner[wall] >= 0;
}

bool JoinCandidate(int wall) {
    const Wall* record = Wall_PointerGet(wall);
    return !TouchedNow(wall) && group.owner[wall] >= 0 && record->pointX >= group.joinMinX &&
           record->pointX <= group.joinMaxX && record->pointZ >= group.joinMinZ && record->pointZ <= group.joinMaxZ;
}

// Links each moved one-sided wall that now lies exactly on an unmoved one-sided wall of another
// sector (the same two points, run the other way) as a shared wall, as a paste joins walls: a
// group moved away and back is joined to its neighbours again.
void MovedWallsJoin() {
    const int walls = Wall_NumWallsGet();
    bool any = false;
    for (int w = 0; w < walls; w++) {
        if (TouchedNow(w) && OpenInRange(w)) {
            const Wall* end = Wall_PointerGet(w);
            if (!LevelWall(end->nextPoint)) continue;
            // A partner starts where this wall ends.
            end = Wall_PointerGet(end->nextPoint);
            if (!any) {
                group.joinMinX = group.joinMaxX = end->pointX;
                group.joinMinZ = group.joinMaxZ = end->pointZ;
                any = true;
            }
            group.joinMinX = std::min(group.joinMinX, end->pointX);
            group.joinMaxX = std::max(group.joinMaxX, end->pointX);
            group.joinMinZ = std::min(group.joinMinZ, end->pointZ);
            group.joinMaxZ = std::max(group.joinMaxZ, end->pointZ);
        }
    }
    if (!any) return;
    const int count = OpenWalls_Sort(group.openWalls, JoinCandidate);
    for (int w = 0; w < walls && count > 0; w++) {
        if (!TouchedNow(w) || !OpenInRange(w)) continue;
        const Wall* record = Wall_PointerGet(w);
        if (!LevelWall(record->nextPoint)) continue;
        const Wall* end = Wall_PointerGet(record->nextPoint);
        const int match = OpenWalls_Find(group.openWalls, count, end->pointX, end->pointZ, record->pointX, record->pointZ);
        if (match >= 0 && group.owner[match] != group.owner[w]) {
            // The moved wall's sector is touched already; the match is built as a wall facing it.
            OpenWalls_Link(w, group.owner[w], match, group.owner[match]);
        }
    }
}

// How the operation changed each sector's points, for the level checker: kept, carried whole by
// the transform, or reshaped.
void SectorClassesFind() {
    for (int s = 0; s < Sector_NumSectorsGet(); s++) {
        int begin = 0;
        int end = 0;
        RangeClip(s, &begin, &end);
        int touched = 0;
        int rigid = 0;
        for (int w = begin; w < end; w++) {
            if (TouchedNow(w)) touched++;
            if (RigidNow(w)) rigid++;
        }
        const int walls = end - begin;
        group.sectorClass[s] = touched == 0                             ? MAPCHECK_SECTOR_KEPT
                               : rigid == walls && walls == Sector_PointerGet(s)->numWalls ? MAPCHECK_SECTOR_CARRIED
                                                                        : MAPCHECK_SECTOR_RESHAPED;
    }
}

// Records the orientation of every loop of the touched sectors.
void LoopSignsNote() {
    for (int s = 0; s < Sector_NumSectorsGet(); s++) {
        if (group.sectorTouched[s]) {
            LoopsVisit(s, [](int start, int end) { group.loopSign[start] = static_cast<int8_t>(SignOf(LoopArea2(start, end))); });
        }
    }
}

// The first sector with a loop whose orientation the operation turned round, -1 for none.
int LoopTurnedFind() {
    int found = -1;
    for (int s = 0; s < Sector_NumSectorsGet() && found < 0; s++) {
        if (group.sectorTouched[s]) {
            LoopsVisit(s, [s, &found](int start, int end) {
                const int sign = SignOf(LoopArea2(start, end));
                if (sign != 0 && group.loopSign[start] != 0 && sign != group.loopSign[start]) found = s;
            });
        }
    }
    return found;
}

// Turns a sprite's angle (degrees and the file's own value) as the group turns.
void SpriteAngleTransform(const Transform& t, int sprite) {
    Sprite* record = Sprite_PointerGet(sprite);
    const bool fileExact = record->angleFile * DEGREES_TURN / FILE_ANGLE_TURN == record->angle;
    if (fileExact) {
        const int turned = static_cast<int>(TransformAngle(t, record->angleFile, FILE_ANGLE_TURN));
        record->angleFile = static_cast<int16_t>(turned);
        record->angle = turned * DEGREES_TURN / FILE_ANGLE_TURN;
    } else {
        record->angle = TransformAngle(t, record->angle, DEGREES_TURN);
    }
}

// Whether a move can shift the sector's built geometry instead of building it again: every wall
// of its range moved at both ends and kept its link, so its plan moved whole and every wall
// facing it moved with it (heights, slopes and wall texture coordinates do not depend on where
// the sector lies).
bool SectorShifts(int sector) {
    const Sector* record = Sector_PointerGet(sector);
    int begin = 0;
    int end = 0;
    RangeClip(sector, &begin, &end);
    bool shifts = record->numWalls > 0 && begin == record->firstWall && end - begin == record->numWalls;
    for (int w = begin; w < end && shifts; w++) {
        const int partner = Wall_NextWallGet(w);
        shifts = RigidNow(w) && !group.linkCleared[w] && (partner == -1 || (LevelWall(partner) && RigidNow(partner)));
    }
    return shifts;
}

// Builds the touched sectors as a load builds a level: the points' heights cleared (the
// tessellator reads them), each sector's prims, heights, planes and texture coordinates, then once
// each wall whose sections read them: the walls of those sectors and the walls facing them, found
// through their partner or their next sector, since a mapper's links need not agree.
void GeometryBuild() {
    const int walls = Wall_NumWallsGet();
    const int sectors = Sector_NumSectorsGet();
    for (int w = 0; w < walls; w++) {
        if (group.owner[w] >= 0 && group.sectorTouched[group.owner[w]]) {
            Wall* record = Wall_PointerGet(w);
            record->floorPoint.y = 0.0;
            record->ceilingPoint.y = 0.0;
        }
    }
    for (int s = 0; s < sectors; s++) {
        if (group.sectorTouched[s]) Sector_OwnGeometryBuild(s);
    }
    for (int w = 0; w < walls; w++) {
        const Wall* record = Wall_PointerGet(w);
        const int partner = record->nextWall;
        const bool own = group.owner[w] >= 0 && group.sectorTouched[group.owner[w]];
        const bool facing = (LevelWall(partner) && group.owner[partner] >= 0 && group.sectorTouched[group.owner[partner]]) ||
                            (record->nextSector >= 0 && record->nextSector < sectors && group.sectorTouched[record->nextSector]);
        if (own || facing) {
            if (partner >= 0 && partner < MAX_WALLS) {
                Wall_Build(w);
            } else {
                Wall_Build(w, group.owner[w]);
            }
        }
    }
}

const char* OperationName(const Transform& t) {
    return t.kind == TRANSFORM_MOVE ? "Moving the selection"
                                    : (t.kind == TRANSFORM_ROTATE ? "Turning the selection" : "Mirroring the selection");
}

// How the start stands among the sectors, as the checker finds its sector: 0 outside every
// sector, 1 in its start sector, 2 in another.
int StartStanding() {
    Vector start;
    Position_StartPosGet(&start);
    const int startSector = Sector_StartSectorGet();
    int holder = startSector;
    MoveColl_SectorUpdate(start.x, start.z, &holder);
    return holder < 0 ? 0 : (holder == startSector ? 1 : 2);
}

// The operation itself: refused (level unchanged) when it would put a point outside the editable
// area; with `checked` also when it would turn a loop inside out or add a finding. `fullCheck`
// runs the checker even when the whole level moves alike.
int Operate(const GroupSet* set, const Transform& t, bool checked, bool fullCheck, char* reason, int reasonSize) {
    if (set == nullptr) return Edit_Refuse(reason, reasonSize, "Nothing is selected.");
    if (!std::isfinite(t.dx) || !std::isfinite(t.dz)) return Edit_Refuse(reason, reasonSize, "The offset is not a number.");
    if (!SelectionMark(set, reason, reasonSize)) return 0;
    const char* what = OperationName(t);
    const int walls = Wall_NumWallsGet();
    OwnersFind();

    // Every new place first: nothing changes when one lies outside the area.
    for (int w = 0; w < walls; w++) {
        group.oldX[w] = Wall_PointXGet(w);
        group.oldZ[w] = Wall_PointZGet(w);
        group.nextBefore[w] = Wall_NextPointGet(w);
        group.origin[w] = w;
        if (group.wallMoved[w]) {
            group.newX[w] = group.oldX[w];
            group.newZ[w] = group.oldZ[w];
            TransformPoint(t, &group.newX[w], &group.newZ[w]);
            if (!Edit_AreaInside(group.newX[w], group.newZ[w])) {
                return Edit_Refuse(reason, reasonSize, "%s would put the point of wall %d outside the editable area, so it was not done.", what, w);
            }
        }
    }
    for (int j = 0; j < MAX_SPRITES; j++) {
        if (group.spriteMoved[j]) {
            double x = Sprite_PosXGet(j);
            double z = Sprite_PosZGet(j);
            TransformPoint(t, &x, &z);
            if (!Edit_AreaInside(x, z)) {
                return Edit_Refuse(reason, reasonSize, "%s would put sprite %d outside the editable area, so it was not done.", what, j);
            }
        }
    }
    Vector start;
    Position_StartPosGet(&start);
    if (group.startMoved) {
        TransformPoint(t, &start.x, &start.z);
        if (!Edit_AreaInside(start.x, start.z)) {
            return Edit_Refuse(reason, reasonSize, "%s would put the level's start outside the editable area, so it was not done.", what);
        }
    }

    // When the whole level moves alike nothing moves against anything else, so only the start can
    // change how it stands: a start on a wall may fall on the other side of the inside test.
    const bool checking = checked && (fullCheck || !WholeLevelMoves());
    const int startStanding = checked && !checking ? StartStanding() : 0;
    if (checked) Snapshot_Take(&group.before);
    group.keyCount = 0;
    if (checking) {
        const int findings = BeforeCheck();
        if (findings > 0) TransformedKeysAppend(t);
        std::sort(group.keys, group.keys + group.keyCount);
    }

    // Sectors whose walls change, the orientation of their loops, and the sprites they hold now.
    std::memset(group.sectorTouched, 0, sizeof(group.sectorTouched));
    for (int w = 0; w < walls; w++) {
        if (group.wallMoved[w] || (LevelWall(group.nextBefore[w]) && group.wallMoved[group.nextBefore[w]])) {
            SectorTouch(group.owner[w]);
            SectorTouch(Wall_NextSectorGet(w));
        }
    }
    if (checked) LoopSignsNote();
    // A sprite that moves with its selected sector stays as its sector holds it (the sector moves
    // rigidly with it, and the rule is by inside or distance), so it is not looked at.
    for (int j = 0; j < MAX_SPRITES; j++) {
        const int sector = Sprite_SectorGet(j);
        const bool withSector = sector >= 0 && sector < MAX_SECTORS && group.sectorSelected[sector];
        const bool candidate = !withSector && (group.spriteMoved[j] || (sector >= 0 && sector < MAX_SECTORS && group.sectorTouched[sector]));
        group.keptBefore[j] = candidate && SpriteInUse(j) && Sprite_SectorKeeps(sector, Sprite_PosXGet(j), Sprite_PosZGet(j)) ? 1 : 0;
    }

    // Points, mirrored loops and links.
    if (t.kind == TRANSFORM_MIRROR) {
        ReversedLoopsMark(false);
        ReversedLoopsApply();
    } else {
        std::memset(group.loopReversed, 0, sizeof(group.loopReversed));
    }
    for (int w = 0; w < walls; w++) {
        if (TouchedNow(w) || group.loopReversed[w]) {
            double x = 0.0;
            double z = 0.0;
            TargetPoint(w, &x, &z);
            Wall_PointXSet(w, x);
            Wall_PointZSet(w, z);
        }
    }
    LinksSettle();
    MovedWallsJoin();
    for (int w = 0; w < walls; w++) {
        // A wall that stretched gets the repeat of its new length, as dragging a point gives it.
        if (TouchedNow(w) && !RigidNow(w)) Edit_FixRepeats(w);
    }

    if (checking) SectorClassesFind();

    // Sprites and the start.
    for (int j = 0; j < MAX_SPRITES; j++) {
        if (group.spriteMoved[j]) {
            Sprite* record = Sprite_PointerGet(j);
            TransformPoint(t, &record->pos.x, &record->pos.z);
            SpriteAngleTransform(t, j);
        }
    }
    if (group.startMoved) {
        Position_StartPosSet(&start);
        Position_StartAngleSet(TransformAngle(t, Position_StartAngleGet() - START_ANGLE_OFFSET, DEGREES_TURN) +
                               START_ANGLE_OFFSET);
    }

    // Geometry, then the sprites the sectors let go (their inside tests read the rebuilt walls).
    // Sectors a move shifts whole go first: building a neighbour also builds the walls facing it.
    const bool move = t.kind == TRANSFORM_MOVE;
    for (int s = 0; s < Sector_NumSectorsGet() && move; s++) {
        if (group.sectorTouched[s] && SectorShifts(s)) {
            World_SectorShift(s, t.dx, t.dz);
            group.sectorTouched[s] = 0;
        }
    }
    GeometryBuild();
    const int sectors = Sector_NumSectorsGet();
    for (int j = 0; j < MAX_SPRITES; j++) {
        if (group.keptBefore[j] && !Sprite_SectorKeeps(Sprite_SectorGet(j), Sprite_PosXGet(j), Sprite_PosZGet(j))) Sprite_Refile(j);
        if (group.spriteMoved[j]) {
            // A sprite moved on its own stays above the floor it now stands on.
            const int sector = Sprite_SectorGet(j);
            Sprite* record = Sprite_PointerGet(j);
            const double height = record->pos.y;
            if (sector >= 0 && sector < sectors && !group.sectorSelected[sector]) {
                const double floor = Sector_FloorYPosGet(sector, record->pos.x, record->pos.z);
                if (record->pos.y < floor) record->pos.y = floor;
            }
            if (move && record->pos.y == height) {
                World_SpriteShift(j, t.dx, t.dz);
            } else {
                Sprite_Update(j);
            }
        }
    }

    if (checked && !checking && StartStanding() != startStanding) {
        Snapshot_Restore(&group.before);
        return Operate(set, t, checked, true, reason, reasonSize);
    }
    int result = 1;
    if (checked) {
        const int turned = LoopTurnedFind();
        if (turned >= 0) {
            result = Edit_Refuse(reason, reasonSize, "%s would turn a loop of sector %d inside out, so it was not done.", what, turned);
        } else if (checking) {
            // Crossings and overlaps only where they can be new; the findings are then partial, so
            // only a full check's are kept for the next operation.
            if (groupCheckFull) {
                MapCheck_World();
            } else {
                MapCheck_WorldChanged(group.sectorClass, Sector_NumSectorsGet());
            }
            const int found = NewFindingFind();
            if (found >= 0) {
                result = Edit_Refuse(reason, reasonSize, "%s would leave a level where %s, so it was not done.", what,
                                MapCheck_FindingGet(found)->message);
            } else if (groupCheckFull) {
                Snapshot_Take(&checkedLevels[CHECKED_AFTER].level);
                CheckedKeep(CHECKED_AFTER, &checkedLevels[CHECKED_AFTER].level);
            }
        }
        if (!result) Snapshot_Restore(&group.before);
    }
    if (result && reason != nullptr && reasonSize > 0) reason[0] = '\0';
    return result;
}

// Adds a point to the bounds.
void BoundsAdd(bool* empty, double* minX, double* minZ, double* maxX, double* maxZ, double x, double z) {
    if (*empty) {
        *minX = *maxX = x;
        *minZ = *maxZ = z;
        *empty = false;
    } else {
        *minX = std::min(*minX, x);
        *maxX = std::max(*maxX, x);
        *minZ = std::min(*minZ, z);
        *maxZ = std::max(*maxZ, z);
    }
}

}  // namespace

void Group_BoundsGet(const GroupSet* set, double* minX, double* minZ, double* maxX, double* maxZ) {
    bool empty = true;
    double x0 = 0.0, z0 = 0.0, x1 = 0.0, z1 = 0.0;
    if (set != nullptr) {
        for (int i = 0; i < set->pointCount; i++) {
            const int w = set->points[i];
            if (LevelWall(w)) BoundsAdd(&empty, &x0, &z0, &x1, &z1, Wall_PointXGet(w), Wall_PointZGet(w));
        }
        for (int i = 0; i < set->wallCount; i++) {
            const int w = set->walls[i];
            if (LevelWall(w)) {
                BoundsAdd(&empty, &x0, &z0, &x1, &z1, Wall_PointXGet(w), Wall_PointZGet(w));
                const int next = Wall_NextPointGet(w);
                if (LevelWall(next)) BoundsAdd(&empty, &x0, &z0, &x1, &z1, Wall_PointXGet(next), Wall_PointZGet(next));
            }
        }
        for (int i = 0; i < set->sectorCount; i++) {
            if (LevelSector(set->sectors[i])) {
                int begin = 0;
                int end = 0;
                RangeClip(set->sectors[i], &begin, &end);
                for (int w = begin; w < end; w++) BoundsAdd(&empty, &x0, &z0, &x1, &z1, Wall_PointXGet(w), Wall_PointZGet(w));
            }
        }
        for (int i = 0; i < set->spriteCount; i++) {
            const int j = set->sprites[i];
            if (SpriteInUse(j)) BoundsAdd(&empty, &x0, &z0, &x1, &z1, Sprite_PosXGet(j), Sprite_PosZGet(j));
        }
    }
    if (minX) *minX = x0;
    if (minZ) *minZ = z0;
    if (maxX) *maxX = x1;
    if (maxZ) *maxZ = z1;
}

void Group_CentreGet(const GroupSet* set, double* x, double* z) {
    double x0 = 0.0, z0 = 0.0, x1 = 0.0, z1 = 0.0;
    Group_BoundsGet(set, &x0, &z0, &x1, &z1);
    if (x) *x = MapUnitsSnap((x0 + x1) / 2.0);
    if (z) *z = MapUnitsSnap((z0 + z1) / 2.0);
}

int Group_Move(const GroupSet* set, double dx, double dz, char* reason, int reasonSize) {
    Transform t = {TRANSFORM_MOVE, MapUnitsSnap(dx), MapUnitsSnap(dz), 0.0, 0.0, 0, 0};
    return Operate(set, t, true, false, reason, reasonSize);
}

int Group_Rotate(const GroupSet* set, int quarterTurns, char* reason, int reasonSize) {
    Transform t = {TRANSFORM_ROTATE, 0.0, 0.0, 0.0, 0.0, ((quarterTurns % 4) + 4) % 4, 0};
    Group_CentreGet(set, &t.cx, &t.cz);
    return Operate(set, t, true, false, reason, reasonSize);
}

int Group_Mirror(const GroupSet* set, int axis, char* reason, int reasonSize) {
    if (axis != GROUP_MIRROR_X && axis != GROUP_MIRROR_Z) {
        return Edit_Refuse(reason, reasonSize, "There is no mirror axis %d.", axis);
    }
    Transform t = {TRANSFORM_MIRROR, 0.0, 0.0, 0.0, 0.0, 0, axis};
    Group_CentreGet(set, &t.cx, &t.cz);
    return Operate(set, t, true, false, reason, reasonSize);
}

int Group_Delete(const GroupSet* set, char* reason, int reasonSize) {
    if (set == nullptr) return Edit_Refuse(reason, reasonSize, "Nothing is selected.");
    if (!SelectionMark(set, reason, reasonSize)) return 0;
    const char* what = "Deleting the selection";
    Snapshot_Take(&group.before);
    MapCheck_World();
    BeforeNote();
    std::sort(group.keys, group.keys + group.keyCount);
    for (int j = 0; j < MAX_SPRITES; j++) {
        group.keptBefore[j] = SpriteInUse(j) && Sprite_SectorKeeps(Sprite_SectorGet(j), Sprite_PosXGet(j), Sprite_PosZGet(j)) ? 1 : 0;
    }
    // The points by place, since deleting renumbers walls; a point of a deleted sector goes with it.
    OwnersFind();
    int pointCount = 0;
    for (int i = 0; i < set->pointCount; i++) {
        const int w = set->points[i];
        if (group.owner[w] < 0 || !group.sectorSelected[group.owner[w]]) {
            group.newX[pointCount] = Wall_PointXGet(w);
            group.newZ[pointCount] = Wall_PointZGet(w);
            pointCount++;
        }
    }
    for (int i = 0; i < set->spriteCount; i++) {
        if (SpriteInUse(set->sprites[i])) Sprite_Delete(set->sprites[i]);
    }
    for (int s = Sector_NumSectorsGet() - 1; s >= 0; s--) {
        if (group.sectorSelected[s]) Edit_DeleteSector(s);
    }
    // Each wall starting at a point loses it; a sector whose outline is a triangle goes whole, as
    // it does when its last point but two goes.
    for (int i = 0; i < pointCount; i++) {
        bool found = true;
        while (found) {
            // The walls of a sector that start at the point; one each time, as deleting renumbers.
            found = false;
            int wall = -1;
            int sector = -1;
            for (int w = 0; w < Wall_NumWallsGet() && !found; w++) {
                if (Wall_PointXGet(w) == group.newX[i] && Wall_PointZGet(w) == group.newZ[i]) {
                    sector = RangeOwnerGet(w);
                    found = sector >= 0;
                    wall = w;
                }
            }
            if (found) {
                int loopLength = 1;
                for (int k = Wall_NextPointGet(wall); k != wall && LevelWall(k) && loopLength <= MAX_WALLS; k = Wall_NextPointGet(k)) loopLength++;
                if (loopLength <= 3 && Edit_LoopNumOfSector(sector, wall) == 0) {
                    Edit_DeleteSector(sector);
                } else {
                    Edit_DeletePoint(wall);
                }
            }
        }
    }
    // Every sector is built again: on a mapper's level a wall can face a changed sector through its
    // next sector alone, which the single deletions' rebuilds do not follow.
    if (set->sectorCount > 0 || pointCount > 0) {
        OwnersFind();
        std::memset(group.sectorTouched, 1, sizeof(group.sectorTouched));
        GeometryBuild();
    }
    for (int j = 0; j < MAX_SPRITES; j++) {
        if (group.keptBefore[j] && SpriteInUse(j) && !Sprite_SectorKeeps(Sprite_SectorGet(j), Sprite_PosXGet(j), Sprite_PosZGet(j))) {
            Sprite_Refile(j);
        }
    }
    int result = 1;
    MapCheck_World();
    const int found = NewFindingFind();
    if (found >= 0) {
        result = Edit_Refuse(reason, reasonSize, "%s would leave a level where %s, so it was not done.", what,
                        MapCheck_FindingGet(found)->message);
    }
    if (!result) Snapshot_Restore(&group.before);
    if (result && reason != nullptr && reasonSize > 0) reason[0] = '\0';
    return result;
}

void Group_CheckFullSet(int full) { groupCheckFull = full ? 1 : 0; }

int Group_MoveUnchecked(const GroupSet* set, double dx, double dz) {
    Transform t = {TRANSFORM_MOVE, MapUnitsSnap(dx), MapUnitsSnap(dz), 0.0, 0.0, 0, 0};
    return Operate(set, t, false, false, nullptr, 0);
}
