// A level that reaches far beyond -4096 .. 4096 world units, as many levels made by mappers do:
// a room at the origin, two rooms joined by a red wall far out on both axes (with a sprite in
// each), and a room against the largest coordinates the file's 32-bit fields hold. Built from the
// file layout (MAP units, 16 to a world unit).
#pragma once

#include <cstdint>

#include "common/fixture_map.h"

// Corners of the rooms in world units; each room is FAR_LEVEL_SIDE square, clockwise from its
// corner with the smallest x and z.
constexpr double FAR_LEVEL_SIDE = 256.0;
constexpr double FAR_LEVEL_HOME_X = 0.0;              // room 0
constexpr double FAR_LEVEL_HOME_Z = 0.0;
constexpr double FAR_LEVEL_OUT_X = 60000.0;           // room 1; room 2 lies east of it
constexpr double FAR_LEVEL_OUT_Z = -50000.0;
constexpr double FAR_LEVEL_EDGE_X = 134217216.0;      // room 3, its east and south walls 256 units
constexpr double FAR_LEVEL_EDGE_Z = 134217216.0;      // short of the file's largest coordinate

MapLevel FarLevel_Build();
