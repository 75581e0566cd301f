// Edit_ family: the 2D edit view's state, picking and dragging, grid drawing and topology operations.
#pragma once

#include "morvane/types.h"

// ---- View state, snapping, picking and dragging ----
MORVANE_API void Edit_Init();                                          // lock grid on, zoom 1, grid size 3, no highlighted wall, no marks or box
MORVANE_API int Edit_LockGridGet();                                    // non-zero: Edit_AdjustPoint snaps to the grid
MORVANE_API void Edit_LockGridSet(int lock);
MORVANE_API double Edit_ScaleGet();                                    // zoom in view pixels per world unit
MORVANE_API void Edit_ScaleSet(double scale);                          // clamped to 1/1048576 .. 25
MORVANE_API int Edit_GridSizeGet();                                    // 0 (no grid) .. 6
MORVANE_API void Edit_GridSizeSet(int size);                           // clamped to 0 .. 6
MORVANE_API int Edit_GridDivisionGet(int size);                        // world units between grid lines (0, 64, 32, .. 2); size 0 .. 6
MORVANE_API int Edit_SectorHighlightGet();                             // highlighted sector, -1 for none
MORVANE_API void Edit_SectorHighlightSet(int sector);
MORVANE_API int Edit_WallHighlightGet();                               // highlighted wall, -1 for none
MORVANE_API void Edit_WallHighlightSet(int wall);
// The target mark: a yellow cross where the next point or sprite goes (the snapped pointer).
MORVANE_API void Edit_TargetSet(int shown, double x, double z);    // shown 0 hides it; world units
MORVANE_API int Edit_TargetGet(double* x, double* z);              // 1 when shown, its place in *x, *z
// Marks: the items the program has selected, drawn in the selection colour (points' squares,
// wall lines, the outlines of marked sectors, sprites), and the box being drawn to select with.
constexpr int EDIT_MARK_POINT = 0;   // index: a wall; its start point
constexpr int EDIT_MARK_WALL = 1;    // index: a wall; its line
constexpr int EDIT_MARK_SECTOR = 2;  // index: a sector; its walls' lines
constexpr int EDIT_MARK_SPRITE = 3;  // index: a sprite
MORVANE_API void Edit_MarksClear();                                // no item marked
MORVANE_API void Edit_MarkSet(int kind, int index, int on);        // an unknown kind or an index outside the store is ignored
MORVANE_API int Edit_MarkGet(int kind, int index);                 // 1 when marked, 0 otherwise
MORVANE_API void Edit_BoxSet(int shown, double x0, double z0, double x1, double z1);  // shown 0 hides it; corners in world units
MORVANE_API int Edit_BoxGet(double* x0, double* z0, double* x1, double* z1);          // 1 when shown, its corners
MORVANE_API void Edit_GetPoint(double viewX, double viewY, double* x, double* z);  // view pixels from the centre to world x, z (not clamped)
// The editable area: the box around the level's wall points, sprites and start position (and at
// least -4096 .. 4096), grown by 65536 world units on every side and cut to what the file's
// 32-bit coordinates hold (-134217728 .. 134217727.9375). Edits refuse points outside it.
MORVANE_API void Edit_AreaFit();                                       // fit the area to the world as it is (the loader does)
MORVANE_API void Edit_AreaGet(double* minX, double* minZ, double* maxX, double* maxZ);  // its bounds, world units
MORVANE_API int Edit_AreaInside(double x, double z);                   // 1 when x, z lies in the area (edges included)
MORVANE_API void Edit_AdjustPoint(double* x, double* z);               // snap to the nearest grid point (halves go down) when locked
MORVANE_API int Edit_GetLineHighlight(double x, double z);             // wall whose line is nearest, seen from the point's side; -1 for none
MORVANE_API int Edit_GetPointHighlight(double x, double z);            // wall point or sprite (index + SPRITE_PICK_FLAG) within 4 units; -1
// NOTE: indices are not checked. Each moved wall's sector is rebuilt with Sector_Update.
MORVANE_API void Edit_DragWall(int wall, double x, double z);          // move the wall's point in every wall that starts there
MORVANE_API void Edit_DragSprite(int sprite, double x, double z);      // move a sprite, keeping it no lower than the floor
MORVANE_API void Edit_FixRepeats(int wall);                            // repeatX = length / 8 within 1 .. 255

// ---- Grid drawing ----
// Grey grid lines over the part of the editable area the viewport shows, relative to the camera
// and scaled by the zoom: every grid division, or every power-of-two multiple of it where lines
// would be closer than 4 pixels; nothing at grid size 0. NOTE: draws with the modelview in force
// (the edit view's top-down transform).
MORVANE_API void Edit_GridRender();

// ---- Topology operations ----
// NOTE: callers pass valid indices and run the follow-up each line names. Links that lead
// outside the stores count as none, and no operation makes one.
MORVANE_API void Edit_MoveWalls(int start, int shift);                // shift walls from start by shift (>0 opens a gap, <0 removes), renumbering links; links into removed walls are cleared
MORVANE_API void Edit_InsertWall(int wall, double x, double z);       // write a fresh white wall record at x, z (numWalls unchanged)
MORVANE_API int Edit_InsertPoint(int wall, double x, double z);       // split the wall (and its partner) at x, z; 1 done, 0 refused (no room, no sector)
MORVANE_API void Edit_DeletePoint(int wall);                          // remove the wall's point, joining its previous wall onwards
MORVANE_API void Edit_CheckSectorPointer(int wall, int sector);       // re-link the wall to the wall running back along it in another sector
MORVANE_API void Edit_FixSectors();                                   // delete every sector left without walls
// Sectors the last Edit_DeletePoint or Edit_FixSectors deleted, highest first, each numbered as before
// that call (so deleting them one by one in this order renumbers nothing still to come); returns
// their number and writes at most capacity of them.
MORVANE_API int Edit_DeletedSectorsGet(int* sectors, int capacity);
MORVANE_API void Edit_DeleteSector(int sector);                       // delete a sector, its walls and its sprites, renumbering the rest (start and current sector too)
MORVANE_API int Edit_ClockDir(int start);                             // orientation of the loop starting at start: 0 clockwise, 1 counter-clockwise
MORVANE_API void Edit_FlipWalls(int start, int end);                  // reverse the points of walls start .. end - 1
MORVANE_API int Edit_LoopNumOfSector(int sector, int wall);           // loop number of the wall within the sector, -1 if not the sector's
MORVANE_API int Edit_NumLoopsOfSector(int sector);                    // number of loops of the sector
MORVANE_API int Edit_LoopInside(double x, double z, int start);       // 1 when x, z is on the sector's side of the loop starting at start
MORVANE_API int Edit_FirstWallSet(int sector, int wall);              // make the wall the sector's first wall (in place); 1 done, 0 not its wall or shared with another range
MORVANE_API int Edit_WhiteLineScan(int wall);                         // trace a candidate sector along white walls; its end index, or -1

// ---- Storage checks ----
// 1 when the world's sectors and walls keep the storage invariants; else 0 with the first
// violation written to reason (reasonSize bytes, may be 0 with reason null).
MORVANE_API int Edit_CheckStorage(char* reason, int reasonSize);
