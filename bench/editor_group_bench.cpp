// Group operations on DEMO2.MAP (1024 rooms, 8192 walls, 8192 sprites, the stores' limits) as the
// program makes them: one undo step around the operation, then its undo, against one edit-view
// frame of the same level. Each operation includes its own soundness checks (the editable area,
// the start, and the level checker before and after unless the whole level moves alike).
#include <chrono>
#include <vector>

#include "bench_world.h"
#include "model/history.h"
#include "model/step.h"
#include "morvane/group.h"

namespace {

constexpr int ROOMS = 1024;

// Everything selected (Ctrl+A: every sector and every sprite in use), or all but the last room,
// so that the moved rooms come away from one left behind and the checker runs.
struct GroupSelection {
    std::vector<int> sectors;
    std::vector<int> sprites;
    GroupSet Set() const {
        return GroupSet{nullptr, 0, nullptr, 0, sectors.data(), static_cast<int>(sectors.size()), sprites.data(),
                        static_cast<int>(sprites.size())};
    }
};

GroupSelection SelectionMake(bool allButOne) {
    GroupSelection selection;
    const int sectors = Sector_NumSectorsGet() - (allButOne ? 1 : 0);
    for (int s = 0; s < sectors; s++) selection.sectors.push_back(s);
    for (int j = 0; j < MAX_SPRITES; j++) {
        const int sector = Sprite_SectorGet(j);
        if (sector != MAX_SECTORS && sector < sectors) selection.sprites.push_back(j);
    }
    return selection;
}

void LevelLoad() {
    BenchWorld_LoadRooms(ROOMS);
    BenchWorld_CameraAtStart();
    Scene_RenderModeSet(RENDER_MODE_EDIT);
    History_Clear();
}

// One grid step to the left (away from the last room, in the bottom right corner), as one undo step, then undone. False when it was refused.
bool MoveAndUndo(const GroupSet& set, char* reason) {
    const double step = -Edit_GridDivisionGet(Edit_GridSizeGet());
    History_StepBegin(STEP_KIND_ACTION, 0);
    const int done = Group_Move(&set, step, 0.0, reason, GROUP_REASON_SIZE);
    History_StepEnd();
    if (done == 1) History_Undo();
    return done == 1;
}

void FrameDraw() {
    Scene_Begin();
    Scene_Render();
    Scene_End();
}

// fullCheck: the level checker over the whole level after the move, for comparing with the check
// limited to what the move changed.
void BM_GroupMoveUndo(benchmark::State& state, bool allButOne, bool fullCheck) {
    LevelLoad();
    const GroupSelection selection = SelectionMake(allButOne);
    const GroupSet set = selection.Set();
    char reason[GROUP_REASON_SIZE];
    Group_CheckFullSet(fullCheck ? 1 : 0);
    for (auto _ : state) {
        if (!MoveAndUndo(set, reason)) {
            state.SkipWithError(reason);
            break;
        }
    }
    Group_CheckFullSet(0);
    History_Clear();
}

// The parts: the operation with its undo step recorded (undo untimed), and the undo alone.
void BM_GroupMovePart(benchmark::State& state, bool undoTimed) {
    LevelLoad();
    const GroupSelection selection = SelectionMake(false);
    const GroupSet set = selection.Set();
    char reason[GROUP_REASON_SIZE];
    const double step = -Edit_GridDivisionGet(Edit_GridSizeGet());
    for (auto _ : state) {
        if (undoTimed) state.PauseTiming();
        History_StepBegin(STEP_KIND_ACTION, 0);
        const int done = Group_Move(&set, step, 0.0, reason, GROUP_REASON_SIZE);
        History_StepEnd();
        if (undoTimed) {
            state.ResumeTiming();
        } else {
            state.PauseTiming();
        }
        History_Undo();
        if (!undoTimed) state.ResumeTiming();
        if (done != 1) {
            state.SkipWithError(reason);
            break;
        }
    }
    History_Clear();
}

void BM_GroupFrameEditView(benchmark::State& state) {
    LevelLoad();
    for (auto _ : state) FrameDraw();
}

// The move and its undo, and a frame, in turn: each iteration one of each timed (after one of the
// same untimed), so both meet the same load; the counters give each one's mean and their ratio.
void BM_GroupMoveAgainstFrame(benchmark::State& state, bool allButOne) {
    LevelLoad();
    const GroupSelection selection = SelectionMake(allButOne);
    const GroupSet set = selection.Set();
    char reason[GROUP_REASON_SIZE];
    double moveSeconds = 0.0;
    double frameSeconds = 0.0;
    for (auto _ : state) {
        bool done = MoveAndUndo(set, reason);
        auto start = std::chrono::steady_clock::now();
        done = done && MoveAndUndo(set, reason);
        auto middle = std::chrono::steady_clock::now();
        FrameDraw();
        auto frameStart = std::chrono::steady_clock::now();
        FrameDraw();
        auto end = std::chrono::steady_clock::now();
        if (!done) {
            state.SkipWithError(reason);
            break;
        }
        const double moveTime = std::chrono::duration<double>(middle - start).count();
        const double frameTime = std::chrono::duration<double>(end - frameStart).count();
        moveSeconds += moveTime;
        frameSeconds += frameTime;
        state.SetIterationTime(moveTime + frameTime);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["move_ms"] = moveSeconds * 1000.0 / iterations;
    state.counters["frame_ms"] = frameSeconds * 1000.0 / iterations;
    state.counters["ratio"] = frameSeconds > 0.0 ? moveSeconds / frameSeconds : 0.0;
    History_Clear();
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("BM_GroupMoveUndo/all", BM_GroupMoveUndo, false, false)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_GroupMoveUndo/all_but_one", BM_GroupMoveUndo, true, false)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_GroupMoveUndo/all_but_one_full_check", BM_GroupMoveUndo, true, true)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_GroupMovePart/move", BM_GroupMovePart, false)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_GroupMovePart/undo", BM_GroupMovePart, true)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_GroupFrameEditView", BM_GroupFrameEditView)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("BM_GroupMoveAgainstFrame/all", BM_GroupMoveAgainstFrame, false)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    benchmark::RegisterBenchmark("BM_GroupMoveAgainstFrame/all_but_one", BM_GroupMoveAgainstFrame, true)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    const int ready = History_Init();
    const int result = ready == 1 ? BenchWorld_Main(argc, argv) : 1;
    History_DeInit();
    return result;
}
