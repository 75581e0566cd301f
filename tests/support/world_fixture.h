// Small worlds for the world, sprite-list and location tests, built through the accessors.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "morvane/sector.h"
#include "morvane/wall.h"
#include "world/world.h"

struct WorldPoint {
    double x;
    double z;
};

// Appends one closed loop of white walls at numWalls; returns its first wall.
inline int WorldLoopAdd(const std::vector<WorldPoint>& points) {
    const int first = Wall_NumWallsGet();
    const int count = static_cast<int>(points.size());
    for (int i = 0; i < count; i++) {
        const int w = first + i;
        Wall_PointXSet(w, points[i].x);
        Wall_PointZSet(w, points[i].z);
        Wall_NextPointSet(w, first + (i + 1) % count);
        Wall_NextWallSet(w, -1);
        Wall_NextSectorSet(w, -1);
        Wall_RepeatXSet(w, 8);
        Wall_RepeatYSet(w, 8);
    }
    Wall_NumWallsSet(first + count);
    return first;
}

// Axis-aligned square loop, clockwise on a plan with x to the right and z downward.
inline int WorldSquareAdd(double x0, double z0, double x1, double z1) {
    return WorldLoopAdd({{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}});
}

// Counts a sector over the walls firstWall .. numWalls-1; build rebuilds its geometry first.
inline int WorldSectorAdd(int firstWall, int floorHeight, int ceilingHeight, bool build) {
    const int s = Sector_NumSectorsGet();
    Sector* record = Sector_PointerGet(s);
    record->firstWall = firstWall;
    record->numWalls = Wall_NumWallsGet() - firstWall;
    record->floor.height = floorHeight;
    record->ceiling.height = ceilingHeight;
    if (build) {
        Sector_Create(s);
    } else {
        Sector_NumSectorsSet(s + 1);
    }
    return s;
}

// Makes walls a (of sector sa) and b (of sector sb) the two sides of one red wall.
inline void WorldWallsLink(int a, int sa, int b, int sb) {
    Wall_NextWallSet(a, b);
    Wall_NextSectorSet(a, sb);
    Wall_NextWallSet(b, a);
    Wall_NextSectorSet(b, sa);
}

// Every test starts from an empty world and leaves none behind.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { World_Reset(); }
    void TearDown() override { World_Reset(); }
};
