// Floor and ceiling texture coordinates of every prim vertex.
#include <cmath>

#include "geometry/geometry.h"
#include "geometry/tilesize.h"
#include "morvane/sector.h"
#include "morvane/vecmath.h"
#include "morvane/wall.h"

namespace {

constexpr uint32_t SURFACE_SWAP_XZ = 0x4;
constexpr uint32_t SURFACE_EXPAND = 0x8;
constexpr uint32_t SURFACE_FLIP_X = 0x10;
constexpr uint32_t SURFACE_FLIP_Z = 0x20;
constexpr uint32_t SURFACE_ALIGN = 0x40;

// One procedure for both sides; the floor reads floorVertices and the first wall's floorPoint,
// the ceiling ceilingVertices and ceilingPoint.
void TexCoordsBuild(int sector, bool floor) {
    Sector* sec = Sector_PointerGet(sector);
    const SectorSurface* surf = floor ? &sec->floor : &sec->ceiling;
    // An invalid first wall or next link stops unaligned surfaces too, and the vertices then keep
    // the coordinates they had, zeros after a fresh tessellation.
    if (sec->primCount <= 0 || sec->firstWall < 0 || sec->firstWall >= MAX_WALLS) {
        return;
    }
    const Wall* w0 = Wall_PointerGet(sec->firstWall);
    const int next = w0->nextPoint;
    if (next < 0 || next >= MAX_WALLS) {
        return;
    }
    const Wall* w1 = Wall_PointerGet(next);
    const Vector* anchor = floor ? &w0->floorPoint : &w0->ceilingPoint;

    const double width = Geometry_TileWidthGet(surf->texture);
    const double height = Geometry_TileHeightGet(surf->texture);
    const double surfaceHeight = surf->height;
    // Panning is a fraction of one repeat: 51 shifts by 0.2 and 255 by a whole tile.
    const double panX = surf->panningX / 255.0;
    const double panZ = surf->panningZ / 255.0;
    const uint32_t flags = surf->flags;
    const bool aligned = (flags & SURFACE_ALIGN) != 0;
    const bool swap = (flags & SURFACE_SWAP_XZ) != 0;

    for (int p = 0; p < sec->primCount; ++p) {
        Prim* prim = &sec->prims[p];
        const Vector* vertices = floor ? prim->floorVertices : prim->ceilingVertices;
        TexCoord* coords = floor ? prim->floorTexCoords : prim->ceilingTexCoords;
        for (int i = 0; i < prim->vertexCount; ++i) {
            const Vector* v = &vertices[i];
            double a;
            double b;
            if (!aligned) {
                // Anchored at the world origin, one repeat per tile size.
                if (!swap) {
                    a = v->x / width;
                    b = v->z / height;
                } else {
                    // World z now drives u and x drives v, both mirrored: z = 16 on a tile 64 wide
                    // gives 0.75.
                    a = 1.0 - v->z / width;
                    b = 1.0 - v->x / height;
                }
            } else {
                // Distances along the first wall's line and across it, the latter along the slope.
                double fx = 0.0;
                double fz = 0.0;
                // The ceiling uses the floorPoint line as well, since only x and z matter here.
                const double t = Math_PointLineIntersectionGet(w0->floorPoint.x, w0->floorPoint.z, w1->floorPoint.x,
                                                               w1->floorPoint.z, v->x, v->z, &fx, &fz);
                double along = std::sqrt((fx - w0->floorPoint.x) * (fx - w0->floorPoint.x) +
                                         (fz - w0->floorPoint.z) * (fz - w0->floorPoint.z));
                // The square root drops the sign, so t restores it for vertices that lie before
                // the wall's start.
                if (t < 0.0) {
                    along = -along;
                }
                // The foot sits at the flat surface height, so a vertex 3 units out and 4 higher
                // gets across = 5. The vertex heights must therefore be built first.
                const Vector foot = {fx, surfaceHeight, fz};
                double across = Math_VectorDistance(v, &foot);
                if (!Math_IsPointAbovePlane(v, anchor, &sec->firstWallPlane.normal)) {
                    across = -across;
                }
                if (!swap) {
                    a = along / width;
                    b = across / height;
                } else {
                    a = across / width;
                    b = along / height;
                }
            }
            // Doubling comes before panning, so a 64-unit repeat shrinks to 32 while the pan stays
            // the same fraction of a tile.
            if ((flags & SURFACE_EXPAND) != 0) {
                a *= 2.0;
                b *= 2.0;
            }
            // The flip negates a but not the pan: a = 0.25 with pan 0.2 gives 0.45, flipped -0.05.
            const double u = (flags & SURFACE_FLIP_X) != 0 ? panX - a : a + panX;
            const bool flipZ = (flags & SURFACE_FLIP_Z) != 0;
            double vv;
            // Pan is subtracted in all four cases. With b = 0.25 and pan 0.2, unaligned gives 0.05
            // or flipped -0.45, aligned 0.55 or flipped 1.05.
            if (!aligned) {
                vv = flipZ ? -b - panZ : b - panZ;
            } else {
                vv = flipZ ? 1.0 + b - panZ : 1.0 - b - panZ;
            }
            coords[i] = TexCoord{u, vv};
        }
    }
}

}  // namespace

// Reads the finished vertices and overwrites only coordinates, so a panning or flag change needs
// no new tessellation.
void Sector_FloorTexCoordsBuild(int sector) {
    TexCoordsBuild(sector, true);
}

void Sector_CeilingTexCoordsBuild(int sector) {
    TexCoordsBuild(sector, false);
}
