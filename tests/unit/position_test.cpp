/*
 * Checks the camera state kept behind the Position functions: a position, a heading in degrees, a
 * tilt, separate start values and the view vector derived from heading and tilt. The expected
 * views follow x = sin(heading), y = tilt, z = -cos(heading), so the tilt goes in as it stands and
 * does not shorten x or z. The state is shared between tests, so they call Position_Init before
 * relying on it.
 */
#include <gtest/gtest.h>

#include "morvane/position.h"

namespace {

constexpr double kTolerance = 1e-12;

// The component getters must equal the vector exactly, as both report the same stored view; only
// the expected numbers get a tolerance.
void ExpectView(double x, double y, double z, const char* name) {
    Vector view = {};
    Position_ViewGet(&view);
    EXPECT_NEAR(view.x, x, kTolerance) << name;
    EXPECT_NEAR(view.y, y, kTolerance) << name;
    EXPECT_NEAR(view.z, z, kTolerance) << name;
    EXPECT_EQ(Position_ViewXGet(), view.x) << name;
    EXPECT_EQ(Position_ViewYGet(), view.y) << name;
    EXPECT_EQ(Position_ViewZGet(), view.z) << name;
}

}  // namespace

TEST(CameraPosition, InitPlacesTheCameraAtTheOriginLookingAlongMinusZ) {
    // Nonzero values go in first, so the zeros read back later must come from Position_Init.
    Vector p = {1, 2, 3};
    Position_PosSet(&p);
    Position_StartPosSet(&p);
    Position_AngleSet(77);
    Position_TiltSet(0.3);
    Position_StartAngleSet(45);
    Position_Init();
    Vector out = {9, 9, 9};
    Position_PosGet(&out);
    EXPECT_EQ(out.x, 0.0);
    EXPECT_EQ(out.y, 0.0);
    EXPECT_EQ(out.z, 0.0);
    Position_StartPosGet(&out);
    EXPECT_EQ(out.x, 0.0);
    EXPECT_EQ(out.z, 0.0);
    EXPECT_EQ(Position_AngleGet(), 0.0);
    EXPECT_EQ(Position_TiltGet(), 0.0);
    EXPECT_EQ(Position_StartAngleGet(), 45.0);  // kept
    ExpectView(0, 0, -1, "after init");
}

TEST(CameraPosition, HeadingAndTiltGiveTheViewVector) {
    struct ViewCase {
        double angle;
        double x;
        double z;
    };
    // Angles outside 0 to 360 are included: 450 must give the view of 90, and -90 that of 270.
    static const ViewCase kCases[] = {
        {0, 0, -1}, {90, 1, 0}, {180, 0, 1}, {270, -1, 0}, {450, 1, 0}, {-90, -1, 0}, {30, 0.5, -0.8660254037844387},
    };
    Position_Init();
    Position_TiltSet(-0.5);
    for (const ViewCase& row : kCases) {
        Position_AngleSet(row.angle);
        EXPECT_EQ(Position_AngleGet(), row.angle);  // stored unwrapped
        ExpectView(row.x, -0.5, row.z, "heading");
    }
    Position_AngleSet(90);
    EXPECT_NE(Position_ViewZGet(), 0.0);  // -cos 90 degrees in doubles, not exactly 0
    // No angle call follows, so the tilt setter alone has to bring the view up to date.
    Position_TiltSet(1.0);
    ExpectView(1, 1, 0, "tilt after heading");
}

TEST(CameraPosition, StartValuesAndComponentsAreIndependent) {
    Position_Init();
    Position_AngleSet(90);
    Position_StartAngleSet(180);
    EXPECT_EQ(Position_AngleGet(), 90.0);
    ExpectView(1, 0, 0, "start angle leaves the view");
    Position_PosXSet(4);
    Position_PosYSet(5);
    Position_PosZSet(6);
    EXPECT_EQ(Position_PosXGet(), 4.0);
    EXPECT_EQ(Position_PosYGet(), 5.0);
    EXPECT_EQ(Position_PosZGet(), 6.0);
    Vector start = {};
    Position_StartPosGet(&start);
    EXPECT_EQ(start.x, 0.0);
    Vector s = {7, 8, 9};
    Position_StartPosSet(&s);
    EXPECT_EQ(Position_PosXGet(), 4.0);
    Position_StartPosGet(&start);
    EXPECT_EQ(start.y, 8.0);
}
