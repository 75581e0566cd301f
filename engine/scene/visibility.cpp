// The visible-sector search of the 3D view: a depth-first walk from the camera's sector through
// the openings of red walls, each opening narrowing the view to the planes through the eye and
// its edges. It marks the sectors to draw, collects sprites and masked walls into the draw list,
// notes the parallax sky, and sorts the list far to near for blended drawing.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "morvane/position.h"
#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/vecmath.h"
#include "morvane/wall.h"
#include "scene/draw.h"
#include "scene/scene_state.h"

namespace {

constexpr int MAX_CLIP_PLANES = 5;           // planes of a clip set built at an opening
constexpr int MAX_DEPTH = MAX_WALLS + 1;     // each opening is passed once, so the walk nests at most this deep
constexpr uint32_t SURFACE_PARALLAX = 1u;    // surface flags bit 0
constexpr uint32_t WALL_MASKING = 1u << 4;   // wall flags bit 4
constexpr uint32_t WALL_ONE_WAY = 1u << 5;   // wall flags bit 5

// The planes an opening is tested against. The planes through an opening are made only when a
// test first needs them: most openings beyond are rejected by the first plane or two.
struct ClipSet {
    int count;                       // planes in the set
    int built;                       // planes made so far; the rest are made from corners on demand
    const Vector* corners;           // middle quad of the opening the planes go through; null for the frustum
    Plane planes[MAX_CLIP_PLANES];   // inward normals
};

// One sector being visited: the clip set it was entered with and the next wall to examine.
struct VisitFrame {
    int sector;   // sector index
    int wall;     // next wall of the sector to examine
    int endWall;  // one past the sector's last wall
    ClipSet clip; // planes its openings are tested against
};

// A draw-list entry with its depth along the view, sorted as one.
struct SortItem {
    double depth;   // depth along the sort direction
    int16_t entry;  // the draw-list entry
};

struct VisibilityState {
    int16_t sectorVisible[MAX_SECTORS];            // 1 when reached this frame
    int16_t portalDone[MAX_WALLS];                 // 1 when passed through this frame
    int8_t wallOpening[MAX_WALLS];                 // 0 not yet looked at, 1 a facing red opening, -1 never leads
    int16_t drawList[DRAW_LIST_CAPACITY];          // sprite index, or wall index + DRAW_LIST_WALL_FLAG
    int drawCount;                                 // entries in drawList
    int sorted;                                    // the draw list is sorted far to near
    SortItem sortItems[DRAW_LIST_CAPACITY];        // the list with its depths while sorting
    Vector eye;                                    // camera position of the search
    VisitFrame stack[MAX_DEPTH];                   // the walk's pending visits, innermost last
};

VisibilityState vis;

void DrawListAppend(int entry) {
    if (vis.drawCount < DRAW_LIST_CAPACITY) {
        vis.drawList[vis.drawCount] = static_cast<int16_t>(entry);
        ++vis.drawCount;
    }
}

// Makes plane p of the clip set through an opening: the four planes through the eye and the
// opening's edges, then the opening's own plane.
void ClipPlaneBuild(ClipSet* clip, int p) {
    const Vector* c = clip->corners;
    const Vector* eye = &vis.eye;
    switch (p) {
        case 0: clip->planes[0] = Math_CreatePlaneFromVertices(eye, &c[1], &c[0]); break;
        case 1: clip->planes[1] = Math_CreatePlaneFromVertices(eye, &c[2], &c[3]); break;
        case 2: clip->planes[2] = Math_CreatePlaneFromVertices(eye, &c[3], &c[1]); break;
        case 3: clip->planes[3] = Math_CreatePlaneFromVertices(eye, &c[0], &c[2]); break;
        default: clip->planes[4] = Math_CreatePlaneFromVertices(&c[0], &c[2], &c[1]); break;
    }
}

// Inside the clip set unless all four corners lie on or behind one of its planes. A plane is
// passed as soon as one corner lies in front of it.
int OpeningInside(ClipSet* clip, const Vector* corners) {
    int inside = 1;
    for (int p = 0; p < clip->count && inside; ++p) {
        if (p == clip->built) {
            ClipPlaneBuild(clip, p);
            ++clip->built;
        }
        const Plane& plane = clip->planes[p];
        int front = 0;
        for (int c = 0; c < 4 && !front; ++c) {
            if (!(Math_DistanceToPlane(&plane, &corners[c]) <= 0.0)) front = 1;
        }
        inside = front;
    }
    return inside;
}

// Row combination of M = P * V (column-major): plane a, b, c, d = row4 + sign * row(r).
Plane FrustumPlane(const double* m, int row, double sign) {
    double a = m[3] + sign * m[row];
    double b = m[7] + sign * m[4 + row];
    double c = m[11] + sign * m[8 + row];
    double d = m[15] + sign * m[12 + row];
    double length = std::sqrt(a * a + b * b + c * c);
    Plane plane = {{0.0, 0.0, 0.0}, 0.0};
    if (length > 0.0) plane = {{a / length, b / length, c / length}, d / length};
    return plane;
}

ClipSet FrustumBuild() {
    const double* p = Scene_SavedProjectionGet();
    double v[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, v);
    double m[16];
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += p[k * 4 + row] * v[col * 4 + k];
            m[col * 4 + row] = sum;
        }
    }
    ClipSet clip;
    clip.count = 4;
    clip.built = 4;
    clip.corners = nullptr;
    clip.planes[0] = FrustumPlane(m, 0, 1.0);   // left
    clip.planes[1] = FrustumPlane(m, 0, -1.0);  // right
    clip.planes[2] = FrustumPlane(m, 1, -1.0);  // top
    clip.planes[3] = FrustumPlane(m, 1, 1.0);   // bottom
    return clip;
}

// First visit of a sector: the sky it needs and its sprites.
void SectorSeed(int s) {
    const Sector* sector = Sector_PointerGet(s);
    if (sector->ceiling.flags & SURFACE_PARALLAX) {
        Scene_SkySeenSet(1);
        Scene_SkyBaseTileSet(sector->ceiling.texture);
    } else if (sector->floor.flags & SURFACE_PARALLAX) {
        Scene_SkySeenSet(1);
        Scene_SkyBaseTileSet(sector->floor.texture);
    }
    // The list is bounded by the sprite store, which also stops a damaged chain from looping.
    int guard = 0;
    for (int sp = Sprite_SectorHeadSpriteGet(s); sp >= 0 && sp < MAX_SPRITES && guard < MAX_SPRITES;
         sp = Sprite_NextSpriteGet(sp)) {
        DrawListAppend(sp);
        ++guard;
    }
}

// Enters sector s as the innermost pending visit; the caller sets its clip set.
VisitFrame& VisitPush(int* depth, int s) {
    if (vis.sectorVisible[s] == 0) SectorSeed(s);
    vis.sectorVisible[s] = 1;
    const Sector* sector = Sector_PointerGet(s);
    VisitFrame& frame = vis.stack[*depth];
    frame.sector = s;
    frame.wall = std::max(0, sector->firstWall);
    frame.endWall = std::min(MAX_WALLS, sector->firstWall + sector->numWalls);
    ++*depth;
    return frame;
}

// Depth-first walk with an explicit stack: each frame resumes at its next wall after the visit
// through the previous opening returns, which keeps the order of a recursive walk.
void Walk(int start, const ClipSet& frustum) {
    int depth = 0;
    VisitPush(&depth, start).clip = frustum;
    while (depth > 0) {
        VisitFrame& frame = vis.stack[depth - 1];
        int pushed = 0;
        while (frame.wall < frame.endWall && !pushed) {
            int w = frame.wall;
            ++frame.wall;
            if (vis.portalDone[w] != 0 || vis.wallOpening[w] < 0) continue;
            const Wall* wall = Wall_PointerGet(w);
            int next = wall->nextSector;
            // Whether a wall is an opening facing the eye holds for the whole search: it is decided
            // on the first look, so later visits of the sector skip the walls that never lead.
            if (vis.wallOpening[w] == 0) {
                int opening = next >= 0 && next < MAX_SECTORS && (wall->flags & WALL_ONE_WAY) == 0 &&
                              Math_DistanceToPlane(&wall->plane, &vis.eye) > 0.0;
                vis.wallOpening[w] = opening ? 1 : -1;
                if (!opening) continue;
            }
            if (OpeningInside(&frame.clip, wall->middleQuad.corners)) {
                if (wall->flags & WALL_MASKING) DrawListAppend(w + DRAW_LIST_WALL_FLAG);
                vis.portalDone[w] = 1;
                ClipSet& inner = VisitPush(&depth, next).clip;
                inner.count = MAX_CLIP_PLANES;
                inner.built = 0;
                inner.corners = wall->middleQuad.corners;
                pushed = 1;
            }
        }
        if (!pushed) --depth;
    }
}

// Entry position on the plan for the far-to-near order.
void EntryPosition(int entry, double* x, double* z) {
    if (entry >= DRAW_LIST_WALL_FLAG) {
        const Wall* wall = Wall_PointerGet(entry - DRAW_LIST_WALL_FLAG);
        *x = wall->pointX;
        *z = wall->pointZ;
    } else {
        const Vector* pos = Sprite_PosGet(entry);
        *x = pos->x;
        *z = pos->z;
    }
}

void DrawListOrder() {
    Vector direction;
    Position_ViewGet(&direction);
    for (int i = 0; i < vis.drawCount; ++i) {
        double x = 0.0;
        double z = 0.0;
        EntryPosition(vis.drawList[i], &x, &z);
        double depth = x * direction.x + z * direction.z;
        // A depth that is not a number would break the sort's ordering; it sorts as 0.
        vis.sortItems[i].depth = std::isnan(depth) ? 0.0 : depth;
        vis.sortItems[i].entry = vis.drawList[i];
    }
    std::sort(vis.sortItems, vis.sortItems + vis.drawCount,
              [](const SortItem& a, const SortItem& b) { return a.depth > b.depth; });
    for (int i = 0; i < vis.drawCount; ++i) vis.drawList[i] = vis.sortItems[i].entry;
}

}  // namespace

void Visibility_Search() {
    Visibility_Walk();
    Visibility_DrawListSort();
}

void Visibility_Walk() {
    std::memset(vis.sectorVisible, 0, sizeof(vis.sectorVisible));
    std::memset(vis.portalDone, 0, sizeof(vis.portalDone));
    std::memset(vis.wallOpening, 0, sizeof(vis.wallOpening));
    for (int i = 0; i < DRAW_LIST_CAPACITY; ++i) vis.drawList[i] = -1;
    vis.drawCount = 0;
    vis.sorted = 0;
    int start = Sector_CurrentSectorGet();
    if (start >= 0 && start < MAX_SECTORS) {
        Position_PosGet(&vis.eye);
        Walk(start, FrustumBuild());
    }
}

void Visibility_DrawListSort() {
    if (!vis.sorted) DrawListOrder();
    vis.sorted = 1;
}

int Visibility_SectorVisibleGet(int sector) {
    return sector >= 0 && sector < MAX_SECTORS ? vis.sectorVisible[sector] : 0;
}

int Visibility_PortalDoneGet(int wall) { return wall >= 0 && wall < MAX_WALLS ? vis.portalDone[wall] : 0; }

int Visibility_DrawListCountGet() { return vis.drawCount; }

int Visibility_DrawListEntryGet(int index) {
    return index >= 0 && index < vis.drawCount ? vis.drawList[index] : -1;
}
