// What finding costs on DEMO2.MAP (1024 rooms, 8192 walls, 8192 sprites): a Find over every wall,
// the tag index and the Texture Browser's use counts made again after a change, and the browser's
// page of thumbnails painted from its cache and with none cached, Go To in the 3D view (the camera
// placed where the record shows), beside the edit-view frame of
// the same level as the yardstick. The windows do this only when the level changed, never per frame.
// The archive is filled up to every tile an archive can hold, so a page is a full page at each
// thumbnail size and the use counts run over all tiles.
#include <cstdint>
#include <vector>

#include "common/fixture_art.h"

#include "bench_world.h"
#include "find/find.h"
#include "find/goto.h"
#include "find/tags.h"
#include "find/tilebrowser.h"
#include "model/model.h"

namespace {

constexpr int ROOMS = 1024;
constexpr int PAGE_WIDTH = 800;   // the browser's grid, pixels
constexpr int PAGE_HEIGHT = 600;
constexpr int PAGE_SIDE = 64;     // thumbnail side, pixels
constexpr int DEMO_TILE_COUNT = 32;        // the demo archive's own tiles, TILES000 and TILES001
constexpr int ARCHIVE_TILE_COUNT = 9216;   // every tile an archive can hold
constexpr int FILLER_TILES_PER_FILE = 256;
constexpr int FILLER_TILE_SIDE = 64;       // pixels

// TILES002.ART upward: tiles 32 .. 9215, each with a pattern of its own.
std::vector<GrpMember> FillerArtFiles() {
    std::vector<GrpMember> files;
    int fileNumber = 2;
    for (int first = DEMO_TILE_COUNT; first < ARCHIVE_TILE_COUNT; first += FILLER_TILES_PER_FILE, fileNumber++) {
        std::vector<ArtTile> tiles;
        for (int t = first; t < first + FILLER_TILES_PER_FILE && t < ARCHIVE_TILE_COUNT; t++) {
            ArtTile tile = ArtFixture_Tile(FILLER_TILE_SIDE, FILLER_TILE_SIDE, static_cast<uint8_t>(t % 255));
            for (int i = 0; i < FILLER_TILE_SIDE; i++) ArtFixture_PixelSet(&tile, i, (i * t) % FILLER_TILE_SIDE, 255);
            tiles.push_back(tile);
        }
        files.push_back(GrpMember{ArtFixture_FileName(fileNumber), ArtFixture_Build(first, tiles)});
    }
    return files;
}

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
// The page starts halfway through the archive, among the filler tiles.
void BM_TilePagePaint(benchmark::State& state, bool cached, int side) {
    Level();
    TileBrowser_SideSet(side);
    TileBrowser_FilterSet(TileFilter{0, MAX_TILES - 1, 0, 0, 0});
    const int topRow = TileBrowser_CountGet() / 2 / TileBrowser_ColumnsGet(PAGE_WIDTH);
    const int otherSide = side == PAGE_SIDE ? PAGE_SIDE / 2 : PAGE_SIDE;  // another of the browser's sizes
    std::vector<unsigned char> page(static_cast<size_t>(PAGE_WIDTH) * PAGE_HEIGHT * 3);
    TileBrowser_PagePaint(page.data(), PAGE_WIDTH, PAGE_HEIGHT, topRow, -1);
    int painted = 0;
    for (auto _ : state) {
        if (!cached) {
            state.PauseTiming();
            TileBrowser_SideSet(otherSide);
            TileBrowser_SideSet(side);
            state.ResumeTiming();
        }
        painted = TileBrowser_PagePaint(page.data(), PAGE_WIDTH, PAGE_HEIGHT, topRow, -1);
    }
    state.counters["thumbnails"] = painted;
    state.counters["tiles"] = TileBrowser_CountGet();
}

// Go To in the 3D view: the camera placed where the record gone to shows, a hit scan from each
// clear candidate point; walls and sprites taken in turn through the level.
void BM_GoTo3D(benchmark::State& state, int kind) {
    Level();
    Scene_EditModeSet(0);
    const int count = kind == FIND_WALLS ? Wall_NumWallsGet() : MAX_SPRITES;
    int record = 0;
    for (auto _ : state) {
        do {
            record = (record + 97) % count;
        } while (kind == FIND_SPRITES && Sprite_SectorGet(record) == MAX_SECTORS);
        benchmark::DoNotOptimize(GoTo_Record(kind, record));
    }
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
    benchmark::RegisterBenchmark("BM_TilePagePaint/cached", BM_TilePagePaint, true, PAGE_SIDE)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_TilePagePaint/uncached", BM_TilePagePaint, false, PAGE_SIDE)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_TilePagePaint/cached/32px", BM_TilePagePaint, true, PAGE_SIDE / 2)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_GoTo3D/wall", BM_GoTo3D, FIND_WALLS)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_GoTo3D/sprite", BM_GoTo3D, FIND_SPRITES)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_FindFrameEditView", BM_FindFrameEditView)->Unit(benchmark::kMicrosecond);
    BenchWorld_Get().extraMembers = FillerArtFiles();
    return BenchWorld_Main(argc, argv);
}
