// The Scene_ family: the GL context on the host's surface, fixed GL state, viewport and
// projection per render mode, the frame, overlay drawing, coordinates and screenshots.
#include "morvane/scene.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cerrno>
#include <cmath>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "morvane/artfile.h"
#include "resources/texture.h"
#include "scene/font.h"
#include "scene/scene_state.h"
#include "scene/screenshot.h"

namespace {

constexpr int MAX_SKY_PANELS = 256;      // sky panel table
constexpr int MAX_SCREENSHOTS = 10000;   // grab0000.bmp .. grab9999.bmp
constexpr int MAX_SHOT_SIDE = 16384;     // largest viewport side a screenshot reads back (pixels)
constexpr double FIELD_OF_VIEW = 75.0;   // vertical, degrees
constexpr double NEAR_PLANE = 1.0;       // world units
constexpr double FAR_PLANE = 12000.0;    // world units
constexpr float FOG_END = 1280.0f;       // initial fog range end (world units)

struct SceneState {
    SceneSurface surface;            // host callbacks the context lives on
    int contextActive;               // 1 from a successful context creation to Scene_DeInit
    SceneRect viewport;              // left = x origin, bottom = y origin, right = width, top = height
    int renderMode;                  // RenderMode value
    int editMode;                    // the program's 2D edit-mode flag
    int lighting;                    // fog in the 3D view
    int sky;                         // parallax sky drawn
    int skyPanelCount;               // entries used in skyPanelOffsets
    int skyPanelOffsets[MAX_SKY_PANELS];  // tile offsets of the sky panels
    double savedProjection[16];      // projection read back after each change (column-major)
    unsigned int fontFirstList;      // first of the font's display lists, 0 for none
    int inFrame;                     // 1 between Scene_Begin and Scene_End
    unsigned int frameCount;         // Scene_End calls with a context
    int screenshotNumber;            // number of the next screenshot file to try
    char screenshotError[256];       // why the last screenshot wrote nothing, "" after one that did
    int skySeen;                     // a visible sector has a parallaxed surface this frame
    int skyBaseTile;                 // tile of that surface, -1 for none
};

SceneState scene;

void FogSet(int on) {
    if (on) {
        glEnable(GL_FOG);
    } else {
        glDisable(GL_FOG);
    }
}

// Window-pixel projection of the overlay: origin top-left, y down, drawn at the front.
void Overlay2DBegin() {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(0.0, static_cast<double>(scene.viewport.right), static_cast<double>(scene.viewport.top), 0.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, 1.0f);
}

void Overlay2DEnd() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

// GL viewport and the projection of the current render mode, from the stored viewport.
void ProjectionApply() {
    int width = scene.viewport.right;
    int height = scene.viewport.top;
    glViewport(scene.viewport.left, scene.viewport.bottom, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    switch (scene.renderMode) {
        case RENDER_MODE_3D: {
            // A zero height would make the aspect infinite; such a viewport shows nothing anyway.
            double aspect = height != 0 ? static_cast<double>(width) / static_cast<double>(height) : 1.0;
            glEnable(GL_DEPTH_TEST);
            gluPerspective(FIELD_OF_VIEW, aspect, NEAR_PLANE, FAR_PLANE);
            break;
        }
        case RENDER_MODE_OVERHEAD:
        case RENDER_MODE_VISIBILITY:
        case RENDER_MODE_EDIT:
            glDisable(GL_DEPTH_TEST);
            if (width != 0 && height != 0) {
                glOrtho(-(width / 2), width / 2, -(height / 2), height / 2, -1.0, 1.0);
            }
            break;
        default:
            break;
    }
    glGetDoublev(GL_PROJECTION_MATRIX, scene.savedProjection);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void FixedStateSet() {
    static const GLfloat fogColour[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_TEXTURE_2D);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogfv(GL_FOG_COLOR, fogColour);
    glHint(GL_FOG_HINT, GL_FASTEST);
    glFogf(GL_FOG_START, 0.0f);
    glFogf(GL_FOG_END, FOG_END);
    glClearColor(0.75f, 0.75f, 0.75f, 1.0f);
    glClearDepth(1.0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Truncates towards zero into the int range (also for values beyond it).
int TruncateToInt(double value) {
    double result = value;
    if (result > static_cast<double>(INT_MAX)) result = static_cast<double>(INT_MAX);
    if (result < static_cast<double>(INT_MIN)) result = static_cast<double>(INT_MIN);
    return static_cast<int>(result);
}

// The matrices and viewport the last frame left, for converting between window and world.
struct CurrentTransform {
    GLdouble modelview[16];
    GLdouble projection[16];
    GLint viewport[4];
};

CurrentTransform CurrentTransformGet() {
    CurrentTransform t;
    glGetDoublev(GL_MODELVIEW_MATRIX, t.modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, t.projection);
    glGetIntegerv(GL_VIEWPORT, t.viewport);
    return t;
}

}  // namespace

// ---- Context and frame ----

void Scene_Init(SceneSurface* surface) {
    if (surface && !scene.contextActive) {
        scene.surface = *surface;
        scene.contextActive = surface->contextCreate && surface->contextCreate(surface->user) ? 1 : 0;
        scene.renderMode = RENDER_MODE_3D;
        scene.editMode = 0;
        scene.lighting = 1;
        scene.sky = 1;
        scene.skyPanelCount = 1;
        scene.skyPanelOffsets[0] = 0;
        scene.inFrame = 0;
        scene.frameCount = 0;
        scene.screenshotNumber = 0;
        scene.screenshotError[0] = '\0';
        scene.skySeen = 0;
        scene.skyBaseTile = -1;
        scene.fontFirstList = 0;
        if (scene.contextActive) {
            FixedStateSet();
            scene.fontFirstList = SceneFont_ListsBuild();
        }
    }
}

void Scene_DeInit() {
    if (scene.contextActive) {
        SceneFont_ListsDelete(scene.fontFirstList);
        scene.fontFirstList = 0;
        // Textures and binds of the old context mean nothing in a later one.
        ARTFile_BindCacheReset();
        if (scene.surface.contextDestroy) scene.surface.contextDestroy(scene.surface.user);
        scene.contextActive = 0;
        scene.inFrame = 0;
    }
}

void Scene_Begin() {
    if (scene.contextActive) {
        scene.inFrame = 1;
        scene.skySeen = 0;
        scene.skyBaseTile = -1;
        // The viewport's pixels only: a frame drawn in a part of the surface costs that part.
        const bool part = scene.viewport.right > 0 && scene.viewport.top > 0;
        if (part) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(scene.viewport.left, scene.viewport.bottom, scene.viewport.right, scene.viewport.top);
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (part) glDisable(GL_SCISSOR_TEST);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
}

void Scene_End() {
    if (scene.contextActive) {
        ++scene.frameCount;
        glFlush();
        if (scene.surface.buffersSwap) scene.surface.buffersSwap(scene.surface.user);
        scene.inFrame = 0;
    }
}

unsigned int Scene_FrameCountGet() { return scene.frameCount; }

// ---- Viewport and modes ----

void Scene_ViewportGet(SceneRect* rect) {
    if (rect) *rect = scene.viewport;
}

void Scene_ViewportSet(SceneRect* rect) {
    if (rect) {
        scene.viewport = *rect;
        if (scene.contextActive) ProjectionApply();
    }
}

int Scene_RenderModeGet() { return scene.renderMode; }

void Scene_RenderModeSet(int mode) {
    scene.renderMode = mode;
    if (scene.contextActive) {
        ProjectionApply();
        if (mode == RENDER_MODE_3D && scene.lighting) FogSet(1);
    }
}

int Scene_EditModeGet() { return scene.editMode; }

void Scene_EditModeSet(int editMode) { scene.editMode = editMode; }

int Scene_EnableLightingGet() { return scene.lighting; }

void Scene_EnableLightingSet(int enable) {
    scene.lighting = enable;
    if (scene.contextActive) FogSet(scene.renderMode == RENDER_MODE_3D && enable);
}

int Scene_EnableSkyGet() { return scene.sky; }

void Scene_EnableSkySet(int enable) { scene.sky = enable; }

void Scene_SkyTexturesSet(int count, const int* offsets) {
    if (offsets && count >= 1 && count <= MAX_SKY_PANELS) {
        std::memcpy(scene.skyPanelOffsets, offsets, sizeof(int) * static_cast<size_t>(count));
        scene.skyPanelCount = count;
    }
}

// ---- Overlay ----

void Scene_DebugPrint(int x, int y, const char* text) {
    if (scene.contextActive && text) {
        glDisable(GL_TEXTURE_2D);
        FogSet(0);
        Overlay2DBegin();
        glRasterPos2i(x, y);
        glPushAttrib(GL_LIST_BIT);
        glListBase(scene.fontFirstList - SCENE_FONT_FIRST_CODE);
        // Only codes that have a list are called; other bytes draw nothing and do not advance.
        unsigned char codes[256];
        int count = 0;
        for (const unsigned char* at = reinterpret_cast<const unsigned char*>(text); *at; ++at) {
            if (*at >= SCENE_FONT_FIRST_CODE && *at < SCENE_FONT_FIRST_CODE + SCENE_FONT_LISTS) codes[count++] = *at;
            if (count == static_cast<int>(sizeof codes)) {
                if (scene.fontFirstList) glCallLists(count, GL_UNSIGNED_BYTE, codes);
                count = 0;
            }
        }
        if (count > 0 && scene.fontFirstList) glCallLists(count, GL_UNSIGNED_BYTE, codes);
        glPopAttrib();
        Overlay2DEnd();
        glEnable(GL_TEXTURE_2D);
        Scene_FogRuleApply();
    }
}

void Scene_DebugDrawBar(float x, float y, float width, float height, unsigned char red, unsigned char green,
                        unsigned char blue) {
    if (scene.contextActive) {
        glDisable(GL_TEXTURE_2D);
        FogSet(0);
        glDisable(GL_CULL_FACE);
        Overlay2DBegin();
        glColor3ub(red, green, blue);
        glBegin(GL_TRIANGLES);
        glVertex2f(x, y);
        glVertex2f(x + width, y);
        glVertex2f(x + width, y + height);
        glVertex2f(x, y);
        glVertex2f(x, y + height);
        glVertex2f(x + width, y + height);
        glEnd();
        glColor3f(1.0f, 1.0f, 1.0f);
        Overlay2DEnd();
        glEnable(GL_CULL_FACE);
        glEnable(GL_TEXTURE_2D);
        Scene_FogRuleApply();
    }
}

void Scene_GraphicRender(int tile, int palette, int x, int y, int width, int height) {
    if (scene.contextActive) {
        ARTFile_TextureCurrentSet(tile, palette, 1);
        FogSet(0);
        Overlay2DBegin();
        double w = width == -1 ? ARTFile_TileWidthGet(tile) : static_cast<double>(width);
        double h = height == -1 ? ARTFile_TileHeightGet(tile) : static_cast<double>(height);
        glBegin(GL_QUADS);
        glTexCoord2d(0.0, 1.0);
        glVertex2d(x, y);
        glTexCoord2d(0.0, 0.0);
        glVertex2d(x, y + h);
        glTexCoord2d(1.0, 0.0);
        glVertex2d(x + w, y + h);
        glTexCoord2d(1.0, 1.0);
        glVertex2d(x + w, y);
        glEnd();
        Overlay2DEnd();
        Scene_FogRuleApply();
    }
}

// ---- Coordinates ----

void Scene_WorldCoordsGet(int x, int y, Vector* out) {
    if (scene.contextActive && out) {
        CurrentTransform t = CurrentTransformGet();
        GLdouble wx = 0.0;
        GLdouble wy = 0.0;
        GLdouble wz = 0.0;
        if (gluUnProject(static_cast<double>(x), static_cast<double>(t.viewport[3] - y), 0.0, t.modelview,
                         t.projection, t.viewport, &wx, &wy, &wz) == GL_TRUE) {
            out->x = wx;
            out->y = wy;
            out->z = wz;
        }
    }
}

void Scene_ScreenCoordsGet(const Vector* point, int* outX, int* outY) {
    if (scene.contextActive && point) {
        CurrentTransform t = CurrentTransformGet();
        GLdouble wx = 0.0;
        GLdouble wy = 0.0;
        GLdouble wz = 0.0;
        if (gluProject(point->x, point->y, point->z, t.modelview, t.projection, t.viewport, &wx, &wy, &wz) == GL_TRUE &&
            std::isfinite(wx) && std::isfinite(wy)) {
            if (outX) *outX = TruncateToInt(wx);
            if (outY) *outY = TruncateToInt(wy);
        }
    }
}

// ---- Screenshot ----

// Numbered from the first free name: a name that exists already is never replaced, whatever it
// names, and is skipped.
int Scene_DebugScreenshot() {
    int written = -1;
    int width = scene.viewport.right;
    int height = scene.viewport.top;
    char* reason = scene.screenshotError;
    const size_t reasonSize = sizeof scene.screenshotError;
    reason[0] = '\0';
    if (!scene.contextActive) {
        std::snprintf(reason, reasonSize, "there is no GL context to read the picture from");
    } else if (scene.screenshotNumber >= MAX_SCREENSHOTS) {
        std::snprintf(reason, reasonSize, "every name from grab0000.bmp to grab%04d.bmp is taken", MAX_SCREENSHOTS - 1);
    } else if (width <= 0 || height <= 0 || width > MAX_SHOT_SIDE || height > MAX_SHOT_SIDE) {
        std::snprintf(reason, reasonSize, "a view of %d x %d pixels cannot be read back", width, height);
    } else {
        size_t bytes = static_cast<size_t>(SceneShot_RowBytes(width)) * static_cast<size_t>(height);
        // Zeroed, since the read-back leaves the padding at the end of each row untouched.
        unsigned char* rows = static_cast<unsigned char*>(std::calloc(bytes, 1));
        if (!rows) {
            std::snprintf(reason, reasonSize, "no memory for a picture of %d x %d pixels", width, height);
        } else {
            GLint readBuffer = GL_FRONT;
            GLint packAlignment = 4;
            glGetIntegerv(GL_READ_BUFFER, &readBuffer);
            glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
            // Inside a frame the back buffer holds the frame about to be presented; after Scene_End
            // the front buffer holds what the user saw. (Software GLX on a virtual X server cannot
            // read a window's front buffer back, so hosts take shots before presenting.)
            glReadBuffer(scene.inFrame ? GL_BACK : GL_FRONT);
            // Rows padded to 4 bytes are exactly the rows the file stores.
            glPixelStorei(GL_PACK_ALIGNMENT, 4);
            glReadPixels(0, 0, width, height, GL_BGR, GL_UNSIGNED_BYTE, rows);
            glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
            glReadBuffer(static_cast<GLenum>(readBuffer));
            int error = EEXIST;
            char name[32] = "";
            while (written < 0 && error == EEXIST && scene.screenshotNumber < MAX_SCREENSHOTS) {
                std::snprintf(name, sizeof name, "grab%04d.bmp", scene.screenshotNumber);
                if (SceneShot_Create(name, width, height, rows, &error)) written = scene.screenshotNumber;
                // A name taken or written is done with; after another failure the same one is tried again.
                if (written >= 0 || error == EEXIST) ++scene.screenshotNumber;
            }
            if (written < 0 && error == EEXIST) {
                std::snprintf(reason, reasonSize, "every name from grab0000.bmp to grab%04d.bmp is taken",
                              MAX_SCREENSHOTS - 1);
            } else if (written < 0) {
                std::snprintf(reason, reasonSize, "cannot write %s: %s", name, std::strerror(error));
            }
            std::free(rows);
        }
    }
    return written;
}

const char* Scene_ScreenshotErrorGet() { return scene.screenshotError; }

// ---- State for the drawing code ----

int Scene_ContextActiveGet() { return scene.contextActive; }

int Scene_InFrameGet() { return scene.inFrame; }

int Scene_SkySeenGet() { return scene.skySeen; }

void Scene_SkySeenSet(int seen) { scene.skySeen = seen; }

int Scene_SkyBaseTileGet() { return scene.skyBaseTile; }

void Scene_SkyBaseTileSet(int tile) { scene.skyBaseTile = tile; }

int Scene_SkyPanelCountGet() { return scene.skyPanelCount; }

int Scene_SkyPanelOffsetGet(int panel) {
    return panel >= 0 && panel < scene.skyPanelCount ? scene.skyPanelOffsets[panel] : 0;
}

const double* Scene_SavedProjectionGet() { return scene.savedProjection; }

void Scene_ScreenshotNumberSet(int number) { scene.screenshotNumber = number; }

void Scene_FogRuleApply() {
    if (scene.contextActive) FogSet(scene.renderMode == RENDER_MODE_3D && scene.lighting);
}
