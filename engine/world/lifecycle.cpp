// Morvane_Init and Morvane_DeInit: the library's explicit start-up and shut-down.
#include "morvane/morvane.h"

#include "geometry/geometry.h"
#include "world/clock.h"
#include "world/world.h"

namespace {

constexpr int START_SKY_PANELS = 8;  // sky of eight panels, all tile offset 0, until a level sets one

struct LifecycleState {
    int initialised;  // 1 between a completed Morvane_Init and the next Morvane_DeInit
};

LifecycleState lifecycle;

}  // namespace

void Morvane_Init(SceneSurface* surface, SceneRect* rect) {
    if (!lifecycle.initialised) {
        static const int skyOffsets[START_SKY_PANELS] = {};
        Clock_Start();
        Scene_Init(surface);
        Scene_ViewportSet(rect);
        Scene_SkyTexturesSet(START_SKY_PANELS, skyOffsets);
        Edit_Init();
        Position_Init();
        World_Init();
        lifecycle.initialised = 1;
    }
}

void Morvane_DeInit() {
    if (lifecycle.initialised) {
        Sector_DeInit();
        Scene_DeInit();
        lifecycle.initialised = 0;
    }
}

const char* Morvane_VersionGet() { return MORVANE_VERSION; }
