/*
 * Assembles the level in MAP units: four square rooms are appended, then the walls they share are
 * linked, then two sprites are placed. The sprites name their rooms by number, so the order in
 * which the rooms are added must stay as it is.
 */
#include "support/fixture_farlevel.h"

#include <vector>

namespace {

constexpr int32_t MAP_PER_WORLD = 16;  // MAP units per horizontal world unit

// The largest input, 134217216 + 256, gives 2147479552, which still fits int32_t; another 256
// world units would overflow the cast.
int32_t MapUnits(double world) { return static_cast<int32_t>(world * MAP_PER_WORLD); }

void RoomAdd(MapLevel* level, double x, double z) {
    const double side = FAR_LEVEL_SIDE;
    std::vector<MapPoint> loop = {{MapUnits(x), MapUnits(z)},
                                  {MapUnits(x + side), MapUnits(z)},
                                  {MapUnits(x + side), MapUnits(z + side)},
                                  {MapUnits(x), MapUnits(z + side)}};
    MapFixture_SectorAdd(level, MapSector{}, loop, {}, MapWall{});
}

void SpriteAdd(MapLevel* level, double x, double z, int sector) {
    MapSprite sprite;
    sprite.x = MapUnits(x);
    sprite.y = MapUnits(z);
    sprite.sector = static_cast<int16_t>(sector);
    level->sprites.push_back(sprite);
}

}  // namespace

MapLevel FarLevel_Build() {
    MapLevel level;
    RoomAdd(&level, FAR_LEVEL_HOME_X, FAR_LEVEL_HOME_Z);
    RoomAdd(&level, FAR_LEVEL_OUT_X, FAR_LEVEL_OUT_Z);
    RoomAdd(&level, FAR_LEVEL_OUT_X + FAR_LEVEL_SIDE, FAR_LEVEL_OUT_Z);
    RoomAdd(&level, FAR_LEVEL_EDGE_X, FAR_LEVEL_EDGE_Z);
    // Needs rooms 1 and 2 in place, which meet along x = 60256.
    MapFixture_RedWallsLink(&level);
    SpriteAdd(&level, FAR_LEVEL_OUT_X + 200, FAR_LEVEL_OUT_Z + 60, 1);
    SpriteAdd(&level, FAR_LEVEL_OUT_X + FAR_LEVEL_SIDE + 128, FAR_LEVEL_OUT_Z + 128, 2);
    // The start in the home room.
    level.startX = MapUnits(128);
    level.startY = MapUnits(128);
    return level;
}
