// The 2D editor's frame against the library's edit view alone, on DEMO2.MAP (1024 rooms, 8192
// walls) and on a generated level of 1000 rooms (8000 walls): a frame without input, and a frame
// that drags a point four rooms share, moving it by one grid step every frame. All three look
// at that point, in the middle of the level. The program's
// window layer is the scripted one of the tests (message boxes and info windows record only).
#include <string>

#include "bench_world.h"
#include "editmode/editmode.h"
#include "support/fake_window.h"
#include "model/session.h"
#include "shell/app.h"
#include "model/input.h"
#include "view3d/navigation.h"

namespace {

constexpr int ROOMS_8000_WALLS = 1000;
constexpr int LEVEL_DEMO2 = 0;  // benchmark argument: which level
constexpr int LEVEL_8000 = 1;
constexpr int DRAG_STEP_PIXELS = 16;  // one grid step at zoom 1

std::string Level8000Path() { return TempDir_Path(BenchWorld_Get().dir, "WALLS8000.MAP"); }

void LevelLoad(int which) {
    if (which == LEVEL_8000) {
        static bool written = false;
        if (!written) {
            written = Fixture_FileWrite(Level8000Path(), MapFixture_Build(BigLevel_Build(ROOMS_8000_WALLS, 8))) == 1;
        }
        BenchWorld_Load(Level8000Path());
    } else {
        BenchWorld_Load("DEMO2.MAP");
    }
}

int Columns(int rooms) {
    int columns = 1;
    while (columns * columns < rooms) ++columns;
    return columns;
}

// The first point of the middle room: a corner four rooms share, on the grid.
int MiddleCornerWall(int which) {
    int rooms = which == LEVEL_8000 ? ROOMS_8000_WALLS : MAX_SECTORS;
    int columns = Columns(rooms);
    return Sector_FirstWallGet((columns / 2) * columns + columns / 2);
}

// Every case looks at the same place: the camera on that corner, in the middle of the level.
void LevelLoadAtCorner(int which) {
    LevelLoad(which);
    const int wall = MiddleCornerWall(which);
    Vector corner = {Wall_PointXGet(wall), 0.0, Wall_PointZGet(wall)};
    Position_PosSet(&corner);
    int sector = Wall_SectorGet(wall);
    MoveColl_SectorUpdate(corner.x, corner.z, &sector);
    Sector_CurrentSectorSet(sector);
}

// The edit mode as the program enters it, the cursor at the drawing area's centre.
void EditModeEnter() {
    Input_Init();
    Input_MouseTrackingStart();
    FakeWindow_Reset();
    Session_FrameTimeSet(0.0);
    EditMode_Reset();
    Edit_ScaleSet(1.0);
    Edit_GridSizeSet(3);
    Scene_RenderModeSet(RENDER_MODE_EDIT);
    Scene_EditModeSet(1);
    Input_LiveCursorSet(BENCH_VIEW_WIDTH / 2, BENCH_VIEW_HEIGHT / 2);
}

void EditModeLeave() {
    Input_LiveButtonSet(0, 0);
    Input_LiveKeysClear();
    Scene_EditModeSet(0);
    Scene_RenderModeSet(RENDER_MODE_3D);
    EditMode_Reset();
}

void EditModeFrame() {
    Input_KeyboardPoll();
    Input_MousePoll();
    Scene_Begin();
    EditMode_Frame();
    Scene_End();
}

void Counters(benchmark::State& state) {
    state.counters["walls"] = Wall_NumWallsGet();
    state.counters["sectors"] = Sector_NumSectorsGet();
}

// The library's edit view alone: the baseline.
void BM_EditViewFrame(benchmark::State& state) {
    LevelLoadAtCorner(static_cast<int>(state.range(0)));
    Scene_RenderModeSet(RENDER_MODE_EDIT);
    for (auto _ : state) {
        Scene_Begin();
        Scene_Render();
        Scene_End();
    }
    Scene_RenderModeSet(RENDER_MODE_3D);
    Counters(state);
}
BENCHMARK(BM_EditViewFrame)->Arg(LEVEL_DEMO2)->Arg(LEVEL_8000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole edit-mode frame (render, mouse and key handling, walking and turning) without input.
void BM_EditModeFrame(benchmark::State& state) {
    LevelLoadAtCorner(static_cast<int>(state.range(0)));
    EditModeEnter();
    for (auto _ : state) EditModeFrame();
    EditModeLeave();
    Counters(state);
}
BENCHMARK(BM_EditModeFrame)->Arg(LEVEL_DEMO2)->Arg(LEVEL_8000)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the frame adds to the render, alone: mouse and key handling, walking and turning.
void BM_EditModeHandlers(benchmark::State& state) {
    LevelLoadAtCorner(static_cast<int>(state.range(0)));
    EditModeEnter();
    for (auto _ : state) {
        Input_KeyboardPoll();
        Input_MousePoll();
        EditMode_MouseHandle(Position_PosXGet(), Position_PosZGet());
        EditMode_KeysHandle(Position_PosXGet(), Position_PosZGet());
        Navigation_WalkStep();
        Navigation_TurnStep();
    }
    EditModeLeave();
    Counters(state);
}
BENCHMARK(BM_EditModeHandlers)->Arg(LEVEL_DEMO2)->Arg(LEVEL_8000)->Unit(benchmark::kMicrosecond);

// The mouse handling of a drag alone: the corner moves one grid step to and fro.
void BM_EditModeDragHandler(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    LevelLoadAtCorner(which);
    const double x = Position_PosXGet();
    const double z = Position_PosZGet();
    EditModeEnter();
    Input_LiveButtonSet(0, 1);
    EditModeFrame();  // the press picks the corner
    if (EditMode_PickedItemGet() != MiddleCornerWall(which)) state.SkipWithError("the corner was not picked");
    int step = 0;
    for (auto _ : state) {
        step ^= 1;
        Input_MousePoll();
        EditMode_MouseHandle(x + step * DRAG_STEP_PIXELS, z);
    }
    EditModeLeave();
    Counters(state);
}
BENCHMARK(BM_EditModeDragHandler)->Arg(LEVEL_DEMO2)->Arg(LEVEL_8000)->Unit(benchmark::kMicrosecond);

// The same frame while the left button drags a shared corner one grid step to and fro.
void BM_EditModeDragFrame(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    LevelLoadAtCorner(which);
    const int wall = MiddleCornerWall(which);
    const double cornerX = Wall_PointXGet(wall);
    EditModeEnter();
    Input_LiveButtonSet(0, 1);
    EditModeFrame();  // the press picks the corner under the cursor
    Input_LiveCursorSet(BENCH_VIEW_WIDTH / 2 + DRAG_STEP_PIXELS, BENCH_VIEW_HEIGHT / 2);
    EditModeFrame();
    if (EditMode_PickedItemGet() != wall || Wall_PointXGet(wall) != cornerX + DRAG_STEP_PIXELS) {
        state.SkipWithError("the corner is not dragged");
    }
    int step = 1;
    for (auto _ : state) {
        step ^= 1;
        Input_LiveCursorSet(BENCH_VIEW_WIDTH / 2 + step * DRAG_STEP_PIXELS, BENCH_VIEW_HEIGHT / 2);
        EditModeFrame();
    }
    EditModeLeave();
    Counters(state);
}
BENCHMARK(BM_EditModeDragFrame)->Arg(LEVEL_DEMO2)->Arg(LEVEL_8000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return BenchWorld_Main(argc, argv); }
