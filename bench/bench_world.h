// Shared set-up of the benchmark programs: the demo archive with generated levels of 64 and 256
// rooms beside DEMO1.MAP and DEMO2.MAP (1024 rooms, the stores' limits), written to a temporary
// directory and opened by a headless library at 1024 x 768.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "morvane/morvane.h"
#include "common/demo_archive.h"
#include "common/fixture_biglevel.h"
#include "common/fixture_bytes.h"
#include "common/fixture_grp.h"
#include "common/headless_gl.h"
#include "common/heap_policy.h"
#include "support/tempdir.h"

constexpr int BENCH_VIEW_WIDTH = 1024;
constexpr int BENCH_VIEW_HEIGHT = 768;
constexpr int BENCH_SPRITES_PER_ROOM = 8;  // as in DEMO2.MAP

struct BenchWorld {
    TempDir dir;
    HeadlessSurface host;
    bool ready;
    std::vector<GrpMember> extraMembers;  // added to the archive by a suite before BenchWorld_Main
};

inline BenchWorld& BenchWorld_Get() {
    static BenchWorld world = {};
    return world;
}

// Member name of the generated level with `rooms` rooms; 1024 rooms is DEMO2.MAP itself.
inline std::string BenchWorld_LevelName(int rooms) {
    if (rooms == 1024) return "DEMO2.MAP";
    return "BIG" + std::to_string(rooms) + ".MAP";
}

inline bool BenchWorld_Start() {
    BenchWorld& world = BenchWorld_Get();
    world.dir = TempDir_Enter();
    std::vector<GrpMember> members = DemoArchive_Members();
    for (int rooms : {64, 256}) {
        members.push_back(GrpMember{BenchWorld_LevelName(rooms),
                                    MapFixture_Build(BigLevel_Build(rooms, BENCH_SPRITES_PER_ROOM))});
    }
    members.insert(members.end(), world.extraMembers.begin(), world.extraMembers.end());
    const std::string path = TempDir_Path(world.dir, "bench.grp");
    if (Fixture_FileWrite(path, GrpFixture_Build(members)) != 1) return false;
    GRPFile_Init();
    SceneRect rect = {0, BENCH_VIEW_HEIGHT, BENCH_VIEW_WIDTH, 0};
    Morvane_Init(HeadlessGL_Surface(&world.host, BENCH_VIEW_WIDTH, BENCH_VIEW_HEIGHT), &rect);
    world.ready = world.host.gl != nullptr && GRPFile_Open(path.c_str()) == 1;
    if (world.ready) ARTFile_Init();
    return world.ready;
}

inline void BenchWorld_Stop() {
    BenchWorld& world = BenchWorld_Get();
    if (world.ready) {
        MAPFile_UnloadMAP();
        ARTFile_DeInit();
    }
    Morvane_DeInit();
    HeadlessGL_SurfaceRelease(&world.host);
    GRPFile_DeInit();
    TempDir_Leave(&world.dir);
}

// Loads a level or ends the run: a benchmark of a level that did not load measures nothing.
inline void BenchWorld_Load(const std::string& name) {
    if (MAPFile_LoadMAP(name.c_str()) != 1) {
        std::fprintf(stderr, "cannot load %s: %s\n", name.c_str(), MAPFile_ErrorGet());
        std::exit(1);
    }
}

inline void BenchWorld_LoadRooms(int rooms) { BenchWorld_Load(BenchWorld_LevelName(rooms)); }

// Camera at the level's start, looking along the start heading, in the sector found there.
inline void BenchWorld_CameraAtStart() {
    Vector start;
    Position_StartPosGet(&start);
    Position_PosSet(&start);
    Position_AngleSet(Position_StartAngleGet());
    Position_TiltSet(0.0);
    int sector = Sector_StartSectorGet();
    MoveColl_SectorUpdate(start.x, start.z, &sector);
    Sector_CurrentSectorSet(sector);
}

// Sizes every scaling benchmark runs at, with the wall count as the complexity's N.
inline void BenchWorld_RoomArgs(benchmark::internal::Benchmark* b) {
    b->Arg(64)->Arg(256)->Arg(1024)->Complexity();
}

inline void BenchWorld_WallsAsN(benchmark::State& state) { state.SetComplexityN(Wall_NumWallsGet()); }

inline int BenchWorld_Main(int argc, char** argv) {
    HeapPolicy_FramesSet();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!BenchWorld_Start()) {
        std::fprintf(stderr, "headless library or demo archive not available\n");
        BenchWorld_Stop();
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BenchWorld_Stop();
    return 0;
}
