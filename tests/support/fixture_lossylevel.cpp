/*
 * Takes a generated grid of rooms and overwrites the fields of its sectors, walls and sprites with
 * pseudo-random values, leaving wall points and wall links as built. One generator runs through
 * the sectors, then the walls, the sprites and last the level's own fields. Each value therefore
 * depends on the draws before it, and adding, removing or reordering a draw changes what a given
 * seed produces from there on.
 */
#include "support/fixture_lossylevel.h"

#include <limits>

#include "common/fixture_biglevel.h"
#include "support/xorshift.h"

namespace {

// The generator with the draws the level's fields take.
struct LossyRandom : XorShift32 {
    bool Chance(int percent) { return Range(0, 99) < percent; }
    int16_t Word() { return static_cast<int16_t>(Next() & 0xFFFF); }
    int8_t Byte() { return static_cast<int8_t>(Next() & 0xFF); }
    uint8_t UnsignedByte() { return static_cast<uint8_t>(Next() & 0xFF); }
    // A value of the field's type that is not a multiple of `unit` (nor, now and then, an extreme).
    int32_t Off(int32_t low, int32_t high, int32_t unit) {
        int32_t value = Range(low, high);
        // Steps off a multiple by one, downwards only at the top of the range so the result stays
        // within it: with unit 256, 512 becomes 513 and -512 becomes -511. The unit must be at
        // least 2, as every integer is a multiple of 1.
        if (value % unit == 0) value += value < high ? 1 : -1;
        return value;
    }
};

int16_t Tile(LossyRandom* random, const LossyLevelOptions& options) {
    // The tile count must be at least 1 for the range to hold a value. The remaining tenth can be
    // negative or far past the count.
    return random->Chance(90) ? static_cast<int16_t>(random->Range(0, options.tiles - 1)) : random->Word();
}

// The smallest x of a sector's wall points (MAP units).
int32_t SectorWest(const MapLevel& level, const MapSector& sector) {
    // Starts at the maximum so that the first wall replaces it; a sector without walls would
    // return this value.
    int32_t west = std::numeric_limits<int32_t>::max();
    for (int w = sector.firstWall; w < sector.firstWall + sector.numWalls; w++) {
        const int32_t x = level.walls[static_cast<size_t>(w)].x;
        if (x < west) west = x;
    }
    return west;
}

void SectorRandomize(LossyRandom* random, const LossyLevelOptions& options, MapSector* s) {
    // Heights keep the floor below the ceiling, so the level still draws as rooms.
    s->floorZ = random->Chance(3) ? std::numeric_limits<int32_t>::max() - random->Range(0, 255)
                                  : random->Off(-40000, 40000, 256);
    // Smaller z is higher, so the ceiling is the floor's z minus 4000 to 30000. The floor is never
    // below -40000 in value, so the subtraction cannot overflow.
    s->ceilingZ = random->Chance(3) ? std::numeric_limits<int32_t>::min() + random->Range(0, 255)
                                    : s->floorZ - random->Off(4000, 30000, 256);
    s->floorStat = random->Word();
    s->ceilingStat = random->Word();
    // Slopes apply only with bit 1 set; the field is kept either way.
    s->floorSlope = random->Chance(5) ? random->Word() : static_cast<int16_t>(random->Off(-900, 900, 16));
    s->ceilingSlope = random->Chance(5) ? random->Word() : static_cast<int16_t>(random->Off(-900, 900, 16));
    s->floorTile = Tile(random, options);
    s->ceilingTile = Tile(random, options);
    s->floorShade = random->Byte();
    s->ceilingShade = random->Byte();
    s->floorPalette = random->Byte();
    s->ceilingPalette = random->Byte();
    s->floorPanningX = random->UnsignedByte();
    s->floorPanningY = random->UnsignedByte();
    s->ceilingPanningX = random->UnsignedByte();
    s->ceilingPanningY = random->UnsignedByte();
    s->visibility = random->Byte();
    // Starts at 1 so that a filler replaced by zero can be told from the one built here.
    s->filler = static_cast<uint8_t>(random->Range(1, 255));
    s->loTag = random->Word();
    s->hiTag = random->Word();
    s->extra = random->Word();
}

void WallRandomize(LossyRandom* random, const LossyLevelOptions& options, MapWall* w) {
    w->stat = random->Word();
    w->tile = Tile(random, options);
    // A fifth of the walls get -1 outright; Tile can also yield it through its full-range draw.
    w->maskTile = random->Chance(20) ? -1 : Tile(random, options);
    w->shade = random->Byte();
    w->palette = random->Byte();
    w->repeatX = random->UnsignedByte();
    w->repeatY = random->UnsignedByte();
    w->panningX = random->UnsignedByte();
    w->panningY = random->UnsignedByte();
    w->loTag = random->Word();
    w->hiTag = random->Word();
    w->extra = random->Word();
}

// Leaves x, y and sector alone; the caller needs that sector to displace some of the sprites
// afterwards.
void SpriteRandomize(LossyRandom* random, const LossyLevelOptions& options, MapSprite* p) {
    p->z = random->Chance(3) ? static_cast<int32_t>(random->Next()) : random->Off(-40000, 40000, 256);
    p->stat = random->Word();
    // Every orientation value, 3 (both bits) and 0 (face) among them, equally often.
    p->stat = static_cast<int16_t>((p->stat & ~0x30) | (random->Range(0, 3) << 4));
    p->tile = Tile(random, options);
    p->shade = random->Byte();
    p->palette = random->Byte();
    p->clipDistance = random->Byte();
    p->filler = static_cast<uint8_t>(random->Range(1, 255));
    p->repeatX = random->UnsignedByte();
    p->repeatY = random->UnsignedByte();
    p->offsetX = random->Byte();
    p->offsetY = random->Byte();
    p->status = random->Chance(10) ? random->Word() : static_cast<int16_t>(random->Range(0, 1023));
    // A turn is 2048 units, so the full-range draw gives negative angles and angles of several
    // turns.
    p->angle = random->Chance(20) ? random->Word() : static_cast<int16_t>(random->Range(0, 2047));
    p->owner = random->Word();
    p->velocityX = random->Word();
    p->velocityY = random->Word();
    p->velocityZ = random->Word();
    p->loTag = random->Word();
    p->hiTag = random->Word();
    p->extra = random->Word();
}

}  // namespace

MapLevel LossyLevel_Build(const LossyLevelOptions& options) {
    // A xorshift generator started at zero yields only zeros, so seed 0 is replaced and gives the
    // same level as seed 1.
    LossyRandom random{{options.seed != 0 ? options.seed : 1u}};
    MapLevel level = BigLevel_Build(options.rooms, options.spritesPerRoom);
    for (MapSector& s : level.sectors) SectorRandomize(&random, options, &s);
    for (MapWall& w : level.walls) WallRandomize(&random, options, &w);
    for (MapSprite& p : level.sprites) {
        SpriteRandomize(&random, options, &p);
        // Now and then a hair outside the west side of its room, as decals on a wall lie.
        if (random.Chance(25)) {
            // Only x moves, by less than one world unit of 16 MAP units: with the west side at 0
            // it lands between -15 and -1. The sprite still names the room it has just left.
            p.x = SectorWest(level, level.sectors[static_cast<size_t>(p.sector)]) -
                  random.Range(1, LOSSYLEVEL_OUTSIDE_MAX);
        }
    }
    level.version = random.Chance(50) ? 7 : random.Range(0, 100);
    level.startZ = static_cast<int32_t>(random.Next());
    level.startAngle = random.Chance(30) ? random.Word() : static_cast<int16_t>(random.Range(0, 2047));
    level.startSector = random.Chance(20) ? -1 : 0;
    return level;
}
