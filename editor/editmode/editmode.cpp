// The edit mode's frame: the cursor becomes a world point, the moving end of a drawing follows
// it, the zoom keys apply, the view is drawn with the pending walls, then the mouse (pick, drag,
// select, pan) and the keys (point edits here, structural edits in drawing.cpp and joining.cpp)
// are handled, and last the camera walks and turns with the arrow keys.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "model/infowindows.h"
#include "editmode/editmode.h"
#include "editmode/paste.h"
#include "editmode/editmode_internal.h"
#include "morvane/edit.h"
#include "morvane/mapcheck.h"
#include "morvane/movecoll.h"
#include "morvane/position.h"
#include "morvane/scene.h"
#include "morvane/snapshot.h"
#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/wall.h"
#include "model/session.h"
#include "model/step.h"
#include "model/surfacepick.h"
#include "model/input.h"
#include "model/model.h"
#include "model/picks.h"
#include "model/refusal.h"
#include "model/selection.h"
#include "model/history.h"
#include "model/window.h"
#include "view3d/navigation.h"

namespace {

constexpr double ZOOM_STEP = 0.015625;           // Page Up / Page Down change the zoom by 1/64 per frame
constexpr double WHEEL_ZOOM_FACTOR = 1.25;       // one notch of the wheel zooms in or out by this much
constexpr double POINT_EDIT_REACH_PIXELS = 8.0;  // Insert and Delete act on a wall this close to the cursor
constexpr int SPRITE_NEW_REPEAT = 64;            // size of a sprite inserted with S
constexpr const char* CAPTION = "Morvane";
constexpr const char* DRAG_OPEN_REASON = "A point or sprite is being dragged: release the mouse button, then draw.";

// Nothing picked, drawn or joined.
EditModeState StateInitial() {
    EditModeState initial = {};
    initial.pickedItem = -1;
    initial.savedWallCount = -1;
    initial.drawingEnd = -1;
    initial.touchedWall = -1;
    initial.splitSector = -1;
    initial.splitStartWall = -1;
    initial.splitEndWall = -1;
    initial.joinFirst = -1;
    initial.joinSecond = -1;
    return initial;
}

EditModeState state = StateInitial();

// The edit mode is the only one that draws: the model asks it whether a drawing is open. Handed in
// as the program (or a test) starts, before any edit can run.
[[maybe_unused]] const int drawingQueryHandedIn = (Model_DrawingQuerySet(EditMode_Drawing), 1);

// Before a structural edit: which sprite slots in use were filed under a sector that keeps them
// (inside it, or within the filing tolerance of its walls).
bool spriteKeptBefore[MAX_SPRITES];
bool spritesNoted;  // spriteKeptBefore holds the state before the edit under way

void SpritesNote() {
    for (int k = 0; k < MAX_SPRITES; ++k) {
        const Vector* pos = Sprite_PosGet(k);
        spriteKeptBefore[k] = Sprite_SectorKeeps(Sprite_SectorGet(k), pos->x, pos->z) != 0;
    }
    spritesNoted = true;
}

// The level before a structural edit, kept so that an edit whose result would leave the level
// worse can be taken back whole. A point drag keeps the level of its press until its release.
struct EditGuard {
    std::unique_ptr<WorldSnapshot> before;   // the level before the edit under way
    std::unique_ptr<WorldSnapshot> pressed;  // the level when a point drag's button went down
    int pressTaken;                          // `pressed` holds the level before the drag under way
    int useNext;                             // the next EditMode_CheckBefore keeps `before` as it is
    int weakBefore;                          // weak loops (EditMode_WeakLoopsCount) in `before`
    int weakPressed;                         // and in `pressed`
    int modifiedBefore;                      // the modified flag with `before`
    int modifiedPressed;                     // and with `pressed`
    // The level checker's content keys of `before` and `pressed` (sorted, MAPCHECK_MAX_KEYS each),
    // so a crossing, an overlap or a loop of no area the edit adds is told from one already there.
    std::unique_ptr<uint64_t[]> keysBefore;
    std::unique_ptr<uint64_t[]> keysPressed;
    int keyCountBefore;
    int keyCountPressed;
};

EditGuard guard;

void GuardTake(std::unique_ptr<WorldSnapshot>* into, int* weak, int* modified, std::unique_ptr<uint64_t[]>* keys,
               int* keyCount) {
    if (!*into) into->reset(new WorldSnapshot);
    if (!*keys) keys->reset(new uint64_t[MAPCHECK_MAX_KEYS]);
    Snapshot_Take(into->get());
    *weak = EditMode_WeakLoopsCount();
    *modified = Model_ModifiedGet();
    MapCheck_World();
    *keyCount = MapCheck_KeysGet(keys->get(), MAPCHECK_MAX_KEYS);
}

// At a point drag's release: the level of its press is the level before the edit.
void GuardPressedUse() {
    if (guard.pressTaken) {
        guard.before.swap(guard.pressed);
        guard.keysBefore.swap(guard.keysPressed);
        guard.weakBefore = guard.weakPressed;
        guard.modifiedBefore = guard.modifiedPressed;
        guard.keyCountBefore = guard.keyCountPressed;
        guard.useNext = 1;
    }
    guard.pressTaken = 0;
}

// Why the level after an edit is worse than the level before it, "" when it is not: a loop of
// fewer than three walls or of no area, or a crossing, an overlap or a loop on one line the
// level checker did not find before. `what` names the edit ("Deleting a point").
std::string GuardRefusal(const std::string& what) {
    std::string why;
    if (EditMode_WeakLoopsCount() > guard.weakBefore) {
        why = what + " would leave a sector or a hole of fewer than three walls or of no area, so it was not done.";
    } else {
        MapCheck_World();
        int found = MapCheck_NewShapeGet(guard.keysBefore.get(), guard.keyCountBefore);
        const MapCheckFinding* finding = MapCheck_FindingGet(found);
        if (finding != nullptr) {
            why = what + " would leave a level where " + finding->message + ", so it was not done.";
        }
    }
    return why;
}

int WallInStore(int wall) { return wall >= 0 && wall < MAX_WALLS; }

// Distance from (x, z) to the wall's segment, in world units.
double WallDistance(int wall, double x, double z) {
    double ax = Wall_PointXGet(wall);
    double az = Wall_PointZGet(wall);
    int next = Wall_NextPointGet(wall);
    double bx = WallInStore(next) ? Wall_PointXGet(next) : ax;
    double bz = WallInStore(next) ? Wall_PointZGet(next) : az;
    double dx = bx - ax;
    double dz = bz - az;
    double length2 = dx * dx + dz * dz;
    double t = 0.0;
    if (length2 > 0.0) t = ((x - ax) * dx + (z - az) * dz) / length2;
    if (t < 0.0) t = 0.0;
    if (t > 1.0) t = 1.0;
    return std::hypot(x - (ax + t * dx), z - (az + t * dz));
}

// The wall under the cursor for Insert and Delete: the picked wall line, if the cursor is
// within a few pixels of it; -1 otherwise.
int PointEditWallGet(double x, double z) {
    int wall = Edit_GetLineHighlight(x, z);
    if (wall != -1 && WallDistance(wall, x, z) > POINT_EDIT_REACH_PIXELS / Edit_ScaleGet()) wall = -1;
    return wall;
}

// A sector index after sector `deleted` was removed: -1 for the deleted one, one lower above it.
int SectorIndexFollow(int sector, int deleted) {
    int result = sector;
    if (sector == deleted) {
        result = -1;
    } else if (sector > deleted) {
        result = sector - 1;
    }
    return result;
}

// Removes zero-length walls, then re-links and re-measures every wall that starts or ends at P.
// NOTE: callers wrap this in the storage check and forget their indices if walls went away.
// Returns 1 when points were deleted (walls and perhaps sectors renumbered).
int PointCleanUp(double px, double pz) {
    int deleted = 0;
    for (int i = Wall_NumWallsGet() - 1; i >= 0; --i) {
        // A deletion can also remove a whole sector below i; continue below what is left.
        if (i >= Wall_NumWallsGet()) i = Wall_NumWallsGet() - 1;
        if (i < 0) break;
        int next = Wall_NextPointGet(i);
        if (WallInStore(next) && EditMode_SamePoint(i, next)) {
            Edit_DeletePoint(i);
            Step_Changed(CHANGE_SECTORS | CHANGE_WALLS, -1, CHANGE_SOURCE_NONE);
            deleted = 1;
            // A loop that vanished may have taken its sector along: follow each deletion.
            int sectors[MAX_SECTORS];
            int count = Edit_DeletedSectorsGet(sectors, MAX_SECTORS);
            for (int k = 0; k < count; ++k) EditMode_IndicesForget(sectors[k]);
        }
    }
    for (int i = 0; i < Wall_NumWallsGet(); ++i) {
        int next = Wall_NextPointGet(i);
        if (EditMode_PointIs(i, px, pz) || (WallInStore(next) && EditMode_PointIs(next, px, pz))) {
            Edit_CheckSectorPointer(i, Wall_SectorGet(i));
            Edit_FixRepeats(i);
            Step_Changed(CHANGE_WALLS, i, CHANGE_SOURCE_NONE);
        }
    }
    return deleted;
}

// The clean-up after a drag or Delete, with the storage check and the index upkeep around it.
void PointCleanUpChecked(int soundBefore, double px, double pz, const char* edit) {
    if (PointCleanUp(px, pz)) EditMode_IndicesForget(-1);
    EditMode_CheckAfter(soundBefore, edit);
}

// ---- Mouse ----

void SelectionShow(double x, double z) {
    int sector = Sector_CurrentSectorGet();
    MoveColl_SectorUpdate(x, z, &sector);
    Edit_SectorHighlightSet(sector);
    int wall = Edit_GetLineHighlight(x, z);
    Picks_Set(PICKED_SECTOR | PICKED_WALL, sector, wall, -1);
    Edit_WallHighlightSet(wall);
    if (wall != -1) {
        SurfacePick_Set(SURFACE_WALL, wall);
    } else {
        SurfacePick_Set(SURFACE_FLOOR, sector);
    }
}

// The wheel zooms towards the pointer: the world point (x, z) under it, viewX, viewY pixels from
// the view's centre, stays under it (as far as the view's centre may go: the editable area).
void WheelZoom(int notches, int viewX, int viewY, double x, double z) {
    Edit_ScaleSet(Edit_ScaleGet() * std::pow(WHEEL_ZOOM_FACTOR, notches));
    const double scale = Edit_ScaleGet();
    double minX, minZ, maxX, maxZ;
    Edit_AreaGet(&minX, &minZ, &maxX, &maxZ);
    const double centreX = std::fmin(std::fmax(x - viewX / scale, minX), maxX);
    const double centreZ = std::fmin(std::fmax(z - viewY / scale, minZ), maxZ);
    Position_PosXSet(centreX);
    Position_PosZSet(centreZ);
    int sector = Sector_CurrentSectorGet();
    MoveColl_SectorUpdate(centreX, centreZ, &sector);
    Sector_CurrentSectorSet(sector);
}

// Right button: the view's centre follows the mouse. Where the cursor can be moved, the centre
// jumps to the point under the cursor and the cursor goes back to the drawing area's centre;
// once a move is refused (until the next reset), the centre moves by the cursor's motion since
// the previous frame instead. The cursor is moved back only when the frame saw it away from the
// centre: moved back while still there, it would be pulled away from where the user has just
// moved it, before the program has seen that motion, and the motion would be lost.
void Pan(double x, double z) {
    int mouseX = Input_MouseXGet();
    int mouseY = Input_MouseYGet();
    double targetX = x;
    double targetZ = z;
    if (state.panWarpRefused) {
        targetX = Position_PosXGet();
        targetZ = Position_PosZGet();
        if (state.panActive) Edit_GetPoint(mouseX - state.panLastX, mouseY - state.panLastY, &targetX, &targetZ);
    }
    // The view's centre stays in the editable area.
    double minX, minZ, maxX, maxZ;
    Edit_AreaGet(&minX, &minZ, &maxX, &maxZ);
    targetX = std::fmin(std::fmax(targetX, minX), maxX);
    targetZ = std::fmin(std::fmax(targetZ, minZ), maxZ);
    Position_PosXSet(targetX);
    Position_PosZSet(targetZ);
    int sector = Sector_CurrentSectorGet();
    MoveColl_SectorUpdate(targetX, targetZ, &sector);
    Sector_CurrentSectorSet(sector);

    state.panLastX = mouseX;
    state.panLastY = mouseY;
    SceneRect view;
    Scene_ViewportGet(&view);
    if (!state.panWarpRefused && (mouseX != view.right >> 1 || mouseY != view.top >> 1)) {
        Input_MouseSet(view.right >> 1, view.top >> 1);
        if (Input_MouseWarped()) {
            state.panLastX = Input_MouseXGet();
            state.panLastY = Input_MouseYGet();
        } else {
            state.panWarpRefused = 1;
        }
    }
    state.panActive = 1;
}

// ---- Keys: point edits ----

void PointInsert(double* x, double* z) {
    int wall = PointEditWallGet(*x, *z);
    if (wall != -1) {
        Edit_AdjustPoint(x, z);
        // A point on one of the wall's own ends would only make a wall of no length.
        int next = Wall_NextPointGet(wall);
        int onEnd = EditMode_PointIs(wall, *x, *z) || (WallInStore(next) && EditMode_PointIs(next, *x, *z));
        int needed = Wall_NextWallGet(wall) != -1 ? 2 : 1;
        if (!onEnd && !EditMode_AreaRefuse(*x, *z) && EditMode_RoomCheck(needed, 0)) {
            int sound = EditMode_CheckBefore();
            if (Edit_InsertPoint(wall, *x, *z)) {
                Step_Changed(CHANGE_SECTORS | CHANGE_WALLS, -1, CHANGE_SOURCE_NONE);
                EditMode_IndicesForget(-1);
            } else {
                Refusal_Say("This wall cannot be split: it belongs to no sector.");
            }
            EditMode_CheckAfter(sound, "inserting a point");
        }
    }
}

// Walls of the loop holding the wall, counted along nextPoint (at most the store's size).
int LoopLengthOf(int wall) {
    int length = 1;
    for (int w = Wall_NextPointGet(wall); w != wall && WallInStore(w) && length <= MAX_WALLS; w = Wall_NextPointGet(w)) {
        ++length;
    }
    return length;
}

// Delete over a wall of a sector whose outline is a triangle: the sector goes, with its holes
// and its sprites, as the last point that kept it a sector goes.
void TriangleDelete(int sector) {
    int sound = EditMode_CheckBefore();
    Edit_DeleteSector(sector);
    Step_Changed(CHANGE_RECORDS, -1, CHANGE_SOURCE_NONE);
    EditMode_IndicesForget(sector);
    EditMode_CheckAfter(sound, "deleting a sector");
}

void PointDelete(double x, double z) {
    int wall = PointEditWallGet(x, z);
    int next = wall != -1 ? Wall_NextPointGet(wall) : -1;
    int sector = wall != -1 ? Wall_SectorGet(wall) : -1;
    if (sector >= 0 && sector < Sector_NumSectorsGet() && Edit_LoopNumOfSector(sector, wall) == 0 &&
        LoopLengthOf(wall) == 3) {
        TriangleDelete(sector);
    } else if (WallInStore(next)) {
        int sound = EditMode_CheckBefore();
        Edit_DragWall(wall, Wall_PointXGet(next), Wall_PointZGet(next));
        PointCleanUpChecked(sound, Wall_PointXGet(wall), Wall_PointZGet(wall), "deleting a point");
    }
}

// S, first part: a sprite standing on the floor at the snapped point; (x, z) is snapped for the
// tests after it.
void SpriteInsert(double* x, double* z) {
    int sector = Sector_CurrentSectorGet();
    Edit_AdjustPoint(x, z);
    MoveColl_SectorUpdate(*x, *z, &sector);
    if (sector != -1) {
        int sprite = Sprite_Insert(sector, 0);
        if (sprite == -1) {
            Refusal_Say("There is no room for another sprite: a level holds at most 8192 sprites.");
        } else {
            Vector pos = {*x, Sector_FloorYPosGet(sector, *x, *z), *z};
            Sprite_PosSet(sprite, &pos);
            Sprite_AngleSet(sprite, 0.0);
            Sprite_RotateTypeSet(sprite, SPRITE_ROTATE_FACE);
            Sprite_TextureSet(sprite, 0);
            Sprite_RepeatXSet(sprite, SPRITE_NEW_REPEAT);
            Sprite_RepeatYSet(sprite, SPRITE_NEW_REPEAT);
            Step_Changed(CHANGE_SPRITES, sprite, CHANGE_SOURCE_NONE);
        }
    }
}

// Delete over a sprite: the sprite goes; a drag of it ends, and Sprite Info shows none when it
// showed that sprite.
void SpriteDelete(int sprite) {
    Sprite_Delete(sprite);
    if (state.pickedItem == sprite + SPRITE_PICK_FLAG) state.pickedItem = -1;
    Step_Changed(CHANGE_SPRITES, sprite, CHANGE_SOURCE_NONE);
}

// F: the wall under the cursor becomes its sector's first wall.
void FirstWallMake(double x, double z) {
    int wall = Edit_GetLineHighlight(x, z);
    int sector = wall != -1 ? Wall_SectorGet(wall) : -1;
    if (sector >= 0 && sector < Sector_NumSectorsGet()) {
        // The sector's walls are turned round in place: no free slot is needed.
        int sound = EditMode_CheckBefore();
        SelectionPlaces places;
        EditMode_SelectionPlacesTake(&places);
        if (Edit_FirstWallSet(sector, wall)) {
            Edit_WallHighlightSet(Sector_FirstWallGet(sector));
            Step_Changed(CHANGE_SECTORS | CHANGE_WALLS, sector, CHANGE_SOURCE_NONE);
            EditMode_IndicesForget(-1);
        } else {
            Refusal_Say("This wall cannot become the first wall of its sector.");
        }
        EditMode_CheckAfter(sound, "making a first wall");
        // The sector's walls were numbered anew in place (or put back): the selected points and
        // lines are found again where they lie.
        EditMode_SelectionPlacesFind(places, NO_MIRROR, NO_MIRROR);
    }
}

}  // namespace

// ---- Shared helpers ----

EditModeState* EditMode_State() { return &state; }

int EditMode_WallNearGet(double x, double z) { return PointEditWallGet(x, z); }

bool EditMode_PointIs(int wall, double x, double z) {
    const Wall* record = Wall_PointerGet(wall);
    return record->pointX == x && record->pointZ == z;
}

bool EditMode_SamePoint(int a, int b) {
    const Wall* first = Wall_PointerGet(a);
    return EditMode_PointIs(b, first->pointX, first->pointZ);
}

int EditMode_Drawing() { return state.drawingEnd >= 0 && state.drawingEnd >= Wall_NumWallsGet() ? 1 : 0; }

int EditMode_DrawingOpenGet() { return EditMode_Drawing(); }

int EditMode_AreaRefuse(double x, double z) {
    int outside = Edit_AreaInside(x, z) ? 0 : 1;
    if (outside) {
        double minX, minZ, maxX, maxZ;
        Edit_AreaGet(&minX, &minZ, &maxX, &maxZ);
        char text[320];
        std::snprintf(text, sizeof text,
                      "The point (%.13g, %.13g) lies outside the editable area, which reaches from %.13g to %.13g "
                      "along x and from %.13g to %.13g along z (world units).",
                      x, z, minX, maxX, minZ, maxZ);
        Refusal_Say(text);
    }
    return outside;
}

void EditMode_DrawingAbandon() {
    state.drawingEnd = -1;
    state.touchedWall = -1;
    state.splitMode = 0;
    state.splitSector = -1;
}

void EditMode_IndicesForget(int deletedSector) {
    state.pickedItem = -1;
    state.joinFirst = -1;
    state.joinSecond = -1;
    int sectors = Sector_NumSectorsGet();
    int current = Sector_CurrentSectorGet();
    int highlight = Edit_SectorHighlightGet();
    if (deletedSector >= 0) {
        current = SectorIndexFollow(current, deletedSector);
        highlight = SectorIndexFollow(highlight, deletedSector);
    }
    if (current >= sectors) current = -1;
    if (highlight >= sectors) highlight = -1;
    if (deletedSector >= 0 || deletedSector == EDITMODE_SECTORS_UNKNOWN) {
        MoveColl_SectorUpdate(Position_PosXGet(), Position_PosZGet(), &current);
        Sector_CurrentSectorSet(current);
        Edit_SectorHighlightSet(highlight);
    }
    if (Edit_WallHighlightGet() >= Wall_NumWallsGet()) Edit_WallHighlightSet(-1);
    // The info windows never show a record that moved: a known sector deletion is followed,
    // anything else that renumbered sectors shows none, and renumbered walls show none.
    int shownSector = SectorInfo_ShownGet();
    if (deletedSector >= 0) {
        shownSector = SectorIndexFollow(shownSector, deletedSector);
    } else if (deletedSector == EDITMODE_SECTORS_UNKNOWN) {
        shownSector = -1;
    }
    if (shownSector >= sectors) shownSector = -1;
    int which = 0;
    if (shownSector != SectorInfo_ShownGet()) which |= PICKED_SECTOR;
    if (WallInfo_ShownGet() != -1) which |= PICKED_WALL;
    Picks_Set(which, shownSector, -1, -1);
    // Sprites keep their slots, but joins and splits move them into other sectors.
    Step_Announce(CHANGE_SPRITES, -1);
}

int EditMode_RoomCheck(int wallSlots, int sectorSlots) {
    int freeWalls = MAX_WALLS - Wall_NumWallsGet();
    int freeSectors = MAX_SECTORS - Sector_NumSectorsGet();
    int room = wallSlots <= freeWalls && sectorSlots <= freeSectors ? 1 : 0;
    if (!room) {
        char text[320];
        std::snprintf(text, sizeof text,
                      "There is no room for this edit: it needs %d free wall slots and %d free sector slots, and "
                      "the level has %d of %d wall slots and %d of %d sector slots free. Nothing was changed.",
                      wallSlots, sectorSlots, freeWalls, MAX_WALLS, freeSectors, MAX_SECTORS);
        Refusal_Say(text);
    }
    return room;
}

Wall* EditMode_WallScratch() {
    static std::unique_ptr<Wall[]> scratch(new Wall[MAX_WALLS]);
    return scratch.get();
}

int EditMode_SectorReplace(int sector, int total, const int* partFirst, int parts, const int* spriteIds,
                           const int* spritePart, int spriteCount) {
    Wall* scratch = EditMode_WallScratch();
    int n = Wall_NumWallsGet();
    int ns = Sector_NumSectorsGet();
    int first = Sector_FirstWallGet(sector);
    int end = first + Sector_NumWallsGet(sector);
    // Links to other sectors' walls, numbered as they will be once the sector's walls are gone.
    for (int j = 0; j < total; ++j) {
        int partner = scratch[j].nextWall;
        if (partner < 0 || partner >= n || (partner >= first && partner < end)) {
            if (partner != -1) {
                scratch[j].nextWall = -1;
                scratch[j].nextSector = -1;
            }
        } else if (partner >= end) {
            scratch[j].nextWall = partner - (end - first);
        }
    }
    // Deleting the sector deletes its sprites: they wait in the free sector slot, or in another
    // sector's list when the store is full, and are taken out again by number.
    int park = ns;
    for (int s = 0; park == MAX_SECTORS && s < ns; ++s) {
        if (s != sector) park = s;
    }
    for (int i = 0; i < spriteCount; ++i) Sprite_ChangeSpriteSector(spriteIds[i], park);
    Sector record = *Sector_PointerGet(sector);
    Edit_DeleteSector(sector);

    int base = Wall_NumWallsGet();
    int firstNew = Sector_NumSectorsGet();
    int part = 0;
    for (int j = 0; j < total; ++j) {
        while (part + 1 < parts && j >= partFirst[part + 1]) ++part;
        Wall* wall = Wall_PointerGet(base + j);
        *wall = scratch[j];
        wall->nextPoint += base;
        if (wall->nextWall >= 0) {
            wall->nextSector = Wall_SectorGet(wall->nextWall);
            Wall_PointerGet(wall->nextWall)->nextWall = base + j;
            Wall_PointerGet(wall->nextWall)->nextSector = firstNew + part;
        }
    }
    for (int k = 0; k < parts; ++k) {
        Sector* made = Sector_PointerGet(firstNew + k);
        *made = record;
        made->firstWall = base + partFirst[k];
        made->numWalls = (k + 1 < parts ? partFirst[k + 1] : total) - partFirst[k];
        made->primCount = 0;
        made->prims = nullptr;
    }
    Wall_NumWallsSet(base + total);
    Sector_NumSectorsSet(firstNew + parts);
    for (int i = 0; i < spriteCount; ++i) Sprite_ChangeSpriteSector(spriteIds[i], firstNew + spritePart[i]);
    return base;
}

int EditMode_WeakLoopsCount() {
    int weak = 0;
    int sectors = Sector_NumSectorsGet();
    int walls = Wall_NumWallsGet();
    for (int s = 0; s < sectors; ++s) {
        int first = Sector_FirstWallGet(s);
        int end = std::min(walls, first + Sector_NumWallsGet(s));
        if (first < 0 || first >= end) continue;
        int loopStart = first;
        double area2 = 0.0;
        for (int w = first; w < end; ++w) {
            int next = w + 1;
            bool closes = Wall_NextPointGet(w) < w || w == end - 1;
            if (closes) next = loopStart;
            area2 += Wall_PointXGet(w) * Wall_PointZGet(next) - Wall_PointXGet(next) * Wall_PointZGet(w);
            if (closes) {
                if (w - loopStart + 1 < 3 || std::fabs(area2) < 2.0 * EDITMODE_LOOP_AREA_MIN) ++weak;
                loopStart = w + 1;
                area2 = 0.0;
            }
        }
    }
    return weak;
}

int EditMode_CheckBefore() {
    // A point drag noted the sprites and the level when the button went down, before anything
    // moved.
    if (!spritesNoted) SpritesNote();
    if (!guard.useNext) GuardTake(&guard.before, &guard.weakBefore, &guard.modifiedBefore, &guard.keysBefore, &guard.keyCountBefore);
    guard.useNext = 0;
    return Edit_CheckStorage(nullptr, 0);
}

int EditMode_CheckAfter(int soundBefore, const char* edit) {
    // An edit that leaves the level worse than it was: the level goes back as it was before it.
    std::string what = edit;
    if (!what.empty()) what[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(what[0])));
    std::string why = guard.before ? GuardRefusal(what) : std::string();
    if (!why.empty() && Snapshot_Restore(guard.before.get())) {
        spritesNoted = false;
        state.violation[0] = '\0';
        EditMode_IndicesForget(EDITMODE_SECTORS_UNKNOWN);
        Step_TakenBack(CHANGE_SECTORS | CHANGE_WALLS, guard.modifiedBefore);
        Refusal_Say(why);
        return 0;
    }
    // The edit may have re-shaped sectors: a sprite its sector kept before and no longer keeps is
    // filed anew; one the mapper left outside its room before the edit stays where it is.
    int refiled = 0;
    for (int k = 0; k < MAX_SPRITES; ++k) {
        const Vector* pos = Sprite_PosGet(k);
        int sector = Sprite_SectorGet(k);
        if (spriteKeptBefore[k] && !Sprite_SectorKeeps(sector, pos->x, pos->z)) refiled |= Sprite_Refile(k) != sector;
    }
    if (refiled) Step_Changed(CHANGE_SPRITES, -1, CHANGE_SOURCE_NONE);
    spritesNoted = false;
    char reason[sizeof state.violation];
    if (soundBefore && !Edit_CheckStorage(reason, sizeof reason)) {
        std::memcpy(state.violation, reason, sizeof reason);
        std::string text = std::string("After ") + edit + " the level fails its storage check: " + reason +
                           ". Save it under a new name to keep the file it came from.";
        Window_MessageBox(text, CAPTION, MESSAGE_ERROR);
    } else {
        state.violation[0] = '\0';
    }
    return 1;
}

// ---- Frame ----

void EditMode_Frame() {
    SceneRect view;
    Scene_ViewportGet(&view);
    double x = 0.0;
    double z = 0.0;
    Edit_GetPoint(Input_MouseXGet() - (view.right >> 1), Input_MouseYGet() - (view.top >> 1), &x, &z);

    // Drawn beside another view that has the pointer (muted), the moving end and the target mark
    // stay out of it: the pointer is not over this view.
    const int pointerHere = !Input_MutedGet();
    // A pasted group following the pointer moves before the render and takes the mouse and the
    // keys of this frame.
    const int pasting = Paste_FollowingGet();
    if (pasting && pointerHere) Paste_Frame(x, z);

    if (EditMode_Drawing() && pointerHere) {
        double endX = x;
        double endZ = z;
        Edit_AdjustPoint(&endX, &endZ);
        Wall_PointXSet(state.drawingEnd, endX);
        Wall_PointZSet(state.drawingEnd, endZ);
    }
    // The render covers the pending walls, the last of which runs to the moving end.
    state.savedWallCount = Wall_NumWallsGet();
    if (EditMode_Drawing()) Wall_NumWallsSet(state.drawingEnd);

    // The target mark: where Insert, S or Space would act, the pointer snapped to the grid, while
    // the view has the pointer.
    double targetX = x;
    double targetZ = z;
    Edit_AdjustPoint(&targetX, &targetZ);
    Edit_TargetSet(Session_LevelKeysActiveGet() && pointerHere, targetX, targetZ);
    if (Input_WheelGet() != 0) WheelZoom(Input_WheelGet(), Input_MouseXGet() - (view.right >> 1),
                                         Input_MouseYGet() - (view.top >> 1), x, z);
    if (Input_KeyDown(KEY_PAGE_UP)) Edit_ScaleSet(Edit_ScaleGet() - Edit_ScaleGet() * ZOOM_STEP);
    if (Input_KeyDown(KEY_PAGE_DOWN)) Edit_ScaleSet(Edit_ScaleGet() + Edit_ScaleGet() * ZOOM_STEP);

    EditMode_MarksUpdate();
    Scene_Render();
    Wall_NumWallsSet(state.savedWallCount);
    state.savedWallCount = -1;

    if (!pasting) {
        EditMode_MouseHandle(x, z);
        EditMode_KeysHandle(x, z);
    }
    Navigation_WalkStep();
    Navigation_TurnStep();
}

void EditMode_MouseHandle(double x, double z) {
    if (Input_LeftPressed()) {
        state.selectPress = EditMode_SelectPress(x, z);
        int grabbed = state.selectPress ? -1 : Edit_GetPointHighlight(x, z);
        state.groupPress = grabbed != -1 && EditMode_GroupDragPress(grabbed);
        state.pickedItem = state.groupPress ? -1 : grabbed;
        state.dragAreaRefused = 0;
        // A drag is an edit: not while a drawing holds the free slots (the press selects instead).
        if (state.pickedItem != -1 && Model_DrawingRefuse()) state.pickedItem = -1;
        // Dragging a wall point re-shapes sectors: which sprites they keep, and the level, are
        // noted first.
        if (state.pickedItem >= 0 && state.pickedItem < SPRITE_PICK_FLAG) {
            SpritesNote();
            GuardTake(&guard.pressed, &guard.weakPressed, &guard.modifiedPressed, &guard.keysPressed, &guard.keyCountPressed);
            guard.pressTaken = 1;
        }
        if (state.pickedItem >= SPRITE_PICK_FLAG) {
            Picks_Set(PICKED_SPRITE, -1, -1, state.pickedItem - SPRITE_PICK_FLAG);
            SurfacePick_Set(SURFACE_SPRITE, state.pickedItem - SPRITE_PICK_FLAG);
        }
    }
    if (Input_LeftDown()) {
        if (state.groupPress) {
            EditMode_GroupDragHold(x, z);
        } else if (state.pickedItem != -1) {
            // A drag is one step from press to release, clean-up included.
            Step_Begin(STEP_KIND_DRAG, state.pickedItem);
            Edit_AdjustPoint(&x, &z);
            // Outside the editable area the dragged item stays where it last was (said once a drag).
            bool inside = Edit_AreaInside(x, z) != 0;
            if (!inside && !state.dragAreaRefused) {
                state.dragAreaRefused = 1;
                EditMode_AreaRefuse(x, z);
            }
            if (inside && state.pickedItem >= SPRITE_PICK_FLAG) {
                Edit_DragSprite(state.pickedItem - SPRITE_PICK_FLAG, x, z);
                Step_Changed(CHANGE_SPRITES, state.pickedItem - SPRITE_PICK_FLAG, CHANGE_SOURCE_NONE);
            } else if (inside) {
                Edit_DragWall(state.pickedItem, x, z);
                // Every wall starting at the point moves with it: several records.
                Step_Changed(CHANGE_WALLS, -1, CHANGE_SOURCE_NONE);
            }
        } else if (state.selectPress) {
            EditMode_SelectHold(x, z);
        } else {
            SelectionShow(x, z);
        }
    }
    if (Input_LeftReleased()) {
        if (state.selectPress) EditMode_SelectRelease(x, z);
        if (state.groupPress) EditMode_GroupDragSettle();
        state.selectPress = 0;
        state.groupPress = 0;
        int wall = state.pickedItem;
        if (wall >= 0 && wall < SPRITE_PICK_FLAG && wall < Wall_NumWallsGet()) {
            GuardPressedUse();
            int sound = EditMode_CheckBefore();
            PointCleanUpChecked(sound, Wall_PointXGet(wall), Wall_PointZGet(wall), "moving a point");
        }
        spritesNoted = false;
        guard.pressTaken = 0;
        if (Step_KindGet() == STEP_KIND_DRAG) Step_End();
        // The release shows what the press selected and what a drag and its clean-up left.
        Step_Announce(CHANGE_SECTORS | CHANGE_WALLS, -1);
    }
    if (Input_RightDown()) {
        Pan(x, z);
    } else {
        state.panActive = 0;
    }
}

namespace {

// ---- The key table ----
// The keys of one frame's pass share the mouse's world point, which an action may snap for the
// rows after it, and whether S's first part was refused (its second part then is too).
struct EditKeyPass {
    double x, z;
    bool sRefused;
};

// The keys of other edits are refused while a drawing is open.
void InsertKey(EditKeyPass* p) {
    if (!Model_DrawingRefuse()) PointInsert(&p->x, &p->z);
}

void DeleteKey(EditKeyPass* p) {
    // With a selection Delete removes it; else a sprite within picking reach goes before any point.
    if (EditMode_GroupDelete()) return;
    int item = Edit_GetPointHighlight(p->x, p->z);
    if (!Model_DrawingRefuse()) {
        if (item >= SPRITE_PICK_FLAG) {
            SpriteDelete(item - SPRITE_PICK_FLAG);
        } else {
            PointDelete(p->x, p->z);
        }
    }
}

void SpriteKey(EditKeyPass* p) {
    p->sRefused = Model_DrawingRefuse() != 0;
    if (!p->sRefused) SpriteInsert(&p->x, &p->z);
}

void SpaceKey(EditKeyPass* p) {
    // A drag moves committed points, and its release renumbers walls a drawing would hold.
    if (Input_LeftDown() && state.pickedItem != -1) {
        Refusal_Say(DRAG_OPEN_REASON);
    } else {
        EditMode_DrawPoint(p->x, p->z);
    }
}

void BackspaceKey(EditKeyPass*) { EditMode_DrawBack(); }

void EscapeKey(EditKeyPass*) {
    if (EditMode_Drawing()) {
        EditMode_DrawingAbandon();
    } else if (EditMode_GroupDragOpenGet()) {
        EditMode_GroupDragCancel();
    } else {
        Selection_Clear();
    }
}

void JoinKey(EditKeyPass* p) {
    if (!Model_DrawingRefuse()) EditMode_JoinSectors(p->x, p->z);
}

void FirstWallKey(EditKeyPass* p) {
    if (!Model_DrawingRefuse()) FirstWallMake(p->x, p->z);
}

void WhiteWallKey(EditKeyPass* p) {
    if (!p->sRefused) EditMode_WhiteWallSector(p->x, p->z);
}

struct EditKeyRow {
    int key;
    int stepped;   // 1: the action is one step of the history
    int atCursor;  // 1: acts on the level at the cursor, so not while another window has the keyboard
    void (*action)(EditKeyPass* pass);
    const char* what;  // what it does, for the Keys window
};

// In the order they act within a frame.
const EditKeyRow editKeyRows[] = {
    {KEY_INSERT, 1, 1, InsertKey, "add a point to the wall under the pointer, at the pointer snapped to the grid"},
    {KEY_DELETE, 1, 1, DeleteKey, "remove the selection; with none, the sprite or the wall's point under the pointer"},
    {KEY_LETTER('S'), 1, 1, SpriteKey, "a new sprite on the floor at the pointer (snapped)"},
    {KEY_SPACE, 1, 1, SpaceKey, "place the next point of a sector being drawn"},
    {KEY_BACKSPACE, 1, 0, BackspaceKey, "take back the last point placed"},  // Backspace acts from any window
    {KEY_ESCAPE, 0, 1, EscapeKey, "abandon the drawing, else put back a dragged selection, else clear the selection"},
    {KEY_LETTER('J'), 1, 1, JoinKey, "first press: pick the sector; second press in a neighbour: join the two"},
    {KEY_LETTER('F'), 1, 1, FirstWallKey, "make the wall under the pointer its sector's first wall"},
    {KEY_LETTER('S'), 1, 1, WhiteWallKey, "outside every sector, inside a ring of one-sided walls: fill the ring with a sector"},
};

}  // namespace

void EditMode_KeysHandle(double x, double z) {
    EditKeyPass pass = {x, z, false};
    for (const EditKeyRow& row : editKeyRows) {
        if (Input_KeyPressed(row.key)) {
            // The selection being dragged holds the level as it was at the press: no other edit.
            if (row.stepped && EditMode_GroupDragRefuse()) continue;
            // Each key's edit is one step (one that changes nothing is not kept).
            if (row.stepped) Step_Begin(STEP_KIND_ACTION, row.key);
            row.action(&pass);
            if (row.stepped) Step_End();
        }
    }
}

int EditMode_KeyHelpGet(int row, int* key, const char** what) {
    const int count = static_cast<int>(sizeof editKeyRows / sizeof editKeyRows[0]);
    const int found = row >= 0 && row < count ? 1 : 0;
    if (found) {
        *key = editKeyRows[row].key;
        *what = editKeyRows[row].what;
    }
    return found;
}

int EditMode_KeyAtCursor(int key) {
    int atCursor = 0;
    for (const EditKeyRow& row : editKeyRows) atCursor |= row.key == key && row.atCursor;
    return atCursor;
}

void EditMode_Reset() {
    state = StateInitial();
    guard.pressTaken = 0;
    guard.useNext = 0;
    EditMode_SelectAbandon();
    EditMode_GroupDragDrop();
}

void EditMode_Resume() {
    state.pickedItem = -1;
    state.joinFirst = -1;
    state.joinSecond = -1;
    state.panActive = 0;
    state.dragAreaRefused = 0;
    state.selectPress = 0;
    EditMode_SelectAbandon();
}

// ---- State queries ----

int EditMode_DrawingEndGet() { return state.drawingEnd; }
int EditMode_TouchedWallGet() { return state.touchedWall; }
int EditMode_SplitModeGet() { return state.splitMode; }
int EditMode_SplitSectorGet() { return state.splitSector; }
int EditMode_PickedItemGet() { return state.pickedItem; }
int EditMode_JoinFirstGet() { return state.joinFirst; }
const char* EditMode_ViolationGet() { return state.violation; }
