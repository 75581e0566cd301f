/*
 * Builds one-sector levels from default records, changing only what makes each odd: no walls, no
 * area, or a start far outside the room.
 */
#include "common/fixture_oddlevels.h"

#include <cstdint>
#include <limits>

MapLevel OddLevel_SectorWithoutWalls() {
    MapLevel level;
    MapSector sector;
    // The default 0 would name a wall record, and this level has none.
    sector.firstWall = -1;
    sector.numWalls = 0;
    level.sectors.push_back(sector);
    return level;
}

MapLevel OddLevel_PointsAtOrigin() {
    MapLevel level;
    MapFixture_SectorAdd(&level, MapSector{}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, {}, MapWall{});
    return level;
}

MapLevel OddLevel_StartAtExtremes() {
    MapLevel level;
    MapFixture_SectorAdd(&level, MapSector{}, {{0, 0}, {1024, 0}, {1024, 1024}, {0, 1024}}, {}, MapWall{});
    level.startX = std::numeric_limits<int32_t>::max();
    level.startY = std::numeric_limits<int32_t>::min();
    return level;
}
