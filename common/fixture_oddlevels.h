// Levels a mapper's tools can leave behind that load but give the 3D view nothing to draw: each
// is a MapLevel for the MAP writer. Tests draw them; the fuzzers start from them.
#pragma once

#include "common/fixture_map.h"

MapLevel OddLevel_SectorWithoutWalls();  // one sector of zero walls (first wall -1), the start in it
MapLevel OddLevel_PointsAtOrigin();      // one sector of four walls whose points all lie at 0, 0
MapLevel OddLevel_StartAtExtremes();     // a square room with the start at x INT32_MAX, y INT32_MIN
