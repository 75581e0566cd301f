/*
 * Generates a square-celled grid of rooms whose heights, shades, slopes and sprites follow from
 * the room index by modular arithmetic, so the same arguments give the same level. Each pass of
 * the main loop adds one sector with its eight walls and then its sprites, which need that
 * sector's floor height. Walls are joined across rooms only once the whole grid exists, and the
 * start position is taken from room 0 last.
 */
#include "common/fixture_biglevel.h"

#include "common/demo_tiles.h"

namespace {

constexpr int SPRITE_COLUMNS = 4;  // sprites of a room stand in rows of four

// Counts up to the smallest square that holds the rooms, using integers only: 10 rooms need 4
// columns, 1024 need 32.
int BigLevel_Columns(int sectorCount) {
    int columns = 1;
    while (columns * columns < sectorCount) {
        columns++;
    }
    return columns;
}

MapSector BigLevel_Room(int row, int column, int index) {
    MapSector sector;
    // Row 0, column 1 gives 13 % 5 = 3, a floor at 12 units, and a ceiling at 12 + 48 + 8 = 68.
    // Heights are negated below because z grows downward.
    int floorUnits = ((row * 7 + column * 13) % 5) * 4;                      // 0 .. 16 world units
    int ceilingUnits = floorUnits + 48 + ((row * 3 + column * 5) % 4) * 8;  // 48 .. 72 above the floor
    sector.floorZ = -floorUnits * 256;
    sector.ceilingZ = -ceilingUnits * 256;
    sector.floorTile = DEMO_TILE_FLOOR_PLATES;
    sector.ceilingTile = DEMO_TILE_CEILING;
    // Runs from -4 to 19.
    sector.floorShade = static_cast<int8_t>((index * 5) % 24 - 4);
    sector.ceilingShade = static_cast<int8_t>((index * 3) % 24);
    // The stat bit marks the surface as sloped and is set together with the slope value. Rooms 1,
    // 6, 11 get sloped floors and rooms 3, 10, 17 sloped ceilings; room 31 is the first with both.
    if (index % 5 == 1) {
        sector.floorStat = 0x2;
        sector.floorSlope = 16 * 16;  // falls 1/16 of a unit per unit away from the first wall
    }
    if (index % 7 == 3) {
        sector.ceilingStat = 0x2;
        sector.ceilingSlope = -24 * 16;  // rises away from the first wall
    }
    return sector;
}

}  // namespace

MapLevel BigLevel_Build(int sectorCount, int spritesPerSector) {
    MapLevel level;
    // At least one room is built, so reading sector 0 at the end is valid.
    int count = sectorCount < 1 ? 1 : sectorCount;
    int columns = BigLevel_Columns(count);
    // Centres the columns on zero: 32 columns start at -32768. The rows start at the same value
    // even when fewer of them are filled.
    int32_t origin = -(columns * BIGLEVEL_ROOM_SIZE) / 2;
    const int32_t half = BIGLEVEL_ROOM_SIZE / 2;
    static const int WALL_TILES[4] = {DEMO_TILE_BRICKS, DEMO_TILE_STONE, DEMO_TILE_METAL, DEMO_TILE_WOOD};
    static const int SPRITE_TILES[4] = {DEMO_TILE_LAMP, DEMO_TILE_BARREL, DEMO_TILE_MAT, DEMO_TILE_POSTER};
    level.walls.reserve(static_cast<size_t>(count) * BIGLEVEL_WALLS_PER_ROOM);
    for (int index = 0; index < count; index++) {
        int row = index / columns;
        int column = index % columns;
        int32_t x0 = origin + column * BIGLEVEL_ROOM_SIZE;
        int32_t y0 = origin + row * BIGLEVEL_ROOM_SIZE;
        int32_t x1 = x0 + BIGLEVEL_ROOM_SIZE;
        int32_t y1 = y0 + BIGLEVEL_ROOM_SIZE;
        // Clockwise with y downward, each side split at its middle so neighbours share half-sides.
        std::vector<MapPoint> loop = {{x0, y0},        {x0 + half, y0}, {x1, y0}, {x1, y0 + half},
                                      {x1, y1},        {x0 + half, y1}, {x0, y1}, {x0, y0 + half}};
        MapWall wall;
        wall.tile = static_cast<int16_t>(WALL_TILES[index % 4]);
        wall.shade = static_cast<int8_t>(index % 16);
        MapFixture_SectorAdd(&level, BigLevel_Room(row, column, index), loop, {}, wall);
        // This reference holds only until the next sector is appended; the sprite loop does not
        // touch the sector list.
        const MapSector& sector = level.sectors.back();
        // Rounded up, so 5 sprites take 2 rows. With no sprites it is 0, but the loop that divides
        // by it does not run.
        int rows = (spritesPerSector + SPRITE_COLUMNS - 1) / SPRITE_COLUMNS;
        for (int k = 0; k < spritesPerSector; k++) {
            MapSprite sprite;
            int kind = k % 3;                       // face, wall, floor
            // Places sprites at cell centres: the four columns fall at 256, 768, 1280 and 1792
            // from the room's edge. Multiplying before dividing keeps the fractions.
            sprite.x = x0 + BIGLEVEL_ROOM_SIZE * (2 * (k % SPRITE_COLUMNS) + 1) / (2 * SPRITE_COLUMNS);
            sprite.y = y0 + BIGLEVEL_ROOM_SIZE * (2 * (k / SPRITE_COLUMNS) + 1) / (2 * rows);
            sprite.z = sector.floorZ - (kind == 1 ? 16 * 256 : 0);
            // Orientation goes in bits 4-5 and even sprites block: k = 4 is a blocking wall
            // sprite, 0x11.
            sprite.stat = static_cast<int16_t>((kind << 4) | (k % 2 == 0 ? 0x1 : 0));
            sprite.tile = static_cast<int16_t>(SPRITE_TILES[k % 4]);
            sprite.angle = static_cast<int16_t>((k * 256) % 2048);
            sprite.sector = static_cast<int16_t>(index);
            sprite.status = 0;
            sprite.shade = static_cast<int8_t>(k % 8);
            level.sprites.push_back(sprite);
        }
    }
    // Must follow the loop, since a room's right and lower neighbours are added after it. Four
    // rooms in a 2 by 2 grid give 8 pairs, two per shared side.
    MapFixture_RedWallsLink(&level);
    level.startX = origin + BIGLEVEL_ROOM_SIZE / 2;
    level.startY = origin + BIGLEVEL_ROOM_SIZE / 2;
    // Forty world units above the floor of room 0, which is flat, so the height holds at its
    // middle.
    level.startZ = level.sectors[0].floorZ - 40 * 256;
    level.startAngle = 256;  // facing diagonally into the grid (+x and +y)
    level.startSector = 0;
    return level;
}
