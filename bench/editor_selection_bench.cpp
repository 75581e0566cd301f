// Changes to many records at once on DEMO2.MAP (1024 rooms, 8192 sprites): a floor shade typed
// into Sector Info for the picked sector alone and for every sector selected (each a recorded
// undo step), Sector Info filled over the whole selection, a floor height raised on every selected
// floor with its take-back image, and the edit-view frame of the same level as the yardstick.
#include <string>

#include "bench_world.h"
#include "dialogs/sectorinfo.h"
#include "model/many.h"
#include "model/resting.h"
#include "model/selection.h"
#include "model/step.h"

namespace {

int MiddleRoom() {
    const int columns = 32;  // DEMO2.MAP is a grid of 32 x 32 rooms
    return (columns / 2) * columns + columns / 2;
}

void SelectionLevelLoad(bool all) {
    BenchWorld_LoadRooms(1024);
    BenchWorld_CameraAtStart();
    Step_HistoryClear();
    if (all) Selection_AllSet();
}

// One typed value, then the box left: one step recorded each time.
void BM_SelectionShadeTyped(benchmark::State& state, bool all) {
    SelectionLevelLoad(all);
    int n = 0;
    for (auto _ : state) {
        SectorInfo_ValueApply(MiddleRoom(), SECTORINFO_FLOOR_SHADE, n++ % 2 == 0 ? "-5" : "5");
        Info_BoxEditEnd();
    }
    state.counters["sectors"] = all ? Selection_CountGet(SELECT_SECTOR) : 1;
    Step_HistoryClear();
}

void BM_SelectionSectorInfoFill(benchmark::State& state) {
    SelectionLevelLoad(true);
    InfoFill fill;
    for (auto _ : state) {
        SectorInfo_FillGet(-1, &fill);
        benchmark::DoNotOptimize(fill.textCount);
    }
    Step_HistoryClear();
}

// The height step Insert gives the picked floor alone, and every selected floor with the world
// image taken for its take-back (the history's step not included).
void BM_SelectionFloorsRaised(benchmark::State& state, bool all) {
    SelectionLevelLoad(all);
    std::vector<int> sectors;
    for (int i = 0; i < Selection_CountGet(SELECT_SECTOR); i++) sectors.push_back(Selection_ItemGet(SELECT_SECTOR, i));
    if (!all) sectors.push_back(MiddleRoom());
    int step = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Many_Apply(sectors, [step](int s) {
            return Resting_HeightSet(s, SECTOR_FLOOR, Sector_HeightGet(s, SECTOR_FLOOR) + step);
        }));
        step = -step;
    }
    state.counters["sectors"] = static_cast<double>(sectors.size());
    Step_HistoryClear();
}

void BM_SelectionFrameEditView(benchmark::State& state) {
    SelectionLevelLoad(false);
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
    benchmark::RegisterBenchmark("BM_SelectionShadeTyped/one", BM_SelectionShadeTyped, false)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_SelectionShadeTyped/all", BM_SelectionShadeTyped, true)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_SelectionSectorInfoFill/all", BM_SelectionSectorInfoFill)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_SelectionFloorsRaised/one", BM_SelectionFloorsRaised, false)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_SelectionFloorsRaised/all", BM_SelectionFloorsRaised, true)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_SelectionFrameEditView", BM_SelectionFrameEditView)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    const int ready = Step_Init();
    const int result = ready == 1 ? BenchWorld_Main(argc, argv) : 1;
    Step_DeInit();
    return result;
}
