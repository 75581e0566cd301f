// The surface the user picked last, in the 3D view (a click on a floor, ceiling or wall) or in
// the 2D view (a click in a sector: the wall nearest it, else the sector's floor; a click on a
// sprite): where a tile chosen in the Texture Browser goes. An edit that renumbers records changes
// the counts of sectors or walls: the pick is then forgotten, so it never names another record.
#pragma once

constexpr int SURFACE_NONE = 0;
constexpr int SURFACE_FLOOR = 1;    // index: the sector
constexpr int SURFACE_CEILING = 2;  // index: the sector
constexpr int SURFACE_WALL = 3;     // index: the wall
constexpr int SURFACE_SPRITE = 4;   // index: the sprite

struct SurfacePick {
    int kind;   // SURFACE_...
    int index;  // the record, -1 with SURFACE_NONE
};

void SurfacePick_Set(int kind, int index);  // a click picked this surface (an index of -1 picks none)
// The pick, or SURFACE_NONE when the level's sector or wall count is no longer the one it was made at.
SurfacePick SurfacePick_Get();
