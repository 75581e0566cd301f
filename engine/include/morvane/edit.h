// Edit_ family: the 2D edit view's state, picking and dragging, grid drawing and topology operations.
#pragma once

#include "morvane/types.h"

// ---- View state, snapping, picking and dragging ----

// ---- Grid drawing ----

// ---- Topology operations ----
// NOTE: indices are not checked; callers pass valid ones and run the follow-up each line names.
MORVANE_API void Edit_MoveWalls(int start, int shift);                // shift walls from start by shift (>0 opens a gap, <0 removes), renumbering links
MORVANE_API void Edit_InsertWall(int wall, double x, double z);       // write a fresh white wall record at x, z (numWalls unchanged)
MORVANE_API int Edit_InsertPoint(int wall, double x, double z);       // split the wall (and its partner) at x, z; 1 done, 0 no room
MORVANE_API void Edit_DeletePoint(int wall);                          // remove the wall's point, joining its previous wall onwards
MORVANE_API void Edit_CheckSectorPointer(int wall, int sector);       // re-link the wall to the wall running back along it in another sector
MORVANE_API void Edit_FixSectors();                                   // delete every sector left without walls
MORVANE_API void Edit_DeleteSector(int sector);                       // delete a sector, its walls and its sprites, renumbering the rest
MORVANE_API int Edit_ClockDir(int start);                             // orientation of the loop starting at start: 0 clockwise, 1 counter-clockwise
MORVANE_API void Edit_FlipWalls(int start, int end);                  // reverse the points of walls start .. end - 1
MORVANE_API int Edit_LoopNumOfSector(int sector, int wall);           // loop number of the wall within the sector, -1 if not the sector's
MORVANE_API int Edit_NumLoopsOfSector(int sector);                    // number of loops of the sector
MORVANE_API int Edit_LoopInside(double x, double z, int start);       // 1 when x, z is on the sector's side of the loop starting at start
MORVANE_API int Edit_FirstWallSet(int sector, int wall);              // make the wall the sector's first wall; 1 done, 0 not its wall or no room
MORVANE_API int Edit_WhiteLineScan(int wall);                         // trace a candidate sector along white walls; its end index, or -1

// ---- Storage checks ----
// 1 when the world's sectors and walls keep the storage invariants; else 0 with the first
// violation written to reason (reasonSize bytes, may be 0 with reason null).
MORVANE_API int Edit_CheckStorage(char* reason, int reasonSize);
