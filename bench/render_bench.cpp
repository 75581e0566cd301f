// Frames at 1024 x 768 on the headless context: the visible-sector search alone, a whole 3D
// frame, an edit-view frame, and the rasterizer's own cost for the 3D frame: the triangles that
// frame produced (captured with GL feedback) drawn again from one prepared vertex array.
#include <GL/gl.h>
#include <GL/glu.h>

#include <vector>

#include "bench_world.h"
#include "resources/texture.h"
#include "scene/draw.h"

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
    for (int s = 0; s < Sector_NumSectorsGet(); ++s) count += Visibility_SectorVisibleGet(s);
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
        Visibility_Search();
    }
    state.counters["sectors_seen"] = VisibleSectorCount();
    state.counters["draw_list"] = Visibility_DrawListCountGet();
    Scene_End();
    BenchWorld_WallsAsN(state);
}
BENCHMARK(BM_VisibilitySearch)->Apply(BenchWorld_RoomArgs)->Unit(benchmark::kMicrosecond);

void BM_Frame3D(benchmark::State& state) {
    BenchWorld_LoadRooms(static_cast<int>(state.range(0)));
    BenchWorld_CameraAtStart();
    Scene_RenderModeSet(RENDER_MODE_3D);
    for (auto _ : state) FrameDraw();
    BenchWorld_WallsAsN(state);
}
BENCHMARK(BM_Frame3D)->Apply(BenchWorld_RoomArgs)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameEditView(benchmark::State& state) {
    BenchWorld_LoadRooms(static_cast<int>(state.range(0)));
    BenchWorld_CameraAtStart();
    Scene_RenderModeSet(RENDER_MODE_EDIT);
    for (auto _ : state) FrameDraw();
    Scene_RenderModeSet(RENDER_MODE_3D);
    BenchWorld_WallsAsN(state);
}
BENCHMARK(BM_FrameEditView)->Apply(BenchWorld_RoomArgs)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- DEMO1.MAP: the frame target against its rasterizer baseline ----

void BM_Demo1Frame3D(benchmark::State& state) {
    BenchWorld_Load("DEMO1.MAP");
    BenchWorld_CameraAtStart();
    Scene_RenderModeSet(RENDER_MODE_3D);
    for (auto _ : state) FrameDraw();
}
BENCHMARK(BM_Demo1Frame3D)->Unit(benchmark::kMillisecond)->UseRealTime();

// Triangles of one frame in window coordinates with colour and texture coordinates.
struct CapturedFrame {
    std::vector<GLfloat> positions;  // x, y, depth per vertex
    std::vector<GLfloat> colours;    // r, g, b, a
    std::vector<GLfloat> texCoords;  // s, t
    int vertexCount;
};

constexpr int FEEDBACK_VERTEX_FLOATS = 11;  // GL_3D_COLOR_TEXTURE: x y z, r g b a, s t r q

// Runs one 3D frame in feedback mode and keeps every polygon it produced, as triangle fans.
CapturedFrame FrameCapture() {
    std::vector<GLfloat> buffer(1 << 23);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    FrameDraw();
    const int used = glRenderMode(GL_RENDER);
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

// The captured triangles drawn with one texture bound, from client arrays in one call, with the
// frame's depth test and blending; the projection maps window coordinates and depth straight on.
void BM_Demo1RasterBaseline(benchmark::State& state) {
    BenchWorld_Load("DEMO1.MAP");
    BenchWorld_CameraAtStart();
    Scene_RenderModeSet(RENDER_MODE_3D);
    const CapturedFrame frame = FrameCapture();
    if (frame.vertexCount == 0) {
        state.SkipWithError("the frame produced no triangles");
        return;
    }
    const int tile = Wall_TextureTopGet(Sector_FirstWallGet(Sector_CurrentSectorGet()));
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
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLES, 0, frame.vertexCount);
        glFinish();
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_CULL_FACE);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    ARTFile_BindCacheReset();
    state.counters["triangles"] = frame.vertexCount / 3;
}
BENCHMARK(BM_Demo1RasterBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return BenchWorld_Main(argc, argv); }
