// Picking in the 3D view and the property keys. The picking step casts the ray from the camera
// through the point under the cursor; the key step changes the floor, ceiling or wall it found.
#include "view3d/picking.h"

#include <string>

#include "model/infowindows.h"
#include "morvane/edit.h"
#include "morvane/movecoll.h"
#include "morvane/position.h"
#include "morvane/scene.h"
#include "morvane/sector.h"
#include "morvane/vecmath.h"
#include "morvane/wall.h"
#include "model/fieldrange.h"
#include "model/step.h"
#include "model/input.h"
#include "model/refusal.h"
#include "model/resting.h"
#include "model/history.h"
#include "model/model.h"
#include "model/session.h"

namespace {

constexpr int HEIGHT_STEP = 8;  // Insert and Delete
constexpr int SLOPE_STEP = 8;   // [ and ]

struct PickState {
    int sector;  // sector under the cursor, -1 for none
    int wall;    // wall under the cursor, -1 for none
    int kind;    // PICK_NONE .. PICK_WALL
    Vector hit;  // where the ray through the cursor met the level, world units (valid with a sector)
};

PickState pick = {-1, -1, PICK_NONE, {0.0, 0.0, 0.0}};

const Orientation orientations[ORIENTATION_COUNT] = {
    {0, 0, 0}, {1, 0, 1}, {1, 1, 0}, {0, 1, 1}, {0, 1, 0}, {1, 1, 1}, {1, 0, 0}, {0, 0, 1},
};

// ---- Surface actions (side is SECTOR_FLOOR or SECTOR_CEILING; 1 when the key acted) ----

bool Floor(SECTOR_TYPE side) { return side == SECTOR_FLOOR; }
unsigned char Byte(int value) { return static_cast<unsigned char>(value & 0xFF); }

// The value a limited key gives: value moved by step within range. At the end of the range the
// key is refused (the value stays), naming the limit; 1 when the value moves.
int LimitedStep(FieldRange range, int value, int step, const char* what, int* next) {
    *next = FieldRange_Step(range, value, step);
    if (*next == value) {
        Refusal_Say(std::string("The ") + what + " stays at " + std::to_string(value) + ": a level file holds " +
                    what + "s " + FieldRange_Text(range) + ".");
    }
    return *next != value ? 1 : 0;
}

int HeightStep(int s, SECTOR_TYPE side, int step) {
    int next = 0;
    int moved = LimitedStep(FIELD_HEIGHT, Sector_HeightGet(s, side), step,
                            Floor(side) ? "floor height" : "ceiling height", &next);
    return moved ? Resting_HeightSet(s, side, next) : 0;
}

int SlopeStep(int s, SECTOR_TYPE side, int step) {
    int next = 0;
    int moved =
        LimitedStep(FIELD_SLOPE, Sector_SlopeGet(s, side), step, Floor(side) ? "floor slope" : "ceiling slope", &next);
    return moved ? Resting_SlopeSet(s, side, next) : 0;
}

int HeightUp(int s, SECTOR_TYPE side) { return HeightStep(s, side, HEIGHT_STEP); }
int HeightDown(int s, SECTOR_TYPE side) { return HeightStep(s, side, -HEIGHT_STEP); }
int SlopeDown(int s, SECTOR_TYPE side) { return SlopeStep(s, side, -SLOPE_STEP); }
int SlopeUp(int s, SECTOR_TYPE side) { return SlopeStep(s, side, SLOPE_STEP); }

// Panning wraps within its byte.
int PanX(int s, SECTOR_TYPE side, int step) {
    if (Floor(side)) {
        Sector_FloorPanningXSet(s, Byte(Sector_FloorPanningXGet(s) + step));
    } else {
        Sector_CeilingPanningXSet(s, Byte(Sector_CeilingPanningXGet(s) + step));
    }
    return 1;
}

int PanZ(int s, SECTOR_TYPE side, int step) {
    if (Floor(side)) {
        Sector_FloorPanningZSet(s, Byte(Sector_FloorPanningZGet(s) + step));
    } else {
        Sector_CeilingPanningZSet(s, Byte(Sector_CeilingPanningZGet(s) + step));
    }
    return 1;
}

int PanXDown(int s, SECTOR_TYPE side) { return PanX(s, side, -1); }
int PanXUp(int s, SECTOR_TYPE side) { return PanX(s, side, 1); }
int PanZDown(int s, SECTOR_TYPE side) { return PanZ(s, side, -1); }
int PanZUp(int s, SECTOR_TYPE side) { return PanZ(s, side, 1); }

int Shade(int s, SECTOR_TYPE side, int step) {
    bool floor = Floor(side);
    int next = 0;
    int moved = LimitedStep(FIELD_SIGNED_BYTE, floor ? Sector_FloorShadeGet(s) : Sector_CeilingShadeGet(s), step,
                            floor ? "floor shade" : "ceiling shade", &next);
    if (moved && floor) Sector_FloorShadeSet(s, next);
    if (moved && !floor) Sector_CeilingShadeSet(s, next);
    return moved;
}

int Brighter(int s, SECTOR_TYPE side) { return Shade(s, side, -1); }
int Darker(int s, SECTOR_TYPE side) { return Shade(s, side, 1); }

int Toggle(int s, int (*get)(int), void (*set)(int, int)) {
    set(s, get(s) == 0 ? 1 : 0);
    return 1;
}

int ParallaxToggle(int s, SECTOR_TYPE side) {
    return Floor(side) ? Toggle(s, Sector_FloorParallaxGet, Sector_FloorParallaxSet)
                       : Toggle(s, Sector_CeilingParallaxGet, Sector_CeilingParallaxSet);
}

int ExpandToggle(int s, SECTOR_TYPE side) {
    return Floor(side) ? Toggle(s, Sector_FloorExpandGet, Sector_FloorExpandSet)
                       : Toggle(s, Sector_CeilingExpandGet, Sector_CeilingExpandSet);
}

int AlignToggle(int s, SECTOR_TYPE side) {
    return Floor(side) ? Toggle(s, Sector_FloorAlignGet, Sector_FloorAlignSet)
                       : Toggle(s, Sector_CeilingAlignGet, Sector_CeilingAlignSet);
}

int OrientationNext(int s, SECTOR_TYPE side) {
    bool floor = Floor(side);
    int i = floor ? App_OrientationIndex(Sector_FloorFlipZGet(s), Sector_FloorFlipXGet(s), Sector_FloorSwapXZGet(s))
                  : App_OrientationIndex(Sector_CeilingFlipZGet(s), Sector_CeilingFlipXGet(s),
                                         Sector_CeilingSwapXZGet(s));
    Orientation next = App_OrientationGet((i + 1) % ORIENTATION_COUNT);
    if (floor) {
        Sector_FloorFlipZSet(s, next.flipZ);
        Sector_FloorFlipXSet(s, next.flipX);
        Sector_FloorSwapXZSet(s, next.swapXZ);
    } else {
        Sector_CeilingFlipZSet(s, next.flipZ);
        Sector_CeilingFlipXSet(s, next.flipX);
        Sector_CeilingSwapXZSet(s, next.swapXZ);
    }
    return 1;
}

// ---- Wall actions (shift: Shift is held; 1 when the key acted) ----

// Panning and repeat wrap within their byte.
int WallX(int w, int shift, int step) {
    if (shift) {
        Wall_PanningXSet(w, Byte(Wall_PanningXGet(w) + step));
    } else {
        Wall_RepeatXSet(w, Byte(Wall_RepeatXGet(w) + step));
    }
    return 1;
}

int WallY(int w, int shift, int step) {
    if (shift) {
        Wall_PanningYSet(w, Byte(Wall_PanningYGet(w) + step));
    } else {
        Wall_RepeatYSet(w, Byte(Wall_RepeatYGet(w) + step));
    }
    return 1;
}

int WallXDown(int w, int shift) { return WallX(w, shift, -1); }
int WallXUp(int w, int shift) { return WallX(w, shift, 1); }
int WallYDown(int w, int shift) { return WallY(w, shift, -1); }
int WallYUp(int w, int shift) { return WallY(w, shift, 1); }

int WallShade(int w, int step) {
    int next = 0;
    int moved = LimitedStep(FIELD_SIGNED_BYTE, Wall_ShadeGet(w), step, "wall shade", &next);
    if (moved) Wall_ShadeSet(w, next);
    return moved;
}

int WallBrighter(int w, int) { return WallShade(w, -1); }
int WallDarker(int w, int) { return WallShade(w, 1); }
int WallAlignToggle(int w, int) { return Toggle(w, Wall_AlignBottomGet, Wall_AlignBottomSet); }

// ---- The key table ----

struct KeyRow {
    int key;
    int held;                                     // 1: acts in every frame it is down; 0: in the frame it went down
    int alternative;                              // 1: tested only when the row above did not act
    int (*surface)(int sector, SECTOR_TYPE side);  // floor and ceiling picks, or null; 0 when refused
    int (*wall)(int wall, int shift);            // wall picks, or null; 0 when refused
    int changes;                                  // what an action changes (CHANGE_ bits, announced)
    int surfacesOnly;                             // the afterwards column runs for floor and ceiling picks only
};

const KeyRow keyRows[] = {
    {KEY_INSERT, 0, 0, HeightUp, nullptr, CHANGE_SECTORS, 0},
    {KEY_DELETE, 0, 1, HeightDown, nullptr, CHANGE_SECTORS, 0},
    {KEY_BRACKET_OPEN, 0, 0, SlopeDown, nullptr, CHANGE_SECTORS, 0},
    {KEY_BRACKET_CLOSE, 0, 1, SlopeUp, nullptr, CHANGE_SECTORS, 0},
    {KEY_LETTER('J'), 1, 0, PanXDown, WallXDown, CHANGE_SECTORS | CHANGE_WALLS, 0},
    {KEY_LETTER('K'), 1, 1, PanXUp, WallXUp, CHANGE_SECTORS | CHANGE_WALLS, 0},
    {KEY_LETTER('U'), 1, 0, PanZDown, WallYDown, CHANGE_SECTORS | CHANGE_WALLS, 0},
    {KEY_LETTER('N'), 1, 1, PanZUp, WallYUp, CHANGE_SECTORS | CHANGE_WALLS, 0},
    {KEY_LETTER('P'), 0, 0, ParallaxToggle, nullptr, CHANGE_SECTORS, 0},
    {KEY_LETTER('E'), 0, 0, ExpandToggle, nullptr, CHANGE_SECTORS, 0},
    {KEY_LETTER('R'), 0, 0, AlignToggle, nullptr, CHANGE_SECTORS, 0},
    {KEY_NUMPAD_PLUS, 0, 0, Brighter, WallBrighter, CHANGE_SECTORS | CHANGE_WALLS, 0},
    {KEY_NUMPAD_MINUS, 0, 1, Darker, WallDarker, CHANGE_SECTORS | CHANGE_WALLS, 0},
    {KEY_LETTER('O'), 0, 0, nullptr, WallAlignToggle, CHANGE_WALLS, 0},
    {KEY_LETTER('F'), 0, 0, OrientationNext, nullptr, CHANGE_SECTORS, 1},
};

}  // namespace

void App_PickStep() {
    Vector camera;
    Position_PosGet(&camera);
    Vector nearPoint = camera;
    Scene_WorldCoordsGet(Input_MouseXGet(), Input_MouseYGet(), &nearPoint);
    Vector d;
    Vector offset;
    Math_VectorSub(&offset, &nearPoint, &camera);
    Math_VectorNormalise(&d, &offset);

    pick.wall = -1;
    pick.sector = -1;
    Vector hit;
    // A point under the cursor that is no direction from the camera (no projection yet) picks nothing.
    if (d.x != 0.0 || d.y != 0.0 || d.z != 0.0) {
        MoveColl_HitScan(&camera, Sector_CurrentSectorGet(), &d, &hit, &pick.sector, &pick.wall);
        pick.hit = hit;
    }
    pick.kind = pick.wall != -1 ? PICK_WALL : (d.y < 0.0 ? PICK_FLOOR : PICK_CEILING);

    if (Input_LeftDown()) {
        Edit_SectorHighlightSet(pick.sector);
        if (pick.sector != -1) {
            SectorInfo_Show(pick.sector);
            WallInfo_Show(pick.wall != -1 ? pick.wall : Sector_FirstWallGet(pick.sector));
        }
    }
}

void App_PropertyKeysStep() {
    // The keys act at the cursor: only while the view has the pointer (not while typing elsewhere).
    if (Scene_EditModeGet() == 0 && Session_LevelKeysActiveGet()) {
        int s = pick.sector >= 0 && pick.sector < Sector_NumSectorsGet() ? pick.sector : -1;
        int w = pick.wall >= 0 && pick.wall < Wall_NumWallsGet() ? pick.wall : -1;
        int shift = Input_KeyDown(KEY_SHIFT);
        bool previousActed = false;
        // A drawing open in the 2D view holds the free wall slots: the keys are refused, said once
        // at the press of a key (not in every frame it is held).
        bool drawingRefused = false;
        for (const KeyRow& row : keyRows) {
            bool acts = !(row.alternative && previousActed) &&
                        (row.held ? Input_KeyDown(row.key) : Input_KeyPressed(row.key)) != 0;
            if (acts && Model_DrawingOpenGet()) {
                if (!drawingRefused && Input_KeyPressed(row.key)) drawingRefused = Model_DrawingRefuse() != 0;
            } else if (acts) {
                // A held key is one step from press to release (the frame ends it); a press is one.
                Step_Begin(row.held ? STEP_KIND_KEY : STEP_KIND_ACTION, row.key);
                // A key refused at the limit of its field changes nothing and marks nothing.
                int acted = 1;
                if (row.surface != nullptr && pick.kind == PICK_FLOOR) acted = row.surface(s, SECTOR_FLOOR);
                if (row.surface != nullptr && pick.kind == PICK_CEILING) acted = row.surface(s, SECTOR_CEILING);
                if (row.wall != nullptr && pick.kind == PICK_WALL) acted = row.wall(w, shift);
                if (acted && (!row.surfacesOnly || pick.kind == PICK_FLOOR || pick.kind == PICK_CEILING)) {
                    int record = row.changes == CHANGE_SECTORS ? s : (row.changes == CHANGE_WALLS ? w : -1);
                    Step_Changed(row.changes, record, CHANGE_SOURCE_NONE);
                }
                if (!row.held) Step_End();
            }
            previousActed = acts;
        }
    }
}

void App_PickReset() { pick = PickState{-1, -1, PICK_NONE, {0.0, 0.0, 0.0}}; }

int App_PickedSectorGet() { return pick.sector; }
int App_PickedWallGet() { return pick.wall; }
int App_PickKindGet() { return pick.kind; }

int App_PickPointGet(double* x, double* y, double* z) {
    *x = pick.hit.x;
    *y = pick.hit.y;
    *z = pick.hit.z;
    return pick.sector >= 0 ? 1 : 0;
}

void App_PickSet(int sector, int wall, int kind) { pick = PickState{sector, wall, kind, pick.hit}; }

Orientation App_OrientationGet(int index) {
    return index >= 0 && index < ORIENTATION_COUNT ? orientations[index] : Orientation{0, 0, 0};
}

int App_OrientationIndex(int flipZ, int flipX, int swapXZ) {
    int found = ORIENTATION_COUNT;
    for (int i = ORIENTATION_COUNT - 1; i >= 0; i--) {
        const Orientation& o = orientations[i];
        if (o.flipZ == flipZ && o.flipX == flipX && o.swapXZ == swapXZ) found = i;
    }
    return found;
}
