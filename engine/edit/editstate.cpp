// Edit_ view state of the 2D edit view: zoom, grid and highlights; view-to-world conversion,
// grid snapping, picking of wall lines, wall points and sprites, and dragging.
#include "morvane/edit.h"

#include <cfloat>
#include <cmath>

#include "morvane/position.h"
#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/vecmath.h"
#include "morvane/wall.h"

namespace {

// Zoom limits, view pixels per world unit. At the lowest zoom the whole range a level file can
// hold (2^28 world units across) spans 256 pixels.
constexpr double SCALE_MIN = 1.0 / 1048576.0;
constexpr double SCALE_MAX = 25.0;
constexpr int GRID_SIZE_MAX = 6;             // grid sizes 0 (none) .. 6
constexpr int GRID_DIVISIONS[GRID_SIZE_MAX + 1] = {0, 64, 32, 16, 8, 4, 2};  // world units per grid size
// The editable area: the level's bounds, and at least -4096 .. 4096 on x and z, grown by a margin
// on every side and held within what the file's 32-bit coordinates (1/16 world unit) can store.
constexpr double AREA_BASE = 4096.0;              // world units on each side of 0 always included
constexpr double AREA_MARGIN = 65536.0;           // world units beyond the level's bounds
constexpr double AREA_MIN = -2147483648.0 / 16.0; // world units the file's coordinates reach
constexpr double AREA_MAX = 2147483647.0 / 16.0;
constexpr double SNAP_INPUT_LIMIT = 1 << 30; // snapping input kept within the int range
constexpr double PICK_LIMIT = 4.0;           // city-block pick distance (world units)
constexpr int DRAG_STEP_BUDGET = MAX_WALLS;  // walls visited around one point at most
constexpr double SHARED_POINT_TOLERANCE = 1e-6;  // walls starting within this of the point share it
constexpr double REPEAT_UNIT = 8.0;          // world units of wall per horizontal repeat
constexpr int REPEAT_MAX = 255;

struct EditState {
    int lockGrid;         // non-zero: Edit_AdjustPoint snaps
    double scale;         // view pixels per world unit
    int gridSize;         // 0 .. 6
    int sectorHighlight;  // sector drawn highlighted, -1 for none
    int wallHighlight;    // wall drawn highlighted, -1 for none
    double areaMinX;      // the editable area (world units), see Edit_AreaFit
    double areaMinZ;
    double areaMaxX;
    double areaMaxZ;
    int targetShown;      // 1: the target mark is drawn
    double targetX;       // where it is (world units)
    double targetZ;
    int boxShown;         // 1: the selection box is drawn
    double boxX0, boxZ0;  // its corners (world units)
    double boxX1, boxZ1;
};

EditState edit;

constexpr int MARK_KINDS = 4;
constexpr int MARK_CAPACITY[MARK_KINDS] = {MAX_WALLS, MAX_WALLS, MAX_SECTORS, MAX_SPRITES};  // the store of each kind

// Marked items, one table per EDIT_MARK_ kind (each sized for the largest store).
struct EditMarks {
    unsigned char marked[MARK_KINDS][MAX_WALLS > MAX_SPRITES ? MAX_WALLS : MAX_SPRITES];
};
static_assert(MAX_SECTORS <= MAX_WALLS, "the sector marks fit the tables");

EditMarks marks;

int MarkValid(int kind, int index) { return kind >= 0 && kind < MARK_KINDS && index >= 0 && index < MARK_CAPACITY[kind]; }

// Bounds of the points added so far; empty until the first.
struct Bounds {
    double minX, minZ, maxX, maxZ;
};

void BoundsAdd(Bounds* b, double x, double z) {
    // A point the file could not store (or not a number) does not stretch the area.
    if (x >= AREA_MIN && x <= AREA_MAX && z >= AREA_MIN && z <= AREA_MAX) {
        if (x < b->minX) b->minX = x;
        if (x > b->maxX) b->maxX = x;
        if (z < b->minZ) b->minZ = z;
        if (z > b->maxZ) b->maxZ = z;
    }
}

double AreaClamp(double value) {
    double result = value;
    if (result < AREA_MIN) result = AREA_MIN;
    if (result > AREA_MAX) result = AREA_MAX;
    return result;
}

// Truncates towards zero, adds half a division (rounded down) and clears the low bits.
double Snap(double value, int division) {
    double bounded = value;
    if (!(bounded > -SNAP_INPUT_LIMIT)) bounded = -SNAP_INPUT_LIMIT;  // also NaN
    if (bounded > SNAP_INPUT_LIMIT) bounded = SNAP_INPUT_LIMIT;
    int32_t whole = static_cast<int32_t>(bounded);
    whole = (whole + (division - 1) / 2) & -division;
    return static_cast<double>(whole);
}

// The area around the bounds, grown by the margin and held within the file's range.
void AreaSet(const Bounds& b) {
    edit.areaMinX = AreaClamp(b.minX - AREA_MARGIN);
    edit.areaMinZ = AreaClamp(b.minZ - AREA_MARGIN);
    edit.areaMaxX = AreaClamp(b.maxX + AREA_MARGIN);
    edit.areaMaxZ = AreaClamp(b.maxZ + AREA_MARGIN);
}

int WallInUse(int wall) { return wall >= 0 && wall < Wall_NumWallsGet(); }

// Moves one wall's point and rebuilds what depends on it.
void WallPointMove(int wall, double x, double z) {
    Wall_PointXSet(wall, x);
    Wall_PointZSet(wall, z);
    int sector = Wall_SectorGet(wall);
    if (sector >= 0 && sector < Sector_NumSectorsGet()) Sector_Update(sector);
    Edit_FixRepeats(wall);
}

// A wall reached while turning round the point: one in use that still starts where the dragged
// point was. Levels whose partners do not point back can lead elsewhere; those walls are left.
int SharesPoint(int wall, double oldX, double oldZ) {
    return WallInUse(wall) && std::fabs(Wall_PointXGet(wall) - oldX) <= SHARED_POINT_TOLERANCE &&
           std::fabs(Wall_PointZGet(wall) - oldZ) <= SHARED_POINT_TOLERANCE;
}

}  // namespace

void Edit_Init() {
    Edit_LockGridSet(1);
    Edit_ScaleSet(1.0);
    Edit_GridSizeSet(3);
    Edit_WallHighlightSet(-1);
    Edit_TargetSet(0, 0.0, 0.0);
    Edit_MarksClear();
    Edit_BoxSet(0, 0.0, 0.0, 0.0, 0.0);
    // The world may not be set up yet: the area of an empty level.
    AreaSet(Bounds{-AREA_BASE, -AREA_BASE, AREA_BASE, AREA_BASE});
}

int Edit_LockGridGet() { return edit.lockGrid; }

void Edit_LockGridSet(int lock) { edit.lockGrid = lock; }

double Edit_ScaleGet() { return edit.scale; }

void Edit_ScaleSet(double scale) {
    double value = scale;
    if (!(value >= SCALE_MIN)) value = SCALE_MIN;  // also NaN
    if (value > SCALE_MAX) value = SCALE_MAX;
    edit.scale = value;
}

int Edit_GridSizeGet() { return edit.gridSize; }

void Edit_GridSizeSet(int size) {
    int value = size;
    if (value < 0) value = 0;
    if (value > GRID_SIZE_MAX) value = GRID_SIZE_MAX;
    edit.gridSize = value;
}

int Edit_GridDivisionGet(int size) { return size >= 0 && size <= GRID_SIZE_MAX ? GRID_DIVISIONS[size] : 0; }

int Edit_SectorHighlightGet() { return edit.sectorHighlight; }

void Edit_SectorHighlightSet(int sector) { edit.sectorHighlight = sector; }

int Edit_WallHighlightGet() { return edit.wallHighlight; }

void Edit_WallHighlightSet(int wall) { edit.wallHighlight = wall; }

void Edit_TargetSet(int shown, double x, double z) {
    edit.targetShown = shown ? 1 : 0;
    edit.targetX = x;
    edit.targetZ = z;
}

int Edit_TargetGet(double* x, double* z) {
    *x = edit.targetX;
    *z = edit.targetZ;
    return edit.targetShown;
}

void Edit_MarksClear() { marks = EditMarks{}; }

void Edit_MarkSet(int kind, int index, int on) {
    if (MarkValid(kind, index)) marks.marked[kind][index] = on ? 1 : 0;
}

int Edit_MarkGet(int kind, int index) { return MarkValid(kind, index) ? marks.marked[kind][index] : 0; }

void Edit_BoxSet(int shown, double x0, double z0, double x1, double z1) {
    edit.boxShown = shown ? 1 : 0;
    edit.boxX0 = x0;
    edit.boxZ0 = z0;
    edit.boxX1 = x1;
    edit.boxZ1 = z1;
}

int Edit_BoxGet(double* x0, double* z0, double* x1, double* z1) {
    *x0 = edit.boxX0;
    *z0 = edit.boxZ0;
    *x1 = edit.boxX1;
    *z1 = edit.boxZ1;
    return edit.boxShown;
}

void Edit_GetPoint(double viewX, double viewY, double* x, double* z) {
    if (x) *x = Position_PosXGet() + viewX / edit.scale;
    if (z) *z = Position_PosZGet() + viewY / edit.scale;
}

void Edit_AreaFit() {
    Bounds b = {-AREA_BASE, -AREA_BASE, AREA_BASE, AREA_BASE};
    int numWalls = Wall_NumWallsGet();
    for (int i = 0; i < numWalls; ++i) BoundsAdd(&b, Wall_PointXGet(i), Wall_PointZGet(i));
    for (int j = 0; j < MAX_SPRITES; ++j) {
        if (Sprite_SectorGet(j) != MAX_SECTORS) BoundsAdd(&b, Sprite_PosXGet(j), Sprite_PosZGet(j));
    }
    Vector start;
    Position_StartPosGet(&start);
    BoundsAdd(&b, start.x, start.z);
    AreaSet(b);
}

void Edit_AreaGet(double* minX, double* minZ, double* maxX, double* maxZ) {
    if (minX) *minX = edit.areaMinX;
    if (minZ) *minZ = edit.areaMinZ;
    if (maxX) *maxX = edit.areaMaxX;
    if (maxZ) *maxZ = edit.areaMaxZ;
}

int Edit_AreaInside(double x, double z) {
    return x >= edit.areaMinX && x <= edit.areaMaxX && z >= edit.areaMinZ && z <= edit.areaMaxZ ? 1 : 0;
}

void Edit_AdjustPoint(double* x, double* z) {
    if (edit.lockGrid && edit.gridSize > 0) {
        int division = GRID_DIVISIONS[edit.gridSize];
        if (x) *x = Snap(*x, division);
        if (z) *z = Snap(*z, division);
    }
}

int Edit_GetLineHighlight(double x, double z) {
    int result = -1;
    int numWalls = Wall_NumWallsGet();
    int candidate = -1;
    double candidateDistance = 0.0;
    double candidateAbs = DBL_MAX;
    Vector point = {x, 0.0, z};
    for (int i = 0; i < numWalls; ++i) {
        const Wall* wall = Wall_PointerGet(i);
        int next = wall->nextPoint;
        if (next >= 0 && next < numWalls) {
            const Wall* end = Wall_PointerGet(next);
            double t = Math_PointLineIntersectionGet(wall->pointX, wall->pointZ, end->pointX, end->pointZ, x, z,
                                                     nullptr, nullptr);
            if (t >= 0.0 && t <= 1.0) {
                double d = Math_DistanceToPlane(&wall->plane, &point);
                if (std::fabs(d) <= candidateAbs) {
                    candidate = i;
                    candidateDistance = d;
                    candidateAbs = std::fabs(d);
                }
            }
        }
    }
    if (candidate != -1) {
        int opposite = Wall_PointerGet(candidate)->nextWall;
        // On the plane's back side (or on the line) the point is in the partner's sector.
        result = opposite < 0 || candidateDistance > 0.0 ? candidate : opposite;
    }
    return result;
}

int Edit_GetPointHighlight(double x, double z) {
    int result = -1;
    int numWalls = Wall_NumWallsGet();
    if (numWalls > 0) {
        double limit = PICK_LIMIT;
        for (int i = 0; i < numWalls; ++i) {
            const Wall* wall = Wall_PointerGet(i);
            double distance = std::fabs(x - wall->pointX) + std::fabs(z - wall->pointZ);
            if (distance <= limit) {
                result = i;
                limit = distance;
            }
        }
        // Every slot in use is a candidate: after deletions the sprites in use are no longer
        // the first numSprites slots.
        for (int j = 0; j < MAX_SPRITES; ++j) {
            if (Sprite_SectorGet(j) != MAX_SECTORS) {
                const Vector* pos = Sprite_PosGet(j);
                double distance = std::fabs(x - pos->x) + std::fabs(z - pos->z);
                if (distance <= limit) {
                    result = j + SPRITE_PICK_FLAG;
                    limit = distance;
                }
            }
        }
    }
    return result;
}

void Edit_DragWall(int wall, double x, double z) {
    double oldX = Wall_PointXGet(wall);
    double oldZ = Wall_PointZGet(wall);
    WallPointMove(wall, x, z);
    int budget = DRAG_STEP_BUDGET;
    int hitWhite = 0;
    int done = 0;
    int current = wall;
    // One way round the point: from each partner to the wall after it, which starts at the point.
    while (!done && !hitWhite) {
        int opposite = Wall_NextWallGet(current);
        if (!WallInUse(opposite)) {
            hitWhite = 1;
        } else {
            current = Wall_NextPointGet(opposite);
            if (current == wall || !SharesPoint(current, oldX, oldZ)) {
                done = 1;
            } else {
                WallPointMove(current, x, z);
                done = --budget <= 0;
            }
        }
    }
    // A white wall stopped the turn: the point lies on a boundary, so turn the other way too.
    current = wall;
    while (hitWhite && !done) {
        int previous = Wall_PrevPointGet(current);
        int opposite = WallInUse(previous) ? Wall_NextWallGet(previous) : -1;
        if (opposite == wall || !SharesPoint(opposite, oldX, oldZ)) {
            done = 1;
        } else {
            current = opposite;
            WallPointMove(current, x, z);
            done = --budget <= 0;
        }
    }
}

void Edit_DragSprite(int sprite, double x, double z) {
    Vector pos = {x, Sprite_PosYGet(sprite), z};
    Sprite_PosSet(sprite, &pos);
    int sector = Sprite_SectorGet(sprite);
    if (sector >= 0 && sector < Sector_NumSectorsGet()) {
        double floor = Sector_FloorYPosGet(sector, x, z);
        if (pos.y < floor) {
            pos.y = floor;
            Sprite_PosSet(sprite, &pos);
        }
    }
}

void Edit_FixRepeats(int wall) {
    int next = Wall_NextPointGet(wall);
    if (next >= 0 && next < MAX_WALLS) {
        double dx = Wall_PointXGet(next) - Wall_PointXGet(wall);
        double dz = Wall_PointZGet(next) - Wall_PointZGet(wall);
        double length = std::sqrt(dx * dx + dz * dz);
        // Lengths of 2048 and more all give the largest repeat; checking first keeps the
        // conversion to int in range.
        int repeat = REPEAT_MAX;
        if (length < REPEAT_MAX * REPEAT_UNIT + REPEAT_UNIT) {
            repeat = static_cast<int>(length) / static_cast<int>(REPEAT_UNIT);
            if (repeat < 1) repeat = 1;
            if (repeat > REPEAT_MAX) repeat = REPEAT_MAX;
        }
        Wall_RepeatXSet(wall, static_cast<unsigned char>(repeat));
    }
}
