// Group operations on small worlds built in the stores: what moves, which links stay, how sprites
// and loops turn, and refusals that leave every record as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "morvane/edit.h"
#include "morvane/group.h"
#include "morvane/mapcheck.h"
#include "morvane/position.h"
#include "morvane/sector.h"
#include "morvane/snapshot.h"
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

// The stores are global and outlive a single test, so the first call initialises them and later
// calls reset them; the static flag makes World_Init run once per process.
void WorldEmpty() {
    static bool started = false;
    if (started) {
        World_Reset();
    } else {
        World_Init();
        started = true;
    }
}

// Walks the sectors' wall ranges, which run from firstWall up to but not including firstWall +
// numWalls. An index outside them, such as the -1 of an unlinked wall, gives -1, so the result of
// Wall_NextWallGet can be passed straight in.
int SectorOf(int wall) {
    for (int s = 0; s < Sector_NumSectorsGet(); s++) {
        const Sector* sector = Sector_PointerGet(s);
        if (wall >= sector->firstWall && wall < sector->firstWall + sector->numWalls) return s;
    }
    return -1;
}

// Appends a sector with the given loops (the outer one first); WorldBuild links and builds.
int SectorAdd(const std::vector<Loop>& loops) {
    // The new records go directly behind the counted ones, and both counts are raised after the
    // records are filled. Sectors and walls are therefore numbered in the order of the calls: with
    // three squares, room 1 gets walls 4 to 7 and room 2 walls 8 to 11, numbers that the tests use
    // literally.
    const int sector = Sector_NumSectorsGet();
    const int first = Wall_NumWallsGet();
    int wall = first;
    for (const Loop& loop : loops) {
        const int loopStart = wall;
        for (size_t k = 0; k < loop.size(); k++, wall++) {
            Wall* record = Wall_PointerGet(wall);
            std::memset(record, 0, sizeof(Wall));
            record->pointX = loop[k].x;
            record->pointZ = loop[k].z;
            record->floorPoint = Vector{loop[k].x, 0.0, loop[k].z};
            record->ceilingPoint = Vector{loop[k].x, 0.0, loop[k].z};
            // The last point of a loop leads back to that loop's own first wall, not to the
            // sector's: a hole stored as walls 4 to 7 closes with 7 -> 4.
            record->nextPoint = k + 1 < loop.size() ? wall + 1 : loopStart;
            // Zero is a valid index, so the cleared record would read as linked to wall 0 of
            // sector 0. The -1 marks the wall as one-sided until WorldBuild finds a partner.
            record->nextWall = -1;
            record->nextSector = -1;
            record->repeatX = 8;
            record->repeatY = 8;
            record->textureTop = static_cast<int32_t>(wall);  // tells the walls apart after a reordering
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
    // Here too 0 would name a real sprite; -1 starts the sector without sprites.
    Sprite_SectorHeadSpriteSet(sector, -1);
    return sector;
}

// Links walls of different sectors that run between the same points, builds every sector and
// fits the editable area.
void WorldBuild() {
    const int walls = Wall_NumWallsGet();
    for (int a = 0; a < walls; a++) {
        for (int b = 0; b < walls; b++) {
            const Wall* wa = Wall_PointerGet(a);
            const Wall* wb = Wall_PointerGet(b);
            const Wall* na = Wall_PointerGet(wa->nextPoint);
            const Wall* nb = Wall_PointerGet(wb->nextPoint);
            // Outer loops are wound the same way in all rooms, so partners run in opposite
            // directions: a starts where b ends and ends where b starts. Wall 1 from (64, 0) to
            // (64, 64) thus meets wall 7 from (64, 64) to (64, 0). Exact comparison works because
            // shared corners are written with equal coordinates.
            if (SectorOf(a) != SectorOf(b) && wa->pointX == nb->pointX && wa->pointZ == nb->pointZ &&
                na->pointX == wb->pointX && na->pointZ == wb->pointZ) {
                // The loops visit a pair in both orders, so it is enough to write a's side here;
                // b's side follows when the roles are swapped.
                Wall_PointerGet(a)->nextWall = b;
                Wall_PointerGet(a)->nextSector = SectorOf(b);
            }
        }
    }
    // Links are complete before the first sector is built, and the area is fitted last, around
    // finished rooms. The whole function may run again after another SectorAdd, as the delete test
    // does.
    for (int s = 0; s < Sector_NumSectorsGet(); s++) Sector_Update(s);
    Edit_AreaFit();
}

// Wall 0 of the square lies on z0, wall 1 on x1, wall 2 on z1 and wall 3 on x0, so a room shares
// its wall 1 with wall 3 of the room to its right. A hole needs the opposite winding and has to be
// written out point by point.
Loop Square(double x0, double z0, double x1, double z1) { return {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}}; }

// The height -32 is the floor height that SectorAdd gives. The file angle has 2048 steps to a full
// turn and the other angle is in degrees, so 512 becomes 512 * 360 / 2048 = 90; both are set
// together to agree before Sprite_Update runs.
int SpriteAdd(int sector, double x, double z, SPRITE_ROTATE_TYPE type, int fileAngle) {
    const int sprite = Sprite_Insert(sector, 0);
    Sprite* record = Sprite_PointerGet(sprite);
    record->pos = Vector{x, -32.0, z};
    record->rotateType = type;
    record->angleFile = static_cast<int16_t>(fileAngle);
    record->angle = fileAngle * 360.0 / 2048.0;
    Sprite_Update(sprite);
    return sprite;
}

// The selection as the program hands it over.
struct Selection {
    std::vector<int> points, walls, sectors, sprites;
    // The set is built from pointers into the four vectors, so the Selection has to outlive it.
    // After a vector is assigned anew, Set() must be called again, because the count and possibly
    // the storage have changed.
    GroupSet Set() const {
        return GroupSet{points.data(), static_cast<int>(points.size()), walls.data(), static_cast<int>(walls.size()),
                        sectors.data(), static_cast<int>(sectors.size()), sprites.data(), static_cast<int>(sprites.size())};
    }
};

// Compares without a tolerance: the coordinates checked here are whole numbers, and the shifts and
// quarter turns applied to them stay exact in a double.
bool PointIs(int wall, double x, double z) { return Wall_PointXGet(wall) == x && Wall_PointZGet(wall) == z; }

std::unique_ptr<WorldSnapshot> Taken() {
    std::unique_ptr<WorldSnapshot> shot(new WorldSnapshot);
    Snapshot_Take(shot.get());
    return shot;
}

// Comparing raw bytes is stricter than comparing fields: 0.0 and -0.0 count as different, and
// Snapshot_Take has to write the whole structure for two shots of one world to match.
bool SameWorld(const WorldSnapshot& a, const WorldSnapshot& b) { return std::memcmp(&a, &b, sizeof(WorldSnapshot)) == 0; }

// As a macro it reports a failure at the line of the test that used it. The do/while makes it a
// single statement and gives the buffer its own scope.
#define EXPECT_STORAGE_SOUND()                                             \
    do {                                                                   \
        char storage[256];                                                 \
        EXPECT_EQ(1, Edit_CheckStorage(storage, sizeof(storage))) << storage; \
    } while (0)

class Group : public ::testing::Test {
protected:
    // Tests that loop over cases also call this directly, to get an empty world whose numbering
    // begins at 0 again. The start is placed at (8, 8), which falls inside the first room of the
    // worlds built below.
    void SetUp() override {
        WorldEmpty();
        Position_Init();
        Edit_Init();
        Sector_StartSectorSet(0);
        Sector_CurrentSectorSet(-1);
        Vector start = {8.0, 0.0, 8.0};
        Position_StartPosSet(&start);
        Position_StartAngleSet(135.0);
    }
    void TearDown() override { WorldEmpty(); }
};

// Two rooms side by side sharing the wall x = 64 (walls 1 and 7), and a third room apart at
// x 256..320; a sprite in the middle of each of the first two.
void TwoRoomsAndOneApart() {
    // The rooms get walls 0 to 3, 4 to 7 and 8 to 11, and the sprites become 0 and 1. Wall 11 is
    // the side x = 256 of the room apart, the one facing the other two.
    SectorAdd({Square(0, 0, 64, 64)});
    SectorAdd({Square(64, 0, 128, 64)});
    SectorAdd({Square(256, 0, 320, 64)});
    WorldBuild();
    SpriteAdd(0, 32, 32, SPRITE_ROTATE_FACE, 0);
    SpriteAdd(1, 96, 32, SPRITE_ROTATE_FACE, 0);
}

// A selected sector takes along its own walls and the sprites in it, but not a neighbour's walls
// that start at the same points. Wall 4 goes from (64, 0) to (64, 128) while wall 1 stays at (64,
// 0), and sprite 1, not selected itself, goes from z 32 to 160.
TEST_F(Group, MovingARoomAwayFromItsNeighbourMakesTheSharedWallOneSidedOnBothSides) {
    TwoRoomsAndOneApart();
    ASSERT_EQ(7, Wall_NextWallGet(1));
    Selection selection;
    selection.sectors = {1};
    GroupSet set = selection.Set();
    char reason[GROUP_REASON_SIZE];
    ASSERT_EQ(1, Group_Move(&set, 0, 128, reason, sizeof reason)) << reason;
    EXPECT_TRUE(PointIs(4, 64, 128) && PointIs(6, 128, 192));
    EXPECT_TRUE(PointIs(1, 64, 0)) << "the neighbour keeps its shape";
    // Both sides are checked, since a link left on one of them would name a wall that no longer
    // lies there.
    EXPECT_EQ(-1, Wall_NextWallGet(1));
    EXPECT_EQ(-1, Wall_NextSectorGet(1));
    EXPECT_EQ(-1, Wall_NextWallGet(7));
    EXPECT_EQ(-1, Wall_NextSectorGet(7));
    EXPECT_EQ(96.0, Sprite_PosXGet(1));
    EXPECT_EQ(160.0, Sprite_PosZGet(1));
    EXPECT_EQ(1, Sprite_SectorGet(1));
    EXPECT_EQ(32.0, Sprite_PosZGet(0)) << "a sprite of a room left behind stays";
    EXPECT_STORAGE_SOUND();
}

TEST_F(Group, LinksStayWhereTheirPointsStillMeet) {
    TwoRoomsAndOneApart();
    struct Case {
        const char* name;
        Selection selection;
        double dx, dz;
        bool linked;  // walls 1 and 7 still partners
    };
    // In the first three cases both copies of the shared corners move: a selected line or point
    // also takes the other room's walls starting there. With point 1 moved, wall 1 runs from (64,
    // -16) to (64, 64) and wall 7 back. In the last case wall 7 runs from (64, 96) to (64, 32) and
    // still touches wall 1 along z 32..64, but partners need the same two end points.
    const Case cases[] = {
        {"both rooms", {{}, {}, {0, 1}, {}}, 0, 128, true},
        {"the shared wall as a line", {{}, {1}, {}, {}}, 16, 0, true},
        {"one point of the shared wall", {{1}, {}, {}, {}}, 0, -16, true},
        {"a room moved along the shared wall", {{}, {}, {1}, {}}, 0, 32, false},
    };
    for (const Case& c : cases) {
        SetUp();
        TwoRoomsAndOneApart();
        GroupSet set = c.selection.Set();
        char reason[GROUP_REASON_SIZE];
        ASSERT_EQ(1, Group_Move(&set, c.dx, c.dz, reason, sizeof reason)) << c.name << ": " << reason;
        EXPECT_EQ(c.linked ? 7 : -1, Wall_NextWallGet(1)) << c.name;
        EXPECT_EQ(c.linked ? 1 : -1, Wall_NextWallGet(7)) << c.name;
        EXPECT_EQ(c.linked ? 1 : -1, Wall_NextSectorGet(1)) << c.name;
        EXPECT_STORAGE_SOUND();
        // The streamed text is evaluated on failure alone, so the first finding is asked for only
        // when the check returned something other than 0.
        EXPECT_EQ(0, MapCheck_World()) << c.name << ": " << MapCheck_FindingGet(0)->message;
    }
}

TEST_F(Group, AMovedWallThatEndsUpOnAnUnmovedOneSidedWallIsJoinedWithIt) {
    char reason[GROUP_REASON_SIZE];
    {
        SCOPED_TRACE("room 1 moved away and back");
        TwoRoomsAndOneApart();
        std::unique_ptr<WorldSnapshot> before = Taken();
        Selection selection;
        selection.sectors = {1};
        GroupSet set = selection.Set();
        ASSERT_EQ(1, Group_Move(&set, 0, 128, reason, sizeof reason)) << reason;
        ASSERT_EQ(-1, Wall_NextWallGet(1));
        // Sectors keep their indices through a move, so the same set serves for the way back.
        ASSERT_EQ(1, Group_Move(&set, 0, -128, reason, sizeof reason)) << reason;
        EXPECT_EQ(7, Wall_NextWallGet(1));
        EXPECT_TRUE(SameWorld(*before, *Taken())) << "the level record for record as it was, its geometry too";
    }
    // Each case leaves a wall of room `sector` lying on the unmoved wall `neighbour` of another
    // room, which was or became one-sided: the two must be partners.
    struct Case {
        const char* name;
        Selection selection;
        int operation;  // 0 move by dx, dz; 1 a quarter turn; 2 a mirror along x
        double dx, dz;
        int sector;     // the moved room
        int neighbour;  // the unmoved wall it must be joined with
    };
    // In the first case x 256..320 becomes 128..192, which puts wall 11 on wall 5. In the other
    // two the square of room 1 maps onto itself about its centre (96, 32), but a different side
    // comes to lie at x = 64, so wall 1 may get another partner than 7.
    const Case cases[] = {
        {"a room apart moved against another", {{}, {}, {2}, {}}, 0, -128, 0, 2, 5},
        {"a room turned in place", {{}, {}, {1}, {}}, 1, 0, 0, 1, 1},
        {"a room mirrored in place", {{}, {}, {1}, {}}, 2, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        TwoRoomsAndOneApart();
        GroupSet set = c.selection.Set();
        const int done = c.operation == 0   ? Group_Move(&set, c.dx, c.dz, reason, sizeof reason)
                         : c.operation == 1 ? Group_Rotate(&set, 1, reason, sizeof reason)
                                            : Group_Mirror(&set, GROUP_MIRROR_X, reason, sizeof reason);
        ASSERT_EQ(1, done) << reason;
        // The partner is looked up instead of being named, because turning changes which wall lies
        // there. An unlinked neighbour gives -1, for which SectorOf returns -1, so the assertion
        // stops the test before -1 is used as a wall index.
        const int partner = Wall_NextWallGet(c.neighbour);
        ASSERT_EQ(c.sector, SectorOf(partner));
        EXPECT_EQ(c.neighbour, Wall_NextWallGet(partner));
        EXPECT_EQ(SectorOf(c.neighbour), Wall_NextSectorGet(partner));
        EXPECT_EQ(c.sector, Wall_NextSectorGet(c.neighbour));
        const Wall* end = Wall_PointerGet(Wall_NextPointGet(partner));
        EXPECT_TRUE(PointIs(c.neighbour, end->pointX, end->pointZ)) << "the partner runs the other way";
        EXPECT_EQ("", LevelLinks_Fault());
        EXPECT_STORAGE_SOUND();
        EXPECT_EQ(0, MapCheck_World()) << MapCheck_FindingGet(0)->message;
    }
}

// A point is named by a wall index but stands for the place: wall 7 of the other room moves
// although only 2 is selected. Walls 1 and 7 then both run between (64, 0) and (72, 72), so they
// remain partners.
TEST_F(Group, ASelectedPointMovesEveryWallStartingThere) {
    TwoRoomsAndOneApart();
    Selection selection;
    selection.points = {2};  // (64, 64), where walls 2 of room 0 and 7 of room 1 start
    GroupSet set = selection.Set();
    char reason[GROUP_REASON_SIZE];
    ASSERT_EQ(1, Group_Move(&set, 8, 8, reason, sizeof reason)) << reason;
    EXPECT_TRUE(PointIs(2, 72, 72));
    EXPECT_TRUE(PointIs(7, 72, 72));
    EXPECT_EQ(7, Wall_NextWallGet(1));
    EXPECT_EQ(1, Wall_NextWallGet(7));
}

TEST_F(Group, ARefusedMoveChangesNoRecord) {
    struct Case {
        const char* name;
        Selection selection;
        double dx, dz;
        const char* because;  // words the reason holds
    };
    // The second case takes (64, 64) to (32, -32), so wall 2 crosses wall 0 on its way back to (0,
    // 64). The third takes it to (-32, -32): no walls of room 0 cross, but its signed area goes
    // from 4096 to -2048. The last needs a check of its own, since range comparisons with NaN are
    // false.
    const Case cases[] = {
        {"onto the neighbour", {{}, {}, {2}, {}}, -224, 0, "overlap"},
        {"a point so that its room crosses itself", {{2}, {}, {}, {}}, -32, -96, "would leave a level where"},
        {"a point that turns its room inside out", {{2}, {}, {}, {}}, -96, -96, "inside out"},
        {"beyond the editable area", {{}, {}, {2}, {}}, 70000, 0, "outside the editable area"},
        {"a sprite out of every room", {{}, {}, {}, {0}}, 0, 1000, "sprite"},
        {"a record the level does not have", {{}, {}, {7}, {}}, 16, 0, "does not have"},
        {"by an offset that is no number", {{}, {}, {2}, {}}, std::nan(""), 0, "not a number"},
    };
    for (const Case& c : cases) {
        SetUp();
        TwoRoomsAndOneApart();
        std::unique_ptr<WorldSnapshot> before = Taken();
        GroupSet set = c.selection.Set();
        // Starts as an empty string, so the search below reads terminated text even if a refusal
        // wrote nothing.
        char reason[GROUP_REASON_SIZE] = "";
        EXPECT_EQ(0, Group_Move(&set, c.dx, c.dz, reason, sizeof reason)) << c.name;
        EXPECT_NE(nullptr, std::strstr(reason, c.because)) << c.name << ": " << reason;
        EXPECT_TRUE(SameWorld(*before, *Taken())) << c.name;
    }
}

// With all the sectors selected the start moves by the same offset: (8, 8) becomes (-56, 24).
TEST_F(Group, MovingTheWholeLevelTakesTheStartAlong) {
    TwoRoomsAndOneApart();
    Selection selection;
    selection.sectors = {0, 1, 2};
    selection.sprites = {0, 1};
    GroupSet set = selection.Set();
    char reason[GROUP_REASON_SIZE];
    ASSERT_EQ(1, Group_Move(&set, -64, 16, reason, sizeof reason)) << reason;
    Vector start;
    Position_StartPosGet(&start);
    EXPECT_EQ(-56.0, start.x);
    EXPECT_EQ(24.0, start.z);
    EXPECT_EQ(7, Wall_NextWallGet(1));
    EXPECT_EQ(0, MapCheck_World());
}

TEST_F(Group, AnUncheckedMoveFollowsThePointerOverOtherRoomsButStaysInTheArea) {
    TwoRoomsAndOneApart();
    Selection selection;
    selection.sectors = {2};
    GroupSet set = selection.Set();
    // The room's x range 256..320 becomes 32..96, across rooms 0 and 1, which the checked move
    // refuses in the test above. This form takes no reason buffer and answers with its result
    // alone.
    ASSERT_EQ(1, Group_MoveUnchecked(&set, -224, 0));  // onto room 0: not checked while following
    EXPECT_TRUE(PointIs(8, 32, 0));
    std::unique_ptr<WorldSnapshot> before = Taken();
    EXPECT_EQ(0, Group_MoveUnchecked(&set, 70000, 0));
    EXPECT_TRUE(SameWorld(*before, *Taken()));
}

// A room 0..128 x 0..64 with a square hole, sloped along its first wall, and sprites of the
// three kinds; a neighbour to its right shares the wall x = 128.
void SlopedRoomWithAHole() {
    // The room gets walls 0 to 3 for the outer loop and 4 to 7 for the hole, which is wound the
    // opposite way; the neighbour gets 8 to 11. The shared side is wall 1 on one hand and wall 11
    // on the other.
    SectorAdd({Square(0, 0, 128, 64), {{32, 16}, {32, 48}, {64, 48}, {64, 16}}});
    SectorAdd({Square(128, 0, 192, 64)});
    WorldBuild();
    Sector_SlopeSet(0, SECTOR_FLOOR, 64);
    SpriteAdd(0, 16, 16, SPRITE_ROTATE_FACE, 0);
    SpriteAdd(0, 96, 8, SPRITE_ROTATE_WALL, 512);
    SpriteAdd(0, 100, 40, SPRITE_ROTATE_FLOOR, 100);
}

TEST_F(Group, TurningAndMirroringMoveEveryPointSpriteAndAngleAboutTheCentre) {
    struct Case {
        const char* name;
        int turns;  // quarter turns, or 9 for mirror x, 10 for mirror z
        Point corner;  // where (0, 0) goes; the centre is (64, 32)
        int angles[3]; // the sprites' file angles after
        int partner;   // the neighbour's wall 11's partner after: the wall of the room lying on it again, or -1
    };
    // A turn adds to the file angle modulo 2048: one step counter-clockwise adds 1536, so 0, 512
    // and 100 become 1536, 0 and 1636. Mirroring along x gives 1024 - a, so 100 becomes 924; along
    // z it gives -a, so 100 becomes 1948. After a quarter turn the room spans x 32..96 and z
    // -32..96, and no wall of it lies on x = 128.
    const Case cases[] = {
        {"a quarter turn counter-clockwise", 1, {32, 96}, {1536, 0, 1636}, -1},
        {"a quarter turn clockwise", -1, {96, -32}, {512, 1024, 612}, -1},
        {"a half turn", 2, {128, 64}, {1024, 1536, 1124}, 3},
        {"mirrored along x", 9, {128, 0}, {1024, 512, 924}, 1},
        {"mirrored along z", 10, {0, 64}, {0, 1536, 1948}, 3},
    };
    for (const Case& c : cases) {
        SetUp();
        SlopedRoomWithAHole();
        // Floor heights at three points of the room, to find them again where those points go.
        const Point probes[] = {{8, 8}, {100, 60}, {120, 30}};
        double heights[3];
        for (int k = 0; k < 3; k++) heights[k] = Sector_FloorYPosGet(0, probes[k].x, probes[k].z);
        const int firstTexture = Wall_TextureTopGet(0);
        Selection selection;
        selection.sectors = {0};
        GroupSet set = selection.Set();
        char reason[GROUP_REASON_SIZE];
        const int done = c.turns < 9 ? Group_Rotate(&set, c.turns, reason, sizeof reason)
                                     : Group_Mirror(&set, c.turns == 9 ? GROUP_MIRROR_X : GROUP_MIRROR_Z, reason, sizeof reason);
        ASSERT_EQ(1, done) << c.name << ": " << reason;
        // Mirroring reverses the winding, so the loop is stored in reverse with its first wall
        // kept in place, and that wall then starts at its former end. Mirrored along x, wall 0
        // runs from (0, 0) to (128, 0), so the old corner (0, 0), now at (128, 0), is the start of
        // wall 1. After a turn the corner is still at wall 0.
        EXPECT_TRUE(PointIs(0, c.corner.x, c.corner.z) || PointIs(1, c.corner.x, c.corner.z)) << c.name;
        EXPECT_EQ(firstTexture, Wall_TextureTopGet(0)) << c.name << ": the first wall stays first";
        for (int j = 0; j < 3; j++) EXPECT_EQ(c.angles[j], Sprite_PointerGet(j)->angleFile) << c.name << " sprite " << j;
        for (int j = 0; j < 3; j++) EXPECT_EQ(0, Sprite_SectorGet(j)) << c.name;
        EXPECT_EQ(c.partner, Wall_NextWallGet(11)) << c.name;
        if (c.partner != -1) {
            EXPECT_EQ(11, Wall_NextWallGet(c.partner)) << c.name;
        }
        EXPECT_STORAGE_SOUND();
        EXPECT_EQ(1, Edit_ClockDir(0) == 0) << c.name << ": the outer loop keeps its orientation";
        // The picture turns with the room: the slope too.
        for (int k = 0; k < 3; k++) {
            double x = probes[k].x - 64, z = probes[k].z - 32;
            // Brings the number of turns into 0..3, because -1 % 4 is -1 in C++: one clockwise
            // turn becomes three counter-clockwise ones. A step maps (x, z) about the centre to
            // (z, -x), so the probe (8, 8), which is (-56, -24) from the centre, goes to (-24,
            // 56), that is (40, 88).
            for (int q = 0; q < ((c.turns % 4) + 4) % 4 && c.turns < 9; q++) {
                const double turned = z;
                z = -x;
                x = turned;
            }
            if (c.turns == 9) x = -x;
            if (c.turns == 10) z = -z;
            // Heights on a slope are calculated, so a small rounding difference is allowed here,
            // unlike for the points.
            EXPECT_NEAR(heights[k], Sector_FloorYPosGet(0, 64 + x, 32 + z), 1e-9) << c.name << " probe " << k;
        }
    }
}

TEST_F(Group, FourQuarterTurnsOrTwoMirrorsGiveTheLevelBackRecordForRecord) {
    SlopedRoomWithAHole();
    std::unique_ptr<WorldSnapshot> before = Taken();
    Selection selection;
    selection.sectors = {0, 1};
    GroupSet set = selection.Set();
    char reason[GROUP_REASON_SIZE];
    // Four steps add 4 * 1536 = 6144 to the file angles, three full turns, so they too come back
    // to their old values.
    for (int k = 0; k < 4; k++) ASSERT_EQ(1, Group_Rotate(&set, 1, reason, sizeof reason)) << reason;
    EXPECT_TRUE(SameWorld(*before, *Taken()));
    for (int axis : {GROUP_MIRROR_X, GROUP_MIRROR_Z}) {
        ASSERT_EQ(1, Group_Mirror(&set, axis, reason, sizeof reason)) << reason;
        // Reversing a loop of four swaps its second and fourth walls: the shared side, wall 1 in
        // room 0 and wall 11 in room 1, is now stored as walls 3 and 9. The second mirroring swaps
        // them back.
        EXPECT_EQ(9, Wall_NextWallGet(3)) << "the shared wall, stored in reverse in both rooms, stays shared";
        EXPECT_STORAGE_SOUND();
        ASSERT_EQ(1, Group_Mirror(&set, axis, reason, sizeof reason)) << reason;
        EXPECT_TRUE(SameWorld(*before, *Taken()));
    }
}

TEST_F(Group, OverlapsAlreadyInTheLevelDoNotBlockButNewOnesDo) {
    // Rooms 0 and 1 overlap on purpose; room 2 lies apart.
    SectorAdd({Square(0, 0, 64, 64)});
    SectorAdd({Square(32, 32, 96, 96)});
    SectorAdd({Square(256, 0, 320, 64)});
    WorldBuild();
    char reason[GROUP_REASON_SIZE];
    Selection stacked;
    stacked.sectors = {0, 1};
    GroupSet set = stacked.Set();
    // Rooms 0 and 1 overlap along x and z 32..64 before and after, so the operation adds no
    // overlap of its own and must go through.
    EXPECT_EQ(1, Group_Move(&set, 0, 256, reason, sizeof reason)) << reason;
    EXPECT_EQ(1, Group_Rotate(&set, 1, reason, sizeof reason)) << reason;
    EXPECT_EQ(1, Group_Mirror(&set, GROUP_MIRROR_X, reason, sizeof reason)) << reason;
    Selection apart;
    apart.sectors = {2};
    set = apart.Set();
    EXPECT_EQ(1, Group_Move(&set, 64, 0, reason, sizeof reason)) << reason;
    std::unique_ptr<WorldSnapshot> before = Taken();
    double x = 0, z = 0;
    // After the move, turn and mirroring, room 0 no longer has the coordinates written above. The
    // offset between the two centres puts room 2 onto it wherever it is.
    Group_CentreGet(&set, &x, &z);
    double tx = 0, tz = 0;
    Selection first;
    first.sectors = {0};
    GroupSet one = first.Set();
    Group_CentreGet(&one, &tx, &tz);
    EXPECT_EQ(0, Group_Move(&set, tx - x, tz - z, reason, sizeof reason));
    EXPECT_NE(nullptr, std::strstr(reason, "overlap")) << reason;
    EXPECT_TRUE(SameWorld(*before, *Taken()));
}

TEST_F(Group, AnOverlapMadeAgainAfterTheLevelChangedIsNewOnceMore) {
    // The checker's findings of a level are kept for the next operation on the same level; a level
    // changed in between must be checked again.
    SectorAdd({Square(0, 0, 64, 64)});
    SectorAdd({Square(32, 32, 96, 96)});
    SectorAdd({Square(256, 0, 320, 64)});
    WorldBuild();
    char reason[GROUP_REASON_SIZE];
    Selection apart;
    apart.sectors = {2};
    GroupSet set = apart.Set();
    ASSERT_EQ(1, Group_Move(&set, 16, 0, reason, sizeof reason)) << reason;  // the overlap of 0 and 1 was there
    Selection stacked;
    stacked.sectors = {1};
    set = stacked.Set();
    // Room 1 goes from z 32..96 to 544..608, then to 288..352, and the last move would bring it
    // back to 32..96. If the findings from the first move were still in use, that overlap with
    // room 0 would pass as an old one.
    ASSERT_EQ(1, Group_MoveUnchecked(&set, 0, 512));  // now apart
    ASSERT_EQ(1, Group_Move(&set, 0, -256, reason, sizeof reason)) << reason;
    std::unique_ptr<WorldSnapshot> before = Taken();
    EXPECT_EQ(0, Group_Move(&set, 0, -256, reason, sizeof reason)) << "back onto room 0";
    EXPECT_NE(nullptr, std::strstr(reason, "overlap")) << reason;
    EXPECT_TRUE(SameWorld(*before, *Taken()));
}

// A selected wall turns about its own middle and takes its two end points along, so the walls
// attached to them stretch.
TEST_F(Group, ATurnOfPartOfARoomThatWouldCrossItIsRefused) {
    SlopedRoomWithAHole();
    std::vector<Point> points;
    for (int w = 0; w < Wall_NumWallsGet(); w++) points.push_back({Wall_PointXGet(w), Wall_PointZGet(w)});
    Selection selection;
    selection.walls = {4};  // the hole's wall (32, 16) -> (32, 48), turned about (32, 32)
    GroupSet set = selection.Set();
    char reason[GROUP_REASON_SIZE];
    ASSERT_EQ(1, Group_Rotate(&set, 1, reason, sizeof reason)) << reason;  // now (16, 32) -> (48, 32): still inside
    EXPECT_TRUE(PointIs(4, 16, 32) && PointIs(5, 48, 32));
    EXPECT_EQ(8, Wall_RepeatXGet(4)) << "a wall turned whole keeps its repeat";
    EXPECT_EQ(2, Wall_RepeatXGet(5)) << "a stretched wall gets the repeat of its new length";
    ASSERT_EQ(1, Group_Rotate(&set, -1, reason, sizeof reason)) << reason;
    // Compares the points and not whole records: the stretched walls were given new repeats, wall
    // 5 going from 8 to 2, and these need not return with the points.
    for (int w = 0; w < Wall_NumWallsGet(); w++) EXPECT_TRUE(PointIs(w, points[w].x, points[w].z)) << w;
    std::unique_ptr<WorldSnapshot> before = Taken();
    // Turned, the wall would run from (64, 64) to (64, -64), along the side of the hole at x = 64.
    // The vector is assigned anew, so the set is built again below.
    selection.walls = {0};  // the outer wall (0, 0) -> (128, 0) turned about (64, 0) crosses the hole
    set = selection.Set();
    EXPECT_EQ(0, Group_Rotate(&set, 1, reason, sizeof reason));
    EXPECT_NE(nullptr, std::strstr(reason, "Turning the selection would")) << reason;
    EXPECT_TRUE(SameWorld(*before, *Taken()));
}

TEST_F(Group, DeleteRemovesSectorsWithTheirSpritesLooseSpritesAndPoints) {
    TwoRoomsAndOneApart();
    SpriteAdd(2, 288, 32, SPRITE_ROTATE_FACE, 0);  // sprite 2, in the room apart
    SectorAdd({{{400, 0}, {464, 0}, {464, 64}, {432, 80}, {400, 64}}});  // sector 3: a five-sided room
    WorldBuild();
    Selection selection;
    selection.sectors = {2};
    selection.sprites = {0};
    // The indices in the selection refer to the level before the delete. Sector 3 starts at wall
    // 12, so this is wall 15.
    selection.points = {Sector_FirstWallGet(3) + 3};  // (432, 80)
    GroupSet set = selection.Set();
    char reason[GROUP_REASON_SIZE];
    ASSERT_EQ(1, Group_Delete(&set, reason, sizeof reason)) << reason;
    EXPECT_EQ(3, Sector_NumSectorsGet());
    // Of 17 walls, four go with sector 2 and one with the point. The five-sided room moves down to
    // walls 8 to 11, which is why its corner (400, 64) is found at 11.
    EXPECT_EQ(8 + 4, Wall_NumWallsGet());
    EXPECT_EQ(1, Sprite_NumSpritesGet());
    // Sprite 0 went as a loose sprite and sprite 2 with its room. The survivor keeps index 1, so
    // sprites are not renumbered as walls are.
    EXPECT_EQ(1, Sprite_SectorGet(1));
    EXPECT_TRUE(PointIs(11, 400, 64)) << "the five-sided room lost its point (432, 80)";
    EXPECT_EQ(7, Wall_NextWallGet(1));
    EXPECT_STORAGE_SOUND();
    EXPECT_EQ(0, MapCheck_World());
}

// The start is not selected and does not go with the room. Deleting room 0 would leave it where
// neither remaining room reaches, so the delete has to refuse as a whole.
TEST_F(Group, ADeleteThatWouldLeaveTheStartInNoRoomIsRefused) {
    TwoRoomsAndOneApart();
    std::unique_ptr<WorldSnapshot> before = Taken();
    Selection selection;
    selection.sectors = {0};  // the start (32, 32) lies in room 0
    GroupSet set = selection.Set();
    char reason[GROUP_REASON_SIZE];
    EXPECT_EQ(0, Group_Delete(&set, reason, sizeof reason));
    EXPECT_NE(nullptr, std::strstr(reason, "start")) << reason;
    EXPECT_TRUE(SameWorld(*before, *Taken()));
}

}  // namespace
