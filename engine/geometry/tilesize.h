// Tile sizes for the geometry builders: 0 for a tile number outside the tile table (-1 is "none").
#pragma once

#include "morvane/artfile.h"
#include "morvane/types.h"

inline double Geometry_TileWidthGet(int tile) {
    return (tile >= 0 && tile < MAX_TILES) ? ARTFile_TileWidthGet(tile) : 0.0;
}

inline double Geometry_TileHeightGet(int tile) {
    return (tile >= 0 && tile < MAX_TILES) ? ARTFile_TileHeightGet(tile) : 0.0;
}
