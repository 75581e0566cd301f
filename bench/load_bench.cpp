// Level loading: the whole load with every texture and all geometry made, beside its two big
// parts measured alone in the same run (tessellating the same wall loops with the GLU
// tessellator, creating the same tile textures), so the load's own overhead shows as a ratio.
#include <GL/glu.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "bench_world.h"
#include "morvane/measure.h"

namespace {

// Every (tile, remap) pair that has a texture after a load.
std::vector<std::pair<int, int>> TexturePairsOfLevel() {
    std::vector<std::pair<int, int>> pairs;
    for (int tile = 0; tile < MAX_TILES; ++tile) {
        for (int remap = 0; remap < MAX_PALETTES; ++remap) {
            if (Measure_TextureIdGet(tile, remap) != 0) pairs.emplace_back(tile, remap);
        }
    }
    return pairs;
}

// Drops every texture and tile image, so the next load or creation starts from the files again.
void TexturesForget() {
    ARTFile_DeInit();
    ARTFile_Init();
}

void BM_LoadFull(benchmark::State& state) {
    const std::string name = BenchWorld_LevelName(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        MAPFile_UnloadMAP();
        TexturesForget();
        state.ResumeTiming();
        BenchWorld_Load(name);
    }
    BenchWorld_WallsAsN(state);
}
BENCHMARK(BM_LoadFull)->Apply(BenchWorld_RoomArgs)->Unit(benchmark::kMillisecond);

// The same load with every texture already made: the file, the stores and the geometry only.
void BM_LoadTexturesCached(benchmark::State& state) {
    const std::string name = BenchWorld_LevelName(static_cast<int>(state.range(0)));
    BenchWorld_Load(name);
    for (auto _ : state) {
        BenchWorld_Load(name);
    }
    BenchWorld_WallsAsN(state);
}
BENCHMARK(BM_LoadTexturesCached)->Apply(BenchWorld_RoomArgs)->Unit(benchmark::kMillisecond);

struct TessCount {
    int primitives;
    int vertices;
};

void TessBegin(GLenum, void* data) { static_cast<TessCount*>(data)->primitives++; }
void TessVertex(void*, void* data) { static_cast<TessCount*>(data)->vertices++; }

// The loaded level's wall loops through one GLU tessellator, contour by contour as the library
// passes them, with callbacks that only count.
void BM_TessellationAlone(benchmark::State& state) {
    BenchWorld_LoadRooms(static_cast<int>(state.range(0)));
    GLUtesselator* tess = gluNewTess();
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(&TessBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&TessVertex));
    TessCount count = {};
    const int sectors = Sector_NumSectorsGet();
    for (auto _ : state) {
        for (int s = 0; s < sectors; ++s) {
            const Sector* sector = Sector_PointerGet(s);
            gluTessBeginPolygon(tess, &count);
            gluTessBeginContour(tess);
            int loopStart = sector->firstWall;
            const int end = sector->firstWall + sector->numWalls;
            for (int w = sector->firstWall; w < end; ++w) {
                Wall* wall = Wall_PointerGet(w);
                gluTessVertex(tess, &wall->floorPoint.x, &wall->floorPoint);
                if (wall->nextPoint == loopStart) {
                    gluTessEndContour(tess);
                    gluTessBeginContour(tess);
                    loopStart = w + 1;
                }
            }
            gluTessEndContour(tess);
            gluTessEndPolygon(tess);
        }
    }
    benchmark::DoNotOptimize(count);
    gluDeleteTess(tess);
    BenchWorld_WallsAsN(state);
}
BENCHMARK(BM_TessellationAlone)->Apply(BenchWorld_RoomArgs)->Unit(benchmark::kMillisecond);

// The library's own tessellation step (GLU through its prim-building callbacks) on every sector;
// the prim lists it makes are released untimed and the loaded geometry is restored afterwards.
void BM_TessellationPrims(benchmark::State& state) {
    BenchWorld_LoadRooms(static_cast<int>(state.range(0)));
    const int sectors = Sector_NumSectorsGet();
    std::vector<std::pair<int, Prim*>> kept;
    for (int s = 0; s < sectors; ++s) kept.emplace_back(Sector_PointerGet(s)->primCount, Sector_PointerGet(s)->prims);
    for (auto _ : state) {
        for (int s = 0; s < sectors; ++s) Measure_SectorPrimsBuild(s);
        state.PauseTiming();
        for (int s = 0; s < sectors; ++s) {
            Sector* sector = Sector_PointerGet(s);
            for (int p = 0; p < sector->primCount; ++p) {
                free(sector->prims[p].floorVertices);
                free(sector->prims[p].floorTexCoords);
                free(sector->prims[p].ceilingVertices);
                free(sector->prims[p].ceilingTexCoords);
            }
            free(sector->prims);
        }
        state.ResumeTiming();
    }
    for (int s = 0; s < sectors; ++s) {
        Sector_PointerGet(s)->primCount = kept[static_cast<size_t>(s)].first;
        Sector_PointerGet(s)->prims = kept[static_cast<size_t>(s)].second;
    }
    BenchWorld_WallsAsN(state);
}
BENCHMARK(BM_TessellationPrims)->Apply(BenchWorld_RoomArgs)->Unit(benchmark::kMillisecond);

// The per-record geometry every load must make at least once: each sector's surfaces with
// their prims (one Sector_Update), each wall's quads and each sprite's quad, on the loaded level.
// Shows how much of the load is the required building and how much is repeated rebuilding.
void BM_GeometryOnce(benchmark::State& state) {
    BenchWorld_LoadRooms(static_cast<int>(state.range(0)));
    const int sectors = Sector_NumSectorsGet();
    const int walls = Wall_NumWallsGet();
    const int sprites = Sprite_NumSpritesGet();
    for (auto _ : state) {
        for (int s = 0; s < sectors; ++s) Sector_Update(s);
        for (int w = 0; w < walls; ++w) Measure_WallBuild(w);
        for (int i = 0; i < sprites; ++i) {
            Measure_SpriteBuild(i);
            Measure_SpriteTexCoordsBuild(i);
        }
    }
    BenchWorld_WallsAsN(state);
}
BENCHMARK(BM_GeometryOnce)->Apply(BenchWorld_RoomArgs)->Unit(benchmark::kMillisecond);

// The baseline a load is measured against: every record's geometry built once (each sector's
// prims, heights, planes and texture coordinates, each wall's quads, each sprite's quad) plus
// creating, from the tile files, every texture the load made; on the loaded level.
void BM_LoadFloor(benchmark::State& state) {
    BenchWorld_LoadRooms(static_cast<int>(state.range(0)));
    const std::vector<std::pair<int, int>> pairs = TexturePairsOfLevel();
    const int sectors = Sector_NumSectorsGet();
    const int walls = Wall_NumWallsGet();
    for (auto _ : state) {
        state.PauseTiming();
        TexturesForget();
        state.ResumeTiming();
        for (const auto& pair : pairs) ARTFile_TextureCreate(pair.first, pair.second);
        for (int s = 0; s < sectors; ++s) Measure_SectorOwnGeometryBuild(s);
        for (int w = 0; w < walls; ++w) Measure_WallBuild(w);
        for (int i = 0; i < MAX_SPRITES; ++i) {
            if (Sprite_SectorGet(i) != MAX_SECTORS) Sprite_Update(i);
        }
    }
    BenchWorld_WallsAsN(state);
}
BENCHMARK(BM_LoadFloor)->Apply(BenchWorld_RoomArgs)->Unit(benchmark::kMillisecond);

// Creating the textures the load made, from the tile files, and nothing else.
void BM_TexturesAlone(benchmark::State& state) {
    BenchWorld_LoadRooms(static_cast<int>(state.range(0)));
    const std::vector<std::pair<int, int>> pairs = TexturePairsOfLevel();
    for (auto _ : state) {
        state.PauseTiming();
        TexturesForget();
        state.ResumeTiming();
        for (const auto& pair : pairs) ARTFile_TextureCreate(pair.first, pair.second);
    }
    state.counters["textures"] = static_cast<double>(pairs.size());
    BenchWorld_WallsAsN(state);
}
BENCHMARK(BM_TexturesAlone)->Apply(BenchWorld_RoomArgs)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return BenchWorld_Main(argc, argv); }
