// The property keys of the 3D view: a table of rows (key, pressed or held, the floor, ceiling or
// wall action, what it changes), run on what the picking step found under the cursor.
#include "view3d/propertykeys.h"

#include <string>

#include "morvane/sector.h"
#include "morvane/scene.h"
#include "morvane/wall.h"
#include "model/fieldrange.h"
#include "model/history.h"
#include "model/input.h"
#include "model/keyrepeat.h"
#include "model/model.h"
#include "model/refusal.h"
#include "model/resting.h"
#include "model/session.h"
#include "model/step.h"
#include "view3d/picking.h"

namespace {

constexpr int HEIGHT_STEP = 8;  // Insert and Delete
constexpr int SLOPE_STEP = 8;   // [ and ]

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
    int i = floor ? PropertyKeys_OrientationIndex(Sector_FloorFlipZGet(s), Sector_FloorFlipXGet(s), Sector_FloorSwapXZGet(s))
                  : PropertyKeys_OrientationIndex(Sector_CeilingFlipZGet(s), Sector_CeilingFlipXGet(s),
                                         Sector_CeilingSwapXZGet(s));
    Orientation next = PropertyKeys_OrientationGet((i + 1) % ORIENTATION_COUNT);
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
    int held;                                     // 1: repeats while down (KeyRepeat_Steps); 0: once, in the frame it went down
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

void PropertyKeys_Step() {
    // The keys act at the cursor: only while the view has the pointer (not while typing elsewhere).
    if (Scene_EditModeGet() == 0 && Session_LevelKeysActiveGet()) {
        const int pickSector = Pick_SectorGet();
        const int pickWall = Pick_WallGet();
        const int pickKind = Pick_KindGet();
        int s = pickSector >= 0 && pickSector < Sector_NumSectorsGet() ? pickSector : -1;
        int w = pickWall >= 0 && pickWall < Wall_NumWallsGet() ? pickWall : -1;
        int shift = Input_KeyDown(KEY_SHIFT);
        bool previousActed = false;
        // A drawing open in the 2D view holds the free wall slots: the keys are refused, said once
        // at the press of a key (not in every frame it is held).
        bool drawingRefused = false;
        for (const KeyRow& row : keyRows) {
            // A held key counts as acting from its press to its release (the alternative row
            // below it waits), and takes the steps its repeat gives in this frame.
            const int pressed = Input_KeyPressed(row.key) != 0;
            const int down = Input_KeyDown(row.key) != 0;
            int steps = row.held ? KeyRepeat_Steps(row.key, pressed, down, Session_FrameTimeGet()) : pressed;
            bool acts = !(row.alternative && previousActed) && (row.held ? down || pressed : pressed);
            if (!acts) steps = 0;
            if (acts && Model_DrawingOpenGet()) {
                if (!drawingRefused && pressed) drawingRefused = Model_DrawingRefuse() != 0;
            } else if (steps > 0) {
                // A held key is one step from press to release (the frame ends it); a press is one.
                Step_Begin(row.held ? STEP_KIND_KEY : STEP_KIND_ACTION, row.key);
                for (int i = 0; i < steps; i++) {
                    // A key refused at the limit of its field changes nothing and marks nothing.
                    int acted = 1;
                    if (row.surface != nullptr && pickKind == PICK_FLOOR) acted = row.surface(s, SECTOR_FLOOR);
                    if (row.surface != nullptr && pickKind == PICK_CEILING) acted = row.surface(s, SECTOR_CEILING);
                    if (row.wall != nullptr && pickKind == PICK_WALL) acted = row.wall(w, shift);
                    if (acted && (!row.surfacesOnly || pickKind == PICK_FLOOR || pickKind == PICK_CEILING)) {
                        int record = row.changes == CHANGE_SECTORS ? s : (row.changes == CHANGE_WALLS ? w : -1);
                        Step_Changed(row.changes, record, CHANGE_SOURCE_NONE);
                    }
                }
                if (!row.held) Step_End();
            }
            previousActed = acts;
        }
    }
}

Orientation PropertyKeys_OrientationGet(int index) {
    return index >= 0 && index < ORIENTATION_COUNT ? orientations[index] : Orientation{0, 0, 0};
}

int PropertyKeys_OrientationIndex(int flipZ, int flipX, int swapXZ) {
    int found = ORIENTATION_COUNT;
    for (int i = ORIENTATION_COUNT - 1; i >= 0; i--) {
        const Orientation& o = orientations[i];
        if (o.flipZ == flipZ && o.flipX == flipX && o.swapXZ == swapXZ) found = i;
    }
    return found;
}
