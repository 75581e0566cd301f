// Small worlds for the geometry tests, written straight into the records.
#pragma once

#include <GL/gl.h>  // primitive type names of the prims

#include <cmath>
#include <vector>

#include "geometry/geometry.h"
#include "morvane/artfile.h"
#include "morvane/grpfile.h"
#include "morvane/sector.h"
#include "morvane/wall.h"
#include "common/fixture_art.h"
#include "common/fixture_grp.h"
#include "common/fixture_palette.h"
#include "support/tempdir.h"
#include "world/world.h"

// Tiles of the archive GeoTilesLoad opens.
enum GeoTile { GEO_TILE_64X64 = 0, GEO_TILE_64X128 = 1, GEO_TILE_32X64 = 2, GEO_TILE_128X32 = 3 };

struct GeoTileSize {
    int width;
    int height;
};

constexpr GeoTileSize kGeoTileSizes[] = {{64, 64}, {64, 128}, {32, 64}, {128, 32}};

inline double GeoTileWidth(int tile) {
    return kGeoTileSizes[tile].width;
}

inline double GeoTileHeight(int tile) {
    return kGeoTileSizes[tile].height;
}

inline TempDir& GeoTileDir() {
    static TempDir dir;
    return dir;
}

// Opens an archive holding the GeoTile tiles and a palette, and reads its tile directory.
inline void GeoTilesLoad() {
    GeoTileDir() = TempDir_Enter();
    std::vector<ArtTile> tiles;
    for (const GeoTileSize& size : kGeoTileSizes) tiles.push_back(ArtFixture_Tile(size.width, size.height, 1));
    PaletteColour colours[PALETTE_COLOURS];
    PaletteFixture_Grey(colours);
    const std::string path = TempDir_Path(GeoTileDir(), "geometry.grp");
    Fixture_FileWrite(path, GrpFixture_Build({{"TILES000.ART", ArtFixture_Build(0, tiles)},
                                              {"PALETTE.DAT", PaletteFixture_Build(colours)}}));
    GRPFile_Init();
    GRPFile_Open(path.c_str());
    ARTFile_Init();
}

inline void GeoTilesUnload() {
    ARTFile_DeInit();
    GRPFile_Close();
    GRPFile_DeInit();
    TempDir_Leave(&GeoTileDir());
}

struct GeoPoint {
    double x;
    double z;
};

// Appends one closed loop of white walls at numWalls; returns the index of its first wall.
inline int GeoLoopAdd(const std::vector<GeoPoint>& points) {
    const int first = Wall_NumWallsGet();
    const int count = static_cast<int>(points.size());
    for (int i = 0; i < count; ++i) {
        Wall* w = Wall_PointerGet(first + i);
        *w = Wall{};
        w->pointX = points[i].x;
        w->pointZ = points[i].z;
        w->floorPoint = Vector{points[i].x, 0.0, points[i].z};
        w->ceilingPoint = w->floorPoint;
        w->nextPoint = first + (i + 1) % count;
        w->nextWall = -1;
        w->nextSector = -1;
        w->repeatX = 8;
        w->repeatY = 8;
    }
    Wall_NumWallsSet(first + count);
    return first;
}

// Fills the sector record at numSectors, builds it before counting it (as the MAP reader and
// the editor do) and counts it; returns its index.
inline int GeoSectorAdd(int firstWall, int numWalls, int floorHeight, int ceilingHeight, int texture = 0) {
    const int s = Sector_NumSectorsGet();
    Sector* sec = Sector_PointerGet(s);
    sec->firstWall = firstWall;
    sec->numWalls = numWalls;
    sec->floor.height = floorHeight;
    sec->ceiling.height = ceilingHeight;
    sec->floor.texture = texture;
    sec->ceiling.texture = texture;
    Sector_Update(s);
    Sector_NumSectorsSet(s + 1);
    return s;
}

// Makes walls a (of sector sa) and b (of sector sb) the two sides of one red wall.
inline void GeoWallsLink(int a, int sa, int b, int sb) {
    Wall_PointerGet(a)->nextWall = b;
    Wall_PointerGet(a)->nextSector = sb;
    Wall_PointerGet(b)->nextWall = a;
    Wall_PointerGet(b)->nextSector = sa;
}

struct GeoTriangle {
    Vector v[3];
};

// The triangles a sector's prims describe, from the floor or the ceiling vertices.
inline std::vector<GeoTriangle> GeoTriangles(const Sector* sec, bool floor) {
    std::vector<GeoTriangle> out;
    for (int p = 0; p < sec->primCount; ++p) {
        const Prim& prim = sec->prims[p];
        const Vector* v = floor ? prim.floorVertices : prim.ceilingVertices;
        if (prim.type == GL_TRIANGLES) {
            for (int i = 0; i + 2 < prim.vertexCount; i += 3) out.push_back({{v[i], v[i + 1], v[i + 2]}});
        } else if (prim.type == GL_TRIANGLE_STRIP) {
            for (int i = 2; i < prim.vertexCount; ++i) out.push_back({{v[i - 2], v[i - 1], v[i]}});
        } else if (prim.type == GL_TRIANGLE_FAN) {
            for (int i = 2; i < prim.vertexCount; ++i) out.push_back({{v[0], v[i - 1], v[i]}});
        }
    }
    return out;
}

inline double GeoArea(const GeoTriangle& t) {
    return std::fabs((t.v[1].x - t.v[0].x) * (t.v[2].z - t.v[0].z) - (t.v[2].x - t.v[0].x) * (t.v[1].z - t.v[0].z)) /
           2.0;
}
