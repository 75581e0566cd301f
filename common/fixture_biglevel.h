// Generated large levels: a grid of square rooms joined by red walls, with varied floor and
// ceiling heights, some sloped floors and ceilings, 8 walls per room (each side split at its
// middle) and a fixed number of sprites per room. 1024 rooms with 8 sprites each fill the
// sector, wall and sprite stores exactly.
#pragma once

#include "common/fixture_map.h"

constexpr int BIGLEVEL_WALLS_PER_ROOM = 8;
constexpr int32_t BIGLEVEL_ROOM_SIZE = 2048;  // MAP units across a room (128 world units)

// sectorCount rooms (1 .. 1024) on a grid of ceil(sqrt(sectorCount)) columns, filled row by row;
// the start is in the middle of room 0 (top left), facing into the grid.
MapLevel BigLevel_Build(int sectorCount, int spritesPerSector);
