/*
 * Assembles levels and turns them into file bytes. Geometry is added sector by sector, each taking
 * one unbroken run of walls; linking then finds walls shared between sectors and fills in their
 * links, so it belongs after the last sector is added and before the level is written. The writer
 * copies the records field by field without checking them, which lets deliberately inconsistent
 * levels through. The offset functions and the record writers both depend on the same record
 * sizes.
 */
#include "common/fixture_map.h"

#include <array>
#include <map>

namespace {

// The order of these calls is the file layout and must add up to MAP_SECTOR_BYTES. The two stat
// fields come together, ahead of the separate ceiling and floor groups.
void MapFixture_PutSector(Bytes* out, const MapSector& s) {
    Fixture_PutI16(out, s.firstWall);
    Fixture_PutI16(out, s.numWalls);
    Fixture_PutI32(out, s.ceilingZ);
    Fixture_PutI32(out, s.floorZ);
    Fixture_PutI16(out, s.ceilingStat);
    Fixture_PutI16(out, s.floorStat);
    Fixture_PutI16(out, s.ceilingTile);
    Fixture_PutI16(out, s.ceilingSlope);
    Fixture_PutU8(out, static_cast<uint8_t>(s.ceilingShade));
    Fixture_PutU8(out, static_cast<uint8_t>(s.ceilingPalette));
    Fixture_PutU8(out, s.ceilingPanningX);
    Fixture_PutU8(out, s.ceilingPanningY);
    Fixture_PutI16(out, s.floorTile);
    Fixture_PutI16(out, s.floorSlope);
    Fixture_PutU8(out, static_cast<uint8_t>(s.floorShade));
    Fixture_PutU8(out, static_cast<uint8_t>(s.floorPalette));
    Fixture_PutU8(out, s.floorPanningX);
    Fixture_PutU8(out, s.floorPanningY);
    Fixture_PutU8(out, static_cast<uint8_t>(s.visibility));
    Fixture_PutU8(out, s.filler);
    Fixture_PutI16(out, s.loTag);
    Fixture_PutI16(out, s.hiTag);
    Fixture_PutI16(out, s.extra);
}

// Adds up to MAP_WALL_BYTES: 8 for the point, 12 for six 16-bit fields, 6 single bytes and 6 for
// the tags and extra.
void MapFixture_PutWall(Bytes* out, const MapWall& w) {
    Fixture_PutI32(out, w.x);
    Fixture_PutI32(out, w.y);
    Fixture_PutI16(out, w.nextPoint);
    Fixture_PutI16(out, w.nextWall);
    Fixture_PutI16(out, w.nextSector);
    Fixture_PutI16(out, w.stat);
    Fixture_PutI16(out, w.tile);
    Fixture_PutI16(out, w.maskTile);
    Fixture_PutU8(out, static_cast<uint8_t>(w.shade));
    Fixture_PutU8(out, static_cast<uint8_t>(w.palette));
    Fixture_PutU8(out, w.repeatX);
    Fixture_PutU8(out, w.repeatY);
    Fixture_PutU8(out, w.panningX);
    Fixture_PutU8(out, w.panningY);
    Fixture_PutI16(out, w.loTag);
    Fixture_PutI16(out, w.hiTag);
    Fixture_PutI16(out, w.extra);
}

// Adds up to MAP_SPRITE_BYTES: 12 for the position, 4 for stat and tile, 8 single bytes and ten
// 16-bit fields.
void MapFixture_PutSprite(Bytes* out, const MapSprite& s) {
    Fixture_PutI32(out, s.x);
    Fixture_PutI32(out, s.y);
    Fixture_PutI32(out, s.z);
    Fixture_PutI16(out, s.stat);
    Fixture_PutI16(out, s.tile);
    Fixture_PutU8(out, static_cast<uint8_t>(s.shade));
    Fixture_PutU8(out, static_cast<uint8_t>(s.palette));
    Fixture_PutU8(out, static_cast<uint8_t>(s.clipDistance));
    Fixture_PutU8(out, s.filler);
    Fixture_PutU8(out, s.repeatX);
    Fixture_PutU8(out, s.repeatY);
    Fixture_PutU8(out, static_cast<uint8_t>(s.offsetX));
    Fixture_PutU8(out, static_cast<uint8_t>(s.offsetY));
    Fixture_PutI16(out, s.sector);
    Fixture_PutI16(out, s.status);
    Fixture_PutI16(out, s.angle);
    Fixture_PutI16(out, s.owner);
    Fixture_PutI16(out, s.velocityX);
    Fixture_PutI16(out, s.velocityY);
    Fixture_PutI16(out, s.velocityZ);
    Fixture_PutI16(out, s.loTag);
    Fixture_PutI16(out, s.hiTag);
    Fixture_PutI16(out, s.extra);
}

int16_t MapFixture_Count(int32_t declared, size_t records) {
    // Only a negative value means "use the real number"; a declared 0 is written as 0 even when
    // records follow.
    return static_cast<int16_t>(declared >= 0 ? declared : static_cast<int32_t>(records));
}

}  // namespace

Bytes MapFixture_Build(const MapLevel& level) {
    Bytes out;
    Fixture_PutI32(&out, level.version);
    Fixture_PutI32(&out, level.startX);
    Fixture_PutI32(&out, level.startY);
    Fixture_PutI32(&out, level.startZ);
    Fixture_PutI16(&out, level.startAngle);
    Fixture_PutI16(&out, level.startSector);
    // Each count sits directly before its own records, so there is no table of counts in the
    // header.
    Fixture_PutI16(&out, MapFixture_Count(level.sectorCount, level.sectors.size()));
    for (const MapSector& sector : level.sectors) {
        MapFixture_PutSector(&out, sector);
    }
    Fixture_PutI16(&out, MapFixture_Count(level.wallCount, level.walls.size()));
    for (const MapWall& wall : level.walls) {
        MapFixture_PutWall(&out, wall);
    }
    Fixture_PutI16(&out, MapFixture_Count(level.spriteCount, level.sprites.size()));
    for (const MapSprite& sprite : level.sprites) {
        MapFixture_PutSprite(&out, sprite);
    }
    return out;
}

size_t MapFixture_SectorOffset(const MapLevel&, size_t index) {
    // Only the sector count lies between the header and the sectors, so the level itself is not
    // needed.
    return MAP_HEADER_BYTES + 2 + MAP_SECTOR_BYTES * index;
}

size_t MapFixture_WallOffset(const MapLevel& level, size_t index) {
    // The 4 covers the sector and wall counts. Real list sizes are used, not declared counts: with
    // one sector, wall 0 is at 20 + 4 + 40 = 64.
    return MAP_HEADER_BYTES + 4 + MAP_SECTOR_BYTES * level.sectors.size() + MAP_WALL_BYTES * index;
}

size_t MapFixture_SpriteOffset(const MapLevel& level, size_t index) {
    // The 6 covers the three counts. With one sector and four walls, sprite 0 is at 20 + 6 + 40 +
    // 128 = 194.
    return MAP_HEADER_BYTES + 6 + MAP_SECTOR_BYTES * level.sectors.size() + MAP_WALL_BYTES * level.walls.size() +
           MAP_SPRITE_BYTES * index;
}

int MapFixture_SectorAdd(MapLevel* level, const MapSector& sector, const std::vector<MapPoint>& outer,
                         const std::vector<std::vector<MapPoint>>& holes, const MapWall& wallTemplate) {
    MapSector added = sector;
    // The sector's walls start where the list ends now, so this must be read before the loops are
    // added.
    added.firstWall = static_cast<int16_t>(level->walls.size());
    std::vector<const std::vector<MapPoint>*> loops;
    loops.push_back(&outer);
    for (const std::vector<MapPoint>& hole : holes) {
        loops.push_back(&hole);
    }
    for (const std::vector<MapPoint>* loop : loops) {
        int first = static_cast<int>(level->walls.size());
        int count = static_cast<int>(loop->size());
        for (int i = 0; i < count; i++) {
            MapWall wall = wallTemplate;
            wall.x = (*loop)[static_cast<size_t>(i)].x;
            wall.y = (*loop)[static_cast<size_t>(i)].y;
            // Indices count from the start of the level's wall list, and each loop closes on
            // itself. A square added after 8 walls chains 8, 9, 10, 11 and back to 8; a triangular
            // hole after it chains 12, 13, 14 and back to 12.
            wall.nextPoint = static_cast<int16_t>(i + 1 < count ? first + i + 1 : first);
            // Links copied from the template are cleared, because linking skips walls that already
            // have a partner.
            wall.nextWall = -1;
            wall.nextSector = -1;
            level->walls.push_back(wall);
        }
    }
    // Counts the outer loop and the holes together, as they form one run.
    added.numWalls = static_cast<int16_t>(level->walls.size() - static_cast<size_t>(added.firstWall));
    level->sectors.push_back(added);
    return static_cast<int>(level->sectors.size()) - 1;
}

int MapFixture_WallSector(const MapLevel& level, int wall) {
    int found = -1;
    // Stops at the first sector whose range fits. A sector without walls matches nothing.
    for (size_t s = 0; s < level.sectors.size() && found < 0; s++) {
        int first = level.sectors[s].firstWall;
        if (wall >= first && wall < first + level.sectors[s].numWalls) {
            found = static_cast<int>(s);
        }
    }
    return found;
}

int MapFixture_RedWallsLink(MapLevel* level) {
    int pairs = 0;
    std::vector<MapWall>& walls = level->walls;
    // Records the sector of each wall once, which saves a search per wall; -1 marks walls outside
    // the sector ranges.
    std::vector<int> owner(walls.size(), -1);
    for (size_t s = 0; s < level->sectors.size(); s++) {
        for (int i = 0; i < level->sectors[s].numWalls; i++) {
            size_t w = static_cast<size_t>(level->sectors[s].firstWall + i);
            // Skips the part of a range that runs outside the wall list; a negative index becomes
            // a huge size_t and fails here too. Where ranges overlap, the later sector wins.
            if (w < owner.size()) {
                owner[w] = static_cast<int>(s);
            }
        }
    }
    // Directed segments (start, end) of the walls that lie in a sector and have a valid next point.
    typedef std::array<int32_t, 4> Segment;
    // A multimap, because several walls may run over the same two points in the same direction.
    std::multimap<Segment, size_t> open;
    for (size_t w = 0; w < walls.size(); w++) {
        size_t next = static_cast<size_t>(walls[w].nextPoint);
        // A nextPoint of -1 turns into a huge number in the cast, so such walls are left out
        // before their end point is read.
        if (owner[w] >= 0 && walls[w].nextPoint >= 0 && next < walls.size()) {
            open.emplace(Segment{walls[w].x, walls[w].y, walls[next].x, walls[next].y}, w);
        }
    }
    for (size_t a = 0; a < walls.size(); a++) {
        size_t next = static_cast<size_t>(walls[a].nextPoint);
        // Walls linked earlier, in this call or before it, are passed over. This counts each pair
        // once and lets a second call add only new pairs.
        if (owner[a] < 0 || walls[a].nextWall >= 0 || walls[a].nextPoint < 0 || next >= walls.size()) {
            continue;
        }
        // Looks up the same segment with its ends swapped: a wall from (0, 0) to (1024, 0) seeks
        // one from (1024, 0) to (0, 0).
        auto range = open.equal_range(Segment{walls[next].x, walls[next].y, walls[a].x, walls[a].y});
        for (auto it = range.first; it != range.second; ++it) {
            size_t b = it->second;
            // Entries stay in the map after linking, so a candidate may already be taken. Equal
            // keys keep insertion order, so the lowest free wall of another sector is chosen.
            if (walls[b].nextWall < 0 && owner[b] != owner[a]) {
                walls[a].nextWall = static_cast<int16_t>(b);
                walls[a].nextSector = static_cast<int16_t>(owner[b]);
                walls[b].nextWall = static_cast<int16_t>(a);
                walls[b].nextSector = static_cast<int16_t>(owner[a]);
                pairs++;
                break;
            }
        }
    }
    return pairs;
}

int64_t MapFixture_PolygonArea2(const std::vector<MapPoint>& points) {
    int64_t sum = 0;
    for (size_t i = 0; i < points.size(); i++) {
        const MapPoint& p = points[i];
        // The modulo closes the polygon from the last point to the first; an empty list never
        // reaches it and gives 0.
        const MapPoint& q = points[(i + 1) % points.size()];
        // Widened to 64 bits before multiplying, as products of map coordinates can exceed 32
        // bits. The square (0, 0), (2, 0), (2, 2), (0, 2) sums to 0 + 4 + 4 + 0 = 8, twice its
        // area.
        sum += static_cast<int64_t>(p.x) * q.y - static_cast<int64_t>(q.x) * p.y;
    }
    return sum;
}

int64_t MapFixture_LoopArea2(const MapLevel& level, int wall) {
    std::vector<MapPoint> points;
    int w = wall;
    // Bounds the walk: a chain that runs into a cycle without returning to the starting wall would
    // otherwise go on forever.
    size_t guard = 0;
    do {
        // The first wall is read before the loop's test, so the caller must pass a valid index. If
        // the chain breaks off, the points gathered so far are closed back to the start.
        points.push_back(MapPoint{level.walls[static_cast<size_t>(w)].x, level.walls[static_cast<size_t>(w)].y});
        w = level.walls[static_cast<size_t>(w)].nextPoint;
        guard++;
    } while (w != wall && w >= 0 && static_cast<size_t>(w) < level.walls.size() && guard <= level.walls.size());
    return MapFixture_PolygonArea2(points);
}
