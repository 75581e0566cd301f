// Scene_Render: the drawing of the render mode, kept apart from the rest of the family so that
// code reading only the scene's state does not pull in the renderers.
#include "morvane/scene.h"

#include "scene/draw.h"
#include "scene/scene_state.h"

void Scene_Render() {
    if (Scene_ContextActiveGet() && Scene_InFrameGet()) {
        switch (Scene_RenderModeGet()) {
            case RENDER_MODE_3D:
                Draw_View3D();
                break;
            case RENDER_MODE_OVERHEAD:
                Draw_Overhead();
                break;
            case RENDER_MODE_VISIBILITY:
            case RENDER_MODE_EDIT:
                Draw_EditView();
                break;
            default:
                break;
        }
    }
}
