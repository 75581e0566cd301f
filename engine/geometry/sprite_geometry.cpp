// Sprite geometry: the quad of a face, wall or floor sprite, its plane, and the corner
// texture coordinates.
#include <cmath>

#include "geometry/geometry.h"
#include "geometry/tilesize.h"
#include "morvane/vecmath.h"
#include "world/world.h"

namespace {

constexpr uint32_t SPRITE_FLIP_X = 0x4;
constexpr uint32_t SPRITE_FLIP_Y = 0x8;
constexpr double DEGREES_TO_RADIANS = 0.017453292519943295;
constexpr double FACE_HALF_WIDTH = 0.40625;  // face sprites are 0.8125 times as wide as wall sprites

bool SpriteIndexValid(int sprite) {
    return sprite >= 0 && sprite < MAX_SPRITES;
}

}  // namespace

void Sprite_Build(int sprite) {
    if (SpriteIndexValid(sprite)) Sprite_BuildTurned(sprite, Sprite_PointerGet(sprite)->angle);
}

void Sprite_BuildTurned(int sprite, double angle) {
    if (!SpriteIndexValid(sprite)) {
        return;
    }
    Sprite* s = Sprite_PointerGet(sprite);
    const double w = Geometry_TileWidthGet(s->texture) * s->repeatX * 0.015625;
    const double h = Geometry_TileHeightGet(s->texture) * s->repeatY * 0.015625;

    // Local corners before turning: upright sprites stand on the position, floor sprites are
    // centred on it.
    Vector local[4];
    if (s->rotateType == SPRITE_ROTATE_FACE) {
        const double half = FACE_HALF_WIDTH * w;
        local[0] = Vector{0.0, 0.0, half};
        local[1] = Vector{0.0, 0.0, -half};
        local[2] = Vector{0.0, h, -half};
        local[3] = Vector{0.0, h, half};
    } else if (s->rotateType == SPRITE_ROTATE_FLOOR) {
        const double side = (s->flags & SPRITE_FLIP_Y) != 0 ? -1.0 : 1.0;
        local[0] = Vector{-side * h / 2.0, 0.0, -w / 2.0};
        local[1] = Vector{-side * h / 2.0, 0.0, w / 2.0};
        local[2] = Vector{side * h / 2.0, 0.0, w / 2.0};
        local[3] = Vector{side * h / 2.0, 0.0, -w / 2.0};
    } else {
        // Wall sprites, and any unknown kind, stand upright at their angle.
        local[0] = Vector{0.0, 0.0, w / 2.0};
        local[1] = Vector{0.0, 0.0, -w / 2.0};
        local[2] = Vector{0.0, h, -w / 2.0};
        local[3] = Vector{0.0, h, w / 2.0};
    }

    const double a = angle * DEGREES_TO_RADIANS;
    const double cosA = std::cos(a);
    const double sinA = std::sin(a);
    for (int i = 0; i < 4; ++i) {
        const Vector* l = &local[i];
        s->corners[i] = Vector{l->x * cosA - l->z * sinA + s->pos.x, l->y + s->pos.y, l->x * sinA + l->z * cosA + s->pos.z};
    }
    s->plane = Math_CreatePlaneFromVertices(&s->corners[0], &s->corners[1], &s->corners[2]);
}

void Sprite_TexCoordsBuild(int sprite) {
    if (!SpriteIndexValid(sprite)) {
        return;
    }
    Sprite* s = Sprite_PointerGet(sprite);
    static const TexCoord kCorners[4] = {{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}};
    const bool flipX = (s->flags & SPRITE_FLIP_X) != 0;
    const bool flipY = (s->flags & SPRITE_FLIP_Y) != 0;
    for (int i = 0; i < 4; ++i) {
        s->texCoords[i].u = flipX ? 1.0 - kCorners[i].u : kCorners[i].u;
        s->texCoords[i].v = flipY ? 1.0 - kCorners[i].v : kCorners[i].v;
    }
}
