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
// Moves a sphere of radius 6 from position by velocity, stopping 0.05 short of walls and blocking
// sprites and sliding along them; red walls block where the neighbour's floor or ceiling leaves no
// room at the position's height (every red wall is passable in the 2D edit mode). Starts from
// currentSector; returns the new position.
// NOTE: callers update currentSector afterwards with MoveColl_SectorUpdate.
MORVANE_API Vector MoveColl_Move(Vector position, Vector velocity);

// ---- Height range and hit scan ----
// Floor and ceiling of sector at x, z, narrowed by each neighbour the camera's sphere reaches into
// and fits in; 0 and 4096 without a current sector. Null outputs are skipped.
MORVANE_API void MoveColl_HeightRangeGet(int sector, double x, double z, double* outFloor, double* outCeiling);
// First wall, floor or ceiling struck by the ray origin + t * direction (0 <= t <= 10000) from
// sector. *outWall >= 0 is a wall; -1 with *outSector >= 0 the ceiling (direction.y > 0) or
// floor (direction.y < 0); *outSector -1 means nothing struck (point at the largest double in x, z).
MORVANE_API void MoveColl_HitScan(Vector* origin, int sector, Vector* direction, Vector* outPoint, int* outSector,
                                  int* outWall);
