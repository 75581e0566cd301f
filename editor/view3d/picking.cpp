// Picking in the 3D view: the ray from the camera through the point under the cursor, and the
// floor, ceiling, wall or sprite it meets first.
#include "view3d/picking.h"

#include <algorithm>
#include <cmath>

#include "model/infowindows.h"
#include "model/picks.h"
#include "model/input.h"
#include "morvane/artfile.h"
#include "morvane/edit.h"
#include "morvane/movecoll.h"
#include "morvane/position.h"
#include "morvane/scene.h"
#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/vecmath.h"
#include "model/surfacepick.h"

namespace {

constexpr double PICK_REACH = 10000.0;          // how far the ray looks for a sprite, as the hit scan
// A sprite lying flush on the surface struck (a floor decal, a sign on a wall) is drawn over it,
// so it is picked though rounding puts it a hair behind, world units.
constexpr double PICK_FLUSH = 0.01;
constexpr unsigned char TRANSPARENT_PIXEL = 255;  // the tile colour index drawn transparent
constexpr double FACE_HALF_WIDTH = 0.40625;     // a face sprite's half-width per unit of its quad's width
constexpr double REPEAT_UNIT = 1.0 / 64.0;      // a repeat of 64 draws the tile at its own size
constexpr double DEGREES_TO_RADIANS = 0.017453292519943295;

struct PickState {
    int sector;  // sector under the cursor, -1 for none
    int wall;    // wall under the cursor, -1 for none
    int kind;    // PICK_NONE .. PICK_SPRITE
    int sprite;  // sprite under the cursor (kind PICK_SPRITE), -1 for none
    Vector hit;  // where the ray through the cursor met the level, world units (valid with a sector)
};

PickState pick = {-1, -1, PICK_NONE, -1, {0.0, 0.0, 0.0}};

bool SpriteInUse(int sp) { return sp >= 0 && sp < MAX_SPRITES && Sprite_SectorGet(sp) != MAX_SECTORS; }

// The quad as drawn and its texture coordinates: face sprites turned towards the camera.
void SpriteQuadGet(int sp, Vector corners[4], TexCoord texCoords[4]) {
    const Sprite* sprite = Sprite_PointerGet(sp);
    for (int k = 0; k < 4; ++k) {
        corners[k] = sprite->corners[k];
        texCoords[k] = sprite->texCoords[k];
    }
    if (sprite->rotateType == SPRITE_ROTATE_FACE) {
        double width = ARTFile_TileWidthGet(sprite->texture) * sprite->repeatX * REPEAT_UNIT;
        double height = ARTFile_TileHeightGet(sprite->texture) * sprite->repeatY * REPEAT_UNIT;
        double a = (Position_AngleGet() + 90.0) * DEGREES_TO_RADIANS;
        double half = FACE_HALF_WIDTH * width;
        Vector side = {-half * std::sin(a), 0.0, half * std::cos(a)};
        const Vector& p = sprite->pos;
        corners[0] = Vector{p.x + side.x, p.y, p.z + side.z};
        corners[1] = Vector{p.x - side.x, p.y, p.z - side.z};
        corners[2] = Vector{corners[1].x, p.y + height, corners[1].z};
        corners[3] = Vector{corners[0].x, p.y + height, corners[0].z};
    }
}

// 1 when the tile's pixel at texture coordinates u, v (0 .. 1, v from the bottom row up) is drawn.
int TilePixelOpaque(int tile, double u, double v) {
    int width = static_cast<int>(ARTFile_TileWidthGet(tile));
    int height = static_cast<int>(ARTFile_TileHeightGet(tile));
    const unsigned char* pixels = width > 0 && height > 0 ? ARTFile_TileLoad(tile) : nullptr;
    if (pixels == nullptr) return 0;
    int x = std::min(width - 1, std::max(0, static_cast<int>(std::floor(u * width))));
    int row = std::min(height - 1, std::max(0, static_cast<int>(std::floor(v * height))));
    return pixels[static_cast<size_t>(x) * height + (height - 1 - row)] != TRANSPARENT_PIXEL ? 1 : 0;
}

// 1 when the ray within reach passes near enough to the sprite to meet its quad: every corner
// of the quad lies within width + height of the position, whatever its kind and angle.
int SpriteNearRay(int sp, const Vector* origin, const Vector* direction, double reach) {
    const Sprite* sprite = Sprite_PointerGet(sp);
    double extent = (ARTFile_TileWidthGet(sprite->texture) * sprite->repeatX +
                     ARTFile_TileHeightGet(sprite->texture) * sprite->repeatY) *
                    REPEAT_UNIT;
    Vector toPos;
    Math_VectorSub(&toPos, &sprite->pos, origin);
    double along = Math_VectorDotProduct(&toPos, direction);
    if (along < -extent || along > reach + extent) return 0;
    double square = Math_VectorDotProduct(&toPos, &toPos) - along * along;
    return square <= extent * extent ? 1 : 0;
}

// Where along the ray the sprite's drawn pixels are met; a negative value when they are not.
double SpriteRayDistance(int sp, const Vector* origin, const Vector* direction, double reach) {
    if (!SpriteNearRay(sp, origin, direction, reach)) return -1.0;
    Vector c[4];
    TexCoord t[4];
    SpriteQuadGet(sp, c, t);
    Vector across;  // corner 0 to 1: u runs along it
    Vector up;      // corner 0 to 3: v runs along it
    Math_VectorSub(&across, &c[1], &c[0]);
    Math_VectorSub(&up, &c[3], &c[0]);
    Vector normal;
    Math_VectorCrossProduct(&normal, &across, &up);
    double facing = Math_VectorDotProduct(&normal, direction);
    double acrossLength = Math_VectorDotProduct(&across, &across);
    double upLength = Math_VectorDotProduct(&up, &up);
    if (facing == 0.0 || acrossLength == 0.0 || upLength == 0.0) return -1.0;  // edge on, or no size
    Vector toCorner;
    Math_VectorSub(&toCorner, &c[0], origin);
    // A one-sided sprite is drawn only from the side its plane faces.
    if (Sprite_OneSidedGet(sp) && Math_VectorDotProduct(&normal, &toCorner) >= 0.0) return -1.0;
    double along = Math_VectorDotProduct(&normal, &toCorner) / facing;
    if (along <= 0.0 || along > reach) return -1.0;
    Vector point = {origin->x + along * direction->x, origin->y + along * direction->y,
                    origin->z + along * direction->z};
    Vector fromCorner;
    Math_VectorSub(&fromCorner, &point, &c[0]);
    double a = Math_VectorDotProduct(&fromCorner, &across) / acrossLength;
    double b = Math_VectorDotProduct(&fromCorner, &up) / upLength;
    if (a < 0.0 || a > 1.0 || b < 0.0 || b > 1.0) return -1.0;
    double u = t[0].u + a * (t[1].u - t[0].u) + b * (t[3].u - t[0].u);
    double v = t[0].v + a * (t[1].v - t[0].v) + b * (t[3].v - t[0].v);
    // An animated tile is drawn as its current frame.
    int tile = Sprite_TextureGet(sp);
    if (ARTFile_AnimationTypeGet(tile) != ANIM_NONE) tile += ARTFile_AnimationOffsetGet(tile);
    return TilePixelOpaque(tile, u, v) ? along : -1.0;
}

}  // namespace

void Pick_Step() {
    Vector camera;
    Position_PosGet(&camera);
    Vector nearPoint = camera;
    // The cursor is read relative to the view's left edge; the library takes window pixels. The
    // view always reaches the area's top, so the rows are the same.
    SceneRect view;
    Scene_ViewportGet(&view);
    Scene_WorldCoordsGet(Input_MouseXGet() + view.left, Input_MouseYGet(), &nearPoint);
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
    pick.sprite = -1;
    // A sprite nearer than the surface struck (or with no surface struck) is what the cursor points at.
    if (d.x != 0.0 || d.y != 0.0 || d.z != 0.0) {
        double surface = pick.sector != -1 ? Math_VectorDistance(&camera, &hit) + PICK_FLUSH : PICK_REACH;
        double distance = 0.0;
        int sp = Pick_SpriteRayHit(&camera, &d, surface, &distance);
        if (sp != -1) {
            pick.sprite = sp;
            pick.kind = PICK_SPRITE;
            pick.sector = Sprite_SectorGet(sp);
            pick.wall = -1;
            pick.hit = Vector{camera.x + distance * d.x, camera.y + distance * d.y, camera.z + distance * d.z};
        }
    }

    if (Input_LeftDown() && pick.kind == PICK_SPRITE) {
        SurfacePick_Set(SURFACE_SPRITE, pick.sprite);
        Edit_SectorHighlightSet(pick.sector);
        Picks_Set(PICKED_SPRITE, -1, -1, pick.sprite);
    } else if (Input_LeftDown()) {
        if (pick.wall != -1) {
            SurfacePick_Set(SURFACE_WALL, pick.wall);
        } else {
            SurfacePick_Set(pick.kind == PICK_FLOOR ? SURFACE_FLOOR : SURFACE_CEILING, pick.sector);
        }
        Edit_SectorHighlightSet(pick.sector);
        if (pick.sector != -1) {
            Picks_Set(PICKED_SECTOR | PICKED_WALL, pick.sector,
                      pick.wall != -1 ? pick.wall : Sector_FirstWallGet(pick.sector), -1);
        }
    }
}

void Pick_Reset() {
    pick = PickState{-1, -1, PICK_NONE, -1, {0.0, 0.0, 0.0}};
    // Another level: what was picked in the last one names nothing here.
    SurfacePick_Set(SURFACE_NONE, -1);
}

int Pick_SectorGet() { return pick.sector; }
int Pick_WallGet() { return pick.wall; }
int Pick_KindGet() { return pick.kind; }
int Pick_SpriteGet() { return pick.sprite; }

int Pick_PointGet(double* x, double* y, double* z) {
    *x = pick.hit.x;
    *y = pick.hit.y;
    *z = pick.hit.z;
    return pick.sector >= 0 ? 1 : 0;
}

void Pick_Set(int sector, int wall, int kind) { pick = PickState{sector, wall, kind, -1, pick.hit}; }

void Pick_SpriteSet(int sprite) {
    pick = PickState{SpriteInUse(sprite) ? Sprite_SectorGet(sprite) : -1, -1, PICK_SPRITE, sprite, pick.hit};
}

int Pick_SpriteRayHit(const Vector* origin, const Vector* direction, double reach, double* distance) {
    int found = -1;
    double nearest = reach;
    for (int sp = 0; sp < MAX_SPRITES; ++sp) {
        if (SpriteInUse(sp)) {
            double along = SpriteRayDistance(sp, origin, direction, nearest);
            if (along > 0.0 && along <= nearest) {
                found = sp;
                nearest = along;
            }
        }
    }
    *distance = found != -1 ? nearest : 0.0;
    return found;
}

void Pick_SpriteQuadGet(int sprite, Vector corners[4]) {
    TexCoord texCoords[4];
    SpriteQuadGet(sprite, corners, texCoords);
}
