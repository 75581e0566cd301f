// Clipboard fragment bytes (version 1 layout) written from the layout alone: a 24-byte header
// (magic "MVFR", version, sector, wall and sprite counts, CRC-32 of the records), then 85-byte
// sector, 76-byte wall and 102-byte sprite records, little-endian, doubles as their IEEE bits.
// Only the fields a test or a seed varies are here; the rest are written with plain defaults.
#pragma once

#include <cstdint>
#include <vector>

#include "common/fixture_bytes.h"

struct FragmentFixtureWall {
    double x;                // world units
    double z;
    int32_t nextPoint;       // fragment wall
    int32_t nextWall = -1;   // fragment wall or -1
    int32_t nextSector = -1; // fragment sector or -1
    int32_t tile = 0;
};

struct FragmentFixtureSector {
    int32_t numWalls;        // walls following those of the sector before
    int32_t floorHeight = 0; // world units
    int32_t ceilingHeight = 64;
    int32_t floorTile = 0;
    int32_t loTag = 0;
};

struct FragmentFixtureSprite {
    double x;                // world units
    double y;                // height
    double z;
    int32_t sector;          // fragment sector, -1 for a loose sprite
    int32_t tile = 0;
};

struct FragmentFixture {
    uint32_t version = 1;
    std::vector<FragmentFixtureSector> sectors;
    std::vector<FragmentFixtureWall> walls;
    std::vector<FragmentFixtureSprite> sprites;
};

Bytes FragmentFixture_Build(const FragmentFixture& fragment);
// Appends a square room (clockwise with z downward) of `size` world units at x, z; its sector index.
int FragmentFixture_RoomAdd(FragmentFixture* fragment, double x, double z, double size);
// Two rooms side by side joined by a red wall, a sprite in each and one loose sprite.
FragmentFixture FragmentFixture_TwoRooms();
