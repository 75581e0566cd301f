// The property keys of the 3D view: a table of rows (key, pressed or held, the floor, ceiling or
// wall action, what it changes), run on what the picking step found under the cursor.
#include "view3d/propertykeys.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/scene.h"
#include "morvane/wall.h"
#include "model/fieldrange.h"
#include "model/history.h"
#include "model/input.h"
#include "model/keyrepeat.h"
#include "model/many.h"
#include "model/model.h"
#include "model/refusal.h"
#include "model/resting.h"
#include "model/selection.h"
#include "model/spriteroom.h"
#include "model/session.h"
#include "model/step.h"
#include "model/window.h"
#include "view3d/picking.h"

namespace {

constexpr int HEIGHT_STEP = 8;  // Insert and Delete
constexpr int SLOPE_STEP = 8;   // [ and ]
constexpr double SPRITE_TURN_STEP = 15.0;       // comma and period, degrees
constexpr double SPRITE_TURN_FINE_STEP = 1.0;   // with Shift
constexpr double FULL_TURN = 360.0;             // degrees

const Orientation orientations[ORIENTATION_COUNT] = {
    {0, 0, 0}, {1, 0, 1}, {1, 1, 0}, {0, 1, 1}, {0, 1, 0}, {1, 1, 1}, {1, 0, 0}, {0, 0, 1},
};

// The record under the pointer while a key acts on it and the selection it belongs to: the
// toggles and the orientation key give every record what they give it (a mixed selection ends
// up all on or all off), so it is acted on last. -1: each record reads its own state.
int leader = -1;

int LeaderOr(int record) { return leader != -1 ? leader : record; }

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
    set(s, get(LeaderOr(s)) == 0 ? 1 : 0);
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
    const int from = LeaderOr(s);
    int i = floor ? PropertyKeys_OrientationIndex(Sector_FloorFlipZGet(from), Sector_FloorFlipXGet(from),
                                                  Sector_FloorSwapXZGet(from))
                  : PropertyKeys_OrientationIndex(Sector_CeilingFlipZGet(from), Sector_CeilingFlipXGet(from),
                                                  Sector_CeilingSwapXZGet(from));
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

// ---- Sprite actions (shift: Shift is held; 1 when the key acted) ----

// Insert and Delete move the sprite up and down by the floor's step, stopping at what the file
// holds, and within its room's floor and ceiling as Sprite Info keeps typed heights; a press
// that would take it out is refused. A height the mapper left outside the room may still step
// back towards it.
int SpriteHeight(int sp, int step) {
    Vector pos = *Sprite_PosGet(sp);
    double next = std::fmin(std::fmax(pos.y + step, FIELD_POS_VERTICAL.min), FIELD_POS_VERTICAL.max);
    // A height already beyond the end it moves towards stays where it is.
    if ((step > 0 && next < pos.y) || (step < 0 && next > pos.y)) next = pos.y;
    if (next == pos.y) {
        Refusal_Say("The sprite height stays at " + std::to_string(static_cast<long long>(pos.y)) +
                    ": a level file holds sprite heights " + FieldRange_DecimalText(FIELD_POS_VERTICAL) + ".");
        return 0;
    }
    const SpriteRoom room = SpriteRoom_Get(Sprite_SectorGet(sp), pos.x, pos.z);
    std::string rule;
    const bool backTowards = (step > 0 && next < room.floor) || (step < 0 && next > room.ceiling);
    if (room.sector != -1 && !backTowards && !SpriteRoom_HeightAdmit(room, next, &rule)) {
        char height[32];
        std::snprintf(height, sizeof height, "%g", pos.y + 0.0);  // + 0.0: a height read as -0 says 0
        Refusal_Say("Sprite " + std::to_string(sp) + " stays at height " + height + ": " + rule + ".");
        return 0;
    }
    pos.y = next;
    Sprite_PosSet(sp, &pos);
    return 1;
}

int SpriteUp(int sp, int) { return SpriteHeight(sp, HEIGHT_STEP); }
int SpriteDown(int sp, int) { return SpriteHeight(sp, -HEIGHT_STEP); }

// Repeat without Shift, the drawing offset with it: each wraps within its byte as the record holds it.
int SpriteX(int sp, int shift, int step) {
    if (shift) {
        Sprite_OffsetXSet(sp, Byte(Sprite_OffsetXGet(sp) + step));
    } else {
        Sprite_RepeatXSet(sp, Byte(Sprite_RepeatXGet(sp) + step));
    }
    return 1;
}

int SpriteY(int sp, int shift, int step) {
    if (shift) {
        Sprite_OffsetYSet(sp, Byte(Sprite_OffsetYGet(sp) + step));
    } else {
        Sprite_RepeatYSet(sp, Byte(Sprite_RepeatYGet(sp) + step));
    }
    return 1;
}

int SpriteXDown(int sp, int shift) { return SpriteX(sp, shift, -1); }
int SpriteXUp(int sp, int shift) { return SpriteX(sp, shift, 1); }
int SpriteYDown(int sp, int shift) { return SpriteY(sp, shift, -1); }
int SpriteYUp(int sp, int shift) { return SpriteY(sp, shift, 1); }

int SpriteShade(int sp, int step) {
    int next = 0;
    int moved = LimitedStep(FIELD_SIGNED_BYTE, Sprite_ShadeGet(sp), step, "sprite shade", &next);
    if (moved) Sprite_ShadeSet(sp, next);
    return moved;
}

int SpriteBrighter(int sp, int) { return SpriteShade(sp, -1); }
int SpriteDarker(int sp, int) { return SpriteShade(sp, 1); }

// The angle turns within one full turn, 0 up to 360 degrees.
int SpriteTurn(int sp, int shift, double sign) {
    double a = std::fmod(Sprite_AngleGet(sp) + sign * (shift ? SPRITE_TURN_FINE_STEP : SPRITE_TURN_STEP), FULL_TURN);
    if (a < 0.0) a += FULL_TURN;
    Sprite_AngleSet(sp, a);
    return 1;
}

int SpriteTurnLeft(int sp, int shift) { return SpriteTurn(sp, shift, -1.0); }
int SpriteTurnRight(int sp, int shift) { return SpriteTurn(sp, shift, 1.0); }
int SpriteFlip(int sp, int) { return Toggle(sp, Sprite_FlipXGet, Sprite_FlipXSet); }
int SpriteBlockingToggle(int sp, int) { return Toggle(sp, Sprite_BlockingGet, Sprite_BlockingSet); }

// ---- Properties copied between surfaces (C copies, V pastes) ----

// How a surface is textured. Textures, palette and shade pass between every kind; repeats
// between walls and sprites; texture panning between floors, ceilings and walls; a sprite's
// drawing offsets (what its J, K, U and N move with Shift) only to another sprite.
constexpr int LOOK_PANNING = 1;  // panX, panY are a texture's panning
constexpr int LOOK_OFFSETS = 2;  // panX, panY are a sprite's drawing offsets

struct Look {
    int kind;           // PICK_FLOOR .. PICK_SPRITE; PICK_NONE while nothing is copied
    int index;          // the sector, wall or sprite it came from
    int texture;        // the main tile (a wall's upper and solid piece)
    int palette;
    int shade;
    int hasRepeat;      // repeatX, repeatY hold a wall's or sprite's repeats
    int repeatX, repeatY;
    int panningKind;    // LOOK_PANNING or LOOK_OFFSETS
    int panX, panY;
    int textureBottom, paletteBottom, textureMask;  // a wall's other pieces (kind PICK_WALL)
};

Look copied = {};

Look LookGet(int kind, int s, int w, int sp) {
    Look look = {};
    look.kind = kind;
    if (kind == PICK_FLOOR || kind == PICK_CEILING) {
        bool floor = kind == PICK_FLOOR;
        look.index = s;
        look.texture = floor ? Sector_FloorTextureGet(s) : Sector_CeilingTextureGet(s);
        look.palette = floor ? Sector_FloorPaletteGet(s) : Sector_CeilingPaletteGet(s);
        look.shade = floor ? Sector_FloorShadeGet(s) : Sector_CeilingShadeGet(s);
        look.panningKind = LOOK_PANNING;
        look.panX = floor ? Sector_FloorPanningXGet(s) : Sector_CeilingPanningXGet(s);
        look.panY = floor ? Sector_FloorPanningZGet(s) : Sector_CeilingPanningZGet(s);
    } else if (kind == PICK_WALL) {
        look.index = w;
        look.texture = Wall_TextureTopGet(w);
        look.palette = Wall_PaletteTopGet(w);
        look.shade = Wall_ShadeGet(w);
        look.hasRepeat = 1;
        look.repeatX = Wall_RepeatXGet(w);
        look.repeatY = Wall_RepeatYGet(w);
        look.panningKind = LOOK_PANNING;
        look.panX = Wall_PanningXGet(w);
        look.panY = Wall_PanningYGet(w);
        look.textureBottom = Wall_TextureBottomGet(w);
        look.paletteBottom = Wall_PaletteBottomGet(w);
        look.textureMask = Wall_TextureMaskGet(w);
    } else {
        look.index = sp;
        look.texture = Sprite_TextureGet(sp);
        look.palette = Sprite_PaletteGet(sp);
        look.shade = Sprite_ShadeGet(sp);
        look.hasRepeat = 1;
        look.repeatX = Sprite_RepeatXGet(sp);
        look.repeatY = Sprite_RepeatYGet(sp);
        look.panningKind = LOOK_OFFSETS;
        look.panX = Sprite_OffsetXGet(sp);
        look.panY = Sprite_OffsetYGet(sp);
    }
    return look;
}

// Sets what differs, so a record is rebuilt only when it changes.
void Put(int index, int value, int (*get)(int), void (*set)(int, int)) {
    if (get(index) != value) set(index, value);
}

void PutByte(int index, int value, unsigned char (*get)(int), void (*set)(int, unsigned char)) {
    if (get(index) != value) set(index, static_cast<unsigned char>(value));
}

// The part of `from` the target takes, written onto it (the target's kind in look.kind).
void LookPut(const Look& target, const Look& from) {
    int i = target.index;
    bool panning = from.panningKind == target.panningKind;
    if (target.kind == PICK_FLOOR || target.kind == PICK_CEILING) {
        bool floor = target.kind == PICK_FLOOR;
        Put(i, from.texture, floor ? Sector_FloorTextureGet : Sector_CeilingTextureGet,
            floor ? Sector_FloorTextureSet : Sector_CeilingTextureSet);
        Put(i, from.palette, floor ? Sector_FloorPaletteGet : Sector_CeilingPaletteGet,
            floor ? Sector_FloorPaletteSet : Sector_CeilingPaletteSet);
        Put(i, from.shade, floor ? Sector_FloorShadeGet : Sector_CeilingShadeGet,
            floor ? Sector_FloorShadeSet : Sector_CeilingShadeSet);
        if (panning) {
            PutByte(i, from.panX, floor ? Sector_FloorPanningXGet : Sector_CeilingPanningXGet,
                    floor ? Sector_FloorPanningXSet : Sector_CeilingPanningXSet);
            PutByte(i, from.panY, floor ? Sector_FloorPanningZGet : Sector_CeilingPanningZGet,
                    floor ? Sector_FloorPanningZSet : Sector_CeilingPanningZSet);
        }
    } else if (target.kind == PICK_WALL) {
        Put(i, from.texture, Wall_TextureTopGet, Wall_TextureTopSet);
        Put(i, from.palette, Wall_PaletteTopGet, Wall_PaletteTopSet);
        Put(i, from.shade, Wall_ShadeGet, Wall_ShadeSet);
        if (from.kind == PICK_WALL) {
            Put(i, from.textureBottom, Wall_TextureBottomGet, Wall_TextureBottomSet);
            Put(i, from.paletteBottom, Wall_PaletteBottomGet, Wall_PaletteBottomSet);
            Put(i, from.textureMask, Wall_TextureMaskGet, Wall_TextureMaskSet);
        }
        if (from.hasRepeat) {
            PutByte(i, from.repeatX, Wall_RepeatXGet, Wall_RepeatXSet);
            PutByte(i, from.repeatY, Wall_RepeatYGet, Wall_RepeatYSet);
        }
        if (panning) {
            PutByte(i, from.panX, Wall_PanningXGet, Wall_PanningXSet);
            PutByte(i, from.panY, Wall_PanningYGet, Wall_PanningYSet);
        }
    } else {
        Put(i, from.texture, Sprite_TextureGet, Sprite_TextureSet);
        Put(i, from.palette, Sprite_PaletteGet, Sprite_PaletteSet);
        Put(i, from.shade, Sprite_ShadeGet, Sprite_ShadeSet);
        if (from.hasRepeat) {
            Put(i, from.repeatX, Sprite_RepeatXGet, Sprite_RepeatXSet);
            Put(i, from.repeatY, Sprite_RepeatYGet, Sprite_RepeatYSet);
        }
        if (panning) {
            Put(i, from.panX, Sprite_OffsetXGet, Sprite_OffsetXSet);
            Put(i, from.panY, Sprite_OffsetYGet, Sprite_OffsetYSet);
        }
    }
}

bool LookSame(const Look& a, const Look& b) {
    return a.texture == b.texture && a.palette == b.palette && a.shade == b.shade && a.repeatX == b.repeatX &&
           a.repeatY == b.repeatY && a.panX == b.panX && a.panY == b.panY && a.textureBottom == b.textureBottom &&
           a.paletteBottom == b.paletteBottom && a.textureMask == b.textureMask;
}

// "floor of sector 3", "wall 17", "sprite 5".
std::string LookName(const Look& look) {
    std::string index = std::to_string(look.index);
    if (look.kind == PICK_FLOOR) return "floor of sector " + index;
    if (look.kind == PICK_CEILING) return "ceiling of sector " + index;
    if (look.kind == PICK_WALL) return "wall " + index;
    return "sprite " + index;
}

// The picked record as a target of C and V: 1 when there is one (its kind and index in *look).
int LookTargetGet(int s, int w, int sp, Look* look) {
    int kind = Pick_KindGet();
    int ok = (kind == PICK_FLOOR || kind == PICK_CEILING) ? s != -1 : (kind == PICK_WALL ? w != -1 : sp != -1);
    if (ok && kind != PICK_NONE) *look = LookGet(kind, s, w, sp);
    return ok && kind != PICK_NONE ? 1 : 0;
}

void LookCopy(int s, int w, int sp) {
    Look look = {};
    if (!LookTargetGet(s, w, sp, &look)) {
        Refusal_Say("Nothing is under the pointer to copy from: point at a floor, ceiling, wall or sprite.");
        return;
    }
    copied = look;
    std::string text = "Copied from " + LookName(look) + ": tile " + std::to_string(look.texture) + ", shade " +
                       std::to_string(look.shade) + ", palette " + std::to_string(look.palette);
    if (look.hasRepeat) text += ", repeat " + std::to_string(look.repeatX) + " x " + std::to_string(look.repeatY);
    text += std::string(look.panningKind == LOOK_OFFSETS ? ", offsets " : ", panning ") + std::to_string(look.panX) +
            ", " + std::to_string(look.panY);
    Window_StatusSet(STATUS_FIELD_MESSAGE, text + ".");
}

// V pastes onto the record under the pointer and onto every selected record of its kind (the
// selected sectors' floors for a floor, their ceilings for a ceiling, walls, sprites).
void LookPaste(int s, int w, int sp) {
    Look target = {};
    if (copied.kind == PICK_NONE) {
        Refusal_Say("Nothing has been copied yet: C copies the look of what is under the pointer.");
    } else if (!LookTargetGet(s, w, sp, &target)) {
        Refusal_Say("Nothing is under the pointer to paste onto: point at a floor, ceiling, wall or sprite.");
    } else if (Model_DrawingRefuse() == 0) {
        const int selectKind = target.kind == PICK_WALL ? SELECT_WALL : (target.kind == PICK_SPRITE ? SELECT_SPRITE : SELECT_SECTOR);
        std::vector<int> records;
        Many_AndSelectionGet(selectKind, target.index, &records);
        Step_Begin(STEP_KIND_ACTION, KEY_LETTER('V'));
        int changed = 0;
        for (int record : records) {
            Look before = LookGet(target.kind, record, record, record);
            LookPut(before, copied);
            if (!LookSame(LookGet(target.kind, record, record, record), before)) changed++;
        }
        if (changed > 0) {
            int kinds = target.kind == PICK_WALL ? CHANGE_WALLS : (target.kind == PICK_SPRITE ? CHANGE_SPRITES : CHANGE_SECTORS);
            Step_Changed(kinds, records.size() == 1 ? target.index : -1, CHANGE_SOURCE_NONE);
        }
        Step_End();
        std::string onto = LookName(target);
        if (records.size() > 1) onto += " and " + std::to_string(records.size() - 1) + " selected";
        Window_StatusSet(STATUS_FIELD_MESSAGE, "Pasted the look of " + LookName(copied) + " onto " + onto + ".");
    }
}

// ---- The key table ----

struct KeyRow {
    int key;
    int held;                                     // 1: repeats while down (KeyRepeat_Steps); 0: once, in the frame it went down
    int alternative;                              // 1: tested only when the row above did not act
    int (*surface)(int sector, SECTOR_TYPE side);  // floor and ceiling picks, or null; 0 when refused
    int (*wall)(int wall, int shift);            // wall picks, or null; 0 when refused
    int (*sprite)(int sprite, int shift);        // sprite picks, or null (nothing happens then); 0 when refused
    int changes;                                  // what an action changes (CHANGE_ bits, announced)
    int afterwards;                               // when the changes are announced: AFTER_...
    const char* what;                             // what it does, for the Keys window
};

// A sprite pick announces a change only where the row has a sprite action and it acted.
constexpr int AFTER_ALWAYS = 0;    // whenever the key fires, even with no action for the pick
constexpr int AFTER_SURFACES = 1;  // for floor and ceiling picks only
constexpr int AFTER_ACTION = 2;    // only where the pick has an action and it acted

const KeyRow keyRows[] = {
    {KEY_INSERT, 0, 0, HeightUp, nullptr, SpriteUp, CHANGE_SECTORS, 0, "floor or ceiling under the pointer: height up by 8; sprite: up"},
    {KEY_DELETE, 0, 1, HeightDown, nullptr, SpriteDown, CHANGE_SECTORS, 0, "floor or ceiling: height down by 8; sprite: down"},
    {KEY_BRACKET_OPEN, 0, 0, SlopeDown, nullptr, nullptr, CHANGE_SECTORS, 0, "floor or ceiling: slope down by 8"},
    {KEY_BRACKET_CLOSE, 0, 1, SlopeUp, nullptr, nullptr, CHANGE_SECTORS, 0, "floor or ceiling: slope up by 8"},
    {KEY_LETTER('J'), 1, 0, PanXDown, WallXDown, SpriteXDown, CHANGE_SECTORS | CHANGE_WALLS, 0, "held: texture panning x down; wall: horizontal repeat down (Shift: panning); sprite: horizontal repeat down (Shift: offset)"},
    {KEY_LETTER('K'), 1, 1, PanXUp, WallXUp, SpriteXUp, CHANGE_SECTORS | CHANGE_WALLS, 0, "held: texture panning x up; wall: horizontal repeat up (Shift: panning); sprite: horizontal repeat up (Shift: offset)"},
    {KEY_LETTER('U'), 1, 0, PanZDown, WallYDown, SpriteYDown, CHANGE_SECTORS | CHANGE_WALLS, 0, "held: texture panning z down; wall: vertical repeat down (Shift: panning); sprite: vertical repeat down (Shift: offset)"},
    {KEY_LETTER('N'), 1, 1, PanZUp, WallYUp, SpriteYUp, CHANGE_SECTORS | CHANGE_WALLS, 0, "held: texture panning z up; wall: vertical repeat up (Shift: panning); sprite: vertical repeat up (Shift: offset)"},
    {KEY_LETTER('P'), 0, 0, ParallaxToggle, nullptr, nullptr, CHANGE_SECTORS, 0, "floor or ceiling: parallax (sky) on or off"},
    {KEY_LETTER('E'), 0, 0, ExpandToggle, nullptr, nullptr, CHANGE_SECTORS, 0, "floor or ceiling: expand on or off"},
    {KEY_LETTER('R'), 0, 0, AlignToggle, nullptr, nullptr, CHANGE_SECTORS, 0, "floor or ceiling: align to the first wall on or off"},
    {KEY_NUMPAD_PLUS, 0, 0, Brighter, WallBrighter, SpriteBrighter, CHANGE_SECTORS | CHANGE_WALLS, 0, "floor, ceiling, wall or sprite: brighter"},
    {KEY_NUMPAD_MINUS, 0, 1, Darker, WallDarker, SpriteDarker, CHANGE_SECTORS | CHANGE_WALLS, 0, "floor, ceiling, wall or sprite: darker"},
    {KEY_LETTER('O'), 0, 0, nullptr, WallAlignToggle, nullptr, CHANGE_WALLS, 0, "wall: align to bottom on or off"},
    {KEY_LETTER('F'), 0, 0, OrientationNext, nullptr, SpriteFlip, CHANGE_SECTORS, AFTER_SURFACES, "floor or ceiling: turn the texture (the next of eight orientations); sprite: flip"},
    {KEY_COMMA, 0, 0, nullptr, nullptr, SpriteTurnLeft, 0, AFTER_ACTION, "sprite: turn left"},
    {KEY_PERIOD, 0, 1, nullptr, nullptr, SpriteTurnRight, 0, AFTER_ACTION, "sprite: turn right"},
    {KEY_LETTER('B'), 0, 0, nullptr, nullptr, SpriteBlockingToggle, 0, AFTER_ACTION, "sprite: blocking on or off"},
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
        const int pickSprite = Pick_SpriteGet();
        int sp = pickKind == PICK_SPRITE && pickSprite >= 0 && pickSprite < MAX_SPRITES &&
                         Sprite_SectorGet(pickSprite) != MAX_SECTORS
                     ? pickSprite
                     : -1;
        int shift = Input_KeyDown(KEY_SHIFT);
        // The record under the pointer, and with it the selection of its kind when it is selected;
        // it comes last (see leader).
        const int targetRecord = pickKind == PICK_WALL ? w : (pickKind == PICK_SPRITE ? sp : s);
        const int selectKind = pickKind == PICK_WALL ? SELECT_WALL : (pickKind == PICK_SPRITE ? SELECT_SPRITE : SELECT_SECTOR);
        std::vector<int> targets;
        Many_WithSelectionGet(selectKind, targetRecord, &targets);
        if (targets.empty()) targets.push_back(targetRecord);  // the actions take -1 as nothing picked
        for (size_t i = 0; i + 1 < targets.size(); i++) {
            if (targets[i] == targetRecord) std::swap(targets[i], targets[i + 1]);
        }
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
            // Over a sprite a key without a sprite action does nothing at all.
            bool forSprite = pickKind != PICK_SPRITE || (row.sprite != nullptr && sp != -1);
            if (!acts || !forSprite) steps = 0;
            if (acts && forSprite && Model_DrawingOpenGet()) {
                if (!drawingRefused && pressed) drawingRefused = Model_DrawingRefuse() != 0;
            } else if (steps > 0) {
                // A held key is one step from press to release (the frame ends it); a press is one.
                Step_Begin(row.held ? STEP_KIND_KEY : STEP_KIND_ACTION, row.key);
                for (int i = 0; i < steps; i++) {
                    // A key refused at the limit of its field changes nothing and marks nothing;
                    // over a selection it changes none of the records when one of them refuses.
                    int acted = 1;
                    leader = targetRecord;
                    if (row.surface != nullptr && pickKind == PICK_FLOOR) {
                        acted = Many_Apply(targets, [&row](int r) { return row.surface(r, SECTOR_FLOOR); });
                    }
                    if (row.surface != nullptr && pickKind == PICK_CEILING) {
                        acted = Many_Apply(targets, [&row](int r) { return row.surface(r, SECTOR_CEILING); });
                    }
                    if (row.wall != nullptr && pickKind == PICK_WALL) {
                        acted = Many_Apply(targets, [&row, shift](int r) { return row.wall(r, shift); });
                    }
                    bool surfacePick = pickKind == PICK_FLOOR || pickKind == PICK_CEILING;
                    bool hasAction =
                        (row.surface != nullptr && surfacePick) || (row.wall != nullptr && pickKind == PICK_WALL);
                    const int one = targets.size() == 1 ? targetRecord : -1;
                    if (pickKind == PICK_SPRITE) {
                        acted = Many_Apply(targets, [&row, shift](int r) { return row.sprite(r, shift); });
                        if (acted) Step_Changed(CHANGE_SPRITES, one, CHANGE_SOURCE_NONE);
                    } else if (acted && (row.afterwards == AFTER_ALWAYS ||
                                         (row.afterwards == AFTER_SURFACES && surfacePick) ||
                                         (row.afterwards == AFTER_ACTION && hasAction))) {
                        int record = row.changes == CHANGE_SECTORS ? (surfacePick ? one : s)
                                     : (row.changes == CHANGE_WALLS ? (pickKind == PICK_WALL ? one : w) : -1);
                        Step_Changed(row.changes, record, CHANGE_SOURCE_NONE);
                    }
                    leader = -1;
                }
                if (!row.held) Step_End();
            }
            previousActed = acts;
        }
        if (Input_KeyPressed(KEY_LETTER('C'))) LookCopy(s, w, sp);
        if (Input_KeyPressed(KEY_LETTER('V'))) LookPaste(s, w, sp);
    }
}

void PropertyKeys_CopiedForget() { copied = Look{}; }

int PropertyKeys_HelpGet(int row, int* key, const char** what) {
    const int count = static_cast<int>(sizeof keyRows / sizeof keyRows[0]);
    const int found = row >= 0 && row < count ? 1 : 0;
    if (found) {
        *key = keyRows[row].key;
        *what = keyRows[row].what;
    }
    return found;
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
