// The views from above: the overhead view of textured floors and the 2D edit view with its
// grid, highlights, wall lines, sprite marks and heading arrows. One unit of the orthographic
// projection is one pixel with the origin at the viewport centre; world x runs right and world
// z down, relative to the camera and scaled by the edit zoom.
#include <GL/gl.h>

#include <cmath>

#include "morvane/artfile.h"
#include "morvane/edit.h"
#include "morvane/position.h"
#include "morvane/scene.h"
#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/wall.h"
#include "scene/draw.h"
#include "scene/scene_state.h"

namespace {

constexpr uint32_t SURFACE_PARALLAX = 1u;                // surface flags bit 0
constexpr double DEGREES_TO_RADIANS = 0.017453292519943295;
constexpr double ARROW_LENGTH = 6.0;                     // world units from the centre to the arrow tip
constexpr double SPRITE_STROKE = 6.0;                    // world units of a sprite's facing stroke
constexpr double TARGET_HALF = 6.0;                      // pixels: half the arms of the target cross
constexpr double MARK_HALF = 3.0;                        // pixels: half side of point squares and sprite diamonds
constexpr double GRID_SPACING_MIN = 4.0;                 // pixels: grid lines closer than this are thinned out
constexpr double CLIP_MARGIN = 16.0;                     // pixels beyond the viewport's edges lines are kept to
constexpr double FLOAT_EXACT_PIXELS = 1048576.0;         // pixels from the centre within which GL's floats
                                                         // place a vertex to 1/8 pixel; farther ones are cut
constexpr int CUT_POLYGON_MAX = 8;                       // corners of a triangle cut by the four edges
constexpr double SELECTED_RGB[3] = {1.0, 0.5, 0.8};      // the colour of marked (selected) items and the box: pink

// Camera position and zoom every drawn point is made relative to, and the part of the plane
// lines are kept to. Points are made relative in double precision before GL sees them, so a
// level far from the origin draws as exactly as one beside it.
struct TopView {
    double cameraX;  // world x at the viewport centre
    double cameraZ;  // world z at the viewport centre
    double scale;    // pixels per world unit
    double halfX;    // pixels from the centre to the kept part's left and right edges
    double halfZ;    // pixels from the centre to its top and bottom edges
};

TopView TopViewGet() {
    TopView view;
    view.cameraX = Position_PosXGet();
    view.cameraZ = Position_PosZGet();
    view.scale = Edit_ScaleGet();
    SceneRect viewport;
    Scene_ViewportGet(&viewport);
    view.halfX = viewport.right / 2 + CLIP_MARGIN;
    view.halfZ = viewport.top / 2 + CLIP_MARGIN;
    return view;
}

// Identity rotated 90 degrees about x: (x, 0, z) lands at screen (x, -z).
void ViewTransformSet() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotated(90.0, 1.0, 0.0, 0.0);
}

// A point already relative to the camera and scaled (pixels).
void PixelVertex(double x, double z) { glVertex3d(x, 0.0, z); }

void WorldVertex(const TopView& view, double x, double z) {
    PixelVertex(view.scale * (x - view.cameraX), view.scale * (z - view.cameraZ));
}

void LinePixels(double x0, double z0, double x1, double z1) {
    PixelVertex(x0, z0);
    PixelVertex(x1, z1);
}

// A line between two world points, cut in double precision to the part of the plane around the
// viewport: single-precision GL would move the visible part of a line whose ends lie millions of
// pixels away. A line wholly outside is not drawn.
void WorldLine(const TopView& view, double ax, double az, double bx, double bz) {
    double x0 = view.scale * (ax - view.cameraX);
    double z0 = view.scale * (az - view.cameraZ);
    double dx = view.scale * (bx - view.cameraX) - x0;
    double dz = view.scale * (bz - view.cameraZ) - z0;
    double t0 = 0.0;
    double t1 = 1.0;
    // Each edge in turn: p * t <= q keeps the part on the inner side.
    const double p[4] = {-dx, dx, -dz, dz};
    const double q[4] = {x0 + view.halfX, view.halfX - x0, z0 + view.halfZ, view.halfZ - z0};
    bool visible = true;
    for (int edge = 0; edge < 4 && visible; ++edge) {
        if (p[edge] == 0.0) {
            visible = q[edge] >= 0.0;
        } else {
            double t = q[edge] / p[edge];
            if (p[edge] < 0.0) {
                if (t > t0) t0 = t;
            } else if (t < t1) {
                t1 = t;
            }
            visible = t0 <= t1;
        }
    }
    if (visible) LinePixels(x0 + t0 * dx, z0 + t0 * dz, x0 + t1 * dx, z0 + t1 * dz);
}

// Shaft and head of a heading arrow centred at (cx, cz) pixels.
void ArrowDraw(double cx, double cz, double heading, double scale) {
    double dx = ARROW_LENGTH * scale * std::sin(heading * DEGREES_TO_RADIANS);
    double dz = -ARROW_LENGTH * scale * std::cos(heading * DEGREES_TO_RADIANS);
    glBegin(GL_LINES);
    LinePixels(cx + dx, cz + dz, cx - dx, cz - dz);
    LinePixels(cx + dx, cz + dz, cx + dz, cz - dx);
    LinePixels(cx + dx, cz + dz, cx - dz, cz + dx);
    glEnd();
}

struct PixelPoint {
    double x, z;  // pixels from the viewport centre
};

PixelPoint PixelOf(const TopView& view, const Vector& world) {
    return PixelPoint{view.scale * (world.x - view.cameraX), view.scale * (world.z - view.cameraZ)};
}

// One edge of the kept part: the points with sign * coordinate <= half (axis 0 x, 1 z).
int PolygonCut(const PixelPoint* in, int count, int axis, double sign, double half, PixelPoint* out) {
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const PixelPoint& a = in[i];
        const PixelPoint& b = in[(i + 1) % count];
        double da = sign * (axis == 0 ? a.x : a.z) - half;
        double db = sign * (axis == 0 ? b.x : b.z) - half;
        if (da <= 0.0) out[kept++] = a;
        if ((da < 0.0 && db > 0.0) || (da > 0.0 && db < 0.0)) {
            double t = da / (da - db);
            out[kept++] = PixelPoint{a.x + t * (b.x - a.x), a.z + t * (b.z - a.z)};
        }
    }
    return kept;
}

// A triangle cut in double precision to the part of the plane around the viewport, drawn as a fan.
void TriangleCutDraw(const TopView& view, const PixelPoint& a, const PixelPoint& b, const PixelPoint& c) {
    PixelPoint first[CUT_POLYGON_MAX] = {a, b, c};
    PixelPoint second[CUT_POLYGON_MAX];
    int count = 3;
    count = PolygonCut(first, count, 0, 1.0, view.halfX, second);
    count = PolygonCut(second, count, 0, -1.0, view.halfX, first);
    count = PolygonCut(first, count, 1, 1.0, view.halfZ, second);
    count = PolygonCut(second, count, 1, -1.0, view.halfZ, first);
    if (count >= 3) {
        glBegin(GL_TRIANGLE_FAN);
        for (int i = 0; i < count; ++i) PixelVertex(first[i].x, first[i].z);
        glEnd();
    }
}

bool PixelFar(const PixelPoint& p) { return std::fabs(p.x) > FLOAT_EXACT_PIXELS || std::fabs(p.z) > FLOAT_EXACT_PIXELS; }

// A prim as GL draws it, unless a vertex lies so far away that GL's floats would move its edges:
// then its triangles are cut to the view in double precision first.
void PrimFillDraw(const TopView& view, const Prim& prim) {
    bool far = false;
    for (int v = 0; v < prim.vertexCount && !far; ++v) far = PixelFar(PixelOf(view, prim.floorVertices[v]));
    GLenum type = static_cast<GLenum>(prim.type);
    bool triangles = type == GL_TRIANGLES || type == GL_TRIANGLE_STRIP || type == GL_TRIANGLE_FAN;
    if (far && triangles) {
        const Vector* v = prim.floorVertices;
        int n = prim.vertexCount;
        int step = type == GL_TRIANGLES ? 3 : 1;
        for (int i = 0; i + 2 < n; i += step) {
            int first = type == GL_TRIANGLE_FAN ? 0 : i;
            TriangleCutDraw(view, PixelOf(view, v[first]), PixelOf(view, v[i + 1]), PixelOf(view, v[i + 2]));
        }
    } else {
        glBegin(type);
        for (int i = 0; i < prim.vertexCount; ++i) WorldVertex(view, prim.floorVertices[i].x, prim.floorVertices[i].z);
        glEnd();
    }
}

void HighlightDraw(const TopView& view) {
    int s = Edit_SectorHighlightGet();
    if (s >= 0 && s < Sector_NumSectorsGet()) {
        const Sector* sector = Sector_PointerGet(s);
        glColor4d(0.0, 0.0, 1.0, 0.25);
        for (int p = 0; p < sector->primCount && sector->prims; ++p) {
            const Prim& prim = sector->prims[p];
            if (prim.floorVertices) PrimFillDraw(view, prim);
        }
        glColor4d(1.0, 1.0, 1.0, 1.0);
    }
}

void SelectedColourSet() { glColor3d(SELECTED_RGB[0], SELECTED_RGB[1], SELECTED_RGB[2]); }

// Walls drawn in the selection colour this frame: marked lines and the walls of marked sectors.
unsigned char lineMarked[MAX_WALLS];

void LineMarksBuild(int numWalls) {
    for (int i = 0; i < numWalls; ++i) lineMarked[i] = static_cast<unsigned char>(Edit_MarkGet(EDIT_MARK_WALL, i));
    int numSectors = Sector_NumSectorsGet();
    for (int s = 0; s < numSectors; ++s) {
        if (!Edit_MarkGet(EDIT_MARK_SECTOR, s)) continue;
        const Sector* sector = Sector_PointerGet(s);
        int first = sector->firstWall < 0 ? 0 : sector->firstWall;
        int end = sector->firstWall + sector->numWalls;
        if (end > numWalls) end = numWalls;
        for (int w = first; w < end; ++w) lineMarked[w] = 1;
    }
}

bool LineMarked(int wall, int partner, int numWalls) {
    return lineMarked[wall] || (partner >= 0 && partner < numWalls && lineMarked[partner]);
}

void PointSquareDraw(const TopView& view, const Wall* wall) {
    double x = view.scale * (wall->pointX - view.cameraX);
    double z = view.scale * (wall->pointZ - view.cameraZ);
    LinePixels(x - MARK_HALF, z - MARK_HALF, x + MARK_HALF, z - MARK_HALF);
    LinePixels(x + MARK_HALF, z - MARK_HALF, x + MARK_HALF, z + MARK_HALF);
    LinePixels(x + MARK_HALF, z + MARK_HALF, x - MARK_HALF, z + MARK_HALF);
    LinePixels(x - MARK_HALF, z + MARK_HALF, x - MARK_HALF, z - MARK_HALF);
}

// Walls from the last to the first, each red pair once from its lower index; then the sprites.
void LinesDraw(const TopView& view) {
    int numWalls = Wall_NumWallsGet();
    int highlight = Edit_WallHighlightGet();
    int highlightNext = highlight >= 0 && highlight < numWalls ? Wall_PointerGet(highlight)->nextWall : -1;
    int marks = view.scale >= 1.0;
    LineMarksBuild(numWalls);
    glBegin(GL_LINES);
    for (int i = numWalls - 1; i >= 0; --i) {
        const Wall* wall = Wall_PointerGet(i);
        int skip = wall->nextWall >= 0 && i > wall->nextWall;
        if (!skip) {
            if (wall->nextWall < 0) {
                glColor3d(1.0, 1.0, 1.0);
            } else if (Wall_BlockingGet(i)) {
                glColor3d(1.0, 0.0, 1.0);
            } else {
                glColor3d(1.0, 0.0, 0.0);
            }
            if (i == highlight || (highlightNext >= 0 && i == highlightNext)) glColor3d(0.0, 0.0, 1.0);
            if (LineMarked(i, wall->nextWall, numWalls)) SelectedColourSet();
            int next = wall->nextPoint;
            if (next >= 0 && next < MAX_WALLS) {
                const Wall* to = Wall_PointerGet(next);
                WorldLine(view, wall->pointX, wall->pointZ, to->pointX, to->pointZ);
            }
            if (marks) {
                glColor3d(0.0, 1.0, 0.0);
                PointSquareDraw(view, wall);
            }
        }
    }
    if (marks) {
        // Marked points over the others, whichever wall starting there was marked.
        SelectedColourSet();
        for (int i = 0; i < numWalls; ++i) {
            if (Edit_MarkGet(EDIT_MARK_POINT, i)) PointSquareDraw(view, Wall_PointerGet(i));
        }
        // Every slot in use: after deletions the sprites in use are not the first numSprites
        // slots, and a freed slot keeps its old record.
        for (int i = 0; i < MAX_SPRITES; ++i) {
            if (Sprite_SectorGet(i) != MAX_SECTORS) {
                glColor3d(0.0, 1.0, 1.0);
                if (Edit_MarkGet(EDIT_MARK_SPRITE, i)) SelectedColourSet();
                const Vector* pos = Sprite_PosGet(i);
                double x = view.scale * (pos->x - view.cameraX);
                double z = view.scale * (pos->z - view.cameraZ);
                double b = (Sprite_AngleGet(i) + 90.0) * DEGREES_TO_RADIANS;
                LinePixels(x, z, x + SPRITE_STROKE * view.scale * std::sin(b),
                           z - SPRITE_STROKE * view.scale * std::cos(b));
                LinePixels(x - MARK_HALF, z, x, z - MARK_HALF);
                LinePixels(x, z - MARK_HALF, x + MARK_HALF, z);
                LinePixels(x + MARK_HALF, z, x, z + MARK_HALF);
                LinePixels(x, z + MARK_HALF, x - MARK_HALF, z);
            }
        }
    }
    glEnd();
}

}  // namespace

void Draw_Overhead() {
    TopView view = TopViewGet();
    glDisable(GL_CULL_FACE);
    ViewTransformSet();
    glColor3d(1.0, 1.0, 1.0);
    int numSectors = Sector_NumSectorsGet();
    for (int s = 0; s < numSectors; ++s) {
        const Sector* sector = Sector_PointerGet(s);
        if ((sector->floor.flags & SURFACE_PARALLAX) == 0) {
            for (int p = 0; p < sector->primCount && sector->prims; ++p) {
                const Prim& prim = sector->prims[p];
                if (prim.floorVertices && prim.floorTexCoords) {
                    glEnable(GL_TEXTURE_2D);
                    ARTFile_TextureCurrentSet(sector->floor.texture, 0, 0);
                    glBegin(static_cast<GLenum>(prim.type));
                    for (int v = 0; v < prim.vertexCount; ++v) {
                        glTexCoord2d(prim.floorTexCoords[v].u, prim.floorTexCoords[v].v);
                        WorldVertex(view, prim.floorVertices[v].x, prim.floorVertices[v].z);
                    }
                    glEnd();
                }
            }
        }
    }
    glDisable(GL_TEXTURE_2D);
    glColor3d(1.0, 1.0, 1.0);
    ArrowDraw(0.0, 0.0, Position_AngleGet(), view.scale);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_CULL_FACE);
}

void Draw_EditView() {
    TopView view = TopViewGet();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    ViewTransformSet();
    Edit_GridRender();
    HighlightDraw(view);
    Vector start;
    Position_StartPosGet(&start);
    glColor3d(1.0, 0.5, 0.25);
    ArrowDraw(view.scale * (start.x - view.cameraX), view.scale * (start.z - view.cameraZ), Position_StartAngleGet(),
              view.scale);
    LinesDraw(view);
    double boxX0, boxZ0, boxX1, boxZ1;
    if (Edit_BoxGet(&boxX0, &boxZ0, &boxX1, &boxZ1)) {
        SelectedColourSet();
        glBegin(GL_LINES);
        WorldLine(view, boxX0, boxZ0, boxX1, boxZ0);
        WorldLine(view, boxX1, boxZ0, boxX1, boxZ1);
        WorldLine(view, boxX1, boxZ1, boxX0, boxZ1);
        WorldLine(view, boxX0, boxZ1, boxX0, boxZ0);
        glEnd();
    }
    double targetX = 0.0;
    double targetZ = 0.0;
    if (Edit_TargetGet(&targetX, &targetZ)) {
        const double x = view.scale * (targetX - view.cameraX);
        const double z = view.scale * (targetZ - view.cameraZ);
        glColor3d(1.0, 1.0, 0.0);
        glBegin(GL_LINES);
        LinePixels(x - TARGET_HALF, z, x + TARGET_HALF, z);
        LinePixels(x, z - TARGET_HALF, x, z + TARGET_HALF);
        glEnd();
    }
    glColor3d(1.0, 1.0, 1.0);
    ArrowDraw(0.0, 0.0, Position_AngleGet(), view.scale);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_CULL_FACE);
}

void Edit_GridRender() {
    int division = Edit_GridDivisionGet(Edit_GridSizeGet());
    if (Scene_ContextActiveGet() && Edit_GridSizeGet() != 0 && division > 0) {
        TopView view = TopViewGet();
        // Thinned out by powers of two, so the lines drawn stay on the grid the points snap to.
        double step = division;
        while (step * view.scale < GRID_SPACING_MIN) step *= 2.0;
        // The editable area where the view shows it.
        double minX, minZ, maxX, maxZ;
        Edit_AreaGet(&minX, &minZ, &maxX, &maxZ);
        minX = std::fmax(minX, view.cameraX - view.halfX / view.scale);
        maxX = std::fmin(maxX, view.cameraX + view.halfX / view.scale);
        minZ = std::fmax(minZ, view.cameraZ - view.halfZ / view.scale);
        maxZ = std::fmin(maxZ, view.cameraZ + view.halfZ / view.scale);
        if (minX <= maxX && minZ <= maxZ) {
            glColor3d(0.5, 0.5, 0.5);
            glBegin(GL_LINES);
            for (double g = std::ceil(minX / step) * step; g <= maxX; g += step) WorldLine(view, g, minZ, g, maxZ);
            for (double g = std::ceil(minZ / step) * step; g <= maxZ; g += step) WorldLine(view, minX, g, maxX, g);
            glEnd();
            glColor3d(1.0, 1.0, 1.0);
        }
    }
}

void Draw_EditMarkLines(const Vector* ends, int count) {
    TopView view = TopViewGet();
    ViewTransformSet();
    glBegin(GL_LINES);
    for (int i = 0; i + 1 < count; i += 2) WorldLine(view, ends[i].x, ends[i].z, ends[i + 1].x, ends[i + 1].z);
    glEnd();
}
