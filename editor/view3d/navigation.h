// Keyboard navigation of the camera and the text overlay, run by the frame.
#pragma once

void App_WalkStep();      // forward and strafe speeds, collision move, current sector
void App_TurnStep();      // turn speed and heading
void App_VerticalStep();  // vertical speed, height kept between floor and ceiling
void App_TiltStep();      // tilt
// Position, heading, sector and frame-rate texts; idle: this frame followed a wait of the paced
// loop (nothing happening), so the corner says "idle" instead of a rate of a few frames a second.
void App_OverlayDraw(int idle);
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

// ---- The overlay's texts ----
struct OverlayTexts {
    char position[192];  // "Pos: X Y Z"
    char heading[128];   // "Angle: A Tilt: T"
    char sector[64];     // "Current sector: N"
    char rate[64];       // "FPS: R", or "idle"
};
// Numbers with 4 decimals; one that rounds to zero is written 0.0000, never -0.0000.
void App_OverlayTextsGet(int idle, OverlayTexts* out);
