// Which sector a sprite belongs to: it keeps its stored sector while it stands inside it or
// within the filing tolerance (SPRITE_SECTOR_TOLERANCE MAP units) of its walls.
#include <gtest/gtest.h>

#include <cmath>

#include "morvane/sprite.h"
#include "support/world_fixture.h"

namespace {

constexpr double TOLERANCE_WORLD = SPRITE_SECTOR_TOLERANCE / 16.0;  // world units

// Sector 0: a diamond with diagonal walls around the origin, 10 units to each corner.
// Sector 1: a square east of it, x 20 .. 30, z -5 .. 5, touching nothing.
class SpriteSectors : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        WorldSectorAdd(WorldLoopAdd({{0, -10}, {10, 0}, {0, 10}, {-10, 0}}), 0, 32, true);
        WorldSectorAdd(WorldSquareAdd(20, -5, 30, 5), 0, 32, true);
    }
};

// A point `distance` world units outside the diamond's north-east wall, off its middle.
WorldPoint OutsideDiagonal(double distance) {
    const double step = distance / std::sqrt(2.0);
    return {5.0 + step, -5.0 - step};
}

TEST_F(SpriteSectors, ADecalOnADiagonalWallKeepsItsRoomWithinTheToleranceOnly) {
    struct Case {
        double outside;  // world units beyond the wall
        int keeps;
    };
    static const Case cases[] = {
        {-3.0, 1},                     // inside
        {0.0, 1},                      // on the wall
        {0.5 * TOLERANCE_WORLD, 1},    // a hair outside, as decals are
        {0.99 * TOLERANCE_WORLD, 1},
        {1.01 * TOLERANCE_WORLD, 0},
        {4.0, 0},
    };
    for (const Case& c : cases) {
        const WorldPoint p = OutsideDiagonal(c.outside);
        EXPECT_EQ(Sprite_SectorKeeps(0, p.x, p.z), c.keeps) << c.outside;
        EXPECT_EQ(Sprite_SectorFor(0, p.x, p.z), c.keeps ? 0 : -1) << c.outside;
    }
    // Near a corner the tolerance runs round it, not along the walls' lines.
    EXPECT_EQ(Sprite_SectorKeeps(0, 10.0 + 0.9 * TOLERANCE_WORLD, 0.0), 1);
    EXPECT_EQ(Sprite_SectorKeeps(0, 10.0 + 0.8 * TOLERANCE_WORLD, 0.8 * TOLERANCE_WORLD), 0);
}

TEST_F(SpriteSectors, OnlyASectorOfTheLevelKeepsASprite) {
    for (int sector : {-1, 2, 1023, 1024, -5}) {
        EXPECT_EQ(Sprite_SectorKeeps(sector, 0.0, 0.0), 0) << sector;
    }
    // A number that is not a sector is filed by the position alone.
    EXPECT_EQ(Sprite_SectorFor(1024, 25.0, 0.0), 1);
    EXPECT_EQ(Sprite_SectorFor(-1, 0.0, 0.0), 0);
}

TEST_F(SpriteSectors, ASpriteOutsideItsRoomGoesToTheRoomHoldingItElseTheNearestWithinTheTolerance) {
    struct Case {
        int stored;
        WorldPoint at;
        int expected;
    };
    static const Case cases[] = {
        {0, {25.0, 0.0}, 1},                         // inside the other room
        {1, {20.0 - 0.5 * TOLERANCE_WORLD, 0.0}, 1},  // a hair outside its own room
        {0, {20.0 - 0.5 * TOLERANCE_WORLD, 0.0}, 1},  // outside both, next to room 1
        {-1, {15.0, 0.0}, -1},                       // between the rooms, near neither
        {0, {15.0, 0.0}, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sprite_SectorFor(c.stored, c.at.x, c.at.z), c.expected) << c.stored << " at " << c.at.x;
    }
}

TEST_F(SpriteSectors, SettingAPositionRefilesOnlyASpriteThatLeftItsRoom) {
    const int sprite = Sprite_Insert(0, 0);
    Vector hair = {OutsideDiagonal(0.5 * TOLERANCE_WORLD).x, 0.0, OutsideDiagonal(0.5 * TOLERANCE_WORLD).z};
    Sprite_PosSet(sprite, &hair);
    EXPECT_EQ(Sprite_SectorGet(sprite), 0);
    Vector between = {15.0, 0.0, 0.0};  // outside every room: the sprite keeps its number
    Sprite_PosSet(sprite, &between);
    EXPECT_EQ(Sprite_SectorGet(sprite), 0);
    EXPECT_EQ(Sprite_Refile(sprite), 0);
    Vector inside = {25.0, 0.0, 0.0};
    Sprite_PosSet(sprite, &inside);
    EXPECT_EQ(Sprite_SectorGet(sprite), 1);
    EXPECT_EQ(Sprite_SectorHeadSpriteGet(1), sprite);
    EXPECT_EQ(Sprite_SectorHeadSpriteGet(0), -1);
    // A free slot is not filed.
    Sprite_Delete(sprite);
    EXPECT_EQ(Sprite_Refile(sprite), MAX_SECTORS);
}

}  // namespace
