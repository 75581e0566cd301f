// The visible-sector search as a 3D frame leaves it: sectors reached, openings passed, the
// draw list and its far-to-near order, and the sky tile.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/draw_world.h"
#include "scene/draw.h"
#include "scene/scene_state.h"

namespace {

constexpr int W = 160;
constexpr int H = 120;
constexpr int16_t WALL_MASKING = 1 << 4;
constexpr int16_t WALL_ONE_WAY = 1 << 5;

using Visibility = DrawScene;

std::vector<int> DrawList() {
    std::vector<int> list;
    for (int i = 0; i < Visibility_DrawListCountGet(); ++i) list.push_back(Visibility_DrawListEntryGet(i));
    return list;
}

// Room A (0..256 square) with room B north of it, joined along A's north wall (A's first wall).
void TwoRooms(MapLevel* level) {
    DrawSquareAdd(level, 0, 0, 256, 256, TILE_DARK, TILE_DARK);
    DrawSquareAdd(level, 0, -256, 256, 0, TILE_DARK, TILE_DARK);
    MapFixture_RedWallsLink(level);
}

TEST_F(Visibility, WithTheCameraInNoSectorNothingIsMarkedOrListed) {
    MapLevel level;
    TwoRooms(&level);
    DrawSpriteAdd(&level, 128, 0, 128, 0, TILE_YELLOW, 0);
    Load(level, W, H);
    Camera(128, 32, 192, 0, 0);
    Frame();
    ASSERT_EQ(Visibility_SectorVisibleGet(0), 1);
    Sector_CurrentSectorSet(-1);
    Visibility_Search();
    EXPECT_EQ(Visibility_SectorVisibleGet(0), 0);
    EXPECT_EQ(Visibility_SectorVisibleGet(1), 0);
    EXPECT_EQ(Visibility_DrawListCountGet(), 0);
}

TEST_F(Visibility, OpeningsLeadOnlyWhenInTheFrustumAndFacingTheCamera) {
    // The opening spans x 0 .. 256 at z 0; the camera stands at (128, 192).
    struct Case {
        double angle;
        int reached;
    };
    static const Case cases[] = {
        {0.0, 1},    // straight at it
        {60.0, 1},   // partly on screen at the left edge
        {300.0, 1},  // partly on screen at the right edge
        {120.0, 0},  // wholly beyond the left side plane
        {180.0, 0},  // behind the camera
    };
    MapLevel level;
    TwoRooms(&level);
    Load(level, W, H);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        Camera(128, 32, 192, c.angle, 0);
        Frame();
        EXPECT_EQ(Visibility_SectorVisibleGet(0), 1);
        EXPECT_EQ(Visibility_SectorVisibleGet(1), c.reached);
        EXPECT_EQ(Visibility_PortalDoneGet(0), c.reached);
    }
    // B's side of the opening (wall 6) is seen from behind its plane and never leads back.
    Camera(128, 32, 192, 0, 0);
    Frame();
    EXPECT_EQ(Visibility_PortalDoneGet(6), 0);
}

TEST_F(Visibility, AOneWayWallLeadsOnlyFromItsOtherSide) {
    MapLevel level;
    TwoRooms(&level);
    level.walls[0].stat = WALL_ONE_WAY;  // A's side of the opening
    Load(level, W, H);
    Camera(128, 32, 192, 0, 0);
    Frame();
    EXPECT_EQ(Visibility_SectorVisibleGet(1), 0);
    Camera(128, 32, -192, 180, 0);
    Frame();
    EXPECT_EQ(Visibility_SectorVisibleGet(1), 1);
    EXPECT_EQ(Visibility_SectorVisibleGet(0), 1);
}

TEST_F(Visibility, AMaskedWallAndTheSpritesBeyondAreListedOnceWhateverThePaths) {
    // A reaches B through two openings of its north side; B's masked north wall leads to C.
    MapLevel level;
    DrawRoomAdd(&level, {{0, 0}, {96, 0}, {160, 0}, {256, 0}, {256, 256}, {0, 256}}, 0, 64, TILE_DARK, TILE_DARK);
    int b = DrawRoomAdd(&level,
                        {{0, -256}, {256, -256}, {256, 0}, {160, 0}, {160, -32}, {96, -32}, {96, 0}, {0, 0}}, 0,
                        64, TILE_DARK, TILE_DARK);
    DrawSquareAdd(&level, 0, -512, 256, -256, TILE_DARK, TILE_DARK);
    MapFixture_RedWallsLink(&level);
    level.walls[static_cast<size_t>(b)].stat = WALL_MASKING;
    DrawSpriteAdd(&level, 200, 0, -128, 1, TILE_YELLOW, 0);
    DrawSpriteAdd(&level, 50, 0, -400, 2, TILE_YELLOW, 0);
    Load(level, W, H);
    Camera(128, 32, 200, 0, 0);
    Frame();
    ASSERT_EQ(Visibility_PortalDoneGet(0), 1);
    ASSERT_EQ(Visibility_PortalDoneGet(2), 1);
    EXPECT_EQ(Visibility_SectorVisibleGet(2), 1);
    std::vector<int> list = DrawList();
    EXPECT_EQ(std::count(list.begin(), list.end(), b + DRAW_LIST_WALL_FLAG), 1);
    EXPECT_EQ(std::count(list.begin(), list.end(), 0), 1);
    EXPECT_EQ(std::count(list.begin(), list.end(), 1), 1);
    EXPECT_EQ(list.size(), 3u);
}

TEST_F(Visibility, TheSkyTileIsThatOfTheLastParallaxedSectorFirstVisitedDepthFirst) {
    // A's north side leads to B (then on to D beyond B) and, by a later wall, to C.
    MapLevel level;
    DrawRoomAdd(&level, {{0, 0}, {128, 0}, {160, 0}, {256, 0}, {256, 256}, {0, 256}}, 0, 64, TILE_DARK, TILE_DARK);
    DrawSquareAdd(&level, 0, -256, 128, 0, TILE_DARK, TILE_DARK);    // B
    DrawSquareAdd(&level, 160, -256, 256, 0, TILE_DARK, TILE_DARK);  // C
    DrawSquareAdd(&level, 0, -512, 128, -256, TILE_DARK, TILE_DARK); // D
    MapFixture_RedWallsLink(&level);
    static const int skyTiles[] = {0, 10, 11, 12};
    for (int s = 1; s < 4; ++s) {
        level.sectors[static_cast<size_t>(s)].ceilingStat = 1;
        level.sectors[static_cast<size_t>(s)].ceilingTile = static_cast<int16_t>(skyTiles[s]);
    }
    Load(level, W, H);
    Camera(128, 32, 200, 0, 0);
    Frame();
    for (int s = 0; s < 4; ++s) EXPECT_EQ(Visibility_SectorVisibleGet(s), 1) << s;
    EXPECT_EQ(Scene_SkySeenGet(), 1);
    EXPECT_EQ(Scene_SkyBaseTileGet(), 11);  // order B, D, C
}

TEST_F(Visibility, TheDrawListRunsFarToNearAlongTheView) {
    MapLevel level;
    TwoRooms(&level);
    DrawSpriteAdd(&level, 100, 0, 150, 0, TILE_YELLOW, 0);  // sprite 0
    DrawSpriteAdd(&level, 120, 0, 50, 0, TILE_YELLOW, 0);   // sprite 1
    DrawSpriteAdd(&level, 140, 0, 100, 0, TILE_YELLOW, 0);  // sprite 2
    Load(level, W, H);
    Camera(128, 32, 250, 0, 0);  // looking along -z: smaller z is farther
    Frame();
    EXPECT_EQ(DrawList(), (std::vector<int>{1, 2, 0}));
    Camera(128, 32, 10, 180, 0);  // looking along +z
    Frame();
    EXPECT_EQ(DrawList(), (std::vector<int>{0, 2, 1}));
}

}  // namespace
