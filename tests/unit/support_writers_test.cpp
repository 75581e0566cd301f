// The fixture writers against the file layouts: sizes, field offsets and byte order.
#include <gtest/gtest.h>

#include "common/fixture_art.h"
#include "common/fixture_biglevel.h"
#include "common/fixture_bytes.h"
#include "common/fixture_grp.h"
#include "common/fixture_map.h"
#include "common/fixture_palette.h"

// -2 is 0xFFFE in 16 bits and is stored as FE FF; -1000 is 0xFFFFFC18 and is stored as 18 FC FF
// FF. The readers must restore the sign.
TEST(FixtureBytes, ValuesAreLittleEndian) {
    Bytes out;
    Fixture_PutI16(&out, -2);
    Fixture_PutU32(&out, 0x11223344u);
    Fixture_PutI32(&out, -1000);
    const Bytes expected = {0xFE, 0xFF, 0x44, 0x33, 0x22, 0x11, 0x18, 0xFC, 0xFF, 0xFF};
    EXPECT_EQ(out, expected);
    EXPECT_EQ(Fixture_I16At(out, 0), -2);
    EXPECT_EQ(Fixture_U32At(out, 2), 0x11223344u);
    EXPECT_EQ(Fixture_I32At(out, 6), -1000);
    // Ten bytes were written, so only two of the four wanted here exist. A read that does not fit
    // gives 0 as a whole, not a value made from the bytes that remain.
    EXPECT_EQ(Fixture_I32At(out, 8), 0);  // past the end
}

TEST(GrpFixture, DirectoryAndDataFollowTheLayout) {
    std::vector<GrpMember> members = {{"A.DAT", Bytes(10, 0xAA)}, {"TWELVECHARS1", Bytes(20, 0xBB)},
                                      {"THIRTEENCHARS", Bytes{7}}};
    Bytes grp = GrpFixture_Build(members);
    // A 16-byte header and three 16-byte entries make 64 bytes, followed by 10 + 20 + 1 bytes of
    // data. The last byte is therefore at 94.
    ASSERT_EQ(grp.size(), 16u * 4 + 31);
    EXPECT_EQ(Fixture_I32At(grp, 12), 3);
    // Entry 0: zero-padded name, size.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&grp[16])), "A.DAT");
    EXPECT_EQ(grp[16 + 11], 0);
    EXPECT_EQ(Fixture_I32At(grp, 16 + 12), 10);
    // Entry 1: exactly 12 characters, not terminated; entry 2 cut to 12.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&grp[32]), 12), "TWELVECHARS1");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&grp[48]), 12), "THIRTEENCHAR");
    EXPECT_EQ(Fixture_I32At(grp, 48 + 12), 1);
    // Data from 16 * (n + 1), without gaps.
    EXPECT_EQ(GrpFixture_DataOffset(members, 0), 64u);
    EXPECT_EQ(GrpFixture_DataOffset(members, 1), 74u);
    EXPECT_EQ(grp[63 + 1], 0xAA);
    EXPECT_EQ(grp[73], 0xAA);
    EXPECT_EQ(grp[74], 0xBB);
    EXPECT_EQ(grp[94], 7);

    std::vector<GrpMember> two = {{"X", Bytes(10)}, {"Y", Bytes(20)}};
    // Two members put the data at 16 * 3 = 48, and the first one takes 10 bytes.
    EXPECT_EQ(GrpFixture_DataOffset(two, 1), 58u);
    // The counted build writes the given number instead of the real one, so tests can produce an
    // archive with a wrong count.
    EXPECT_EQ(Fixture_I32At(GrpFixture_BuildCounted(two, -5), 12), -5);
}

TEST(ArtFixture, HeaderTablesAndColumnMajorPixels) {
    ArtTile a = ArtFixture_Tile(3, 2, 0);
    // Pixels are stored column by column, so the factor is the height, 2 * 2 + 1, and not the
    // width.
    ArtFixture_PixelSet(&a, 2, 1, 42);  // x * height + y = 5
    ArtFixture_PixelSet(&a, 1, 0, 17);  // = 2
    // By the same formula this would be index 6, one past the tile's six pixels, so it must be
    // dropped rather than stored.
    ArtFixture_PixelSet(&a, 3, 0, 99);  // outside: ignored
    ArtTile b = ArtFixture_Tile(100, 30, 9);
    b.animation = ArtFixture_AnimationWord(3, 2, 5);
    Bytes art = ArtFixture_Build(40, {a, b});
    const size_t n = 2;
    // Each tile takes 8 bytes of tables: 2 for the width, 2 for the height and 4 for the animation
    // word. The pixels follow, 3 * 2 = 6 for the first tile and 100 * 30 = 3000 for the second.
    ASSERT_EQ(art.size(), 16 + 8 * n + 6 + 3000);
    EXPECT_EQ(Fixture_I32At(art, 4), 2);
    EXPECT_EQ(Fixture_I32At(art, 8), 40);
    // The last tile number is inclusive: 40 + 2 - 1.
    EXPECT_EQ(Fixture_I32At(art, 12), 41);
    EXPECT_EQ(Fixture_U16At(art, 16), 3);
    EXPECT_EQ(Fixture_U16At(art, 18), 100);
    // The tables lie one after another, all widths before all heights, so the second table starts
    // 2 * n bytes after the first.
    EXPECT_EQ(Fixture_U16At(art, 16 + 2 * n), 2);
    EXPECT_EQ(Fixture_U16At(art, 16 + 2 * n + 2), 30);
    // The words start at 16 + 4 * n and this is the second one. 3 + (2 << 6) gives 0x83, and 5 <<
    // 24 gives the top byte.
    EXPECT_EQ(Fixture_U32At(art, 16 + 4 * n + 4), 0x05000083u);  // 3 frames, forward (2), speed 5
    size_t pixels = 16 + 8 * n;
    EXPECT_EQ(ArtFixture_PixelOffset({a, b}, 1), pixels + 6);
    EXPECT_EQ(art[pixels + 5], 42);
    EXPECT_EQ(art[pixels + 2], 17);
    // The second tile's fill value directly after the first tile's six pixels shows that there is
    // no padding between tiles.
    EXPECT_EQ(art[pixels + 6], 9);
    EXPECT_EQ(ArtFixture_PixelGet(a, 2, 1), 42);
}

TEST(ArtFixture, AnimationWordFieldsAreMaskedIntoTheirBits) {
    // Frames take 6 bits, the type 2 bits from bit 6 and the speed 4 bits from bit 24. The last
    // row is one past each maximum: every field wraps to 0 and none spills into its neighbour.
    static const struct {
        int frames, type, speed;
        uint32_t word;
    } rows[] = {
        {0, 0, 0, 0u}, {63, 3, 15, 0x0F0000FFu}, {3, 1, 2, 0x02000043u}, {64, 4, 16, 0u},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ArtFixture_AnimationWord(row.frames, row.type, row.speed), row.word)
            << row.frames << " " << row.type << " " << row.speed;
    }
}

TEST(ArtFixture, FilesSplitTheTilesIntoConsecutiveRanges) {
    std::vector<ArtTile> tiles(5, ArtFixture_Tile(2, 2, 1));
    std::vector<GrpMember> files = ArtFixture_BuildFiles(tiles, 2);
    // The third file holds the one tile left over from 5 in groups of 2. The assertion protects
    // the indexing in the loop below.
    ASSERT_EQ(files.size(), 3u);
    static const struct {
        const char* name;
        int32_t first, last;
    } rows[] = {{"TILES000.ART", 0, 1}, {"TILES001.ART", 2, 3}, {"TILES002.ART", 4, 4}};
    for (size_t i = 0; i < 3; i++) {
        EXPECT_EQ(files[i].name, rows[i].name);
        // Tile numbers continue from file to file and both ends are inclusive, so the last file
        // has 4 as its first and last tile.
        EXPECT_EQ(Fixture_I32At(files[i].data, 8), rows[i].first) << rows[i].name;
        EXPECT_EQ(Fixture_I32At(files[i].data, 12), rows[i].last) << rows[i].name;
    }
}

TEST(PaletteFixture, ColoursThenOptionalRemapTables) {
    PaletteColour colours[PALETTE_COLOURS];
    PaletteFixture_Grey(colours);
    colours[1] = PaletteColour{63, 32, 0};
    Bytes plain = PaletteFixture_Build(colours);
    // 256 colours of three bytes each, red, green and blue, so colour 1 starts at byte 3.
    ASSERT_EQ(plain.size(), 768u);
    EXPECT_EQ(plain[3], 63);
    EXPECT_EQ(plain[4], 32);
    EXPECT_EQ(plain[5], 0);
    // The last grey reaches 63, the largest value of a six-bit component.
    EXPECT_EQ(plain[3 * 255], 63);

    RemapTable shifted = PaletteFixture_Identity();
    shifted[7] = 200;
    Bytes remapped = PaletteFixture_BuildWithRemaps(colours, {PaletteFixture_Identity(), shifted});
    // A two-byte table count comes after the colours, then 256 bytes for each table. Entry 7 of
    // the second table is therefore at 770 + 256 + 7 = 1033.
    ASSERT_EQ(remapped.size(), 768u + 2 + 512);
    EXPECT_EQ(Fixture_I16At(remapped, 768), 2);
    EXPECT_EQ(remapped[770 + 7], 7);
    EXPECT_EQ(remapped[770 + 256 + 7], 200);
}

TEST(PaletteFixture, RampsStayInSixBitsAndKeepTransparencyApart) {
    PaletteColour colours[PALETTE_COLOURS];
    PaletteFixture_Ramps(colours);
    for (int i = 0; i < PALETTE_COLOURS; i++) {
        EXPECT_LE(colours[i].red, 63) << i;
        EXPECT_LE(colours[i].green, 63) << i;
        EXPECT_LE(colours[i].blue, 63) << i;
    }
    // Starts at 1, because each step is compared with the one before; equal neighbours count as a
    // failure.
    for (int i = 1; i < 16; i++) {
        EXPECT_GT(colours[i].red, colours[i - 1].red) << "grey ramp rises at " << i;
    }
    // The last entry is full red and blue without green, which sets it apart from the greys.
    EXPECT_EQ(colours[255].red, 63);
    EXPECT_EQ(colours[255].green, 0);
    EXPECT_EQ(colours[255].blue, 63);
}

TEST(MapFixture, FileSizeIsHeaderPlusRecords) {
    static const struct {
        size_t sectors, walls, sprites;
    } rows[] = {{0, 0, 0}, {1, 0, 0}, {0, 3, 0}, {0, 0, 2}, {3, 12, 5}};
    for (const auto& row : rows) {
        MapLevel level;
        level.sectors.resize(row.sectors);
        level.walls.resize(row.walls);
        level.sprites.resize(row.sprites);
        Bytes map = MapFixture_Build(level);
        // The 26 bytes are 20 for the version and start position plus three two-byte counts. The
        // last row gives 26 + 120 + 384 + 220 = 750.
        EXPECT_EQ(map.size(), 26 + 40 * row.sectors + 32 * row.walls + 44 * row.sprites)
            << row.sectors << " " << row.walls << " " << row.sprites;
        EXPECT_EQ(Fixture_I16At(map, 20), static_cast<int16_t>(row.sectors));
        // Each count stands directly before its own records, so the wall and sprite counts move
        // with the sizes of the blocks ahead of them. With 3 sectors and 12 walls they are at 142
        // and 528.
        EXPECT_EQ(Fixture_I16At(map, 22 + 40 * row.sectors), static_cast<int16_t>(row.walls));
        EXPECT_EQ(Fixture_I16At(map, 24 + 40 * row.sectors + 32 * row.walls), static_cast<int16_t>(row.sprites));
    }
}

TEST(MapFixture, HeaderAndRecordFieldsSitAtTheirOffsets) {
    MapLevel level;
    level.version = 7;
    level.startX = -1000;
    level.startY = 2000;
    level.startZ = -3000;
    level.startAngle = 1536;
    level.startSector = 1;
    // Within each record the values set here all differ, so two swapped fields cannot cancel out.
    // Two-digit hex pairs reveal a wrong byte order and the negative values a lost sign.
    MapSector s;
    s.firstWall = 0x0102;
    s.numWalls = 0x0304;
    s.ceilingZ = -0x05060708;
    s.floorZ = 0x090A0B0C;
    s.ceilingStat = 0x0D0E;
    s.floorStat = 0x0F10;
    s.ceilingTile = 0x1112;
    s.ceilingSlope = -0x1314;
    s.ceilingShade = -21;
    s.ceilingPalette = 22;
    s.ceilingPanningX = 23;
    s.ceilingPanningY = 24;
    s.floorTile = 0x191A;
    s.floorSlope = 0x1B1C;
    s.floorShade = 29;
    s.floorPalette = 30;
    s.floorPanningX = 31;
    s.floorPanningY = 32;
    s.visibility = 33;
    s.loTag = 0x2223;
    s.hiTag = 0x2425;
    s.extra = 0x2627;
    // A default record comes first, so the offset of the tested one also proves the record size.
    // The sprites below are arranged in the same way.
    level.sectors = {MapSector(), s};
    MapWall w;
    w.x = 0x01020304;
    w.y = -5;
    w.nextPoint = 0x0809;
    w.nextWall = 0x0A0B;
    w.nextSector = 0x0C0D;
    w.stat = 0x0E0F;
    w.tile = 0x1011;
    w.maskTile = -1;
    w.shade = -20;
    w.palette = 21;
    w.repeatX = 22;
    w.repeatY = 23;
    w.panningX = 24;
    w.panningY = 25;
    w.loTag = 0x1A1B;
    w.hiTag = 0x1C1D;
    w.extra = 0x1E1F;
    level.walls = {w};
    MapSprite p;
    p.x = 1;
    p.y = 2;
    p.z = -1024;
    p.stat = 0x0110;
    p.tile = 13;
    p.shade = -16;
    p.palette = 17;
    p.clipDistance = -4;
    p.repeatX = 20;
    p.repeatY = 21;
    p.offsetX = -3;
    p.offsetY = 23;
    p.sector = 24;
    p.status = 26;
    p.angle = 28;
    p.owner = 30;
    p.velocityX = 32;
    p.velocityY = 34;
    p.velocityZ = -36;
    p.loTag = 38;
    p.hiTag = 40;
    p.extra = 42;
    level.sprites = {MapSprite(), p};
    Bytes map = MapFixture_Build(level);

    EXPECT_EQ(Fixture_I32At(map, 0), 7);
    EXPECT_EQ(Fixture_I32At(map, 4), -1000);
    EXPECT_EQ(Fixture_I32At(map, 8), 2000);
    EXPECT_EQ(Fixture_I32At(map, 12), -3000);
    EXPECT_EQ(Fixture_I16At(map, 16), 1536);
    EXPECT_EQ(Fixture_I16At(map, 18), 1);

    size_t so = MapFixture_SectorOffset(level, 1);
    ASSERT_EQ(so, 22u + 40);
    // The rows cover the 40 bytes of a sector without a gap, including the unused byte at 33,
    // which must be written as 0. A new field needs a row here to keep this true.
    static const struct {
        size_t offset, size;
        int32_t value;
    } sectorFields[] = {
        {0, 2, 0x0102},  {2, 2, 0x0304},  {4, 4, -0x05060708}, {8, 4, 0x090A0B0C}, {12, 2, 0x0D0E},
        {14, 2, 0x0F10}, {16, 2, 0x1112}, {18, 2, -0x1314},    {20, 1, -21},       {21, 1, 22},
        {22, 1, 23},     {23, 1, 24},     {24, 2, 0x191A},     {26, 2, 0x1B1C},    {28, 1, 29},
        {29, 1, 30},     {30, 1, 31},     {31, 1, 32},         {32, 1, 33},        {33, 1, 0},
        {34, 2, 0x2223}, {36, 2, 0x2425}, {38, 2, 0x2627},
    };
    // One-byte fields are read as signed whatever they mean, so test values for unsigned ones such
    // as the palette have to stay below 128.
    auto fieldAt = [&map](size_t at, size_t size) -> int32_t {
        return size == 4 ? Fixture_I32At(map, at)
                         : size == 2 ? Fixture_I16At(map, at) : static_cast<int8_t>(map[at]);
    };
    for (const auto& f : sectorFields) {
        EXPECT_EQ(fieldAt(so + f.offset, f.size), f.value) << "sector field at " << f.offset;
    }

    size_t wo = MapFixture_WallOffset(level, 0);
    // Two sector records and both counts that precede the walls come first: 24 + 2 * 40 = 104.
    ASSERT_EQ(wo, 24u + 80);
    static const struct {
        size_t offset, size;
        int32_t value;
    } wallFields[] = {
        {0, 4, 0x01020304}, {4, 4, -5},      {8, 2, 0x0809},  {10, 2, 0x0A0B}, {12, 2, 0x0C0D}, {14, 2, 0x0E0F},
        {16, 2, 0x1011},    {18, 2, -1},     {20, 1, -20},    {21, 1, 21},     {22, 1, 22},     {23, 1, 23},
        {24, 1, 24},        {25, 1, 25},     {26, 2, 0x1A1B}, {28, 2, 0x1C1D}, {30, 2, 0x1E1F},
    };
    for (const auto& f : wallFields) {
        EXPECT_EQ(fieldAt(wo + f.offset, f.size), f.value) << "wall field at " << f.offset;
    }

    size_t po = MapFixture_SpriteOffset(level, 1);
    // All three counts, two sectors, one wall and the default sprite come first, which makes 182.
    // The sprite table below again covers its record completely, with a zero filler byte at 19.
    ASSERT_EQ(po, 26u + 80 + 32 + 44);
    static const struct {
        size_t offset, size;
        int32_t value;
    } spriteFields[] = {
        {0, 4, 1},   {4, 4, 2},   {8, 4, -1024}, {12, 2, 0x0110}, {14, 2, 13}, {16, 1, -16}, {17, 1, 17},
        {18, 1, -4}, {19, 1, 0},  {20, 1, 20},   {21, 1, 21},     {22, 1, -3}, {23, 1, 23},  {24, 2, 24},
        {26, 2, 26}, {28, 2, 28}, {30, 2, 30},   {32, 2, 32},     {34, 2, 34}, {36, 2, -36}, {38, 2, 38},
        {40, 2, 40}, {42, 2, 42},
    };
    for (const auto& f : spriteFields) {
        EXPECT_EQ(fieldAt(po + f.offset, f.size), f.value) << "sprite field at " << f.offset;
    }
    EXPECT_EQ(map.size(), po + 44);
}

TEST(MapFixture, DeclaredCountsOverrideTheRecordCounts) {
    MapLevel level;
    level.sectors.resize(1);
    // Only the number in the file changes, not the records, so tests can build levels whose counts
    // are out of range or do not match.
    level.sectorCount = 1025;
    level.wallCount = -1;
    level.spriteCount = 0x12345;  // low 16 bits
    Bytes map = MapFixture_Build(level);
    EXPECT_EQ(map.size(), 26u + 40);
    EXPECT_EQ(Fixture_I16At(map, 20), 1025);
    // -1 stands for no override: the real number of walls is written, which is 0 here.
    EXPECT_EQ(Fixture_I16At(map, 62), 0);
    EXPECT_EQ(Fixture_I16At(map, 64), 0x2345);
}

TEST(MapFixture, SectorsFromPolygonsShareTheirCommonEdgesAsRedWalls) {
    // Two squares side by side; the right one has a square hole (counter-clockwise).
    MapLevel level;
    MapWall wall;
    std::vector<MapPoint> left = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    std::vector<MapPoint> right = {{100, 0}, {200, 0}, {200, 100}, {100, 100}};
    std::vector<MapPoint> hole = {{140, 40}, {140, 60}, {160, 60}, {160, 40}};
    // The sign of the area tells the winding: positive for an outer loop, negative for a hole.
    // Loops given the other way round would break that rule.
    EXPECT_GT(MapFixture_PolygonArea2(left), 0);
    EXPECT_LT(MapFixture_PolygonArea2(hole), 0);
    EXPECT_EQ(MapFixture_SectorAdd(&level, MapSector(), left, {}, wall), 0);
    EXPECT_EQ(MapFixture_SectorAdd(&level, MapSector(), right, {hole}, wall), 1);
    ASSERT_EQ(level.walls.size(), 12u);
    // Walls are appended loop by loop: 0 to 3 for the left square, 4 to 7 for the right one and 8
    // to 11 for its hole. The hole belongs to the right sector, hence 8 walls.
    EXPECT_EQ(level.sectors[1].firstWall, 4);
    EXPECT_EQ(level.sectors[1].numWalls, 8);
    EXPECT_EQ(level.walls[3].nextPoint, 0);
    EXPECT_EQ(level.walls[7].nextPoint, 4);
    // The last wall of a loop leads back to the start of its own loop; leading back to 4, the
    // sector's first wall, would merge the hole with the outline.
    EXPECT_EQ(level.walls[11].nextPoint, 8);
    EXPECT_LT(MapFixture_LoopArea2(level, 8), 0);
    // The result counts linked pairs, not walls: one shared edge sets two walls and returns 1.
    EXPECT_EQ(MapFixture_RedWallsLink(&level), 1);
    // Left's wall 1 runs (100,0)->(100,100); right's wall 7 runs (100,100)->(100,0).
    EXPECT_EQ(level.walls[1].nextWall, 7);
    EXPECT_EQ(level.walls[1].nextSector, 1);
    EXPECT_EQ(level.walls[7].nextWall, 1);
    EXPECT_EQ(level.walls[7].nextSector, 0);
    // Walls without a partner must keep -1. This includes the hole's walls, as no sector fills it.
    for (int w : {0, 2, 3, 4, 5, 6, 8, 9, 10, 11}) {
        EXPECT_EQ(level.walls[static_cast<size_t>(w)].nextWall, -1) << w;
    }
    EXPECT_EQ(MapFixture_RedWallsLink(&level), 0);  // linking again changes nothing
}

TEST(BigLevel, FillsTheStoresAtTheLargestSize) {
    MapLevel level = BigLevel_Build(1024, 8);
    EXPECT_EQ(level.sectors.size(), 1024u);
    EXPECT_EQ(level.walls.size(), 8192u);
    EXPECT_EQ(level.sprites.size(), 8192u);
    // A 32 x 32 grid: every half-side between neighbours is a red wall, 2 * 2 * 32 * 31 of them.
    int red = 0;
    for (const MapWall& wall : level.walls) {
        red += wall.nextWall >= 0 ? 1 : 0;
    }
    // The grid has 2 * 32 * 31 = 1984 shared sides. Each is split into two halves and each half is
    // a wall in both rooms, which gives 7936 of the 8192 walls.
    EXPECT_EQ(red, 2 * 2 * 2 * 32 * 31);
    EXPECT_EQ(MapFixture_Build(level).size(), 26u + 40 * 1024 + 32 * 8192 + 44 * 8192);
}

TEST(BigLevel, SmallerSizesKeepEightWallsPerRoom) {
    // 300 is not a square number, so its rooms cannot fill a square grid; the sizes must still be
    // exact.
    for (int count : {1, 64, 256, 300}) {
        MapLevel level = BigLevel_Build(count, 2);
        EXPECT_EQ(level.sectors.size(), static_cast<size_t>(count));
        EXPECT_EQ(level.walls.size(), static_cast<size_t>(count) * 8);
        EXPECT_EQ(level.sprites.size(), static_cast<size_t>(count) * 2);
        for (size_t s = 0; s < level.sectors.size(); s++) {
            // A positive area shows that the loop starting at the room's first wall closes and
            // winds as an outer loop.
            EXPECT_GT(MapFixture_LoopArea2(level, level.sectors[s].firstWall), 0) << count << " room " << s;
        }
    }
}
