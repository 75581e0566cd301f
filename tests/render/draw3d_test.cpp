// The 3D view read back from a headless context: shading and fog, blending of masked walls,
// walls the search does not pass, face sprites, and the parallax sky.
#include <gtest/gtest.h>

#include <cmath>

#include <set>

#include "support/draw_world.h"
#include "common/demo_archive.h"
#include "scene/draw.h"
#include "scene/scene_state.h"
#include "world/clock.h"
#include "world/world.h"

namespace {

constexpr int W = 160;
constexpr int H = 120;
constexpr uint16_t WALL_BLOCKING = 1u;
constexpr uint16_t WALL_MASKING = 1u << 4;
constexpr uint16_t WALL_ONE_WAY = 1u << 5;
constexpr uint16_t WALL_TRANSLUCENT = 1u << 7;
constexpr uint16_t WALL_TRANSLUCENT_MORE = 1u << 9;
constexpr int16_t SPRITE_WALL_ALIGNED = 1 << 4;
constexpr int16_t SPRITE_ONE_SIDED = 1 << 6;

// Room A (0..256 square) with its north wall joined to room B (north of it) when `joined`.
// Returns A's north wall. B's far north wall is white.
int TwoRooms(MapLevel* level, bool joined, uint16_t northStat, int maskTile) {
    int a = DrawSquareAdd(level, 0, 0, 256, 256, TILE_DARK, TILE_DARK);
    DrawSquareAdd(level, 0, -256, 256, 0, TILE_DARK, TILE_WHITE);
    if (joined) MapFixture_RedWallsLink(level);
    level->walls[static_cast<size_t>(a)].stat = static_cast<int16_t>(northStat);
    level->walls[static_cast<size_t>(a)].maskTile = static_cast<int16_t>(maskTile);
    return a;
}

using Draw3D = DrawScene;

TEST_F(Draw3D, TheDemoLevelFromItsStartFillsTheFrameWithShadedTextures) {
    LoadArchive(DemoArchive_Build(), "DEMO1.MAP", W, H);
    Scene_EnableLightingSet(1);
    std::vector<uint8_t> frame = Frame();
    std::set<int> colours;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            HeadlessPixel p = Pixel(frame, x, y);
            colours.insert(p.red << 16 | p.green << 8 | p.blue);
        }
    }
    EXPECT_LT(CountColour(frame, CLEAR_GREY), W * H / 20);
    EXPECT_GT(colours.size(), 200u);
    EXPECT_GT(Visibility_DrawListCountGet(), 0);
}

TEST_F(Draw3D, WithTheCameraInNoSectorOnlyTheClearColourIsShown) {
    MapLevel level;
    TwoRooms(&level, true, 0, TILE_RED);
    Load(level, W, H);
    Camera(128, 32, 192, 0, 0);
    Sector_CurrentSectorSet(-1);
    EXPECT_EQ(CountColour(Frame(), CLEAR_GREY), W * H);
}

TEST_F(Draw3D, WallGreyAndFogFollowItsShade) {
    // Camera 192 units in front of the wall, looking straight at it.
    struct Case {
        int shade;
        double grey;       // colour without fog
        double fogFactor;  // remaining colour at 192 units with fog
    };
    static const Case cases[] = {
        {16, 0.75, (512.0 - 192.0) / 512.0},  // fog 0 .. 512
        {-4, 1.0, 1.0},                       // fog 1248 .. 1748 starts beyond the wall
        {40, 0.375, -1.0},                    // fog 0 .. 0: an empty range the GL resolves its own way
        {0, 1.0, (1024.0 - 192.0) / 1024.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shade);
        MapLevel level;
        int north = TwoRooms(&level, false, 0, TILE_WHITE);
        level.walls[static_cast<size_t>(north)].tile = TILE_WHITE;
        level.walls[static_cast<size_t>(north)].shade = static_cast<int8_t>(c.shade);
        Load(level, W, H);
        Camera(128, 32, 192, 0, 0);
        HeadlessPixel plain = Pixel(Frame(), W / 2, H / 2);
        EXPECT_TRUE(Near(plain, TileColour(TILE_WHITE, c.grey), 2))
            << int(plain.red) << " " << int(plain.green) << " " << int(plain.blue);
        if (c.fogFactor >= 0.0) {
            Scene_EnableLightingSet(1);
            HeadlessPixel fogged = Pixel(Frame(), W / 2, H / 2);
            EXPECT_TRUE(Near(fogged, TileColour(TILE_WHITE, c.grey * c.fogFactor), 3))
                << int(fogged.red) << " " << int(fogged.green) << " " << int(fogged.blue);
        }
        TearDown();
        loaded_ = false;
    }
}

TEST_F(Draw3D, MaskedWallsBlendByTheirTranslucence) {
    struct Case {
        uint16_t stat;
        double alpha;
    };
    static const Case cases[] = {
        {WALL_MASKING | WALL_TRANSLUCENT, 0.6},
        {WALL_MASKING | WALL_TRANSLUCENT | WALL_TRANSLUCENT_MORE, 0.3},
        {WALL_MASKING, 1.0},
        {WALL_MASKING | WALL_BLOCKING, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stat);
        MapLevel level;
        TwoRooms(&level, true, c.stat, TILE_RED);
        Load(level, W, H);
        Camera(128, 32, 192, 0, 0);
        // Red over the white far wall of the next room.
        DrawColour red = TileColour(TILE_RED, c.alpha);
        DrawColour white = TileColour(TILE_WHITE, 1.0 - c.alpha);
        DrawColour expected = {red.red + white.red, red.green + white.green, red.blue + white.blue};
        HeadlessPixel p = Pixel(Frame(), W / 2, H / 2);
        EXPECT_TRUE(Near(p, expected, 3)) << int(p.red) << " " << int(p.green) << " " << int(p.blue);
        TearDown();
        loaded_ = false;
    }
}

TEST_F(Draw3D, AOneWayWallShowsItsMaskAndHidesTheRoomBehind) {
    MapLevel level;
    TwoRooms(&level, true, WALL_ONE_WAY, TILE_GREEN);
    DrawSpriteAdd(&level, 128, 0, -128, 1, TILE_YELLOW, 0);
    Load(level, W, H);
    Camera(128, 32, 192, 0, 0);
    std::vector<uint8_t> frame = Frame();
    EXPECT_TRUE(Near(Pixel(frame, W / 2, H / 2), TileColour(TILE_GREEN, 1.0), 2));
    EXPECT_EQ(CountColour(frame, TileColour(TILE_WHITE, 1.0)), 0);
    EXPECT_EQ(CountColour(frame, TileColour(TILE_YELLOW, 1.0)), 0);
}

TEST_F(Draw3D, AMaskedWallTheSearchDoesNotPassIsNotDrawnAtAll) {
    // Masked and one-way: the search never passes it, and solid drawing leaves masked red walls out.
    MapLevel level;
    TwoRooms(&level, true, WALL_MASKING | WALL_ONE_WAY, TILE_GREEN);
    Load(level, W, H);
    Camera(128, 32, 192, 0, 0);
    std::vector<uint8_t> frame = Frame();
    EXPECT_TRUE(Near(Pixel(frame, W / 2, H / 2), CLEAR_GREY, 2));
    EXPECT_EQ(CountColour(frame, TileColour(TILE_GREEN, 1.0)), 0);
}

// A face sprite is drawn turned to the camera, its stored angle (where an actor looks when the
// level starts) untouched.
TEST_F(Draw3D, FaceSpritesTurnToTheCameraAndAreDrawnUnshaded) {
    MapLevel level;
    TwoRooms(&level, false, 0, TILE_DARK);
    DrawSpriteAdd(&level, 128, 16, 96, 0, TILE_YELLOW, 0);
    DrawSpriteAdd(&level, 64, 16, 96, 0, TILE_GREEN, SPRITE_WALL_ALIGNED);
    level.sprites[0].shade = 30;
    level.sprites[0].angle = 1536;  // 270 degrees: edge-on to a camera looking along -z
    Load(level, W, H);
    Camera(128, 32, 192, 0, 0);
    Sprite_AngleSet(1, 45.0);
    std::vector<uint8_t> frame = Frame();
    EXPECT_DOUBLE_EQ(Sprite_AngleGet(0), 270.0);
    EXPECT_GT(CountColour(frame, TileColour(TILE_YELLOW, 1.0)), 20);
    const Plane* facing = Sprite_PlaneGet(0);
    EXPECT_NEAR(facing->normal.x, 0.0, 1e-9);  // turned to 90 degrees: facing +z, to the camera
    EXPECT_NEAR(facing->normal.z, 1.0, 1e-9);
    Position_AngleSet(300.0);
    Frame();
    EXPECT_DOUBLE_EQ(Sprite_AngleGet(0), 270.0);
    EXPECT_NEAR(facing->normal.x, std::cos(30.0 * M_PI / 180.0), 1e-9);
    EXPECT_NEAR(facing->normal.z, std::sin(30.0 * M_PI / 180.0), 1e-9);
    EXPECT_DOUBLE_EQ(Sprite_AngleGet(1), 45.0);
}

TEST_F(Draw3D, UpperAndLowerSectionsShowOnlyAgainstANeighbourSurfaceThatIsNotParallaxed) {
    // B's floor at 16 and ceiling at 48 leave a lower (0 .. 16) and an upper (48 .. 64) section on
    // A's green north wall; a parallaxed neighbour surface leaves the sky in its place.
    struct Case {
        int16_t ceilingStat;
        int16_t floorStat;
        bool upper;
        bool lower;
    };
    static const Case cases[] = {{0, 0, true, true}, {1, 0, false, true}, {0, 1, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ceilingStat << " " << c.floorStat);
        MapLevel level;
        int a = DrawSquareAdd(&level, 0, 0, 256, 256, TILE_DARK, TILE_DARK);
        DrawRoomAdd(&level, {{0, -256}, {256, -256}, {256, 0}, {0, 0}}, 16, 48, TILE_DARK, TILE_WHITE);
        MapFixture_RedWallsLink(&level);
        level.walls[static_cast<size_t>(a)].tile = TILE_GREEN;
        level.sectors[1].ceilingStat = c.ceilingStat;
        level.sectors[1].floorStat = c.floorStat;
        level.sectors[1].ceilingTile = TILE_SKY;
        level.sectors[1].floorTile = TILE_SKY;
        Load(level, W, H);
        Camera(128, 32, 192, 0, 0);
        std::vector<uint8_t> frame = Frame();
        const Vector upper = {128, 56, 0};
        const Vector lower = {128, 8, 0};
        int x = 0;
        int y = 0;
        Scene_ScreenCoordsGet(&upper, &x, &y);
        ASSERT_TRUE(x >= 0 && x < W && y >= 0 && y < H);
        EXPECT_EQ(Near(Pixel(frame, x, y), TileColour(TILE_GREEN, 1.0), 2), c.upper);
        Scene_ScreenCoordsGet(&lower, &x, &y);
        ASSERT_TRUE(x >= 0 && x < W && y >= 0 && y < H);
        EXPECT_EQ(Near(Pixel(frame, x, y), TileColour(TILE_GREEN, 1.0), 2), c.lower);
        TearDown();
        loaded_ = false;
    }
}

TEST_F(Draw3D, AnAnimatedWallTileIsDrawnWithItsCurrentFrame) {
    // The red wall tile runs forward through one further frame (green): at 120 ticks a second and
    // speed 3 the frame steps every 8 ticks, so step k (from k * 8/120 s) shows frame k % 2.
    animations_[TILE_RED] = ArtFixture_AnimationWord(1, 2, 3);
    MapLevel level;
    int north = TwoRooms(&level, false, 0, TILE_WHITE);
    level.walls[static_cast<size_t>(north)].tile = TILE_RED;
    Load(level, W, H);
    Camera(128, 32, 192, 0, 0);
    // The library clock is held at the middle of each step in turn, so every frame is drawn at
    // a known time however long it takes.
    constexpr double STEP_SECONDS = 8.0 / 120.0;
    for (int step : {0, 1, 2, 3, 1000, 1001}) {
        Clock_FixedSet((step + 0.5) * STEP_SECONDS);
        int expected = step % 2;
        EXPECT_EQ(ARTFile_AnimationOffsetGet(TILE_RED), expected) << step;
        HeadlessPixel p = Pixel(Frame(), W / 2, H / 2);
        EXPECT_TRUE(Near(p, TileColour(TILE_RED + expected, 1.0), 2)) << step;
        EXPECT_FALSE(Near(p, TileColour(TILE_RED + 1 - expected, 1.0), 2)) << step;
    }
    Clock_FixedClear();
}

TEST_F(Draw3D, ASectorWhoseWallsStartBeforeTheStoreDrawsOnlyTheWallsInside) {
    MapLevel level;
    TwoRooms(&level, false, 0, TILE_WHITE);
    Load(level, W, H);
    Camera(128, 32, 192, 0, 0);
    Sector_FirstWallSet(0, -2);
    std::vector<uint8_t> frame = Frame();
    EXPECT_EQ(Visibility_SectorVisibleGet(0), 1);
    EXPECT_GT(CountColour(frame, TileColour(TILE_DARK, 1.0)), 0);
}

TEST_F(Draw3D, AOneSidedSpriteShowsFromOneSideOnly) {
    struct Case {
        int16_t stat;
        int sidesShown;
    };
    static const Case cases[] = {{SPRITE_WALL_ALIGNED, 2}, {SPRITE_WALL_ALIGNED | SPRITE_ONE_SIDED, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stat);
        MapLevel level;
        TwoRooms(&level, false, 0, TILE_DARK);
        DrawSpriteAdd(&level, 128, 16, 128, 0, TILE_YELLOW, c.stat);
        Load(level, W, H);
        Sprite_AngleSet(0, 90.0);  // across the room, facing along z
        int shown = 0;
        Camera(128, 32, 192, 0, 0);
        shown += CountColour(Frame(), TileColour(TILE_YELLOW, 1.0)) > 20 ? 1 : 0;
        Camera(128, 32, 64, 180, 0);
        shown += CountColour(Frame(), TileColour(TILE_YELLOW, 1.0)) > 20 ? 1 : 0;
        EXPECT_EQ(shown, c.sidesShown);
        TearDown();
        loaded_ = false;
    }
}

TEST_F(Draw3D, ASpriteFlatOnAWallIsPulledInFrontOfIt) {
    MapLevel level;
    TwoRooms(&level, false, 0, TILE_WHITE);
    DrawSpriteAdd(&level, 128, 16, 64, 0, TILE_YELLOW, SPRITE_WALL_ALIGNED);
    Load(level, W, H);
    Sprite_PointerGet(0)->pos.z = 0.0;  // in the plane of A's north wall, still listed in A
    Sprite_AngleSet(0, 90.0);           // rebuilds the quad there
    Camera(128, 32, 192, 0, 0);
    std::vector<uint8_t> frame = Frame();
    ASSERT_EQ(Visibility_DrawListCountGet(), 1);
    const Sprite* sprite = Sprite_PointerGet(0);
    ASSERT_NEAR(sprite->corners[0].z, 0.0, 1e-9);
    ASSERT_NEAR(sprite->corners[1].z, 0.0, 1e-9);
    // The sprite's quad covers the wall; sample a block around its middle.
    Vector centre = {0.0, 0.0, 0.0};
    for (int k = 0; k < 4; ++k) {
        centre.x += sprite->corners[k].x / 4.0;
        centre.y += sprite->corners[k].y / 4.0;
    }
    int x = 0;
    int y = 0;
    Scene_ScreenCoordsGet(&centre, &x, &y);
    int yellow = 0;
    int around = 0;
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            ++around;
            yellow += Near(Pixel(frame, x + dx, y + dy), TileColour(TILE_YELLOW, 1.0), 2) ? 1 : 0;
        }
    }
    EXPECT_EQ(yellow, around);
}

class Draw3DSky : public DrawScene {
protected:
    // One large room whose ceiling (or floor) is parallaxed with base tile TILE_SKY; eight
    // panels of distinct tiles TILE_SKY + i.
    void SkyLoad(bool floor) {
        MapLevel level;
        DrawSquareAdd(&level, 0, 0, 2048, 2048, TILE_DARK, TILE_DARK);
        if (floor) {
            level.sectors[0].floorStat = 1;
            level.sectors[0].floorTile = TILE_SKY;
        } else {
            level.sectors[0].ceilingStat = 1;
            level.sectors[0].ceilingTile = TILE_SKY;
        }
        Load(level, W, H);
        static const int offsets[8] = {0, 1, 2, 3, 4, 5, 6, 7};
        Scene_SkyTexturesSet(8, offsets);
    }

    // Window column of sky-view x (the sky view is 640 units across the viewport).
    static int SkyColumn(double x) { return static_cast<int>((x + 320.0) * W / 640.0); }
};

TEST_F(Draw3DSky, PanelsScrollOnePanelPer45DegreesOfHeading) {
    struct Case {
        double angle;
        double x;   // sky-view x sampled
        int panel;  // panel index drawn there
    };
    static const Case cases[] = {
        {0.0, -160, 7},  {0.0, 160, 0},                       // first panel 4 at -1280: panels 7, 0 on screen
        {22.5, -240, 7}, {22.5, 0, 0},  {22.5, 240, 1},       // left edge -1440
        {45.0, -160, 0}, {45.0, 160, 1},                      // first panel 5 at -1280
        {337.5, -240, 6}, {337.5, 0, 7}, {337.5, 240, 0},
        {3092376453165.0, -160, 0}, {3092376453165.0, 160, 1},  // 45 degrees past 2^33 turns
    };
    SkyLoad(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " at " << c.x);
        Camera(1024, 32, 1024, c.angle, 10.0);
        std::vector<uint8_t> frame = Frame();
        EXPECT_EQ(Scene_SkySeenGet(), 1);
        EXPECT_EQ(Scene_SkyBaseTileGet(), TILE_SKY);
        HeadlessPixel p = Pixel(frame, SkyColumn(c.x), H / 2);
        EXPECT_TRUE(Near(p, TileColour(TILE_SKY + c.panel, 1.0), 2))
            << int(p.red) << " " << int(p.green) << " " << int(p.blue);
    }
    // With the sky switched off the parallaxed ceiling leaves the clear colour.
    Scene_EnableSkySet(0);
    Camera(1024, 32, 1024, 0.0, 10.0);
    EXPECT_TRUE(Near(Pixel(Frame(), W / 2, H / 2), CLEAR_GREY, 2));
}

TEST_F(Draw3DSky, AParallaxedFloorShowsTheSkyThroughIt) {
    SkyLoad(true);
    Camera(1024, 32, 1024, 0.0, -10.0);
    HeadlessPixel p = Pixel(Frame(), SkyColumn(160), H / 2);
    EXPECT_TRUE(Near(p, TileColour(TILE_SKY + 0, 1.0), 2));
}

TEST_F(DrawScene, NoSkyIsDrawnWhenNoVisibleSectorIsParallaxed) {
    // The parallaxed room is far away and not joined to the camera's room.
    MapLevel level;
    DrawSquareAdd(&level, 0, 0, 256, 256, TILE_DARK, TILE_DARK);
    DrawSquareAdd(&level, 1024, 0, 1280, 256, TILE_DARK, TILE_DARK);
    level.sectors[1].ceilingStat = 1;
    level.sectors[1].ceilingTile = TILE_SKY;
    Load(level, W, H);
    static const int offsets[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    Scene_SkyTexturesSet(8, offsets);
    Camera(128, 32, 128, 0.0, 10.0);
    std::vector<uint8_t> frame = Frame();
    EXPECT_EQ(Scene_SkySeenGet(), 0);
    for (int panel = 0; panel < 8; ++panel) EXPECT_EQ(CountColour(frame, TileColour(TILE_SKY + panel, 1.0)), 0);
}

}  // namespace
