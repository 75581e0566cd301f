// Edit view state: clamps, snapping, view-to-world conversion, picking, dragging and repeats.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "morvane/edit.h"
#include "morvane/position.h"
#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/wall.h"
#include "world/world.h"

namespace {

struct Point2 {
    double x;
    double z;
};

// Appends a clockwise loop (x right, z down) of white walls and commits it as a sector.
int SectorAdd(const std::vector<Point2>& points, int floorHeight) {
    int first = Wall_NumWallsGet();
    int count = static_cast<int>(points.size());
    for (int i = 0; i < count; ++i) {
        Wall* w = Wall_PointerGet(first + i);
        *w = Wall{};
        w->nextPoint = first + (i + 1) % count;
        w->nextWall = -1;
        w->nextSector = -1;
        w->repeatX = 8;
        w->repeatY = 8;
        Wall_PointXSet(first + i, points[i].x);
        Wall_PointZSet(first + i, points[i].z);
    }
    Wall_NumWallsSet(first + count);
    int s = Sector_NumSectorsGet();
    Sector* sector = Sector_PointerGet(s);
    sector->firstWall = first;
    sector->numWalls = count;
    sector->floor.height = floorHeight;
    sector->ceiling.height = floorHeight + 64;
    Sector_Create(s);
    return s;
}

// Walls are numbered four per sector, so a wall's sector is its index / 4.
void WallsLink(int a, int b) {
    Wall_NextWallSet(a, b);
    Wall_NextWallSet(b, a);
    Wall_NextSectorSet(a, b / 4);
    Wall_NextSectorSet(b, a / 4);
}

// Four 64-unit squares round the point (64, 64); sector k owns walls 4k .. 4k+3:
//   0: (0,0)  (64,0)   (64,64)   (0,64)      1: (64,0)  (128,0)   (128,64)  (64,64)
//   2: (64,64) (128,64) (128,128) (64,128)   3: (0,64)  (64,64)   (64,128)  (0,128)
// Walls 2, 7, 8 and 13 start at the centre; walls 1 and 4 start at (64, 0) on the boundary.
void FourSquares(int floor0 = 0, int floor1 = 0) {
    SectorAdd({{0, 0}, {64, 0}, {64, 64}, {0, 64}}, floor0);
    SectorAdd({{64, 0}, {128, 0}, {128, 64}, {64, 64}}, floor1);
    SectorAdd({{64, 64}, {128, 64}, {128, 128}, {64, 128}}, 0);
    SectorAdd({{0, 64}, {64, 64}, {64, 128}, {0, 128}}, 0);
    WallsLink(1, 7);
    WallsLink(2, 12);
    WallsLink(6, 8);
    WallsLink(11, 13);
    for (int s = 0; s < 4; ++s) Sector_Update(s);
}

bool PrimsHaveVertex(int sector, double x, double z) {
    const Sector* sec = Sector_PointerGet(sector);
    for (int p = 0; p < sec->primCount; ++p) {
        for (int v = 0; v < sec->prims[p].vertexCount; ++v) {
            const Vector& at = sec->prims[p].floorVertices[v];
            if (at.x == x && at.z == z) return true;
        }
    }
    return false;
}

constexpr double SCALE_FLOOR = 1.0 / 1048576.0;  // the lowest zoom: 2^28 world units on 256 pixels
constexpr double AREA_MARGIN = 65536.0;          // world units the editable area reaches past the level
constexpr double FILE_MIN = -134217728.0;        // world units a level file's coordinates reach
constexpr double FILE_MAX = 134217727.9375;

class EditStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        World_Init();
        Position_Init();
        Edit_Init();
    }
    void TearDown() override { World_Reset(); }
};

TEST_F(EditStateTest, InitSetsTheDocumentedState) {
    Edit_LockGridSet(0);
    Edit_GridSizeSet(5);
    Edit_ScaleSet(4);
    Edit_WallHighlightSet(12);
    Edit_SectorHighlightSet(3);
    Edit_Init();
    EXPECT_EQ(Edit_LockGridGet(), 1);
    EXPECT_EQ(Edit_ScaleGet(), 1.0);
    EXPECT_EQ(Edit_GridSizeGet(), 3);
    EXPECT_EQ(Edit_WallHighlightGet(), -1);
    EXPECT_EQ(Edit_SectorHighlightGet(), 3);  // not part of the reset
}

TEST_F(EditStateTest, ScaleAndGridSizeAreClamped) {
    static const struct {
        double in;
        double out;
    } scales[] = {{1e-7, SCALE_FLOOR},  {SCALE_FLOOR, SCALE_FLOOR}, {0.01, 0.01}, {1.5, 1.5},
                  {25, 25},             {100, 25},                  {NAN, SCALE_FLOOR}};
    for (const auto& row : scales) {
        Edit_ScaleSet(row.in);
        EXPECT_EQ(Edit_ScaleGet(), row.out) << "scale " << row.in;
    }
    static const int sizes[][2] = {{-3, 0}, {0, 0}, {4, 4}, {6, 6}, {9, 6}};
    for (const auto& row : sizes) {
        Edit_GridSizeSet(row[0]);
        EXPECT_EQ(Edit_GridSizeGet(), row[1]) << "size " << row[0];
    }
    static const int divisions[] = {0, 64, 32, 16, 8, 4, 2};
    for (int size = 0; size <= 6; ++size) EXPECT_EQ(Edit_GridDivisionGet(size), divisions[size]);
}

TEST_F(EditStateTest, AdjustPointRoundsToTheGridWithHalvesGoingDown) {
    static const struct {
        int gridSize;
        double in;
        double out;
    } rows[] = {
        {3, 7.9, 0},  {3, 8, 0},   {3, 9, 16},  {3, -8, -16}, {3, -7.9, 0}, {3, 0, 0},
        {1, 32, 0},   {1, 33, 64}, {1, -32, -64}, {1, 32.9, 0}, {6, 3, 2},   {6, -1, -2},
        {3, 4096, 4096}, {3, -4096, -4096},
    };
    for (const auto& row : rows) {
        Edit_GridSizeSet(row.gridSize);
        double x = row.in;
        double z = -row.in;
        Edit_AdjustPoint(&x, &z);
        double expectedZ = -row.in;
        Edit_AdjustPoint(nullptr, &expectedZ);  // the same rule on the other axis
        EXPECT_EQ(x, row.out) << "grid " << row.gridSize << " value " << row.in;
        EXPECT_EQ(z, expectedZ);
    }
}

TEST_F(EditStateTest, AdjustPointChangesNothingUnlockedOrWithoutGrid) {
    Edit_GridSizeSet(0);
    double x = 9.5;
    double z = -3.25;
    Edit_AdjustPoint(&x, &z);
    EXPECT_EQ(x, 9.5);
    EXPECT_EQ(z, -3.25);
    Edit_GridSizeSet(3);
    Edit_LockGridSet(0);
    Edit_AdjustPoint(&x, &z);
    EXPECT_EQ(x, 9.5);
    EXPECT_EQ(z, -3.25);
}

TEST_F(EditStateTest, GetPointMapsViewOffsetsAroundTheCameraWithoutClamping) {
    Position_PosXSet(100);
    Position_PosZSet(50);
    Edit_ScaleSet(2);
    static const struct {
        double vx, vy, x, z;
    } rows[] = {
        {10, -20, 105, 40},
        {0, 0, 100, 50},
        {1e6, -1e6, 500100, -499950},  // far outside the editable area: refused by the edits, not moved
    };
    for (const auto& row : rows) {
        double x = 0;
        double z = 0;
        Edit_GetPoint(row.vx, row.vy, &x, &z);
        EXPECT_EQ(x, row.x) << row.vx << ", " << row.vy;
        EXPECT_EQ(z, row.z) << row.vx << ", " << row.vy;
    }
}

TEST_F(EditStateTest, TheEditableAreaIsTheLevelsBoundsAndAMarginWithinTheFilesRange) {
    struct Area {
        double minX, minZ, maxX, maxZ;
    };
    auto area = [] {
        Area a;
        Edit_AreaGet(&a.minX, &a.minZ, &a.maxX, &a.maxZ);
        return a;
    };
    const double base = 4096.0 + AREA_MARGIN;
    Area empty = area();
    EXPECT_EQ(empty.minX, -base);
    EXPECT_EQ(empty.maxZ, base);
    EXPECT_EQ(Edit_AreaInside(base, -base), 1);  // edges belong to it
    EXPECT_EQ(Edit_AreaInside(base + 0.5, 0), 0);

    // A room far out, a sprite farther, the start beyond it on the other axis.
    SectorAdd({{100000, -20000}, {100256, -20000}, {100256, -19744}, {100000, -19744}}, 0);
    int sprite = Sprite_Insert(0, 0);
    Vector pos = {100300, 0, -19900};
    Sprite_PosSet(sprite, &pos);
    Vector start = {0, 0, 30000};
    Position_StartPosSet(&start);
    Edit_AreaFit();
    Area far = area();
    EXPECT_EQ(far.minX, -base);
    EXPECT_EQ(far.maxX, 100300 + AREA_MARGIN);
    EXPECT_EQ(far.minZ, -20000 - AREA_MARGIN);
    EXPECT_EQ(far.maxZ, 30000 + AREA_MARGIN);
    EXPECT_EQ(Edit_AreaInside(100300 + AREA_MARGIN, -20000 - AREA_MARGIN), 1);

    // Near the file's limits the margin is cut there; a point the file cannot hold is not counted.
    SectorAdd({{134000000, 0}, {134200000, 0}, {134200000, 64}, {134000000, 64}}, 0);
    Wall_PointXSet(0, 1e12);
    Edit_AreaFit();
    Area edge = area();
    EXPECT_EQ(edge.maxX, FILE_MAX);
    EXPECT_EQ(edge.minX, -base);
    EXPECT_EQ(Edit_AreaInside(FILE_MAX, 0), 1);
    EXPECT_EQ(Edit_AreaInside(FILE_MAX + 1, 0), 0);
    Position_StartPosSet(&(pos = {-200000000, 0, 0}));
    Edit_AreaFit();
    EXPECT_EQ(area().minX, -base);  // the start lies beyond what the file holds
    Position_StartPosSet(&(pos = {-134217000, 0, 0}));
    Edit_AreaFit();
    EXPECT_EQ(area().minX, FILE_MIN);
}

TEST_F(EditStateTest, LineHighlightFindsTheWallOfTheSideThePointIsOn) {
    EXPECT_EQ(Edit_GetLineHighlight(10, 10), -1);  // no walls
    FourSquares();
    static const struct {
        double x, z;
        int wall;
    } rows[] = {
        {60, 32, 1},    // just inside sector 0, beside its red wall 1
        {68, 32, 7},    // the same line seen from sector 1
        {64, 32, 1},    // on the line: the later wall 7 wins the tie and hands over to its partner
        {-10, 32, 3},   // outside the level: the white wall, from either side
        {10, 32, 3},
        {32, 2, 0},
        {-10, -10, -1},  // no wall's span covers the projection
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Edit_GetLineHighlight(row.x, row.z), row.wall) << row.x << ", " << row.z;
    }
}

TEST_F(EditStateTest, PointHighlightPicksWithinFourUnitsAndLaterOnTies) {
    FourSquares();
    int sprite = Sprite_Insert(0, 0);
    ASSERT_GE(sprite, 0);
    Vector at = {20, 0, 30};
    Sprite_PosSet(sprite, &at);
    static const struct {
        double x, z;
        int pick;
    } rows[] = {
        {-4, 0, 0},                              // city-block distance exactly 4
        {-2, -2, 0},
        {-4.01, 0, -1},
        {-2.01, -2, -1},
        {64, 64, 13},                            // four walls start here: the last one wins
        {22, 32, sprite + SPRITE_PICK_FLAG},     // only the sprite is near
        {128, 129, 10},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Edit_GetPointHighlight(row.x, row.z), row.pick) << row.x << ", " << row.z;
    }
    // A sprite at the same distance as a wall point wins.
    Vector onWall = {-2, 0, 0};
    Sprite_PosSet(sprite, &onWall);
    EXPECT_EQ(Edit_GetPointHighlight(-1, 0), sprite + SPRITE_PICK_FLAG);
    // A nearer wall point keeps the pick.
    EXPECT_EQ(Edit_GetPointHighlight(-0.5, 0), 0);
}

TEST_F(EditStateTest, PointHighlightReachesSpritesAboveTheCountAfterADeletion) {
    FourSquares();
    int first = Sprite_Insert(0, 0);
    int second = Sprite_Insert(0, 0);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    Vector at = {20, 0, 30};
    Sprite_PosSet(second, &at);
    Sprite_Delete(first);
    ASSERT_EQ(Sprite_NumSpritesGet(), 1);
    EXPECT_EQ(Edit_GetPointHighlight(21, 31), second + SPRITE_PICK_FLAG);
    // The freed slot is no longer picked where its sprite stood.
    EXPECT_NE(Edit_GetPointHighlight(0, 0), first + SPRITE_PICK_FLAG);
}

TEST_F(EditStateTest, PointHighlightNeedsWallsEvenWithSprites) {
    int sprite = Sprite_Insert(0, 0);
    ASSERT_GE(sprite, 0);
    Vector at = {5, 0, 5};
    Sprite_PosSet(sprite, &at);
    EXPECT_EQ(Edit_GetPointHighlight(5, 5), -1);
}

TEST_F(EditStateTest, DraggingTheSharedCentreMovesItInAllFourSectors) {
    FourSquares();
    Edit_DragWall(2, 80, 72);
    for (int wall : {2, 7, 8, 13}) {
        EXPECT_EQ(Wall_PointXGet(wall), 80) << "wall " << wall;
        EXPECT_EQ(Wall_PointZGet(wall), 72) << "wall " << wall;
    }
    for (int s = 0; s < 4; ++s) EXPECT_TRUE(PrimsHaveVertex(s, 80, 72)) << "sector " << s << " not rebuilt";
    // Moved walls get repeats from their new length, walls ending at the point keep theirs.
    int expected = static_cast<int>(std::sqrt(80.0 * 80.0 + 8.0 * 8.0)) / 8;  // wall 2 now runs to (0, 64)
    EXPECT_EQ(Wall_RepeatXGet(2), expected);
    EXPECT_EQ(Wall_RepeatXGet(1), 8);
    // Nothing else moved.
    EXPECT_EQ(Wall_PointXGet(1), 64);
    EXPECT_EQ(Wall_PointZGet(1), 0);
}

TEST_F(EditStateTest, DraggingABoundaryPointWalksBothWays) {
    for (int start : {1, 4}) {  // from the red wall's side and from the white wall's side
        World_Reset();
        FourSquares();
        Edit_DragWall(start, 60, -8);
        for (int wall : {1, 4}) {
            EXPECT_EQ(Wall_PointXGet(wall), 60) << "start " << start << " wall " << wall;
            EXPECT_EQ(Wall_PointZGet(wall), -8) << "start " << start << " wall " << wall;
        }
        EXPECT_TRUE(PrimsHaveVertex(0, 60, -8));
        EXPECT_TRUE(PrimsHaveVertex(1, 60, -8));
        EXPECT_EQ(Wall_PointXGet(2), 64);  // the centre stays
    }
}

TEST_F(EditStateTest, DraggingStopsAtAPartnerThatDoesNotShareThePoint) {
    FourSquares();
    // Wall 2's partner link is broken so that turning round the centre from it would
    // reach wall 15 (0, 128), which does not start at the centre.
    Wall_NextWallSet(2, 14);
    Edit_DragWall(2, 70, 70);
    EXPECT_EQ(Wall_PointXGet(2), 70);
    EXPECT_EQ(Wall_PointXGet(15), 0);
    EXPECT_EQ(Wall_PointZGet(15), 128);
}

TEST_F(EditStateTest, DraggingRoundARingThatMissesTheStartEnds) {
    // Wall 7's partner link leads to 12, so the turn from 2 runs 13, 8, 7, 13, ... and never
    // comes back to 2; the drag still ends, also when the point does not move at all.
    static const Point2 targets[] = {{70, 70}, {64, 64}};
    for (const Point2& to : targets) {
        World_Reset();
        FourSquares();
        Wall_NextWallSet(7, 12);
        Edit_DragWall(2, to.x, to.z);
        for (int wall : {2, 7, 8, 13}) {
            EXPECT_EQ(Wall_PointXGet(wall), to.x) << "wall " << wall;
            EXPECT_EQ(Wall_PointZGet(wall), to.z) << "wall " << wall;
        }
    }
}

TEST_F(EditStateTest, DraggedSpritesEndNoLowerThanTheFloorTheyLandOn) {
    FourSquares(10, 30);
    int sprite = Sprite_Insert(0, 0);
    ASSERT_GE(sprite, 0);
    Vector at = {32, 12, 32};
    Sprite_PosSet(sprite, &at);
    Edit_DragSprite(sprite, 40, 20);  // above the floor of 10: height kept
    EXPECT_EQ(Sprite_PosXGet(sprite), 40);
    EXPECT_EQ(Sprite_PosZGet(sprite), 20);
    EXPECT_EQ(Sprite_PosYGet(sprite), 12);
    Edit_DragSprite(sprite, 96, 32);  // into sector 1, whose floor is 30
    EXPECT_EQ(Sprite_SectorGet(sprite), 1);
    EXPECT_EQ(Sprite_PosYGet(sprite), 30);
    EXPECT_EQ(Sprite_PosXGet(sprite), 96);
}

TEST_F(EditStateTest, FixRepeatsUsesOneRepeatPerEightUnits) {
    static const struct {
        double length;
        int repeat;
    } rows[] = {{7.9, 1}, {0, 1}, {8, 1}, {80, 10}, {2039, 254}, {2047.9, 255}, {4000, 255}, {1e300, 255}};
    for (const auto& row : rows) {
        World_Reset();
        SectorAdd({{0, 0}, {row.length, 0}, {0, 4}}, 0);
        Edit_FixRepeats(0);
        EXPECT_EQ(Wall_RepeatXGet(0), row.repeat) << "length " << row.length;
    }
}

}  // namespace
