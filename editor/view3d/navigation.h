// Keyboard navigation of the camera, run by the frame.
#pragma once

void Navigation_WalkStep();      // forward and strafe speeds, collision move, current sector
void Navigation_TurnStep();      // turn speed and heading
void Navigation_VerticalStep();  // vertical speed, height kept between floor and ceiling
void Navigation_TiltStep();      // tilt
void Navigation_Reset();  // every speed 0
// Row `row` of the navigation keys: its key and what it does; 0 past the last row.
int Navigation_KeyHelpGet(int row, int* key, const char** what);

constexpr double NAVIGATION_TILT_LIMIT = 3.0;  // the view's vertical component, about 71.6 degrees

// The speeds the steps keep from frame to frame.
struct NavigationSpeeds {
    double forward;   // world units per second, -128 .. 128, positive forward
    double strafe;    // world units per second, -96 .. 96, positive to the right
    double turn;      // degrees per second, -180 .. 180, positive clockwise from above
    double vertical;  // world units per second, -128 .. 128, positive up
    double tilt;      // tilt units per second, -180 .. 180
};
NavigationSpeeds Navigation_SpeedsGet();
