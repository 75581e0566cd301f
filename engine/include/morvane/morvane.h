// The whole interface of the library: every family header, and its start-up and shut-down.
#pragma once

#include "morvane/export.h"
#include "morvane/types.h"

#include "morvane/artfile.h"
#include "morvane/edit.h"
#include "morvane/fragment.h"
#include "morvane/grpfile.h"
#include "morvane/group.h"
#include "morvane/mapcheck.h"
#include "morvane/mapfile.h"
#include "morvane/movecoll.h"
#include "morvane/position.h"
#include "morvane/scene.h"
#include "morvane/screenshot.h"
#include "morvane/sector.h"
#include "morvane/snapshot.h"
#include "morvane/sprite.h"
#include "morvane/vecmath.h"
#include "morvane/wall.h"

// ---- Lifecycle ----
// Start the clock, create the context on the surface, set the viewport, an eight-panel sky of
// tile 0, the edit state, the camera and an empty world. Does nothing when already initialised.
MORVANE_API void Morvane_Init(SceneSurface* surface, SceneRect* rect);
// Free the sector geometry and the tessellator, then the context. Does nothing when not initialised.
MORVANE_API void Morvane_DeInit();
MORVANE_API const char* Morvane_VersionGet();  // the library's version, "0.1"
