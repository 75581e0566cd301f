// Sprites moving with the floor or ceiling they rest on.
#include "model/resting.h"

#include <cmath>
#include <string>

#include "model/fieldrange.h"
#include "model/refusal.h"
#include "model/step.h"
#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/vecmath.h"

namespace {

// The sprites that move with one change: their indices and the surface's height at each, before.
struct RestingState {
    int sprites[MAX_SPRITES];  // in-use sprites resting on the changed surface
    double before[MAX_SPRITES];  // the surface's height at each sprite's point before the change
    int count;
};

RestingState resting = {};

double SurfaceAt(int sector, SECTOR_TYPE side, double x, double z) {
    return side == SECTOR_FLOOR ? Sector_FloorYPosGet(sector, x, z) : Sector_CeilingYPosGet(sector, x, z);
}

// The surface's height at x, z once its height and slope are the given ones, as the library
// computes it: a new height shifts the whole surface; a new slope other than 0 makes it sloped.
double SurfaceAtFor(int sector, SECTOR_TYPE side, int height, int slope, double x, double z) {
    if (slope == Sector_SlopeGet(sector, side)) return SurfaceAt(sector, side, x, z) + height - Sector_HeightGet(sector, side);
    if (slope == 0) return height;
    const Vector point = {x, 0.0, z};
    const double distance = Math_DistanceToPlane(&Sector_PointerGet(sector)->firstWallPlane, &point);
    return height - distance * (1.0 / 256.0) * slope;
}

// The height of the part of the sprite that touches the surface: the top of an upright sprite
// for a ceiling, its position otherwise.
double ContactY(int sprite, SECTOR_TYPE side) {
    const Sprite* s = Sprite_PointerGet(sprite);
    if (side == SECTOR_FLOOR || s->rotateType == SPRITE_ROTATE_FLOOR) return s->pos.y;
    double top = s->pos.y;
    for (const Vector& corner : s->corners) top = std::fmax(top, corner.y);
    return top;
}

// Fills `resting` with the sprites on that side of the sector (every slot is looked at, so a
// level whose sector lists are inconsistent still moves what lies on the surface).
void RestingFind(int sector, SECTOR_TYPE side) {
    resting.count = 0;
    for (int i = 0; i < MAX_SPRITES; ++i) {
        if (Resting_SpriteRestsGet(i, sector, side)) {
            resting.sprites[resting.count] = i;
            resting.before[resting.count] = SurfaceAt(sector, side, Sprite_PosXGet(i), Sprite_PosZGet(i));
            resting.count++;
        }
    }
}

// 1 when every resting sprite stays within the file's heights once the surface is at height and
// slope; else the refusal is said and 0.
int RestingAdmit(int sector, SECTOR_TYPE side, int height, int slope) {
    for (int k = 0; k < resting.count; ++k) {
        const int i = resting.sprites[k];
        const double after = SurfaceAtFor(sector, side, height, slope, Sprite_PosXGet(i), Sprite_PosZGet(i));
        const double y = Sprite_PosYGet(i) + after - resting.before[k];
        if (y < FIELD_POS_VERTICAL.min || y > FIELD_POS_VERTICAL.max) {
            Refusal_Say("Sprite " + std::to_string(i) + " rests on this " +
                        (side == SECTOR_FLOOR ? "floor" : "ceiling") +
                        " and would move outside the heights a level file holds, so the change was not made.");
            return 0;
        }
    }
    return 1;
}

// Moves each resting sprite by as much as the surface moved at its point.
void RestingFollow(int sector, SECTOR_TYPE side) {
    for (int k = 0; k < resting.count; ++k) {
        const int i = resting.sprites[k];
        Vector pos = *Sprite_PosGet(i);
        const double after = SurfaceAt(sector, side, pos.x, pos.z);
        if (after == resting.before[k]) continue;
        pos.y += after - resting.before[k];
        Sprite_PosSet(i, &pos);
    }
    if (resting.count > 0) Step_Changed(CHANGE_SPRITES, -1, CHANGE_SOURCE_NONE);
}

int SurfaceSet(int sector, SECTOR_TYPE side, int height, int slope) {
    if (sector < 0 || sector >= Sector_NumSectorsGet()) return 0;
    RestingFind(sector, side);
    if (!RestingAdmit(sector, side, height, slope)) return 0;
    // Only the value that changes is set, so the file's finer value of the other one stays.
    if (height != Sector_HeightGet(sector, side)) Sector_HeightSet(sector, side, height);
    if (slope != Sector_SlopeGet(sector, side)) Sector_SlopeSet(sector, side, slope);
    RestingFollow(sector, side);
    return 1;
}

}  // namespace

int Resting_HeightSet(int sector, SECTOR_TYPE side, int height) {
    return SurfaceSet(sector, side, height, Sector_SlopeGet(sector, side));
}

int Resting_SlopeSet(int sector, SECTOR_TYPE side, int slope) {
    return SurfaceSet(sector, side, Sector_HeightGet(sector, side), slope);
}

int Resting_SpriteRestsGet(int sprite, int sector, SECTOR_TYPE side) {
    if (sprite < 0 || sprite >= MAX_SPRITES || sector < 0 || sector >= Sector_NumSectorsGet()) return 0;
    if (Sprite_SectorGet(sprite) != sector) return 0;
    const double surface = SurfaceAt(sector, side, Sprite_PosXGet(sprite), Sprite_PosZGet(sprite));
    return std::fabs(ContactY(sprite, side) - surface) <= RESTING_TOLERANCE ? 1 : 0;
}
