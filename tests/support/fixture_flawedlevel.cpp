#include "support/fixture_flawedlevel.h"

#include <utility>
#include <vector>

#include "common/demo_tiles.h"
#include "common/fixture_biglevel.h"
#include "support/xorshift.h"

namespace {

constexpr int32_t POINT_SHIFT = 8;  // MAP units a moved point is pushed towards its room's middle


int32_t Toward(int32_t value, int32_t target) {
    return value < target ? value + POINT_SHIFT : (value > target ? value - POINT_SHIFT : value);
}

// Middle of a sector's walls' points, in MAP units.
MapPoint SectorMiddle(const MapLevel& level, int sector) {
    const MapSector& s = level.sectors[static_cast<size_t>(sector)];
    int64_t x = 0;
    int64_t y = 0;
    for (int w = s.firstWall; w < s.firstWall + s.numWalls; w++) {
        x += level.walls[static_cast<size_t>(w)].x;
        y += level.walls[static_cast<size_t>(w)].y;
    }
    int n = s.numWalls > 0 ? s.numWalls : 1;
    return MapPoint{static_cast<int32_t>(x / n), static_cast<int32_t>(y / n)};
}

}  // namespace

MapLevel FlawedLevel_Build(const FlawedLevelOptions& options, FlawedLevelCounts* out) {
    FlawedLevelCounts counts;
    XorShift32 random{options.seed != 0 ? options.seed : 1u};
    MapLevel level = BigLevel_Build(options.rooms, options.spritesPerRoom);
    const int rooms = static_cast<int>(level.sectors.size());
    std::vector<MapWall>& walls = level.walls;
    auto owner = [&level](int wall) { return MapFixture_WallSector(level, wall); };

    // The red pairs and the white walls of the grid as built.
    std::vector<std::pair<int, int>> pairs;
    std::vector<int> white;
    for (size_t a = 0; a < walls.size(); a++) {
        int b = walls[a].nextWall;
        if (b > static_cast<int>(a)) pairs.emplace_back(static_cast<int>(a), b);
        if (b == -1) white.push_back(static_cast<int>(a));
    }
    std::vector<bool> touched(walls.size(), false);

    // Partner flaws, one per chosen pair; a is the side that keeps naming its partner b.
    for (const std::pair<int, int>& pair : pairs) {
        if (random.Below(100) >= options.flawPercent) continue;
        int a = pair.first;
        int b = pair.second;
        if (random.Below(2) == 1) std::swap(a, b);
        if (touched[static_cast<size_t>(a)] || touched[static_cast<size_t>(b)]) continue;
        MapWall& wa = walls[static_cast<size_t>(a)];
        MapWall& wb = walls[static_cast<size_t>(b)];
        switch (random.Below(4)) {
            case 0:
                wb.nextWall = -1;
                wb.nextSector = -1;
                counts.partnersOneSided++;
                break;
            case 1: {
                // b names a wall of another pair, which does not name it back.
                size_t pick = static_cast<size_t>(random.Below(static_cast<int>(pairs.size())));
                const std::pair<int, int>& other = pairs[pick];
                int c = other.first != a && other.first != b ? other.first : other.second;
                if (c == a || c == b) break;
                wb.nextWall = static_cast<int16_t>(c);
                wb.nextSector = static_cast<int16_t>(owner(c));
                counts.partnersNamingOther++;
                break;
            }
            case 2: {
                // b starts where a ends no more: its point moves towards its room's middle.
                MapPoint middle = SectorMiddle(level, owner(b));
                wb.x = Toward(wb.x, middle.x);
                wb.y = Toward(wb.y, middle.y);
                counts.pointsDiffer++;
                break;
            }
            default: {
                int sector = random.Below(rooms);
                if (sector == owner(b)) sector = (sector + 1) % rooms;
                if (sector == owner(b)) break;  // a level of one room has no other sector
                wa.nextSector = static_cast<int16_t>(sector);
                counts.foreignSectors++;
                break;
            }
        }
        touched[static_cast<size_t>(a)] = true;
        touched[static_cast<size_t>(b)] = true;
    }

    // Sectors of two walls running there and back: some along a white wall of the grid's
    // boundary (the wall running back is the white wall's partner), some on their own.
    MapSector thin;
    thin.floorTile = DEMO_TILE_FLOOR_PLATES;
    thin.ceilingTile = DEMO_TILE_CEILING;
    MapWall thinWall;
    thinWall.tile = DEMO_TILE_STONE;
    for (int k = 0; k < options.twoWallSectors; k++) {
        bool attached = k % 2 == 0 && !white.empty();
        if (attached) {
            int w = white[static_cast<size_t>(random.Below(static_cast<int>(white.size())))];
            if (touched[static_cast<size_t>(w)]) attached = false;
            if (attached) {
                const MapWall& from = walls[static_cast<size_t>(w)];
                const MapWall& to = walls[static_cast<size_t>(from.nextPoint)];
                MapPoint start{from.x, from.y};
                MapPoint end{to.x, to.y};
                int sector = MapFixture_SectorAdd(&level, thin, {end, start}, {}, thinWall);
                int back = level.sectors[static_cast<size_t>(sector)].firstWall;
                walls[static_cast<size_t>(w)].nextWall = static_cast<int16_t>(back);
                walls[static_cast<size_t>(w)].nextSector = static_cast<int16_t>(sector);
                walls[static_cast<size_t>(back)].nextWall = static_cast<int16_t>(w);
                walls[static_cast<size_t>(back)].nextSector = static_cast<int16_t>(owner(w));
                touched[static_cast<size_t>(w)] = true;
                touched.resize(walls.size(), true);
            }
        }
        if (!attached) {
            // Inside a room, away from its walls.
            MapPoint middle = SectorMiddle(level, random.Below(rooms));
            MapPoint start{middle.x - 64 - 16 * k, middle.y + 96};
            MapPoint end{middle.x + 64, middle.y + 96 + 32 * k};
            MapFixture_SectorAdd(&level, thin, {start, end}, {}, thinWall);
            touched.resize(walls.size(), true);
        }
        counts.twoWallSectors++;
    }

    // Sprites naming sectors past the level's, standing outside every room so that the loader
    // finds no sector for them and keeps the sector they name.
    const int sectors = static_cast<int>(level.sectors.size());
    for (int k = 0; k < options.spritesPast && sectors < 1024; k++) {
        MapSprite sprite;
        sprite.x = -(BIGLEVEL_ROOM_SIZE * 40) - 512 * k;
        sprite.y = -(BIGLEVEL_ROOM_SIZE * 40);
        sprite.tile = DEMO_TILE_LAMP;
        sprite.sector = static_cast<int16_t>(sectors + random.Below(1024 - sectors));
        level.sprites.push_back(sprite);
        counts.spritesPast++;
    }

    // Ranges that overlap: a room's range runs on over the next room's walls, which so belong
    // to both (the loader takes such a level; the walls are read for each range).
    for (int k = 0; k < options.overlapping && k + 1 < rooms; k++) {
        int room = random.Below(rooms - 1);
        MapSector& sector = level.sectors[static_cast<size_t>(room)];
        if (sector.numWalls != BIGLEVEL_WALLS_PER_ROOM) continue;
        sector.numWalls = static_cast<int16_t>(sector.numWalls + level.sectors[static_cast<size_t>(room + 1)].numWalls);
        counts.overlapping++;
    }

    if (options.repairable) {
        for (size_t w = 0; w < walls.size(); w++) {
            if (touched[w] || random.Below(100) >= 3) continue;
            if (walls[w].nextWall != -1) {
                walls[w].nextSector = -1;
            } else {
                walls[w].nextSector = static_cast<int16_t>(random.Below(sectors));
            }
            touched[w] = true;
            counts.halfSet++;
        }
        level.startSector = static_cast<int16_t>(sectors + 3);
        counts.startPast = 1;
    }
    if (out != nullptr) *out = counts;
    return level;
}
