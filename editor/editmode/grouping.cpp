// Operations on the whole selection, each one step of the history: a drag that moves everything
// selected when the grabbed point or sprite moves with it, Delete, quarter turns and mirrors. The
// library does each whole or refuses it with the reason, leaving the level unchanged; the drag
// follows the pointer unchecked and is made (or refused) once, whole, at the release.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editmode/editmode.h"
#include "editmode/editmode_internal.h"
#include "model/history.h"
#include "model/input.h"
#include "model/model.h"
#include "model/refusal.h"
#include "model/selection.h"
#include "model/step.h"
#include "morvane/edit.h"
#include "morvane/group.h"
#include "morvane/scene.h"
#include "morvane/sector.h"
#include "morvane/snapshot.h"
#include "morvane/sprite.h"
#include "morvane/wall.h"

namespace {

constexpr double MAP_PER_WORLD = 16.0;  // the level file's units per world unit: offsets are whole MAP units
constexpr const char* NOTHING_SELECTED_REASON =
    "Nothing is selected: Shift+click or Shift+drag in the 2D view, or Edit > Select All, selects.";
constexpr const char* GROUP_DRAG_OPEN_REASON = "The selection is being dragged: release the mouse button first.";

// Step ids of the operations that are menu commands (the keys' steps use the key).
constexpr int GROUP_STEP_ROTATE = 1;
constexpr int GROUP_STEP_MIRROR = 2;

// The selection as the library takes it: the lists live as long as this does.
struct GroupLists {
    std::vector<int> items[SELECT_KINDS];
    GroupSet set;
};

void ListsFill(GroupLists* lists) {
    for (int kind = 0; kind < SELECT_KINDS; ++kind) {
        std::vector<int>& items = lists->items[kind];
        items.clear();
        for (int i = 0; i < Selection_CountGet(kind); ++i) items.push_back(Selection_ItemGet(kind, i));
    }
    const std::vector<int>* it = lists->items;
    lists->set = GroupSet{it[SELECT_POINT].data(),  static_cast<int>(it[SELECT_POINT].size()),
                          it[SELECT_WALL].data(),   static_cast<int>(it[SELECT_WALL].size()),
                          it[SELECT_SECTOR].data(), static_cast<int>(it[SELECT_SECTOR].size()),
                          it[SELECT_SPRITE].data(), static_cast<int>(it[SELECT_SPRITE].size())};
}

// A drag of the selection: the level at the press, to go back to at the release, and how far
// the group follows the pointer so far.
struct GroupDrag {
    int open;                             // a drag of the selection is under way
    std::unique_ptr<WorldSnapshot> pressed;
    int modifiedPressed;                  // the modified flag at the press
    double grabbedX, grabbedZ;            // the grabbed point or sprite at the press (world units)
    double movedX, movedZ;                // the offset the group follows the pointer by (whole MAP units)
    int applied;                          // the level was moved since the press
    GroupLists lists;
};

GroupDrag drag;

double MapRound(double world) { return std::round(world * MAP_PER_WORLD) / MAP_PER_WORLD; }

bool SamePlace(int wall, double x, double z) { return Wall_PointXGet(wall) == x && Wall_PointZGet(wall) == z; }

// A point moves with the selection: selected itself, an end of a selected wall line, or a corner
// of a selected sector.
bool PointMoves(double x, double z) {
    for (int i = 0; i < Selection_CountGet(SELECT_POINT); ++i) {
        if (SamePlace(Selection_ItemGet(SELECT_POINT, i), x, z)) return true;
    }
    for (int i = 0; i < Selection_CountGet(SELECT_WALL); ++i) {
        int wall = Selection_ItemGet(SELECT_WALL, i);
        int next = Wall_NextPointGet(wall);
        if (SamePlace(wall, x, z) || (next >= 0 && next < Wall_NumWallsGet() && SamePlace(next, x, z))) return true;
    }
    for (int i = 0; i < Selection_CountGet(SELECT_SECTOR); ++i) {
        int sector = Selection_ItemGet(SELECT_SECTOR, i);
        int first = Sector_FirstWallGet(sector);
        int end = std::min(first + Sector_NumWallsGet(sector), Wall_NumWallsGet());
        for (int w = std::max(first, 0); w < end; ++w) {
            if (SamePlace(w, x, z)) return true;
        }
    }
    return false;
}

// The point or sprite a press grabbed (Edit_GetPointHighlight) moves with the selection.
bool GrabbedMoves(int item) {
    if (item >= SPRITE_PICK_FLAG) {
        int sprite = item - SPRITE_PICK_FLAG;
        return Selection_Has(SELECT_SPRITE, sprite) || Selection_Has(SELECT_SECTOR, Sprite_SectorGet(sprite));
    }
    return item >= 0 && item < Wall_NumWallsGet() && PointMoves(Wall_PointXGet(item), Wall_PointZGet(item));
}

void RefusedSay(const char* reason) { Refusal_Say(reason[0] != '\0' ? reason : "The selection could not be changed."); }

// The common frame of the menu operations: refused while drawing or dragging, or with nothing
// selected; otherwise one step.
int OperationAllowed() {
    if (Model_DrawingRefuse()) return 0;
    if (drag.open) {
        Refusal_Say(GROUP_DRAG_OPEN_REASON);
        return 0;
    }
    if (Selection_EmptyGet()) {
        Refusal_Say(NOTHING_SELECTED_REASON);
        return 0;
    }
    return 1;
}

}  // namespace

int EditMode_GroupDragPress(int item) {
    if (Selection_EmptyGet() || !GrabbedMoves(item)) return 0;
    if (Model_DrawingRefuse()) return 1;  // a press that would drag the group: refused, and it picks nothing
    if (!drag.pressed) drag.pressed.reset(new WorldSnapshot);
    Snapshot_Take(drag.pressed.get());
    drag.modifiedPressed = Model_ModifiedGet();
    if (item >= SPRITE_PICK_FLAG) {
        drag.grabbedX = Sprite_PosXGet(item - SPRITE_PICK_FLAG);
        drag.grabbedZ = Sprite_PosZGet(item - SPRITE_PICK_FLAG);
    } else {
        drag.grabbedX = Wall_PointXGet(item);
        drag.grabbedZ = Wall_PointZGet(item);
    }
    drag.movedX = 0.0;
    drag.movedZ = 0.0;
    drag.applied = 0;
    ListsFill(&drag.lists);
    drag.open = 1;
    return 1;
}

void EditMode_GroupDragHold(double x, double z) {
    if (!drag.open) return;
    Edit_AdjustPoint(&x, &z);
    double dx = MapRound(x - drag.grabbedX);
    double dz = MapRound(z - drag.grabbedZ);
    if (dx == drag.movedX && dz == drag.movedZ) return;
    Step_Begin(STEP_KIND_DRAG, 0);
    drag.applied = 1;
    if (Group_MoveUnchecked(&drag.lists.set, dx - drag.movedX, dz - drag.movedZ)) {
        drag.movedX = dx;
        drag.movedZ = dz;
        Step_Changed(CHANGE_RECORDS, -1, CHANGE_SOURCE_NONE);
    }
}

int EditMode_GroupDragOpenGet() { return drag.open; }

void EditMode_GroupDragSettle() {
    if (!drag.open) return;
    drag.open = 0;
    if (!drag.applied) return;
    // Back to the level of the press, then the whole move once, checked.
    Snapshot_Restore(drag.pressed.get());
    Step_Begin(STEP_KIND_DRAG, 0);
    if (drag.movedX == 0.0 && drag.movedZ == 0.0) {
        Step_TakenBack(CHANGE_RECORDS, drag.modifiedPressed);
        Step_End();
        return;
    }
    char reason[GROUP_REASON_SIZE] = "";
    if (Group_Move(&drag.lists.set, drag.movedX, drag.movedZ, reason, sizeof reason)) {
        Step_Changed(CHANGE_RECORDS, -1, CHANGE_SOURCE_NONE);
    } else {
        Step_TakenBack(CHANGE_RECORDS, drag.modifiedPressed);
        RefusedSay(reason);
    }
    Step_End();
}

void EditMode_GroupDragFrameEnd() {
    if (drag.open && (!Input_LeftDown() || Scene_EditModeGet() == 0)) EditMode_GroupDragSettle();
}

void EditMode_GroupDragCancel() {
    if (!drag.open) return;
    drag.open = 0;
    if (!drag.applied) return;
    Snapshot_Restore(drag.pressed.get());
    Step_TakenBack(CHANGE_RECORDS, drag.modifiedPressed);
    Step_End();
}

void EditMode_GroupDragDrop() { drag.open = 0; }

int EditMode_GroupDragRefuse() {
    if (drag.open) Refusal_Say(GROUP_DRAG_OPEN_REASON);
    return drag.open;
}

int EditMode_GroupDelete() {
    if (Selection_EmptyGet()) return 0;
    if (!OperationAllowed()) return 1;
    GroupLists lists;
    ListsFill(&lists);
    char reason[GROUP_REASON_SIZE] = "";
    if (Group_Delete(&lists.set, reason, sizeof reason)) {
        Step_Changed(CHANGE_RECORDS, -1, CHANGE_SOURCE_NONE);
        Selection_Clear();
        EditMode_IndicesForget(EDITMODE_SECTORS_UNKNOWN);
    } else {
        RefusedSay(reason);
    }
    return 1;
}

void EditMode_GroupRotate(int quarterTurns) {
    if (!OperationAllowed()) return;
    GroupLists lists;
    ListsFill(&lists);
    char reason[GROUP_REASON_SIZE] = "";
    Step_Begin(STEP_KIND_ACTION, GROUP_STEP_ROTATE);
    if (Group_Rotate(&lists.set, quarterTurns, reason, sizeof reason)) {
        Step_Changed(CHANGE_RECORDS, -1, CHANGE_SOURCE_NONE);
    } else {
        RefusedSay(reason);
    }
    Step_End();
}

void EditMode_GroupMirror(int axis) {
    if (!OperationAllowed()) return;
    GroupLists lists;
    ListsFill(&lists);
    double cx = 0.0, cz = 0.0;
    Group_CentreGet(&lists.set, &cx, &cz);
    SelectionPlaces places;
    EditMode_SelectionPlacesTake(&places);
    char reason[GROUP_REASON_SIZE] = "";
    Step_Begin(STEP_KIND_ACTION, GROUP_STEP_MIRROR);
    if (Group_Mirror(&lists.set, axis, reason, sizeof reason)) {
        Step_Changed(CHANGE_RECORDS, -1, CHANGE_SOURCE_NONE);
        // Loops mirrored whole are stored in reverse: their walls' numbers name other walls now.
        EditMode_SelectionPlacesFind(places, axis == GROUP_MIRROR_X ? cx : NO_MIRROR,
                                     axis == GROUP_MIRROR_Z ? cz : NO_MIRROR);
        EditMode_IndicesForget(-1);
    } else {
        RefusedSay(reason);
    }
    Step_End();
}

void EditMode_SelectionPlacesTake(SelectionPlaces* places) {
    places->points.clear();
    places->lines.clear();
    places->pointWalls.clear();
    places->lineWalls.clear();
    for (int i = 0; i < Selection_CountGet(SELECT_POINT); ++i) {
        int wall = Selection_ItemGet(SELECT_POINT, i);
        places->pointWalls.push_back(wall);
        places->points.emplace_back(Wall_PointXGet(wall), Wall_PointZGet(wall));
    }
    for (int i = 0; i < Selection_CountGet(SELECT_WALL); ++i) {
        int wall = Selection_ItemGet(SELECT_WALL, i);
        places->lineWalls.push_back(wall);
        int next = Wall_NextPointGet(wall);
        if (next < 0 || next >= Wall_NumWallsGet()) continue;
        places->lines.push_back(SelectionPlaces::Line{Model_WallRangeOwnerGet(wall), Wall_PointXGet(wall),
                                                      Wall_PointZGet(wall), Wall_PointXGet(next), Wall_PointZGet(next)});
    }
}

void EditMode_SelectionPlacesFind(const SelectionPlaces& places, double mirrorX, double mirrorZ) {
    auto mirrored = [&](double* x, double* z) {
        if (mirrorX != NO_MIRROR) *x = 2.0 * mirrorX - *x;
        if (mirrorZ != NO_MIRROR) *z = 2.0 * mirrorZ - *z;
    };
    Selection_BatchBegin();
    for (int wall : places.pointWalls) Selection_Remove(SELECT_POINT, wall);
    for (int wall : places.lineWalls) Selection_Remove(SELECT_WALL, wall);
    const int walls = Wall_NumWallsGet();
    for (const auto& p : places.points) {
        double x = p.first, z = p.second;
        mirrored(&x, &z);
        for (int w = 0; w < walls; ++w) {
            if (SamePlace(w, x, z)) Selection_Add(SELECT_POINT, w);
        }
    }
    for (const SelectionPlaces::Line& line : places.lines) {
        double ax = line.ax, az = line.az, bx = line.bx, bz = line.bz;
        mirrored(&ax, &az);
        mirrored(&bx, &bz);
        int first = line.sector >= 0 ? Sector_FirstWallGet(line.sector) : 0;
        int end = line.sector >= 0 ? first + Sector_NumWallsGet(line.sector) : walls;
        for (int w = std::max(first, 0); w < std::min(end, walls); ++w) {
            int next = Wall_NextPointGet(w);
            if (next < 0 || next >= walls) continue;
            if ((SamePlace(w, ax, az) && SamePlace(next, bx, bz)) || (SamePlace(w, bx, bz) && SamePlace(next, ax, az))) {
                Selection_Add(SELECT_WALL, w);
                break;
            }
        }
    }
    Selection_BatchEnd();
}
