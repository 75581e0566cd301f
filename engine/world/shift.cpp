// World_ shifting: built geometry moved along the ground without building it again, for the
// edits and restores that move whole sectors or sprites by one offset.
#include "geometry/geometry.h"
#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/wall.h"
#include "world/world.h"

namespace {

// Moves geometry that is already built by an offset in x and z and leaves y alone. For a sector
// that means the prim vertices, the planes and the wall quads in its range; for a sprite, the
// corners and the plane. The points of the walls and the position of the sprite are not written
// here, so the caller sets them. Points on a plane satisfy normal · point + distance = 0, so with
// normal (1, 0, 0) and distance -5, a dx of 2 gives -7: x = 5 becomes x = 7.
void PlaneShift(Plane* plane, double dx, double dz) { plane->distance -= plane->normal.x * dx + plane->normal.z * dz; }

void VectorShift(Vector* v, double dx, double dz) {
    v->x += dx;
    v->z += dz;
}

void QuadShift(WallQuad* quad, double dx, double dz) {
    for (Vector& corner : quad->corners) VectorShift(&corner, dx, dz);
}

}  // namespace

void World_SectorShift(int sector, double dx, double dz) {
    Sector* record = Sector_PointerGet(sector);
    for (int p = 0; p < record->primCount; p++) {
        Prim* prim = &record->prims[p];
        for (int i = 0; i < prim->vertexCount; i++) {
            VectorShift(&prim->floorVertices[i], dx, dz);
            VectorShift(&prim->ceilingVertices[i], dx, dz);
        }
    }
    PlaneShift(&record->firstWallPlane, dx, dz);
    PlaneShift(&record->floorPlane, dx, dz);
    PlaneShift(&record->ceilingPlane, dx, dz);
    // Built anew after the vertices and planes have moved, not offset like the rest.
    Sector_FloorTexCoordsBuild(sector);
    Sector_CeilingTexCoordsBuild(sector);
    for (int w = record->firstWall; w < record->firstWall + record->numWalls; w++) {
        Wall* wall = Wall_PointerGet(w);
        QuadShift(&wall->upperQuad, dx, dz);
        QuadShift(&wall->middleQuad, dx, dz);
        QuadShift(&wall->lowerQuad, dx, dz);
        PlaneShift(&wall->plane, dx, dz);
    }
}

void World_SpriteShift(int sprite, double dx, double dz) {
    Sprite* record = Sprite_PointerGet(sprite);
    for (Vector& corner : record->corners) VectorShift(&corner, dx, dz);
    PlaneShift(&record->plane, dx, dz);
}
