// Wall segment geometry: the corners of a wall's upper, middle and lower quads, its vertical
// plane, and the texture coordinates of every corner.
#include <utility>

#include "geometry/geometry.h"
#include "geometry/tilesize.h"
#include "morvane/sector.h"
#include "morvane/vecmath.h"
#include "morvane/wall.h"

namespace {

constexpr uint32_t WALL_SWAP_BOTTOM = 0x2;
constexpr uint32_t WALL_ALIGN_BOTTOM = 0x4;
constexpr uint32_t WALL_FLIP_X = 0x8;
constexpr uint32_t WALL_MASKING = 0x10;
constexpr uint32_t WALL_ONE_WAY = 0x20;
constexpr uint32_t WALL_FLIP_Y = 0x100;

bool WallIndexValid(int wall) {
    return wall >= 0 && wall < MAX_WALLS;
}

// Geometry reads only the wall's opposite wall; a wall without one is built as a white wall,
// so broken links never make the builders read outside the store.
bool IsTwoSided(const Wall* wall) {
    return WallIndexValid(wall->nextWall);
}

void QuadCornersSet(WallQuad* quad, const Vector& c0, const Vector& c1, const Vector& c2, const Vector& c3) {
    quad->corners[0] = c0;
    quad->corners[1] = c1;
    quad->corners[2] = c2;
    quad->corners[3] = c3;
}

// u at B (corners 0 and 1) and at A (corners 2 and 3): the span is repeatX * 8 texels.
void QuadUSet(WallQuad* quad, double panX, double repeatX, double tileWidth) {
    const double atA = panX / tileWidth;
    const double atB = panX / tileWidth + repeatX * 8.0 / tileWidth;
    quad->texCoords[0].u = atB;
    quad->texCoords[1].u = atB;
    quad->texCoords[2].u = atA;
    quad->texCoords[3].u = atA;
}

// v linear in each corner's height, anchored at y0 with value v0, then panned.
void QuadVSet(WallQuad* quad, double v0, double y0, double sigmaK, double sigmaPan) {
    for (int i = 0; i < 4; ++i) {
        quad->texCoords[i].v = v0 + sigmaK * (quad->corners[i].y - y0) - sigmaPan;
    }
}

void QuadFlipU(WallQuad* quad) {
    std::swap(quad->texCoords[0].u, quad->texCoords[2].u);
    std::swap(quad->texCoords[1].u, quad->texCoords[3].u);
}

// Heights of a sector named by a wall; 0 for -1 and, like a missing sector, for a broken link
// outside the store, so bad links never read past the sector array.
double SectorHeight(int sector, SECTOR_TYPE type) {
    return (sector >= 0 && sector < MAX_SECTORS) ? static_cast<double>(Sector_HeightGet(sector, type)) : 0.0;
}

void WhiteTexCoordsBuild(Wall* w, int sector, double sigma) {
    WallQuad* quad = &w->upperQuad;
    const double tileHeight = Geometry_TileHeightGet(w->textureTop);
    const double f = SectorHeight(sector, SECTOR_FLOOR);
    const double c = SectorHeight(sector, SECTOR_CEILING);
    const double span = (c - f) / tileHeight * w->repeatY * 0.125;
    const double sigmaPan = sigma * w->panningY / 255.0;

    // Flat values at the flat floor and ceiling heights.
    double vf;
    double vc;
    if ((w->flags & WALL_ALIGN_BOTTOM) == 0) {
        vc = sigma > 0.0 ? 1.0 : 0.0;
        vf = sigma > 0.0 ? 1.0 - span : span;
    } else {
        vf = sigma > 0.0 ? 0.0 : 1.0;
        vc = sigma > 0.0 ? span : 1.0 - span;
    }
    vf -= sigmaPan;
    vc -= sigmaPan;

    if (c != f) {
        // Each corner moved in proportion to its own height.
        for (int i = 0; i < 4; ++i) {
            const double y = quad->corners[i].y;
            const bool top = (i == 1 || i == 3);
            quad->texCoords[i].v = top ? vc - (c - y) / (c - f) * (vc - vf) : vf + (y - f) / (c - f) * (vc - vf);
        }
    } else {
        // Equal flat heights: the same sigma * k per unit of height as the other quads.
        const double sigmaK = sigma * w->repeatY / 8.0 / tileHeight;
        for (int i = 0; i < 4; ++i) {
            const bool top = (i == 1 || i == 3);
            quad->texCoords[i].v = (top ? vc : vf) + sigmaK * (quad->corners[i].y - (top ? c : f));
        }
    }
}

void TwoSidedTexCoordsBuild(Wall* w, int sector, double sigma) {
    const Wall* x = Wall_PointerGet(w->nextWall);
    const Wall* y = WallIndexValid(x->nextPoint) ? Wall_PointerGet(x->nextPoint) : w;
    const int other = w->nextSector;
    const double c = SectorHeight(sector, SECTOR_CEILING);
    const double fn = SectorHeight(other, SECTOR_FLOOR);
    const double cn = SectorHeight(other, SECTOR_CEILING);
    const double top = sigma > 0.0 ? 1.0 : 0.0;  // v at the top of a tile's repeat
    const bool alignBottom = (w->flags & WALL_ALIGN_BOTTOM) != 0;
    const bool swapBottom = (w->flags & WALL_SWAP_BOTTOM) != 0;

    // Upper section.
    const double kUpper = w->repeatY / 8.0 / Geometry_TileHeightGet(w->textureTop);
    const double upperY0 = alignBottom ? c : cn;
    const double upperV0 = alignBottom ? top : 0.0;
    QuadVSet(&w->upperQuad, upperV0, upperY0, sigma * kUpper, sigma * w->panningY / 255.0);
    const double upperAtA = upperV0 + sigma * kUpper * (w->upperQuad.corners[2].y - upperY0);  // before panning

    // Lower section, anchored by the wall whose settings the bottom takes (R).
    const Wall* r = swapBottom ? x : w;
    const double kLower = w->repeatY / 8.0 / Geometry_TileHeightGet(w->textureBottom);
    double lowerY0;
    double lowerV0;
    if ((r->flags & WALL_ALIGN_BOTTOM) != 0) {
        lowerY0 = swapBottom ? w->ceilingPoint.y : y->ceilingPoint.y;
        lowerV0 = swapBottom ? 0.0 : upperAtA;
    } else {
        lowerY0 = fn;
        lowerV0 = top;
    }
    QuadVSet(&w->lowerQuad, lowerV0, lowerY0, sigma * kLower, sigma * r->panningY / 255.0);

    // Middle section, only for walls that draw it.
    if ((w->flags & (WALL_MASKING | WALL_ONE_WAY)) != 0) {
        WallQuad* middle = &w->middleQuad;
        if (!alignBottom) {
            const double kMiddle = w->repeatY / 8.0 / Geometry_TileHeightGet(w->textureMask);
            QuadVSet(middle, top, cn, sigma * kMiddle, sigma * w->panningY / 255.0);
        } else {
            // Continues the neighbouring sections at the shared corners, already panned.
            middle->texCoords[3].v = w->upperQuad.texCoords[2].v;
            middle->texCoords[1].v = w->upperQuad.texCoords[0].v;
            middle->texCoords[2].v = w->lowerQuad.texCoords[3].v;
            middle->texCoords[0].v = w->lowerQuad.texCoords[1].v;
        }
    }
}

}  // namespace

void Wall_Build(int wall) {
    Wall_Build(wall, Wall_SectorGet(wall));
}

void Wall_Build(int wall, int sector) {
    if (!WallIndexValid(wall)) {
        return;
    }
    Wall* w = Wall_PointerGet(wall);
    if (!WallIndexValid(w->nextPoint)) {
        return;
    }
    const Wall* n = Wall_PointerGet(w->nextPoint);

    if (!IsTwoSided(w)) {
        QuadCornersSet(&w->upperQuad, n->floorPoint, n->ceilingPoint, w->floorPoint, w->ceilingPoint);
    } else {
        const Wall* x = Wall_PointerGet(w->nextWall);
        const Wall* y = WallIndexValid(x->nextPoint) ? Wall_PointerGet(x->nextPoint) : w;
        QuadCornersSet(&w->upperQuad, x->ceilingPoint, n->ceilingPoint, y->ceilingPoint, w->ceilingPoint);
        QuadCornersSet(&w->middleQuad, x->floorPoint, x->ceilingPoint, y->floorPoint, y->ceilingPoint);
        QuadCornersSet(&w->lowerQuad, n->floorPoint, x->floorPoint, w->floorPoint, y->floorPoint);
    }

    const Vector a = {w->floorPoint.x, 0.0, w->floorPoint.z};
    const Vector b = {n->floorPoint.x, 0.0, n->floorPoint.z};
    const Vector c = {n->floorPoint.x, 1.0, n->floorPoint.z};
    w->plane = Math_CreatePlaneFromVertices(&a, &b, &c);

    Wall_TexCoordsBuild(wall, sector);
}

void Wall_TexCoordsBuild(int wall) {
    Wall_TexCoordsBuild(wall, Wall_SectorGet(wall));
}

void Wall_TexCoordsBuild(int wall, int sector) {
    if (!WallIndexValid(wall)) {
        return;
    }
    Wall* w = Wall_PointerGet(wall);
    const double sigma = (w->flags & WALL_FLIP_Y) != 0 ? -1.0 : 1.0;
    const bool twoSided = IsTwoSided(w);
    const bool middle = twoSided && (w->flags & (WALL_MASKING | WALL_ONE_WAY)) != 0;

    QuadUSet(&w->upperQuad, w->panningX, w->repeatX, Geometry_TileWidthGet(w->textureTop));
    if (twoSided) {
        const Wall* x = Wall_PointerGet(w->nextWall);
        const double bottomPanX = (w->flags & WALL_SWAP_BOTTOM) != 0 ? x->panningX : w->panningX;
        QuadUSet(&w->lowerQuad, bottomPanX, w->repeatX, Geometry_TileWidthGet(w->textureBottom));
        if (middle) {
            QuadUSet(&w->middleQuad, w->panningX, w->repeatX, Geometry_TileWidthGet(w->textureMask));
        }
        TwoSidedTexCoordsBuild(w, sector, sigma);
    } else {
        WhiteTexCoordsBuild(w, sector, sigma);
    }

    // Flip x mirrors the u values of every quad built here.
    if ((w->flags & WALL_FLIP_X) != 0) {
        QuadFlipU(&w->upperQuad);
        if (twoSided) {
            QuadFlipU(&w->lowerQuad);
            if (middle) {
                QuadFlipU(&w->middleQuad);
            }
        }
    }
}
