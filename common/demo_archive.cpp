/*
 * Builds a complete demo archive in memory: a palette with remap tables, two tile files and two
 * levels. Tiles are painted pixel by pixel from arithmetic rules, with hash noise in place of a
 * random source, so the texture of a tile repeats from run to run. The first level is laid out on
 * a coarse grid: sectors are added, their shared walls are linked, and then single walls are
 * looked up by corner and restyled before the sprites go in. Order carries meaning throughout,
 * since a tile's place in its vector is its tile number and a sector's place is its Demo1Sector
 * value. The last functions turn these parts into named members and pack them.
 */
#include "common/demo_archive.h"

#include <cmath>
#include <cstdlib>

#include "common/demo_tiles.h"
#include "common/fixture_biglevel.h"

namespace {

// ---- Palette ramps (see PaletteFixture_Ramps): ramp r, step 0 (dark) .. 15 (bright) ----
enum Ramp {
    // A ramp's value times 16 is its first palette index, so RAMP_TEAL covers 176 to 191. The
    // values are positions in the palette and can't be renumbered freely.
    RAMP_GREY = 0,
    RAMP_RED = 1,
    RAMP_GREEN = 2,
    RAMP_BLUE = 3,
    RAMP_BROWN = 4,
    RAMP_ORANGE = 5,
    RAMP_YELLOW = 6,
    RAMP_CYAN = 7,
    RAMP_PURPLE = 8,
    RAMP_PINK = 9,
    RAMP_TEAL = 11,
    RAMP_SKY = 12,
    RAMP_STONE = 13,
    RAMP_DARK_GREEN = 14,
    RAMP_SAND = 15,
};

// The same index as ramp 15, step 15, since 15 * 16 + 15 = 255. No drawn colour may land on it, or
// the pixel becomes a hole.
constexpr uint8_t TRANSPARENT = 255;
constexpr double PI = 3.14159265358979323846;

// Clamping lets the rules add noise or gradients to a step without spilling into the next ramp:
// Colour(RAMP_SAND, 20) gives 15 * 16 + 14 = 254, and a negative step gives the ramp's darkest
// entry.
uint8_t Colour(int ramp, int step) {
    int top = ramp == RAMP_SAND ? 14 : 15;  // the sand ramp's last entry is the transparent index
    int clamped = step < 0 ? 0 : (step > top ? top : step);
    return static_cast<uint8_t>(ramp * 16 + clamped);
}

// Small deterministic hash noise, 0 .. 255.
int Noise(int x, int y, int seed) {
    // The mixing is done in unsigned arithmetic because the products overflow on purpose: unsigned
    // values wrap, while signed overflow would be undefined. The seed keeps rules that sample the
    // same pixel from sharing a pattern.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<int>((h ^ (h >> 16)) & 0xFFu);
}

typedef uint8_t (*PixelRule)(int x, int y, int width, int height);

// The rule decides every pixel, including the see-through ones, so the fill value 0 never
// survives.
ArtTile Tile_Make(int width, int height, PixelRule rule) {
    ArtTile tile = ArtFixture_Tile(width, height, 0);
    for (int x = 0; x < width; x++) {
        for (int y = 0; y < height; y++) {
            ArtFixture_PixelSet(&tile, x, y, rule(x, y, width, height));
        }
    }
    return tile;
}

// Courses are 8 pixels high and odd ones shift by half a brick. The mortar is the last row and
// column of each brick: at (7, 8) the row is 1, shifted is 15, and the pixel is grey. Noise taken
// per brick tints a brick as a whole, and noise per pixel roughens it.
uint8_t Rule_Bricks(int x, int y, int, int) {
    int row = y / 8;
    int shifted = x + (row % 2) * 8;
    int brick = shifted / 16;
    if (y % 8 == 7 || shifted % 16 == 15) {
        return Colour(RAMP_GREY, 6 + Noise(x, y, 1) % 2);
    }
    return Colour(RAMP_RED, 7 + Noise(brick, row, 2) % 3 + Noise(x, y, 3) % 3);
}

// Blocks of 32 by 16 with the joint on their first row and column. The two noises add up to 5 at
// most, so the face stays within steps 6 to 11, clear of the joint's 3.
uint8_t Rule_Stone(int x, int y, int, int) {
    int row = y / 16;
    int shifted = x + (row % 2) * 16;
    if (y % 16 == 0 || shifted % 32 == 0) {
        return Colour(RAMP_STONE, 3);
    }
    return Colour(RAMP_STONE, 6 + Noise(shifted / 32, row, 4) % 3 + Noise(x, y, 5) % 4);
}

// The light top and left edges are tested before the dark bottom and right ones, so the two
// corners where they meet come out light.
uint8_t Rule_Metal(int x, int y, int, int) {
    int cx = x % 32;
    int cy = y % 32;
    if (cx == 0 || cy == 0) {
        return Colour(RAMP_GREY, 12);
    }
    if (cx == 31 || cy == 31) {
        return Colour(RAMP_GREY, 4);
    }
    // Measures from the nearest rivet centre, 4 or 27 on each axis, which is 4 pixels in from
    // either edge of the 32-pixel plate. A squared distance of at most 2 makes each rivet a 3 by 3
    // square.
    int rx = cx < 16 ? cx - 4 : cx - 27;
    int ry = cy < 16 ? cy - 4 : cy - 27;
    if (rx * rx + ry * ry <= 2) {
        return Colour(RAMP_GREY, 3);
    }
    return Colour(RAMP_BLUE, 8 + Noise(x, y, 6) % 2);
}

uint8_t Rule_Wood(int x, int y, int, int) {
    int plank = x / 16;
    if (x % 16 == 0) {
        return Colour(RAMP_BROWN, 3);
    }
    // The grain runs in bands 3 pixels high, moved 7 pixels from plank to plank so that they don't
    // line up across the joints.
    return Colour(RAMP_BROWN, 8 + ((y + plank * 7) / 3 + Noise(plank, y / 5, 7)) % 3 + Noise(x, y, 8) % 2);
}

uint8_t Rule_FloorPlates(int x, int y, int, int) {
    int cx = x % 32;
    int cy = y % 32;
    if (cx == 0 || cy == 0) {
        return Colour(RAMP_GREY, 3);
    }
    int checker = ((x / 32) + (y / 32)) % 2;
    // Distance counted along the axes gives diamonds instead of circles. Within a plate it runs
    // from 0 to 30, so the lighter outlines fall at 0, 8, 16 and 24.
    int diamond = std::abs(cx - 16) + std::abs(cy - 16);
    return Colour(RAMP_GREY, (checker ? 9 : 7) + (diamond % 8 == 0 ? 2 : 0));
}

uint8_t Rule_Ceiling(int x, int y, int, int) {
    int cx = x % 32;
    int cy = y % 32;
    if (cx <= 1 || cy <= 1) {
        return Colour(RAMP_SAND, 5);
    }
    return Colour(RAMP_SAND, 11 + Noise(x, y, 9) % 2);
}

uint8_t Rule_Grass(int x, int y, int, int) {
    int n = Noise(x, y, 10);
    // One noise value picks both the ramp and the step: 24 of its 256 values, about one pixel in
    // eleven, become bright blades.
    return n < 24 ? Colour(RAMP_GREEN, 9 + n % 4) : Colour(RAMP_DARK_GREEN, 6 + n % 6);
}

uint8_t Rule_Banner(int x, int y, int width, int height) {
    if (x < 2 || y < 2 || x >= width - 2 || y >= height - 2) {
        return Colour(RAMP_YELLOW, 13);
    }
    return ((x + y) / 6) % 2 ? Colour(RAMP_PURPLE, 9) : Colour(RAMP_PURPLE, 12);
}

uint8_t Rule_Mural(int x, int y, int width, int height) {
    double dx = x - width / 2.0;
    double dy = y - height / 2.0;
    // Rings are 20 pixels wide and the first six are painted, a disc of radius 120 that fits
    // within the tile's half width of 150. Odd rings are orange and even ones yellow, each darker
    // than the last of its colour.
    int ring = static_cast<int>(std::sqrt(dx * dx + dy * dy)) / 20;
    if (ring < 6) {
        return ring % 2 ? Colour(RAMP_ORANGE, 12 - ring) : Colour(RAMP_YELLOW, 14 - ring);
    }
    return Colour(RAMP_TEAL, 4 + y * 10 / height);
}

uint8_t Rule_Grate(int x, int y, int, int) {
    if (x % 16 < 4 || y % 16 < 4) {
        // The second pixel of each 4-pixel bar is lit, which makes the bar look round. The 12 by
        // 12 openings between bars are transparent.
        return Colour(RAMP_GREY, 5 + (x % 16 == 1 || y % 16 == 1 ? 5 : 0));
    }
    return TRANSPARENT;
}

// The frame covers the left, top and right edges but not the bottom, where the wood runs down to
// the floor. The handle has to be tested before the wood that surrounds it; on the 48 by 80 tile
// it fills columns and rows 38 to 41.
uint8_t Rule_Door(int x, int y, int width, int height) {
    if (x < 3 || y < 3 || x >= width - 3) {
        return Colour(RAMP_GREY, 8);
    }
    if (x >= width - 10 && x < width - 6 && y >= height / 2 - 2 && y < height / 2 + 2) {
        return Colour(RAMP_YELLOW, 14);
    }
    return Rule_Wood(x, y, width, height);
}

// The tests run front to back: the bulb hides the top of the post, and the post hides the middle
// of the foot. The bulb fades from step 15 at its centre to 11 at its rim.
uint8_t Rule_Lamp(int x, int y, int, int height) {
    int dx = x - 16;
    int dy = y - 10;
    if (dx * dx + dy * dy <= 64) {
        return Colour(RAMP_YELLOW, 15 - (dx * dx + dy * dy) / 16);
    }
    if (y >= 16 && x >= 14 && x <= 17) {
        return Colour(RAMP_GREY, 8);
    }
    if (y >= height - 4 && x >= 10 && x <= 21) {
        return Colour(RAMP_GREY, 5);
    }
    return TRANSPARENT;
}

uint8_t Rule_Barrel(int x, int y, int, int height) {
    int dx = std::abs(2 * x - 31);  // 1 .. 31, distance from the middle in half pixels
    // The top and bottom three rows are two pixels narrower on each side, which rounds the
    // barrel's corners.
    int rim = y < 3 || y >= height - 3;
    if (x < 4 || x > 27 || (rim && (x < 6 || x > 25))) {
        return TRANSPARENT;
    }
    if (y == 6 || y == 20 || y == 33) {
        return Colour(RAMP_GREY, 9);
    }
    return Colour(RAMP_ORANGE, 12 - dx / 5);
}

// The crown, radius 30 around (32, 48), reaches down to row 78 and is tested first, so it covers
// the top of the trunk that starts at row 72. Halving the coordinates gives leaves in clumps of 2
// by 2 pixels.
uint8_t Rule_Tree(int x, int y, int, int) {
    int dx = x - 32;
    int dy = y - 48;
    if (dx * dx + dy * dy <= 900) {
        return Colour(RAMP_GREEN, 6 + Noise(x / 2, y / 2, 11) % 7);
    }
    if (y >= 72 && x >= 28 && x <= 35) {
        return Colour(RAMP_BROWN, 6 + Noise(x, y, 12) % 3);
    }
    return TRANSPARENT;
}

uint8_t Rule_Mat(int x, int y, int, int) {
    int dx = x - 32;
    int dy = y - 32;
    int r2 = dx * dx + dy * dy;
    if (r2 > 900) {
        return TRANSPARENT;
    }
    return (static_cast<int>(std::sqrt(static_cast<double>(r2))) / 5) % 2 ? Colour(RAMP_RED, 10) : Colour(RAMP_YELLOW, 12);
}

uint8_t Rule_Poster(int x, int y, int width, int height) {
    if (x < 3 || y < 3 || x >= width - 3 || y >= height - 3) {
        return Colour(RAMP_SKY, 10);
    }
    // Adding 64 keeps the sum positive: inside the border of a 48-pixel tile, x - y goes down to
    // -41. Division rounds towards zero, so negative values would make the stripe around zero
    // nearly twice as wide.
    return ((x - y + 64) / 5) % 2 ? Colour(RAMP_PINK, 12) : Colour(RAMP_PINK, 6);
}

// The bright bar is 4 rows high and drops 8 rows a frame. Frame 3 fills rows 28 to 31, the last
// that fit in the 32-row tile.
ArtTile Tile_Screen(int frame) {
    ArtTile tile = ArtFixture_Tile(32, 32, Colour(RAMP_CYAN, 3));
    for (int x = 0; x < 32; x++) {
        for (int y = 4 + frame * 8; y < 8 + frame * 8; y++) {
            ArtFixture_PixelSet(&tile, x, y, Colour(RAMP_CYAN, 14));
        }
    }
    return tile;
}

ArtTile Tile_Pulse(int frame) {
    ArtTile tile = ArtFixture_Tile(32, 32, TRANSPARENT);
    // Radii grow 4, 8, 12, 16 for frames 0 to 3, and 16 already reaches the tile's edge. The disc
    // darkens by two steps a frame as it grows.
    int radius = 4 + 4 * frame;
    for (int x = 0; x < 32; x++) {
        for (int y = 0; y < 32; y++) {
            int dx = x - 16;
            int dy = y - 16;
            if (dx * dx + dy * dy <= radius * radius) {
                ArtFixture_PixelSet(&tile, x, y, Colour(RAMP_PINK, 15 - frame * 2));
            }
        }
    }
    return tile;
}

// Panels of a continuous panorama: mountains and clouds whose shapes wrap around 8 panels.
ArtTile Tile_Sky(int panel) {
    const int size = 128;
    const double around = size * DEMO_SKY_PANELS;
    ArtTile tile = ArtFixture_Tile(size, size, 0);
    for (int x = 0; x < size; x++) {
        // The column within the whole panorama, not the panel, so neighbouring panels continue
        // each other's curves.
        double X = panel * size + x;
        // The waves make 3 and 11 whole turns around the panorama, so the last panel's right edge
        // meets the first one's left. A fractional count would leave a step there. The ridge stays
        // between rows 71 and 113, below the clouds, which end at row 59.
        double ridge = 92 + 14 * std::sin(X * 2 * PI * 3 / around) + 7 * std::sin(X * 2 * PI * 11 / around);
        for (int y = 0; y < size; y++) {
            uint8_t c = Colour(RAMP_SKY, 5 + y * 9 / size);
            double cloud = std::sin(X * 2 * PI * 5 / around) * std::sin(y * PI / 40.0);
            if (y < 60 && cloud > 0.75) {
                c = Colour(RAMP_GREY, 14);
            }
            if (y > ridge) {
                c = Colour(RAMP_STONE, 5 + Noise(static_cast<int>(X), y, 13) % 3);
            }
            ArtFixture_PixelSet(&tile, x, y, c);
        }
    }
    return tile;
}

// ---- DEMO1 plan: points in quarters of a 1024-unit block (256 MAP units, 16 world units) ----
constexpr int32_t QUARTER = 256;

// Z grows downwards with 256 to a world unit: a floor 32 units up is -8192, and one 32 units down
// is 8192.
int32_t Height(int worldUnits) {
    return -worldUnits * 256;
}

std::vector<MapPoint> Loop(std::initializer_list<MapPoint> quarters) {
    std::vector<MapPoint> points;
    for (const MapPoint& q : quarters) {
        points.push_back(MapPoint{q.x * QUARTER, q.y * QUARTER});
    }
    return points;
}

// Heights are world units, and one shade serves both floor and ceiling. Slopes, sky and palettes
// are set by the caller on the returned sector before it is added.
MapSector Room(int floor, int ceiling, int floorTile, int ceilingTile, int shade) {
    MapSector sector;
    sector.floorZ = Height(floor);
    sector.ceilingZ = Height(ceiling);
    sector.floorTile = static_cast<int16_t>(floorTile);
    sector.ceilingTile = static_cast<int16_t>(ceilingTile);
    sector.floorShade = static_cast<int8_t>(shade);
    sector.ceilingShade = static_cast<int8_t>(shade);
    return sector;
}

MapWall Walls(int tile, int shade, int palette) {
    MapWall wall;
    wall.tile = static_cast<int16_t>(tile);
    wall.shade = static_cast<int8_t>(shade);
    wall.palette = static_cast<int8_t>(palette);
    return wall;
}

// Position is in quarter points but height is in world units. The height is absolute, not above
// the sector's floor, so it has to follow when a floor is moved.
MapSprite Sprite(int sector, int qx, int qy, int heightUnits, int tile, int stat) {
    MapSprite sprite;
    sprite.x = qx * QUARTER;
    sprite.y = qy * QUARTER;
    sprite.z = Height(heightUnits);
    sprite.sector = static_cast<int16_t>(sector);
    sprite.tile = static_cast<int16_t>(tile);
    sprite.stat = static_cast<int16_t>(stat);
    return sprite;
}

// The wall of sector whose segment starts at quarter point (qx, qy); -1 when there is none.
int WallFrom(const MapLevel& level, int sector, int qx, int qy) {
    int found = -1;
    const MapSector& s = level.sectors[static_cast<size_t>(sector)];
    // The search keeps to one sector because neighbours share corners, and the same point can
    // start a wall in each of them.
    for (int w = s.firstWall; w < s.firstWall + s.numWalls && found < 0; w++) {
        if (level.walls[static_cast<size_t>(w)].x == qx * QUARTER && level.walls[static_cast<size_t>(w)].y == qy * QUARTER) {
            found = w;
        }
    }
    return found;
}

// These bits are read per kind of record, so values repeat: 0x10 is WALL_MASKING on a wall and
// SPRITE_WALL on a sprite.
constexpr int16_t STAT_BLOCKING = 0x1;
constexpr int16_t WALL_MASKING = 0x10;
constexpr int16_t WALL_ONE_WAY = 0x20;
constexpr int16_t WALL_TRANSLUCENT = 0x80;
constexpr int16_t SURFACE_PARALLAX = 0x1;
constexpr int16_t SURFACE_SLOPED = 0x2;
constexpr int16_t SPRITE_TRANSLUCENT = 0x2;
constexpr int16_t SPRITE_WALL = 0x10;
constexpr int16_t SPRITE_FLOOR = 0x20;

// The values are the order in which DemoArchive_Level1 adds its sectors. Inserting or moving a
// sector there means renumbering here, or sprites and wall details end up in the wrong room.
enum Demo1Sector {
    HALL = 0,
    STEP1 = 1,  // STEP1 .. STEP1 + 3
    GALLERY_WEST = 5,
    GALLERY_EAST = 6,
    TUNNEL = 7,
    SHED = 8,
    COURTYARD = 9,
    PLATFORM = 10,
    RAMP = 11,
    ALCOVE = 12,
};

}  // namespace

// The order of the pushes sets the tile numbers, which the DEMO_TILE constants have to match. The
// sixteen still tiles take 0 to 15, and the screen's frames start at 16.
std::vector<ArtTile> DemoArchive_Tiles() {
    std::vector<ArtTile> tiles;
    tiles.push_back(Tile_Make(64, 64, Rule_Bricks));
    tiles.push_back(Tile_Make(64, 64, Rule_Stone));
    tiles.push_back(Tile_Make(64, 64, Rule_Metal));
    tiles.push_back(Tile_Make(64, 64, Rule_Wood));
    tiles.push_back(Tile_Make(64, 64, Rule_FloorPlates));
    tiles.push_back(Tile_Make(64, 64, Rule_Ceiling));
    tiles.push_back(Tile_Make(64, 64, Rule_Grass));
    tiles.push_back(Tile_Make(100, 30, Rule_Banner));
    tiles.push_back(Tile_Make(300, 512, Rule_Mural));
    tiles.push_back(Tile_Make(64, 64, Rule_Grate));
    tiles.push_back(Tile_Make(48, 80, Rule_Door));
    tiles.push_back(Tile_Make(32, 64, Rule_Lamp));
    tiles.push_back(Tile_Make(32, 40, Rule_Barrel));
    tiles.push_back(Tile_Make(64, 128, Rule_Tree));
    tiles.push_back(Tile_Make(64, 64, Rule_Mat));
    tiles.push_back(Tile_Make(48, 48, Rule_Poster));
    // DEMO_ANIMATION_FRAMES is the number of the last frame, not a count, so each animation takes
    // one tile more than its value.
    for (int frame = 0; frame <= DEMO_ANIMATION_FRAMES; frame++) {
        tiles.push_back(Tile_Screen(frame));
    }
    for (int frame = 0; frame <= DEMO_ANIMATION_FRAMES; frame++) {
        tiles.push_back(Tile_Pulse(frame));
    }
    tiles[DEMO_TILE_SCREEN].animation = ArtFixture_AnimationWord(DEMO_ANIMATION_FRAMES, 2, 4);  // forward
    tiles[DEMO_TILE_PULSE].animation = ArtFixture_AnimationWord(DEMO_ANIMATION_FRAMES, 1, 3);   // oscillating
    for (int panel = 0; panel < DEMO_SKY_PANELS; panel++) {
        tiles.push_back(Tile_Sky(panel));
    }
    return tiles;
}

std::vector<RemapTable> DemoArchive_Remaps() {
    std::vector<RemapTable> remaps(4, PaletteFixture_Identity());
    // Index 255 stays itself in every table: it is the transparent index.
    for (int i = 0; i < 255; i++) {
        // For index 37, ramp 2 step 5, table 1 gives blue 53, table 2 gives 34, the same ramp at
        // half the step, and table 3 gives grey 5. Table 0 stays the identity.
        int step = i % 16;
        remaps[1][static_cast<size_t>(i)] = Colour(RAMP_BLUE, step);    // everything in blues
        remaps[2][static_cast<size_t>(i)] = Colour(i / 16, step / 2);   // darker
        remaps[3][static_cast<size_t>(i)] = Colour(RAMP_GREY, step);    // greys
    }
    return remaps;
}

// Rooms meet along whole walls, so a long side gets extra corners wherever an opening begins or
// ends: the hall's (4, 0) to (12, 0) is the alcove's (12, 0) to (4, 0) run the other way. Moving a
// corner means moving it in each room that shares it.
MapLevel DemoArchive_Level1() {
    MapLevel level;
    // Hall: the start room, with a pillar (a hole) and openings to the alcove, the steps and the ramp.
    MapFixture_SectorAdd(&level, Room(0, 128, DEMO_TILE_FLOOR_PLATES, DEMO_TILE_CEILING, 0),
                         Loop({{0, 0}, {4, 0}, {12, 0}, {16, 0}, {16, 6}, {16, 10}, {16, 16}, {10, 16}, {6, 16}, {0, 16}}),
                         {Loop({{9, 11}, {9, 13}, {11, 13}, {11, 11}})}, Walls(DEMO_TILE_BRICKS, 0, 0));
    // Four steps of 8 units up to the gallery: each one a walker can climb.
    for (int k = 1; k <= 4; k++) {
        // Each step is two quarters, 32 units, deep. The first spans 16 to 18 and the fourth 22 to
        // 24, at height 32, level with the gallery that starts there.
        int x0 = 16 + 2 * (k - 1);
        int x1 = 16 + 2 * k;
        MapFixture_SectorAdd(&level, Room(8 * k, 128, DEMO_TILE_STONE, DEMO_TILE_CEILING, 2),
                             Loop({{x0, 6}, {x1, 6}, {x1, 10}, {x0, 10}}), {}, Walls(DEMO_TILE_STONE, 2, 0));
    }
    // Gallery, west and east halves; between them a translucent grate over the north part.
    MapFixture_SectorAdd(&level, Room(32, 160, DEMO_TILE_WOOD, DEMO_TILE_CEILING, -8),
                         Loop({{24, 0}, {30, 0}, {30, 6}, {30, 16}, {24, 16}, {24, 10}, {24, 6}}), {},
                         Walls(DEMO_TILE_METAL, -8, 0));
    MapSector galleryEast = Room(32, 160, DEMO_TILE_WOOD, DEMO_TILE_CEILING, -4);
    galleryEast.floorPalette = 1;
    galleryEast.ceilingStat = SURFACE_SLOPED;
    galleryEast.ceilingSlope = 32 * 16;  // ceiling falls from 160 at the north wall to 128 at the south wall
    MapFixture_SectorAdd(&level, galleryEast, Loop({{30, 0}, {36, 0}, {36, 16}, {32, 16}, {30, 16}, {30, 6}}), {},
                         Walls(DEMO_TILE_METAL, -4, 0));
    // Tunnel down to the shed: sloped floor and sloped ceiling, about 64 units down over 192.
    MapSector tunnel = Room(32, 128, DEMO_TILE_STONE, DEMO_TILE_STONE, 12);
    // The height given to Room holds along the loop's first wall, here the north one, and the
    // slope falls away from it. Starting the loop at another corner would tilt the tunnel another
    // way.
    tunnel.floorStat = SURFACE_SLOPED;
    // A slope of 4096 drops one unit per unit of run. Here 1360 / 4096 over 12 quarters, 192
    // units, drops 63.75, from 32 to just above the shed's floor at -32.
    tunnel.floorSlope = 85 * 16;
    tunnel.ceilingStat = SURFACE_SLOPED;
    tunnel.ceilingSlope = 85 * 16;
    MapFixture_SectorAdd(&level, tunnel, Loop({{32, 16}, {36, 16}, {36, 28}, {32, 28}}), {}, Walls(DEMO_TILE_STONE, 12, 0));
    // Shed: dark, wooden, seen from the courtyard only through its one-way door.
    MapFixture_SectorAdd(&level, Room(-32, 64, DEMO_TILE_WOOD, DEMO_TILE_WOOD, 28),
                         Loop({{24, 28}, {32, 28}, {36, 28}, {36, 36}, {24, 36}}), {}, Walls(DEMO_TILE_WOOD, 28, 3));
    // Courtyard under the sky, around a platform too high to climb.
    MapSector courtyard = Room(-32, 224, DEMO_TILE_GRASS, DEMO_TILE_SKY, -6);
    courtyard.ceilingStat = SURFACE_PARALLAX;
    MapFixture_SectorAdd(&level, courtyard,
                         Loop({{0, 24}, {6, 24}, {10, 24}, {24, 24}, {24, 28}, {24, 36}, {24, 40}, {0, 40}}),
                         {Loop({{14, 30}, {14, 34}, {18, 34}, {18, 30}})}, Walls(DEMO_TILE_STONE, -6, 2));
    // The platform fills the courtyard's hole with the same four corners in the opposite order, so
    // each edge of the hole has a reversed partner to link to. The hall's pillar has no such
    // sector and stays solid.
    MapSector platform = Room(16, 224, DEMO_TILE_STONE, DEMO_TILE_SKY, -6);
    platform.ceilingStat = SURFACE_PARALLAX;
    MapFixture_SectorAdd(&level, platform, Loop({{14, 30}, {18, 30}, {18, 34}, {14, 34}}), {}, Walls(DEMO_TILE_STONE, -6, 0));
    // Ramp from the hall down to the courtyard: 32 units over 128.
    MapSector ramp = Room(0, 128, DEMO_TILE_FLOOR_PLATES, DEMO_TILE_CEILING, 4);
    ramp.floorStat = SURFACE_SLOPED;
    // 1024 / 4096 is a fall of one in four: 32 units over the ramp's 8 quarters, ending at the
    // courtyard's floor.
    ramp.floorSlope = 64 * 16;
    MapFixture_SectorAdd(&level, ramp, Loop({{6, 16}, {10, 16}, {10, 24}, {6, 24}}), {}, Walls(DEMO_TILE_BRICKS, 4, 0));
    // Alcove 48 units above the hall floor: too high a step.
    MapFixture_SectorAdd(&level, Room(48, 112, DEMO_TILE_METAL, DEMO_TILE_METAL, 16),
                         Loop({{4, -4}, {12, -4}, {12, 0}, {4, 0}}), {}, Walls(DEMO_TILE_METAL, 16, 0));
    // Linking comes after the last sector, when both sides of every opening exist.
    MapFixture_RedWallsLink(&level);

    // Wall details.
    int grateWest = WallFrom(level, GALLERY_WEST, 30, 0);
    int grateEast = WallFrom(level, GALLERY_EAST, 30, 6);
    for (int w : {grateWest, grateEast}) {
        level.walls[static_cast<size_t>(w)].stat = STAT_BLOCKING | WALL_MASKING | WALL_TRANSLUCENT;
        level.walls[static_cast<size_t>(w)].maskTile = DEMO_TILE_GRATE;
    }
    // Only the courtyard's side of the opening is changed, which leaves the shed's side open. The
    // reference stays valid because no walls are added after this point.
    MapWall& door = level.walls[static_cast<size_t>(WallFrom(level, COURTYARD, 24, 28))];
    door.stat = WALL_ONE_WAY;
    door.maskTile = DEMO_TILE_DOOR;
    level.walls[static_cast<size_t>(WallFrom(level, ALCOVE, 4, -4))].tile = DEMO_TILE_SCREEN;
    MapWall& mural = level.walls[static_cast<size_t>(WallFrom(level, GALLERY_EAST, 36, 0))];
    mural.tile = DEMO_TILE_MURAL;
    mural.repeatX = 4;
    mural.repeatY = 4;
    // The hall's outer loop has ten walls, so the pillar's four follow at offsets 10 to 13. Adding
    // a corner to the outer loop shifts them.
    for (int w = level.sectors[HALL].firstWall + 10; w < level.sectors[HALL].firstWall + 14; w++) {
        level.walls[static_cast<size_t>(w)].tile = DEMO_TILE_METAL;  // the pillar
    }

    // Sprites: face (blocking lamps, barrels, trees), wall (poster, banner) and floor (mats).
    level.sprites.push_back(Sprite(HALL, 2, 2, 0, DEMO_TILE_LAMP, STAT_BLOCKING));
    level.sprites.push_back(Sprite(HALL, 14, 14, 0, DEMO_TILE_LAMP, STAT_BLOCKING));
    MapSprite barrel = Sprite(HALL, 3, 13, 0, DEMO_TILE_BARREL, STAT_BLOCKING);
    barrel.palette = 1;
    level.sprites.push_back(barrel);
    MapSprite mat = Sprite(HALL, 8, 8, 0, DEMO_TILE_MAT, SPRITE_FLOOR);
    mat.z = -64;  // a quarter unit above the floor
    level.sprites.push_back(mat);
    MapSprite poster = Sprite(HALL, 2, 0, 40, DEMO_TILE_POSTER, SPRITE_WALL);
    poster.y = 16;     // one unit in front of the north wall
    poster.angle = 512;  // facing +y, into the hall
    level.sprites.push_back(poster);
    MapSprite ghost = Sprite(HALL, 12, 4, 16, DEMO_TILE_PULSE, SPRITE_TRANSLUCENT);
    ghost.shade = -16;
    level.sprites.push_back(ghost);
    level.sprites.push_back(Sprite(ALCOVE, 8, -2, 48, DEMO_TILE_LAMP, STAT_BLOCKING));
    MapSprite banner = Sprite(GALLERY_WEST, 24, 3, 82, DEMO_TILE_BANNER, SPRITE_WALL);
    banner.x += 16;
    banner.angle = 0;  // facing +x, away from the west wall
    banner.repeatX = 48;
    banner.repeatY = 48;
    level.sprites.push_back(banner);
    MapSprite galleryBarrel = Sprite(GALLERY_EAST, 34, 12, 32, DEMO_TILE_BARREL, STAT_BLOCKING);
    galleryBarrel.palette = 3;
    level.sprites.push_back(galleryBarrel);
    // Halfway down the tunnel the floor has fallen 31.875 units from 32, to about 0.1, so a height
    // of 1 stands the lamp just above it.
    level.sprites.push_back(Sprite(TUNNEL, 34, 22, 1, DEMO_TILE_LAMP, 0));
    level.sprites.push_back(Sprite(SHED, 26, 30, -32, DEMO_TILE_BARREL, STAT_BLOCKING));
    level.sprites.push_back(Sprite(SHED, 27, 34, -32, DEMO_TILE_BARREL, STAT_BLOCKING));
    MapSprite shedPoster = Sprite(SHED, 36, 32, -8, DEMO_TILE_POSTER, SPRITE_WALL);
    shedPoster.x -= 16;
    shedPoster.angle = 1024;  // facing -x, into the shed
    level.sprites.push_back(shedPoster);
    static const MapPoint TREES[] = {{3, 28}, {20, 27}, {4, 37}, {21, 38}};
    for (const MapPoint& tree : TREES) {
        MapSprite sprite = Sprite(COURTYARD, tree.x, tree.y, -32, DEMO_TILE_TREE, STAT_BLOCKING);
        sprite.clipDistance = 48;
        level.sprites.push_back(sprite);
    }
    // Recolours the last tree, the one at (21, 38), so this has to come before the next sprite is
    // pushed.
    level.sprites.back().palette = 2;
    MapSprite yardMat = Sprite(COURTYARD, 10, 32, -32, DEMO_TILE_MAT, SPRITE_FLOOR);
    // Subtracts, where the hall's mat sets z outright, because this floor is not at zero: 8192
    // becomes 8128, a quarter unit higher.
    yardMat.z -= 64;
    // A full turn is 2048, so 256 turns the mat by 45 degrees.
    yardMat.angle = 256;
    level.sprites.push_back(yardMat);
    level.sprites.push_back(Sprite(PLATFORM, 16, 32, 16, DEMO_TILE_LAMP, STAT_BLOCKING));

    // Start in the hall facing +x, towards the steps.
    level.startX = 3 * QUARTER;
    level.startY = 8 * QUARTER;
    level.startZ = Height(40);
    level.startAngle = 0;
    level.startSector = HALL;
    return level;
}

MapLevel DemoArchive_Level2() {
    return BigLevel_Build(1024, 8);
}

std::vector<GrpMember> DemoArchive_Members() {
    PaletteColour colours[PALETTE_COLOURS];
    PaletteFixture_Ramps(colours);
    std::vector<GrpMember> members;
    members.push_back(GrpMember{"PALETTE.DAT", PaletteFixture_BuildWithRemaps(colours, DemoArchive_Remaps())});
    std::vector<ArtTile> tiles = DemoArchive_Tiles();
    std::vector<ArtTile> first(tiles.begin(), tiles.begin() + DEMO_TILES_FIRST_FILE);
    // The second file takes the tiles from DEMO_TILES_FIRST_FILE on and is built with that same
    // number as its first, so numbering runs on across both files. The split and the number have
    // to change together.
    std::vector<ArtTile> second(tiles.begin() + DEMO_TILES_FIRST_FILE, tiles.end());
    members.push_back(GrpMember{ArtFixture_FileName(0), ArtFixture_Build(0, first)});
    members.push_back(GrpMember{ArtFixture_FileName(1), ArtFixture_Build(DEMO_TILES_FIRST_FILE, second)});
    members.push_back(GrpMember{"DEMO1.MAP", MapFixture_Build(DemoArchive_Level1())});
    members.push_back(GrpMember{"DEMO2.MAP", MapFixture_Build(DemoArchive_Level2())});
    return members;
}

Bytes DemoArchive_Build() {
    return GrpFixture_Build(DemoArchive_Members());
}
