// Tile textures in a headless GL context: sizes after the power-of-two step, image content
// (orientation, transparency, remapping, resampling), wrap and filter settings, the bind cache.
#include <GL/gl.h>

#include <gtest/gtest.h>

#include <vector>

#include "morvane/artfile.h"
#include "morvane/grpfile.h"
#include "resources/texture.h"
#include "common/fixture_art.h"
#include "common/fixture_grp.h"
#include "common/fixture_palette.h"
#include "common/headless_gl.h"
#include "support/tempdir.h"

namespace {

// Tiles of the archive, by number.
enum {
    // The values index the tile vector built in SetUp and are the tile numbers in the archive.
    // TILE_COUNT stays last: it sizes that vector, and a number past it has no tile record.
    TILE_64x64, TILE_100x30, TILE_1x1, TILE_300x512, TILE_0x0, TILE_0x5, TILE_CORNERS, TILE_ROW, TILE_WIDE, TILE_COUNT
};

// One pixel as ints, so that a failed comparison prints numbers rather than characters.
struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// GoogleTest finds this operator through the argument's namespace and uses it to print both sides
// of a failed EXPECT_EQ.
std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// Palette entry i: red (i & 63), green (i >> 6) * 16, blue 32; so every index has its own colour.
Rgba Colour(int i) { return Rgba{(i & 63) * 4, (i >> 6) * 64, 128, 255}; }

// Gives each test its own GL context and an archive of small tiles with known pixels. The tests
// make textures through the library, then ask GL itself what is bound and what it holds.
class TextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        gl = HeadlessGL_Create(32, 32);
        ASSERT_NE(gl, nullptr);
        std::vector<ArtTile> tiles(TILE_COUNT);
        tiles[TILE_64x64] = ArtFixture_Tile(64, 64, 1);
        tiles[TILE_100x30] = ArtFixture_Tile(100, 30, 2);
        tiles[TILE_1x1] = ArtFixture_Tile(1, 1, 3);
        tiles[TILE_300x512] = ArtFixture_Tile(300, 512, 0);
        // Every column has a single colour, so a pixel read back tells which source x was sampled.
        // The modulo keeps the index below 250 and so away from the transparent 255; x = 298 gets
        // index 48.
        for (int x = 0; x < 300; ++x)
            for (int y = 0; y < 512; ++y) ArtFixture_PixelSet(&tiles[TILE_300x512], x, y, static_cast<uint8_t>(x % 250));
        tiles[TILE_0x0] = ArtFixture_Tile(0, 0, 0);
        tiles[TILE_0x5] = ArtFixture_Tile(0, 5, 0);
        // 2 x 2: (0, 0) = 10, (1, 0) = 20 on the top row; (0, 1) = 30, (1, 1) = 255 below.
        tiles[TILE_CORNERS] = ArtFixture_Tile(2, 2, 0);
        ArtFixture_PixelSet(&tiles[TILE_CORNERS], 0, 0, 10);
        ArtFixture_PixelSet(&tiles[TILE_CORNERS], 1, 0, 20);
        ArtFixture_PixelSet(&tiles[TILE_CORNERS], 0, 1, 30);
        ArtFixture_PixelSet(&tiles[TILE_CORNERS], 1, 1, 255);
        tiles[TILE_ROW] = ArtFixture_Tile(3, 1, 0);  // 3 x 1 becomes 4 x 2
        for (int x = 0; x < 3; ++x) ArtFixture_PixelSet(&tiles[TILE_ROW], x, 0, static_cast<uint8_t>(40 + x));
        tiles[TILE_WIDE] = ArtFixture_Tile(4, 4, 5);
        // A texture shows four times the stored component. Index 70 is stored as (6, 16, 32) and
        // must appear as (24, 64, 128), which is what Colour(70) gives.
        PaletteColour colours[PALETTE_COLOURS];
        for (int i = 0; i < PALETTE_COLOURS; ++i)
            colours[i] = PaletteColour{static_cast<uint8_t>(i & 63), static_cast<uint8_t>((i >> 6) * 16), 32};
        Fixture_FileWrite(dir.File("test.grp"), GrpFixture_Build({{"TILES000.ART", ArtFixture_Build(0, tiles)},
                                                                  {"PALETTE.DAT", PaletteFixture_Build(colours)}}));
        // The order matters: the archive must be open before ARTFile_Init, which reads the tiles
        // from it.
        GRPFile_Init();
        ASSERT_EQ(GRPFile_Open(dir.File("test.grp").c_str()), 1);
        ARTFile_Init();
    }
    // The tiles go before the context, because releasing them deletes GL textures and that needs a
    // current context.
    void TearDown() override {
        ARTFile_DeInit();
        GRPFile_DeInit();
        GRPFile_Init();
        HeadlessGL_Destroy(gl);
    }
    // Asks GL for the real binding instead of trusting the library's own idea of it; the bind
    // cache tests depend on the two being able to differ.
    static int BoundTexture() {
        GLint name = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
        return name;
    }
    // Reads a setting of whichever texture is bound, so the tile under test must be bound first.
    static int Parameter(GLenum which) {
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, which, &value);
        return value;
    }
    // Size of one mipmap level of the bound texture; a level that was never defined reports 0.
    static int LevelSize(int level, GLenum which) {
        GLint value = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, which, &value);
        return value;
    }
    // Level 0 of the bound texture, rows bottom first.
    static std::vector<Rgba> Image() {
        int w = LevelSize(0, GL_TEXTURE_WIDTH);
        int h = LevelSize(0, GL_TEXTURE_HEIGHT);
        std::vector<unsigned char> bytes(static_cast<size_t>(w) * h * 4);
        // Rows must come tightly packed to fill exactly w * h * 4 bytes, whatever alignment was
        // set earlier.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        std::vector<Rgba> pixels;
        for (size_t i = 0; i < bytes.size(); i += 4) pixels.push_back(Rgba{bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]});
        return pixels;
    }
    ScopedTempDir dir;
    HeadlessGL* gl = nullptr;
};

TEST_F(TextureTest, SizesArePowersOfTwoFromTwoTo256WithMipmapsAndTrilinearFilter) {
    // The two sides are treated separately: 100 goes up to 128 and 30 to 32, 300 and 512 are both
    // held to 256, and 0 and 1 are raised to 2. A tile with a zero side still gets a texture, so 0
    // x 5 becomes 2 x 8.
    static const struct { int tile, width, height; } cases[] = {
        {TILE_64x64, 64, 64}, {TILE_100x30, 128, 32}, {TILE_1x1, 2, 2},
        {TILE_300x512, 256, 256}, {TILE_0x0, 2, 2}, {TILE_0x5, 2, 8},
    };
    for (const auto& c : cases) {
        ARTFile_TextureCurrentSet(c.tile, 0, 0);
        ASSERT_NE(ARTFile_TextureIdGet(c.tile, 0), 0u) << c.tile;
        EXPECT_EQ(BoundTexture(), static_cast<int>(ARTFile_TextureIdGet(c.tile, 0))) << c.tile;
        EXPECT_EQ(LevelSize(0, GL_TEXTURE_WIDTH), c.width) << c.tile;
        EXPECT_EQ(LevelSize(0, GL_TEXTURE_HEIGHT), c.height) << c.tile;
        EXPECT_EQ(LevelSize(1, GL_TEXTURE_WIDTH), c.width / 2) << c.tile;  // mipmap chain
        EXPECT_EQ(Parameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR) << c.tile;
        EXPECT_EQ(Parameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR) << c.tile;
        EXPECT_NE(ARTFile_TileRecordGet(c.tile)->rgbaBuffers[0], nullptr) << c.tile;
    }
    // GL keeps an error until it is asked for, so one check covers the whole loop.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextureTest, RowsRunBottomUpAndIndex255IsTransparent) {
    ARTFile_TextureCurrentSet(TILE_CORNERS, 0, 0);
    std::vector<Rgba> image = Image();
    // A 2 x 2 tile already has a valid size, so each source pixel appears exactly once, at
    // image[row * 2 + column].
    ASSERT_EQ(image.size(), 4u);
    EXPECT_EQ(image[0], Colour(30));             // bottom row, left
    EXPECT_EQ(image[1], (Rgba{0, 0, 0, 0}));     // bottom row, right: index 255
    EXPECT_EQ(image[2], Colour(10));             // top row, left
    EXPECT_EQ(image[3], Colour(20));
    // Zero-sized tiles get a fully transparent texture.
    ARTFile_TextureCurrentSet(TILE_0x5, 0, 0);
    for (const Rgba& pixel : Image()) EXPECT_EQ(pixel, (Rgba{0, 0, 0, 0}));
}

TEST_F(TextureTest, TransparencyIsDecidedBeforeRemapping) {
    static unsigned char swap[256];
    // Starts from the identity table and changes three entries, exchanging 10 and 255. If the
    // transparency test came after remapping, source index 255 would show as colour 10 and source
    // index 10 would vanish.
    for (int i = 0; i < 256; ++i) swap[i] = static_cast<unsigned char>(i);
    swap[255] = 10;
    swap[10] = 255;
    swap[30] = 31;
    ARTFile_PaletteRemapTableSet(3, swap);
    ARTFile_TextureCurrentSet(TILE_CORNERS, 3, 0);
    std::vector<Rgba> image = Image();
    EXPECT_EQ(image[0], Colour(31));
    EXPECT_EQ(image[1], (Rgba{0, 0, 0, 0}));  // 255 stays transparent although remapped to 10
    EXPECT_EQ(image[2], Colour(255));        // 10 remapped to 255 is opaque
    // The remap number is part of a texture's identity, so one tile holds a separate texture for
    // each.
    EXPECT_NE(ARTFile_TextureIdGet(TILE_CORNERS, 3), ARTFile_TextureIdGet(TILE_CORNERS, 0));
}

TEST_F(TextureTest, ResamplingTakesTheNearestSourcePixelCutTowardZero) {
    // Column j takes source x = j * 0.75, which is 0, 0.75, 1.5 and 2.25, cut to 0, 0, 1, 2 and so
    // to indices 40, 40, 41, 42. Rounding would give 0, 1, 2, 2 instead. Both rows come from the
    // single source row, since 1 * 0.5 is cut to 0.
    ARTFile_TextureCurrentSet(TILE_ROW, 0, 0);  // sx = 0.75, sy = 0.5
    std::vector<Rgba> image = Image();
    ASSERT_EQ(image.size(), 8u);
    static const int expected[] = {40, 40, 41, 42};
    for (int row = 0; row < 2; ++row)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(image[row * 4 + j], Colour(expected[j])) << row << "," << j;
    ARTFile_TextureCurrentSet(TILE_300x512, 0, 0);  // sx = 1.171875: column j shows x = floor(j * sx)
    image = Image();
    // Column 128 lands exactly on 150, while 255 * 1.171875 = 298.83 is cut to 298.
    static const struct { int j, x; } columns[] = {{0, 0}, {1, 1}, {128, 150}, {255, 298}};
    // Row 100 stands for any row, as the tile's columns do not vary with y.
    for (const auto& c : columns) EXPECT_EQ(image[100 * 256 + c.j], Colour(c.x % 250)) << c.j;
}

TEST_F(TextureTest, BindCacheSkipsTheSamePairIncludingItsClamp) {
    ARTFile_TextureCurrentSet(TILE_64x64, 0, 1);
    EXPECT_EQ(Parameter(GL_TEXTURE_WRAP_S), GL_CLAMP);
    EXPECT_EQ(Parameter(GL_TEXTURE_WRAP_T), GL_CLAMP);
    // The cache compares tile and remap but not the clamp argument, so this call returns early and
    // changes no wrap mode.
    ARTFile_TextureCurrentSet(TILE_64x64, 0, 0);
    EXPECT_EQ(Parameter(GL_TEXTURE_WRAP_S), GL_CLAMP);  // the first call's wrap mode stays
    // Unbinds behind the library's back. Code that calls glBindTexture directly leaves the cache
    // stale, and a repeat of the last pair then does not restore the binding.
    glBindTexture(GL_TEXTURE_2D, 0);
    ARTFile_TextureCurrentSet(TILE_64x64, 0, 0);
    EXPECT_EQ(BoundTexture(), 0);  // cached: not even bound again
    // Another tile replaces the cached pair, so the next call for the first tile really binds and
    // applies its own wrap mode.
    ARTFile_TextureCurrentSet(TILE_1x1, 0, 0);
    ARTFile_TextureCurrentSet(TILE_64x64, 0, 0);
    EXPECT_EQ(BoundTexture(), static_cast<int>(ARTFile_TextureIdGet(TILE_64x64, 0)));
    EXPECT_EQ(Parameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(Parameter(GL_TEXTURE_WRAP_T), GL_REPEAT);
    // A tile without a record binds nothing.
    ARTFile_TextureCurrentSet(TILE_COUNT + 5, 0, 0);
    EXPECT_EQ(BoundTexture(), static_cast<int>(ARTFile_TextureIdGet(TILE_64x64, 0)));
    // The numbers just outside both ends of the tile range must be ignored without a GL error.
    ARTFile_TextureCreate(-1, 0);
    ARTFile_TextureCreate(MAX_TILES, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextureTest, ATextureIsMadeOncePerPairAndRemapsOutOfRangeUseTableZero) {
    ARTFile_TextureCreate(TILE_CORNERS, 0);
    unsigned int name = ARTFile_TextureIdGet(TILE_CORNERS, 0);
    // Kept to show that a second create neither makes a new texture nor replaces the pixel buffer.
    unsigned char* buffer = ARTFile_TileRecordGet(TILE_CORNERS)->rgbaBuffers[0];
    ASSERT_NE(name, 0u);
    EXPECT_EQ(BoundTexture(), static_cast<int>(name));  // left bound by creation
    static unsigned char allTwenty[256];
    for (int i = 0; i < 256; ++i) allTwenty[i] = 20;
    ARTFile_PaletteRemapTableSet(0, allTwenty);  // existing textures are not remade
    ARTFile_TextureCreate(TILE_CORNERS, 0);
    EXPECT_EQ(ARTFile_TextureIdGet(TILE_CORNERS, 0), name);
    EXPECT_EQ(ARTFile_TileRecordGet(TILE_CORNERS)->rgbaBuffers[0], buffer);
    // Index 30 would now map to 20, so colour 30 proves that the old image was left alone. A new
    // table reaches only textures made after it is set.
    EXPECT_EQ(Image()[0], Colour(30));
    static const int outOfRange[] = {32, 127, -1};
    for (int remap : outOfRange) {
        // Binding another tile first makes the check meaningful: the corner texture can be bound
        // again only if the out-of-range remap was taken as 0.
        ARTFile_TextureCurrentSet(TILE_1x1, 0, 0);
        ARTFile_TextureCurrentSet(TILE_CORNERS, remap, 0);
        EXPECT_EQ(BoundTexture(), static_cast<int>(name)) << remap;
    }
    // Creation falls back in the same way: remap 99 fills slot 0 of the tile.
    ARTFile_TextureCreate(TILE_1x1, 99);
    EXPECT_NE(ARTFile_TextureIdGet(TILE_1x1, 0), 0u);
    ARTFile_TextureCurrentSet(TILE_1x1, 0, 0);
    EXPECT_EQ(Image()[0], Colour(20));  // made through table 0 as it is now
}

TEST_F(TextureTest, DestroyingTheBoundPairMakesTheNextBindCreateItAgain) {
    ARTFile_TextureCurrentSet(TILE_64x64, 0, 0);
    unsigned int first = ARTFile_TextureIdGet(TILE_64x64, 0);
    // Destroying must also clear the cached pair. Otherwise the next request for it would be
    // skipped as already bound, and the tile would stay without a texture.
    ARTFile_TextureDestroy(TILE_64x64, 0);
    EXPECT_EQ(ARTFile_TextureIdGet(TILE_64x64, 0), 0u);
    EXPECT_EQ(ARTFile_TileRecordGet(TILE_64x64)->rgbaBuffers[0], nullptr);
    EXPECT_FALSE(glIsTexture(first));
    ARTFile_TextureCurrentSet(TILE_64x64, 0, 0);
    EXPECT_NE(ARTFile_TextureIdGet(TILE_64x64, 0), 0u);
    EXPECT_EQ(BoundTexture(), static_cast<int>(ARTFile_TextureIdGet(TILE_64x64, 0)));
    ARTFile_TextureDestroy(TILE_64x64, 40);  // out of range: nothing
    unsigned int kept = ARTFile_TextureIdGet(TILE_64x64, 0);
    // Releases the remaining texture and the tile records while the context is still current.
    // TearDown calls it again, so a second call must do no harm.
    ARTFile_DeInit();
    EXPECT_FALSE(glIsTexture(kept));
    EXPECT_EQ(ARTFile_TileRecordGet(TILE_64x64), nullptr);
    ARTFile_TextureCurrentSet(TILE_64x64, 0, 0);  // no record any more: nothing happens
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
