// The built geometry of a whole level against what a full rebuild gives, and a fixture starting
// the library on a headless view, for tests of operations that build again only what they change.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/fixture_bytes.h"
#include "common/headless_gl.h"
#include "geometry/geometry.h"
#include "morvane/artfile.h"
#include "morvane/grpfile.h"
#include "morvane/mapfile.h"
#include "morvane/morvane.h"
#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/types.h"
#include "morvane/wall.h"
#include "support/tempdir.h"

// The built geometry of every sector, wall and sprite in use, each value with its name, for
// comparing with a full rebuild. A sector's prims are given by their floor's box, since a rebuild
// may cut the same floor into other triangles; for the same reason the floor and ceiling planes,
// which the first triangle gives, are left out (on a floor cut badly they differ between two
// builds of the same shape, moved or not).
struct BuiltGeometryValues {
    std::vector<double> values;
    std::vector<std::string> names;
    void Add(const std::string& name, std::initializer_list<double> list) {
        for (double v : list) {
            values.push_back(v);
            names.push_back(name);
        }
    }
};

inline BuiltGeometryValues BuiltGeometry() {
    BuiltGeometryValues g;
    auto plane = [&g](const std::string& name, const Plane& p) { g.Add(name + " plane", {p.normal.x, p.normal.y, p.normal.z, p.distance}); };
    for (int s = 0; s < Sector_NumSectorsGet(); s++) {
        const Sector* sector = Sector_PointerGet(s);
        const std::string name = "sector " + std::to_string(s);
        plane(name + " first wall", sector->firstWallPlane);
        double low[2] = {1e300, 1e300}, high[2] = {-1e300, -1e300};
        for (int p = 0; p < sector->primCount; p++) {
            for (int i = 0; i < sector->prims[p].vertexCount; i++) {
                const Vector& v = sector->prims[p].floorVertices[i];
                low[0] = std::min(low[0], v.x);
                low[1] = std::min(low[1], v.z);
                high[0] = std::max(high[0], v.x);
                high[1] = std::max(high[1], v.z);
            }
        }
        g.Add(name + " prims' box", {low[0], low[1], high[0], high[1]});
    }
    for (int w = 0; w < Wall_NumWallsGet(); w++) {
        const Wall* wall = Wall_PointerGet(w);
        const std::string name = "wall " + std::to_string(w);
        plane(name, wall->plane);
        g.Add(name + " heights", {wall->floorPoint.y, wall->ceilingPoint.y});
        const bool twoSided = wall->nextWall >= 0 && wall->nextSector >= 0;
        for (const WallQuad* quad : {&wall->upperQuad, &wall->lowerQuad}) {
            if (quad == &wall->lowerQuad && !twoSided) continue;
            for (int k = 0; k < 4; k++) {
                g.Add(name + (quad == &wall->upperQuad ? " upper" : " lower") + " corner " + std::to_string(k),
                      {quad->corners[k].x, quad->corners[k].y, quad->corners[k].z, quad->texCoords[k].u, quad->texCoords[k].v});
            }
        }
    }
    for (int j = 0; j < MAX_SPRITES; j++) {
        if (Sprite_SectorGet(j) == MAX_SECTORS) continue;
        const std::string name = "sprite " + std::to_string(j);
        plane(name, Sprite_PointerGet(j)->plane);
        for (const Vector& corner : Sprite_PointerGet(j)->corners) g.Add(name + " corner", {corner.x, corner.y, corner.z});
    }
    return g;
}

// After an operation that builds again what it changes (or shifts what it moved whole), the level
// must be what a full rebuild gives. "" when it is, else the first value that differs. Leaves the
// level rebuilt.
inline std::string GeometryAgainstRebuild() {
    const BuiltGeometryValues done = BuiltGeometry();
    // Built as the loader builds a level: heights cleared, every sector, then every wall once.
    for (int w = 0; w < Wall_NumWallsGet(); w++) {
        Wall_PointerGet(w)->floorPoint.y = 0.0;
        Wall_PointerGet(w)->ceilingPoint.y = 0.0;
    }
    for (int s = 0; s < Sector_NumSectorsGet(); s++) Sector_OwnGeometryBuild(s);
    for (int w = 0; w < Wall_NumWallsGet(); w++) Wall_Build(w);
    for (int j = 0; j < MAX_SPRITES; j++) {
        if (Sprite_SectorGet(j) != MAX_SECTORS) Sprite_Update(j);
    }
    const BuiltGeometryValues rebuilt = BuiltGeometry();
    if (done.values.size() != rebuilt.values.size()) return "the level's size differs";
    for (size_t i = 0; i < done.values.size(); i++) {
        const double a = done.values[i];
        const double b = rebuilt.values[i];
        // Tiles the archive lacks have no size: their texture coordinates are not finite either way.
        const bool same = a == b || (!std::isfinite(a) && !std::isfinite(b)) || std::fabs(a - b) <= 1e-7 * (1.0 + std::fabs(b));
        if (!same) return done.names[i] + ": " + std::to_string(a) + " against " + std::to_string(b);
    }
    return "";
}

constexpr int REBUILD_VIEW_SIZE = 64;  // pixels, each side of the headless view

// The library started on a headless view for such a test, with an archive of levels opened by
// ArchiveOpen; the level, the tiles and the archive are let go after each test.
class RebuildLevelTest : public ::testing::Test {
protected:
    HeadlessSurface host{};
    ScopedTempDir dir;

    void SetUp() override {
        SceneRect rect{0, REBUILD_VIEW_SIZE, REBUILD_VIEW_SIZE, 0};
        Morvane_Init(HeadlessGL_Surface(&host, REBUILD_VIEW_SIZE, REBUILD_VIEW_SIZE), &rect);
        GRPFile_Init();
    }
    void TearDown() override {
        MAPFile_UnloadMAP();
        ARTFile_DeInit();
        Morvane_DeInit();
        GRPFile_Close();
        GRPFile_DeInit();
        HeadlessGL_SurfaceRelease(&host);
    }

    // Writes the archive and opens it with its tiles.
    void ArchiveOpen(const Bytes& archive) {
        std::string path = dir.File("levels.grp");
        ASSERT_EQ(1, Fixture_FileWrite(path, archive));
        ASSERT_EQ(1, GRPFile_Open(path.c_str()));
        ARTFile_Init();
    }
};
