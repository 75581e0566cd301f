// The demo archive parsed by a reader of its own, straight from the file layouts: directory,
// palette, tile files and the consistency of both levels (counts, closed loops with the right
// turning sense, symmetric red walls, contiguous wall ranges, valid start and sprite sectors).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <map>
#include <string>

#include "common/demo_archive.h"
#include "common/demo_tiles.h"
#include "common/fixture_bytes.h"
#include "support/tempdir.h"

namespace {

// Bounded little-endian cursor; a read past the end sets failed and yields 0.
struct Cursor {
    // Borrowed, not owned: the bytes must outlive the cursor.
    const Bytes* bytes;
    // Index of the next byte. The readers also advance it by hand to skip fields, which does not
    // set failed, so they compare it with the size once they are done.
    size_t at;
    // Stays set once a read has failed, so a run of reads can be checked once at its end.
    bool failed;
};

// Builds the value from its highest byte down. A signed value with its top bit set has 2 to the
// power of its width subtracted: FE FF gives 65534, and minus 65536 that is -2. Callers pass sizes
// of 1, 2 or 4; the size must stay below 8, as the shift by size * 8 would otherwise be as wide as
// the type.
int64_t Cursor_Read(Cursor* c, int size, bool sign) {
    // A failed read leaves the position where it was and makes all later reads return 0.
    if (c->failed || c->at + static_cast<size_t>(size) > c->bytes->size()) {
        c->failed = true;
        return 0;
    }
    uint64_t value = 0;
    for (int i = size - 1; i >= 0; i--) {
        value = (value << 8) | (*c->bytes)[c->at + static_cast<size_t>(i)];
    }
    c->at += static_cast<size_t>(size);
    int64_t result = static_cast<int64_t>(value);
    if (sign && (value >> (size * 8 - 1)) != 0) {
        result -= static_cast<int64_t>(1) << (size * 8);
    }
    return result;
}

int32_t I32(Cursor* c) { return static_cast<int32_t>(Cursor_Read(c, 4, true)); }
int32_t I16(Cursor* c) { return static_cast<int32_t>(Cursor_Read(c, 2, true)); }
int32_t U16(Cursor* c) { return static_cast<int32_t>(Cursor_Read(c, 2, false)); }
uint32_t U32(Cursor* c) { return static_cast<uint32_t>(Cursor_Read(c, 4, false)); }
int32_t I8(Cursor* c) { return static_cast<int32_t>(Cursor_Read(c, 1, true)); }
int32_t U8(Cursor* c) { return static_cast<int32_t>(Cursor_Read(c, 1, false)); }

// Splits the archive into named members. The directory stores sizes but no offsets, so each
// member's place is the sum of the sizes before it. The order of the names goes to a separate list
// because the map sorts its keys; a repeated name would overwrite the earlier member in the map
// but appear twice in the list.
std::map<std::string, Bytes> Grp_Read(const Bytes& grp, std::vector<std::string>* order) {
    std::map<std::string, Bytes> members;
    // The first 12 bytes are stepped over unchecked; the member count follows them.
    Cursor c{&grp, 12, false};
    int32_t n = I32(&c);
    EXPECT_GT(n, 0);
    // The header and each directory entry take 16 bytes, so with 5 members the data begins at 16 *
    // 6 = 96.
    size_t data = 16 * (static_cast<size_t>(n) + 1);
    for (int32_t i = 0; i < n && !c.failed; i++) {
        std::string name;
        for (int k = 0; k < 12; k++) {
            char ch = static_cast<char>(U8(&c));
            // A character is added just while no zero has come before it: after a zero at position
            // k the name stays k long and never again matches the index. All 12 bytes are read
            // regardless, which leaves the cursor on the size field.
            if (ch != '\0' && name.size() == static_cast<size_t>(k)) {
                name.push_back(ch);
            }
        }
        int32_t size = I32(&c);
        EXPECT_GE(size, 0) << name;
        EXPECT_LE(data + static_cast<size_t>(size), grp.size()) << name;
        // EXPECT reports but does not stop, so the range is tested again before the copy; a bad
        // size would otherwise read past the archive.
        if (size >= 0 && data + static_cast<size_t>(size) <= grp.size()) {
            members[name] = Bytes(grp.begin() + static_cast<std::ptrdiff_t>(data),
                                  grp.begin() + static_cast<std::ptrdiff_t>(data + static_cast<size_t>(size)));
        }
        order->push_back(name);
        data += static_cast<size_t>(size);
    }
    EXPECT_FALSE(c.failed);
    EXPECT_EQ(data, grp.size()) << "members end exactly at the end of the archive";
    return members;
}

// One picture with its animation word. The pixel at column x and row y is at x * height + y.
struct Tile {
    int width, height;
    uint32_t animation;
    Bytes pixels;  // column-major
};

// Reads one tile file into tiles[F .. L]; returns false when it is not sound.
bool Art_Read(const Bytes& art, std::map<int, Tile>* tiles, int* first, int* last) {
    // The header is four 32-bit values: one that is ignored, the tile count, and the first and
    // last tile number. Whole tables follow, one per field, and after them the pixels of the tiles
    // in number order.
    Cursor c{&art, 0, false};
    I32(&c);
    int32_t count = I32(&c);
    *first = I32(&c);
    *last = I32(&c);
    int n = *last - *first + 1;
    // Checked before the allocation, since a range that runs backwards would turn into an enormous
    // vector size.
    if (c.failed || n <= 0 || count != n) {
        return false;
    }
    std::vector<Tile> read(static_cast<size_t>(n));
    // All widths come before all heights and those before all animation words, so the three loops
    // cannot be merged into one.
    for (Tile& t : read) t.width = U16(&c);
    for (Tile& t : read) t.height = U16(&c);
    for (Tile& t : read) t.animation = U32(&c);
    for (Tile& t : read) {
        // A tile with no width or no height takes no pixel bytes and is kept as an empty one.
        size_t size = static_cast<size_t>(t.width) * static_cast<size_t>(t.height);
        if (c.at + size > art.size()) {
            return false;
        }
        t.pixels.assign(art.begin() + static_cast<std::ptrdiff_t>(c.at),
                        art.begin() + static_cast<std::ptrdiff_t>(c.at + size));
        c.at += size;
    }
    // Tiles are handed over after every pixel block has been found in range, so an early return
    // leaves the caller's map alone. Bytes left over at the end still make the result false, but
    // by then the tiles are stored.
    for (int i = 0; i < n; i++) {
        (*tiles)[*first + i] = read[static_cast<size_t>(i)];
    }
    return !c.failed && c.at == art.size();
}

// The sector fields the checks look at. Its walls are the numWalls entries that begin at firstWall
// in the level's wall list.
struct Sector {
    int firstWall, numWalls, ceilingZ, floorZ, ceilingStat, floorStat, ceilingTile, ceilingSlope, ceilingShade,
        ceilingPalette, floorTile, floorSlope, floorShade, floorPalette;
};
// A wall runs from its own x, y to the start of the wall named by nextPoint. For a wall with a
// neighbour, nextWall is the matching wall on the other side and nextSector the sector there; both
// are negative for a solid wall.
struct Wall {
    int x, y, nextPoint, nextWall, nextSector, stat, tile, maskTile, shade, palette;
};
struct Sprite {
    int x, y, z, stat, tile, shade, palette, sector;
};
// A level in memory; the records refer to each other by their index in these vectors.
struct Level {
    int startX, startY, startZ, startAngle, startSector;
    std::vector<Sector> sectors;
    std::vector<Wall> walls;
    std::vector<Sprite> sprites;
};

// Reads the records in file order: a 20-byte header, then sectors of 40 bytes, walls of 32 and
// sprites of 44, each group behind its own 16-bit count. Fields that no check uses are still read
// or skipped, because every later offset depends on them.
bool Map_Read(const Bytes& map, Level* level) {
    Cursor c{&map, 0, false};
    EXPECT_EQ(I32(&c), 7);
    level->startX = I32(&c);
    level->startY = I32(&c);
    level->startZ = I32(&c);
    level->startAngle = I16(&c);
    level->startSector = I16(&c);
    // A negative count runs no loop, and reading goes on with the next count.
    int s = I16(&c);
    for (int i = 0; i < s && !c.failed; i++) {
        Sector r;
        r.firstWall = I16(&c);
        r.numWalls = I16(&c);
        r.ceilingZ = I32(&c);
        r.floorZ = I32(&c);
        r.ceilingStat = I16(&c);
        r.floorStat = I16(&c);
        r.ceilingTile = I16(&c);
        r.ceilingSlope = I16(&c);
        r.ceilingShade = I8(&c);
        r.ceilingPalette = I8(&c);
        // Two single bytes without a use in the checks; the same pair follows the floor's palette.
        U8(&c);
        U8(&c);
        r.floorTile = I16(&c);
        r.floorSlope = I16(&c);
        r.floorShade = I8(&c);
        r.floorPalette = I8(&c);
        U8(&c);
        U8(&c);
        I8(&c);
        EXPECT_EQ(U8(&c), 0) << "sector filler";
        c.at += 6;  // tags and extra
        level->sectors.push_back(r);
    }
    int w = I16(&c);
    for (int i = 0; i < w && !c.failed; i++) {
        Wall r;
        r.x = I32(&c);
        r.y = I32(&c);
        r.nextPoint = I16(&c);
        r.nextWall = I16(&c);
        r.nextSector = I16(&c);
        r.stat = I16(&c);
        r.tile = I16(&c);
        r.maskTile = I16(&c);
        r.shade = I8(&c);
        r.palette = I8(&c);
        c.at += 10;  // repeats, pannings, tags, extra
        level->walls.push_back(r);
    }
    int p = I16(&c);
    for (int i = 0; i < p && !c.failed; i++) {
        Sprite r;
        r.x = I32(&c);
        r.y = I32(&c);
        r.z = I32(&c);
        r.stat = I16(&c);
        r.tile = I16(&c);
        r.shade = I8(&c);
        r.palette = I8(&c);
        I8(&c);
        EXPECT_EQ(U8(&c), 0) << "sprite filler";
        c.at += 4;  // repeats, offsets
        r.sector = I16(&c);
        c.at += 18;  // status .. extra
        level->sprites.push_back(r);
    }
    // The comparison with the size catches trailing bytes and also a manual skip that ran past the
    // end.
    return !c.failed && c.at == map.size();
}

// Even-odd test over every loop of the sector.
bool Sector_Contains(const Level& level, int sector, double x, double y) {
    // Counts the edges to the right of the point; an odd count means inside. Since holes belong to
    // the same wall range, a point within one is outside: in a square from 0 to 100 with a hole
    // from 40 to 60, the point (50, 50) has edges at 60 and 100 to its right, an even number.
    bool inside = false;
    const Sector& s = level.sectors[static_cast<size_t>(sector)];
    for (int w = s.firstWall; w < s.firstWall + s.numWalls; w++) {
        const Wall& a = level.walls[static_cast<size_t>(w)];
        const Wall& b = level.walls[static_cast<size_t>(a.nextPoint)];
        // Takes edges with one end beyond y and the other not. A corner exactly at y is thus not
        // counted twice, and level edges drop out, which keeps the division below from having a
        // zero divisor.
        if ((a.y > y) != (b.y > y)) {
            double cross = a.x + (y - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y);
            if (x < cross) {
                inside = !inside;
            }
        }
    }
    return inside;
}

// Finds the owner by range, since wall records do not name their sector. Gives -1 when no range
// holds the wall.
int Wall_Sector(const Level& level, int wall) {
    for (size_t s = 0; s < level.sectors.size(); s++) {
        if (wall >= level.sectors[s].firstWall && wall < level.sectors[s].firstWall + level.sectors[s].numWalls) {
            return static_cast<int>(s);
        }
    }
    return -1;
}

// Every structural rule a loader relies on; the failures name the record.
void Level_CheckConsistent(const Level& level, int tileCount) {
    // The ASSERT macros return from this function alone, so a broken level ends its checks here
    // while the calling test continues. They stand where a bad index would be used next; EXPECT is
    // used where the walk can go on.
    int expectedFirst = 0;
    for (size_t s = 0; s < level.sectors.size(); s++) {
        const Sector& sector = level.sectors[s];
        EXPECT_EQ(sector.firstWall, expectedFirst) << "walls contiguous, sector " << s;
        EXPECT_GE(sector.numWalls, 3) << "sector " << s;
        // Based on the sector's own start, so one gap is reported once and not again for each
        // sector after it.
        expectedFirst = sector.firstWall + sector.numWalls;
        EXPECT_LT(sector.floorTile, tileCount) << s;
        EXPECT_LT(sector.ceilingTile, tileCount) << s;
        // z grows downwards, so the floor has the larger value.
        EXPECT_GT(sector.floorZ, sector.ceilingZ) << "floor below ceiling, sector " << s;
        // The bit and the slope must agree both ways: no slope without the bit, and no bit with a
        // slope of zero.
        EXPECT_EQ((sector.floorStat & 2) != 0, sector.floorSlope != 0) << "floor sloped bit, sector " << s;
        EXPECT_EQ((sector.ceilingStat & 2) != 0, sector.ceilingSlope != 0) << "ceiling sloped bit, sector " << s;
        // Loops: each wall on exactly one loop inside the range; the first loop clockwise, the others not.
        std::vector<bool> seen(static_cast<size_t>(sector.numWalls), false);
        // Every wall not yet seen starts another loop. The first pass begins at firstWall, so the
        // loop containing that wall counts as the outer one.
        for (int start = sector.firstWall; start < expectedFirst; start++) {
            if (seen[static_cast<size_t>(start - sector.firstWall)]) {
                continue;
            }
            // Twice the signed area, summed edge by edge. The square (0,0), (100,0), (100,100),
            // (0,100) gives 0 + 10000 + 10000 + 0 = 20000, and the same points in reverse give
            // -20000. The sum is 64 bits wide because products of two coordinates can exceed 32.
            int64_t area2 = 0;
            int w = start;
            int steps = 0;
            do {
                // The range has to be settled before w indexes seen.
                ASSERT_GE(w, sector.firstWall) << "loop leaves sector " << s;
                ASSERT_LT(w, expectedFirst) << "loop leaves sector " << s;
                ASSERT_FALSE(seen[static_cast<size_t>(w - sector.firstWall)]) << "wall on two loops: " << w;
                seen[static_cast<size_t>(w - sector.firstWall)] = true;
                const Wall& a = level.walls[static_cast<size_t>(w)];
                ASSERT_GE(a.nextPoint, 0);
                ASSERT_LT(a.nextPoint, static_cast<int>(level.walls.size()));
                const Wall& b = level.walls[static_cast<size_t>(a.nextPoint)];
                area2 += static_cast<int64_t>(a.x) * b.y - static_cast<int64_t>(b.x) * a.y;
                w = a.nextPoint;
                steps++;
            } while (w != start && steps <= sector.numWalls);
            EXPECT_EQ(w, start) << "loop closes, sector " << s;
            if (start == sector.firstWall) {
                EXPECT_GT(area2, 0) << "outer loop clockwise (x right, y down), sector " << s;
            } else {
                EXPECT_LT(area2, 0) << "hole counter-clockwise, sector " << s;
            }
        }
    }
    EXPECT_EQ(expectedFirst, static_cast<int>(level.walls.size())) << "every wall in a sector";

    for (size_t j = 0; j < level.walls.size(); j++) {
        const Wall& wall = level.walls[j];
        EXPECT_LT(wall.tile, tileCount) << j;
        EXPECT_LT(wall.maskTile, tileCount) << j;
        // A wall has both a partner and a sector behind it, or neither.
        EXPECT_EQ(wall.nextWall < 0, wall.nextSector < 0) << "wall " << j;
        if (wall.nextWall < 0) {
            continue;
        }
        ASSERT_LT(wall.nextWall, static_cast<int>(level.walls.size())) << j;
        const Wall& other = level.walls[static_cast<size_t>(wall.nextWall)];
        EXPECT_EQ(other.nextWall, static_cast<int>(j)) << "partner points back, wall " << j;
        EXPECT_EQ(wall.nextSector, Wall_Sector(level, wall.nextWall)) << "next sector, wall " << j;
        EXPECT_EQ(other.nextSector, Wall_Sector(level, static_cast<int>(j))) << "partner's next sector, wall " << j;
        // A red wall has to lead into a different sector from its own.
        EXPECT_NE(wall.nextSector, Wall_Sector(level, static_cast<int>(j))) << j;
        // A wall from (100,0) to (100,100) needs a partner from (100,100) to (100,0), so each
        // one's end is compared with the other's start.
        const Wall& end = level.walls[static_cast<size_t>(wall.nextPoint)];
        const Wall& otherEnd = level.walls[static_cast<size_t>(other.nextPoint)];
        EXPECT_TRUE(other.x == end.x && other.y == end.y && otherEnd.x == wall.x && otherEnd.y == wall.y)
            << "partner runs over the same points backwards, wall " << j;
    }

    // These bounds must hold before Sector_Contains uses the number as an index.
    ASSERT_GE(level.startSector, 0);
    ASSERT_LT(level.startSector, static_cast<int>(level.sectors.size()));
    EXPECT_TRUE(Sector_Contains(level, level.startSector, level.startX, level.startY)) << "start inside its sector";
    for (size_t i = 0; i < level.sprites.size(); i++) {
        const Sprite& sprite = level.sprites[i];
        ASSERT_GE(sprite.sector, 0) << i;
        ASSERT_LT(sprite.sector, static_cast<int>(level.sectors.size())) << i;
        EXPECT_TRUE(Sector_Contains(level, sprite.sector, sprite.x, sprite.y)) << "sprite " << i << " in its sector";
        EXPECT_LT(sprite.tile, tileCount) << i;
        // Bits 4 and 5 hold the orientation; 0 to 2 are the accepted values.
        EXPECT_NE((sprite.stat >> 4) & 3, 3) << "orientation, sprite " << i;
    }
}

// The tool is built into the build directory, one level above the test programs.
std::string Demo_ToolPath() {
    char self[4096];
    // readlink adds no terminating zero, so the string is built from the returned length. On
    // failure the path stays empty and the bare tool name is returned.
    ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
    std::string path = length > 0 ? std::string(self, static_cast<size_t>(length)) : std::string();
    size_t slash = path.rfind('/');
    // For a program at /build/tests/unit this gives /build/tests/../morvane-demo, whatever the
    // working directory is.
    return slash == std::string::npos ? std::string("morvane-demo") : path.substr(0, slash) + "/../morvane-demo";
}

// The archive taken apart once for all tests: the names in order, the raw members, the tiles of
// both files by number, and the two levels.
struct Demo {
    std::vector<std::string> order;
    std::map<std::string, Bytes> members;
    std::map<int, Tile> tiles;
    Level level1;
    Level level2;
};

// Loads at the first call and returns the same object afterwards, so the tests need no fixed
// order. Failures found while parsing are reported in whichever test calls this first.
const Demo& Demo_Get() {
    static Demo demo;
    static bool loaded = false;
    if (!loaded) {
        // Set before the work begins, so the loading runs once whatever comes of it.
        loaded = true;
        std::string tool = Demo_ToolPath();
        ScopedTempDir temp;
        // The archive as the tool writes it.
        std::string path = temp.File("demo.grp");
        std::string command = tool + " " + path + " > /dev/null";
        Bytes grp;
        if (std::system(command.c_str()) == 0) {
            grp = Fixture_FileRead(path);
        } else {
            grp = DemoArchive_Build();  // tool not built beside the tests: the same bytes from the builder
        }
        demo.members = Grp_Read(grp, &demo.order);
        int first = 0, last = 0;
        // A missing member becomes an empty array through operator[]. Art_Read then adds no tiles,
        // which the tile count test notices, and Map_Read fails on the version.
        Art_Read(demo.members["TILES000.ART"], &demo.tiles, &first, &last);
        Art_Read(demo.members["TILES001.ART"], &demo.tiles, &first, &last);
        Map_Read(demo.members["DEMO1.MAP"], &demo.level1);
        Map_Read(demo.members["DEMO2.MAP"], &demo.level2);
    }
    return demo;
}

}  // namespace

TEST(DemoArchive, TheToolWritesTheSameBytesAsTheBuilder) {
    std::string tool = Demo_ToolPath();
    // Tested on its own because Demo_Get quietly falls back to the builder, so the other tests can
    // pass without the tool.
    ASSERT_EQ(access(tool.c_str(), X_OK), 0) << "morvane-demo is not built beside the tests: " << tool;
    ScopedTempDir temp;
    ASSERT_EQ(std::system((tool + " " + temp.File("demo.grp") + " > /dev/null").c_str()), 0);
    // This equality is what lets Demo_Get use either source.
    EXPECT_EQ(Fixture_FileRead(temp.File("demo.grp")), DemoArchive_Build());
    // Failures: no writable target, no argument; neither leaves a file behind.
    EXPECT_NE(std::system((tool + " " + temp.File("no/such/dir/demo.grp") + " 2> /dev/null").c_str()), 0);
    EXPECT_NE(std::system((tool + " 2> /dev/null").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(temp.File("no")));
}

TEST(DemoArchive, DirectoryListsTheFiveMembersInOrder) {
    const Demo& demo = Demo_Get();
    const std::vector<std::string> expected = {"PALETTE.DAT", "TILES000.ART", "TILES001.ART", "DEMO1.MAP", "DEMO2.MAP"};
    // The list is compared rather than the map, whose sorted keys would put DEMO1.MAP first.
    EXPECT_EQ(demo.order, expected);
}

TEST(DemoArchive, PaletteIsSixBitWithTransparencyApart) {
    const Bytes& palette = Demo_Get().members.at("PALETTE.DAT");
    ASSERT_GE(palette.size(), 768u);
    // 256 colours of three bytes make 768, and six bits reach 63.
    for (size_t i = 0; i < 768; i++) {
        EXPECT_LE(palette[i], 63) << i;
    }
    // 255 is a colour no other entry has, so transparent pixels never pass for a real colour.
    for (size_t i = 0; i < 255; i++) {
        // Colour 255 is at bytes 765 to 767. An entry may share one or two components with it, but
        // not all three.
        EXPECT_FALSE(palette[3 * i] == palette[765] && palette[3 * i + 1] == palette[766] &&
                     palette[3 * i + 2] == palette[767]) << i;
    }
}

TEST(DemoArchive, TilesCoverTheSizesAnimationsAndSkyTheLevelsUse) {
    const std::map<int, Tile>& tiles = Demo_Get().tiles;
    // Numbers that start at 0, end at the count minus one and are as many as the count leave no
    // gaps between the two tile files.
    ASSERT_EQ(tiles.size(), static_cast<size_t>(DEMO_TILE_COUNT));
    EXPECT_EQ(tiles.begin()->first, 0);
    EXPECT_EQ(tiles.rbegin()->first, DEMO_TILE_COUNT - 1);
    EXPECT_EQ(tiles.at(DEMO_TILE_BANNER).width, 100);
    EXPECT_EQ(tiles.at(DEMO_TILE_BANNER).height, 30);
    EXPECT_EQ(tiles.at(DEMO_TILE_MURAL).width, 300);
    EXPECT_EQ(tiles.at(DEMO_TILE_MURAL).height, 512);
    // Animation words: frames in bits 0-5, type in bits 6-7, speed in bits 24-27.
    uint32_t screen = tiles.at(DEMO_TILE_SCREEN).animation;
    uint32_t pulse = tiles.at(DEMO_TILE_PULSE).animation;
    EXPECT_EQ(screen & 0x3F, 3u);
    EXPECT_EQ((screen >> 6) & 3, 2u) << "forward";
    EXPECT_GT((screen >> 24) & 0xF, 0u);
    EXPECT_EQ(pulse & 0x3F, 3u);
    EXPECT_EQ((pulse >> 6) & 3, 1u) << "oscillating";
    EXPECT_GT((pulse >> 24) & 0xF, 0u);
    // The frame count of 3 refers to the tiles after the first, so the frames are DEMO_TILE_SCREEN
    // + 1 to + 3. They keep its width but must not repeat its picture.
    for (int f = 1; f <= 3; f++) {
        EXPECT_EQ(tiles.at(DEMO_TILE_SCREEN + f).width, tiles.at(DEMO_TILE_SCREEN).width);
        EXPECT_NE(tiles.at(DEMO_TILE_SCREEN + f).pixels, tiles.at(DEMO_TILE_SCREEN).pixels) << "frame " << f;
    }
    for (int p = 0; p < DEMO_SKY_PANELS; p++) {
        const Tile& sky = tiles.at(DEMO_TILE_SKY + p);
        EXPECT_EQ(sky.width, tiles.at(DEMO_TILE_SKY).width);
        EXPECT_EQ(sky.height, tiles.at(DEMO_TILE_SKY).height);
    }
    // Sprite tiles have transparent pixels, and the wall tiles none.
    auto transparent = [](const Tile& t) {
        size_t n = 0;
        for (uint8_t c : t.pixels) n += c == 255 ? 1 : 0;
        return n;
    };
    for (int t : {DEMO_TILE_LAMP, DEMO_TILE_BARREL, DEMO_TILE_TREE, DEMO_TILE_MAT, DEMO_TILE_GRATE}) {
        EXPECT_GT(transparent(tiles.at(t)), 0u) << t;
    }
    for (int t : {DEMO_TILE_BRICKS, DEMO_TILE_STONE, DEMO_TILE_METAL, DEMO_TILE_WOOD, DEMO_TILE_FLOOR_PLATES,
                  DEMO_TILE_CEILING, DEMO_TILE_MURAL, DEMO_TILE_SKY}) {
        EXPECT_EQ(transparent(tiles.at(t)), 0u) << t;
    }
    // The lamp's top row is clear and its post is not: pixels are stored column by column.
    const Tile& lamp = tiles.at(DEMO_TILE_LAMP);
    // Column 16 begins at 16 * height; adding 0 or 40 picks the row. Read row by row, the same
    // indexes would name other pixels.
    EXPECT_EQ(lamp.pixels[static_cast<size_t>(16 * lamp.height + 0)], 255);
    EXPECT_NE(lamp.pixels[static_cast<size_t>(16 * lamp.height + 40)], 255);
}

TEST(DemoArchive, HandBuiltLevelIsConsistentAndHasEveryFeature) {
    const Level& level = Demo_Get().level1;
    ASSERT_GE(level.sectors.size(), 12u);
    Level_CheckConsistent(level, DEMO_TILE_COUNT);

    bool sky = false, slopedFloor = false, slopedCeiling = false, pillar = false, remap = false;
    // Each starts at the far end of the signed byte range, so the first sector replaces both. A
    // larger shade is darker.
    int darkest = -128, brightest = 127;
    for (const Sector& s : level.sectors) {
        sky |= (s.ceilingStat & 1) != 0 && s.ceilingTile == DEMO_TILE_SKY;
        slopedFloor |= s.floorSlope != 0;
        slopedCeiling |= s.ceilingSlope != 0;
        remap |= s.floorPalette != 0 || s.ceilingPalette != 0;
        darkest = std::max(darkest, s.floorShade);
        brightest = std::min(brightest, s.floorShade);
        int outer = 0;
        for (int w = s.firstWall; w < s.firstWall + s.numWalls; w++) {
            // Counts the walls that lead back to the sector's first wall, which is what closes its
            // first loop.
            outer += level.walls[static_cast<size_t>(w)].nextPoint == s.firstWall ? 1 : 0;
        }
        // If the last wall of the range does not return to the first, another loop must end there.
        // A sector with walls 4 to 11 whose wall 7 leads to 4 and wall 11 to 8 has an inner loop.
        pillar |= outer == 1 && level.walls[static_cast<size_t>(s.firstWall + s.numWalls - 1)].nextPoint != s.firstWall;
    }
    EXPECT_TRUE(sky);
    EXPECT_TRUE(slopedFloor);
    EXPECT_TRUE(slopedCeiling);
    EXPECT_TRUE(pillar) << "a sector with an inner loop";
    EXPECT_GE(darkest, 16);
    EXPECT_LT(brightest, 0);

    // Steps between rooms, in world units (256 MAP units each): climbable (up to 24) and too high (over 36).
    bool climbable = false, tooHigh = false, maskedTranslucent = false, oneWay = false;
    for (size_t j = 0; j < level.walls.size(); j++) {
        const Wall& w = level.walls[j];
        remap |= w.palette != 0;
        maskedTranslucent |= (w.stat & 0x10) && (w.stat & 0x80) && w.maskTile == DEMO_TILE_GRATE && w.nextWall >= 0;
        // The bit has to be on this wall and missing on its partner.
        oneWay |= (w.stat & 0x20) && w.nextWall >= 0 && !(level.walls[static_cast<size_t>(w.nextWall)].stat & 0x20);
        if (w.nextSector >= 0) {
            const Sector& here = level.sectors[static_cast<size_t>(Wall_Sector(level, static_cast<int>(j)))];
            const Sector& there = level.sectors[static_cast<size_t>(w.nextSector)];
            // Sloped floors are left out because floorZ alone does not give their height along the
            // wall.
            if (here.floorSlope == 0 && there.floorSlope == 0) {
                // Positive when the far floor is higher, as z grows downwards: 4096 here and 0
                // there is a rise of 4096 / 256 = 16. A rise from 25 to 36 counts as neither kind.
                int rise = (here.floorZ - there.floorZ) / 256;
                climbable |= rise > 0 && rise <= 24;
                tooHigh |= rise > 36;
            }
        }
    }
    EXPECT_TRUE(climbable);
    EXPECT_TRUE(tooHigh);
    EXPECT_TRUE(maskedTranslucent);
    EXPECT_TRUE(oneWay) << "one side of a red wall only";

    bool kinds[3] = {false, false, false};
    bool blocking = false;
    for (const Sprite& s : level.sprites) {
        // Marks the orientation as present; the consistency check above expects values from 0 to
        // 2, the range of this array.
        kinds[(s.stat >> 4) & 3] = true;
        blocking |= (s.stat & 1) != 0;
        remap |= s.palette != 0;
    }
    EXPECT_TRUE(kinds[0] && kinds[1] && kinds[2]) << "face, wall and floor sprites";
    EXPECT_TRUE(blocking);
    EXPECT_TRUE(remap);

    // The start looks into the level: MAP angle 0 faces +x, and the hall reaches further that way.
    EXPECT_EQ(level.startAngle, 0);
    // 1024 MAP units are 4 world units straight ahead of the start.
    EXPECT_TRUE(Sector_Contains(level, level.startSector, level.startX + 1024, level.startY));
}

TEST(DemoArchive, GeneratedLevelFillsTheStores) {
    const Level& level = Demo_Get().level2;
    EXPECT_EQ(level.sectors.size(), 1024u);
    EXPECT_EQ(level.walls.size(), 8192u);
    EXPECT_EQ(level.sprites.size(), 8192u);
    Level_CheckConsistent(level, DEMO_TILE_COUNT);
    int sloped = 0, red = 0;
    // Maps each floor height to the number of sectors using it, so its size is the number of
    // different heights.
    std::map<int, int> floors;
    for (const Sector& s : level.sectors) {
        sloped += s.floorSlope != 0 || s.ceilingSlope != 0;
        floors[s.floorZ]++;
    }
    for (const Wall& w : level.walls) {
        // The comparison adds 1 for a wall with a partner and 0 for a solid one.
        red += w.nextWall >= 0;
    }
    EXPECT_GT(sloped, 100);
    EXPECT_GE(floors.size(), 4u) << "varied floor heights";
    EXPECT_GT(red, 7000);
}
