// The views from above: the overhead view of textured floors and the 2D edit view with its
// grid, highlights, wall lines, sprite marks and heading arrows. One unit of the orthographic
// projection is one pixel with the origin at the viewport centre; world x runs right and world
// z down, relative to the camera and scaled by the edit zoom.
#include <GL/gl.h>

#include <cmath>

#include "morvane/artfile.h"
#include "morvane/edit.h"
#include "morvane/position.h"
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
constexpr double MARK_HALF = 3.0;                        // pixels: half side of point squares and sprite diamonds
constexpr int GRID_EXTENT = 4096;                        // world units the grid covers on each side of 0

// Camera position and zoom every drawn point is made relative to.
struct TopView {
    double cameraX;  // world x at the viewport centre
    double cameraZ;  // world z at the viewport centre
    double scale;    // pixels per world unit
};

TopView TopViewGet() {
    TopView view;
    view.cameraX = Position_PosXGet();
    view.cameraZ = Position_PosZGet();
    view.scale = Edit_ScaleGet();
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

void HighlightDraw(const TopView& view) {
    int s = Edit_SectorHighlightGet();
    if (s >= 0 && s < Sector_NumSectorsGet()) {
        const Sector* sector = Sector_PointerGet(s);
        glColor4d(0.0, 0.0, 1.0, 0.25);
        for (int p = 0; p < sector->primCount && sector->prims; ++p) {
            const Prim& prim = sector->prims[p];
            if (prim.floorVertices) {
                glBegin(static_cast<GLenum>(prim.type));
                for (int v = 0; v < prim.vertexCount; ++v) {
                    WorldVertex(view, prim.floorVertices[v].x, prim.floorVertices[v].z);
                }
                glEnd();
            }
        }
        glColor4d(1.0, 1.0, 1.0, 1.0);
    }
}

// Walls from the last to the first, each red pair once from its lower index; then the sprites.
void LinesDraw(const TopView& view) {
    int numWalls = Wall_NumWallsGet();
    int highlight = Edit_WallHighlightGet();
    int highlightNext = highlight >= 0 && highlight < numWalls ? Wall_PointerGet(highlight)->nextWall : -1;
    int marks = view.scale >= 1.0;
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
            int next = wall->nextPoint;
            if (next >= 0 && next < MAX_WALLS) {
                const Wall* to = Wall_PointerGet(next);
                WorldVertex(view, wall->pointX, wall->pointZ);
                WorldVertex(view, to->pointX, to->pointZ);
            }
            if (marks) {
                double x = view.scale * (wall->pointX - view.cameraX);
                double z = view.scale * (wall->pointZ - view.cameraZ);
                glColor3d(0.0, 1.0, 0.0);
                LinePixels(x - MARK_HALF, z - MARK_HALF, x + MARK_HALF, z - MARK_HALF);
                LinePixels(x + MARK_HALF, z - MARK_HALF, x + MARK_HALF, z + MARK_HALF);
                LinePixels(x + MARK_HALF, z + MARK_HALF, x - MARK_HALF, z + MARK_HALF);
                LinePixels(x - MARK_HALF, z + MARK_HALF, x - MARK_HALF, z - MARK_HALF);
            }
        }
    }
    if (marks) {
        glColor3d(0.0, 1.0, 1.0);
        // Every slot in use: after deletions the sprites in use are not the first numSprites
        // slots, and a freed slot keeps its old record.
        for (int i = 0; i < MAX_SPRITES; ++i) {
            if (Sprite_SectorGet(i) != MAX_SECTORS) {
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
    glColor3d(1.0, 1.0, 1.0);
    ArrowDraw(0.0, 0.0, Position_AngleGet(), view.scale);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_CULL_FACE);
}

void Edit_GridRender() {
    int division = Edit_GridDivisionGet(Edit_GridSizeGet());
    if (Scene_ContextActiveGet() && Edit_GridSizeGet() != 0 && division > 0) {
        TopView view = TopViewGet();
        glColor3d(0.5, 0.5, 0.5);
        glBegin(GL_LINES);
        for (int g = -GRID_EXTENT; g <= GRID_EXTENT; g += division) {
            WorldVertex(view, g, -GRID_EXTENT);
            WorldVertex(view, g, GRID_EXTENT);
            WorldVertex(view, -GRID_EXTENT, g);
            WorldVertex(view, GRID_EXTENT, g);
        }
        glEnd();
        glColor3d(1.0, 1.0, 1.0);
    }
}
