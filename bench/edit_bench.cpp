// Edit-view operations on the generated levels: dragging a point four rooms share, picking,
// fitting the editable area, and the topology operations. The last room is deleted after each load so that the full level
// leaves room for the operations that add walls or a scratch sector.
#include "bench_world.h"

namespace {

int GridColumns(int rooms) {
    int columns = 1;
    while (columns * columns < rooms) ++columns;
    return columns;
}

int MiddleRoom(int rooms) {
    const int columns = GridColumns(rooms);
    return (columns / 2) * columns + columns / 2;
}

void EditLevelLoad(int rooms) {
    BenchWorld_LoadRooms(rooms);
    Edit_DeleteSector(Sector_NumSectorsGet() - 1);
    BenchWorld_CameraAtStart();
}

// The middle room's first point is a corner shared by four rooms; it moves one unit and back.
void BM_EditDragWall(benchmark::State& state) {
    const int rooms = static_cast<int>(state.range(0));
    EditLevelLoad(rooms);
    const int wall = Sector_FirstWallGet(MiddleRoom(rooms));
    const double x = Wall_PointXGet(wall);
    const double z = Wall_PointZGet(wall);
    for (auto _ : state) {
        Edit_DragWall(wall, x + 1.0, z);
        Edit_DragWall(wall, x, z);
    }
    state.counters["drags"] = benchmark::Counter(2.0, benchmark::Counter::kIsIterationInvariantRate);
    BenchWorld_WallsAsN(state);
}
BENCHMARK(BM_EditDragWall)->Apply(BenchWorld_RoomArgs)->Unit(benchmark::kMicrosecond);

// Line and point picking near the middle room's first point: both look at every wall.
void BM_EditPick(benchmark::State& state) {
    const int rooms = static_cast<int>(state.range(0));
    EditLevelLoad(rooms);
    const int wall = Sector_FirstWallGet(MiddleRoom(rooms));
    const double x = Wall_PointXGet(wall) + 3.0;
    const double z = Wall_PointZGet(wall) + 1.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Edit_GetLineHighlight(x, z));
        benchmark::DoNotOptimize(Edit_GetPointHighlight(x, z));
    }
    BenchWorld_WallsAsN(state);
}
BENCHMARK(BM_EditPick)->Apply(BenchWorld_RoomArgs)->Unit(benchmark::kMicrosecond);

// Fitting the editable area to the level, as every load does: one look at every wall, sprite slot
// and the start.
void BM_EditAreaFit(benchmark::State& state) {
    BenchWorld_LoadRooms(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Edit_AreaFit();
        double maxX = 0.0;
        Edit_AreaGet(nullptr, nullptr, &maxX, nullptr);
        benchmark::DoNotOptimize(maxX);
        benchmark::ClobberMemory();
    }
    BenchWorld_WallsAsN(state);
}
BENCHMARK(BM_EditAreaFit)->Apply(BenchWorld_RoomArgs)->Unit(benchmark::kMicrosecond);

// Splitting the corner room's first (white) wall at its middle and removing the new point again.
void BM_EditInsertDeletePoint(benchmark::State& state) {
    EditLevelLoad(static_cast<int>(state.range(0)));
    const int wall = Sector_FirstWallGet(0);
    const int next = Wall_NextPointGet(wall);
    const double x = (Wall_PointXGet(wall) + Wall_PointXGet(next)) / 2.0;
    const double z = (Wall_PointZGet(wall) + Wall_PointZGet(next)) / 2.0;
    for (auto _ : state) {
        if (Edit_InsertPoint(wall, x, z) != 1) {
            state.SkipWithError("no room for the point");
            break;
        }
        Edit_DeletePoint(wall + 1);
    }
    BenchWorld_WallsAsN(state);
}
BENCHMARK(BM_EditInsertDeletePoint)->Apply(BenchWorld_RoomArgs)->Unit(benchmark::kMicrosecond);

// Opening a one-wall gap in the middle of the wall store and closing it again.
void BM_EditMoveWalls(benchmark::State& state) {
    EditLevelLoad(static_cast<int>(state.range(0)));
    const int middle = Wall_NumWallsGet() / 2;
    for (auto _ : state) {
        Edit_MoveWalls(middle, 1);
        Edit_MoveWalls(middle, -1);
    }
    BenchWorld_WallsAsN(state);
}
BENCHMARK(BM_EditMoveWalls)->Apply(BenchWorld_RoomArgs)->Unit(benchmark::kMicrosecond);

// Making the middle room's second wall its first, and the old first wall first again.
void BM_EditFirstWallSet(benchmark::State& state) {
    const int rooms = static_cast<int>(state.range(0));
    EditLevelLoad(rooms);
    const int sector = MiddleRoom(rooms);
    const int first = Sector_FirstWallGet(sector);
    for (auto _ : state) {
        Edit_FirstWallSet(sector, first + 1);
        Edit_FirstWallSet(sector, first + BIGLEVEL_WALLS_PER_ROOM - 1);
    }
    BenchWorld_WallsAsN(state);
}
BENCHMARK(BM_EditFirstWallSet)->Apply(BenchWorld_RoomArgs)->Unit(benchmark::kMicrosecond);

// Re-linking a white wall by geometry: no partner exists, so every other sector is searched.
void BM_EditCheckSectorPointer(benchmark::State& state) {
    EditLevelLoad(static_cast<int>(state.range(0)));
    const int wall = Sector_FirstWallGet(0);
    for (auto _ : state) Edit_CheckSectorPointer(wall, 0);
    BenchWorld_WallsAsN(state);
}
BENCHMARK(BM_EditCheckSectorPointer)->Apply(BenchWorld_RoomArgs)->Unit(benchmark::kMicrosecond);

// Loop orientation and the sector tests the edit view runs while drawing.
void BM_EditLoopQueries(benchmark::State& state) {
    const int rooms = static_cast<int>(state.range(0));
    EditLevelLoad(rooms);
    const int sector = MiddleRoom(rooms);
    const int first = Sector_FirstWallGet(sector);
    const double x = Wall_PointXGet(first) + 5.0;
    const double z = Wall_PointZGet(first) + 5.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Edit_ClockDir(first));
        benchmark::DoNotOptimize(Edit_NumLoopsOfSector(sector));
        benchmark::DoNotOptimize(Edit_LoopNumOfSector(sector, first + 3));
        benchmark::DoNotOptimize(Edit_LoopInside(x, z, first));
    }
    BenchWorld_WallsAsN(state);
}
BENCHMARK(BM_EditLoopQueries)->Apply(BenchWorld_RoomArgs)->Unit(benchmark::kNanosecond);

// Tracing from the corner room's first wall, which lies on the level's outer boundary: the
// trace follows the whole outside, is built into the free wall slots and refused as the outside.
// The scan stops early when the free slots cannot hold the trace, so the grid's last row of rooms
// is deleted first at every size: the full 1024-room level has too few free slots, and the scan
// would time that refusal instead of the trace.
void BM_EditWhiteLineScan(benchmark::State& state) {
    const int rooms = static_cast<int>(state.range(0));
    EditLevelLoad(rooms);
    const int columns = GridColumns(rooms);
    for (int k = 1; k < columns; ++k) Edit_DeleteSector(Sector_NumSectorsGet() - 1);
    const int wall = Sector_FirstWallGet(0);
    int result = 0;
    for (auto _ : state) {
        result = Edit_WhiteLineScan(wall);
        benchmark::DoNotOptimize(result);
    }
    state.counters["result"] = result;
    state.counters["free_walls"] = MAX_WALLS - Wall_NumWallsGet();
    BenchWorld_WallsAsN(state);
}
BENCHMARK(BM_EditWhiteLineScan)->Apply(BenchWorld_RoomArgs)->Unit(benchmark::kMicrosecond);

// Deleting the middle room (its sprites, walls and links), on a fresh load each time.
void BM_EditDeleteSector(benchmark::State& state) {
    const int rooms = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        EditLevelLoad(rooms);
        state.ResumeTiming();
        Edit_DeleteSector(MiddleRoom(rooms));
    }
    BenchWorld_WallsAsN(state);
}
BENCHMARK(BM_EditDeleteSector)->Apply(BenchWorld_RoomArgs)->Unit(benchmark::kMicrosecond)->Iterations(20);

// Looking for sectors left without walls when there are none.
void BM_EditFixSectors(benchmark::State& state) {
    EditLevelLoad(static_cast<int>(state.range(0)));
    for (auto _ : state) Edit_FixSectors();
    BenchWorld_WallsAsN(state);
}
BENCHMARK(BM_EditFixSectors)->Apply(BenchWorld_RoomArgs)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) { return BenchWorld_Main(argc, argv); }
