// MAP level bytes (version 7 layout): header, then the sector, wall and sprite records as raw
// field values in file units (horizontal units 1/16 of a world unit, heights 1/256 of a world
// unit growing downward, angles 2048 to a turn). Every field of the layout is present, with
// sensible defaults, so a test sets only what it cares about.
#pragma once

#include <cstdint>
#include <vector>

#include "common/fixture_bytes.h"

constexpr size_t MAP_HEADER_BYTES = 20;  // version .. start sector
constexpr size_t MAP_SECTOR_BYTES = 40;
constexpr size_t MAP_WALL_BYTES = 32;
constexpr size_t MAP_SPRITE_BYTES = 44;

struct MapSector {
    int16_t firstWall = 0;
    int16_t numWalls = 0;
    int32_t ceilingZ = -64 * 256;  // 64 world units up
    int32_t floorZ = 0;
    int16_t ceilingStat = 0;       // bit 0 parallax, bit 1 sloped, ...
    int16_t floorStat = 0;
    int16_t ceilingTile = 0;
    int16_t ceilingSlope = 0;      // 16 times the library's slope
    int8_t ceilingShade = 0;
    int8_t ceilingPalette = 0;
    uint8_t ceilingPanningX = 0;
    uint8_t ceilingPanningY = 0;
    int16_t floorTile = 0;
    int16_t floorSlope = 0;
    int8_t floorShade = 0;
    int8_t floorPalette = 0;
    uint8_t floorPanningX = 0;
    uint8_t floorPanningY = 0;
    int8_t visibility = 0;
    uint8_t filler = 0;
    int16_t loTag = 0;
    int16_t hiTag = 0;
    int16_t extra = -1;
};

struct MapWall {
    int32_t x = 0;
    int32_t y = 0;                 // the second horizontal axis (the library's z)
    int16_t nextPoint = -1;
    int16_t nextWall = -1;
    int16_t nextSector = -1;
    int16_t stat = 0;              // bit 0 blocking, 1 swap bottom, 4 masking, 5 one-way, 7 translucent, ...
    int16_t tile = 0;
    int16_t maskTile = 0;
    int8_t shade = 0;
    int8_t palette = 0;
    uint8_t repeatX = 8;
    uint8_t repeatY = 8;
    uint8_t panningX = 0;
    uint8_t panningY = 0;
    int16_t loTag = 0;
    int16_t hiTag = 0;
    int16_t extra = -1;
};

struct MapSprite {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;                 // height, growing downward
    int16_t stat = 0;              // bit 0 blocking, bits 4-5 orientation (0 face, 1 wall, 2 floor), ...
    int16_t tile = 0;
    int8_t shade = 0;
    int8_t palette = 0;
    int8_t clipDistance = 32;
    uint8_t filler = 0;
    uint8_t repeatX = 64;
    uint8_t repeatY = 64;
    int8_t offsetX = 0;
    int8_t offsetY = 0;
    int16_t sector = 0;
    int16_t status = 0;
    int16_t angle = 0;             // 2048 to a turn
    int16_t owner = -1;
    int16_t velocityX = 0;
    int16_t velocityY = 0;
    int16_t velocityZ = 0;
    int16_t loTag = 0;
    int16_t hiTag = 0;
    int16_t extra = -1;
};

struct MapLevel {
    int32_t version = 7;
    int32_t startX = 0;
    int32_t startY = 0;
    int32_t startZ = 0;
    int16_t startAngle = 0;
    int16_t startSector = 0;
    std::vector<MapSector> sectors;
    std::vector<MapWall> walls;
    std::vector<MapSprite> sprites;
    // Counts written in the file; -1 writes the number of records. Others make files whose
    // counts disagree with their records (the records are written as they are).
    int32_t sectorCount = -1;
    int32_t wallCount = -1;
    int32_t spriteCount = -1;
};

// The file bytes: 26 + 40 S + 32 W + 44 P for S sectors, W walls and P sprites.
Bytes MapFixture_Build(const MapLevel& level);
size_t MapFixture_SectorOffset(const MapLevel& level, size_t index);  // file offset of sector record index
size_t MapFixture_WallOffset(const MapLevel& level, size_t index);
size_t MapFixture_SpriteOffset(const MapLevel& level, size_t index);

// ---- Building level geometry ----
struct MapPoint {
    int32_t x;
    int32_t y;
};

// Append a sector bounded by the outer loop, followed by its holes (each loop closed back to its
// first point); returns the new sector's index. Walls copy template's fields and get their
// points and nextPoint chain; firstWall and numWalls are filled in. Outer loops run clockwise
// and holes counter-clockwise on a plan with x to the right and y downward.
int MapFixture_SectorAdd(MapLevel* level, const MapSector& sector, const std::vector<MapPoint>& outer,
                         const std::vector<std::vector<MapPoint>>& holes, const MapWall& wallTemplate);
// Join every pair of walls of different sectors that run over the same two points in opposite
// directions into a red wall pair (nextWall, nextSector both ways); returns the pairs made.
int MapFixture_RedWallsLink(MapLevel* level);
int MapFixture_WallSector(const MapLevel& level, int wall);  // sector whose range holds wall, or -1
// Twice the signed area of the loop starting at wall (positive: clockwise with y downward).
int64_t MapFixture_LoopArea2(const MapLevel& level, int wall);
// Signed area of a polygon (twice the area; positive: clockwise with y downward).
int64_t MapFixture_PolygonArea2(const std::vector<MapPoint>& points);
