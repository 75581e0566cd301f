// What the 3D view's picking costs each frame on the capacity level (DEMO2.MAP: 1024 rooms, 8192
// sprites): the sprite test alone along a ray through the middle of the view, and the whole
// picking step (hit scan and sprites) after a drawn frame, the cursor at the view's centre.
#include "bench_world.h"
#include "model/input.h"
#include "support/fake_window.h"
#include "view3d/picking.h"

namespace {

// The camera in the middle room of DEMO2.MAP, looking along its heading.
void CameraInTheMiddle() {
    BenchWorld_Load("DEMO2.MAP");
    int middle = Sector_NumSectorsGet() / 2 + 16;
    int wall = Sector_FirstWallGet(middle);
    int next = Wall_NextPointGet(wall);
    Vector pos = {(Wall_PointXGet(wall) + Wall_PointXGet(Wall_NextPointGet(next))) / 2.0, 0.0,
                  (Wall_PointZGet(wall) + Wall_PointZGet(Wall_NextPointGet(next))) / 2.0};
    pos.y = (Sector_HeightGet(middle, SECTOR_FLOOR) + Sector_HeightGet(middle, SECTOR_CEILING)) / 2.0;
    Position_PosSet(&pos);
    int sector = middle;
    MoveColl_SectorUpdate(pos.x, pos.z, &sector);
    Sector_CurrentSectorSet(sector);
}

void BM_PickSpriteRay(benchmark::State& state) {
    CameraInTheMiddle();
    Vector eye;
    Position_PosGet(&eye);
    Vector view;
    Position_ViewGet(&view);
    Math_VectorNormalise(&view, &view);
    double distance = 0.0;
    for (auto _ : state) benchmark::DoNotOptimize(Pick_SpriteRayHit(&eye, &view, 10000.0, &distance));
    state.counters["sprites"] = Sprite_NumSpritesGet();
}
BENCHMARK(BM_PickSpriteRay)->Unit(benchmark::kMicrosecond);

void BM_PickStep(benchmark::State& state) {
    CameraInTheMiddle();
    FakeWindow_Reset();
    Input_Init();
    Input_LiveCursorSet(BENCH_VIEW_WIDTH / 2, BENCH_VIEW_HEIGHT / 2);
    Input_MousePoll();
    Scene_Begin();
    Scene_Render();
    Scene_End();
    for (auto _ : state) Pick_Step();
    state.counters["sprites"] = Sprite_NumSpritesGet();
}
BENCHMARK(BM_PickStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return BenchWorld_Main(argc, argv); }
