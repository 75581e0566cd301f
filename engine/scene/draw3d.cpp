// The 3D view: camera, visible-sector search, parallax sky, the floors, ceilings and solid walls
// of the visible sectors, then sprites and masked walls far to near with blending. The two
// drawing passes are recorded and drawn batched (scene/batch.h) unless batching is switched off;
// batched, the items pass is recorded and laid out on a second thread while the surface pass is
// drawn, and only the thread that called Scene_Render calls the GL.
#include <GL/gl.h>
#include <GL/glu.h>
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

#include "geometry/geometry.h"
#include "morvane/artfile.h"
#include "morvane/position.h"
#include "morvane/scene.h"
#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/wall.h"
#include "scene/batch.h"
#include "scene/draw.h"
#include "scene/scene_state.h"
#include "world/world.h"

namespace {

constexpr uint32_t SURFACE_PARALLAX = 1u;   // surface flags bit 0
constexpr uint32_t WALL_MASKING = 1u << 4;  // wall flags bit 4
constexpr uint32_t WALL_ONE_WAY = 1u << 5;  // wall flags bit 5
constexpr uint32_t SPRITE_ONE_SIDED = 1u << 6;  // sprite flags bit 6
constexpr float ITEM_FOG_START = 0.0f;      // fog range of sprites and of the state left behind
constexpr float ITEM_FOG_END = 10000.0f;
constexpr float ITEM_POLYGON_OFFSET = -5.0f;  // pulls sprites and masked walls towards the viewer
constexpr double SKY_HALF_WIDTH = 320.0;    // the sky view is 640 x 480 units
constexpr double SKY_HALF_HEIGHT = 240.0;
constexpr double SKY_PANEL_WIDTH = 320.0;   // one panel stands for 45 degrees of heading
constexpr double SKY_PANEL_DEGREES = 45.0;
constexpr double SKY_LEFT_START = -1280.0;  // left edge of the strip at a whole panel's heading
constexpr int ITEM_PREFETCH_AHEAD = 8;      // draw-list entries whose records are fetched ahead
constexpr size_t CACHE_LINE = 64;
constexpr int SURFACE_FIRST_PERCENT = 40;   // share of the visible sectors in the surface pass's first part
// The second thread is started only when the last batched frame recorded at least this many
// primitives: it takes up to a millisecond to start, more than a small frame's recording and layout
// (about 135 ns a primitive) it would take over.
constexpr int ASIDE_MIN_PRIMITIVES = 8192;

struct Draw3DState {
    int batched;         // the passes are recorded and drawn batched (Draw_BatchedSet)
    int itemsAside;      // the last batched frame prepared its items pass on the second thread
    int restAside;       // and the rest of its surface pass
    int split;           // first sector of the surface pass's rest (set before the second thread starts)
    int asideMin;        // primitives the last frame must have recorded for the second thread to start
    int lastPrimitives;  // primitives the last batched frame recorded in both passes
};

Draw3DState draw3d = {1, 0, 0, 0, ASIDE_MIN_PRIMITIVES, 0};

// Where one pass's drawing calls go: to the GL, or to the recorder of a pass kind; and the colour
// the pass set last. Each pass being drawn has its own, so two can be recorded at once.
struct PassOutput {
    int recording;      // the calls go to the recorder of `kind` instead of the GL
    BatchPassKind kind;
    int colourKnown;    // colour below is the one the pass set last
    double colour[4];   // red, green, blue, alpha
};

PassOutput PassOutputMake(int recording, BatchPassKind kind) {
    return PassOutput{recording, kind, 0, {0.0, 0.0, 0.0, 0.0}};
}

// ---- Drawing calls of the passes: to the GL, or to the recorder while a pass is recorded ----

// Binds a tile, replaced by its current frame when animated.
void TileBind(PassOutput& out, int tile, int palette, int clamp) {
    int t = tile;
    if (ARTFile_AnimationTypeGet(t) != ANIM_NONE) t += ARTFile_AnimationOffsetGet(t);
    if (out.recording) {
        Batch_TextureRequest(out.kind, t, palette, clamp);
    } else {
        ARTFile_TextureCurrentSet(t, palette, clamp);
    }
}

// Sets the colour unless the pass set this one last. A colour set while vertices are pending
// makes the GL's immediate mode give colour per vertex until its next flush, which splits the
// primitives of one texture into two kinds of draw state; setting only changes keeps one kind.
void Colour4(PassOutput& out, double red, double green, double blue, double alpha) {
    const double* c = out.colour;
    if (!out.colourKnown || c[0] != red || c[1] != green || c[2] != blue || c[3] != alpha) {
        if (out.recording) {
            Batch_ColourSet(out.kind, red, green, blue, alpha);
        } else {
            glColor4d(red, green, blue, alpha);
        }
        out.colour[0] = red;
        out.colour[1] = green;
        out.colour[2] = blue;
        out.colour[3] = alpha;
        out.colourKnown = 1;
    }
}

void Colour3(PassOutput& out, double red, double green, double blue) { Colour4(out, red, green, blue, 1.0); }

void FogRangeSet(PassOutput& out, float start, float end) {
    if (out.recording) {
        Batch_FogRangeSet(out.kind, start, end);
    } else {
        glFogf(GL_FOG_START, start);
        glFogf(GL_FOG_END, end);
    }
}

void CullSet(PassOutput& out, int on) {
    if (out.recording) {
        Batch_CullSet(out.kind, on);
    } else if (on) {
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_CULL_FACE);
    }
}

void PrimBegin(PassOutput& out, GLenum mode) {
    if (out.recording) {
        Batch_PrimBegin(out.kind, mode);
    } else {
        glBegin(mode);
    }
}

void PrimEnd(PassOutput& out) {
    if (out.recording) {
        Batch_PrimEnd(out.kind);
    } else {
        glEnd();
    }
}

void Vertex(PassOutput& out, const TexCoord& t, const Vector& v) {
    if (out.recording) {
        Batch_Vertex(out.kind, t, v);
    } else {
        glTexCoord2d(t.u, t.v);
        glVertex3d(v.x, v.y, v.z);
    }
}

// Asks the processor to fetch a record ahead of its use: sprites are visited in depth order
// and prims live in blocks of their own, so their reads would otherwise wait on memory.
void Prefetch(const void* record, size_t bytes) {
    const char* p = static_cast<const char*>(record);
    for (size_t offset = 0; offset < bytes; offset += CACHE_LINE) __builtin_prefetch(p + offset);
}

// The prims of sector s, and their vertex arrays once the prims themselves are at hand.
void SectorPrefetch(int s, int arrays) {
    if (s >= 0 && s < Sector_NumSectorsGet()) {
        const Sector* sector = Sector_PointerGet(s);
        if (sector->prims != nullptr) {
            if (arrays) {
                for (int p = 0; p < sector->primCount; ++p) {
                    const Prim& prim = sector->prims[p];
                    size_t vertices = sizeof(Vector) * static_cast<size_t>(prim.vertexCount);
                    size_t coords = sizeof(TexCoord) * static_cast<size_t>(prim.vertexCount);
                    Prefetch(prim.floorVertices, vertices);
                    Prefetch(prim.floorTexCoords, coords);
                    Prefetch(prim.ceilingVertices, vertices);
                    Prefetch(prim.ceilingTexCoords, coords);
                }
            } else {
                Prefetch(sector->prims, sizeof(Prim) * static_cast<size_t>(sector->primCount));
            }
        }
    }
}

// Surface grey: 1 - shade / 64, unclamped, and full brightness for negative shades.
double ShadeGrey(int shade) { return shade >= 0 ? 1.0 - shade * 0.015625 : 1.0; }

// Alpha of translucence levels 0, 1 and 2.
double TranslucenceAlpha(int level) {
    double alpha = 1.0;
    if (level == 1) alpha = 0.6;
    if (level == 2) alpha = 0.3;
    return alpha;
}

void SkyDraw() {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(-SKY_HALF_WIDTH, SKY_HALF_WIDTH, -SKY_HALF_HEIGHT, SKY_HALF_HEIGHT);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    double a = Position_AngleGet();
    int n = Scene_SkyPanelCountGet();
    if (n < 1) n = 1;
    int base = Scene_SkyBaseTileGet();
    // Truncation towards zero and the remainder of truncating division, as the strip is laid out.
    // Taken in doubles, so a heading of many turns does not overflow an int; not a number gives 0.
    double turns = std::fmod(std::trunc(a / SKY_PANEL_DEGREES), static_cast<double>(n));
    int i = std::isfinite(turns) ? (static_cast<int>(turns) + 4) % n : 4 % n;
    if (i < 0) i += n;  // headings below -45 degrees leave a negative remainder
    double x = std::fmod(-a, SKY_PANEL_DEGREES) / SKY_PANEL_DEGREES * SKY_PANEL_WIDTH + SKY_LEFT_START;
    PassOutput direct = PassOutputMake(0, BATCH_PASS_SURFACES);
    for (int k = 0; k < n; ++k) {
        TileBind(direct, Scene_SkyPanelOffsetGet(i) + base, 0, 0);
        glBegin(GL_TRIANGLE_FAN);
        glTexCoord2d(0.0, 0.0);
        glVertex2d(x, -SKY_HALF_HEIGHT);
        glTexCoord2d(1.0, 0.0);
        glVertex2d(x + SKY_PANEL_WIDTH, -SKY_HALF_HEIGHT);
        glTexCoord2d(1.0, 1.0);
        glVertex2d(x + SKY_PANEL_WIDTH, SKY_HALF_HEIGHT);
        glTexCoord2d(0.0, 1.0);
        glVertex2d(x, SKY_HALF_HEIGHT);
        glEnd();
        x += SKY_PANEL_WIDTH;
        i = (i + 1) % n;
    }
    glEnable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

// Floor (floor = 1) or ceiling of a sector from its prims; parallaxed surfaces leave the sky.
void SurfaceDraw(PassOutput& out, const Sector* sector, int floor) {
    const SectorSurface& surface = floor ? sector->floor : sector->ceiling;
    if ((surface.flags & SURFACE_PARALLAX) == 0) {
        FogRangeSet(out, surface.fogStart, surface.fogEnd);
        TileBind(out, surface.texture, surface.palette, 0);
        double g = ShadeGrey(surface.shade);
        Colour3(out, g, g, g);
        for (int p = 0; p < sector->primCount && sector->prims; ++p) {
            const Prim& prim = sector->prims[p];
            const Vector* vertices = floor ? prim.floorVertices : prim.ceilingVertices;
            const TexCoord* coords = floor ? prim.floorTexCoords : prim.ceilingTexCoords;
            if (vertices && coords) {
                PrimBegin(out, static_cast<GLenum>(prim.type));
                for (int v = 0; v < prim.vertexCount; ++v) Vertex(out, coords[v], vertices[v]);
                PrimEnd(out);
            }
        }
        Colour3(out, 1.0, 1.0, 1.0);
    }
}

void WallDraw(PassOutput& out, int w) {
    const Wall* wall = Wall_PointerGet(w);
    FogRangeSet(out, wall->fogStart, wall->fogEnd);
    double g = ShadeGrey(wall->shade);
    Colour4(out, g, g, g, 1.0);
    if (wall->nextSector == -1 && wall->nextWall == -1) {
        TileBind(out, wall->textureTop, wall->paletteTop, 0);
        const WallQuad& q = wall->upperQuad;
        PrimBegin(out, GL_TRIANGLE_STRIP);
        for (int c = 0; c < 4; ++c) Vertex(out, q.texCoords[c], q.corners[c]);
        PrimEnd(out);
    } else if (wall->nextSector >= 0 && wall->nextSector < MAX_SECTORS) {
        const Sector* next = Sector_PointerGet(wall->nextSector);
        if (wall->flags & (WALL_MASKING | WALL_ONE_WAY)) {
            TileBind(out, wall->textureMask, wall->paletteTop, 0);
            Colour4(out, g, g, g, TranslucenceAlpha(Wall_TranslucenceGet(w)));
            const WallQuad& q = wall->middleQuad;
            PrimBegin(out, GL_TRIANGLE_STRIP);
            for (int c = 0; c < 4; ++c) Vertex(out, q.texCoords[c], q.corners[c]);
            PrimEnd(out);
            Colour4(out, g, g, g, 1.0);
        }
        if ((next->ceiling.flags & SURFACE_PARALLAX) == 0) {
            TileBind(out, wall->textureTop, wall->paletteTop, 0);
            const Vector* c = wall->upperQuad.corners;
            const TexCoord* t = wall->upperQuad.texCoords;
            PrimBegin(out, GL_TRIANGLES);
            if (c[2].y < c[3].y) {
                Vertex(out, t[2], c[2]);
                if (c[0].y < c[1].y) {
                    Vertex(out, t[1], c[1]);
                } else {
                    Vertex(out, t[0], c[0]);
                }
                Vertex(out, t[3], c[3]);
            }
            if (c[0].y < c[1].y) {
                Vertex(out, t[0], c[0]);
                Vertex(out, t[1], c[1]);
                Vertex(out, t[2], c[2]);
            }
            PrimEnd(out);
        }
        if ((next->floor.flags & SURFACE_PARALLAX) == 0) {
            TileBind(out, wall->textureBottom, wall->paletteBottom, 0);
            const Vector* c = wall->lowerQuad.corners;
            const TexCoord* t = wall->lowerQuad.texCoords;
            PrimBegin(out, GL_TRIANGLES);
            if (c[2].y < c[3].y) {
                Vertex(out, t[2], c[2]);
                Vertex(out, t[1], c[1]);
                Vertex(out, t[3], c[3]);
            }
            if (c[0].y < c[1].y) {
                Vertex(out, t[0], c[0]);
                Vertex(out, t[1], c[1]);
                if (c[2].y < c[3].y) {
                    Vertex(out, t[2], c[2]);
                } else {
                    Vertex(out, t[3], c[3]);
                }
            }
            PrimEnd(out);
        }
    }
    Colour3(out, 1.0, 1.0, 1.0);
}

void SpriteDraw(PassOutput& out, int s) {
    Sprite* sprite = Sprite_PointerGet(s);
    TileBind(out, sprite->texture, sprite->palette, 1);
    CullSet(out, (sprite->flags & SPRITE_ONE_SIDED) != 0);
    // A face sprite's quad is turned towards the camera; its stored angle (where an actor looks
    // when the level starts) stays.
    if (sprite->rotateType == SPRITE_ROTATE_FACE) {
        double a = Position_AngleGet() + 90.0;
        if (a >= 360.0) a -= 360.0;
        Sprite_BuildTurned(s, a);
    }
    FogRangeSet(out, ITEM_FOG_START, ITEM_FOG_END);
    Colour4(out, 1.0, 1.0, 1.0, TranslucenceAlpha(Sprite_TranslucenceGet(s)));
    static const int strip[4] = {1, 2, 0, 3};
    PrimBegin(out, GL_TRIANGLE_STRIP);
    for (int k = 0; k < 4; ++k) Vertex(out, sprite->texCoords[strip[k]], sprite->corners[strip[k]]);
    PrimEnd(out);
    Colour4(out, 1.0, 1.0, 1.0, 1.0);
}

// Floors, ceilings and solid walls of the visible sectors from first to before end, in
// ascending sector order.
void SectorRangeDraw(PassOutput& out, int first, int end) {
    for (int s = std::max(0, first); s < end; ++s) {
        if (Visibility_SectorVisibleGet(s)) {
            SectorPrefetch(s + 2, 0);
            SectorPrefetch(s + 1, 1);
            const Sector* sector = Sector_PointerGet(s);
            CullSet(out, 0);
            SurfaceDraw(out, sector, 1);
            SurfaceDraw(out, sector, 0);
            CullSet(out, 1);
            int wallEnd = sector->firstWall + sector->numWalls;
            for (int w = std::max(0, sector->firstWall); w < wallEnd && w < MAX_WALLS; ++w) {
                const Wall* wall = Wall_PointerGet(w);
                // Masked red walls are drawn with the list, and only where the search passed them.
                if (!((wall->flags & WALL_MASKING) && wall->nextWall != -1)) WallDraw(out, w);
            }
        }
    }
}

void SectorsDraw(PassOutput& out) { SectorRangeDraw(out, 0, Sector_NumSectorsGet()); }

// The surface pass in two parts, split at draw3d.split.
void SectorsFirstDraw(PassOutput& out) { SectorRangeDraw(out, 0, draw3d.split); }

void SectorsRestDraw(PassOutput& out) { SectorRangeDraw(out, draw3d.split, Sector_NumSectorsGet()); }

// Sprites and masked walls of the draw list, far to near.
void ItemsDraw(PassOutput& out) {
    int count = Visibility_DrawListCountGet();
    for (int i = 0; i < count; ++i) {
        int ahead = Visibility_DrawListEntryGet(i + ITEM_PREFETCH_AHEAD);
        if (ahead >= DRAW_LIST_WALL_FLAG) {
            Prefetch(Wall_PointerGet(ahead - DRAW_LIST_WALL_FLAG), sizeof(Wall));
        } else if (ahead >= 0) {
            Prefetch(Sprite_PointerGet(ahead), sizeof(Sprite));
        }
        int entry = Visibility_DrawListEntryGet(i);
        if (entry >= DRAW_LIST_WALL_FLAG) {
            WallDraw(out, entry - DRAW_LIST_WALL_FLAG);
        } else if (entry >= 0) {
            SpriteDraw(out, entry);
        }
    }
}

// Draws a pass directly: each surface, wall and sprite by itself.
void PassDrawDirect(BatchPassKind kind, void (*pass)(PassOutput&)) {
    PassOutput direct = PassOutputMake(0, kind);
    pass(direct);
}

// Draws a pass batched, or directly when batching is off or the pass could not be recorded.
void PassDraw(BatchPassKind kind, void (*pass)(PassOutput&)) {
    int drawn = 0;
    if (draw3d.batched) {
        Batch_PassBegin(kind);
        PassOutput out = PassOutputMake(1, kind);
        pass(out);
        drawn = Batch_PassDraw(kind);
    }
    if (!drawn) PassDrawDirect(kind, pass);
}

// Between the two passes: sprites and masked walls are drawn unculled, with the items' fog range,
// pulled towards the viewer.
void ItemsStateSet() {
    PassOutput direct = PassOutputMake(0, BATCH_PASS_ITEMS);
    FogRangeSet(direct, ITEM_FOG_START, ITEM_FOG_END);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(ITEM_POLYGON_OFFSET, ITEM_POLYGON_OFFSET);
}

// Work done beside the drawing of the surface pass, on a second thread and without a GL call:
// the rest of the surface pass (when split), then the items pass with its draw-list sort. The
// thread is started when the frame's 3D view begins, so that it is running by the time the
// first part is recorded: a thread woken on an idle processor can take a millisecond to start.
// The two threads hand over by flags they wait on briefly, for the same reason.
struct AsideJob {
    std::atomic<int> go;         // 0 until the first part is recorded; then 1 to work, -1 to stop
    int rest;                    // the rest of the surface pass is recorded here, then the items pass begun after it
    int itemsBegun;              // the items pass was begun, here or before go
    std::atomic<int> restState;  // 0 pending, 1 prepared, -1 not prepared (and the items pass not begun)
    int itemsPrepared;           // recorded and laid out in full (read after the join)
};

// A wait on a flag keeps the processor this long before it yields it to others at every look:
// the other side sets the flag within a frame's work, and a thread that yields may lose its
// processor to another process for a whole time slice.
constexpr std::chrono::microseconds SPIN_BEFORE_YIELD{3000};
constexpr int SPINS_PER_CLOCK_LOOK = 256;

// Waits until the flag is no longer 0 and returns it.
int FlagAwait(const std::atomic<int>& flag) {
    int value = flag.load(std::memory_order_acquire);
    const auto start = std::chrono::steady_clock::now();
    bool yielding = false;
    for (int spins = 1; value == 0; ++spins) {
        if (yielding) {
            sched_yield();
        } else {
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();  // tells the processor this is a wait loop
#endif
            if (spins % SPINS_PER_CLOCK_LOOK == 0) yielding = std::chrono::steady_clock::now() - start > SPIN_BEFORE_YIELD;
        }
        value = flag.load(std::memory_order_acquire);
    }
    return value;
}

// A second thread helps only when the process may run on more than one processor.
int ProcessorsSeveral() {
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 1;
}

void* AsidePrepare(void* arg) {
    AsideJob* job = static_cast<AsideJob*>(arg);
    if (FlagAwait(job->go) > 0) {
        if (job->rest) {
            PassOutput rest = PassOutputMake(1, BATCH_PASS_SURFACES_REST);
            SectorsRestDraw(rest);
            int prepared = Batch_PassPrepare(BATCH_PASS_SURFACES_REST);
            // Begun before the rest is handed over: its start is read from the rest's recorder.
            if (prepared) {
                job->itemsBegun = Batch_PassBeginAfter(BATCH_PASS_ITEMS, BATCH_PASS_SURFACES_REST, ITEM_FOG_START,
                                                       ITEM_FOG_END, 0);
            }
            job->restState.store(prepared ? 1 : -1, std::memory_order_release);
        }
        if (job->itemsBegun) {
            Visibility_DrawListSort();
            PassOutput items = PassOutputMake(1, BATCH_PASS_ITEMS);
            ItemsDraw(items);
            job->itemsPrepared = Batch_PassPrepare(BATCH_PASS_ITEMS);
        }
    }
    return nullptr;
}

// The first sector of the surface pass's rest: after SURFACE_FIRST_PERCENT of the visible sectors,
// or past the last sector when fewer than two are visible.
int SurfaceSplitFind() {
    const int numSectors = Sector_NumSectorsGet();
    int visible = 0;
    for (int s = 0; s < numSectors; ++s) visible += Visibility_SectorVisibleGet(s);
    int split = numSectors;
    if (visible >= 2) {
        int first = std::max(1, visible * SURFACE_FIRST_PERCENT / 100);
        for (int s = 0; s < numSectors && split == numSectors; ++s) {
            first -= Visibility_SectorVisibleGet(s);
            if (first == 0) split = s + 1;
        }
    }
    return split;
}

// Both passes batched. The frame's serial work is the GL's setup of every triangle plus ours, so
// ours is moved beside the GL's where it can be: the surface pass is recorded in two parts, and
// once the first is recorded the start of everything after it is known; the second thread, when
// one runs (`running`), records and lays out the rest and then the items pass while the first
// part is laid out and drawn. When it cannot, or its recording meets a texture only the GL can
// make, what it did not finish is recorded after what is drawn, as before.
void PassesDrawBatched(AsideJob* job, int running, pthread_t thread) {
    draw3d.split = SurfaceSplitFind();
    const int numSectors = Sector_NumSectorsGet();
    Batch_PassBegin(BATCH_PASS_SURFACES);
    PassOutput surfaces = PassOutputMake(1, BATCH_PASS_SURFACES);
    SectorsFirstDraw(surfaces);
    // Every part sees the same matrices, viewport and culled faces.
    Batch_PassViewRead(BATCH_PASS_SURFACES);
    Batch_PassViewRead(BATCH_PASS_SURFACES_REST);
    Batch_PassViewRead(BATCH_PASS_ITEMS);
    job->rest = draw3d.split < numSectors;
    int begun = 0;
    if (job->rest) {
        float fogStart = 0.0f;
        float fogEnd = 0.0f;
        int cull = 0;
        Batch_PassEndStateGet(BATCH_PASS_SURFACES, &fogStart, &fogEnd, &cull);
        begun = Batch_PassBeginAfter(BATCH_PASS_SURFACES_REST, BATCH_PASS_SURFACES, fogStart, fogEnd, cull);
    } else {
        job->itemsBegun = Batch_PassBeginAfter(BATCH_PASS_ITEMS, BATCH_PASS_SURFACES, ITEM_FOG_START, ITEM_FOG_END, 0);
        begun = job->itemsBegun;
    }
    const int working = running && begun;
    if (running) job->go.store(working ? 1 : -1, std::memory_order_release);
    int joined = !working;
    if (running && !working) pthread_join(thread, nullptr);
    Batch_PassPrepare(BATCH_PASS_SURFACES);
    if (!Batch_PassSubmit(BATCH_PASS_SURFACES)) {
        // Drawn directly, the surfaces bind textures through the bind cache and may make them,
        // which the other thread's recording reads: it finishes first.
        if (!joined) pthread_join(thread, nullptr);
        joined = 1;
        PassDrawDirect(BATCH_PASS_SURFACES, SectorsFirstDraw);
    }
    draw3d.restAside = 0;
    if (job->rest) {
        const int restState = working ? FlagAwait(job->restState) : -1;
        draw3d.restAside = restState == 1 && Batch_PassSubmit(BATCH_PASS_SURFACES_REST);
        if (!draw3d.restAside) {
            if (!joined) pthread_join(thread, nullptr);
            joined = 1;
            PassDraw(BATCH_PASS_SURFACES_REST, SectorsRestDraw);
        }
    }
    if (!joined) pthread_join(thread, nullptr);
    ItemsStateSet();
    draw3d.itemsAside = working && job->itemsPrepared && Batch_PassSubmit(BATCH_PASS_ITEMS);
    if (!draw3d.itemsAside) {
        Visibility_DrawListSort();
        PassDraw(BATCH_PASS_ITEMS, ItemsDraw);
    }
    draw3d.lastPrimitives = Batch_LastPassPrimCountGet(BATCH_PASS_SURFACES) + Batch_LastPassPrimCountGet(BATCH_PASS_ITEMS);
}

}  // namespace

void Draw_View3D() {
    if (Sector_CurrentSectorGet() != -1) {
        // Started first, so that it is running when it has work; it waits for the go.
        AsideJob job;
        job.go.store(0, std::memory_order_relaxed);
        job.rest = 0;
        job.itemsBegun = 0;
        job.restState.store(0, std::memory_order_relaxed);
        job.itemsPrepared = 0;
        pthread_t thread{};
        const int running = draw3d.batched && draw3d.lastPrimitives >= draw3d.asideMin && ProcessorsSeveral() &&
                            pthread_create(&thread, nullptr, AsidePrepare, &job) == 0;
        glColor3d(1.0, 1.0, 1.0);
        Vector eye;
        Vector view;
        Position_PosGet(&eye);
        Position_ViewGet(&view);
        glMatrixMode(GL_MODELVIEW);
        gluLookAt(eye.x, eye.y, eye.z, eye.x + view.x, eye.y + view.y, eye.z + view.z, 0.0, 1.0, 0.0);
        Visibility_Walk();
        if (Scene_EnableSkyGet() && Scene_SkySeenGet()) SkyDraw();
        if (draw3d.batched) {
            PassesDrawBatched(&job, running, thread);
        } else {
            PassDrawDirect(BATCH_PASS_SURFACES, SectorsDraw);
            ItemsStateSet();
            Visibility_DrawListSort();
            PassDrawDirect(BATCH_PASS_ITEMS, ItemsDraw);
        }
        glEnable(GL_CULL_FACE);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(0.0f, 0.0f);
        PassOutput direct = PassOutputMake(0, BATCH_PASS_ITEMS);
        FogRangeSet(direct, ITEM_FOG_START, ITEM_FOG_END);
    }
}

void Draw_BatchedSet(int on) { draw3d.batched = on != 0 ? 1 : 0; }

int Draw_BatchedGet() { return draw3d.batched; }

int Draw_ItemsPreparedAsideGet() { return draw3d.itemsAside; }

int Draw_SurfaceRestPreparedAsideGet() { return draw3d.restAside; }

void Draw_AsideMinPrimitivesSet(int primitives) { draw3d.asideMin = primitives > 0 ? primitives : 0; }
