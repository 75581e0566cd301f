// Going to a record: selection and camera, with every index of a record read checked.
#include "find/goto.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "model/infowindows.h"
#include "model/picks.h"
#include "find/find.h"
#include "morvane/edit.h"
#include "morvane/movecoll.h"
#include "morvane/position.h"
#include "morvane/scene.h"
#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/wall.h"
#include "model/model.h"
#include "model/refusal.h"
#include "view3d/placement.h"

namespace {

constexpr int FREE_SPRITE_SECTOR = MAX_SECTORS;  // the sector of a sprite slot not in use

int SectorValid(int sector) { return sector >= 0 && sector < Sector_NumSectorsGet() ? 1 : 0; }
int WallValid(int wall) { return wall >= 0 && wall < Wall_NumWallsGet() ? 1 : 0; }

// The middle of the box around the sector's walls that the level holds; 0 when it has none.
int SectorMiddle(int sector, double* x, double* z) {
    const Sector* record = Sector_PointerGet(sector);
    int64_t begin = record->firstWall < 0 ? 0 : record->firstWall;
    int64_t end = static_cast<int64_t>(record->firstWall) + record->numWalls;
    if (end > Wall_NumWallsGet()) end = Wall_NumWallsGet();
    double left = 0.0, right = 0.0, top = 0.0, bottom = 0.0;
    int seen = 0;
    for (int64_t i = begin; i < end; i++) {
        double px = Wall_PointXGet(static_cast<int>(i));
        double pz = Wall_PointZGet(static_cast<int>(i));
        if (!seen || px < left) left = px;
        if (!seen || px > right) right = px;
        if (!seen || pz < top) top = pz;
        if (!seen || pz > bottom) bottom = pz;
        seen = 1;
    }
    *x = (left + right) / 2.0;
    *z = (top + bottom) / 2.0;
    return seen;
}

// The sector a sprite stands in: the one holding its position, else the one it is filed under.
int SpriteHolder(int sprite) {
    const Vector* pos = Sprite_PosGet(sprite);
    int stored = Sprite_SectorGet(sprite);
    int holder = SectorValid(stored) ? stored : -1;
    MoveColl_SectorUpdate(pos->x, pos->z, &holder);
    return holder != -1 ? holder : (SectorValid(stored) ? stored : -1);
}

// What the 3D camera aims at: a wall's middle, halfway between its sector's floor and ceiling
// there, with its face; a sprite's middle, with a wall sprite's face. 0 when there is nothing to
// aim at.
int AimGet(int kind, int number, int sector, double x, double z, PlacementAim* aim) {
    *aim = PlacementAim{x, 0.0, z, 0, 0.0, 0.0};
    int aimed = 0;
    if (kind == FIND_WALLS && SectorValid(sector)) {
        aim->y = (Sector_FloorYPosGet(sector, x, z) + Sector_CeilingYPosGet(sector, x, z)) / 2.0;
        const Plane* plane = Wall_PlaneGet(number);
        const double flat = plane != nullptr ? std::hypot(plane->normal.x, plane->normal.z) : 0.0;
        if (flat > 0.0) {
            aim->faced = 1;
            aim->normalX = plane->normal.x / flat;
            aim->normalZ = plane->normal.z / flat;
        }
        aimed = 1;
    } else if (kind == FIND_SPRITES) {
        const Sprite* p = Sprite_PointerGet(number);
        aim->y = (p->corners[0].y + p->corners[1].y + p->corners[2].y + p->corners[3].y) / 4.0;
        const double flat = std::hypot(p->plane.normal.x, p->plane.normal.z);
        if (p->rotateType == SPRITE_ROTATE_WALL && flat > 0.0) {
            aim->faced = 1;
            aim->normalX = p->plane.normal.x / flat;
            aim->normalZ = p->plane.normal.z / flat;
        }
        aimed = 1;
    }
    return aimed;
}

std::string Counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

void RefuseMissing(int kind, int number) {
    const std::string n = std::to_string(number);
    if (kind == FIND_SECTORS) {
        Refusal_Say("There is no sector " + n + " in this level; it has " + Counted(Sector_NumSectorsGet(), "sector", "sectors") + ".");
    } else if (kind == FIND_WALLS) {
        Refusal_Say("There is no wall " + n + " in this level; it has " + Counted(Wall_NumWallsGet(), "wall", "walls") + ".");
    } else if (number >= 0 && number < MAX_SPRITES) {
        Refusal_Say("Sprite " + n + " is not in use in this level.");
    } else {
        Refusal_Say("There is no sprite " + n + "; sprites are numbered from 0 to " + std::to_string(MAX_SPRITES - 1) + ".");
    }
}

}  // namespace

int GoTo_TargetGet(int kind, int number, double* x, double* z, int* sector) {
    int found = 0;
    if (kind == FIND_SECTORS && SectorValid(number)) {
        *sector = number;
        found = 1;
        if (!SectorMiddle(number, x, z)) found = 0;
    } else if (kind == FIND_WALLS && WallValid(number)) {
        *sector = Model_WallRangeOwnerGet(number);
        *x = Wall_PointXGet(number);
        *z = Wall_PointZGet(number);
        int next = Wall_NextPointGet(number);
        if (WallValid(next)) {
            *x = (*x + Wall_PointXGet(next)) / 2.0;
            *z = (*z + Wall_PointZGet(next)) / 2.0;
        }
        found = 1;
    } else if (kind == FIND_SPRITES && number >= 0 && number < MAX_SPRITES && Sprite_SectorGet(number) != FREE_SPRITE_SECTOR) {
        *sector = SpriteHolder(number);
        *x = Sprite_PosXGet(number);
        *z = Sprite_PosZGet(number);
        found = 1;
    }
    return found;
}

int GoTo_Record(int kind, int number) {
    double x = 0.0, z = 0.0;
    int place = -1;
    // A sector without walls in the store has no place to go to; it is still selected.
    int located = GoTo_TargetGet(kind, number, &x, &z, &place);
    if (!located && !(kind == FIND_SECTORS && SectorValid(number))) {
        RefuseMissing(kind, number);
        return 0;
    }
    int sector = kind == FIND_SECTORS ? number : place;
    int wall = kind == FIND_WALLS ? number : -1;
    if (kind == FIND_SECTORS && WallValid(Sector_FirstWallGet(number))) wall = Sector_FirstWallGet(number);
    Edit_SectorHighlightSet(sector);
    Edit_WallHighlightSet(wall);
    Picks_Set(PICKED_SECTOR | PICKED_WALL | (kind == FIND_SPRITES ? PICKED_SPRITE : 0), sector, wall, number);
    if (located) {
        int view3d = Scene_EditModeGet() == 0;
        PlacementAim aim;
        int placed = PLACEMENT_NONE;
        // In the 3D view a wall or sprite is looked at from where it shows; a sector is stood in.
        if (view3d && AimGet(kind, number, place, x, z, &aim)) {
            placed = Placement_CameraAim(place, aim, GOTO_STAND_OFF);
        } else {
            placed = Placement_CameraPlace(place, x, z, 0.0, 0);
            if (view3d && placed != PLACEMENT_NONE) Position_TiltSet(0.0);
        }
        // A sector with no inside: the camera goes onto the point itself.
        if (placed == PLACEMENT_NONE) {
            Position_PosXSet(x);
            Position_PosZSet(z);
            int current = Sector_CurrentSectorGet();
            MoveColl_SectorUpdate(x, z, &current);
            Sector_CurrentSectorSet(current);
        }
    }
    return 1;
}
