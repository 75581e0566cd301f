// Sector floor and ceiling polygons: the library's one tessellator, the prim lists it fills,
// the sector store reset and the full per-sector rebuild.
#include <GL/glu.h>  // the polygon tessellator

#include <cstdlib>

#include "geometry/geometry.h"
#include "morvane/sector.h"
#include "morvane/vecmath.h"
#include "morvane/wall.h"

namespace {

struct TessState {
    GLUtesselator* tess;  // created by Sector_Init, deleted by Sector_DeInit; null in between
    bool allocFailed;     // an allocation failed during the current tessellation
};

TessState g_tess = {};

// Releases the prim arrays of one record and leaves it with no prims.
void PrimsRelease(Sector* sec) {
    for (int i = 0; i < sec->primCount; ++i) {
        Prim* prim = &sec->prims[i];
        free(prim->floorVertices);
        free(prim->floorTexCoords);
        free(prim->ceilingVertices);
        free(prim->ceilingTexCoords);
    }
    sec->primCount = 0;
    free(sec->prims);
    sec->prims = nullptr;
}

// The arrays of a prim list grow by doubling while the tessellator fills them, so the capacity
// follows from the element count alone: a list of count elements holds CapacityOf(count) and
// needs to grow only when count equals it.
constexpr size_t FIRST_CAPACITY = 8;  // elements of an array's first block

size_t CapacityOf(size_t count) {
    size_t capacity = count == 0 ? 0 : FIRST_CAPACITY;
    while (capacity < count) {
        capacity *= 2;
    }
    return capacity;
}

// Makes room for element `count` of an array holding `count` elements; false (array unchanged)
// when the heap refuses.
template <typename T>
bool ArrayMakeRoom(T** array, size_t count) {
    bool room = true;
    const size_t capacity = CapacityOf(count);
    if (count == capacity) {
        T* grown = static_cast<T*>(realloc(*array, sizeof(T) * (capacity == 0 ? FIRST_CAPACITY : capacity * 2)));
        if (grown != nullptr) {
            *array = grown;
        }
        room = grown != nullptr;
    }
    return room;
}

bool WallIndexValid(int wall) {
    return wall >= 0 && wall < MAX_WALLS;
}

}  // namespace

void Sector_Init() {
    // A second initialisation without Sector_DeInit must not leave a tessellator behind.
    if (g_tess.tess != nullptr) {
        gluDeleteTess(g_tess.tess);
    }
    g_tess.tess = gluNewTess();
    if (g_tess.tess != nullptr) {
        gluTessCallback(g_tess.tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(&Sector_PrimBegin));
        gluTessCallback(g_tess.tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&Sector_PrimVertex));
    }
    Sector_NumSectorsSet(0);
    for (int i = 0; i < MAX_SECTORS; ++i) {
        *Sector_PointerGet(i) = Sector{};
    }
    Sector_CurrentSectorSet(-1);
}

void Sector_DeInit() {
    // Every slot, counted or not: a slot above the count (a sector built but not yet committed,
    // or one left behind by a lowered count) owns its prims too, and Sector_Init zeroes them all.
    // No two slots share prims, so none is freed twice.
    for (int i = 0; i < MAX_SECTORS; ++i) {
        // The pointer is cleared as well, so a later rebuild of the slot cannot free it twice.
        PrimsRelease(Sector_PointerGet(i));
    }
    if (g_tess.tess != nullptr) {
        gluDeleteTess(g_tess.tess);
        g_tess.tess = nullptr;
    }
}

void Sector_PrimsRelease(int sector) {
    if (sector >= 0 && sector < MAX_SECTORS) {
        PrimsRelease(Sector_PointerGet(sector));
    }
}

void Sector_InitPrims(int sector) {
    Sector* sec = Sector_PointerGet(sector);
    sec->primCount = 0;
    sec->prims = nullptr;
    sec->firstWallPlane = Plane{};

    const int first = sec->firstWall;
    const int last = first + sec->numWalls;  // one past the sector's last wall
    if (!WallIndexValid(first) || sec->numWalls <= 0 || last > MAX_WALLS) {
        return;
    }

    if (g_tess.tess != nullptr) {
        g_tess.allocFailed = false;
        gluTessBeginPolygon(g_tess.tess, sec);
        gluTessBeginContour(g_tess.tess);
        int loopStart = first;
        for (int i = first; i < last; ++i) {
            Wall* wall = Wall_PointerGet(i);
            gluTessVertex(g_tess.tess, &wall->floorPoint.x, &wall->floorPoint);
            // A loop ends at the wall that leads back to the loop's first wall.
            if (wall->nextPoint == loopStart) {
                gluTessEndContour(g_tess.tess);
                gluTessBeginContour(g_tess.tess);
                loopStart = i + 1;
            }
        }
        gluTessEndContour(g_tess.tess);
        gluTessEndPolygon(g_tess.tess);
        // A partial tessellation is dropped whole: a sector without prims is valid everywhere.
        if (g_tess.allocFailed) {
            PrimsRelease(sec);
        }
    }

    // Vertical plane through the first wall, facing to the right of its direction.
    const Wall* a = Wall_PointerGet(first);
    if (WallIndexValid(a->nextPoint)) {
        const Wall* b = Wall_PointerGet(a->nextPoint);
        const Vector pa = {a->floorPoint.x, 0.0, a->floorPoint.z};
        const Vector pb = {b->floorPoint.x, 0.0, b->floorPoint.z};
        const Vector pc = {b->floorPoint.x, 1.0, b->floorPoint.z};
        sec->firstWallPlane = Math_CreatePlaneFromVertices(&pa, &pb, &pc);
    }
}

void Sector_PrimBegin(unsigned int type, void* sectorRecord) {
    Sector* sec = static_cast<Sector*>(sectorRecord);
    const bool room = !g_tess.allocFailed && ArrayMakeRoom(&sec->prims, static_cast<size_t>(sec->primCount));
    if (!room) {
        g_tess.allocFailed = true;
    } else {
        Prim* prim = &sec->prims[sec->primCount];
        prim->type = static_cast<int32_t>(type);
        prim->vertexCount = 0;
        prim->floorVertices = nullptr;
        prim->floorTexCoords = nullptr;
        prim->ceilingVertices = nullptr;
        prim->ceilingTexCoords = nullptr;
        sec->primCount += 1;
    }
}

void Sector_PrimVertex(void* vertexData, void* sectorRecord) {
    Sector* sec = static_cast<Sector*>(sectorRecord);
    if (!g_tess.allocFailed && sec->primCount > 0) {
        const Vector* point = static_cast<const Vector*>(vertexData);
        Prim* prim = &sec->prims[sec->primCount - 1];
        const int k = prim->vertexCount;
        const size_t n = static_cast<size_t>(k);
        const bool grown = ArrayMakeRoom(&prim->floorVertices, n) && ArrayMakeRoom(&prim->ceilingVertices, n) &&
                           ArrayMakeRoom(&prim->floorTexCoords, n) && ArrayMakeRoom(&prim->ceilingTexCoords, n);
        if (grown) {
            // The heights are replaced by the surface build before anything reads them.
            prim->floorVertices[k] = *point;
            prim->ceilingVertices[k] = *point;
            prim->floorTexCoords[k] = TexCoord{0.0, 0.0};
            prim->ceilingTexCoords[k] = TexCoord{0.0, 0.0};
            prim->vertexCount = k + 1;
        } else {
            g_tess.allocFailed = true;
        }
    }
}

void Sector_OwnGeometryBuild(int sector) {
    if (sector < 0 || sector >= MAX_SECTORS) {
        return;
    }
    PrimsRelease(Sector_PointerGet(sector));
    Sector_InitPrims(sector);
    Sector_SurfaceHeightsBuild(sector, SECTOR_FLOOR);
    Sector_SurfaceHeightsBuild(sector, SECTOR_CEILING);
    Sector_FloorTexCoordsBuild(sector);
    Sector_CeilingTexCoordsBuild(sector);
}

void Sector_Update(int sector) {
    if (sector < 0 || sector >= MAX_SECTORS) {
        return;
    }
    PrimsRelease(Sector_PointerGet(sector));
    // Tessellation first, then heights and planes, then texture coordinates: aligned
    // texturing reads the vertex heights.
    Sector_InitPrims(sector);
    Sector_SurfaceBuild(sector, SECTOR_FLOOR);
    Sector_SurfaceBuild(sector, SECTOR_CEILING);
    Sector_FloorTexCoordsBuild(sector);
    Sector_CeilingTexCoordsBuild(sector);
}
