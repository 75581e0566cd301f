// The undo history on DEMO2.MAP (1024 rooms, 8192 walls, 8192 sprites): recording one step and
// undoing it for each kind of action, the memory 100 steps of each kind hold, and the edit-view
// frame of the same level as the yardstick. The last 32 rooms are deleted after the load so
// that inserting points and sprites finds free slots.
#include <string>

#include "bench_world.h"
#include "shell/app.h"
#include "model/history.h"
#include "model/step.h"

namespace {

constexpr int ROOMS = 1024;
constexpr int ROOMS_FREED = 32;  // rooms deleted after the load
constexpr double MEGABYTE = 1024.0 * 1024.0;

enum Action { ACTION_PROPERTY, ACTION_DRAG, ACTION_POINT_INSERT, ACTION_SECTOR_DELETE, ACTION_SPRITE_INSERT, ACTION_MIXED };

int MiddleRoom() {
    const int columns = 32;  // DEMO2.MAP is a grid of 32 x 32 rooms
    return (columns / 2) * columns + columns / 2;
}

void HistoryLevelLoad() {
    BenchWorld_LoadRooms(ROOMS);
    for (int i = 0; i < ROOMS_FREED; i++) Edit_DeleteSector(Sector_NumSectorsGet() - 1);
    BenchWorld_CameraAtStart();
    History_Clear();
}

// The edits of one step. The point insert splits the first wall of the first room, so nearly
// every wall after it moves one slot along; the sector delete removes the first room, so every
// later room and wall moves down.
void ActionApply(Action action, int n) {
    const int middle = MiddleRoom();
    switch (action == ACTION_MIXED ? static_cast<Action>(n % ACTION_MIXED) : action) {
        case ACTION_PROPERTY:
            Sector_HeightSet(middle, SECTOR_FLOOR, Sector_HeightGet(middle, SECTOR_FLOOR) + 1);
            break;
        case ACTION_DRAG: {
            const int wall = Sector_FirstWallGet(middle);
            for (int k = 0; k < 4; k++) Edit_DragWall(wall, Wall_PointXGet(wall) + 0.25, Wall_PointZGet(wall));
            break;
        }
        case ACTION_POINT_INSERT: {
            const int wall = Sector_FirstWallGet(0);
            const int next = Wall_NextPointGet(wall);
            Edit_InsertPoint(wall, (Wall_PointXGet(wall) + Wall_PointXGet(next)) / 2.0,
                             (Wall_PointZGet(wall) + Wall_PointZGet(next)) / 2.0);
            break;
        }
        case ACTION_SECTOR_DELETE:
            Edit_DeleteSector(0);
            break;
        default: {
            const int sprite = Sprite_Insert(middle, 0);
            if (sprite == -1) break;
            const int wall = Sector_FirstWallGet(middle);
            Vector pos = {Wall_PointXGet(wall) + 8.0, Sector_FloorYPosGet(middle, 0.0, 0.0), Wall_PointZGet(wall) + 8.0};
            Sprite_PosSet(sprite, &pos);
            Sprite_TextureSet(sprite, 0);
            Sprite_RepeatXSet(sprite, 64);
            Sprite_RepeatYSet(sprite, 64);
            break;
        }
    }
}

// History_StepBegin and History_StepEnd around the action, the action itself not timed; each step is
// undone untimed so the level stays the same from one iteration to the next.
void BM_HistoryRecord(benchmark::State& state, Action action) {
    HistoryLevelLoad();
    for (auto _ : state) {
        History_StepBegin(STEP_KIND_ACTION, 0);
        state.PauseTiming();
        ActionApply(action, 0);
        state.ResumeTiming();
        History_StepEnd();
        state.PauseTiming();
        History_Undo();
        state.ResumeTiming();
    }
    History_Clear();
}

// History_Undo of a step just recorded (recording and the redo that follows not timed).
void BM_HistoryUndo(benchmark::State& state, Action action) {
    HistoryLevelLoad();
    History_StepBegin(STEP_KIND_ACTION, 0);
    ActionApply(action, 0);
    History_StepEnd();
    for (auto _ : state) {
        History_Undo();
        state.PauseTiming();
        History_Redo();
        state.ResumeTiming();
    }
    History_Clear();
}

// Redo of the same step (undo not timed).
void BM_HistoryRedo(benchmark::State& state, Action action) {
    HistoryLevelLoad();
    History_StepBegin(STEP_KIND_ACTION, 0);
    ActionApply(action, 0);
    History_StepEnd();
    for (auto _ : state) {
        state.PauseTiming();
        History_Undo();
        state.ResumeTiming();
        History_Redo();
    }
    History_Clear();
}

// One run of HISTORY_MAX_STEPS steps from a fresh level; the memory the history holds after them.
void BM_HistoryHundredSteps(benchmark::State& state, Action action) {
    double total = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        HistoryLevelLoad();
        state.ResumeTiming();
        for (int n = 0; n < HISTORY_MAX_STEPS; n++) {
            History_StepBegin(STEP_KIND_ACTION, 0);
            ActionApply(action, n);
            History_StepEnd();
        }
        total = static_cast<double>(History_BytesGet());
    }
    const double images = 2.0 * sizeof(WorldSnapshot);
    state.counters["steps"] = History_StepCountGet();
    state.counters["history_MB"] = total / MEGABYTE;
    state.counters["steps_MB"] = (total - images) / MEGABYTE;
    state.counters["images_MB"] = images / MEGABYTE;
    History_Clear();
}

void BM_HistoryFrameEditView(benchmark::State& state) {
    HistoryLevelLoad();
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
    struct Kind {
        const char* name;
        Action action;
    };
    static const Kind kinds[] = {{"property", ACTION_PROPERTY},
                                 {"drag", ACTION_DRAG},
                                 {"point_insert", ACTION_POINT_INSERT},
                                 {"sector_delete", ACTION_SECTOR_DELETE},
                                 {"sprite_insert", ACTION_SPRITE_INSERT}};
    for (const Kind& kind : kinds) {
        const Action action = kind.action;
        const std::string suffix = std::string("/") + kind.name;
        benchmark::RegisterBenchmark(("BM_HistoryRecord" + suffix).c_str(), BM_HistoryRecord, action)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_HistoryUndo" + suffix).c_str(), BM_HistoryUndo, action)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_HistoryRedo" + suffix).c_str(), BM_HistoryRedo, action)
            ->Unit(benchmark::kMicrosecond);
    }
    for (const Kind& kind : kinds) {
        benchmark::RegisterBenchmark((std::string("BM_HistoryHundredSteps/") + kind.name).c_str(), BM_HistoryHundredSteps,
                                     kind.action)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::RegisterBenchmark("BM_HistoryHundredSteps/mixed", BM_HistoryHundredSteps, ACTION_MIXED)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("BM_HistoryFrameEditView", BM_HistoryFrameEditView)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    const int ready = History_Init();
    const int result = ready == 1 ? BenchWorld_Main(argc, argv) : 1;
    History_DeInit();
    return result;
}
