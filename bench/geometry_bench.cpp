// Rebuilding one sector's derived geometry after its walls changed: a room in the middle of the
// grid (red walls only) and the corner room (white walls, whose sector is found by a scan of the
// sector store).
#include "bench_world.h"

namespace {

// The room in the middle row and column of the generated grid.
int MiddleRoom(int rooms) {
    int columns = 1;
    while (columns * columns < rooms) ++columns;
    return (columns / 2) * columns + columns / 2;
}

void BM_SectorUpdateInner(benchmark::State& state) {
    const int rooms = static_cast<int>(state.range(0));
    BenchWorld_LoadRooms(rooms);
    const int sector = MiddleRoom(rooms);
    for (auto _ : state) Sector_Update(sector);
    BenchWorld_WallsAsN(state);
}
BENCHMARK(BM_SectorUpdateInner)->Apply(BenchWorld_RoomArgs)->Unit(benchmark::kMicrosecond);

void BM_SectorUpdateCorner(benchmark::State& state) {
    BenchWorld_LoadRooms(static_cast<int>(state.range(0)));
    for (auto _ : state) Sector_Update(0);
    BenchWorld_WallsAsN(state);
}
BENCHMARK(BM_SectorUpdateCorner)->Apply(BenchWorld_RoomArgs)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return BenchWorld_Main(argc, argv); }
