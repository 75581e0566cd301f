// Tile directories, tile pixels, palette, remap tables and animation (no GL needed: no
// texture is made here).
#include "morvane/artfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "morvane/grpfile.h"
#include "resources/texture.h"
#include "common/fixture_art.h"
#include "common/fixture_grp.h"
#include "common/fixture_palette.h"
#include "support/tempdir.h"

namespace {

// Pixel (x, y) holds seed + 16 * x + y, cut to a byte, so swapped axes or a wrong tile show up as
// a wrong value: PatternTile(2, 5, 100) has 100 + 16 + 3 = 119 at (1, 3).
ArtTile PatternTile(int width, int height, int seed) {
    ArtTile tile = ArtFixture_Tile(width, height, 0);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) ArtFixture_PixelSet(&tile, x, y, static_cast<uint8_t>(seed + 16 * x + y));
    return tile;
}

// A grey palette in which entry 7 alone carries the given colour. The components are file values
// of six bits, 0 to 63, not the 8-bit values that the loader hands out.
Bytes PaletteBytes(uint8_t red, uint8_t green, uint8_t blue) {
    PaletteColour colours[PALETTE_COLOURS];
    PaletteFixture_Grey(colours);
    colours[7] = PaletteColour{red, green, blue};
    return PaletteFixture_Build(colours);
}

class ArtFileTest : public ::testing::Test {
protected:
    void SetUp() override { GRPFile_Init(); }
    // The tile module goes down before the archive module it reads from. The archive module is
    // then initialised again, so it is not left shut down between tests.
    void TearDown() override {
        ARTFile_DeInit();
        GRPFile_DeInit();
        GRPFile_Init();
    }
    // Writes an archive of the members, opens it and reads the tiles and palette from it.
    void Load(const std::vector<GrpMember>& members, const std::string& name = "test.grp") {
        // The archive must be open before ARTFile_Init, which reads the directories and the
        // palette from it. A failed ASSERT here leaves only Load; the calling test still runs on.
        Fixture_FileWrite(dir.File(name), GrpFixture_Build(members));
        ASSERT_EQ(GRPFile_Open(dir.File(name).c_str()), 1);
        ARTFile_Init();
    }
    // Entered before SetUp and removed after TearDown, so the modules are shut down before their
    // files disappear. It is also the working directory, which is where loose files are looked
    // for.
    ScopedTempDir dir;
};

TEST_F(ArtFileTest, DirectoriesSpanConsecutiveFilesAndStopAtAGap) {
    // Three tiles numbered 0 to 2. The last has no pixels but still gets a record, with an offset
    // just past tile 1's pixels: header 16 + directory 3 * 8 = 40, then 40 + 12 + 10 = 62.
    std::vector<ArtTile> first = {PatternTile(4, 3, 0), PatternTile(2, 5, 1), PatternTile(0, 0, 0)};
    std::vector<ArtTile> second = {PatternTile(3, 3, 2), PatternTile(1, 7, 3)};
    // There is no TILES002.ART, so the scan ends there and tile 10 in TILES003.ART must stay
    // unknown.
    Load({{"TILES000.ART", ArtFixture_Build(0, first)},
          {"TILES001.ART", ArtFixture_Build(5, second)},
          {"TILES003.ART", ArtFixture_Build(10, {PatternTile(2, 2, 4)})}});
    static const struct { int tile; double width, height; int artFile; size_t offset; } cases[] = {
        {0, 4, 3, 0, ArtFixture_PixelOffset(first, 0)},
        {1, 2, 5, 0, ArtFixture_PixelOffset(first, 1)},
        {2, 0, 0, 0, ArtFixture_PixelOffset(first, 2)},
        {5, 3, 3, 1, ArtFixture_PixelOffset(second, 0)},
        {6, 1, 7, 1, ArtFixture_PixelOffset(second, 1)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ARTFile_TileWidthGet(c.tile), c.width) << c.tile;
        EXPECT_EQ(ARTFile_TileHeightGet(c.tile), c.height) << c.tile;
        const Tile* record = ARTFile_TileRecordGet(c.tile);
        ASSERT_NE(record, nullptr) << c.tile;
        EXPECT_EQ(record->artFile, c.artFile) << c.tile;
        EXPECT_EQ(record->dataOffset, static_cast<int32_t>(c.offset)) << c.tile;
    }
    // Tiles 3 and 4 lie between the ranges of the two files, 7 follows the last one, and -1 and
    // MAX_TILES fall outside the table. Each query must answer all of them with null, zero or
    // ANIM_NONE.
    static const int missing[] = {3, 4, 7, 10, -1, MAX_TILES};  // 10 lies beyond the gap
    for (int tile : missing) {
        EXPECT_EQ(ARTFile_TileRecordGet(tile), nullptr) << tile;
        EXPECT_EQ(ARTFile_TileWidthGet(tile), 0) << tile;
        EXPECT_EQ(ARTFile_TileLoad(tile), nullptr) << tile;
        EXPECT_EQ(ARTFile_AnimationTypeGet(tile), ANIM_NONE) << tile;
        EXPECT_EQ(ARTFile_AnimationSpeedGet(tile), 0) << tile;
        EXPECT_EQ(ARTFile_AnimationNumTilesGet(tile), 0) << tile;
        EXPECT_EQ(ARTFile_AnimationOffsetAt(tile, 100.0), 0) << tile;
    }
}

TEST_F(ArtFileTest, PixelsLoadColumnByColumnAndReloadAfterUnload) {
    std::vector<ArtTile> tiles = {PatternTile(4, 3, 0), PatternTile(2, 5, 100)};
    Load({{"TILES000.ART", ArtFixture_Build(0, tiles)}});
    for (int tile = 0; tile < 2; ++tile) {
        unsigned char* pixels = ARTFile_TileLoad(tile);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(Bytes(pixels, pixels + tiles[tile].pixels.size()), tiles[tile].pixels);
        EXPECT_EQ(ARTFile_TileLoad(tile), pixels);  // loaded once
    }
    ARTFile_TileUnload(1);
    // Unloading drops the pixels but keeps the record, and the record is what lets the next load
    // find them again.
    EXPECT_EQ(ARTFile_TileRecordGet(1)->pixels, nullptr);
    unsigned char* again = ARTFile_TileLoad(1);
    ASSERT_NE(again, nullptr);
    // Tile 1 is 5 high, so (0, 4) is byte 4 with value 104 and (1, 3) is byte 8 with value 119.
    EXPECT_EQ(again[0 * 5 + 4], ArtFixture_PixelGet(tiles[1], 0, 4));  // pixel (x, y) at x * height + y
    EXPECT_EQ(again[1 * 5 + 3], ArtFixture_PixelGet(tiles[1], 1, 3));
}

TEST_F(ArtFileTest, LaterFilesReplaceRecordsAndLooseFilesWin) {
    // Written before Load because the directories are read during ARTFile_Init. It holds tiles 1
    // and 2 while the archive's TILES001.ART holds only tile 1, so the width of 6 for tile 2 can
    // come from nowhere else.
    Fixture_FileWrite(dir.File("TILES001.ART"), ArtFixture_Build(1, {PatternTile(9, 9, 9), PatternTile(6, 1, 0)}));
    Load({{"TILES000.ART", ArtFixture_Build(0, {PatternTile(1, 1, 0), PatternTile(2, 2, 0)})},
          {"TILES001.ART", ArtFixture_Build(1, {PatternTile(3, 3, 0)})}});
    EXPECT_EQ(ARTFile_TileWidthGet(0), 1);
    EXPECT_EQ(ARTFile_TileWidthGet(1), 9);  // from the loose TILES001.ART, over tile 1 of TILES000
    EXPECT_EQ(ARTFile_TileWidthGet(2), 6);
    EXPECT_EQ(ARTFile_TileRecordGet(1)->artFile, 1);
    // The first pixel equals the seed, which is 9 in the loose file and 0 in both archive files.
    // The pixels must therefore come from the same file as the record.
    EXPECT_EQ(ARTFile_TileLoad(1)[0], 9);
}

TEST_F(ArtFileTest, UnsoundFilesAreSkippedWholeWhileTheOthersLoad) {
    std::vector<ArtTile> two = {PatternTile(4, 4, 0), PatternTile(4, 4, 0)};
    // 16 bytes of header, 2 * 8 of directory and 2 * 16 of pixels make 64 bytes. The three cuts
    // below keep 63, 31 and 15 of them, each ending one byte short of a complete part.
    Bytes full = ArtFixture_Build(100, two);
    Bytes noPixels(full.begin(), full.end() - 1);
    Bytes noDirectory(full.begin(), full.begin() + 16 + 8 * 2 - 1);
    Bytes noHeader(full.begin(), full.begin() + 15);
    // Each range is bad as a whole even where part of it would fit: MAX_TILES - 1 is a valid tile,
    // but MAX_TILES is not. In the huge range, last - first + 1 does not fit a signed 32-bit
    // number.
    static const struct { const char* what; Bytes bytes; } cases[] = {
        {"first above last", ArtFixture_BuildRaw(1, 2, 101, 100, two)},
        {"negative first", ArtFixture_BuildRaw(1, 2, -1, 0, two)},
        {"last beyond the table", ArtFixture_BuildRaw(1, 2, MAX_TILES - 1, MAX_TILES, two)},
        {"huge range", ArtFixture_BuildRaw(1, 2, 0, 0x7FFFFFFF, two)},
        {"pixels beyond the file", noPixels},
        {"directory beyond the file", noDirectory},
        {"header beyond the file", noHeader},
        {"empty file", Bytes()},
    };
    for (const auto& c : cases) {
        Load({{"TILES000.ART", ArtFixture_Build(0, {PatternTile(2, 2, 0)})},
              {"TILES001.ART", c.bytes},
              {"TILES002.ART", ArtFixture_Build(200, {PatternTile(5, 5, 0)})}});
        // The negative and the huge range both cover tile 0 with a 4-wide tile, so a width of 2
        // also proves that the record from TILES000.ART was not overwritten.
        EXPECT_EQ(ARTFile_TileWidthGet(0), 2) << c.what;
        EXPECT_EQ(ARTFile_TileWidthGet(200), 5) << c.what;  // a bad file is no gap
        // These are numbers the bad files lay claim to; a record for one of them would mean that a
        // file was taken in part.
        for (int tile : {0 + 100, 101, 1, MAX_TILES - 1}) EXPECT_EQ(ARTFile_TileRecordGet(tile), nullptr) << c.what;
        GRPFile_Close();
    }
    // The last tile of the table is a sound range.
    Load({{"TILES000.ART", ArtFixture_Build(MAX_TILES - 1, {PatternTile(3, 2, 0)})}});
    EXPECT_EQ(ARTFile_TileWidthGet(MAX_TILES - 1), 3);
}

TEST_F(ArtFileTest, PixelsThatAreNoLongerInTheFileLoadAsNull) {
    std::vector<ArtTile> tiles = {PatternTile(4, 4, 0), PatternTile(8, 8, 0)};
    Bytes full = ArtFixture_Build(0, tiles);
    Load({{"TILES000.ART", full}});
    // Another archive whose TILES000.ART ends inside tile 1's pixels.
    Fixture_FileWrite(dir.File("short.grp"),
                      GrpFixture_Build({{"TILES000.ART", Bytes(full.begin(), full.end() - 1)}}));
    // ARTFile_Init is not called again, so the records still describe the first archive while the
    // bytes now come from this one. Tile 0 is still complete; tile 1 lacks its last pixel.
    ASSERT_EQ(GRPFile_Open(dir.File("short.grp").c_str()), 1);
    EXPECT_NE(ARTFile_TileLoad(0), nullptr);
    EXPECT_EQ(ARTFile_TileLoad(1), nullptr);
    EXPECT_EQ(ARTFile_TileWidthGet(1), 8);  // the record stays
}

TEST_F(ArtFileTest, PaletteShiftsSixBitsAndKeepsItsContentWithoutAFile) {
    Load({{"PALETTE.DAT", PaletteBytes(63, 32, 0)}});
    PaletteEntry* palette = ARTFile_PalettePointerGet();
    // Six-bit components are shifted left by two: 63 becomes 252 and 32 becomes 128.
    EXPECT_EQ(palette[7].red, 252);
    EXPECT_EQ(palette[7].green, 128);
    EXPECT_EQ(palette[7].blue, 0);
    EXPECT_EQ(palette[7].reserved, 0);
    EXPECT_EQ(palette[40].red, 40);  // grey entry i / 4 becomes (i / 4) * 4
    EXPECT_EQ(ARTFile_TileRecordGet(0), nullptr);  // no TILES000.ART: no records
    GRPFile_Close();
    Bytes shortPalette = PaletteBytes(1, 1, 1);
    // A complete palette is 256 * 3 = 768 bytes, so this one is a single byte short. Entry 7 lies
    // well inside it and would read 4 if the part that is there were used.
    shortPalette.resize(767);
    Load({{"PALETTE.DAT", shortPalette}}, "short.grp");
    EXPECT_EQ(palette[7].red, 252);  // a palette missing bytes is refused whole
    GRPFile_Close();
    Load({{"OTHER.DAT", Bytes(10, 0)}}, "none.grp");
    EXPECT_EQ(palette[7].green, 128);
    // The palette stays at one address across loads, which is why the pointer fetched at the start
    // can be used for the later checks.
    EXPECT_EQ(ARTFile_PalettePointerGet(), palette);
}

TEST_F(ArtFileTest, RemapTablesAreKeptByPointerAndOutOfRangeIndicesUseTableZero) {
    Load({});
    // Static because the module keeps the pointer and not a copy, so the table must outlive the
    // calls. It is reversed: entry 10 holds 245, which cannot be mistaken for the identity's 10.
    static unsigned char table[256];
    for (int i = 0; i < 256; ++i) table[i] = static_cast<unsigned char>(255 - i);
    EXPECT_EQ(ARTFile_RemapTableGet(5)[10], 10);  // identity after Init
    ARTFile_PaletteRemapTableSet(5, table);
    EXPECT_EQ(ARTFile_RemapTableGet(5), table);
    ARTFile_PaletteRemapTableSet(MAX_PALETTES, table);  // refused
    ARTFile_PaletteRemapTableSet(-1, table);
    // A refused index must not have landed in another slot either, so every table but number 5 is
    // checked for the identity.
    for (int i = 0; i < MAX_PALETTES; ++i) {
        if (i != 5) {
            EXPECT_EQ(ARTFile_RemapTableGet(i)[10], 10) << i;
        }
    }
    ARTFile_PaletteRemapTableSet(5, nullptr);  // back to the identity
    EXPECT_EQ(ARTFile_RemapTableGet(5)[10], 10);
    // 0 to 31 are kept and everything else becomes 0. The values 127 and -128 are the ends of a
    // signed byte.
    static const struct { int remap, used; } cases[] = {{0, 0}, {31, 31}, {32, 0}, {127, 0}, {-1, 0}, {-128, 0}};
    for (const auto& c : cases) EXPECT_EQ(ARTFile_RemapIndexClamp(c.remap), c.used) << c.remap;
    ARTFile_PaletteRemapTableSet(0, table);
    // Index 77 is out of range and falls back to table 0, which was replaced just before so that
    // the answer differs from the identity.
    EXPECT_EQ(ARTFile_RemapTableGet(77), table);
    ARTFile_Init();
    EXPECT_EQ(ARTFile_RemapTableGet(0)[10], 10);  // Init points every table at the identity again
}

TEST_F(ArtFileTest, AnimationFieldsAndOffsetsForEachType) {
    std::vector<ArtTile> tiles;
    // Time counts 120 ticks a second and is shifted right by the speed. Forward and backward take
    // that modulo frames + 1; oscillate takes it modulo 2 * frames and runs back down from the
    // top.
    static const struct { int frames, type, speed; double seconds; int offset; } cases[] = {
        {3, ANIM_FORWARD, 2, 0.5, 3},      // t = 60 >> 2 = 15, 15 mod 4
        {3, ANIM_BACKWARD, 2, 0.5, -3},
        {3, ANIM_OSCILLATE, 2, 0.5, 3},    // m = 15 mod 6 = 3 = n: 2n - m
        {3, ANIM_OSCILLATE, 0, 0.5, 0},    // speed 0: never animates
        {3, ANIM_FORWARD, 0, 9.0, 0},
        {3, ANIM_NONE, 2, 0.5, 0},
        {0, ANIM_FORWARD, 2, 0.5, 0},      // no further frames
        {3, ANIM_OSCILLATE, 1, 4 / 60.0, 2},  // t = 8 >> 1 = 4: m = 4, 2n - m = 2
        {3, ANIM_OSCILLATE, 1, 2 / 60.0, 2},  // t = 2: m = 2 < n
        {63, ANIM_FORWARD, 15, 1000.0, 3}, // t = 120000 >> 15 = 3
        {5, ANIM_BACKWARD, 1, 0.0, 0},
    };
    for (const auto& c : cases) {
        ArtTile tile = PatternTile(1, 1, 0);
        // Fills bits 8 to 23, so frames, type and speed come out right only if each field is
        // masked on its own.
        tile.animation = ArtFixture_AnimationWord(c.frames, c.type, c.speed) | 0x00FFFF00u;  // unused bits set
        tiles.push_back(tile);
    }
    Load({{"TILES000.ART", ArtFixture_Build(0, tiles)}});
    // Cases and tiles were added in the same order and the file starts at tile 0, so case i is
    // tile i.
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const auto& c = cases[i];
        int tile = static_cast<int>(i);
        EXPECT_EQ(ARTFile_AnimationNumTilesGet(tile), c.frames) << i;
        EXPECT_EQ(ARTFile_AnimationTypeGet(tile), c.type) << i;
        EXPECT_EQ(ARTFile_AnimationSpeedGet(tile), c.speed) << i;
        EXPECT_EQ(ARTFile_AnimationOffsetAt(tile, c.seconds), c.offset) << i;
    }
}

}  // namespace
