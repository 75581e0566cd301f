// Level checks and link repairs on generated levels of 64, 256 and 1024 rooms (8 sprites a room,
// 1024 rooms is DEMO2.MAP's size, the stores' limits): checking a clean file, and one courtyard
// holding the other rooms; checking the level
// in memory, as an editor does after each structural edit to find crossings and overlaps the edit
// added (with one room stacked over another, so the overlap's evidence is gathered too); and
// repairing a file whose red walls have all lost their next wall and whose sprites all name the
// wrong sector, the worst case for the repair, where every broken link is looked for among all walls.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "morvane/mapcheck.h"
#include "bench_world.h"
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

// The level in memory with a copy of room 0's outline added as a sector of its own, stacked on it.
void BM_MapCheckWorld(benchmark::State& state) {
    const int rooms = static_cast<int>(state.range(0));
    MapLevel level = BigLevel_Build(rooms, SPRITES_PER_ROOM);
    std::vector<MapPoint> outline;
    for (int i = 0; i < level.sectors[0].numWalls; i++) {
        const MapWall& wall = level.walls[static_cast<size_t>(level.sectors[0].firstWall + i)];
        outline.push_back({wall.x, wall.y});
    }
    if (rooms == 1024) {
        // The stores are full: the last room gives way to the stacked copy.
        const MapSector last = level.sectors.back();
        level.walls.resize(static_cast<size_t>(last.firstWall));
        level.sectors.pop_back();
        for (MapWall& w : level.walls) {
            if (w.nextSector == rooms - 1) w.nextWall = -1, w.nextSector = -1;
        }
        for (MapSprite& p : level.sprites) {
            if (p.sector == rooms - 1) p.sector = 0;
        }
    }
    MapFixture_SectorAdd(&level, MapSector(), outline, {}, MapWall());
    const std::string path = TempDir_Path(Bench_Dir(), "stacked" + std::to_string(rooms) + ".map");
    Fixture_FileWrite(path, MapFixture_Build(level));
    BenchWorld_Load(path);
    state.SetComplexityN(Wall_NumWallsGet());
    for (auto _ : state) {
        benchmark::DoNotOptimize(MapCheck_World());
    }
    int overlaps = 0;
    for (int i = 0; i < MapCheck_CountGet(); i++) overlaps += MapCheck_FindingGet(i)->kind == MAPCHECK_SECTOR_OVERLAP;
    if (overlaps != 1) state.SkipWithError("the stacked room is not the one overlap");
}
BENCHMARK(BM_MapCheckWorld)->Arg(64)->Arg(256)->Arg(1024)->Complexity()->Unit(benchmark::kMillisecond);

// One large sector (a courtyard) with 1023 square holes in a grid, each filled by a room sector
// of its own, at the stores' limits (1024 sectors, 8188 walls): the shape tests' hardest ordinary
// case, where every room lies in the courtyard's box and is placed among the courtyard's walls.
void BM_MapCheckCourtyard(benchmark::State& state) {
    constexpr int rooms = MAX_SECTORS - 1;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(rooms))));
    constexpr int32_t PITCH = 512;  // MAP units from one room to the next
    constexpr int32_t ROOM = 256;
    MapLevel level;
    std::vector<std::vector<MapPoint>> holes;
    std::vector<std::vector<MapPoint>> outlines;
    for (int i = 0; i < rooms; i++) {
        const int32_t x = PITCH * (i % side) + PITCH / 2;
        const int32_t y = PITCH * (i / side) + PITCH / 2;
        outlines.push_back({{x, y}, {x + ROOM, y}, {x + ROOM, y + ROOM}, {x, y + ROOM}});
        holes.push_back({{x, y}, {x, y + ROOM}, {x + ROOM, y + ROOM}, {x + ROOM, y}});
    }
    const int32_t extent = PITCH * side + PITCH;
    MapFixture_SectorAdd(&level, MapSector(), {{0, 0}, {extent, 0}, {extent, extent}, {0, extent}}, holes, MapWall());
    for (const std::vector<MapPoint>& outline : outlines) MapFixture_SectorAdd(&level, MapSector(), outline, {}, MapWall());
    MapFixture_RedWallsLink(&level);
    level.startX = 16;
    level.startY = 16;
    const std::string path = TempDir_Path(Bench_Dir(), "courtyard" + std::to_string(rooms) + ".map");
    Fixture_FileWrite(path, MapFixture_Build(level));
    for (auto _ : state) {
        benchmark::DoNotOptimize(MapCheck_File(path.c_str()));
    }
    if (MapCheck_File(path.c_str()) != 0) state.SkipWithError("the courtyard is not clean");
}
BENCHMARK(BM_MapCheckCourtyard)->Unit(benchmark::kMillisecond);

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

int main(int argc, char** argv) { return BenchWorld_Main(argc, argv); }
