// Picking in the 3D view: the ray from the camera through the point under the cursor, and the
// floor, ceiling or wall it meets first.
#include "view3d/picking.h"

#include "model/infowindows.h"
#include "model/input.h"
#include "morvane/edit.h"
#include "morvane/movecoll.h"
#include "morvane/position.h"
#include "morvane/scene.h"
#include "morvane/sector.h"
#include "morvane/vecmath.h"
#include "model/surfacepick.h"

namespace {

struct PickState {
    int sector;  // sector under the cursor, -1 for none
    int wall;    // wall under the cursor, -1 for none
    int kind;    // PICK_NONE .. PICK_WALL
    Vector hit;  // where the ray through the cursor met the level, world units (valid with a sector)
};

PickState pick = {-1, -1, PICK_NONE, {0.0, 0.0, 0.0}};

}  // namespace

void Pick_Step() {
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
        if (pick.wall != -1) {
            SurfacePick_Set(SURFACE_WALL, pick.wall);
        } else {
            SurfacePick_Set(pick.kind == PICK_FLOOR ? SURFACE_FLOOR : SURFACE_CEILING, pick.sector);
        }
        Edit_SectorHighlightSet(pick.sector);
        if (pick.sector != -1) {
            SectorInfo_Show(pick.sector);
            WallInfo_Show(pick.wall != -1 ? pick.wall : Sector_FirstWallGet(pick.sector));
        }
    }
}

void Pick_Reset() { pick = PickState{-1, -1, PICK_NONE, {0.0, 0.0, 0.0}}; }

int Pick_SectorGet() { return pick.sector; }
int Pick_WallGet() { return pick.wall; }
int Pick_KindGet() { return pick.kind; }

int Pick_PointGet(double* x, double* y, double* z) {
    *x = pick.hit.x;
    *y = pick.hit.y;
    *z = pick.hit.z;
    return pick.sector >= 0 ? 1 : 0;
}

void Pick_Set(int sector, int wall, int kind) { pick = PickState{sector, wall, kind, pick.hit}; }
