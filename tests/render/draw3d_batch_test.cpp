// The batched 3D passes against drawing every surface, wall and sprite by itself: the same
// frames pixel for pixel, and the same textures, wrap modes, bind cache, colour, fog and culling
// left behind, on both demo levels from many poses and on small levels made to break a wrong
// batching order.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <sched.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/draw_world.h"
#include "resources/texture.h"
#include "scene/batch.h"
#include "scene/draw.h"
#include "common/demo_archive.h"
#include "common/fixture_oddlevels.h"

namespace {

constexpr int W = 320;
constexpr int H = 240;
constexpr int16_t SPRITE_TRANSLUCENT = 1 << 1;
constexpr int16_t SPRITE_WALL_ALIGNED = 1 << 4;
constexpr int16_t WALL_MASKING = 1 << 4;
constexpr int16_t WALL_ONE_WAY = 1 << 5;
constexpr int16_t WALL_TRANSLUCENT = 1 << 7;
constexpr int HOLD_SPEED = 15;  // an animation at this speed stays on its first frame for 273 s

// Tiles of the small levels: single colours as in draw_world.h, then two with structure.
constexpr int TILE_HOLES = DRAW_TILE_COUNT;      // green with a grid of transparent texels
constexpr int TILE_STRIPES = DRAW_TILE_COUNT + 1;  // vertical stripes of four colours, opaque
constexpr int TILE_MISSING = 200;                // beyond the tile file: no record

// The 3D view prepares part of a frame on a second thread only where the process may run on
// more than one processor: what the frames report then.
constexpr int DRAW_ASIDE_DEFAULT = 8192;  // the 3D view's own size, in primitives of the last frame

int AsideExpected() {
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 1 ? 1 : 0;
}

struct Pose {
    double x, y, z;
    double angle;
    double tilt;
    int lighting;
};

// What a frame leaves in the GL and the bind cache.
struct LeftState {
    GLint bound;                      // texture bound
    std::vector<GLint> wraps;         // name, wrap s, wrap t of every texture the tile table holds
    GLfloat colour[4];
    GLfloat fog[2];
    GLboolean cull;
    int cacheHoldsBound;              // the bind cache holds the pair whose texture is bound
};

class BatchedFrames : public DrawScene {
protected:
    // The small levels here are below the size from which the 3D view uses its second thread;
    // the tests take it for every frame, except the one about that size.
    BatchedFrames() { Draw_AsideMinPrimitivesSet(0); }
    ~BatchedFrames() override { Draw_AsideMinPrimitivesSet(DRAW_ASIDE_DEFAULT); }

    // A level over the draw_world tiles plus the structured ones.
    void LoadSmall(const MapLevel& level) {
        std::vector<ArtTile> tiles;
        for (int t = 0; t < DRAW_TILE_COUNT; ++t) {
            tiles.push_back(ArtFixture_Tile(DRAW_TILE_SIDE, DRAW_TILE_SIDE, static_cast<uint8_t>(t + 1)));
        }
        ArtTile holes = ArtFixture_Tile(DRAW_TILE_SIDE, DRAW_TILE_SIDE, static_cast<uint8_t>(TILE_GREEN + 1));
        for (int x = 0; x < DRAW_TILE_SIDE; x += 4) {
            for (int y = 0; y < DRAW_TILE_SIDE; y += 4) ArtFixture_PixelSet(&holes, x, y, 255);
        }
        tiles.push_back(holes);
        ArtTile stripes = ArtFixture_Tile(DRAW_TILE_SIDE, DRAW_TILE_SIDE, 1);
        for (int x = 0; x < DRAW_TILE_SIDE; ++x) {
            for (int y = 0; y < DRAW_TILE_SIDE; ++y) ArtFixture_PixelSet(&stripes, x, y, static_cast<uint8_t>(x / 8 + 2));
        }
        tiles.push_back(stripes);
        PaletteColour colours[PALETTE_COLOURS];
        DrawPaletteFill(colours);
        LoadArchive(GrpFixture_Build({{"PALETTE.DAT", PaletteFixture_Build(colours)},
                                      {"TILES000.ART", ArtFixture_Build(0, tiles)},
                                      {"BATCH.MAP", MapFixture_Build(level)}}),
                    "BATCH.MAP", W, H);
    }

    // A demo level, its animated tiles held on their first frame so that two frames drawn one
    // after the other show the same tiles however long each takes.
    void LoadDemo(const char* name) {
        LoadArchive(DemoArchive_Build(), name, W, H);
        for (int t = 0; t < MAX_TILES; ++t) {
            Tile* record = ARTFile_TileRecordGet(t);
            if (record != nullptr && ARTFile_AnimationTypeGet(t) != ANIM_NONE) {
                record->animation = (record->animation & 0x00FFFFFFu) | (static_cast<uint32_t>(HOLD_SPEED) << 24);
            }
        }
    }

    std::vector<uint8_t> FrameDrawn(int batched) {
        Draw_BatchedSet(batched);
        std::vector<uint8_t> frame = Frame();
        Draw_BatchedSet(1);
        return frame;
    }

    static LeftState StateRead() {
        LeftState s = {};
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.bound);
        glGetFloatv(GL_CURRENT_COLOR, s.colour);
        glGetFloatv(GL_FOG_START, &s.fog[0]);
        glGetFloatv(GL_FOG_END, &s.fog[1]);
        s.cull = glIsEnabled(GL_CULL_FACE);
        int boundTile = -1;
        int boundRemap = -1;
        GLint boundWrap = GL_REPEAT;
        for (int t = 0; t < MAX_TILES; ++t) {
            for (int r = 0; r < MAX_PALETTES; ++r) {
                GLint name = static_cast<GLint>(ARTFile_TextureIdGet(t, r));
                if (name != 0) {
                    GLint wrapS = 0;
                    GLint wrapT = 0;
                    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(name));
                    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
                    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
                    s.wraps.insert(s.wraps.end(), {name, wrapS, wrapT});
                    if (name == s.bound) {
                        boundTile = t;
                        boundRemap = r;
                        boundWrap = wrapS;
                    }
                }
            }
        }
        // A request for the bound pair binds nothing when the cache holds it; asked with the
        // texture's own wrap mode, so a miss changes nothing either.
        glBindTexture(GL_TEXTURE_2D, 0);
        if (boundTile >= 0) ARTFile_TextureCurrentSet(boundTile, boundRemap, boundWrap == GL_CLAMP ? 1 : 0);
        GLint after = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &after);
        s.cacheHoldsBound = boundTile >= 0 && after == 0 ? 1 : 0;
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(s.bound));
        return s;
    }

    // Draws the pose directly and batched, each frame after a direct frame of the same pose
    // (reading the state left behind may change the bind cache), and compares.
    void ExpectSameFrames(const Pose& pose, const std::string& label) {
        SCOPED_TRACE(label);
        Camera(pose.x, pose.y, pose.z, pose.angle, pose.tilt);
        Scene_EnableLightingSet(pose.lighting);
        FrameDrawn(0);
        std::vector<uint8_t> direct = FrameDrawn(0);
        LeftState directLeft = StateRead();
        FrameDrawn(0);
        std::vector<uint8_t> batched = FrameDrawn(1);
        LeftState batchedLeft = StateRead();
        ASSERT_EQ(direct.size(), batched.size());
        int differing = 0;
        int first = -1;
        for (size_t i = 0; i < direct.size(); i += 4) {
            if (std::memcmp(&direct[i], &batched[i], 4) != 0) {
                if (first < 0) first = static_cast<int>(i / 4);
                ++differing;
            }
        }
        EXPECT_EQ(differing, 0) << "first at x " << first % W << " y " << first / W;
        EXPECT_EQ(batchedLeft.bound, directLeft.bound);
        EXPECT_EQ(batchedLeft.wraps, directLeft.wraps);
        EXPECT_EQ(batchedLeft.cacheHoldsBound, directLeft.cacheHoldsBound);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(batchedLeft.colour[k], directLeft.colour[k]);
        EXPECT_EQ(batchedLeft.fog[0], directLeft.fog[0]);
        EXPECT_EQ(batchedLeft.fog[1], directLeft.fog[1]);
        EXPECT_EQ(batchedLeft.cull, directLeft.cull);
    }

    // The level's start, and the middles of sectors spread over the level that contain their
    // middle, with turning headings and tilts, lighting on every other pose.
    static std::vector<Pose> LevelPoses(int count) {
        std::vector<Pose> poses;
        Vector start;
        Position_StartPosGet(&start);
        poses.push_back(Pose{start.x, start.y, start.z, Position_StartAngleGet(), 0.0, 1});
        int numSectors = Sector_NumSectorsGet();
        for (int k = 0; k < 4 * count && static_cast<int>(poses.size()) <= count; ++k) {
            int s = static_cast<int>((static_cast<int64_t>(k) * 7919) % numSectors);
            const Sector* sector = Sector_PointerGet(s);
            double x = 0.0;
            double z = 0.0;
            for (int w = sector->firstWall; w < sector->firstWall + sector->numWalls; ++w) {
                x += Wall_PointXGet(w) / sector->numWalls;
                z += Wall_PointZGet(w) / sector->numWalls;
            }
            int found = s;
            MoveColl_SectorUpdate(x, z, &found);
            if (found == s) {
                double floor = Sector_FloorYPosGet(s, x, z);
                double ceiling = Sector_CeilingYPosGet(s, x, z);
                size_t n = poses.size();
                poses.push_back(Pose{x, floor + 0.6 * (ceiling - floor), z, 23.0 + 67.0 * static_cast<double>(n),
                                     0.25 * static_cast<double>(static_cast<int>(n % 3) - 1), static_cast<int>(n % 2)});
            }
        }
        return poses;
    }
};

TEST_F(BatchedFrames, TheDemoLevelsLookTheSameFromTheStartAndFromRoomsAllOver) {
    static const char* const levels[] = {"DEMO1.MAP", "DEMO2.MAP"};
    for (const char* name : levels) {
        SCOPED_TRACE(name);
        LoadDemo(name);
        std::vector<Pose> poses = LevelPoses(6);
        ASSERT_GE(poses.size(), 5u);
        for (size_t i = 0; i < poses.size(); ++i) {
            ExpectSameFrames(poses[i], "pose " + std::to_string(i));
            EXPECT_GT(Visibility_DrawListCountGet(), 0);
            EXPECT_EQ(Draw_ItemsPreparedAsideGet(), AsideExpected());
        }
        TearDown();
        loaded_ = false;
    }
}

TEST_F(BatchedFrames, OverlappingTranslucentSpritesOfTwoTilesKeepTheirFarToNearOrder) {
    // Wall-aligned sprites facing the camera down a long room, red and blue by turns, each
    // partly behind the next; a row of red ones off to the side overlaps none of them.
    MapLevel level;
    DrawSquareAdd(&level, 0, 0, 256, 2048, TILE_DARK, TILE_DARK);
    for (int k = 0; k < 12; ++k) {
        DrawSpriteAdd(&level, 120 + 2 * (k % 3), 0, 200 + 120 * k, 0, k % 2 ? TILE_BLUE : TILE_RED,
                      SPRITE_WALL_ALIGNED | SPRITE_TRANSLUCENT);
        DrawSpriteAdd(&level, 20, 0, 200 + 120 * k, 0, TILE_RED, SPRITE_WALL_ALIGNED);
    }
    LoadSmall(level);
    for (int s = 0; s < Sprite_NumSpritesGet(); ++s) Sprite_AngleSet(s, 90.0);
    ExpectSameFrames(Pose{128, 24, 100, 180, 0.0, 1}, "down the room");
    // Merged where nothing lies between, kept apart where the order shows.
    EXPECT_LT(Batch_LastPassBatchCountGet(BATCH_PASS_ITEMS), Batch_LastPassPrimCountGet(BATCH_PASS_ITEMS));
    EXPECT_GT(Batch_LastPassBatchCountGet(BATCH_PASS_ITEMS), 2);
}

TEST_F(BatchedFrames, ASurfaceThatIsSeenThroughKeepsItsPlaceBeforeTheRoomBehindIt) {
    // A's north side is two walls into B: the right half an opening, the left half one-way,
    // drawn with the surfaces, translucent or with transparent texels. B is reached through the
    // opening and drawn after A, its floor and ceiling in the draw state of A's: joining A's
    // batch would draw B's floor before the wall in front of it, and show it through the wall.
    struct Case {
        int16_t stat;
        int maskTile;
    };
    static const Case cases[] = {{WALL_ONE_WAY | WALL_TRANSLUCENT, TILE_GREEN}, {WALL_ONE_WAY, TILE_HOLES}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maskTile);
        MapLevel level;
        int a = DrawRoomAdd(&level, {{0, 0}, {128, 0}, {256, 0}, {256, 256}, {0, 256}}, 0, 64, TILE_DARK, TILE_WHITE);
        DrawRoomAdd(&level, {{0, -256}, {256, -256}, {256, 0}, {128, 0}, {0, 0}}, 0, 64, TILE_DARK, TILE_WHITE);
        MapFixture_RedWallsLink(&level);
        level.walls[static_cast<size_t>(a)].stat = c.stat;
        level.walls[static_cast<size_t>(a)].maskTile = static_cast<int16_t>(c.maskTile);
        LoadSmall(level);
        ExpectSameFrames(Pose{128, 32, 200, 0, 0.0, 0}, "through the wall");
        EXPECT_EQ(Visibility_SectorVisibleGet(1), 1);
        ExpectSameFrames(Pose{200, 20, 240, 340, 0.1, 1}, "from a corner");
        TearDown();
        loaded_ = false;
    }
}

TEST_F(BatchedFrames, EveryItemIsDrawnWithTheWrapModeTheBindCacheLeavesForIt) {
    // Far to near: a striped sprite (clamped), a yellow one, a masked wall with the striped tile
    // (repeating), then a striped sprite right after it, which the cache leaves repeating.
    MapLevel level;
    int a = DrawSquareAdd(&level, 0, 0, 256, 256, TILE_DARK, TILE_DARK);
    DrawSquareAdd(&level, 0, -256, 256, 0, TILE_DARK, TILE_DARK);
    MapFixture_RedWallsLink(&level);
    level.walls[static_cast<size_t>(a)].stat = WALL_MASKING | WALL_TRANSLUCENT;
    level.walls[static_cast<size_t>(a)].maskTile = TILE_STRIPES;
    level.walls[static_cast<size_t>(a)].tile = TILE_STRIPES;  // its upper and lower requests too
    DrawSpriteAdd(&level, 100, 0, -200, 1, TILE_STRIPES, SPRITE_WALL_ALIGNED);
    DrawSpriteAdd(&level, 150, 0, -120, 1, TILE_YELLOW, SPRITE_WALL_ALIGNED);
    DrawSpriteAdd(&level, 128, 8, 120, 0, TILE_STRIPES, SPRITE_WALL_ALIGNED);
    LoadSmall(level);
    for (int s = 0; s < Sprite_NumSpritesGet(); ++s) Sprite_AngleSet(s, 90.0);
    ExpectSameFrames(Pose{128, 32, 230, 0, 0.0, 0}, "towards the wall");
    ExpectSameFrames(Pose{128, 32, 230, 0, 0.0, 1}, "with fog");
    ASSERT_EQ(Visibility_DrawListCountGet(), 4);
}

TEST_F(BatchedFrames, ASurfaceWhoseTileHasNoRecordKeepsTheTextureBoundBeforeIt) {
    MapLevel level;
    int a = DrawSquareAdd(&level, 0, 0, 256, 256, TILE_RED, TILE_BLUE);
    level.walls[static_cast<size_t>(a)].tile = static_cast<int16_t>(TILE_MISSING);
    level.walls[static_cast<size_t>(a + 2)].tile = static_cast<int16_t>(TILE_MISSING);
    level.sectors[0].ceilingTile = static_cast<int16_t>(TILE_MISSING);
    DrawSpriteAdd(&level, 128, 0, 64, 0, TILE_MISSING, SPRITE_WALL_ALIGNED);
    LoadSmall(level);
    ExpectSameFrames(Pose{128, 32, 200, 0, 0.2, 0}, "north");
    ExpectSameFrames(Pose{128, 32, 60, 170, -0.2, 1}, "south");
}

TEST_F(BatchedFrames, AnItemsPassThatMeetsATextureNotYetMadeIsRecordedAfterTheSurfacePass) {
    // The items pass is recorded beside the drawing of the surface pass, where no texture can be
    // made: a sprite tile whose texture is gone sends it back behind the surface pass.
    MapLevel level;
    DrawSquareAdd(&level, 0, 0, 256, 256, TILE_DARK, TILE_WHITE);
    DrawSpriteAdd(&level, 100, 0, 60, 0, TILE_YELLOW, SPRITE_WALL_ALIGNED);
    DrawSpriteAdd(&level, 160, 0, 50, 0, TILE_STRIPES, SPRITE_WALL_ALIGNED);
    LoadSmall(level);
    for (int s = 0; s < Sprite_NumSpritesGet(); ++s) Sprite_AngleSet(s, 90.0);
    Camera(128, 32, 230, 0, 0.0);
    Scene_EnableLightingSet(1);
    const std::vector<uint8_t> direct = FrameDrawn(0);
    ASSERT_TRUE(FrameDrawn(1) == direct);
    EXPECT_EQ(Draw_ItemsPreparedAsideGet(), AsideExpected());
    ARTFile_TextureDestroy(TILE_STRIPES, 0);
    EXPECT_TRUE(FrameDrawn(1) == direct);
    EXPECT_EQ(Draw_ItemsPreparedAsideGet(), 0);
    EXPECT_NE(ARTFile_TextureIdGet(TILE_STRIPES, 0), 0u);
    EXPECT_TRUE(FrameDrawn(1) == direct);
    EXPECT_EQ(Draw_ItemsPreparedAsideGet(), AsideExpected());
    ExpectSameFrames(Pose{128, 32, 230, 0, 0.0, 1}, "after");
}

TEST_F(BatchedFrames, ASurfacePassWhoseLaterPartMeetsATextureNotYetMadeIsRecordedAfterItsFirstPart) {
    // Two rooms seen from the first: the second room's sectors are recorded apart, with the items
    // pass after them; the second room's floor tile gone sends both behind the first part.
    MapLevel level;
    DrawRoomAdd(&level, {{0, 0}, {256, 0}, {256, 256}, {0, 256}}, 0, 64, TILE_DARK, TILE_WHITE);
    DrawRoomAdd(&level, {{0, -256}, {256, -256}, {256, 0}, {0, 0}}, 0, 64, TILE_STRIPES, TILE_WHITE);
    MapFixture_RedWallsLink(&level);
    DrawSpriteAdd(&level, 100, 0, -60, 0, TILE_YELLOW, SPRITE_WALL_ALIGNED);
    LoadSmall(level);
    for (int s = 0; s < Sprite_NumSpritesGet(); ++s) Sprite_AngleSet(s, 90.0);
    Camera(128, 32, 230, 0, -0.2);
    Scene_EnableLightingSet(1);
    const std::vector<uint8_t> direct = FrameDrawn(0);
    ASSERT_EQ(Visibility_SectorVisibleGet(1), 1);
    ASSERT_TRUE(FrameDrawn(1) == direct);
    EXPECT_EQ(Draw_SurfaceRestPreparedAsideGet(), AsideExpected());
    EXPECT_EQ(Draw_ItemsPreparedAsideGet(), AsideExpected());
    ARTFile_TextureDestroy(TILE_STRIPES, 0);
    EXPECT_TRUE(FrameDrawn(1) == direct);
    EXPECT_EQ(Draw_SurfaceRestPreparedAsideGet(), 0);
    EXPECT_EQ(Draw_ItemsPreparedAsideGet(), 0);
    EXPECT_TRUE(FrameDrawn(1) == direct);
    EXPECT_EQ(Draw_SurfaceRestPreparedAsideGet(), AsideExpected());
    ExpectSameFrames(Pose{128, 32, 230, 0, -0.2, 1}, "after");
}

TEST_F(BatchedFrames, OnlyALargeFrameIsPreparedOnTheSecondThread) {
    // From the frame after one that recorded enough primitives: not DEMO1.MAP, DEMO2.MAP from its start.
    Draw_AsideMinPrimitivesSet(DRAW_ASIDE_DEFAULT);
    static const struct {
        const char* name;
        int aside;
    } cases[] = {{"DEMO1.MAP", 0}, {"DEMO2.MAP", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadDemo(c.name);
        Vector start;
        Position_StartPosGet(&start);
        const Pose pose = {start.x, start.y, start.z, Position_StartAngleGet(), 0.0, 1};
        Camera(pose.x, pose.y, pose.z, pose.angle, pose.tilt);
        FrameDrawn(1);
        ExpectSameFrames(pose, "start");
        EXPECT_EQ(Draw_ItemsPreparedAsideGet(), c.aside * AsideExpected());
        TearDown();
        loaded_ = false;
    }
}

TEST_F(BatchedFrames, LevelsThatGiveThePassNothingToDrawShowTheClearColour) {
    PaletteColour colours[PALETTE_COLOURS];
    DrawPaletteFill(colours);
    std::vector<ArtTile> tiles(1, ArtFixture_Tile(DRAW_TILE_SIDE, DRAW_TILE_SIDE, 1));
    struct Case {
        const char* name;
        MapLevel level;
    };
    const Case cases[] = {
        {"EMPTY.MAP", OddLevel_SectorWithoutWalls()},
        {"ORIGIN.MAP", OddLevel_PointsAtOrigin()},
        {"FARSTART.MAP", OddLevel_StartAtExtremes()},
    };
    std::vector<GrpMember> members = {{"PALETTE.DAT", PaletteFixture_Build(colours)},
                                      {"TILES000.ART", ArtFixture_Build(0, tiles)}};
    for (const Case& c : cases) members.push_back({c.name, MapFixture_Build(c.level)});
    LoadArchive(GrpFixture_Build(members), cases[0].name, W, H);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(MAPFile_LoadMAP(c.name), 1) << MAPFile_ErrorGet();
        EXPECT_EQ(CountColour(FrameDrawn(0), CLEAR_GREY), W * H);
        EXPECT_EQ(CountColour(FrameDrawn(1), CLEAR_GREY), W * H);
        EXPECT_EQ(Batch_LastPassBatchCountGet(BATCH_PASS_SURFACES), 0);
        EXPECT_EQ(Batch_LastPassBatchCountGet(BATCH_PASS_ITEMS), 0);
    }
}

}  // namespace

TEST_F(BatchedFrames, SpritesWhoseBoxesMeetButWhoseQuadsLieApartShareDrawCalls) {
    // Flat sprites turned by 45 degrees, red and blue by turns along a diagonal of the floor: seen
    // from above at a slant their diamonds' boxes meet corner to corner while the diamonds keep
    // apart, so the order between the two tiles never shows and each tile takes few draw calls.
    constexpr int16_t SPRITE_FLOOR_ALIGNED = 2 << 4;
    MapLevel level;
    DrawSquareAdd(&level, 0, 0, 2048, 2048, TILE_DARK, TILE_DARK);
    const int count = 16;
    for (int k = 0; k < count; ++k) {
        DrawSpriteAdd(&level, 300 + 40 * k, 1, 300 + 40 * k, 0, k % 2 ? TILE_BLUE : TILE_RED, SPRITE_FLOOR_ALIGNED);
    }
    LoadSmall(level);
    for (int s = 0; s < Sprite_NumSpritesGet(); ++s) Sprite_AngleSet(s, 45.0);
    ExpectSameFrames(Pose{250, 200, 250, 135, -0.9, 0}, "along the diagonal from above");
    EXPECT_EQ(Batch_LastPassPrimCountGet(BATCH_PASS_ITEMS), count);
    EXPECT_EQ(Batch_LastPassBatchCountGet(BATCH_PASS_ITEMS), 2);  // one a tile (boxes alone: 8)
}
