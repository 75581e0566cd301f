// Selecting in the 2D view: Shift+click adds or removes the item under the pointer (a point, a
// sprite, else the wall line within reach, else the sector holding the pointer), Shift+drag from
// where no point or sprite is grabbed draws a box that adds what lies inside it, and the view's
// marks follow the selection of the core.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "editmode/editmode.h"
#include "editmode/editmode_internal.h"
#include "model/input.h"
#include "model/selection.h"
#include "morvane/edit.h"
#include "morvane/movecoll.h"
#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/wall.h"

namespace {

constexpr int BOX_CLICK_PIXELS = 3;  // a Shift+drag shorter than this on both axes is a Shift+click

struct SelectingState {
    int boxOpen;              // a Shift press on no point or sprite: a box or a click, told at the release
    double boxX, boxZ;        // the press, world units
    int boxPixelX, boxPixelY; // the press, drawing-area pixels
    int marksRevision;        // the selection's revision the view's marks show, -1 for none yet
};

SelectingState selecting = {0, 0.0, 0.0, 0, 0, -1};

// Every wall starting exactly at the wall's point: a point is selected through all of them, so
// whichever of them an operation or a later click names, the point is the same.
std::vector<int> WallsAtPoint(int wall) {
    std::vector<int> walls;
    const Wall* record = Wall_PointerGet(wall);
    for (int i = 0; i < Wall_NumWallsGet(); ++i) {
        if (EditMode_PointIs(i, record->pointX, record->pointZ)) walls.push_back(i);
    }
    return walls;
}

void PointToggle(int wall) {
    int on = !Selection_Has(SELECT_POINT, wall);
    Selection_BatchBegin();
    for (int w : WallsAtPoint(wall)) {
        if (on) {
            Selection_Add(SELECT_POINT, w);
        } else {
            Selection_Remove(SELECT_POINT, w);
        }
    }
    Selection_BatchEnd();
}

// A click that grabbed no point or sprite: the wall line within reach, else the sector holding
// the pointer.
void LineOrSectorToggle(double x, double z) {
    int wall = EditMode_WallNearGet(x, z);
    if (wall != -1) {
        Selection_Toggle(SELECT_WALL, wall);
        return;
    }
    int sector = Sector_CurrentSectorGet();
    MoveColl_SectorUpdate(x, z, &sector);
    if (sector >= 0 && MoveColl_SectorInside(x, z, sector)) Selection_Toggle(SELECT_SECTOR, sector);
}

bool Inside(double x, double z, double minX, double minZ, double maxX, double maxZ) {
    return x >= minX && x <= maxX && z >= minZ && z <= maxZ;
}

// The box adds the sectors whose walls all lie in it, the sprites in it, and the points in it
// that are not corners of a sector it takes whole: those go with their sector, so a neighbour
// sharing them is not pulled along or cut.
void BoxSelect(double x0, double z0, double x1, double z1) {
    double minX = std::fmin(x0, x1), maxX = std::fmax(x0, x1);
    double minZ = std::fmin(z0, z1), maxZ = std::fmax(z0, z1);
    int walls = Wall_NumWallsGet();
    std::vector<std::pair<double, double>> takenCorners;
    Selection_BatchBegin();
    for (int s = 0; s < Sector_NumSectorsGet(); ++s) {
        int first = Sector_FirstWallGet(s);
        int end = first + Sector_NumWallsGet(s);
        if (first < 0 || end > walls || first >= end) continue;
        bool all = true;
        for (int w = first; w < end && all; ++w) all = Inside(Wall_PointXGet(w), Wall_PointZGet(w), minX, minZ, maxX, maxZ);
        if (!all) continue;
        Selection_Add(SELECT_SECTOR, s);
        for (int w = first; w < end; ++w) takenCorners.emplace_back(Wall_PointXGet(w), Wall_PointZGet(w));
    }
    std::sort(takenCorners.begin(), takenCorners.end());
    for (int w = 0; w < walls; ++w) {
        std::pair<double, double> p(Wall_PointXGet(w), Wall_PointZGet(w));
        if (Inside(p.first, p.second, minX, minZ, maxX, maxZ) &&
            !std::binary_search(takenCorners.begin(), takenCorners.end(), p)) {
            Selection_Add(SELECT_POINT, w);
        }
    }
    for (int sp = 0; sp < MAX_SPRITES; ++sp) {
        if (Sprite_SectorGet(sp) == MAX_SECTORS) continue;
        const Vector* pos = Sprite_PosGet(sp);
        if (Inside(pos->x, pos->z, minX, minZ, maxX, maxZ)) Selection_Add(SELECT_SPRITE, sp);
    }
    Selection_BatchEnd();
}

}  // namespace

int EditMode_SelectPress(double x, double z) {
    if (!Input_KeyDown(KEY_SHIFT)) return 0;
    int item = Edit_GetPointHighlight(x, z);
    if (item >= SPRITE_PICK_FLAG) {
        Selection_Toggle(SELECT_SPRITE, item - SPRITE_PICK_FLAG);
    } else if (item >= 0) {
        PointToggle(item);
    } else {
        selecting.boxOpen = 1;
        selecting.boxX = x;
        selecting.boxZ = z;
        selecting.boxPixelX = Input_MouseXGet();
        selecting.boxPixelY = Input_MouseYGet();
    }
    return 1;
}

void EditMode_SelectHold(double x, double z) {
    if (selecting.boxOpen) Edit_BoxSet(1, selecting.boxX, selecting.boxZ, x, z);
}

void EditMode_SelectRelease(double x, double z) {
    if (!selecting.boxOpen) return;
    selecting.boxOpen = 0;
    Edit_BoxSet(0, 0.0, 0.0, 0.0, 0.0);
    if (std::abs(Input_MouseXGet() - selecting.boxPixelX) < BOX_CLICK_PIXELS &&
        std::abs(Input_MouseYGet() - selecting.boxPixelY) < BOX_CLICK_PIXELS) {
        LineOrSectorToggle(x, z);
    } else {
        BoxSelect(selecting.boxX, selecting.boxZ, x, z);
    }
}

void EditMode_SelectAbandon() {
    selecting.boxOpen = 0;
    selecting.marksRevision = -1;
    Edit_BoxSet(0, 0.0, 0.0, 0.0, 0.0);
}

void EditMode_MarksUpdate() {
    if (selecting.marksRevision == Selection_RevisionGet()) return;
    selecting.marksRevision = Selection_RevisionGet();
    Edit_MarksClear();
    static const int markOf[SELECT_KINDS] = {EDIT_MARK_POINT, EDIT_MARK_WALL, EDIT_MARK_SECTOR, EDIT_MARK_SPRITE};
    for (int kind = 0; kind < SELECT_KINDS; ++kind) {
        for (int i = 0; i < Selection_CountGet(kind); ++i) Edit_MarkSet(markOf[kind], Selection_ItemGet(kind, i), 1);
    }
}
