// Camera placement: the point of a sector clear of its walls nearest a target (or at a stand-off
// from it), the widest point of a sector too narrow for that, eye height within the room, the
// heading towards the target, and what entering the 3D view keeps and moves.
#include "support/editmode_world.h"

#include <cmath>

#include "view3d/placement.h"

namespace {

constexpr double CLEARANCE = 7.0;  // world units from every wall: the collision radius and 1 to spare

// Sectors: 0 a room 256 square at the origin; 1 a corridor 200 x 10; 2 a room with a 56-unit
// pillar in its middle; 3 a room only 6 high; 4 two walls, no inside; 5 a room whose floor is at
// 200 and ceiling at 300.
MapLevel PlacementLevel() {
    MapLevel level;
    MapFixture_SectorAdd(&level, MapSector{}, MapLoop({{0, 0}, {256, 0}, {256, 256}, {0, 256}}), {}, MapWall{});
    MapFixture_SectorAdd(&level, MapSector{}, MapLoop({{400, 0}, {600, 0}, {600, 10}, {400, 10}}), {}, MapWall{});
    MapFixture_SectorAdd(&level, MapSector{}, MapLoop({{0, 400}, {256, 400}, {256, 656}, {0, 656}}),
                         {MapLoop({{100, 500}, {100, 556}, {156, 556}, {156, 500}})}, MapWall{});
    MapSector low;
    low.ceilingZ = -6 * 256;
    MapFixture_SectorAdd(&level, low, MapLoop({{800, 0}, {864, 0}, {864, 64}, {800, 64}}), {}, MapWall{});
    MapFixture_SectorAdd(&level, MapSector{}, MapLoop({{1000, 0}, {1100, 0}}), {}, MapWall{});
    MapSector high;
    high.floorZ = -200 * 256;
    high.ceilingZ = -300 * 256;
    MapFixture_SectorAdd(&level, high, MapLoop({{0, 800}, {256, 800}, {256, 1056}, {0, 1056}}), {}, MapWall{});
    return level;
}

// The distance from (x, z) to the nearest wall of the sector, worked out here from the records.
double WallsDistance(int sector, double x, double z) {
    double nearest = HUGE_VAL;
    int first = Sector_FirstWallGet(sector);
    for (int w = first; w < first + Sector_NumWallsGet(sector); ++w) {
        int next = Wall_NextPointGet(w);
        double ax = Wall_PointXGet(w), az = Wall_PointZGet(w);
        double dx = Wall_PointXGet(next) - ax, dz = Wall_PointZGet(next) - az;
        double t = std::fmax(0.0, std::fmin(1.0, ((x - ax) * dx + (z - az) * dz) / (dx * dx + dz * dz)));
        nearest = std::fmin(nearest, std::hypot(x - ax - t * dx, z - az - t * dz));
    }
    return nearest;
}

class Placement : public EditModeWorld {
protected:
    void SetUp() override {
        EditModeWorld::SetUp();
        Load(PlacementLevel());
    }
};

TEST_F(Placement, ThePointIsClearOfTheWallsAndNearestTheTargetOrTheWidestWhereNoneIsClear) {
    constexpr double ANY = NAN;  // not checked
    static const struct {
        const char* what;
        int sector;
        WorldPoint near;
        double standOff;
        int result;
        WorldPoint expected;   // ANY coordinates are not checked
        double fromTarget;     // the found point's distance from the target, ANY for not checked
    } cases[] = {
        {"a wall's middle", 0, {128, 0}, 0, PLACEMENT_CLEAR, {128, CLEARANCE}, ANY},
        {"a corner", 0, {0, 0}, 0, PLACEMENT_CLEAR, {CLEARANCE, CLEARANCE}, ANY},
        {"the middle", 0, {128, 128}, 0, PLACEMENT_CLEAR, {128, 128}, ANY},
        {"far outside", 0, {128, -500}, 0, PLACEMENT_CLEAR, {128, CLEARANCE}, ANY},
        {"48 off a wall's middle", 0, {128, 0}, 48, PLACEMENT_CLEAR, {128, 48}, ANY},
        {"48 off a point near a corner", 0, {10, 10}, 48, PLACEMENT_CLEAR, {ANY, ANY}, 48},
        {"inside the pillar", 2, {128, 528}, 0, PLACEMENT_CLEAR, {ANY, ANY}, 28 + CLEARANCE},
        {"a corridor 10 wide", 1, {500, 0}, 0, PLACEMENT_NARROW, {ANY, 5}, ANY},
        {"two walls", 4, {1050, 0}, 0, PLACEMENT_NONE, {ANY, ANY}, ANY},
        {"no sector", -1, {0, 0}, 0, PLACEMENT_NONE, {ANY, ANY}, ANY},
        {"past the sectors", 6, {0, 0}, 0, PLACEMENT_NONE, {ANY, ANY}, ANY},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        double x = -12345;
        double z = -12345;
        ASSERT_EQ(Placement_PointFind(row.sector, row.near.x, row.near.z, row.standOff, &x, &z), row.result);
        if (row.result == PLACEMENT_NONE) {
            EXPECT_EQ(x, -12345);
            continue;
        }
        EXPECT_EQ(MoveColl_SectorInside(x, z, row.sector), 1) << x << ", " << z;
        double clearance = WallsDistance(row.sector, x, z);
        if (row.result == PLACEMENT_CLEAR) {
            EXPECT_GE(clearance, CLEARANCE - 1e-9);
        } else {
            EXPECT_NEAR(clearance, 5.0, 0.01);  // the corridor's middle
        }
        if (!std::isnan(row.expected.x)) {
            EXPECT_NEAR(x, row.expected.x, 0.01);
        }
        if (!std::isnan(row.expected.z)) {
            EXPECT_NEAR(z, row.expected.z, 0.01);
        }
        if (!std::isnan(row.fromTarget)) {
            EXPECT_NEAR(std::hypot(x - row.near.x, z - row.near.z), row.fromTarget, 0.01);
        }
    }
}

TEST_F(Placement, TheCameraStandsAtEyeHeightInTheRoomLookingAtTheTarget) {
    static const struct {
        int sector;
        WorldPoint near;
        double standOff;
        double height;   // world units
        double heading;  // degrees
    } cases[] = {
        {0, {128, 0}, 48, 40, 0},      // the north wall ahead
        {0, {0, 128}, 48, 40, 270},    // the west wall
        {0, {256, 256}, 48, 40, 135},  // the south-east corner
        {3, {832, 32}, 0, 4, 77},      // 6 high: floor + 4; standing on the target, the heading stays
        {5, {128, 900}, 0, 240, 77},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(::testing::Message() << "sector " << row.sector << " " << row.near);
        CameraAt(5000, 5000);
        Position_AngleSet(77);
        ASSERT_EQ(Placement_CameraPlace(row.sector, row.near.x, row.near.z, row.standOff, 1), PLACEMENT_CLEAR);
        EXPECT_EQ(Sector_CurrentSectorGet(), row.sector);
        EXPECT_NEAR(Position_PosYGet(), row.height, 1e-9);
        EXPECT_NEAR(Position_AngleGet(), row.heading, 1e-6);
    }
    // A sector without an inside moves nothing.
    CameraAt(5000, 5000);
    EXPECT_EQ(Placement_CameraPlace(4, 1050, 0, 0, 1), PLACEMENT_NONE);
    EXPECT_EQ(Position_PosXGet(), 5000);
}

TEST_F(Placement, EnteringThe3DViewMovesACameraOffAWallAndIntoItsRoomsHeightOnly) {
    static const struct {
        const char* what;
        WorldPoint camera;
        double height;
        WorldPoint expected;
        double expectedHeight;
        int sector;
    } cases[] = {
        {"clear in the room: kept", {128, 100}, 20, {128, 100}, 20, 0},
        {"2 units from a wall", {2, 128}, 20, {CLEARANCE, 128}, 20, 0},
        {"on a wall's line (in no sector)", {256, 128}, 20, {256 - CLEARANCE, 128}, 20, 0},
        {"at another room's height", {128, 900}, 20, {128, 900}, 240, 5},
        {"far from every sector: kept", {3000, 3000}, 20, {3000, 3000}, 20, -1},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        CameraAt(row.camera.x, row.camera.z);
        Position_PosYSet(row.height);
        Placement_ViewEnter();
        EXPECT_NEAR(Position_PosXGet(), row.expected.x, 0.01);
        EXPECT_NEAR(Position_PosZGet(), row.expected.z, 0.01);
        EXPECT_EQ(Position_PosYGet(), row.expectedHeight);
        EXPECT_EQ(Sector_CurrentSectorGet(), row.sector);
    }
}

}  // namespace
