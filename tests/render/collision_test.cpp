// Sliding movement, height range and hit scan on small levels written by the MAP fixture writer,
// and a scripted walk through the demo level. Loading creates tile textures, so a headless
// context is current throughout.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "morvane/artfile.h"
#include "morvane/grpfile.h"
#include "morvane/mapfile.h"
#include "morvane/movecoll.h"
#include "morvane/position.h"
#include "morvane/scene.h"
#include "morvane/sector.h"
#include "morvane/vecmath.h"
#include "morvane/wall.h"
#include "common/demo_archive.h"
#include "common/demo_tiles.h"
#include "common/fixture_map.h"
#include "common/headless_gl.h"
#include "support/tempdir.h"

namespace {

constexpr int16_t STAT_BLOCKING = 0x1;
constexpr int16_t SPRITE_STAT_FLIP_Y = 0x8;
constexpr int16_t SPRITE_STAT_WALL = 0x10;
constexpr int16_t SPRITE_STAT_FLOOR = 0x20;
constexpr int16_t SPRITE_STAT_ONE_SIDED = 0x40;

TempDir archiveDir;
HeadlessGL* gl = nullptr;

Vector V(double x, double y, double z) { return Vector{x, y, z}; }

// A rectangular room in world units, appended to the level; returns its sector index.
int RoomAdd(MapLevel* level, double x0, double z0, double x1, double z1, int floor, int ceiling) {
    MapSector sector;
    sector.floorZ = -floor * 256;
    sector.ceilingZ = -ceiling * 256;
    MapWall wall;
    auto p = [](double x, double z) {
        return MapPoint{static_cast<int32_t>(std::lround(x * 16.0)), static_cast<int32_t>(std::lround(z * 16.0))};
    };
    return MapFixture_SectorAdd(level, sector, {p(x0, z0), p(x1, z0), p(x1, z1), p(x0, z1)}, {}, wall);
}

// A sprite of the demo lamp tile (32 x 64 at repeat 64) standing at x, y, z in world units.
MapSprite SpriteMake(int sector, double x, double y, double z, int16_t stat) {
    MapSprite sprite;
    sprite.x = static_cast<int32_t>(std::lround(x * 16.0));
    sprite.y = static_cast<int32_t>(std::lround(z * 16.0));
    sprite.z = static_cast<int32_t>(std::lround(-y * 256.0));
    sprite.tile = DEMO_TILE_LAMP;
    sprite.stat = stat;
    sprite.sector = static_cast<int16_t>(sector);
    sprite.clipDistance = 32;  // 8 world units
    return sprite;
}

// Loads the level and puts the camera in sector `current`.
void LevelLoad(const MapLevel& level, int current) {
    const std::string path = TempDir_Path(archiveDir, "test.map");
    ASSERT_EQ(Fixture_FileWrite(path, MapFixture_Build(level)), 1);
    ASSERT_EQ(MAPFile_LoadMAP(path.c_str()), 1) << MAPFile_ErrorGet();
    Sector_CurrentSectorSet(current);
}

// One 200 x 200 room, floor 0, ceiling 64.
MapLevel Room() {
    MapLevel level;
    RoomAdd(&level, 0, 0, 200, 200, 0, 64);
    return level;
}

// Room 0 over x 0 .. 100 (floor 0, ceiling 64) beside room 1 over x 100 .. 200, sharing the red
// wall at x = 100.
MapLevel TwoRooms(int floor1, int ceiling1, int floor0 = 0, int ceiling0 = 64) {
    MapLevel level;
    RoomAdd(&level, 0, 0, 100, 100, floor0, ceiling0);
    RoomAdd(&level, 100, 0, 200, 100, floor1, ceiling1);
    MapFixture_RedWallsLink(&level);
    return level;
}

class Collision : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        archiveDir = TempDir_Enter();
        const std::string path = TempDir_Path(archiveDir, "demo.grp");
        Fixture_FileWrite(path, DemoArchive_Build());
        gl = HeadlessGL_Create(8, 8);
        GRPFile_Init();
        GRPFile_Open(path.c_str());
        ARTFile_Init();
    }

    static void TearDownTestSuite() {
        MAPFile_UnloadMAP();
        ARTFile_DeInit();
        GRPFile_Close();
        GRPFile_DeInit();
        HeadlessGL_Destroy(gl);
        TempDir_Leave(&archiveDir);
    }

    void SetUp() override {
        ASSERT_NE(gl, nullptr);
        ASSERT_EQ(ARTFile_TileHeightGet(DEMO_TILE_LAMP), 64.0);
        Scene_EditModeSet(0);
    }
    void TearDown() override { Scene_EditModeSet(0); }
};

void ExpectVector(const Vector& actual, const Vector& expected, double tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// ---- Sliding movement ----

TEST_F(Collision, ShortMovesAreIgnoredAndFreeMovesStopShortByTheCloseDistance) {
    LevelLoad(Room(), 0);
    struct Case {
        Vector velocity;
        Vector expected;
    };
    const Case cases[] = {
        {V(0.05, 0, 0), V(100, 32, 100)},
        {V(0.03, 0.03, 0), V(100, 32, 100)},
        {V(0, 0, 0), V(100, 32, 100)},
        {V(1, 0, 0), V(100.95, 32, 100)},
        {V(0, 0, -1), V(100, 32, 99.05)},
        {V(0.6, 0, 0.8), V(100.57, 32, 100.76)},
    };
    for (const Case& c : cases) {
        const Vector moved = MoveColl_Move(V(100, 32, 100), c.velocity);
        ExpectVector(moved, c.expected, 1e-12, "velocity " + std::to_string(c.velocity.x) + ", " +
                                                   std::to_string(c.velocity.z));
    }
}

TEST_F(Collision, WithoutACurrentSectorNothingBlocks) {
    LevelLoad(Room(), -1);
    ExpectVector(MoveColl_Move(V(190, 32, 100), V(30, 0, 0)), V(219.95, 32, 100), 1e-9, "through the east wall");
}

TEST_F(Collision, WalkingStraightAtAWallStopsItsSurfaceJustShortAndThenStays) {
    LevelLoad(Room(), 0);
    const Vector velocity = V(10, 0, 0);  // the east wall lies at x = 200
    Vector p = MoveColl_Move(V(180, 32, 100), velocity);
    ExpectVector(p, V(189.95, 32, 100), 1e-9, "free move from 20 away");
    p = MoveColl_Move(p, velocity);
    ExpectVector(p, V(193.95, 32, 100), 1e-9, "move of 4.0 from 10.05 away");
    for (int i = 0; i < 3; i++) {
        p = MoveColl_Move(p, velocity);
        ExpectVector(p, V(193.95, 32, 100), 1e-9, "pressing on, call " + std::to_string(i));
    }
}

TEST_F(Collision, MovingAtFortyFiveDegreesIntoAWallSlidesAlongIt) {
    LevelLoad(Room(), 0);
    const Vector p = MoveColl_Move(V(185, 32, 100), V(10, 0, 10));
    EXPECT_GT(p.x, 193.9);
    EXPECT_LT(p.x, 194.0);  // the sphere is off the wall at x = 200
    EXPECT_NEAR(p.z, 110.0, 0.15);  // along it by about the tangential part
    EXPECT_DOUBLE_EQ(p.y, 32.0);
}

TEST_F(Collision, MovingParallelToAWallItOverlapsDoesNotCollide) {
    LevelLoad(Room(), 0);
    // The centre is 5 from the south wall at z = 200, inside the radius.
    ExpectVector(MoveColl_Move(V(100, 32, 195), V(10, 0, 0)), V(109.95, 32, 195), 1e-9, "parallel");
}

TEST_F(Collision, RedWallsBlockByTheStepAndCeilingRules) {
    struct Case {
        int floor1;
        int ceiling1;
        double y;
        bool blocks;
    };
    static const Case cases[] = {
        {2, 64, 6.0, false},   // a low step cleared by 4
        {2, 64, 5.5, true},    // not cleared by 4
        {1, 64, 1.5, false},   // within the step-up allowance
        {30, 64, 20.0, true},  // too high a step
        {-30, 64, 20.0, false},
        {0, 40, 30.0, false},  // a lower ceiling 10 above the viewer
        {0, 40, 38.0, true},   // a lower ceiling within 4 of the viewer
        {0, 63, 62.0, false},  // within the allowance
    };
    for (const Case& c : cases) {
        LevelLoad(TwoRooms(c.floor1, c.ceiling1), 0);
        const Vector p = MoveColl_Move(V(90, c.y, 50), V(10, 0, 0));
        const double expected = c.blocks ? 93.95 : 99.95;
        EXPECT_NEAR(p.x, expected, 1e-9) << "floor " << c.floor1 << " ceiling " << c.ceiling1 << " y " << c.y;
    }
}

TEST_F(Collision, TheFacesBeyondAPassableOpeningBlockToo) {
    MapLevel level;
    RoomAdd(&level, 0, 0, 100, 100, 0, 64);
    RoomAdd(&level, 100, 0, 110, 100, 0, 64);
    MapFixture_RedWallsLink(&level);
    LevelLoad(level, 0);
    EXPECT_NEAR(MoveColl_Move(V(90, 32, 50), V(30, 0, 0)).x, 103.95, 1e-9);
}

TEST_F(Collision, InTheEditModeEveryRedWallIsPassable) {
    LevelLoad(TwoRooms(30, 40), 0);
    Scene_EditModeSet(1);
    EXPECT_NEAR(MoveColl_Move(V(90, 38, 50), V(10, 0, 0)).x, 99.95, 1e-9);
    // White walls still block.
    EXPECT_NEAR(MoveColl_Move(V(10, 38, 50), V(-10, 0, 0)).x, 6.05, 1e-9);
}

TEST_F(Collision, AFaceSpriteIsABoxOfItsClipDistanceOverItsHeight) {
    MapLevel level = Room();
    level.sprites.push_back(SpriteMake(0, 100, 0, 100, STAT_BLOCKING));  // 64 high
    LevelLoad(level, 0);
    struct Case {
        Vector from;
        Vector velocity;
        Vector expected;
    };
    const Case cases[] = {
        {V(70, 32, 100), V(20, 0, 0), V(85.95, 32, 100)},    // 6 + 8 + 0.05 short along x
        {V(130, 32, 100), V(-20, 0, 0), V(114.05, 32, 100)},
        {V(100, 32, 70), V(0, 0, 20), V(100, 32, 85.95)},    // and along z
        {V(100, 32, 130), V(0, 0, -20), V(100, 32, 114.05)},
        {V(100, 64, 130), V(0, 0, -20), V(100, 64, 114.05)},  // at the top
        {V(100, 70, 130), V(0, 0, -20), V(100, 70, 110.05)},  // above it: passes over
        {V(70, -1, 100), V(20, 0, 0), V(89.95, -1, 100)},     // below its foot
    };
    for (const Case& c : cases) {
        ExpectVector(MoveColl_Move(c.from, c.velocity), c.expected, 1e-9,
                     "from " + std::to_string(c.from.x) + ", " + std::to_string(c.from.y) + ", " +
                         std::to_string(c.from.z));
    }
    // Without the blocking bit it blocks nothing.
    level.sprites[0].stat = 0;
    LevelLoad(level, 0);
    EXPECT_NEAR(MoveColl_Move(V(70, 32, 100), V(20, 0, 0)).x, 89.95, 1e-9);
}

TEST_F(Collision, AnEmbeddedStepGoesBackToTheLastSavedPosition) {
    MapLevel level = Room();
    level.sprites.push_back(SpriteMake(0, 100, 0, 100, STAT_BLOCKING));
    LevelLoad(level, 0);
    MoveColl_Move(V(20, 32, 20), V(1, 0, 0));  // a free move saves its start
    // The centre is 4 from the box side at x = 92.
    ExpectVector(MoveColl_Move(V(88, 32, 100), V(10, 0, 0)), V(20, 32, 20), 0.0, "back to the saved start");
}

TEST_F(Collision, MoreFacesThanTheCandidateListHoldsLeaveTheMoveStateSound) {
    MapLevel level;
    RoomAdd(&level, 0, 0, 400, 400, 0, 64);
    // 600 blocking face sprites give 1200 faces turned towards any motion, in the east half.
    for (int i = 0; i < 600; i++) {
        level.sprites.push_back(SpriteMake(0, 200 + 10 * (i % 20), 0, 10 + 13 * (i / 20), STAT_BLOCKING));
    }
    LevelLoad(level, 0);
    ExpectVector(MoveColl_Move(V(20, 32, 20), V(1, 0, 0)), V(20.95, 32, 20), 1e-9, "free move");
    // Embedded 4 from the west wall: back to the start the free move saved.
    ExpectVector(MoveColl_Move(V(4, 32, 100), V(-10, 0, 0)), V(20, 32, 20), 0.0, "embedded");
}

TEST_F(Collision, AOneSidedWallSpriteBlocksOnlyFromItsFront) {
    struct Case {
        int16_t stat;
        double fromX;
        double velocityX;
        double expectedX;
    };
    // Angle 0: the sprite spans z 84 .. 116 at x = 100 and faces +x.
    static const Case cases[] = {
        {STAT_BLOCKING | SPRITE_STAT_WALL, 120, -20, 106.05},
        {STAT_BLOCKING | SPRITE_STAT_WALL, 80, 20, 93.95},
        {STAT_BLOCKING | SPRITE_STAT_WALL | SPRITE_STAT_ONE_SIDED, 120, -20, 106.05},
        {STAT_BLOCKING | SPRITE_STAT_WALL | SPRITE_STAT_ONE_SIDED, 80, 20, 99.95},
    };
    for (const Case& c : cases) {
        MapLevel level = Room();
        level.sprites.push_back(SpriteMake(0, 100, 0, 100, c.stat));
        LevelLoad(level, 0);
        EXPECT_NEAR(MoveColl_Move(V(c.fromX, 32, 100), V(c.velocityX, 0, 0)).x, c.expectedX, 1e-9)
            << "stat " << c.stat << " from " << c.fromX;
    }
}

TEST_F(Collision, AFloorSpriteBlocksItsEdgesNearItsHeightEitherWayUp) {
    struct Case {
        int16_t flip;
        int16_t angle;   // 2048 to a turn
        Vector from;
        Vector velocity;
        Vector expected;
    };
    // Unturned, the 32 x 64 quad spans x 68 .. 132 and z 84 .. 116 (half of the turn swaps them).
    static const Case cases[] = {
        {0, 0, V(50, 3, 100), V(20, 0, 0), V(61.95, 3, 100)},
        {SPRITE_STAT_FLIP_Y, 0, V(50, 3, 100), V(20, 0, 0), V(61.95, 3, 100)},
        {0, 0, V(150, -3, 100), V(-20, 0, 0), V(138.05, -3, 100)},
        {SPRITE_STAT_FLIP_Y, 0, V(150, -3, 100), V(-20, 0, 0), V(138.05, -3, 100)},
        {0, 0, V(100, 5, 130), V(0, 0, -20), V(100, 5, 122.05)},
        {SPRITE_STAT_FLIP_Y, 0, V(100, 5, 70), V(0, 0, 20), V(100, 5, 77.95)},
        {0, 512, V(100, 3, 50), V(0, 0, 20), V(100, 3, 61.95)},
        {SPRITE_STAT_FLIP_Y, 512, V(60, 3, 100), V(20, 0, 0), V(77.95, 3, 100)},
        {0, 0, V(50, 5.5, 100), V(20, 0, 0), V(69.95, 5.5, 100)},  // above its reach
    };
    for (const Case& c : cases) {
        MapLevel level = Room();
        MapSprite sprite = SpriteMake(0, 100, 0, 100, STAT_BLOCKING | SPRITE_STAT_FLOOR | c.flip);
        sprite.angle = c.angle;
        level.sprites.push_back(sprite);
        LevelLoad(level, 0);
        ExpectVector(MoveColl_Move(c.from, c.velocity), c.expected, 1e-9,
                     "flip " + std::to_string(c.flip) + " angle " + std::to_string(c.angle) + " from " +
                         std::to_string(c.from.x) + ", " + std::to_string(c.from.z));
    }
}

// ---- Height range ----

TEST_F(Collision, TheHeightRangeNarrowsOnlyForNeighboursTheSphereReachesAndFitsIn) {
    struct Case {
        int current;
        double cameraX;
        int floor1;
        int ceiling1;
        double floor;
        double ceiling;
    };
    static const Case cases[] = {
        {-1, 50, -24, 32, 0, 4096},     // no current sector
        {0, 50, -24, 20, -32, 32},      // 50 from the red wall
        {0, 94, -24, 20, -32, 32},      // exactly 6 from it
        {0, 96, -24, 32, -24, 32},      // 4 from it: the neighbour's floor
        {0, 96, -24, 20, -24, 20},      // and its ceiling
        {0, 96, -2, 32, -32, 32},       // a floor within 3 of the camera
        {0, 96, -24, 2, -32, 32},       // a ceiling within 3 of the camera
        {0, 96, -40, 48, -32, 32},      // wider neighbours narrow nothing
    };
    for (const Case& c : cases) {
        LevelLoad(TwoRooms(c.floor1, c.ceiling1, -32, 32), c.current);
        Vector camera = V(c.cameraX, 0, 50);
        Position_PosSet(&camera);
        double floor = -1;
        double ceiling = -1;
        MoveColl_HeightRangeGet(0, c.cameraX, 50, &floor, &ceiling);
        EXPECT_EQ(floor, c.floor) << "camera x " << c.cameraX << " neighbour " << c.floor1 << ", " << c.ceiling1;
        EXPECT_EQ(ceiling, c.ceiling) << "camera x " << c.cameraX << " neighbour " << c.floor1 << ", " << c.ceiling1;
        MoveColl_HeightRangeGet(0, c.cameraX, 50, nullptr, nullptr);  // null outputs are skipped
    }
}

// ---- Hit scan ----

struct Hit {
    Vector point;
    int sector;
    int wall;
};

Hit Scan(Vector origin, int sector, Vector direction) {
    Position_PosSet(&origin);
    Hit hit = {V(0, 0, 0), -2, -2};
    MoveColl_HitScan(&origin, sector, &direction, &hit.point, &hit.sector, &hit.wall);
    return hit;
}

TEST_F(Collision, AHitScanWithoutASectorStrikesNothing) {
    LevelLoad(Room(), 0);
    const Hit hit = Scan(V(100, 32, 100), -1, V(1, 0, 0));
    EXPECT_EQ(hit.sector, -1);
    EXPECT_EQ(hit.wall, -1);
    EXPECT_EQ(hit.point.x, DBL_MAX);
    EXPECT_EQ(hit.point.y, 0.0);
    EXPECT_EQ(hit.point.z, DBL_MAX);
}

TEST_F(Collision, AHitScanLookingDownStrikesTheFloor) {
    LevelLoad(Room(), 0);
    const Hit down = Scan(V(50, 32, 50), 0, V(0.1, -1, 0));
    EXPECT_EQ(down.sector, 0);
    EXPECT_EQ(down.wall, -1);
    ExpectVector(down.point, V(53.2, 0, 50), 1e-9, "floor");
    const Hit up = Scan(V(50, 32, 50), 0, V(0, 1, 0.05));
    EXPECT_EQ(up.sector, 0);
    EXPECT_EQ(up.wall, -1);
    ExpectVector(up.point, V(50, 64, 51.6), 1e-9, "ceiling");
}

TEST_F(Collision, ALevelHitScanAlongACorridorFindsTheWallAtItsEnd) {
    MapLevel level;
    RoomAdd(&level, 0, 0, 20, 500, 0, 64);
    LevelLoad(level, 0);
    const Hit hit = Scan(V(10, 16, 10), 0, V(0, 0, 1));
    EXPECT_EQ(hit.sector, 0);
    EXPECT_EQ(hit.wall, 2);  // (20, 500) to (0, 500)
    ExpectVector(hit.point, V(10, 16, 500), 1e-9, "end wall");
}

TEST_F(Collision, AHitScanPassesAnOpeningAndStopsAtARaisedFloor) {
    LevelLoad(TwoRooms(16, 64), 0);
    // Room 0 walls 0 .. 3 with the red wall 1 at x = 100; room 1 walls 4 .. 7 with its east wall 5.
    const Hit through = Scan(V(50, 32, 50), 0, V(1, 0, 0));
    EXPECT_EQ(through.sector, 1);
    EXPECT_EQ(through.wall, 5);
    ExpectVector(through.point, V(200, 32, 50), 1e-9, "far wall");
    const Hit low = Scan(V(50, 8, 50), 0, V(1, 0, 0));
    EXPECT_EQ(low.sector, 0);
    EXPECT_EQ(low.wall, 1);
    ExpectVector(low.point, V(100, 8, 50), 1e-9, "lower section");
    // Down through the opening onto the far room's floor, not the own floor's plane beyond it.
    const Hit far = Scan(V(90, 32, 50), 0, V(1, -0.2, 0));
    EXPECT_EQ(far.sector, 1);
    EXPECT_EQ(far.wall, -1);
    ExpectVector(far.point, V(170, 16, 50), 1e-9, "far floor");
}

TEST_F(Collision, MaskedMiddlesAndSpritesNeverStopAHitScan) {
    MapLevel level = TwoRooms(0, 64);
    for (MapWall& wall : level.walls) {
        wall.stat = 0x10 | 0x40;  // masked, stops hit scans
    }
    level.sprites.push_back(SpriteMake(1, 150, 0, 50, STAT_BLOCKING | 0x100));  // stops hit scans
    LevelLoad(level, 0);
    const Hit hit = Scan(V(50, 32, 50), 0, V(1, 0, 0));
    EXPECT_EQ(hit.sector, 1);
    EXPECT_EQ(hit.wall, 5);
    ExpectVector(hit.point, V(200, 32, 50), 1e-9, "far wall");
}

// A red wall whose link leaves the store stops movement and hit scans like a white wall.
TEST_F(Collision, ALinkOutsideTheStoreIsAWhiteWall) {
    for (int link : {-2, 2, 1000}) {
        LevelLoad(TwoRooms(0, 64), 0);
        Wall_NextSectorSet(1, link);
        EXPECT_NEAR(MoveColl_Move(V(90, 32, 50), V(10, 0, 0)).x, 93.95, 1e-9) << "link " << link;
        const Hit hit = Scan(V(50, 32, 50), 0, V(1, 0, 0));
        EXPECT_EQ(hit.sector, 0) << "link " << link;
        EXPECT_EQ(hit.wall, 1) << "link " << link;
        ExpectVector(hit.point, V(100, 32, 50), 1e-9, "link " + std::to_string(link));
        double floor = 0;
        double ceiling = 0;
        Vector camera = V(96, 0, 50);
        Position_PosSet(&camera);
        MoveColl_HeightRangeGet(0, 96, 50, &floor, &ceiling);
        EXPECT_EQ(floor, 0.0) << "link " << link;
        EXPECT_EQ(ceiling, 64.0) << "link " << link;
    }
}

// ---- A walk through the demo level ----

bool IsWhite(const Wall* wall) { return wall->nextSector == -1; }

// Perpendicular distance from x, z to the wall's line where the foot falls inside the segment,
// else a value above any radius.
double FaceDistance(const Wall* wall, double x, double z) {
    const Wall* next = Wall_PointerGet(wall->nextPoint);
    double cx = 0;
    double cz = 0;
    const double u = Math_PointLineIntersectionGet(wall->pointX, wall->pointZ, next->pointX, next->pointZ, x, z, &cx, &cz);
    return (u > 0.0 && u < 1.0) ? std::hypot(cx - x, cz - z) : DBL_MAX;
}

bool MoveCrossesWall(const Wall* wall, const Vector& from, const Vector& to) {
    const Wall* next = Wall_PointerGet(wall->nextPoint);
    double x = 0;
    double z = 0;
    return Math_LineIntersectionGet(from.x, from.z, to.x, to.z, wall->pointX, wall->pointZ, next->pointX,
                                    next->pointZ, &x, &z) != 0.0;
}

// Walking as the viewer does: a move, the sector found for the new position, the height kept at
// eye level inside the height range. The centre must stay in a sector, never cross a white
// wall, and keep the radius from the face of every white wall of its sector. (Passing a corner
// whose walls belong to a sector reached only through a wall facing away from the motion, the
// sphere may overlap the corner's end point; the gathering never examines such walls.)
TEST_F(Collision, AScriptedWalkThroughTheDemoLevelStaysInsideTheLevelAndOutOfTheWalls) {
    ASSERT_EQ(MAPFile_LoadMAP("DEMO1.MAP"), 1) << MAPFile_ErrorGet();
    ASSERT_EQ(Sector_NumSectorsGet(), DEMO1_SECTORS);
    Vector p;
    Position_PosGet(&p);
    int sector = Sector_CurrentSectorGet();
    ASSERT_GE(sector, 0);
    // Legs of the walk: a heading in degrees (0 along -z, 90 along +x) and a number of steps of
    // 6 units; the last part wanders on headings from a fixed generator.
    std::vector<std::pair<double, int>> legs = {{90, 60}, {0, 30}, {180, 60}, {270, 40}, {135, 80}, {200, 60},
                                                {45, 50},  {315, 40}, {180, 120}, {90, 80}, {0, 100}};
    unsigned int seed = 12345;
    for (int i = 0; i < 40; i++) {
        seed = seed * 1103515245u + 12345u;
        legs.push_back({(seed >> 8) % 360, 10 + static_cast<int>((seed >> 20) % 40)});
    }
    const double pi = 3.14159265358979323846;
    int visited[DEMO1_SECTORS] = {};
    int step = 0;
    for (const auto& leg : legs) {
        const double heading = leg.first * pi / 180.0;
        const Vector velocity = V(6.0 * std::sin(heading), 0, -6.0 * std::cos(heading));
        for (int i = 0; i < leg.second; i++, step++) {
            const Vector before = p;
            p = MoveColl_Move(p, velocity);
            for (int w = 0; w < Wall_NumWallsGet(); w++) {
                const Wall* wall = Wall_PointerGet(w);
                ASSERT_FALSE(IsWhite(wall) && MoveCrossesWall(wall, before, p))
                    << "through wall " << w << " at step " << step << " (" << p.x << ", " << p.z << ")";
            }
            MoveColl_SectorUpdate(p.x, p.z, &sector);
            ASSERT_GE(sector, 0) << "outside every sector at step " << step << " (" << p.x << ", " << p.z << ")";
            Sector_CurrentSectorSet(sector);
            Position_PosSet(&p);
            double floor = 0;
            double ceiling = 0;
            MoveColl_HeightRangeGet(sector, p.x, p.z, &floor, &ceiling);
            p.y = std::fmin(floor + 40.0, ceiling - 4.0);
            Position_PosSet(&p);
            visited[sector]++;
            const Sector* record = Sector_PointerGet(sector);
            for (int w = record->firstWall; w < record->firstWall + record->numWalls; w++) {
                const Wall* wall = Wall_PointerGet(w);
                if (IsWhite(wall)) {
                    ASSERT_GT(FaceDistance(wall, p.x, p.z), 6.0 - 1e-6)
                        << "into wall " << w << " at step " << step << " (" << p.x << ", " << p.z << ")";
                }
            }
        }
    }
    int reached = 0;
    for (int count : visited) reached += count > 0 ? 1 : 0;
    EXPECT_GE(reached, 6);  // the walk covered much of the level
}

}  // namespace
