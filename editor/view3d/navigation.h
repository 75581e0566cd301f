// Keyboard navigation of the camera and the text overlay, run by the frame.
#pragma once

void App_WalkStep();      // forward and strafe speeds, collision move, current sector
void App_TurnStep();      // turn speed and heading
void App_VerticalStep();  // vertical speed, height kept between floor and ceiling
void App_TiltStep();      // tilt
void App_OverlayDraw();   // position, heading, sector and frame-rate texts
void App_NavigationReset();  // every speed 0

// The speeds the steps keep from frame to frame.
struct NavigationSpeeds {
    double forward;   // world units per second, -128 .. 128, positive forward
    double strafe;    // world units per second, -96 .. 96, positive to the right
    double turn;      // degrees per second, -180 .. 180, positive clockwise from above
    double vertical;  // world units per second, -128 .. 128, positive up
    double tilt;      // tilt units per second, -180 .. 180
};
NavigationSpeeds App_NavigationSpeedsGet();
