// Topology operations on small worlds built directly in the stores, each followed by the
// storage check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "morvane/edit.h"
#include "morvane/position.h"
#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/wall.h"
#include "support/level_links.h"
#include "world/world.h"

namespace {

struct Point {
    double x;
    double z;
};

using Loop = std::vector<Point>;

// Empties the world; the first call of the process starts it, later calls release the prims.
void WorldEmpty() {
    static bool started = false;
    if (started) {
        World_Reset();
    } else {
        World_Init();
        started = true;
    }
}

// Appends a sector with the given loops (first the outer one) at the end of both stores.
// The sector is not built; WorldBuild links and builds everything.
int SectorAdd(const std::vector<Loop>& loops) {
    int sector = Sector_NumSectorsGet();
    int first = Wall_NumWallsGet();
    int wall = first;
    for (const Loop& loop : loops) {
        int loopStart = wall;
        for (size_t k = 0; k < loop.size(); k++, wall++) {
            Wall* record = Wall_PointerGet(wall);
            std::memset(record, 0, sizeof(Wall));
            record->pointX = loop[k].x;
            record->pointZ = loop[k].z;
            record->floorPoint = Vector{loop[k].x, 0.0, loop[k].z};
            record->ceilingPoint = Vector{loop[k].x, 0.0, loop[k].z};
            record->nextPoint = k + 1 < loop.size() ? wall + 1 : loopStart;
            record->nextWall = -1;
            record->nextSector = -1;
            record->repeatX = 8;
            record->repeatY = 8;
        }
    }
    Sector* record = Sector_PointerGet(sector);
    std::memset(record, 0, sizeof(Sector));
    record->firstWall = first;
    record->numWalls = wall - first;
    record->floor.height = -32;
    record->ceiling.height = 32;
    Wall_NumWallsSet(wall);
    Sector_NumSectorsSet(sector + 1);
    Sprite_SectorHeadSpriteSet(sector, -1);
    return sector;
}

int SectorOf(int wall) {
    int result = -1;
    for (int s = 0; s < Sector_NumSectorsGet(); s++) {
        const Sector* sector = Sector_PointerGet(s);
        if (wall >= sector->firstWall && wall < sector->firstWall + sector->numWalls) result = s;
    }
    return result;
}

// Links every pair of walls of different sectors that run between the same points the other
// way round, then builds every sector.
void WorldBuild() {
    int walls = Wall_NumWallsGet();
    for (int a = 0; a < walls; a++) {
        for (int b = 0; b < walls; b++) {
            const Wall* wa = Wall_PointerGet(a);
            const Wall* wb = Wall_PointerGet(b);
            const Wall* na = Wall_PointerGet(wa->nextPoint);
            const Wall* nb = Wall_PointerGet(wb->nextPoint);
            if (SectorOf(a) != SectorOf(b) && wa->pointX == nb->pointX && wa->pointZ == nb->pointZ &&
                na->pointX == wb->pointX && na->pointZ == wb->pointZ) {
                Wall_PointerGet(a)->nextWall = b;
                Wall_PointerGet(a)->nextSector = SectorOf(b);
            }
        }
    }
    for (int s = 0; s < Sector_NumSectorsGet(); s++) {
        if (Sector_NumWallsGet(s) > 0) Sector_Update(s);
    }
}

Loop Square(double x0, double z0, double x1, double z1) { return {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}}; }

Loop Reversed(Loop loop) { return Loop(loop.rbegin(), loop.rend()); }

std::vector<int> SpritesOf(int sector) {
    std::vector<int> sprites;
    for (int s = Sprite_SectorHeadSpriteGet(sector); s != -1; s = Sprite_NextSpriteGet(s)) sprites.push_back(s);
    return sprites;
}

bool PointIs(int wall, double x, double z) { return Wall_PointXGet(wall) == x && Wall_PointZGet(wall) == z; }

#define EXPECT_STORAGE_SOUND()                                          \
    do {                                                                \
        char reason[256];                                               \
        EXPECT_EQ(1, Edit_CheckStorage(reason, sizeof(reason))) << reason; \
    } while (0)

#define EXPECT_LINKS_INSIDE() EXPECT_EQ("", LevelLinks_Fault())

class Topology : public ::testing::Test {
protected:
    void SetUp() override {
        WorldEmpty();
        Position_Init();
        Sector_StartSectorSet(0);
        Sector_CurrentSectorSet(-1);
    }
    void TearDown() override { WorldEmpty(); }
};

// Three squares in a row: sector 0 at x 0..10, 1 at 10..20, 2 at 20..30, each sharing an edge.
void RowOfThree() {
    SectorAdd({Square(0, 0, 10, 10)});
    SectorAdd({Square(10, 0, 20, 10)});
    SectorAdd({Square(20, 0, 30, 10)});
    WorldBuild();
}

// ---- Levels as mappers made them: links that do not hold together ----

// Sector 0: a square 0..10 with 20 points (five to a side, clockwise from the top left), so
// that its wall 2 runs (5,0) -> (7.5,0); sector 1: the square (5,-2.5) .. (7.5,0) on top of it,
// whose wall 22 runs back along wall 2.
void TwentyPointsAndATopRoom() {
    Loop twenty;
    for (int k = 0; k < 5; k++) twenty.push_back({2.5 * k, 0});
    for (int k = 0; k < 5; k++) twenty.push_back({10, 2.5 * k});
    for (int k = 0; k < 5; k++) twenty.push_back({10 - 2.5 * k, 10});
    for (int k = 0; k < 5; k++) twenty.push_back({0, 10 - 2.5 * k});
    SectorAdd({twenty});
    SectorAdd({Square(5, -2.5, 7.5, 0)});
    WorldBuild();
}

TEST_F(Topology, DeletingTheSectorOfAPartnerThatDoesNotNameTheWallBackClearsTheLink) {
    // The -18 link: wall 22 names wall 2, which does not name it back. Deleting sector 0 used to
    // renumber the link to 2 - 20 = -18 instead of clearing it, and the next first-wall change
    // of sector 1 wrote through it, outside the wall store.
    TwentyPointsAndATopRoom();
    ASSERT_EQ(2, Wall_NextWallGet(22));
    ASSERT_EQ(22, Wall_NextWallGet(2));
    Wall_PointerGet(2)->nextWall = -1;
    Wall_PointerGet(2)->nextSector = -1;
    Edit_DeleteSector(0);
    EXPECT_EQ(1, Sector_NumSectorsGet());
    EXPECT_EQ(4, Wall_NumWallsGet());
    EXPECT_EQ(-1, Wall_NextWallGet(2));  // was wall 22
    EXPECT_EQ(-1, Wall_NextSectorGet(2));
    EXPECT_LINKS_INSIDE();
    EXPECT_EQ(1, Edit_FirstWallSet(0, 3));
    EXPECT_TRUE(PointIs(0, 5, 0));
    EXPECT_LINKS_INSIDE();
    EXPECT_STORAGE_SOUND();

    // The same with a partner naming another wall of its sector.
    WorldEmpty();
    TwentyPointsAndATopRoom();
    Wall_PointerGet(2)->nextWall = 23;
    Wall_PointerGet(2)->nextSector = 1;
    Edit_DeleteSector(0);
    EXPECT_EQ(-1, Wall_NextWallGet(2));
    EXPECT_EQ(-1, Wall_NextSectorGet(2));
    EXPECT_EQ(1, Edit_FirstWallSet(0, 1));
    EXPECT_LINKS_INSIDE();
}

TEST_F(Topology, DeletingASectorFindsEveryLinkIntoItAndPastItAmongAllWalls) {
    RowOfThree();
    // Wall 9 of sector 2 names wall 1 of sector 0 one way (wall 1 faces sector 1 as before);
    // wall 10 names sector 1's wall 6 but sector 0 as its next sector; wall 11 names sector
    // 2's own wall 8 but sector 0 as its next sector.
    Wall_PointerGet(9)->nextWall = 1;
    Wall_PointerGet(9)->nextSector = 0;
    Wall_PointerGet(10)->nextWall = 6;
    Wall_PointerGet(10)->nextSector = 0;
    Wall_PointerGet(11)->nextWall = 8;
    Wall_PointerGet(11)->nextSector = 0;
    // Wall 4 of sector 1 names sector 2's wall 11 one way, with next sector 2.
    Wall_PointerGet(4)->nextWall = 11;
    Wall_PointerGet(4)->nextSector = 2;
    Edit_DeleteSector(0);
    // Everything shifts down by four walls and one sector.
    EXPECT_EQ(-1, Wall_NextWallGet(5));   // named a deleted wall
    EXPECT_EQ(-1, Wall_NextSectorGet(5));
    EXPECT_EQ(-1, Wall_NextWallGet(6));   // named the deleted sector, with a wall elsewhere
    EXPECT_EQ(-1, Wall_NextSectorGet(6));
    EXPECT_EQ(-1, Wall_NextWallGet(7));
    EXPECT_EQ(-1, Wall_NextSectorGet(7));
    EXPECT_EQ(7, Wall_NextWallGet(0));    // past the deleted walls: renumbered, one way or not
    EXPECT_EQ(1, Wall_NextSectorGet(0));
    EXPECT_EQ(-1, Wall_NextWallGet(3));   // faced the deleted sector
    EXPECT_EQ(7, Wall_NextWallGet(1));    // the pair between the two sectors left
    EXPECT_EQ(1, Wall_NextSectorGet(1));
    EXPECT_LINKS_INSIDE();
}

TEST_F(Topology, DeletingAPointClearsTheLinksIntoItFromAnyWall) {
    RowOfThree();
    // Wall 10 of sector 2 names sector 1's wall 4 one way. Removing point 4 clears that link
    // rather than leaving it on whatever wall moves into index 4.
    Wall_PointerGet(10)->nextWall = 4;
    Wall_PointerGet(10)->nextSector = 1;
    Edit_DeletePoint(4);
    EXPECT_EQ(-1, Wall_NextWallGet(9));
    EXPECT_EQ(-1, Wall_NextSectorGet(9));
    EXPECT_LINKS_INSIDE();

    // The joined wall's partner naming another wall keeps that link.
    WorldEmpty();
    RowOfThree();
    ASSERT_EQ(1, Edit_InsertPoint(5, 20, 5));  // sector 1's right wall, now 5 and 6, faces 13 and 12
    ASSERT_EQ(13, Wall_NextWallGet(5));
    Wall_PointerGet(13)->nextWall = 9;         // names a wall of its own sector instead of wall 5
    Wall_PointerGet(13)->nextSector = 2;
    Edit_DeletePoint(6);                       // joins wall 5 across the removed point
    EXPECT_EQ(8, Wall_NextWallGet(12));        // was wall 13 naming 9: renumbered, kept
    EXPECT_EQ(2, Wall_NextSectorGet(12));
    EXPECT_EQ(-1, Wall_NextWallGet(11));       // named the removed wall
    EXPECT_EQ(-1, Wall_NextWallGet(5));        // nothing runs back along the joined wall
    EXPECT_LINKS_INSIDE();
}

TEST_F(Topology, InsertingAPointOnAWallWhosePartnerDoesNotNameItBackLinksAllFourHalves) {
    // Wall 1 of sector 0 names wall 7 of sector 1, which is one-sided. The wall's place after the
    // gaps used to be read through the partner's link (-1): a write outside the wall store.
    RowOfThree();
    Wall_PointerGet(7)->nextWall = -1;
    Wall_PointerGet(7)->nextSector = -1;
    EXPECT_EQ(1, Edit_InsertPoint(1, 10, 4));
    EXPECT_EQ(14, Wall_NumWallsGet());
    EXPECT_EQ(9, Wall_NextWallGet(1));
    EXPECT_EQ(8, Wall_NextWallGet(2));
    EXPECT_EQ(2, Wall_NextWallGet(8));
    EXPECT_EQ(1, Wall_NextWallGet(9));
    EXPECT_EQ(1, Wall_NextSectorGet(1));
    EXPECT_EQ(0, Wall_NextSectorGet(8));  // the partner's halves name the wall's sector now
    EXPECT_EQ(0, Wall_NextSectorGet(9));
    EXPECT_LINKS_INSIDE();
    EXPECT_STORAGE_SOUND();

    // A partner naming another wall; a next sector that does not own the partner stays.
    WorldEmpty();
    RowOfThree();
    Wall_PointerGet(7)->nextWall = 4;
    Wall_PointerGet(1)->nextSector = 2;
    EXPECT_EQ(1, Edit_InsertPoint(1, 10, 4));
    EXPECT_EQ(9, Wall_NextWallGet(1));
    EXPECT_EQ(2, Wall_NextSectorGet(1));
    EXPECT_EQ(2, Wall_NextSectorGet(2));
    EXPECT_EQ(0, Wall_NextSectorGet(8));
    EXPECT_LINKS_INSIDE();
}

TEST_F(Topology, FirstWallSetRenumbersEveryLinkIntoTheSectorWithoutWritingThroughLinks) {
    RowOfThree();
    // Wall 8 of sector 2 names sector 1's wall 6 one way; wall 11 of sector 2 faces wall 5,
    // which names wall 10 instead.
    Wall_PointerGet(8)->nextWall = 6;
    Wall_PointerGet(8)->nextSector = 1;
    Wall_PointerGet(5)->nextWall = 10;
    EXPECT_EQ(1, Edit_FirstWallSet(1, 6));  // sector 1's walls 6 7 4 5 now sit at 4 5 6 7
    EXPECT_EQ(4, Wall_NextWallGet(8));      // followed wall 6 to its new index
    EXPECT_EQ(7, Wall_NextWallGet(11));     // followed wall 5
    EXPECT_EQ(10, Wall_NextWallGet(7));     // not made to name wall 11
    EXPECT_EQ(1, Wall_NextWallGet(5));      // the pair with sector 0 follows wall 7
    EXPECT_EQ(5, Wall_NextWallGet(1));
    EXPECT_LINKS_INSIDE();
}

TEST_F(Topology, ALinkOutsideTheStoresCountsAsNone) {
    // No level loads with such links; the operations neither follow them nor make new ones.
    struct Case {
        const char* name;
        void (*apply)();
    };
    static const Case cases[] = {
        {"insert point",
         [] {
             EXPECT_EQ(1, Edit_InsertPoint(1, 10, 4));
             EXPECT_EQ(-1, Wall_NextWallGet(1));  // the halves are white, as the wall was drawn
             EXPECT_EQ(-1, Wall_NextSectorGet(2));
         }},
        {"delete point", [] { Edit_DeletePoint(2); }},
        {"delete the joined wall's point", [] { Edit_DeletePoint(1); }},
        {"first wall", [] { EXPECT_EQ(1, Edit_FirstWallSet(0, 2)); }},
        {"check sector pointer", [] { Edit_CheckSectorPointer(1, 0); }},
        {"delete sector", [] { Edit_DeleteSector(0); }},
        {"delete the next sector", [] { Edit_DeleteSector(1); }},
        {"white line scan", [] { Edit_WhiteLineScan(1); }},
    };
    static const int links[] = {-18, -2, 12, 9000, MAX_WALLS};
    for (const Case& c : cases) {
        for (int link : links) {
            WorldEmpty();
            RowOfThree();
            Wall_PointerGet(1)->nextWall = link;
            Wall_PointerGet(1)->nextSector = 1;
            Wall_PointerGet(7)->nextWall = -1;
            Wall_PointerGet(7)->nextSector = -1;
            c.apply();
            for (int w = 0; w < Wall_NumWallsGet(); w++) {
                int next = Wall_NextWallGet(w);
                bool inside = next >= -1 && next < Wall_NumWallsGet();
                EXPECT_TRUE(inside || next == link)
                    << c.name << ", link " << link << ": wall " << w << " names " << next;
            }
        }
    }
    // Sectors and runs outside the stores are refused.
    WorldEmpty();
    RowOfThree();
    EXPECT_EQ(-1, Edit_LoopNumOfSector(-1, 0));
    EXPECT_EQ(0, Edit_NumLoopsOfSector(-1));
    EXPECT_EQ(0, Edit_FirstWallSet(-1, 0));
    Edit_FlipWalls(-3, 2);
    Edit_FlipWalls(MAX_WALLS - 2, MAX_WALLS + 2);
    EXPECT_TRUE(PointIs(0, 0, 0));
    Edit_CheckSectorPointer(5, -1);  // would leave the partner naming sector -1
    EXPECT_EQ(11, Wall_NextWallGet(5));
    EXPECT_EQ(5, Wall_NextWallGet(11));
    Edit_CheckSectorPointer(-18, 0);
    Edit_DeletePoint(-18);
    EXPECT_EQ(0, Edit_InsertPoint(-18, 0, 0));
    EXPECT_EQ(-1, Edit_WhiteLineScan(-18));
    EXPECT_STORAGE_SOUND();
}

TEST_F(Topology, TheStartSectorFollowsSectorDeletions) {
    RowOfThree();
    auto startAt = [](double x, double z) {
        Vector start{x, 0, z};
        Position_StartPosSet(&start);
    };
    Sector_HeightSet(2, SECTOR_FLOOR, 12);
    // Renumbered with the others.
    startAt(25, 5);
    Sector_StartSectorSet(2);
    Edit_DeleteSector(0);
    EXPECT_EQ(1, Sector_StartSectorGet());
    Edit_DeleteSector(1 - 1 + 0);  // sector 0 (was 1) is before the start
    EXPECT_EQ(0, Sector_StartSectorGet());
    EXPECT_LINKS_INSIDE();

    // Deleted: the sector holding the start position, and the start height follows its floor.
    WorldEmpty();
    RowOfThree();
    Sector_HeightSet(2, SECTOR_FLOOR, 12);
    startAt(25, 5);
    Sector_StartSectorSet(1);
    Edit_DeleteSector(1);
    EXPECT_EQ(1, Sector_StartSectorGet());
    Vector start;
    Position_StartPosGet(&start);
    EXPECT_EQ(52.0, start.y);
    EXPECT_EQ(25.0, start.x);
    // In no sector: the first sector.
    startAt(100, 100);
    Edit_DeleteSector(1);
    EXPECT_EQ(0, Sector_StartSectorGet());
    // No sector left: none.
    Edit_DeleteSector(0);
    EXPECT_EQ(0, Sector_NumSectorsGet());
    EXPECT_EQ(-1, Sector_StartSectorGet());
    EXPECT_LINKS_INSIDE();

    // A sector emptied by point deletions goes with the same rule.
    WorldEmpty();
    RowOfThree();
    startAt(5, 5);
    Sector_StartSectorSet(2);
    for (int i = 0; i < 4; i++) Edit_DeletePoint(Sector_FirstWallGet(2));
    EXPECT_EQ(2, Sector_NumSectorsGet());
    EXPECT_EQ(0, Sector_StartSectorGet());
    EXPECT_LINKS_INSIDE();
}

TEST_F(Topology, TheCurrentSectorFollowsSectorDeletions) {
    RowOfThree();
    Vector camera{15, 40, 5};
    Position_PosSet(&camera);
    Sector_CurrentSectorSet(2);
    Edit_DeleteSector(0);
    EXPECT_EQ(1, Sector_CurrentSectorGet());
    // Deleted: the sector holding the camera, else none.
    Sector_CurrentSectorSet(1);
    Edit_DeleteSector(1);
    EXPECT_EQ(0, Sector_CurrentSectorGet());  // the camera stands in sector 0 (was 1)
    Edit_DeleteSector(0);
    EXPECT_EQ(-1, Sector_CurrentSectorGet());
    EXPECT_LINKS_INSIDE();
}

// ---- Storage check ----

TEST_F(Topology, StorageCheckNamesEachKindOfViolation) {
    struct Case {
        const char* name;
        void (*corrupt)();
        const char* reasonPart;
    };
    static const Case cases[] = {
        {"one-sided link", [] { Wall_PointerGet(1)->nextWall = -1; Wall_PointerGet(1)->nextSector = -1; }, "names"},
        {"link without sector", [] { Wall_PointerGet(0)->nextSector = 1; }, "nextSector"},
        {"wrong sector", [] { Wall_PointerGet(1)->nextSector = 0; }, "nextSector"},
        {"moved point", [] { Wall_PointerGet(2)->pointX = 11; }, "same points"},
        {"open loop", [] { Wall_PointerGet(3)->nextPoint = 4; }, "nextPoint"},
        {"gap in ranges", [] { Sector_PointerGet(1)->firstWall = 5; }, "starts at"},
        {"orphan walls", [] { Sector_PointerGet(2)->numWalls = 3; }, "no sector"},
        {"empty sector", [] { Sector_PointerGet(2)->numWalls = 0; }, "has 0 walls"},
        {"shared prims", [] { Sector_PointerGet(3)->prims = Sector_PointerGet(2)->prims; }, "share"},
        {"stale sprite list", [] { Sprite_SectorHeadSpriteSet(3, 0); }, "listed under"},
    };
    for (const Case& c : cases) {
        WorldEmpty();
        RowOfThree();
        Sprite_Insert(1, 0);
        EXPECT_STORAGE_SOUND();
        c.corrupt();
        char reason[256];
        EXPECT_EQ(0, Edit_CheckStorage(reason, sizeof(reason))) << c.name;
        EXPECT_NE(nullptr, std::strstr(reason, c.reasonPart)) << c.name << ": " << reason;
        Sector_PointerGet(3)->prims = nullptr;
    }
}

// ---- Moving walls ----

TEST_F(Topology, MoveWallsOpensAndClosesGapsRenumberingLinks) {
    // Ten walls tagged by their x; a few links to renumber.
    auto tenWalls = [] {
        for (int i = 0; i < 10; i++) {
            Edit_InsertWall(i, i, 0);
            Wall_PointerGet(i)->nextPoint = -1;
        }
        Wall_PointerGet(0)->nextPoint = 6;
        Wall_PointerGet(1)->nextPoint = 4;
        Wall_PointerGet(2)->nextWall = 9;
        Wall_PointerGet(9)->nextWall = 2;
        Wall_PointerGet(8)->nextWall = 7;
        Wall_NumWallsSet(10);
    };
    tenWalls();
    Edit_MoveWalls(5, 2);
    EXPECT_EQ(12, Wall_NumWallsGet());
    for (int i = 5; i < 10; i++) EXPECT_EQ(i, Wall_PointXGet(i + 2)) << i;
    EXPECT_EQ(8, Wall_NextPointGet(0));
    EXPECT_EQ(4, Wall_NextPointGet(1));
    EXPECT_EQ(-1, Wall_NextPointGet(2));
    EXPECT_EQ(11, Wall_NextWallGet(2));
    EXPECT_EQ(2, Wall_NextWallGet(11));
    EXPECT_EQ(9, Wall_NextWallGet(10));

    WorldEmpty();
    tenWalls();
    Wall_PointerGet(8)->nextWall = 9;
    Wall_PointerGet(0)->nextPoint = 7;
    Wall_PointerGet(3)->nextWall = 6;  // into the removed walls
    Wall_PointerGet(3)->nextSector = 0;
    Wall_PointerGet(4)->nextPoint = 5;
    Edit_MoveWalls(5, -2);
    EXPECT_EQ(8, Wall_NumWallsGet());
    static const double expectedX[] = {0, 1, 2, 3, 4, 7, 8, 9};
    for (int i = 0; i < 8; i++) EXPECT_EQ(expectedX[i], Wall_PointXGet(i)) << i;
    EXPECT_EQ(5, Wall_NextPointGet(0));  // 7 - 2
    EXPECT_EQ(4, Wall_NextPointGet(1));  // below the start: unchanged
    EXPECT_EQ(7, Wall_NextWallGet(2));
    EXPECT_EQ(7, Wall_NextWallGet(6));   // old 8 named 9
    EXPECT_EQ(-1, Wall_NextPointGet(5));
    // Links into the removed walls are cleared, both fields together; a next point into them
    // turns back to the wall itself.
    EXPECT_EQ(-1, Wall_NextWallGet(3));
    EXPECT_EQ(-1, Wall_NextSectorGet(3));
    EXPECT_EQ(4, Wall_NextPointGet(4));
}

TEST_F(Topology, MoveWallsLeavesLinksOutsideTheLevelAlone) {
    for (int i = 0; i < 4; i++) Edit_InsertWall(i, i, 0);
    Wall_NumWallsSet(4);
    Wall_PointerGet(1)->nextWall = -18;
    Wall_PointerGet(2)->nextWall = 9000;
    Wall_PointerGet(3)->nextWall = MAX_WALLS - 1;
    Edit_MoveWalls(0, -1);  // no link may be renumbered below 0 or past the store
    EXPECT_EQ(-18, Wall_NextWallGet(0));
    EXPECT_EQ(9000, Wall_NextWallGet(1));
    EXPECT_EQ(MAX_WALLS - 1, Wall_NextWallGet(2));
    Edit_MoveWalls(1, 1);
    EXPECT_EQ(-18, Wall_NextWallGet(0));
    EXPECT_EQ(9000, Wall_NextWallGet(2));
    EXPECT_EQ(MAX_WALLS - 1, Wall_NextWallGet(3));
}

TEST_F(Topology, MoveWallsRefusesShiftsOutsideTheStore) {
    for (int i = 0; i < 4; i++) Edit_InsertWall(i, i, 0);
    Wall_NumWallsSet(MAX_WALLS - 1);
    Edit_MoveWalls(2, 2);
    EXPECT_EQ(MAX_WALLS - 1, Wall_NumWallsGet());
    EXPECT_EQ(3, Wall_NextPointGet(2));
    Wall_NumWallsSet(4);
    Edit_MoveWalls(3, -2);  // only one wall above the start
    EXPECT_EQ(4, Wall_NumWallsGet());
    EXPECT_EQ(3, Wall_PointXGet(3));
}

TEST_F(Topology, InsertWallWritesAFreshWhiteWall) {
    Wall* record = Wall_PointerGet(7);
    std::memset(record, 0x5a, sizeof(Wall));
    Edit_InsertWall(7, 12.5, -3);
    EXPECT_EQ(12.5, record->pointX);
    EXPECT_EQ(-3, record->pointZ);
    EXPECT_EQ(12.5, record->floorPoint.x);
    EXPECT_EQ(0, record->floorPoint.y);
    EXPECT_EQ(-3, record->ceilingPoint.z);
    EXPECT_EQ(8, record->nextPoint);
    EXPECT_EQ(-1, record->nextWall);
    EXPECT_EQ(-1, record->nextSector);
    EXPECT_EQ(-1, record->extra);
    EXPECT_EQ(0u, record->flags);
    EXPECT_EQ(0, record->textureTop);
    EXPECT_EQ(0, record->repeatX);
    EXPECT_EQ(0, record->shade);
    EXPECT_EQ(0, Wall_NumWallsGet());
}

// ---- Inserting and deleting points ----

TEST_F(Topology, InsertPointOnAWhiteWallOfTheLastSector) {
    RowOfThree();
    // Sector 2's top wall runs (20,0) -> (30,0).
    int wall = Sector_FirstWallGet(2);
    EXPECT_EQ(1, Edit_InsertPoint(wall, 26, 0));
    EXPECT_EQ(13, Wall_NumWallsGet());
    EXPECT_EQ(0, Sector_FirstWallGet(0));
    EXPECT_EQ(4, Sector_FirstWallGet(1));
    EXPECT_EQ(8, Sector_FirstWallGet(2));
    EXPECT_EQ(5, Sector_NumWallsGet(2));
    EXPECT_EQ(wall + 1, Wall_NextPointGet(wall));
    EXPECT_TRUE(PointIs(wall + 1, 26, 0));
    EXPECT_TRUE(PointIs(Wall_NextPointGet(wall + 1), 30, 0));
    EXPECT_EQ(-1, Wall_NextWallGet(wall + 1));
    EXPECT_EQ(1, Wall_PointerGet(wall)->repeatX);       // 6 units long
    EXPECT_EQ(1, Wall_PointerGet(wall + 1)->repeatX);   // 4 units long
    EXPECT_STORAGE_SOUND();
}

TEST_F(Topology, InsertPointOnATwoSidedWallSplitsBothSidesCrossLinked) {
    // From either side of the edge x = 10 shared by sectors 0 and 1.
    struct Case {
        int sector;
        int offset;  // the shared wall within the sector
    };
    static const Case cases[] = {{0, 1}, {1, 3}};
    for (const Case& c : cases) {
        WorldEmpty();
        RowOfThree();
        int wall = Sector_FirstWallGet(c.sector) + c.offset;
        EXPECT_EQ(1, Edit_InsertPoint(wall, 10, 4)) << c.sector;
        EXPECT_EQ(14, Wall_NumWallsGet());
        EXPECT_EQ(5, Sector_NumWallsGet(0));
        EXPECT_EQ(5, Sector_NumWallsGet(1));
        EXPECT_EQ(10, Sector_FirstWallGet(2));
        // Sector 0 runs (10,0) -> (10,4) -> (10,10) at walls 1, 2; sector 1 (10,10) -> (10,4) -> (10,0) at 8, 9.
        EXPECT_TRUE(PointIs(2, 10, 4));
        EXPECT_TRUE(PointIs(9, 10, 4));
        EXPECT_EQ(9, Wall_NextWallGet(1));
        EXPECT_EQ(8, Wall_NextWallGet(2));
        EXPECT_EQ(2, Wall_NextWallGet(8));
        EXPECT_EQ(1, Wall_NextWallGet(9));
        EXPECT_EQ(1, Wall_NextSectorGet(2));
        EXPECT_EQ(0, Wall_NextSectorGet(9));
        EXPECT_STORAGE_SOUND();
    }
}

TEST_F(Topology, InsertPointRefusesWhenTheStoreIsFull) {
    RowOfThree();
    std::vector<Wall> before(Wall_PointerGet(0), Wall_PointerGet(0) + 12);
    Sector sector1 = *Sector_PointerGet(1);
    // Room for one wall but not for the two a shared wall needs.
    Wall_NumWallsSet(MAX_WALLS - 1);
    EXPECT_EQ(0, Edit_InsertPoint(1, 10, 4));
    EXPECT_EQ(MAX_WALLS - 1, Wall_NumWallsGet());
    EXPECT_EQ(0, std::memcmp(before.data(), Wall_PointerGet(0), 12 * sizeof(Wall)));
    EXPECT_EQ(sector1.numWalls, Sector_NumWallsGet(1));
    EXPECT_EQ(sector1.firstWall, Sector_FirstWallGet(1));
    Wall_NumWallsSet(12);
}

TEST_F(Topology, DeletingTheFirstPointOfALoopJoinsItsLastWall) {
    SectorAdd({Square(0, 0, 10, 10)});
    SectorAdd({{{10, 0}, {20, 0}, {20, 5}, {20, 10}, {10, 10}}});
    WorldBuild();
    // Delete sector 1's first point (10,0): its last wall (10,10) -> (10,0) now ends at (20,0).
    Edit_DeletePoint(4);
    EXPECT_EQ(8, Wall_NumWallsGet());
    EXPECT_EQ(4, Sector_NumWallsGet(1));
    EXPECT_TRUE(PointIs(4, 20, 0));
    EXPECT_TRUE(PointIs(7, 10, 10));
    EXPECT_EQ(4, Wall_NextPointGet(7));
    // The joined wall no longer faces sector 0, whose wall is left white as well.
    EXPECT_EQ(-1, Wall_NextWallGet(7));
    EXPECT_EQ(-1, Wall_NextWallGet(1));
    EXPECT_STORAGE_SOUND();
}

TEST_F(Topology, DeletingTheSplitPointOnBothSidesRelinksTheWall) {
    RowOfThree();
    ASSERT_EQ(1, Edit_InsertPoint(1, 10, 4));
    // Sector 0's side first: the joined wall finds only the two halves opposite and stays white.
    Edit_DeletePoint(2);
    EXPECT_EQ(-1, Wall_NextWallGet(1));
    EXPECT_STORAGE_SOUND();
    // Then sector 1's (10,4), now at wall 8: its joined wall runs back along sector 0's wall 1.
    ASSERT_TRUE(PointIs(8, 10, 4));
    Edit_DeletePoint(8);
    EXPECT_EQ(12, Wall_NumWallsGet());
    EXPECT_EQ(7, Wall_NextWallGet(1));
    EXPECT_EQ(1, Wall_NextWallGet(7));
    EXPECT_EQ(1, Wall_NextSectorGet(1));
    EXPECT_EQ(0, Wall_NextSectorGet(7));
    EXPECT_STORAGE_SOUND();
}

TEST_F(Topology, DeletingAZeroLengthWallKeepsTheJoinedWallsPairSymmetric) {
    RowOfThree();
    // Split the shared edge at its end: sector 0 gets (10,0) -> (10,10) -> (10,10), whose second
    // wall has no length; the first still runs back along sector 1's (10,10) -> (10,0).
    ASSERT_EQ(1, Edit_InsertPoint(1, 10, 10));
    ASSERT_EQ(9, Wall_NextWallGet(1));
    Edit_DeletePoint(2);
    // Sector 1's wall back along it is now at 8.
    EXPECT_EQ(8, Wall_NextWallGet(1));
    EXPECT_EQ(1, Wall_NextWallGet(8));
    EXPECT_EQ(1, Wall_NextSectorGet(1));
    EXPECT_EQ(0, Wall_NextSectorGet(8));
    EXPECT_STORAGE_SOUND();
}

TEST_F(Topology, DeletingEveryPointOfASectorRemovesItAndItsSprites) {
    RowOfThree();
    int kept = Sprite_Insert(2, 0);
    Sprite_Insert(1, 0);
    for (int i = 0; i < 4; i++) Edit_DeletePoint(Sector_FirstWallGet(1));
    EXPECT_EQ(2, Sector_NumSectorsGet());
    EXPECT_EQ(8, Wall_NumWallsGet());
    EXPECT_EQ(std::vector<int>{kept}, SpritesOf(1));
    EXPECT_EQ(1, Sprite_NumSpritesGet());
    EXPECT_STORAGE_SOUND();
}

// ---- Re-linking, fixing and deleting sectors ----

TEST_F(Topology, CheckSectorPointerLinksAWallToTheWallRunningBack) {
    RowOfThree();
    // Unlink the shared pair of sectors 1 and 2 on sector 1's side only; the check repairs both.
    Wall_PointerGet(5)->nextWall = -1;
    Wall_PointerGet(5)->nextSector = -1;
    Edit_CheckSectorPointer(5, 1);
    EXPECT_EQ(11, Wall_NextWallGet(5));
    EXPECT_EQ(2, Wall_NextSectorGet(5));
    EXPECT_EQ(5, Wall_NextWallGet(11));
    EXPECT_STORAGE_SOUND();
    // Moving a point apart leaves both walls white, not one of them pointing at the other.
    Wall_PointXSet(6, 21);
    Edit_CheckSectorPointer(5, 1);
    EXPECT_EQ(-1, Wall_NextWallGet(5));
    EXPECT_EQ(-1, Wall_NextWallGet(11));
    EXPECT_STORAGE_SOUND();
}

TEST_F(Topology, FixSectorsDeletesEmptySectorsAndRenumbersTheRest) {
    // Sectors 0 and 2 share the edge x = 10; 1 and 3 have no walls.
    SectorAdd({Square(0, 0, 10, 10)});
    int empty1 = Sector_NumSectorsGet();
    Sector_NumSectorsSet(empty1 + 1);
    Sector_PointerGet(empty1)->firstWall = 4;
    Sprite_SectorHeadSpriteSet(empty1, -1);
    SectorAdd({Square(10, 0, 20, 10)});
    int empty3 = Sector_NumSectorsGet();
    Sector_NumSectorsSet(empty3 + 1);
    Sector_PointerGet(empty3)->firstWall = 8;
    Sprite_SectorHeadSpriteSet(empty3, -1);
    WorldBuild();
    int s0 = Sprite_Insert(0, 0);
    Sprite_Insert(1, 0);
    int s2a = Sprite_Insert(2, 0);
    int s2b = Sprite_Insert(2, 0);
    Sprite_Insert(3, 0);
    EXPECT_EQ(2, Wall_NextSectorGet(1));

    Edit_FixSectors();
    EXPECT_EQ(2, Sector_NumSectorsGet());
    EXPECT_EQ(4, Sector_FirstWallGet(1));
    EXPECT_EQ(1, Wall_NextSectorGet(1));
    EXPECT_EQ(0, Wall_NextSectorGet(7));
    EXPECT_EQ(std::vector<int>{s0}, SpritesOf(0));
    std::vector<int> moved = SpritesOf(1);
    EXPECT_EQ(2u, moved.size());
    EXPECT_NE(moved.end(), std::find(moved.begin(), moved.end(), s2a));
    EXPECT_NE(moved.end(), std::find(moved.begin(), moved.end(), s2b));
    EXPECT_EQ(3, Sprite_NumSpritesGet());
    EXPECT_STORAGE_SOUND();
    // It names what it deleted, highest first, as numbered before the call.
    int deleted[4] = {-1, -1, -1, -1};
    EXPECT_EQ(2, Edit_DeletedSectorsGet(deleted, 4));
    EXPECT_EQ(3, deleted[0]);
    EXPECT_EQ(1, deleted[1]);
    EXPECT_EQ(-1, deleted[2]);
    Edit_FixSectors();
    EXPECT_EQ(0, Edit_DeletedSectorsGet(deleted, 4));
}

TEST_F(Topology, DeletePointNamesTheSectorItsLastWallTookAlong) {
    RowOfThree();
    int first = Sector_FirstWallGet(0);
    // Shrink sector 0 to one wall by deleting points until its loop is gone.
    while (Sector_NumSectorsGet() == 3 && Sector_NumWallsGet(0) > 0) Edit_DeletePoint(first);
    int deleted[2] = {-1, -1};
    EXPECT_EQ(1, Edit_DeletedSectorsGet(deleted, 2));
    EXPECT_EQ(0, deleted[0]);
    EXPECT_EQ(2, Sector_NumSectorsGet());
    Edit_DeletePoint(Sector_FirstWallGet(0));  // a point of a sector that stays
    EXPECT_EQ(0, Edit_DeletedSectorsGet(deleted, 2));
}

TEST_F(Topology, DeleteSectorRenumbersWallsSectorsSpritesAndLeavesNoSharedPrims) {
    RowOfThree();
    Sprite_Insert(1, 0);
    int later = Sprite_Insert(2, 0);
    Prim* lastPrims = Sector_PointerGet(2)->prims;
    ASSERT_NE(nullptr, lastPrims);

    Edit_DeleteSector(1);
    EXPECT_EQ(2, Sector_NumSectorsGet());
    EXPECT_EQ(8, Wall_NumWallsGet());
    EXPECT_EQ(4, Sector_FirstWallGet(1));
    EXPECT_TRUE(PointIs(4, 20, 0));
    EXPECT_EQ(-1, Wall_NextWallGet(1));  // faced the deleted sector
    EXPECT_EQ(-1, Wall_NextWallGet(7));
    EXPECT_EQ(std::vector<int>{later}, SpritesOf(1));
    EXPECT_EQ(1, Sprite_NumSpritesGet());
    EXPECT_EQ(lastPrims, Sector_PointerGet(1)->prims);
    EXPECT_EQ(0, Sector_PointerGet(2)->primCount);
    EXPECT_EQ(nullptr, Sector_PointerGet(2)->prims);
    EXPECT_STORAGE_SOUND();

    // Deleting the first sector renumbers the partners of the sector that follows.
    WorldEmpty();
    RowOfThree();
    Edit_DeleteSector(0);
    EXPECT_EQ(0, Sector_FirstWallGet(0));
    EXPECT_EQ(1, Wall_NextSectorGet(1));   // sector 1 (was 2) seen from sector 0 (was 1)
    EXPECT_EQ(0, Wall_NextSectorGet(7));
    EXPECT_EQ(-1, Wall_NextWallGet(3));
    EXPECT_STORAGE_SOUND();
}

// ---- Orientation, flipping and loops ----

TEST_F(Topology, ClockDirTellsBothOrders) {
    struct Case {
        Loop loop;
        int expected;
    };
    static const Case cases[] = {
        {Square(0, 0, 10, 10), 0},
        {Reversed(Square(0, 0, 10, 10)), 1},
        {{{0, -10}, {10, 0}, {0, 10}, {-10, 0}}, 0},      // diamond, clockwise
        {{{0, 0}, {8, 2}, {20, 0}, {12, 12}, {0, 9}}, 0},            // leftmost point between its neighbours in z
        {Reversed({{0, 0}, {8, 2}, {20, 0}, {12, 12}, {0, 9}}), 1},  // decided by the cross product
    };
    for (const Case& c : cases) {
        WorldEmpty();
        SectorAdd({c.loop});
        EXPECT_EQ(c.expected, Edit_ClockDir(0)) << c.loop[1].x << "," << c.loop[1].z;
    }
}

TEST_F(Topology, FlipWallsReversesFivePoints) {
    SectorAdd({Square(0, 0, 10, 10)});
    Loop pentagon = Reversed({{30, 0}, {40, 5}, {38, 15}, {22, 15}, {20, 5}});
    SectorAdd({pentagon});
    WorldBuild();
    ASSERT_EQ(1, Edit_ClockDir(4));
    Edit_FlipWalls(4, 9);
    for (int k = 0; k < 5; k++) {
        EXPECT_TRUE(PointIs(4 + k, pentagon[4 - k].x, pentagon[4 - k].z)) << k;
        EXPECT_EQ(k < 4 ? 5 + k : 4, Wall_NextPointGet(4 + k));
    }
    EXPECT_EQ(0, Edit_ClockDir(4));
    Sector_Update(1);
    EXPECT_STORAGE_SOUND();
}

// A ring: outer square 0..30 clockwise and a counter-clockwise hole 10..20.
void Ring() {
    SectorAdd({Square(0, 0, 30, 30), Reversed(Square(10, 10, 20, 20))});
}

TEST_F(Topology, LoopsAreNumberedAndInsideFollowsOrientation) {
    Ring();
    SectorAdd({Square(30, 0, 40, 30)});
    WorldBuild();
    EXPECT_EQ(2, Edit_NumLoopsOfSector(0));
    EXPECT_EQ(1, Edit_NumLoopsOfSector(1));
    static const int loopOfWall[] = {0, 0, 0, 0, 1, 1, 1, 1};
    for (int w = 0; w < 8; w++) EXPECT_EQ(loopOfWall[w], Edit_LoopNumOfSector(0, w)) << w;
    EXPECT_EQ(-1, Edit_LoopNumOfSector(0, 8));
    EXPECT_EQ(0, Edit_LoopNumOfSector(1, 8));

    struct Case {
        double x, z;
        int loopStart;
        int expected;
    };
    static const Case cases[] = {
        {5, 5, 0, 1},    {35, 5, 0, 0},  {-1, 15, 0, 0},  // clockwise outer loop
        {15, 15, 4, 0},  {5, 5, 4, 1},   {25, 15, 4, 1},  // counter-clockwise hole
        {-5, 10, 4, 1},                                   // level with hole vertices, left of the hole
        {15, 10, 4, 0},                                   // on the hole's top edge at its lower-z end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, Edit_LoopInside(c.x, c.z, c.loopStart)) << c.x << "," << c.z << " loop " << c.loopStart;
    }
}

TEST_F(Topology, LoopInsideCountsAVertexOnlyAtTheEdgesLowerEnd) {
    // Diamond; the points lie level with its left and right vertices.
    SectorAdd({{{0, -10}, {10, 0}, {0, 10}, {-10, 0}}});
    EXPECT_EQ(0, Edit_LoopInside(-20, 0, 0));
    EXPECT_EQ(1, Edit_LoopInside(0, 0, 0));
    EXPECT_EQ(0, Edit_LoopInside(20, 0, 0));
}

// ---- First wall ----

// The walls are turned round in place: a store with no free slot is no obstacle.
TEST_F(Topology, FirstWallSetNeedsNoFreeSlot) {
    RowOfThree();
    const double x = Wall_PointXGet(6);
    const double z = Wall_PointZGet(6);
    Wall_NumWallsSet(MAX_WALLS);  // records no sector holds fill the rest of the store
    EXPECT_EQ(1, Edit_FirstWallSet(1, 6));
    Wall_NumWallsSet(12);
    EXPECT_EQ(x, Wall_PointXGet(4));  // sector 1's walls 6 7 4 5 now sit at 4 5 6 7
    EXPECT_EQ(z, Wall_PointZGet(4));
    EXPECT_EQ(5, Wall_NextPointGet(4));
    EXPECT_EQ(4, Wall_NextPointGet(7));
    EXPECT_STORAGE_SOUND();
}

TEST_F(Topology, FirstWallSetWithAWallOfTheSecondLoop) {
    Ring();
    SectorAdd({Square(10, 10, 20, 20)});  // fills the hole: partners of the hole's walls
    SectorAdd({Square(30, 0, 40, 30)});   // partner of the outer loop's right wall
    WorldBuild();
    ASSERT_EQ(9, Wall_NextWallGet(5));
    // Wall 6 of the hole runs (20,10) -> (10,10).
    EXPECT_EQ(1, Edit_FirstWallSet(0, 6));
    EXPECT_EQ(0, Sector_FirstWallGet(0));
    static const Point expected[] = {{20, 10}, {10, 10}, {10, 20}, {20, 20}, {0, 0}, {30, 0}, {30, 30}, {0, 30}};
    for (int w = 0; w < 8; w++) EXPECT_TRUE(PointIs(w, expected[w].x, expected[w].z)) << w;
    static const int next[] = {1, 2, 3, 0, 5, 6, 7, 4};
    for (int w = 0; w < 8; w++) EXPECT_EQ(next[w], Wall_NextPointGet(w)) << w;
    EXPECT_EQ(0, Edit_LoopNumOfSector(0, 0));
    EXPECT_EQ(1, Edit_LoopNumOfSector(0, 4));
    EXPECT_EQ(8, Wall_NextWallGet(0));   // the inner sector's (10,10) -> (20,10)
    EXPECT_EQ(0, Wall_NextWallGet(8));
    EXPECT_EQ(5, Wall_NextWallGet(15));  // the right-hand sector faces the old wall 1
    EXPECT_STORAGE_SOUND();

    // Within the first loop the walls rotate in place.
    EXPECT_EQ(1, Edit_FirstWallSet(0, 2));
    EXPECT_TRUE(PointIs(0, 10, 20));
    EXPECT_EQ(0, Wall_NextPointGet(3));
    EXPECT_TRUE(PointIs(4, 0, 0));
    EXPECT_STORAGE_SOUND();
}

TEST_F(Topology, FirstWallSetFollowsPartnersWithinTheSameSector) {
    // Two loops of sector 0 share a wall running both ways (a degenerate but loadable shape).
    SectorAdd({Square(0, 0, 10, 10), Square(10, 0, 20, 10)});
    Wall_PointerGet(1)->nextWall = 7;
    Wall_PointerGet(1)->nextSector = 0;
    Wall_PointerGet(7)->nextWall = 1;
    Wall_PointerGet(7)->nextSector = 0;
    Sector_Update(0);
    EXPECT_STORAGE_SOUND();
    EXPECT_EQ(1, Edit_FirstWallSet(0, 5));
    EXPECT_EQ(2, Wall_NextWallGet(5));  // old walls 1 and 7 now sit at 5 and 2
    EXPECT_EQ(5, Wall_NextWallGet(2));
    EXPECT_STORAGE_SOUND();
}

TEST_F(Topology, FirstWallSetRefusesForeignWallsAndSharedWalls) {
    RowOfThree();
    std::vector<Wall> before(Wall_PointerGet(0), Wall_PointerGet(0) + 12);
    EXPECT_EQ(0, Edit_FirstWallSet(0, 5));
    // Walls that another sector's range holds as well: their order is that sector's too.
    Sector_PointerGet(1)->numWalls = 8;
    EXPECT_EQ(0, Edit_FirstWallSet(1, 5));
    EXPECT_EQ(0, Edit_FirstWallSet(2, 9));
    Sector_PointerGet(1)->numWalls = 4;
    EXPECT_EQ(0, std::memcmp(before.data(), Wall_PointerGet(0), 12 * sizeof(Wall)));
    EXPECT_STORAGE_SOUND();
}

// ---- White line scan ----

TEST_F(Topology, WhiteLineScanOutsideAndInsideARing) {
    Ring();
    WorldBuild();
    int sectors = Sector_NumSectorsGet();
    EXPECT_EQ(-1, Edit_WhiteLineScan(0));
    EXPECT_EQ(8, Wall_NumWallsGet());
    EXPECT_EQ(sectors, Sector_NumSectorsGet());
    EXPECT_EQ(nullptr, Sector_PointerGet(sectors)->prims);  // the refused candidate keeps nothing
    EXPECT_STORAGE_SOUND();

    int end = Edit_WhiteLineScan(5);
    ASSERT_EQ(12, end);
    EXPECT_EQ(8, Wall_NumWallsGet());
    const Sector* candidate = Sector_PointerGet(sectors);
    EXPECT_EQ(8, candidate->firstWall);
    EXPECT_EQ(4, candidate->numWalls);
    EXPECT_EQ(0, Edit_ClockDir(8));
    // Accept the candidate as the editor does.
    for (int k = 8; k < end; k++) {
        int facing = Wall_NextWallGet(k);
        EXPECT_EQ(0, Wall_NextSectorGet(k));
        Wall_NextWallSet(facing, k);
        Wall_NextSectorSet(facing, sectors);
    }
    Wall_NumWallsSet(end);
    Sector_NumSectorsSet(sectors + 1);
    Sprite_SectorHeadSpriteSet(sectors, -1);
    EXPECT_STORAGE_SOUND();
    EXPECT_EQ(1, Edit_LoopInside(15, 15, 8));
}

TEST_F(Topology, WhiteLineScanGivesUpOnATraceThatNeverReturns) {
    SectorAdd({Square(0, 0, 10, 10)});
    WorldBuild();
    // Wall 3 claims a partner nobody has: no white wall ends at wall 0's point.
    Wall_PointerGet(3)->nextWall = 2;
    Wall_PointerGet(3)->nextSector = 0;
    Wall sentinel = *Wall_PointerGet(4);
    EXPECT_EQ(-1, Edit_WhiteLineScan(1));
    EXPECT_EQ(4, Wall_NumWallsGet());
    EXPECT_EQ(0, std::memcmp(&sentinel, Wall_PointerGet(4), sizeof(Wall)));

    // No sector slot for the candidate.
    WorldEmpty();
    Ring();
    WorldBuild();
    Sector_NumSectorsSet(MAX_SECTORS);
    EXPECT_EQ(-1, Edit_WhiteLineScan(5));
    EXPECT_EQ(8, Wall_NumWallsGet());
    Sector_NumSectorsSet(1);
}

}  // namespace
