// MoveColl_ family: sector location, sliding movement with collision, height range and hit scan.
#pragma once

#include "morvane/types.h"

// ---- Sector location ----
// Horizontal tests only (x, z); walls are the sector's firstWall .. firstWall + numWalls - 1.
MORVANE_API int MoveColl_SectorInside(double x, double z, int sector);  // 1 if x, z is inside the valid sector, else 0
// *sector is the guess on entry (may be -1); on return the sector containing x, z, or -1.
// Order: the guess, then its neighbours through red walls, then every sector from the last down.
MORVANE_API void MoveColl_SectorUpdate(double x, double z, int* sector);

// ---- Sliding movement with collision ----

// ---- Height range and hit scan ----
