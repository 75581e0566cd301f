// Marks drawn over a finished view: lines the program places in world coordinates (what the
// pointer picks in another view, say), over everything the view drew or only where they are seen.
#include <GL/gl.h>

#include "morvane/scene.h"
#include "scene/draw.h"
#include "scene/scene_state.h"

namespace {

// One end in eye coordinates (the camera at the origin), moved `nearer` of its distance towards
// the camera: the modelview is column-major, as the GL returns it.
void EyeEnd(const double* m, const Vector& v, double nearer) {
    const double scale = 1.0 - nearer;
    glVertex3d((m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12]) * scale,
               (m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13]) * scale,
               (m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14]) * scale);
}

// Draws the marks; in the 3D view through the depth test with each end pulled nearer the camera
// when `visibleOnly`, else over everything.
void MarkLinesDraw(const Vector* ends, int count, unsigned char red, unsigned char green, unsigned char blue,
                   bool visibleOnly) {
    const int mode = Scene_RenderModeGet();
    const bool topView = mode == RENDER_MODE_EDIT || mode == RENDER_MODE_VISIBILITY || mode == RENDER_MODE_OVERHEAD;
    if (Scene_ContextActiveGet() && Scene_InFrameGet() && ends != nullptr && count >= 2 &&
        (mode == RENDER_MODE_3D || topView)) {
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_FOG);
        glColor3ub(red, green, blue);
        glLineWidth(static_cast<float>(SCENE_MARK_LINE_PIXELS));
        if (topView) {
            Draw_EditMarkLines(ends, count);
        } else if (visibleOnly) {
            // The camera's modelview the 3D pass left, applied here so each end can move along its ray.
            double m[16];
            glGetDoublev(GL_MODELVIEW_MATRIX, m);
            glMatrixMode(GL_MODELVIEW);
            glPushMatrix();
            glLoadIdentity();
            glDepthFunc(GL_LEQUAL);
            glBegin(GL_LINES);
            for (int i = 0; i + 1 < count; i += 2) {
                EyeEnd(m, ends[i], SCENE_MARK_NEARER);
                EyeEnd(m, ends[i + 1], SCENE_MARK_NEARER);
            }
            glEnd();
            glDepthFunc(GL_LESS);
            glPopMatrix();
        } else {
            // The camera's modelview the 3D pass left; the depth test goes back on after.
            glDisable(GL_DEPTH_TEST);
            glBegin(GL_LINES);
            for (int i = 0; i + 1 < count; i += 2) {
                glVertex3d(ends[i].x, ends[i].y, ends[i].z);
                glVertex3d(ends[i + 1].x, ends[i + 1].y, ends[i + 1].z);
            }
            glEnd();
            glEnable(GL_DEPTH_TEST);
        }
        glLineWidth(1.0f);
        glColor3f(1.0f, 1.0f, 1.0f);
        glEnable(GL_TEXTURE_2D);
        Scene_FogRuleApply();
    }
}

}  // namespace

void Scene_MarkLinesRender(const Vector* ends, int count, unsigned char red, unsigned char green, unsigned char blue) {
    MarkLinesDraw(ends, count, red, green, blue, false);
}

void Scene_MarkLinesVisibleRender(const Vector* ends, int count, unsigned char red, unsigned char green,
                                  unsigned char blue) {
    MarkLinesDraw(ends, count, red, green, blue, true);
}
