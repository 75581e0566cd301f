// Level checks and link repairs on generated levels of 64, 256 and 1024 rooms (8 sprites a room,
// 1024 rooms is DEMO2.MAP's size): checking a clean file, and repairing a file whose red walls
// have all lost their next wall and whose sprites all name the wrong sector, the worst case for
// the repair, where every broken link is looked for among all walls.
#include <benchmark/benchmark.h>

#include <string>

#include "morvane/mapcheck.h"
#include "common/fixture_biglevel.h"
#include "common/fixture_bytes.h"
#include "common/fixture_map.h"
#include "support/tempdir.h"

namespace {

constexpr int SPRITES_PER_ROOM = 8;

TempDir& Bench_Dir() {
    static TempDir dir = TempDir_Enter();
    return dir;
}

// Writes the level and makes its wall count the benchmark's N.
std::string Bench_LevelWrite(benchmark::State& state, bool broken) {
    const int rooms = static_cast<int>(state.range(0));
    MapLevel level = BigLevel_Build(rooms, SPRITES_PER_ROOM);
    state.SetComplexityN(static_cast<int64_t>(level.walls.size()));
    if (broken) {
        for (MapWall& wall : level.walls) wall.nextWall = -1;
        for (size_t i = 0; i < level.sprites.size(); i++) {
            level.sprites[i].sector = static_cast<int16_t>((level.sprites[i].sector + 1) % rooms);
        }
    }
    const std::string path = TempDir_Path(Bench_Dir(), (broken ? "broken" : "clean") + std::to_string(rooms) + ".map");
    Fixture_FileWrite(path, MapFixture_Build(level));
    return path;
}

void BM_MapCheckCleanFile(benchmark::State& state) {
    const std::string path = Bench_LevelWrite(state, false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(MapCheck_File(path.c_str()));
    }
    if (MapCheck_File(path.c_str()) != 0) state.SkipWithError("the generated level is not clean");
}
BENCHMARK(BM_MapCheckCleanFile)->Arg(64)->Arg(256)->Arg(1024)->Complexity()->Unit(benchmark::kMillisecond);

void BM_MapCheckFixAllLinks(benchmark::State& state) {
    const std::string path = Bench_LevelWrite(state, true);
    const std::string out = TempDir_Path(Bench_Dir(), "fixed.map");
    for (auto _ : state) {
        benchmark::DoNotOptimize(MapCheck_FixFile(path.c_str(), out.c_str()));
    }
    if (MapCheck_File(out.c_str()) != 0) state.SkipWithError("the repaired copy is not clean");
}
BENCHMARK(BM_MapCheckFixAllLinks)->Arg(64)->Arg(256)->Arg(1024)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
