// What finding costs on DEMO2.MAP (1024 rooms, 8192 walls, 8192 sprites): a Find over every wall,
// the tag index and the Texture Browser's use counts made again after a change, and the browser's
// page of thumbnails painted from its cache and with none cached, beside the edit-view frame of
// the same level as the yardstick. The windows do this only when the level changed, never per frame.
#include <vector>

#include "bench_world.h"
#include "find/find.h"
#include "find/tags.h"
#include "find/tilebrowser.h"
#include "model/model.h"

namespace {

constexpr int ROOMS = 1024;
constexpr int PAGE_WIDTH = 800;   // the browser's grid, pixels
constexpr int PAGE_HEIGHT = 600;
constexpr int PAGE_SIDE = 64;     // thumbnail side, pixels

void Level() {
    BenchWorld_LoadRooms(ROOMS);
    BenchWorld_CameraAtStart();
}

void BM_FindWallsByTexture(benchmark::State& state) {
    Level();
    size_t found = 0;
    for (auto _ : state) found = Find_Run(FindQuery{FIND_WALLS, FIND_TEXTURE, 0, FIND_IN_LEVEL, -1}).size();
    state.counters["found"] = static_cast<double>(found);
}

// Tags as a large tagged level might carry them: every sector, every fourth wall and every
// sprite, 256 values of each kind.
void BM_TagIndexAfterAChange(benchmark::State& state) {
    Level();
    for (int s = 0; s < Sector_NumSectorsGet(); s++) Sector_LoTagSet(s, 1 + s % 256);
    for (int w = 0; w < Wall_NumWallsGet(); w += 4) Wall_LoTagSet(w, 1 + w % 256);
    for (int p = 0; p < MAX_SPRITES; p++) {
        if (Sprite_SectorGet(p) != MAX_SECTORS) Sprite_HiTagSet(p, 1 + p % 256);
    }
    size_t entries = 0;
    for (auto _ : state) {
        Model_ModifiedSet(1);
        entries = Tags_IndexGet().size();
    }
    state.counters["entries"] = static_cast<double>(entries);
}

void BM_TileUsesAfterAChange(benchmark::State& state) {
    Level();
    for (auto _ : state) {
        Model_ModifiedSet(1);
        TileBrowser_Fresh();
    }
    state.counters["tiles"] = TileBrowser_CountGet();
}

// cached: every thumbnail of the page made before the timing; else the cache emptied each time.
void BM_TilePagePaint(benchmark::State& state, bool cached) {
    Level();
    TileBrowser_SideSet(PAGE_SIDE);
    TileBrowser_FilterSet(TileFilter{0, MAX_TILES - 1, 0, 0, 0});
    std::vector<unsigned char> page(static_cast<size_t>(PAGE_WIDTH) * PAGE_HEIGHT * 3);
    TileBrowser_PagePaint(page.data(), PAGE_WIDTH, PAGE_HEIGHT, 0, -1);
    int painted = 0;
    for (auto _ : state) {
        if (!cached) {
            state.PauseTiming();
            TileBrowser_SideSet(PAGE_SIDE / 2);
            TileBrowser_SideSet(PAGE_SIDE);
            state.ResumeTiming();
        }
        painted = TileBrowser_PagePaint(page.data(), PAGE_WIDTH, PAGE_HEIGHT, 0, -1);
    }
    state.counters["thumbnails"] = painted;
}

void BM_FindFrameEditView(benchmark::State& state) {
    Level();
    Scene_RenderModeSet(RENDER_MODE_EDIT);
    for (auto _ : state) {
        Scene_Begin();
        Scene_Render();
        Scene_End();
    }
    Scene_RenderModeSet(RENDER_MODE_3D);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("BM_FindWallsByTexture", BM_FindWallsByTexture)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_TagIndexAfterAChange", BM_TagIndexAfterAChange)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_TileUsesAfterAChange", BM_TileUsesAfterAChange)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_TilePagePaint/cached", BM_TilePagePaint, true)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_TilePagePaint/uncached", BM_TilePagePaint, false)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_FindFrameEditView", BM_FindFrameEditView)->Unit(benchmark::kMicrosecond);
    return BenchWorld_Main(argc, argv);
}
