// The program's split-view frame at 1024 x 768 against the two frames it puts side by side: the
// 3D frame in a viewport of the 3D half's size plus the edit-view frame in one of the plan half's
// size, each a whole frame of the program (App_Frame) as the single views draw it. On DEMO1.MAP
// and on the capacity level (DEMO2.MAP: 1024 rooms, 8192 walls, 8192 sprites), the camera at the
// level's start and the pointer in the middle of the 3D half (so that half picks and both mark
// the pick). The program runs through the tests' scripted window layer on a headless context.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "common/demo_archive.h"
#include "common/fixture_bytes.h"
#include "common/fixture_config.h"
#include "common/heap_policy.h"
#include "model/input.h"
#include "morvane/morvane.h"
#include "shell/app.h"
#include "shell/file.h"
#include "shell/split.h"
#include "support/fake_window.h"
#include "support/tempdir.h"

namespace {

constexpr int WINDOW_SIZE_1024 = 2;  // morvane.cfg's size entry for a 1024 x 768 drawing area
const char* const LEVELS[] = {"DEMO1.MAP", "DEMO2.MAP"};

// One of the single views in a viewport of the half's size, the pointer at its centre.
void SingleViewEnter(const SceneRect& half, int editView) {
    Split_ShownSet(0);
    SceneRect viewport = {0, half.top, half.right, 0};
    Scene_RenderModeSet(editView ? RENDER_MODE_EDIT : RENDER_MODE_3D);
    Scene_EnableLightingSet(Scene_EnableLightingGet());
    Scene_EditModeSet(editView);
    Scene_ViewportSet(&viewport);
    Input_LiveCursorSet(half.right / 2, half.top / 2);
}

// The split view over the whole area, the pointer in the middle of the 3D half.
void SplitEnter(const SceneRect& area, const SplitLayout& layout) {
    SceneRect viewport = area;
    Scene_ViewportSet(&viewport);
    Split_HalfSet(SPLIT_HALF_3D);
    Split_ShownSet(1);
    Input_LiveCursorSet(layout.view3d.left + layout.view3d.right / 2, layout.view3d.top / 2);
}

double FrameSeconds() {
    App_Frame();  // untimed: the caches as a run of frames of this kind leaves them
    auto start = std::chrono::steady_clock::now();
    App_Frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The split frame and its baseline in turn, each iteration one of each (both meet the same load
// from one moment to the next); the counters give each side's mean time and their ratio.
void BM_SplitAgainstHalves(benchmark::State& state) {
    const char* level = LEVELS[state.range(0)];
    if (!File_CommandLineLoad(level)) {
        state.SkipWithError("the level did not load");
        return;
    }
    SceneRect area;
    Scene_ViewportGet(&area);
    const SplitLayout layout = Split_LayoutGet(area.right, area.top);
    double splitSeconds = 0.0;
    double baselineSeconds = 0.0;
    for (auto _ : state) {
        SplitEnter(area, layout);
        const double split = FrameSeconds();
        SingleViewEnter(layout.view3d, 0);
        double baseline = FrameSeconds();
        SingleViewEnter(layout.plan, 1);
        baseline += FrameSeconds();
        splitSeconds += split;
        baselineSeconds += baseline;
        state.SetIterationTime(split + baseline);
    }
    SceneRect viewport = area;
    Scene_ViewportSet(&viewport);
    const double iterations = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = splitSeconds * 1000.0 / iterations;
    state.counters["baseline_ms"] = baselineSeconds * 1000.0 / iterations;
    state.counters["ratio"] = baselineSeconds > 0.0 ? splitSeconds / baselineSeconds : 0.0;
}
BENCHMARK(BM_SplitAgainstHalves)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    HeapPolicy_FramesSet();  // as the program sets it
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TempDir dir = TempDir_Enter();
    ConfigFixture config;
    config.windowSize = WINDOW_SIZE_1024;
    AppOptions options;
    options.grpPath = TempDir_Path(dir, "demo.grp");
    int status = 1;
    FakeWindow_Reset();
    if (Fixture_FileWrite(options.grpPath, DemoArchive_Build()) == 1 &&
        Fixture_FileWrite(TempDir_Path(dir, "morvane.cfg"), ConfigFixture_Bytes(config)) == 1 &&
        App_StartUp(options) == 1) {
        benchmark::RunSpecifiedBenchmarks();
        status = 0;
    } else {
        std::fprintf(stderr, "the program did not start on the demo archive\n");
    }
    benchmark::Shutdown();
    App_ShutDown();
    TempDir_Leave(&dir);
    return status;
}
