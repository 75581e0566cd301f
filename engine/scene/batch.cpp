// Batched drawing of one pass of the 3D view: recording, grouping into batches, drawing from
// one vertex array with indices, and leaving the GL as the direct drawing would (see batch.h).
#include "scene/batch.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "morvane/artfile.h"
#include "resources/texture.h"

namespace {

constexpr int FIRST_CAPACITY = 256;             // first allocation of every growing array (elements)
constexpr int64_t MAX_PASS_VERTICES = 1 << 26;  // a pass drawing more is drawn directly
constexpr int MAX_TEXTURE_NAME = 1 << 22;       // a texture name beyond is not followed: drawn directly
constexpr int GRID_SIDE = 64;                   // the overlap grid has at most this many cells a side
constexpr int GRID_MIN_CELL = 16;               // and cells of at least this many pixels a side
constexpr double SCREEN_MARGIN = 1.0;           // pixels added around a primitive's projected vertices
constexpr double MIN_CLIP_W = 1e-6;             // a vertex this near the eye plane or behind it covers the screen
constexpr double CLIP_TOLERANCE = 1e-5;         // relative: a vertex counts as outside a clip plane beyond this
constexpr double FACING_LIMIT = 1e4;            // pixels: farther out, a triangle's facing is not judged
constexpr double FACING_TOLERANCE = 0.01;       // twice the area (pixels) by which a triangle must face away, per pixel of its edges
constexpr unsigned char ALPHA_OPAQUE = 255;
constexpr int MAX_TRIANGLE_PAIRS = 64;          // primitives with more pairs of triangles to compare are taken to overlap

// Sides of the clip volume a vertex lies outside of; a triangle whose three vertices share one
// draws nothing. BEHIND: at or behind the eye plane, where the projection does not hold.
constexpr uint8_t OUT_LEFT = 1;
constexpr uint8_t OUT_RIGHT = 2;
constexpr uint8_t OUT_BOTTOM = 4;
constexpr uint8_t OUT_TOP = 8;
constexpr uint8_t OUT_NEAR = 16;
constexpr uint8_t OUT_FAR = 32;
constexpr uint8_t OUT_BEHIND = 64;
constexpr uint8_t OUT_PLANES = OUT_LEFT | OUT_RIGHT | OUT_BOTTOM | OUT_TOP | OUT_NEAR | OUT_FAR;

struct RecordedVertex {
    float x, y, z;  // as glVertex3d hands them to the GL
    float u, v;
};


// A recorded vertex as the screen sees it.
struct VertexView {
    double x, y;      // window pixels (valid unless OUT_BEHIND)
    uint8_t outside;  // OUT_ bits
};

// GL state a primitive is drawn with; primitives of equal state may share a draw call.
// The colour reaches the GL either as the current colour or as a per-vertex attribute, and the
// two round differently under perspective-correct interpolation (a unit here and there). Direct
// drawing gives it per vertex when the colour was set while vertices drawn since the GL's last
// flush were still pending (the immediate mode then adds colour to its vertex layout until the
// next flush); each primitive is drawn the way direct drawing gives it.
struct DrawState {
    uint32_t texture;        // GL texture name bound
    int32_t wrapS;           // its wrap modes while drawing
    int32_t wrapT;
    int32_t cull;            // face culling on
    float fogStart;
    float fogEnd;
    int32_t colourPerVertex; // colour given per vertex; then colour below is 0 and each vertex has its own
    float colour[4];         // the current colour otherwise
    uint32_t mode;           // GL_TRIANGLES for triangles, strips and fans (drawn as triangles), else the type
};

// A primitive's window box in pixels, within the viewport, inclusive.
struct ScreenBox {
    int x0, y0, x1, y1;
    int whole;  // may cover any pixel: a vertex lies at or behind the eye plane
    int empty;  // covers no pixel of the viewport
};

struct RecordedPrim {
    DrawState state;
    uint32_t type;        // the primitive type begun
    int32_t pairTile;     // (tile, remap) the bound texture was made for; tile -1 when not known
    int32_t pairRemap;
    float colour[4];      // colour it is drawn in
    int32_t firstVertex;  // in the recorded vertices
    int32_t vertexCount;
    int32_t firstIndex;   // its triangles that can draw something, as vertex numbers within it
    int32_t indexCount;
    ScreenBox box;        // where those may draw
    int32_t batch;        // batch it is drawn in; -1 for a primitive that draws nothing
};

struct Batch {
    DrawState state;
    int32_t firstVertex;  // in the draw vertices
    int32_t vertexCount;
    int32_t firstIndex;   // in the draw indices
    int32_t indexCount;
    int32_t vertexFill;   // written so far
    int32_t indexFill;
};

// A primitive placed in the overlap grid, listed in each cell its box meets. A barrier is a
// primitive the depth test cannot order against others: everything in the items pass, and the
// surfaces that are not opaque.
struct GridEntry {
    int16_t x0, y0, x1, y1;  // its window box, pixels, inclusive
    int32_t batch;
    int32_t prim;            // the primitive, in the recorded primitives
    int32_t next;            // next entry of the cell's list, -1 none
};

struct GridCell {
    int32_t heads[2];  // the cell's lists of opaque surfaces (0) and barriers (1), latest batch first; -1 empty
};

// The screen of the pass: the transform to window pixels, the cell layout of the overlap grid,
// and which faces the GL culls.
struct ScreenView {
    double matrix[16];  // projection x modelview, column-major
    int width;          // viewport size in pixels
    int height;
    int cellWidth;      // pixels
    int cellHeight;
    int columns;
    int rows;
    int cullFront;      // the GL culls front faces, back faces, or both where culling is on
    int cullBack;
    int frontCCW;       // counter-clockwise triangles are front faces
};

// What a pass knows of one GL texture, valid while stamp is the pass's.
struct TextureInfo {
    uint32_t stamp;
    int8_t opaque;       // -1 not looked at yet, 0 some texel not fully opaque, 1 every texel opaque
    int8_t requested;    // the direct drawing set its wrap modes in this pass
    int8_t drawn;        // the batched drawing set its wrap modes in this pass
    int32_t wrapS;       // wrap modes the direct drawing leaves it with (when requested)
    int32_t wrapT;
    int32_t drawnWrapS;  // wrap modes the batched drawing set last (when drawn)
    int32_t drawnWrapT;
};

// What decides whether the GL's immediate mode gives the colour per vertex: vertices drawn since
// its last flush (a state change that changes something), and colour in its vertex layout.
struct VertexFollow {
    int pending;          // a vertex was given since the last flush
    int colourPerVertex;  // the colour was set while one was pending; cleared by the next flush
};

// The one-entry bind cache of ARTFile_TextureCurrentSet and the GL binding it leads to.
struct BindFollow {
    int known;               // the cache content is known: the pass's first request was carried out
    int changed;             // a later request changed the cache
    int cacheTile;           // pair the cache holds
    int cacheRemap;
    int cacheClamp;          // clamp flag of the request that put it there
    uint32_t texture;        // GL texture bound
    int32_t wrapS;           // its wrap modes
    int32_t wrapT;
    int pairTile;            // pair the bound texture was made for; -1 when not known
    int pairRemap;
    uint32_t restoreTexture; // binding to return to when the pass is drawn directly instead
};

struct BatchState {
    BatchPassKind kind;  // pass being recorded
    int failed;          // the pass could not be recorded in full
    int inPrim;          // between Batch_PrimBegin and Batch_PrimEnd
    BindFollow bind;
    VertexFollow vertex;
    float colour[4];     // current colour, fog range and culling as the direct drawing has them
    float fogStart;
    float fogEnd;
    int32_t cull;
    float startFogStart;   // fog range and culling when the pass began
    float startFogEnd;
    int32_t startCull;

    RecordedPrim* prims;
    int primCount;
    int primCapacity;
    RecordedVertex* vertices;
    int vertexCount;
    int vertexCapacity;
    VertexView* views;      // per recorded vertex
    int viewCapacity;
    int32_t* primIndices;   // kept triangles of every primitive, vertex numbers within it
    int primIndexCount;
    int primIndexCapacity;
    Batch* batches;
    int batchCount;
    int batchCapacity;
    RecordedVertex* drawVertices;  // the batches' vertices, batch after batch
    int drawVertexCapacity;
    float (*drawColours)[4];       // their colours, for batches that give the colour per vertex
    int drawColourCapacity;
    GLuint* drawIndices;       // the batches' triangles, batch after batch
    int drawIndexCapacity;
    int32_t* keySlots;   // open addressing: latest mergeable batch of a state, -1 empty
    int keySlotCapacity;
    TextureInfo* textures;  // indexed by GL texture name
    int textureCapacity;
    uint32_t* touched;      // names whose TextureInfo this pass filled
    int touchedCount;
    int touchedCapacity;
    uint32_t stamp;         // current pass, never 0

    // Overlap grid of the pass: every placed primitive's box is listed in each cell it meets.
    GridCell grid[GRID_SIDE * GRID_SIDE];
    GridEntry* entries;
    int entryCount;
    int entryCapacity;
    int wholeAny;       // latest batch of a primitive taken as covering the whole screen, -1 none
    int wholeBarrier;   // the same among barriers
    int latestAny;      // latest batch of any placed primitive, -1 none
    int latestBarrier;  // the same among barriers

    int glAllowed;       // recording may call the GL (to create a texture); 0 on a thread without it
    int needsGL;         // recording met a texture that only the GL can create: record the pass again where it can
    ScreenView view;     // the screen the pass is prepared for (Batch_PassViewRead)
    int prepared;        // Batch_PassPrepare succeeded: the draw vertices and batches are ready

    int lastBatchCount;  // draw calls of the last drawn pass of this kind
    int lastPrimCount;   // primitives that pass recorded
};

BatchState recorders[3] = {};  // one per pass (BatchPassKind), so that passes can be recorded at once

// Grows *array to hold at least `needed` elements (by doubling); 0 when memory runs out.
template <typename T>
int Grow(T** array, int* capacity, int64_t needed) {
    int result = 1;
    if (needed > *capacity) {
        int64_t next = *capacity == 0 ? FIRST_CAPACITY : *capacity;
        while (next < needed) next *= 2;
        T* grown = next <= INT32_MAX ? static_cast<T*>(std::realloc(*array, sizeof(T) * static_cast<size_t>(next)))
                                     : nullptr;
        if (grown != nullptr) {
            *array = grown;
            *capacity = static_cast<int>(next);
        } else {
            result = 0;
        }
    }
    return result;
}

// ---- Following the texture binding and the immediate mode's colour ----

// The pass's record of a texture, or null (recording then fails) for a name beyond the table.
TextureInfo* TextureInfoGet(BatchState& batch, uint32_t name) {
    TextureInfo* info = nullptr;
    if (name < static_cast<uint32_t>(MAX_TEXTURE_NAME)) {
        int old = batch.textureCapacity;
        if (Grow(&batch.textures, &batch.textureCapacity, static_cast<int64_t>(name) + 1)) {
            if (batch.textureCapacity > old) {
                std::memset(batch.textures + old, 0, sizeof(TextureInfo) * static_cast<size_t>(batch.textureCapacity - old));
            }
            info = &batch.textures[name];
            if (info->stamp != batch.stamp) {
                if (Grow(&batch.touched, &batch.touchedCapacity, static_cast<int64_t>(batch.touchedCount) + 1)) {
                    batch.touched[batch.touchedCount++] = name;
                    *info = TextureInfo{batch.stamp, -1, 0, 0, 0, 0, 0, 0};
                } else {
                    info = nullptr;
                }
            }
        }
    }
    if (info == nullptr) batch.failed = 1;
    return info;
}

// A state change that flushes the GL's immediate vertices: its vertex layout starts anew.
void VertexFlush(BatchState& batch) { batch.vertex = VertexFollow{0, 0}; }

// Reads the GL's current binding and its wrap modes into the followed state.
void BindingRead(BatchState& batch) {
    GLint name = 0;
    GLint wrapS = GL_REPEAT;
    GLint wrapT = GL_REPEAT;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    batch.bind.texture = static_cast<uint32_t>(name);
    batch.bind.wrapS = wrapS;
    batch.bind.wrapT = wrapT;
    batch.bind.pairTile = -1;
    batch.bind.pairRemap = -1;
    batch.bind.restoreTexture = batch.bind.texture;
}

// Every texel of the texture is fully opaque, so blending it replaces what lies behind.
int TextureOpaque(BatchState& batch, const RecordedPrim& prim) {
    int result = 0;
    TextureInfo* info = TextureInfoGet(batch, prim.state.texture);
    if (info != nullptr && prim.pairTile >= 0) {
        if (info->opaque < 0) {
            info->opaque = 0;
            const Tile* record = ARTFile_TileRecordGet(prim.pairTile);
            if (record != nullptr && record->textureIds[prim.pairRemap] == prim.state.texture &&
                record->rgbaBuffers[prim.pairRemap] != nullptr) {
                const unsigned char* rgba = record->rgbaBuffers[prim.pairRemap];
                size_t texels = static_cast<size_t>(ARTFile_TextureSideGet(record->width)) *
                                static_cast<size_t>(ARTFile_TextureSideGet(record->height));
                unsigned char all = ALPHA_OPAQUE;
                for (size_t i = 0; i < texels; ++i) all &= rgba[i * 4 + 3];
                info->opaque = all == ALPHA_OPAQUE ? 1 : 0;
            }
        }
        result = info->opaque;
    }
    return result;
}

int PrimOpaque(BatchState& batch, const RecordedPrim& prim) { return prim.colour[3] == 1.0f && TextureOpaque(batch, prim); }

// ---- Batch keys ----

bool StateEqual(const DrawState& a, const DrawState& b) {
    return a.texture == b.texture && a.wrapS == b.wrapS && a.wrapT == b.wrapT && a.cull == b.cull &&
           a.fogStart == b.fogStart && a.fogEnd == b.fogEnd && a.colourPerVertex == b.colourPerVertex &&
           a.colour[0] == b.colour[0] && a.colour[1] == b.colour[1] && a.colour[2] == b.colour[2] &&
           a.colour[3] == b.colour[3] && a.mode == b.mode;
}

uint32_t StateHash(const DrawState& s) {
    uint32_t words[12];
    std::memcpy(&words[0], &s.texture, 4);
    std::memcpy(&words[1], &s.wrapS, 4);
    std::memcpy(&words[2], &s.wrapT, 4);
    std::memcpy(&words[3], &s.cull, 4);
    std::memcpy(&words[4], &s.fogStart, 4);
    std::memcpy(&words[5], &s.fogEnd, 4);
    std::memcpy(&words[6], &s.colourPerVertex, 4);
    std::memcpy(&words[7], s.colour, 16);
    std::memcpy(&words[11], &s.mode, 4);
    uint32_t h = 2166136261u;
    for (uint32_t w : words) h = (h ^ w) * 16777619u;
    return h ^ (h >> 15);
}

// Slot of the state in the key table: the one holding it, or the empty one where it belongs.
int KeySlotFind(BatchState& batch, const DrawState& state) {
    uint32_t mask = static_cast<uint32_t>(batch.keySlotCapacity - 1);
    uint32_t slot = StateHash(state) & mask;
    while (batch.keySlots[slot] >= 0 && !StateEqual(batch.batches[batch.keySlots[slot]].state, state)) {
        slot = (slot + 1) & mask;
    }
    return static_cast<int>(slot);
}

// ---- The screen: projection, triangles that can draw, boxes ----

void ScreenViewRead(ScreenView* view) {
    GLdouble modelview[16];
    GLdouble projection[16];
    GLint viewport[4] = {0, 0, 0, 0};
    GLint cullFace = GL_BACK;
    GLint frontFace = GL_CCW;
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_CULL_FACE_MODE, &cullFace);
    glGetIntegerv(GL_FRONT_FACE, &frontFace);
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += projection[k * 4 + row] * modelview[column * 4 + k];
            view->matrix[column * 4 + row] = sum;
        }
    }
    view->width = viewport[2] > 0 ? viewport[2] : 0;
    view->height = viewport[3] > 0 ? viewport[3] : 0;
    view->cellWidth = (view->width + GRID_SIDE - 1) / GRID_SIDE;
    if (view->cellWidth < GRID_MIN_CELL) view->cellWidth = GRID_MIN_CELL;
    view->cellHeight = (view->height + GRID_SIDE - 1) / GRID_SIDE;
    if (view->cellHeight < GRID_MIN_CELL) view->cellHeight = GRID_MIN_CELL;
    view->columns = (view->width + view->cellWidth - 1) / view->cellWidth;
    view->rows = (view->height + view->cellHeight - 1) / view->cellHeight;
    view->cullFront = cullFace == GL_FRONT || cullFace == GL_FRONT_AND_BACK;
    view->cullBack = cullFace == GL_BACK || cullFace == GL_FRONT_AND_BACK;
    view->frontCCW = frontFace != GL_CW;
}

// Clip coordinates of every recorded vertex: the sides of the clip volume it lies outside of
// (with a tolerance, so that the GL's own float arithmetic cannot put it inside) and its window
// position.
void VerticesProject(BatchState& batch, const ScreenView& view) {
    const double* m = view.matrix;
    for (int i = 0; i < batch.vertexCount; ++i) {
        const RecordedVertex& v = batch.vertices[i];
        double x = v.x;
        double y = v.y;
        double z = v.z;
        double cx = m[0] * x + m[4] * y + m[8] * z + m[12];
        double cy = m[1] * x + m[5] * y + m[9] * z + m[13];
        double cz = m[2] * x + m[6] * y + m[10] * z + m[14];
        double cw = m[3] * x + m[7] * y + m[11] * z + m[15];
        VertexView& out = batch.views[i];
        out.x = 0.0;
        out.y = 0.0;
        out.outside = 0;
        if (std::isfinite(cx) && std::isfinite(cy) && std::isfinite(cz) && std::isfinite(cw)) {
            double t = CLIP_TOLERANCE * (std::fabs(cx) + std::fabs(cy) + std::fabs(cz) + std::fabs(cw)) + MIN_CLIP_W;
            if (cx + cw < -t) out.outside |= OUT_LEFT;
            if (cx - cw > t) out.outside |= OUT_RIGHT;
            if (cy + cw < -t) out.outside |= OUT_BOTTOM;
            if (cy - cw > t) out.outside |= OUT_TOP;
            if (cz + cw < -t) out.outside |= OUT_NEAR;
            if (cz - cw > t) out.outside |= OUT_FAR;
            if (cw > MIN_CLIP_W) {
                out.x = (cx / cw + 1.0) * 0.5 * view.width;
                out.y = (cy / cw + 1.0) * 0.5 * view.height;
            } else {
                out.outside |= OUT_BEHIND;
            }
        } else {
            out.outside = OUT_BEHIND;
        }
    }
}

// The triangle draws nothing: outside one side of the clip volume, or facing away where the
// GL culls it, by more than the GL's rounding of window positions could change.
bool TriangleHidden(const ScreenView& view, const RecordedPrim& prim, const VertexView& a, const VertexView& b,
                    const VertexView& c) {
    bool hidden = (a.outside & b.outside & c.outside & OUT_PLANES) != 0;
    if (!hidden && prim.state.cull && ((a.outside | b.outside | c.outside) & OUT_BEHIND) == 0 &&
        std::fabs(a.x) < FACING_LIMIT && std::fabs(a.y) < FACING_LIMIT && std::fabs(b.x) < FACING_LIMIT &&
        std::fabs(b.y) < FACING_LIMIT && std::fabs(c.x) < FACING_LIMIT && std::fabs(c.y) < FACING_LIMIT) {
        double area2 = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);  // positive: counter-clockwise
        double edges = std::fabs(b.x - a.x) + std::fabs(b.y - a.y) + std::fabs(c.x - a.x) + std::fabs(c.y - a.y) +
                       std::fabs(c.x - b.x) + std::fabs(c.y - b.y);
        double tolerance = FACING_TOLERANCE * (edges + 1.0);
        bool front = view.frontCCW ? area2 > tolerance : area2 < -tolerance;
        bool back = view.frontCCW ? area2 < -tolerance : area2 > tolerance;
        hidden = (front && view.cullFront) || (back && view.cullBack);
    }
    return hidden;
}

// Lists the primitive's triangles that can draw something, in the order the GL takes them from
// a strip or a fan, and the box they may draw in. Primitives of other types are kept whole.
int PrimTrianglesKeep(BatchState& batch, const ScreenView& view, RecordedPrim* prim) {
    int result = 1;
    const int n = prim->vertexCount;
    const VertexView* v = batch.views + prim->firstVertex;
    prim->firstIndex = batch.primIndexCount;
    prim->indexCount = 0;
    bool triangles = prim->state.mode == GL_TRIANGLES;
    int count = 0;
    if (prim->type == GL_TRIANGLES) count = n / 3;
    if (prim->type == GL_TRIANGLE_STRIP || prim->type == GL_TRIANGLE_FAN) count = n >= 3 ? n - 2 : 0;
    double minX = HUGE_VAL;
    double maxX = -HUGE_VAL;
    double minY = HUGE_VAL;
    double maxY = -HUGE_VAL;
    bool whole = false;
    bool any = false;
    if (triangles) result = Grow(&batch.primIndices, &batch.primIndexCapacity, static_cast<int64_t>(batch.primIndexCount) + 3 * count);
    for (int k = 0; k < count && result; ++k) {
        int corner[3] = {3 * k, 3 * k + 1, 3 * k + 2};
        if (prim->type == GL_TRIANGLE_STRIP) {
            corner[0] = (k & 1) ? k + 1 : k;
            corner[1] = (k & 1) ? k : k + 1;
            corner[2] = k + 2;
        } else if (prim->type == GL_TRIANGLE_FAN) {
            corner[0] = 0;
            corner[1] = k + 1;
            corner[2] = k + 2;
        }
        if (!TriangleHidden(view, *prim, v[corner[0]], v[corner[1]], v[corner[2]])) {
            for (int c : corner) {
                batch.primIndices[batch.primIndexCount++] = c;
                const VertexView& p = v[c];
                if (p.outside & OUT_BEHIND) whole = true;
                if (p.x < minX) minX = p.x;
                if (p.x > maxX) maxX = p.x;
                if (p.y < minY) minY = p.y;
                if (p.y > maxY) maxY = p.y;
            }
            any = true;
        }
    }
    if (!triangles) {
        // Drawn as it is; its box is that of all its vertices.
        for (int i = 0; i < n; ++i) {
            if (v[i].outside & OUT_BEHIND) whole = true;
            if (v[i].x < minX) minX = v[i].x;
            if (v[i].x > maxX) maxX = v[i].x;
            if (v[i].y < minY) minY = v[i].y;
            if (v[i].y > maxY) maxY = v[i].y;
        }
        any = n > 0;
    }
    prim->indexCount = batch.primIndexCount - prim->firstIndex;
    ScreenBox box = {0, 0, view.width - 1, view.height - 1, whole ? 1 : 0, any ? 0 : 1};
    if (any && !whole) {
        minX -= SCREEN_MARGIN;
        minY -= SCREEN_MARGIN;
        maxX += SCREEN_MARGIN;
        maxY += SCREEN_MARGIN;
        if (maxX < 0.0 || maxY < 0.0 || minX >= view.width || minY >= view.height) {
            box.empty = 1;
        } else {
            // Within the viewport now, so the conversions stay in range.
            box.x0 = minX > 0.0 ? static_cast<int>(minX) : 0;
            box.y0 = minY > 0.0 ? static_cast<int>(minY) : 0;
            box.x1 = maxX < view.width - 1.0 ? static_cast<int>(maxX) : view.width - 1;
            box.y1 = maxY < view.height - 1.0 ? static_cast<int>(maxY) : view.height - 1;
        }
    }
    prim->box = box;
    return result;
}

// ---- The overlap grid ----

void GridStart(BatchState& batch, const ScreenView& view) {
    int cells = view.columns * view.rows;
    for (int i = 0; i < cells; ++i) batch.grid[i] = GridCell{{-1, -1}};
    batch.entryCount = 0;
    batch.wholeAny = -1;
    batch.wholeBarrier = -1;
    batch.latestAny = -1;
    batch.latestBarrier = -1;
}

// The two triangles lie apart by more than SCREEN_MARGIN pixels along some edge's normal, so no
// pixel centre can lie in both, whatever the GL's rounding of their corners.
bool TrianglesApart(const VertexView* const a[3], const VertexView* const b[3]) {
    bool apart = false;
    for (int side = 0; side < 2 && !apart; ++side) {
        const VertexView* const* t = side == 0 ? a : b;
        for (int k = 0; k < 3 && !apart; ++k) {
            const VertexView& p = *t[k];
            const VertexView& q = *t[(k + 1) % 3];
            double nx = q.y - p.y;  // the edge's normal, not of unit length
            double ny = p.x - q.x;
            double length = std::sqrt(nx * nx + ny * ny);
            if (length > 0.0) {
                double minA = HUGE_VAL;
                double maxA = -HUGE_VAL;
                double minB = HUGE_VAL;
                double maxB = -HUGE_VAL;
                for (int c = 0; c < 3; ++c) {
                    double da = a[c]->x * nx + a[c]->y * ny;
                    double db = b[c]->x * nx + b[c]->y * ny;
                    minA = std::fmin(minA, da);
                    maxA = std::fmax(maxA, da);
                    minB = std::fmin(minB, db);
                    maxB = std::fmax(maxB, db);
                }
                double gap = SCREEN_MARGIN * length;
                apart = maxA + gap < minB || maxB + gap < minA;
            }
        }
    }
    return apart;
}

// Whether two primitives whose boxes meet may draw the same pixel: false only when every
// triangle of one lies apart from every triangle of the other. Primitives drawn whole (not as
// triangles), or with many triangles, are taken to overlap.
bool PrimsMayOverlap(BatchState& batch, const RecordedPrim& first, const RecordedPrim& second) {
    bool overlap = true;
    const int a = first.indexCount / 3;
    const int b = second.indexCount / 3;
    if (first.state.mode == GL_TRIANGLES && second.state.mode == GL_TRIANGLES && !first.box.whole &&
        !second.box.whole && a > 0 && b > 0 && a * b <= MAX_TRIANGLE_PAIRS) {
        overlap = false;
        for (int i = 0; i < a && !overlap; ++i) {
            const int32_t* ia = batch.primIndices + first.firstIndex + 3 * i;
            const VertexView* ta[3] = {&batch.views[first.firstVertex + ia[0]], &batch.views[first.firstVertex + ia[1]],
                                       &batch.views[first.firstVertex + ia[2]]};
            for (int j = 0; j < b && !overlap; ++j) {
                const int32_t* ib = batch.primIndices + second.firstIndex + 3 * j;
                const VertexView* tb[3] = {&batch.views[second.firstVertex + ib[0]],
                                           &batch.views[second.firstVertex + ib[1]],
                                           &batch.views[second.firstVertex + ib[2]]};
                overlap = !TrianglesApart(ta, tb);
            }
        }
    }
    return overlap;
}

// Whether a primitive placed so far in a batch after `after` may draw where this one may (boxes
// that meet, then triangles that do not lie apart): any for a barrier, barriers only for an
// opaque surface. Each cell's lists run from the latest batch
// down, so only their entries after `after` are looked at.
bool GridMeetsAfter(BatchState& batch, const ScreenView& view, const RecordedPrim& prim, int barrier, int after) {
    const ScreenBox& box = prim.box;
    bool meets = (barrier ? batch.wholeAny : batch.wholeBarrier) > after;
    if (!meets && box.whole) meets = (barrier ? batch.latestAny : batch.latestBarrier) > after;
    if (!meets && !box.whole && !box.empty) {
        for (int row = box.y0 / view.cellHeight; row <= box.y1 / view.cellHeight && !meets; ++row) {
            for (int column = box.x0 / view.cellWidth; column <= box.x1 / view.cellWidth && !meets; ++column) {
                const GridCell& cell = batch.grid[row * view.columns + column];
                for (int list = barrier ? 0 : 1; list < 2 && !meets; ++list) {
                    for (int e = cell.heads[list]; e >= 0 && batch.entries[e].batch > after && !meets;
                         e = batch.entries[e].next) {
                        const GridEntry& entry = batch.entries[e];
                        meets = entry.x0 <= box.x1 && box.x0 <= entry.x1 && entry.y0 <= box.y1 && box.y0 <= entry.y1 &&
                                PrimsMayOverlap(batch, batch.prims[entry.prim], prim);
                    }
                }
            }
        }
    }
    return meets;
}

// Places a primitive drawn in batch b in the cells its box meets; 0 when memory runs out.
int GridPlace(BatchState& batch, const ScreenView& view, int primIndex, int barrier, int b) {
    const ScreenBox& box = batch.prims[primIndex].box;
    int result = 1;
    if (b > batch.latestAny) batch.latestAny = b;
    if (barrier && b > batch.latestBarrier) batch.latestBarrier = b;
    if (box.whole) {
        if (b > batch.wholeAny) batch.wholeAny = b;
        if (barrier && b > batch.wholeBarrier) batch.wholeBarrier = b;
    } else if (!box.empty) {
        for (int row = box.y0 / view.cellHeight; row <= box.y1 / view.cellHeight && result; ++row) {
            for (int column = box.x0 / view.cellWidth; column <= box.x1 / view.cellWidth && result; ++column) {
                result = Grow(&batch.entries, &batch.entryCapacity, static_cast<int64_t>(batch.entryCount) + 1);
                if (result) {
                    int32_t* link = &batch.grid[row * view.columns + column].heads[barrier];
                    while (*link >= 0 && batch.entries[*link].batch > b) link = &batch.entries[*link].next;
                    batch.entries[batch.entryCount] =
                        GridEntry{static_cast<int16_t>(box.x0), static_cast<int16_t>(box.y0), static_cast<int16_t>(box.x1),
                                  static_cast<int16_t>(box.y1), b, primIndex, *link};
                    *link = batch.entryCount++;
                }
            }
        }
    }
    return result;
}

// ---- Batches ----

// Puts every primitive that can draw something into a batch. A primitive joins the latest batch
// of its state unless a batch after that one may draw where it may and must stay after it: any
// such batch in the items pass; in the surface pass, a batch holding a primitive that is not
// opaque (opaque primitives of that pass may trade places, since the depth test keeps the
// nearest). Returns 0 when memory runs out.
int BatchesAssign(BatchState& batch, const ScreenView& view) {
    int result = 0;
    int64_t slots = 16;
    while (slots < 2 * static_cast<int64_t>(batch.primCount) + 2) slots *= 2;
    if (Grow(&batch.batches, &batch.batchCapacity, batch.primCount) &&
        Grow(&batch.keySlots, &batch.keySlotCapacity, slots)) {
        result = 1;
        // The table is the whole allocation: a power of two (capacities double from a power of two).
        for (int i = 0; i < batch.keySlotCapacity; ++i) batch.keySlots[i] = -1;
        bool everyOpaque = batch.kind != BATCH_PASS_ITEMS;
        for (int i = 0; i < batch.primCount && everyOpaque; ++i) {
            const RecordedPrim& prim = batch.prims[i];
            everyOpaque = prim.box.empty || PrimOpaque(batch, prim);
        }
        if (!everyOpaque) GridStart(batch, view);
        batch.batchCount = 0;
        for (int i = 0; i < batch.primCount && result; ++i) {
            RecordedPrim& prim = batch.prims[i];
            prim.batch = -1;
            if (!prim.box.empty) {
                int barrier = batch.kind == BATCH_PASS_ITEMS || (!everyOpaque && !PrimOpaque(batch, prim)) ? 1 : 0;
                bool mergeable = prim.state.mode == GL_TRIANGLES;
                int slot = mergeable ? KeySlotFind(batch, prim.state) : -1;
                int b = slot >= 0 ? batch.keySlots[slot] : -1;
                if (b < 0 || (!everyOpaque && GridMeetsAfter(batch, view, prim, barrier, b))) {
                    b = batch.batchCount++;
                    batch.batches[b] = Batch{prim.state, 0, 0, 0, 0, 0, 0};
                    if (slot >= 0) batch.keySlots[slot] = b;
                }
                prim.batch = b;
                batch.batches[b].vertexCount += prim.vertexCount;
                batch.batches[b].indexCount += prim.indexCount;
                if (!everyOpaque) result = GridPlace(batch, view, i, barrier, b);
            }
        }
    }
    return result;
}

// Lays the batches out one after another and writes each one's vertices and triangles, its
// primitives in recorded order. Returns 0 when memory runs out.
int BatchesFill(BatchState& batch) {
    int64_t vertices = 0;
    int64_t indices = 0;
    for (int b = 0; b < batch.batchCount; ++b) {
        Batch& target = batch.batches[b];
        target.firstVertex = static_cast<int32_t>(vertices);
        target.firstIndex = static_cast<int32_t>(indices);
        vertices += target.vertexCount;
        indices += target.indexCount;
    }
    int result = vertices <= MAX_PASS_VERTICES && Grow(&batch.drawVertices, &batch.drawVertexCapacity, vertices) &&
                 Grow(&batch.drawColours, &batch.drawColourCapacity, vertices) &&
                 Grow(&batch.drawIndices, &batch.drawIndexCapacity, indices);
    for (int i = 0; i < batch.primCount && result; ++i) {
        const RecordedPrim& prim = batch.prims[i];
        if (prim.batch >= 0) {
            Batch& target = batch.batches[prim.batch];
            const int base = target.firstVertex + target.vertexFill;
            // Primitives have a handful of vertices: plain copies beat calls to memcpy.
            const RecordedVertex* from = batch.vertices + prim.firstVertex;
            for (int k = 0; k < prim.vertexCount; ++k) batch.drawVertices[base + k] = from[k];
            if (target.state.colourPerVertex) {
                for (int k = 0; k < prim.vertexCount; ++k) {
                    for (int c = 0; c < 4; ++c) batch.drawColours[base + k][c] = prim.colour[c];
                }
            }
            GLuint* out = batch.drawIndices + target.firstIndex + target.indexFill;
            for (int k = 0; k < prim.indexCount; ++k) {
                out[k] = static_cast<GLuint>(base + batch.primIndices[prim.firstIndex + k]);
            }
            target.vertexFill += prim.vertexCount;
            target.indexFill += prim.indexCount;
        }
    }
    return result;
}

void CullApply(int on) {
    if (on) {
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_CULL_FACE);
    }
}

void BatchesDraw(BatchState& batch) {
    batch.lastBatchCount = 0;
    // A pass that kept nothing to draw may never have had its arrays allocated: no pointer into
    // them may be formed.
    if (batch.batchCount == 0) return;
    const RecordedVertex* base = batch.drawVertices;
    const GLsizei stride = static_cast<GLsizei>(sizeof(RecordedVertex));
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, stride, &base->x);
    glTexCoordPointer(2, GL_FLOAT, stride, &base->u);
    glColorPointer(4, GL_FLOAT, 0, batch.drawColours);
    int colourArray = 0;
    bool colourSet = false;  // the current colour is the last one set here (the colour array leaves it undefined)
    float colour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int calls = 0;
    bool bound = false;
    uint32_t texture = 0;
    int cull = batch.startCull;
    float fogStart = batch.startFogStart;
    float fogEnd = batch.startFogEnd;
    for (int b = 0; b < batch.batchCount; ++b) {
        const Batch& current = batch.batches[b];
        const DrawState& s = current.state;
        if (!bound || s.texture != texture) {
            glBindTexture(GL_TEXTURE_2D, s.texture);
            texture = s.texture;
            bound = true;
        }
        TextureInfo* info = &batch.textures[s.texture];  // filled while recording
        if (!info->drawn || info->drawnWrapS != s.wrapS || info->drawnWrapT != s.wrapT) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, s.wrapS);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, s.wrapT);
            info->drawn = 1;
            info->drawnWrapS = s.wrapS;
            info->drawnWrapT = s.wrapT;
        }
        if (s.cull != cull) {
            CullApply(s.cull);
            cull = s.cull;
        }
        if (s.fogStart != fogStart) {
            glFogf(GL_FOG_START, s.fogStart);
            fogStart = s.fogStart;
        }
        if (s.fogEnd != fogEnd) {
            glFogf(GL_FOG_END, s.fogEnd);
            fogEnd = s.fogEnd;
        }
        if (s.colourPerVertex != colourArray) {
            if (s.colourPerVertex) {
                glEnableClientState(GL_COLOR_ARRAY);
            } else {
                glDisableClientState(GL_COLOR_ARRAY);
            }
            colourArray = s.colourPerVertex;
        }
        if (s.colourPerVertex) {
            colourSet = false;
        } else if (!colourSet || std::memcmp(colour, s.colour, sizeof colour) != 0) {
            // Setting the current colour costs even when it does not change it.
            glColor4f(s.colour[0], s.colour[1], s.colour[2], s.colour[3]);
            std::memcpy(colour, s.colour, sizeof colour);
            colourSet = true;
        }
        if (s.mode == GL_TRIANGLES) {
            glDrawElements(GL_TRIANGLES, current.indexCount, GL_UNSIGNED_INT, batch.drawIndices + current.firstIndex);
        } else {
            glDrawArrays(s.mode, current.firstVertex, current.vertexCount);
        }
        ++calls;
    }
    glPopClientAttrib();
    batch.lastBatchCount = calls;
}

// Leaves textures, bind cache, colour, fog and culling as the direct drawing of the pass would.
void StateRestore(BatchState& batch) {
    for (int i = 0; i < batch.touchedCount; ++i) {
        uint32_t name = batch.touched[i];
        const TextureInfo& info = batch.textures[name];
        if (info.requested && !(info.drawn && info.drawnWrapS == info.wrapS && info.drawnWrapT == info.wrapT)) {
            glBindTexture(GL_TEXTURE_2D, name);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, info.wrapS);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, info.wrapT);
        }
    }
    if (batch.bind.changed) {
        // The cache still holds the pair of the pass's first request; give it the last one. The
        // wrap modes this sets are the ones that request set.
        ARTFile_BindCacheReset();
        ARTFile_TextureCurrentSet(batch.bind.cacheTile, batch.bind.cacheRemap, batch.bind.cacheClamp);
    }
    glBindTexture(GL_TEXTURE_2D, batch.bind.texture);
    CullApply(batch.cull);
    glFogf(GL_FOG_START, batch.fogStart);
    glFogf(GL_FOG_END, batch.fogEnd);
    glColor4f(batch.colour[0], batch.colour[1], batch.colour[2], batch.colour[3]);
}

// The recorder of a pass; values outside name the surface pass.
BatchState& Recorder(BatchPassKind pass) {
    return recorders[pass == BATCH_PASS_ITEMS || pass == BATCH_PASS_SURFACES_REST ? pass : BATCH_PASS_SURFACES];
}

// Empties the recorder for a new pass and gives it a fresh stamp.
void PassReset(BatchState& batch, BatchPassKind kind) {
    batch.kind = kind;
    batch.failed = 0;
    batch.inPrim = 0;
    batch.primCount = 0;
    batch.vertexCount = 0;
    batch.batchCount = 0;
    batch.touchedCount = 0;
    batch.needsGL = 0;
    batch.prepared = 0;
    ++batch.stamp;
    if (batch.stamp == 0) {
        // After 2^32 passes: forget every stamp rather than take an old one for this pass's.
        if (batch.textures != nullptr) {
            std::memset(batch.textures, 0, sizeof(TextureInfo) * static_cast<size_t>(batch.textureCapacity));
        }
        batch.stamp = 1;
    }
    batch.bind = BindFollow{};
    // Each pass starts right after state changes that flushed the GL's immediate vertices.
    batch.vertex = VertexFollow{0, 0};
}

}  // namespace

void Batch_PassBegin(BatchPassKind kind) {
    BatchState& batch = Recorder(kind);
    PassReset(batch, kind);
    if (kind == BATCH_PASS_SURFACES) {
        // A new surface pass: a rest drawn with an earlier one no longer counts.
        Recorder(BATCH_PASS_SURFACES_REST).lastBatchCount = 0;
        Recorder(BATCH_PASS_SURFACES_REST).lastPrimCount = 0;
    }
    batch.glAllowed = 1;
    BindingRead(batch);
    TextureInfoGet(batch, batch.bind.texture);
    GLboolean cull = glIsEnabled(GL_CULL_FACE);
    glGetFloatv(GL_FOG_START, &batch.fogStart);
    glGetFloatv(GL_FOG_END, &batch.fogEnd);
    glGetFloatv(GL_CURRENT_COLOR, batch.colour);
    batch.cull = cull == GL_TRUE ? 1 : 0;
    batch.startCull = batch.cull;
    batch.startFogStart = batch.fogStart;
    batch.startFogEnd = batch.fogEnd;
}

int Batch_PassBeginAfter(BatchPassKind kind, BatchPassKind previous, float fogStart, float fogEnd, int cull) {
    BatchState& before = Recorder(previous);
    BatchState& batch = Recorder(kind);
    int result = &before != &batch && !before.failed && !before.inPrim && before.bind.known;
    if (result) {
        PassReset(batch, kind);
        batch.glAllowed = 0;
        // The GL as the previous pass leaves it, drawn batched or directly: its bound texture with
        // the wrap modes its last binding set, the bind cache on its last request, its colour.
        batch.bind.known = 1;
        batch.bind.cacheTile = before.bind.cacheTile;
        batch.bind.cacheRemap = before.bind.cacheRemap;
        batch.bind.cacheClamp = before.bind.cacheClamp;
        batch.bind.texture = before.bind.texture;
        batch.bind.wrapS = before.bind.wrapS;
        batch.bind.wrapT = before.bind.wrapT;
        batch.bind.pairTile = -1;
        batch.bind.pairRemap = -1;
        batch.bind.restoreTexture = before.bind.texture;
        TextureInfoGet(batch, batch.bind.texture);
        std::memcpy(batch.colour, before.colour, sizeof batch.colour);
        batch.fogStart = fogStart;
        batch.fogEnd = fogEnd;
        batch.cull = cull != 0 ? 1 : 0;
        batch.startCull = batch.cull;
        batch.startFogStart = batch.fogStart;
        batch.startFogEnd = batch.fogEnd;
    }
    return result;
}

void Batch_PassEndStateGet(BatchPassKind pass, float* fogStart, float* fogEnd, int* cull) {
    const BatchState& batch = Recorder(pass);
    *fogStart = batch.fogStart;
    *fogEnd = batch.fogEnd;
    *cull = batch.cull;
}

void Batch_TextureRequest(BatchPassKind pass, int tile, int remap, int clamp) {
    BatchState& batch = Recorder(pass);
    remap = ARTFile_RemapIndexClamp(remap);
    BindFollow& bind = batch.bind;
    if (!bind.known) {
        // Carried out, so the cache holds a known pair from here on.
        const uint32_t texture = bind.texture;
        const int32_t wrapS = bind.wrapS;
        const int32_t wrapT = bind.wrapT;
        ARTFile_TextureCurrentSet(tile, remap, clamp);
        bind.known = 1;
        bind.cacheTile = tile;
        bind.cacheRemap = remap;
        bind.cacheClamp = clamp;
        BindingRead(batch);
        if (bind.texture != texture || bind.wrapS != wrapS || bind.wrapT != wrapT) VertexFlush(batch);
        const Tile* record = ARTFile_TileRecordGet(tile);
        if (record != nullptr && record->textureIds[remap] == bind.texture) {
            bind.pairTile = tile;
            bind.pairRemap = remap;
        }
        TextureInfoGet(batch, bind.texture);
    } else if (tile != bind.cacheTile || remap != bind.cacheRemap) {
        bind.changed = 1;
        bind.cacheTile = tile;
        bind.cacheRemap = remap;
        bind.cacheClamp = clamp;
        Tile* record = ARTFile_TileRecordGet(tile);
        if (record != nullptr && record->textureIds[remap] == 0) {
            if (batch.glAllowed) {
                ARTFile_TextureCreate(tile, remap);
            } else {
                batch.needsGL = 1;
                batch.failed = 1;
            }
        }
        // A tile without a record binds nothing: the texture bound stays.
        if (record != nullptr) {
            const int32_t wrap = clamp != 0 ? GL_CLAMP : GL_REPEAT;
            // Binding another texture or changing the wrap modes of the bound one flushes.
            if (record->textureIds[remap] != bind.texture || wrap != bind.wrapS || wrap != bind.wrapT) VertexFlush(batch);
            bind.texture = record->textureIds[remap];
            bind.wrapS = wrap;
            bind.wrapT = wrap;
            bind.pairTile = tile;
            bind.pairRemap = remap;
            TextureInfo* info = TextureInfoGet(batch, bind.texture);
            if (info != nullptr) {
                info->requested = 1;
                info->wrapS = bind.wrapS;
                info->wrapT = bind.wrapT;
            }
        }
    }
}

void Batch_ColourSet(BatchPassKind pass, double red, double green, double blue, double alpha) {
    BatchState& batch = Recorder(pass);
    batch.colour[0] = static_cast<float>(red);
    batch.colour[1] = static_cast<float>(green);
    batch.colour[2] = static_cast<float>(blue);
    batch.colour[3] = static_cast<float>(alpha);
    if (batch.vertex.pending) batch.vertex.colourPerVertex = 1;
}

void Batch_FogRangeSet(BatchPassKind pass, float start, float end) {
    BatchState& batch = Recorder(pass);
    if (start != batch.fogStart || end != batch.fogEnd) VertexFlush(batch);
    batch.fogStart = start;
    batch.fogEnd = end;
}

void Batch_CullSet(BatchPassKind pass, int on) {
    BatchState& batch = Recorder(pass);
    int cull = on != 0 ? 1 : 0;
    if (cull != batch.cull) VertexFlush(batch);
    batch.cull = cull;
}

void Batch_PrimBegin(BatchPassKind pass, unsigned int mode) {
    BatchState& batch = Recorder(pass);
    if (!Grow(&batch.prims, &batch.primCapacity, static_cast<int64_t>(batch.primCount) + 1)) {
        batch.failed = 1;
    } else {
        RecordedPrim& prim = batch.prims[batch.primCount];
        bool triangles = mode == GL_TRIANGLES || mode == GL_TRIANGLE_STRIP || mode == GL_TRIANGLE_FAN;
        const int perVertex = batch.vertex.colourPerVertex;
        const float* c = batch.colour;
        prim.state = DrawState{batch.bind.texture, batch.bind.wrapS, batch.bind.wrapT, batch.cull, batch.fogStart,
                               batch.fogEnd, perVertex,
                               {perVertex ? 0.0f : c[0], perVertex ? 0.0f : c[1], perVertex ? 0.0f : c[2],
                                perVertex ? 0.0f : c[3]},
                               triangles ? static_cast<uint32_t>(GL_TRIANGLES) : mode};
        std::memcpy(prim.colour, c, sizeof prim.colour);
        prim.type = mode;
        prim.pairTile = batch.bind.pairTile;
        prim.pairRemap = batch.bind.pairRemap;
        prim.firstVertex = batch.vertexCount;
        prim.vertexCount = 0;
        prim.firstIndex = 0;
        prim.indexCount = 0;
        prim.box = ScreenBox{0, 0, -1, -1, 0, 1};
        prim.batch = -1;
        batch.inPrim = 1;
    }
}

void Batch_Vertex(BatchPassKind pass, const TexCoord& texCoord, const Vector& vertex) {
    BatchState& batch = Recorder(pass);
    if (batch.inPrim) {
        if (Grow(&batch.vertices, &batch.vertexCapacity, static_cast<int64_t>(batch.vertexCount) + 1)) {
            batch.vertices[batch.vertexCount++] =
                RecordedVertex{static_cast<float>(vertex.x), static_cast<float>(vertex.y), static_cast<float>(vertex.z),
                               static_cast<float>(texCoord.u), static_cast<float>(texCoord.v)};
        } else {
            batch.failed = 1;
        }
    }
}

void Batch_PrimEnd(BatchPassKind pass) {
    BatchState& batch = Recorder(pass);
    if (batch.inPrim) {
        RecordedPrim& prim = batch.prims[batch.primCount];
        prim.vertexCount = batch.vertexCount - prim.firstVertex;
        if (prim.vertexCount > 0) batch.vertex.pending = 1;
        ++batch.primCount;
        batch.inPrim = 0;
    }
}

void Batch_PassViewRead(BatchPassKind pass) { ScreenViewRead(&Recorder(pass).view); }

int Batch_PassPrepare(BatchPassKind pass) {
    BatchState& batch = Recorder(pass);
    int result = !batch.failed && batch.vertexCount <= MAX_PASS_VERTICES &&
                 Grow(&batch.views, &batch.viewCapacity, batch.vertexCount);
    if (result) {
        VerticesProject(batch, batch.view);
        batch.primIndexCount = 0;
        for (int i = 0; i < batch.primCount && result; ++i) result = PrimTrianglesKeep(batch, batch.view, &batch.prims[i]);
    }
    // Nothing is drawn before every allocation has succeeded.
    batch.prepared = result && BatchesAssign(batch, batch.view) && BatchesFill(batch) && !batch.failed ? 1 : 0;
    return batch.prepared;
}

int Batch_PassNeedsGLGet(BatchPassKind pass) { return Recorder(pass).needsGL; }

int Batch_PassSubmit(BatchPassKind pass) {
    BatchState& batch = Recorder(pass);
    int result = batch.prepared;
    if (result) {
        BatchesDraw(batch);
        StateRestore(batch);
        batch.lastPrimCount = batch.primCount;
    } else {
        glBindTexture(GL_TEXTURE_2D, batch.bind.restoreTexture);
    }
    batch.prepared = 0;
    return result;
}

int Batch_PassDraw(BatchPassKind pass) {
    Batch_PassViewRead(pass);
    Batch_PassPrepare(pass);
    return Batch_PassSubmit(pass);
}

int Batch_LastPassBatchCountGet(BatchPassKind kind) {
    int count = Recorder(kind).lastBatchCount;
    if (kind == BATCH_PASS_SURFACES) count += Recorder(BATCH_PASS_SURFACES_REST).lastBatchCount;
    return count;
}

int Batch_LastPassPrimCountGet(BatchPassKind kind) {
    int count = Recorder(kind).lastPrimCount;
    if (kind == BATCH_PASS_SURFACES) count += Recorder(BATCH_PASS_SURFACES_REST).lastPrimCount;
    return count;
}
