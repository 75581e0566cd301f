// Marks drawn over a finished view: lines the program places in world coordinates (what the
// pointer picks in another view, say), over everything the view drew.
#include <GL/gl.h>

#include "morvane/scene.h"
#include "scene/draw.h"
#include "scene/scene_state.h"

void Scene_MarkLinesRender(const Vector* ends, int count, unsigned char red, unsigned char green, unsigned char blue) {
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
