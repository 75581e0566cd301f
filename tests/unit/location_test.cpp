#include <gtest/gtest.h>

#include <climits>

#include "morvane/movecoll.h"
#include "support/world_fixture.h"

using SectorLocation = WorldTest;

TEST_F(SectorLocation, InsideFollowsTheHalfOpenBoundaryRule) {
    struct InsideCase {
        double x;
        double z;
        int expected;
    };
    static const InsideCase kCases[] = {
        {5, 5, 1},    {15, 5, 0},  {5, 15, 0},  {-5, 5, 0},  {5, -5, 0},  // centre and the four sides beyond
        {10, 5, 1},   {5, 10, 1},  {0, 5, 0},   {5, 0, 0},               // on the edges
        {10, 10, 1},  {0, 0, 0},   {10, 0, 0},  {0, 10, 0},              // corners
        {9.999, 0.001, 1},
    };
    const int s = WorldSectorAdd(WorldSquareAdd(0, 0, 10, 10), 0, 10, false);
    for (const InsideCase& row : kCases) {
        EXPECT_EQ(MoveColl_SectorInside(row.x, row.z, s), row.expected) << row.x << ", " << row.z;
    }
}

TEST_F(SectorLocation, SlantedEdgesAndHolesCount) {
    // A triangle with a slanted edge from (10, 0) to (0, 10).
    const int t = WorldSectorAdd(WorldLoopAdd({{0, 0}, {10, 0}, {0, 10}}), 0, 10, false);
    EXPECT_EQ(MoveColl_SectorInside(4, 4, t), 1);
    EXPECT_EQ(MoveColl_SectorInside(6, 6, t), 0);
    EXPECT_EQ(MoveColl_SectorInside(5, 5, t), 1);  // on the slanted edge, which faces +x
    // A square ring: outer loop 0..20, hole 5..15 stored against the outer one.
    const int first = WorldSquareAdd(100, 0, 120, 20);
    WorldLoopAdd({{105, 5}, {105, 15}, {115, 15}, {115, 5}});
    const int ring = WorldSectorAdd(first, 0, 10, false);
    EXPECT_EQ(MoveColl_SectorInside(102, 10, ring), 1);
    EXPECT_EQ(MoveColl_SectorInside(110, 10, ring), 0);
    EXPECT_EQ(MoveColl_SectorInside(118, 10, ring), 1);
    EXPECT_EQ(MoveColl_SectorInside(125, 10, ring), 0);
}

TEST_F(SectorLocation, AnEdgeSharedByTwoSectorsBelongsToOneOfThem) {
    const int a = WorldSectorAdd(WorldSquareAdd(0, 0, 10, 10), 0, 10, false);
    const int b = WorldSectorAdd(WorldSquareAdd(10, 0, 20, 10), 0, 10, false);
    EXPECT_EQ(MoveColl_SectorInside(10, 5, a), 1);
    EXPECT_EQ(MoveColl_SectorInside(10, 5, b), 0);
}

TEST_F(SectorLocation, SearchPrefersTheGuessThenNeighboursThenTheHighestSector) {
    // Sectors 0 .. 4 side by side along x, each 10 wide.
    for (int i = 0; i < 5; i++) {
        WorldSectorAdd(WorldSquareAdd(i * 10.0, 0, i * 10.0 + 10, 10), 0, 10, false);
    }
    // Sector 5 lies over sectors 2 and 3; sector 1's wall on x = 20 leads to sector 2.
    WorldSectorAdd(WorldSquareAdd(20, 0, 40, 10), 0, 10, false);
    WorldWallsLink(1 * 4 + 1, 1, 2 * 4 + 3, 2);
    // A later wall of sector 1 leads to sector 5, which also holds x = 25: walls go in ascending order.
    Wall_NextSectorSet(1 * 4 + 2, 5);
    // An uncounted record at index 6 covering sector 2: a guess of 6 must not be taken.
    Sector_PointerGet(6)->firstWall = 2 * 4;
    Sector_PointerGet(6)->numWalls = 4;
    struct SearchCase {
        const char* name;
        double x;
        int guess;
        int expected;
    };
    static const SearchCase kCases[] = {
        {"no guess, in sector 1 only", 15, -1, 1},
        {"no guess, in 2 and 5: the highest", 25, -1, 5},
        {"guess 2 kept while inside", 25, 2, 2},
        {"guess 5 kept while inside", 25, 5, 5},
        {"from 1 through its first red wall into 2", 25, 1, 2},
        {"from 0, no neighbour: the highest", 25, 0, 5},
        {"guess at the count goes to the full scan", 25, 6, 5},
        {"guess beyond the store", 25, 5000, 5},
        {"outside every sector", 55, 3, -1},
        {"outside every sector, no guess", -5, -1, -1},
    };
    for (const SearchCase& row : kCases) {
        int sector = row.guess;
        MoveColl_SectorUpdate(row.x, 5, &sector);
        EXPECT_EQ(sector, row.expected) << row.name;
    }
}

TEST_F(SectorLocation, AGuessWithoutWallsStillLooksThroughItsFirstWall) {
    WorldSectorAdd(WorldSquareAdd(0, 0, 10, 10), 0, 10, false);
    const int empty = Sector_Create();  // no walls, first wall -1
    int sector = empty;
    MoveColl_SectorUpdate(5, 5, &sector);
    EXPECT_EQ(sector, 0);
    EXPECT_EQ(MoveColl_SectorInside(5, 5, empty), 0);

    // Sector 2 covers sector 0, so the full scan would answer 2; the wall-less guess's first
    // wall leads to 0 and is taken first.
    WorldSectorAdd(WorldSquareAdd(0, 0, 10, 10), 0, 10, false);
    const int pointer = Sector_Create();
    Sector_FirstWallSet(pointer, 0);
    Wall_NextSectorSet(0, 0);
    sector = pointer;
    MoveColl_SectorUpdate(5, 5, &sector);
    EXPECT_EQ(sector, 0);
    sector = -1;
    MoveColl_SectorUpdate(5, 5, &sector);
    EXPECT_EQ(sector, 2);
}

TEST_F(SectorLocation, WallRangesReachingOutOfTheStoreAreClipped) {
    WorldSquareAdd(0, 0, 10, 10);
    struct RangeCase {
        const char* name;
        int firstWall;
        int numWalls;
        int expected;  // inside at (5, 5)
    };
    static const RangeCase kCases[] = {
        {"starts before the store, covers the square", -2, 6, 1},
        {"ends past the largest index", INT_MAX - 1, 4, 0},
        {"starts far below the store", INT_MIN, 4, 0},
        {"starts past the store", MAX_WALLS + 5, 4, 0},
    };
    const int s = Sector_Create();
    for (const RangeCase& row : kCases) {
        Sector_FirstWallSet(s, row.firstWall);
        Sector_NumWallsSet(s, row.numWalls);
        EXPECT_EQ(MoveColl_SectorInside(5, 5, s), row.expected) << row.name;
        int sector = s;
        MoveColl_SectorUpdate(5, 5, &sector);
        EXPECT_EQ(sector, row.expected == 1 ? s : -1) << row.name;
    }
}
