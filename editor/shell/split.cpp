// The split view's state, layout and pointer routing.
#include "shell/split.h"

#include "morvane/edit.h"
#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/wall.h"
#include "model/selection.h"
#include "shell/configextra.h"
#include "view3d/picking.h"

namespace {

// State between frames for the pointer routing; showing or hiding the view clears the two pointer
// flags but keeps the half. Where the divider stands is not held here: it lives in the extra
// configuration and is read afresh for each layout.
struct SplitState {
    int shown;       // the split view is shown
    int half;        // SPLIT_HALF_PLAN or SPLIT_HALF_3D: where keys and the pointer act
    int captured;    // a button was held in the last frame: the half keeps the pointer
    int dragging;    // the divider follows the pointer
    int grabOffset;  // pointer x minus the divider's left edge when the drag began (pixels)
};

SplitState split = {0, SPLIT_HALF_3D, 0, 0, 0};

int Clamp(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }

int WallValid(int wall) { return wall >= 0 && wall < Wall_NumWallsGet(); }

// Line pairs written into a caller's buffer, whole pairs only.
struct MarkLines {
    Vector* ends;
    int capacity;
    int count;
};

// A line that does not fit is dropped whole, so count stays even. With capacity 5, two lines are
// stored (4 ends) and the fifth place stays unused.
void LineAdd(MarkLines* m, const Vector& a, const Vector& b) {
    if (m->count + 2 <= m->capacity) {
        m->ends[m->count++] = a;
        m->ends[m->count++] = b;
    }
}

// The wall's point in the view: on the plane for the plan, at the floor or ceiling in 3D.
Vector WallPoint(int wall, int half, int ceiling) {
    // The index is not checked here; callers test it with WallValid first. In the plan the ceiling
    // argument has no effect.
    const Wall* w = Wall_PointerGet(wall);
    if (half == SPLIT_HALF_PLAN) return Vector{w->pointX, 0.0, w->pointZ};
    return ceiling ? w->ceilingPoint : w->floorPoint;
}

// The square of the plan's marks around (x, z), a fixed size in pixels at any zoom.
void SquareAdd(MarkLines* m, double x, double z) {
    // Dividing pixels by the scale gives world units: at twice the zoom h is half as large, so the
    // square looks the same size.
    const double h = SPLIT_MARK_HALF_PIXELS / Edit_ScaleGet();
    const Vector c[4] = {{x - h, 0.0, z - h}, {x + h, 0.0, z - h}, {x + h, 0.0, z + h}, {x - h, 0.0, z + h}};
    for (int k = 0; k < 4; ++k) LineAdd(m, c[k], c[(k + 1) % 4]);
}

// One line in the plan; in 3D the outline of the wall's face, which is four lines or 8 ends: floor
// edge, ceiling edge and both uprights. A wall whose next point is invalid adds nothing.
void WallLinesAdd(MarkLines* m, int wall, int half) {
    const int next = Wall_NextPointGet(wall);
    if (!WallValid(next)) return;
    LineAdd(m, WallPoint(wall, half, 0), WallPoint(next, half, 0));
    if (half == SPLIT_HALF_3D) {
        LineAdd(m, WallPoint(wall, half, 1), WallPoint(next, half, 1));
        LineAdd(m, WallPoint(wall, half, 0), WallPoint(wall, half, 1));
        LineAdd(m, WallPoint(next, half, 0), WallPoint(next, half, 1));
    }
}

// Every wall of the sector's loops, at its floor or ceiling in 3D; walls beyond the store (a
// level's inconsistent counts) are left out.
void SectorLinesAdd(MarkLines* m, int sector, int half, int ceiling) {
    // A sector's walls are one run of indices, and each edge goes to the wall's next point, so
    // several loops each close by themselves. A negative first wall is skipped up to 0 without
    // moving the end: first -2 with 5 walls draws walls 0 to 2.
    const int first = Sector_FirstWallGet(sector);
    const int end = first + Sector_NumWallsGet(sector);
    for (int w = first < 0 ? 0 : first; w < end && WallValid(w); ++w) {
        const int next = Wall_NextPointGet(w);
        if (WallValid(next)) LineAdd(m, WallPoint(w, half, ceiling), WallPoint(next, half, ceiling));
    }
}

}  // namespace

int Split_ShownGet() { return split.shown; }

// Ending the capture and the drag here keeps a button held during the switch from moving the
// divider when the view is shown again.
void Split_ShownSet(int shown) {
    split.shown = shown ? 1 : 0;
    split.captured = 0;
    split.dragging = 0;
}

int Split_HalfGet() { return split.half; }

// Any value other than the plan's selects 3D, so the -1 that Split_HalfAt gives for the divider
// can never be stored as a half.
void Split_HalfSet(int half) { split.half = half == SPLIT_HALF_PLAN ? SPLIT_HALF_PLAN : SPLIT_HALF_3D; }

int Split_DividerGet() { return Clamp(ConfigExtra_IntGet(CONFIG_EXTRA_SPLIT_DIVIDER), 0, SPLIT_DIVIDER_MAX); }

void Split_DividerSet(int thousandths) {
    ConfigExtra_IntSet(CONFIG_EXTRA_SPLIT_DIVIDER, Clamp(thousandths, 0, SPLIT_DIVIDER_MAX));
}

int Split_DividerDraggingGet() { return split.dragging; }

SplitLayout Split_LayoutGet(int width, int height) {
    SplitLayout layout;
    layout.width = width > 0 ? width : 0;
    // Multiplied as long long, since width times divider position could overflow an int.
    const int centre = static_cast<int>(static_cast<long long>(layout.width) * Split_DividerGet() / SPLIT_DIVIDER_MAX);
    int left = centre - SPLIT_DIVIDER_PIXELS / 2;
    // Each half keeps its least width; an area too narrow for both shares what it has.
    const int room = layout.width > SPLIT_DIVIDER_PIXELS ? layout.width - SPLIT_DIVIDER_PIXELS : 0;
    // At most room / 2, so the bounds of the clamp below cannot cross: a room of 101 too narrow
    // for both minimums gives 50, and left may be 50 or 51. Only the layout is limited; the stored
    // position stays and applies again once the window is wider.
    const int least = room >= 2 * SPLIT_HALF_MIN_PIXELS ? SPLIT_HALF_MIN_PIXELS : room / 2;
    left = Clamp(left, least, room - least);
    layout.dividerLeft = left;
    const int rightStart = left + SPLIT_DIVIDER_PIXELS < layout.width ? left + SPLIT_DIVIDER_PIXELS : layout.width;
    layout.plan = SceneRect{0, height, left, 0};
    layout.view3d = SceneRect{rightStart, height, layout.width - rightStart, 0};
    return layout;
}

// The divider covers its left edge up to, but not including, left plus its width; there the answer
// is -1. x is not limited to the area: left of it counts as the plan, right of it as 3D.
int Split_HalfAt(const SplitLayout& layout, int x) {
    int half = -1;
    if (x < layout.dividerLeft) half = SPLIT_HALF_PLAN;
    if (x >= layout.dividerLeft + SPLIT_DIVIDER_PIXELS) half = SPLIT_HALF_3D;
    return half;
}

// Takes one frame's pointer in one of three states: dragging the divider, captured by a half, or
// free. While free, the half follows the pointer without a click. Returns 1 only in the step where
// the active half changes from plan to 3D.
int Split_PointerStep(const SplitLayout& layout, int x, int leftPressed, int leftDown, int rightDown) {
    const int before = split.half;
    if (split.dragging) {
        if (leftDown && layout.width > 0) {
            // The grab offset keeps the bar from jumping under the pointer: grabbed at 303 with
            // its left edge at 300, the offset is 3, and a pointer at 350 puts the edge at 347.
            // Adding half the width before dividing rounds to the nearest position, and
            // Split_DividerSet limits a pointer outside the window.
            const int centre = x - split.grabOffset + SPLIT_DIVIDER_PIXELS / 2;
            Split_DividerSet(static_cast<int>((static_cast<long long>(centre) * SPLIT_DIVIDER_MAX + layout.width / 2) /
                                              layout.width));
        } else {
            split.dragging = 0;
        }
    } else if (!split.captured) {
        const int at = Split_HalfAt(layout, x);
        if (at == -1 && leftPressed) {
            split.dragging = 1;
            split.grabOffset = x - layout.dividerLeft;
        } else if (at != -1) {
            split.half = at;
        }
    }
    // Set after the half is chosen, so the press itself still selects the half under it. On
    // release the flag falls only at the end of the step, so the half can change from the next
    // step on.
    split.captured = !split.dragging && (leftDown || rightDown) ? 1 : 0;
    return before == SPLIT_HALF_PLAN && split.half == SPLIT_HALF_3D ? 1 : 0;
}

SplitPick Split_PickFromPlan(double x, double z) {
    SplitPick pick = {SPLIT_PICK_NONE, -1};
    const int item = Edit_GetPointHighlight(x, z);
    const int sector = Sprite_SectorFor(-1, x, z);
    // Sprites come back with SPRITE_PICK_FLAG added, so they must be tested before points, which
    // are the remaining non-negative values. The sector counts only when neither was hit.
    if (item >= SPRITE_PICK_FLAG) {
        pick = SplitPick{SPLIT_PICK_SPRITE, item - SPRITE_PICK_FLAG};
    } else if (item >= 0) {
        pick = SplitPick{SPLIT_PICK_POINT, item};
    } else if (sector >= 0) {
        pick = SplitPick{SPLIT_PICK_FLOOR, sector};
    }
    return pick;
}

SplitPick Split_PickFrom3D() {
    SplitPick pick = {SPLIT_PICK_NONE, -1};
    const int kind = Pick_KindGet();
    // A matching kind with a negative index leaves the pick at none.
    if (kind == PICK_WALL && Pick_WallGet() >= 0) pick = SplitPick{SPLIT_PICK_WALL, Pick_WallGet()};
    if (kind == PICK_FLOOR && Pick_SectorGet() >= 0) pick = SplitPick{SPLIT_PICK_FLOOR, Pick_SectorGet()};
    if (kind == PICK_CEILING && Pick_SectorGet() >= 0) pick = SplitPick{SPLIT_PICK_CEILING, Pick_SectorGet()};
    if (kind == PICK_SPRITE && Pick_SpriteGet() >= 0) pick = SplitPick{SPLIT_PICK_SPRITE, Pick_SpriteGet()};
    return pick;
}

int Split_MarkLinesGet(const SplitPick& pick, int half, Vector* ends, int capacity) {
    MarkLines m = {ends, capacity, 0};
    const int i = pick.index;
    const bool sectorValid = i >= 0 && i < Sector_NumSectorsGet();
    // A sprite slot whose sector is MAX_SECTORS holds no sprite; the range is tested first, so the
    // lookup never gets a bad index.
    const bool spriteValid = i >= 0 && i < MAX_SPRITES && Sprite_SectorGet(i) != MAX_SECTORS;
    if (pick.kind == SPLIT_PICK_WALL && WallValid(i)) WallLinesAdd(&m, i, half);
    if ((pick.kind == SPLIT_PICK_FLOOR || pick.kind == SPLIT_PICK_CEILING) && sectorValid) {
        SectorLinesAdd(&m, i, half, pick.kind == SPLIT_PICK_CEILING);
    }
    if (pick.kind == SPLIT_PICK_POINT && WallValid(i)) {
        if (half == SPLIT_HALF_PLAN) {
            SquareAdd(&m, Wall_PointXGet(i), Wall_PointZGet(i));
        } else {
            LineAdd(&m, WallPoint(i, half, 0), WallPoint(i, half, 1));
        }
    }
    if (pick.kind == SPLIT_PICK_SPRITE && spriteValid) {
        if (half == SPLIT_HALF_PLAN) {
            const Vector* pos = Sprite_PosGet(i);
            SquareAdd(&m, pos->x, pos->z);
        } else {
            Vector corners[4];
            Pick_SpriteQuadGet(i, corners);
            for (int k = 0; k < 4; ++k) LineAdd(&m, corners[k], corners[(k + 1) % 4]);
        }
    }
    // Counts ends, not lines: a point marked in 3D gives 2.
    return m.count;
}

// Always in 3D form. Walls, sectors, points and sprites share one buffer in that order, so when it
// is too small the later kinds lose their lines first.
int Split_SelectionLinesGet(Vector* ends, int capacity) {
    MarkLines m = {ends, capacity, 0};
    for (int i = 0; i < Selection_CountGet(SELECT_WALL); ++i) {
        const int wall = Selection_ItemGet(SELECT_WALL, i);
        if (WallValid(wall)) WallLinesAdd(&m, wall, SPLIT_HALF_3D);
    }
    for (int i = 0; i < Selection_CountGet(SELECT_SECTOR); ++i) {
        const int sector = Selection_ItemGet(SELECT_SECTOR, i);
        if (sector >= 0 && sector < Sector_NumSectorsGet()) {
            SectorLinesAdd(&m, sector, SPLIT_HALF_3D, 0);
            SectorLinesAdd(&m, sector, SPLIT_HALF_3D, 1);
        }
    }
    for (int i = 0; i < Selection_CountGet(SELECT_POINT); ++i) {
        const int wall = Selection_ItemGet(SELECT_POINT, i);
        if (WallValid(wall)) LineAdd(&m, WallPoint(wall, SPLIT_HALF_3D, 0), WallPoint(wall, SPLIT_HALF_3D, 1));
    }
    for (int i = 0; i < Selection_CountGet(SELECT_SPRITE); ++i) {
        const int sprite = Selection_ItemGet(SELECT_SPRITE, i);
        if (sprite >= 0 && sprite < MAX_SPRITES && Sprite_SectorGet(sprite) != MAX_SECTORS) {
            Vector corners[4];
            Pick_SpriteQuadGet(sprite, corners);
            for (int k = 0; k < 4; ++k) LineAdd(&m, corners[k], corners[(k + 1) % 4]);
        }
    }
    return m.count;
}
