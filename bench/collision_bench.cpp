// Movement and hit scan from the level's start, looking diagonally across the grid of rooms.
#include "bench_world.h"

namespace {

// One walking step of 4 units along the view from the start; the world is not changed by it.
void BM_MoveCollMove(benchmark::State& state) {
    BenchWorld_LoadRooms(static_cast<int>(state.range(0)));
    BenchWorld_CameraAtStart();
    Vector start;
    Position_PosGet(&start);
    const Vector velocity = {Position_ViewXGet() * 4.0, 0.0, Position_ViewZGet() * 4.0};
    Vector moved = start;
    for (auto _ : state) {
        moved = MoveColl_Move(start, velocity);
        benchmark::DoNotOptimize(moved);
    }
    BenchWorld_WallsAsN(state);
}
BENCHMARK(BM_MoveCollMove)->Apply(BenchWorld_RoomArgs)->Unit(benchmark::kMicrosecond);

// A ray along the view, tilted slightly down, so it crosses rooms until it meets a floor.
void BM_MoveCollHitScan(benchmark::State& state) {
    BenchWorld_LoadRooms(static_cast<int>(state.range(0)));
    BenchWorld_CameraAtStart();
    Vector origin;
    Position_PosGet(&origin);
    Vector direction = {Position_ViewXGet(), -0.02, Position_ViewZGet()};
    Vector point = {};
    int sector = -1;
    int wall = -1;
    for (auto _ : state) {
        MoveColl_HitScan(&origin, Sector_CurrentSectorGet(), &direction, &point, &sector, &wall);
        benchmark::DoNotOptimize(point);
    }
    state.counters["struck_sector"] = sector;
    BenchWorld_WallsAsN(state);
}
BENCHMARK(BM_MoveCollHitScan)->Apply(BenchWorld_RoomArgs)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return BenchWorld_Main(argc, argv); }
