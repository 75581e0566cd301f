// Navigation: build-up and die-away per frame, speeds scaled by the frame time, both keys held,
// heading wrap, the height kept between floor and ceiling, tilt limits, and the edit mode.
#include "view3d/navigation.h"
#include "shell/overlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "morvane/morvane.h"
#include "shell/app.h"
#include "model/input.h"
#include "support/world_fixture.h"
#include "model/session.h"

namespace {

// Walks a camera through one square room, frame by frame, and compares speeds, position, heading
// and tilt with values worked out by hand. In the movement tests Hold replaces the held keys and
// polls them, and then a Walk, Turn, Vertical or Tilt step acts on that snapshot, so Hold has to
// come before the step. The speeds outlast a frame, so later expectations build on the frames
// before them. Position, input, speeds, edit mode and frame time are shared state, which SetUp
// puts back to known values. The last test reads the overlay's texts instead of moving.
constexpr double STEP = 0.01;  // 100 frames per second

class Navigation : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Position_Init();
        Input_Init();
        // Clears speeds left by an earlier test; the expected values count up from rest.
        Navigation_Reset();
        Scene_EditModeSet(0);
        Session_FrameTimeSet(STEP);
        // Comes after Position_Init because RoomAdd also places the camera, halfway between floor
        // and ceiling.
        RoomAdd(-32, 32);
    }
    void TearDown() override {
        Scene_EditModeSet(0);
        WorldTest::TearDown();
    }
    // One square room 2048 wide around the origin; the camera inside at height 0.
    void RoomAdd(int floor, int ceiling) {
        int first = WorldSquareAdd(-1024, -1024, 1024, 1024);
        WorldSectorAdd(first, floor, ceiling, true);
        // Index 0 holds only while the room is the first sector, so a test that wants a second
        // room calls World_Reset before RoomAdd.
        Sector_CurrentSectorSet(0);
        Vector start = {0.0, 0.0, 0.0};
        Position_PosSet(&start);
    }
    // One frame's snapshot with exactly these keys held.
    void Hold(std::initializer_list<int> keys) {
        // Without this, keys of the previous frame would stay down and Hold({}) could not release
        // them.
        Input_LiveKeysClear();
        for (int k : keys) Input_LiveKeySet(k, 1);
        Input_KeyboardPoll();
    }
};

}  // namespace

// The collision stops every move this much short.
constexpr double STOP_SHORT = 0.05;

TEST_F(Navigation, HoldingUpBuildsUpTo128In16FramesAndAdvances128HundredthsPerFrame) {
    Position_AngleSet(90.0);  // along +x
    for (int frame = 1; frame <= 20; ++frame) {
        double before = Position_PosXGet();
        Hold({KEY_UP});
        Navigation_WalkStep();
        // Frame 16 reaches 8 * 16 = 128; frames 17 to 20 show that the speed stays there.
        double speed = std::min(8.0 * frame, 128.0);
        ASSERT_DOUBLE_EQ(Navigation_SpeedsGet().forward, speed) << "frame " << frame;
        // The first frame covers 8 * 0.01 - 0.05 = 0.03, a frame at full speed 1.28 - 0.05 = 1.23.
        // All twenty add up to about 15, far from the wall at 1024.
        ASSERT_NEAR(Position_PosXGet() - before, speed * STEP - STOP_SHORT, 1e-9) << "frame " << frame;
    }
    double before = Position_PosXGet();
    Hold({KEY_UP, KEY_SHIFT});
    Navigation_WalkStep();
    // Shift doubles the distance of the frame: 128 * 2 * 0.01 = 2.56.
    EXPECT_NEAR(Position_PosXGet() - before, 2.56 - STOP_SHORT, 1e-9);
    EXPECT_NEAR(Position_PosZGet(), 0.0, 1e-9);
    EXPECT_EQ(Sector_CurrentSectorGet(), 0);
}

TEST_F(Navigation, ReleasedSpeedsDieAwayAndBothKeysHoldTheSpeed) {
    for (int frame = 0; frame < 8; ++frame) {
        Hold({KEY_UP});
        Navigation_WalkStep();
    }
    for (int frame = 0; frame < 3; ++frame) {
        Hold({KEY_UP, KEY_DOWN});
        Navigation_WalkStep();
        EXPECT_DOUBLE_EQ(Navigation_SpeedsGet().forward, 64.0);  // +8 -8, no die-away
    }
    for (int frame = 0; frame < 8; ++frame) {
        Hold({KEY_UP});
        Navigation_WalkStep();
    }
    // Eight frames gave 64 and eight more give 128, so the frames with both keys held added and
    // took nothing.
    ASSERT_DOUBLE_EQ(Navigation_SpeedsGet().forward, 128.0);
    for (int frame = 1; frame <= 16; ++frame) {
        Hold({});
        Navigation_WalkStep();
        ASSERT_DOUBLE_EQ(Navigation_SpeedsGet().forward, 128.0 - 8.0 * frame) << "frame " << frame;
    }
    // Strafing: D to the right up to 96, S to the left, each dying away by 8.
    for (int frame = 0; frame < 20; ++frame) {
        // The limit is reached in frame 12 (8 * 12 = 96); the other frames push against it.
        Hold({KEY_LETTER('D')});
        Navigation_WalkStep();
    }
    EXPECT_DOUBLE_EQ(Navigation_SpeedsGet().strafe, 96.0);
    double z = Position_PosZGet();
    Hold({});
    // Moves at 96 and lowers the speed to 88 afterwards, which is why the next frame covers 0.88.
    Navigation_WalkStep();
    EXPECT_DOUBLE_EQ(Navigation_SpeedsGet().strafe, 88.0);
    // Heading 0 looks along -z, so the right is +x; Shift does not double strafing.
    EXPECT_NEAR(Position_PosZGet(), z, 1e-9);
    double x = Position_PosXGet();
    Hold({KEY_SHIFT});
    Navigation_WalkStep();
    EXPECT_NEAR(Position_PosXGet() - x, 0.88 - STOP_SHORT, 1e-9);  // 88 this frame, then the die-away
}

TEST_F(Navigation, TheHeadingWrapsIntoZeroTo360BothWays) {
    Session_FrameTimeSet(0.1);
    Position_AngleSet(355.0);
    Hold({KEY_RIGHT});
    Navigation_TurnStep();  // 355 + 0.1 * 10
    Hold({KEY_RIGHT});
    Navigation_TurnStep();  // + 2
    Hold({KEY_RIGHT, KEY_SHIFT});
    Navigation_TurnStep();  // + 2 * 3 = 364 -> 4
    // The last turn is 30 * 0.1 * 2 = 6 degrees, from 358 to 364.
    EXPECT_NEAR(Position_AngleGet(), 4.0, 1e-9);
    // Shift widens the turn but is not kept in the speed, which is 30 and not 60.
    EXPECT_DOUBLE_EQ(Navigation_SpeedsGet().turn, 30.0);
    Hold({});
    Navigation_TurnStep();  // still turning at 30 this frame, then -20
    EXPECT_NEAR(Position_AngleGet(), 7.0, 1e-9);
    EXPECT_DOUBLE_EQ(Navigation_SpeedsGet().turn, 10.0);
    Navigation_Reset();
    Position_AngleSet(1.0);
    for (int i = 0; i < 3; ++i) {
        Hold({KEY_LEFT});
        Navigation_TurnStep();
    }
    EXPECT_NEAR(Position_AngleGet(), 355.0, 1e-9);  // 1 - 1 - 2 - 3
    // The speed goes from -30 to its limit of -180 in 15 frames. The 40 frames turn by 615 degrees
    // in all, so the heading passes zero on the way.
    for (int i = 0; i < 40; ++i) {
        Hold({KEY_LEFT});
        Navigation_TurnStep();
        ASSERT_GE(Position_AngleGet(), 0.0);
        // The range is half open: a full turn has to read as 0, not 360.
        ASSERT_LT(Position_AngleGet(), 360.0);
    }
    EXPECT_DOUBLE_EQ(Navigation_SpeedsGet().turn, -180.0);
}

TEST_F(Navigation, TheHeightStaysFourFromFloorAndCeiling) {
    Session_FrameTimeSet(0.1);
    for (int i = 0; i < 60; ++i) {
        Hold({KEY_PAGE_UP, KEY_SHIFT});
        Navigation_VerticalStep();
        ASSERT_LE(Position_PosYGet(), 28.0);
    }
    // The ceiling at 32 less the distance of 4.
    EXPECT_DOUBLE_EQ(Position_PosYGet(), 28.0);
    EXPECT_DOUBLE_EQ(Navigation_SpeedsGet().vertical, 0.0);  // stopped by the clamp
    for (int i = 0; i < 60; ++i) {
        Hold({KEY_PAGE_DOWN});
        Navigation_VerticalStep();
    }
    EXPECT_DOUBLE_EQ(Position_PosYGet(), -28.0);
    // A room only 6 high: the floor limit wins.
    World_Reset();
    RoomAdd(10, 16);
    // The camera is back at height 0, below this floor, so the step has to lift it with no key
    // held. The limits cross here: 10 + 4 = 14 from the floor, 16 - 4 = 12 from the ceiling.
    Hold({});
    Navigation_VerticalStep();
    EXPECT_DOUBLE_EQ(Position_PosYGet(), 14.0);
}

TEST_F(Navigation, TiltMovesSteadilyWithoutBuildUpAndStopsAtItsLimits) {
    Session_FrameTimeSet(0.1);
    Hold({KEY_HOME});
    Navigation_TiltStep();
    EXPECT_NEAR(Position_TiltGet(), 1.0, 1e-9);  // 10 per second, no build-up
    Hold({KEY_HOME, KEY_SHIFT});
    Navigation_TiltStep();
    EXPECT_NEAR(Position_TiltGet(), 3.0, 1e-9);
    Hold({KEY_HOME});
    Navigation_TiltStep();
    // Another full step would give 4; the tilt stops at 3.
    EXPECT_DOUBLE_EQ(Position_TiltGet(), 3.0);
    Hold({});
    Navigation_TiltStep();
    EXPECT_DOUBLE_EQ(Navigation_SpeedsGet().tilt, 0.0);
    Hold({KEY_HOME, KEY_END});
    Navigation_TiltStep();
    EXPECT_DOUBLE_EQ(Position_TiltGet(), 3.0);  // both held: nothing
    // Six steps of 1 lead from 3 to -3, and the other four press against the limit.
    for (int i = 0; i < 10; ++i) {
        Hold({KEY_END});
        Navigation_TiltStep();
    }
    EXPECT_DOUBLE_EQ(Position_TiltGet(), -3.0);
}

TEST_F(Navigation, SAndDDoNothingInTheEditModeWhileTheArrowsStillMove) {
    Scene_EditModeSet(1);
    Position_AngleSet(90.0);
    for (int i = 0; i < 4; ++i) {
        Hold({KEY_LETTER('S'), KEY_UP});
        Navigation_WalkStep();
    }
    EXPECT_DOUBLE_EQ(Navigation_SpeedsGet().strafe, 0.0);
    // Four frames of 8: the arrow key in the same snapshot still counts.
    EXPECT_DOUBLE_EQ(Navigation_SpeedsGet().forward, 32.0);
    EXPECT_GT(Position_PosXGet(), 0.0);
}

TEST_F(Navigation, WithAFrameTimeOfZeroNothingMoves) {
    Session_FrameTimeSet(0.0);
    Hold({KEY_UP, KEY_RIGHT, KEY_PAGE_UP, KEY_HOME});
    Navigation_WalkStep();
    Navigation_TurnStep();
    Navigation_VerticalStep();
    Navigation_TiltStep();
    Vector p;
    Position_PosGet(&p);
    // The distance the collision takes off must not turn a move of length zero into a step
    // backwards.
    EXPECT_DOUBLE_EQ(p.x, 0.0);
    EXPECT_DOUBLE_EQ(p.y, 0.0);
    EXPECT_DOUBLE_EQ(p.z, 0.0);
    EXPECT_DOUBLE_EQ(Position_AngleGet(), 0.0);
    EXPECT_DOUBLE_EQ(Position_TiltGet(), 0.0);
}

TEST_F(Navigation, WalkingIntoAWallStopsShortOfIt) {
    Position_AngleSet(90.0);
    // At about 2.5 a frame the wall is reached after some 400 frames; the rest keep pushing
    // against it.
    for (int i = 0; i < 2000; ++i) {
        Hold({KEY_UP, KEY_SHIFT});
        Navigation_WalkStep();
    }
    // The camera stops 6 before the wall at 1024, so x ends between 1017.9 and 1018.
    EXPECT_LT(Position_PosXGet(), 1024.0 - 6.0 + 1e-9);
    EXPECT_GT(Position_PosXGet(), 1024.0 - 6.0 - 0.1);
    EXPECT_EQ(Sector_CurrentSectorGet(), 0);
}

// The overlay's numbers never carry a sign on a zero, and an idle frame names no rate.
TEST_F(Navigation, TheOverlaySaysZeroWithoutASignAndIdleInsteadOfAFewFramesASecond) {
    struct Row {
        double x, y, z, angle, tilt;
        const char* position;
        const char* heading;
    };
    // At four decimals -0.00004 rounds to zero and loses its sign, while -0.00005001 rounds to
    // -0.0001 and keeps it.
    static const Row rows[] = {
        {-0.0, -0.00004, 0.00004, -0.0, -0.0, "Pos: 0.0000 0.0000 0.0000", "Angle: 0.0000 Tilt: 0.0000"},
        {-0.00005001, 12.5, -3.25, 359.99999, -30.0, "Pos: -0.0001 12.5000 -3.2500", "Angle: 360.0000 Tilt: -30.0000"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.position);
        Vector p = {row.x, row.y, row.z};
        Position_PosSet(&p);
        Position_AngleSet(row.angle);
        Position_TiltSet(row.tilt);
        OverlayTexts texts;
        Overlay_TextsGet(0, &texts);
        EXPECT_STREQ(texts.position, row.position);
        // The heading may be normalised by its setter; only the sign of a zero matters here.
        if (row.angle == 0.0) {
            EXPECT_STREQ(texts.heading, row.heading);
        }
        EXPECT_EQ(std::string(texts.heading).find("-0.0000"), std::string::npos);
    }
    Session_FrameTimeSet(0.25);
    OverlayTexts texts;
    Overlay_TextsGet(0, &texts);
    EXPECT_STREQ(texts.rate, "FPS: 4.0000");
    // The frame time is still 0.25, so the argument alone turns the rate into "idle".
    Overlay_TextsGet(1, &texts);
    EXPECT_STREQ(texts.rate, "idle");
    EXPECT_STREQ(texts.sector, "Current sector: 0");
}
