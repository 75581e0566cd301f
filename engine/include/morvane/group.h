// Group_ family: operations on many points, walls, sectors and sprites at once (a selection),
// each done whole or not at all.
//
// What moves: a selected point moves every wall of the level that starts there; a wall selected
// as a line moves both of its points that way; a selected sector moves each of its own walls (a
// neighbour's walls stay, so the sector comes away from it) and every sprite filed under it; a
// selected sprite moves alone. The level's start moves with its start sector. Links between moved
// and unmoved walls stay where their points still meet; elsewhere both sides become one-sided. A
// moved one-sided wall that ends up exactly on an unmoved one-sided wall of another sector (the
// same two points, run the other way) is linked with it as a shared wall, as a paste joins walls.
// A sprite its sector held before the operation and no longer holds is filed by the sprite-sector
// rule (Sprite_Refile); a sprite moved on its own is kept no lower than its sector's floor.
//
// Each operation returns 1 when done; 0 when refused, with the level unchanged record for record
// and the reason (a full sentence) in reason (reasonSize bytes; reason may be null). It is refused
// when the selection names a record the level does not have, when it would leave a point outside
// the editable area (Edit_AreaInside), or when the level checker (MapCheck_World) would find
// something it did not find before: a crossing, an overlap, a loop of no area, a broken link, a
// sprite or the start outside every sector. Findings already in the level do not block it, nor do
// findings that move rigidly with the selection. Offsets and centres are whole MAP units (1/16
// world unit), the finest a level file stores, so the checks are exact.
// NOTE: geometry is rebuilt as the setters do, so the tessellator must be available.
#pragma once

#include "morvane/export.h"
#include "morvane/types.h"

struct GroupSet {
    const int* points; int pointCount;    // walls whose start point is selected
    const int* walls; int wallCount;      // walls selected as lines (both points move)
    const int* sectors; int sectorCount;  // every wall of each sector moves, and its sprites
    const int* sprites; int spriteCount;  // sprites in use
};

constexpr int GROUP_MIRROR_X = 0;  // x -> -x about the centre (left and right swap in the 2D view)
constexpr int GROUP_MIRROR_Z = 1;  // z -> -z about the centre (top and bottom swap)
constexpr int GROUP_REASON_SIZE = 256;  // room for any reason an operation gives

// ---- Queries ----
// The box around the selected points, the walls' points, the sectors' points and the sprites
// (world units); all 0 for an empty selection.
MORVANE_API void Group_BoundsGet(const GroupSet* set, double* minX, double* minZ, double* maxX, double* maxZ);
MORVANE_API void Group_CentreGet(const GroupSet* set, double* x, double* z);  // the box centre, snapped to whole MAP units

// ---- Operations ----
MORVANE_API int Group_Move(const GroupSet* set, double dx, double dz, char* reason, int reasonSize);  // by dx, dz world units (rounded to MAP units)
// By quarter turns about Group_CentreGet: +1 is 90 degrees counter-clockwise as seen in the 2D
// view (+x turns towards -z), so sprite angles, which grow from +x towards +z, lose 512 of 2048.
MORVANE_API int Group_Rotate(const GroupSet* set, int quarterTurns, char* reason, int reasonSize);
// Mirrors about Group_CentreGet along GROUP_MIRROR_X or GROUP_MIRROR_Z; sprite angles mirror too,
// and each loop that mirrors whole is stored in reverse, keeping its first wall first.
MORVANE_API int Group_Mirror(const GroupSet* set, int axis, char* reason, int reasonSize);
// Deletes the selected sectors with their walls and sprites, the selected sprites, and the
// selected points as Edit_DeletePoint does (selected walls are ignored).
MORVANE_API int Group_Delete(const GroupSet* set, char* reason, int reasonSize);

// ---- Following the pointer ----
// Moves as Group_Move does without the level checker, for a group that follows the pointer frame
// by frame; 0 (nothing changed) when the selection names a record the level does not have or a
// point would leave the editable area.
// NOTE: at the release callers put the level back as it was at the press (Snapshot_Restore) and
// make the whole move once with Group_Move, which checks it.
MORVANE_API int Group_MoveUnchecked(const GroupSet* set, double dx, double dz);

// ---- Checking ----
// After an operation the level checker looks for crossings and overlaps only where the operation
// can have made them (MapCheck_WorldChanged); with full set, everywhere, as before. The verdicts
// are the same either way; the setting is for comparing the two.
MORVANE_API void Group_CheckFullSet(int full);
