// Frames at 1024 x 768 on the headless context: the visible-sector search alone, a whole 3D
// frame (batched, and drawn surface by surface as before batching), an edit-view frame (and its
// grid at three zooms), and the
// rasterizer's own cost for the 3D frames of both demo levels: the triangles a frame produced
// (captured with GL feedback) drawn again from one prepared vertex array, alone and in turn with
// the frame.
#include <GL/gl.h>
#include <GL/glu.h>

#include <chrono>
#include <vector>

#include "bench_world.h"
#include "morvane/measure.h"

namespace {

// Modelview with the camera transform, as the 3D pass sets it before its search.
void CameraTransformSet() {
    Vector eye;
    Vector view;
    Position_PosGet(&eye);
    Position_ViewGet(&view);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(eye.x, eye.y, eye.z, eye.x + view.x, eye.y + view.y, eye.z + view.z, 0.0, 1.0, 0.0);
}

int VisibleSectorCount() {
    int count = 0;
    for (int s = 0; s < Sector_NumSectorsGet(); ++s) count += Measure_SectorVisibleGet(s);
    return count;
}

void FrameDraw() {
    Scene_Begin();
    Scene_Render();
    Scene_End();  // the headless host finishes the frame
}

// The 3D pass needs a frame's state (sky reset, modelview) around the search; the search is the
// only thing timed.
void BM_VisibilitySearch(benchmark::State& state) {
    BenchWorld_LoadRooms(static_cast<int>(state.range(0)));
    BenchWorld_CameraAtStart();
    Scene_RenderModeSet(RENDER_MODE_3D);
    Scene_Begin();
    CameraTransformSet();
    for (auto _ : state) {
        Measure_VisibilitySearch();
    }
    state.counters["sectors_seen"] = VisibleSectorCount();
    state.counters["draw_list"] = Measure_DrawListCountGet();
    Scene_End();
    BenchWorld_WallsAsN(state);
}
BENCHMARK(BM_VisibilitySearch)->Apply(BenchWorld_RoomArgs)->Unit(benchmark::kMicrosecond);

// Draw calls and primitives of the last frame's two batched passes.
void BatchCountersSet(benchmark::State& state) {
    state.counters["surface_calls"] = Measure_PassBatchCountGet(MEASURE_PASS_SURFACES);
    state.counters["surface_prims"] = Measure_PassPrimCountGet(MEASURE_PASS_SURFACES);
    state.counters["item_calls"] = Measure_PassBatchCountGet(MEASURE_PASS_ITEMS);
    state.counters["item_prims"] = Measure_PassPrimCountGet(MEASURE_PASS_ITEMS);
}

void BM_Frame3D(benchmark::State& state) {
    BenchWorld_LoadRooms(static_cast<int>(state.range(0)));
    BenchWorld_CameraAtStart();
    Scene_RenderModeSet(RENDER_MODE_3D);
    for (auto _ : state) FrameDraw();
    BenchWorld_WallsAsN(state);
    BatchCountersSet(state);
}
BENCHMARK(BM_Frame3D)->Apply(BenchWorld_RoomArgs)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frames drawn each surface, wall and sprite by itself in immediate mode.
void BM_Frame3DDirect(benchmark::State& state) {
    BenchWorld_LoadRooms(static_cast<int>(state.range(0)));
    BenchWorld_CameraAtStart();
    Scene_RenderModeSet(RENDER_MODE_3D);
    Measure_BatchedSet(0);
    for (auto _ : state) FrameDraw();
    Measure_BatchedSet(1);
    BenchWorld_WallsAsN(state);
}
BENCHMARK(BM_Frame3DDirect)->Apply(BenchWorld_RoomArgs)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameEditView(benchmark::State& state) {
    BenchWorld_LoadRooms(static_cast<int>(state.range(0)));
    BenchWorld_CameraAtStart();
    Scene_RenderModeSet(RENDER_MODE_EDIT);
    for (auto _ : state) FrameDraw();
    Scene_RenderModeSet(RENDER_MODE_3D);
    BenchWorld_WallsAsN(state);
}
BENCHMARK(BM_FrameEditView)->Apply(BenchWorld_RoomArgs)->Unit(benchmark::kMillisecond)->UseRealTime();

// The grid at its densest size (a line every 2 world units) and without a grid, at zoom 1, at
// 0.05 (the old lowest zoom) and at the lowest zoom, where the whole range a level file holds
// spans 256 pixels: thinned to lines at least 4 pixels apart over the visible part of the
// editable area, the grid draws at most about (width + height) / 4 lines at any zoom.
constexpr double GRID_BENCH_ZOOMS[] = {1.0, 0.05, 1.0 / 1048576.0};  // pixels per world unit
constexpr int GRID_BENCH_ROOMS = 64;

void BM_EditViewGrid(benchmark::State& state) {
    BenchWorld_LoadRooms(GRID_BENCH_ROOMS);
    BenchWorld_CameraAtStart();
    Scene_RenderModeSet(RENDER_MODE_EDIT);
    const double scale = Edit_ScaleGet();
    const int grid = Edit_GridSizeGet();
    Edit_ScaleSet(GRID_BENCH_ZOOMS[state.range(0)]);
    Edit_GridSizeSet(static_cast<int>(state.range(1)));
    for (auto _ : state) FrameDraw();
    Edit_ScaleSet(scale);
    Edit_GridSizeSet(grid);
    Scene_RenderModeSet(RENDER_MODE_3D);
}
BENCHMARK(BM_EditViewGrid)->ArgsProduct({{0, 1, 2}, {0, 6}})->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- The demo levels' frames against their rasterizer baselines ----

void BM_Demo1Frame3D(benchmark::State& state) {
    BenchWorld_Load("DEMO1.MAP");
    BenchWorld_CameraAtStart();
    Scene_RenderModeSet(RENDER_MODE_3D);
    for (auto _ : state) FrameDraw();
    BatchCountersSet(state);
}
BENCHMARK(BM_Demo1Frame3D)->Unit(benchmark::kMillisecond)->UseRealTime();

// DEMO2.MAP from its start, where every room of the grid is in view.
void BM_Demo2Frame3D(benchmark::State& state) {
    BenchWorld_Load("DEMO2.MAP");
    BenchWorld_CameraAtStart();
    Scene_RenderModeSet(RENDER_MODE_3D);
    for (auto _ : state) FrameDraw();
    BatchCountersSet(state);
}
BENCHMARK(BM_Demo2Frame3D)->Unit(benchmark::kMillisecond)->UseRealTime();

// Triangles of one frame in window coordinates with colour and texture coordinates.
struct CapturedFrame {
    std::vector<GLfloat> positions;  // x, y, depth per vertex
    std::vector<GLfloat> colours;    // r, g, b, a
    std::vector<GLfloat> texCoords;  // s, t
    int vertexCount;
};

constexpr int FEEDBACK_VERTEX_FLOATS = 11;  // GL_3D_COLOR_TEXTURE: x y z, r g b a, s t r q
constexpr size_t FEEDBACK_FLOATS = size_t{1} << 24;  // room for DEMO2's frame (about 700,000 floats)

// Runs one 3D frame in feedback mode and keeps every polygon it produced, as triangle fans.
CapturedFrame FrameCapture() {
    std::vector<GLfloat> buffer(FEEDBACK_FLOATS);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    FrameDraw();
    int used = glRenderMode(GL_RENDER);
    if (used < 0) used = 0;  // the buffer overflowed: nothing captured
    CapturedFrame frame = {};
    auto vertexKeep = [&frame](const GLfloat* v) {
        frame.positions.insert(frame.positions.end(), {v[0], v[1], v[2]});
        frame.colours.insert(frame.colours.end(), {v[3], v[4], v[5], v[6]});
        const GLfloat q = v[10] != 0.0f ? v[10] : 1.0f;
        frame.texCoords.insert(frame.texCoords.end(), {v[7] / q, v[8] / q});
        frame.vertexCount++;
    };
    int i = 0;
    while (i < used) {
        const int token = static_cast<int>(buffer[static_cast<size_t>(i++)]);
        if (token == GL_POLYGON_TOKEN) {
            const int n = static_cast<int>(buffer[static_cast<size_t>(i++)]);
            const GLfloat* v = &buffer[static_cast<size_t>(i)];
            for (int k = 1; k + 1 < n; ++k) {
                vertexKeep(v);
                vertexKeep(v + k * FEEDBACK_VERTEX_FLOATS);
                vertexKeep(v + (k + 1) * FEEDBACK_VERTEX_FLOATS);
            }
            i += n * FEEDBACK_VERTEX_FLOATS;
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            i += 2 * FEEDBACK_VERTEX_FLOATS;
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            i += 1;
        } else {  // points, bitmaps and pixel rectangles carry one vertex
            i += FEEDBACK_VERTEX_FLOATS;
        }
    }
    return frame;
}

// The GL set up for drawing a captured frame and put back afterwards; between the two, the
// baseline is drawn with BaselineDraw.
void BaselineBegin(const CapturedFrame& frame, int tile) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, BENCH_VIEW_WIDTH, 0.0, BENCH_VIEW_HEIGHT, 0.0, -1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_CULL_FACE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, frame.positions.data());
    glColorPointer(4, GL_FLOAT, 0, frame.colours.data());
    glTexCoordPointer(2, GL_FLOAT, 0, frame.texCoords.data());
    ARTFile_TextureCurrentSet(tile, 0, 0);
}

void BaselineDraw(const CapturedFrame& frame) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLES, 0, frame.vertexCount);
    glFinish();
}

void BaselineEnd() {
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_CULL_FACE);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    Measure_BindCacheReset();
}

// A level loaded with the camera at its start and the triangles of its 3D frame captured; false
// (the benchmark marked skipped) when the frame gave none.
bool LevelCapture(benchmark::State& state, const char* level, CapturedFrame* frame, int* tile) {
    BenchWorld_Load(level);
    BenchWorld_CameraAtStart();
    Scene_RenderModeSet(RENDER_MODE_3D);
    *frame = FrameCapture();
    *tile = Wall_TextureTopGet(Sector_FirstWallGet(Sector_CurrentSectorGet()));
    if (frame->vertexCount == 0) state.SkipWithError("the frame produced no triangles, or more than the feedback buffer holds");
    return frame->vertexCount > 0;
}

// The captured triangles of a level's frame from its start drawn with one texture bound, from
// client arrays in one call, with the frame's depth test and blending; the projection maps
// window coordinates and depth straight on.
void RasterBaseline(benchmark::State& state, const char* level) {
    CapturedFrame frame;
    int tile = 0;
    if (!LevelCapture(state, level, &frame, &tile)) return;
    BaselineBegin(frame, tile);
    for (auto _ : state) BaselineDraw(frame);
    BaselineEnd();
    state.counters["triangles"] = frame.vertexCount / 3;
}

// The frame and its baseline drawn in turn, each iteration one of each timed (after one of the
// same untimed), so that on a shared machine both meet the same load from one moment to the next;
// the counters give each one's mean time and their ratio (the sums' ratio). The time reported is
// the timed pair's.
void FrameAgainstBaseline(benchmark::State& state, const char* level) {
    CapturedFrame frame;
    int tile = 0;
    if (!LevelCapture(state, level, &frame, &tile)) return;
    double frameSeconds = 0.0;
    double baselineSeconds = 0.0;
    for (auto _ : state) {
        // Each side is drawn once untimed first, so that the one timed finds the caches as a run of
        // its own kind leaves them, not as the other side did.
        FrameDraw();
        auto start = std::chrono::steady_clock::now();
        FrameDraw();
        auto middle = std::chrono::steady_clock::now();
        BaselineBegin(frame, tile);
        BaselineDraw(frame);
        auto baselineStart = std::chrono::steady_clock::now();
        BaselineDraw(frame);
        auto end = std::chrono::steady_clock::now();
        BaselineEnd();
        const double frameTime = std::chrono::duration<double>(middle - start).count();
        const double baselineTime = std::chrono::duration<double>(end - baselineStart).count();
        frameSeconds += frameTime;
        baselineSeconds += baselineTime;
        state.SetIterationTime(frameTime + baselineTime);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = frameSeconds * 1000.0 / iterations;
    state.counters["baseline_ms"] = baselineSeconds * 1000.0 / iterations;
    state.counters["ratio"] = baselineSeconds > 0.0 ? frameSeconds / baselineSeconds : 0.0;
    state.counters["triangles"] = frame.vertexCount / 3;
}

void BM_Demo1RasterBaseline(benchmark::State& state) { RasterBaseline(state, "DEMO1.MAP"); }
BENCHMARK(BM_Demo1RasterBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Demo2RasterBaseline(benchmark::State& state) { RasterBaseline(state, "DEMO2.MAP"); }
BENCHMARK(BM_Demo2RasterBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Demo1FrameAgainstBaseline(benchmark::State& state) { FrameAgainstBaseline(state, "DEMO1.MAP"); }
BENCHMARK(BM_Demo1FrameAgainstBaseline)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_Demo2FrameAgainstBaseline(benchmark::State& state) { FrameAgainstBaseline(state, "DEMO2.MAP"); }
BENCHMARK(BM_Demo2FrameAgainstBaseline)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) { return BenchWorld_Main(argc, argv); }
