// Keyboard navigation of the camera and the text overlay, run by the frame.
#pragma once

void App_WalkStep();      // forward and strafe speeds, collision move, current sector
void App_TurnStep();      // turn speed and heading
void App_VerticalStep();  // vertical speed, height kept between floor and ceiling
void App_TiltStep();      // tilt
void App_OverlayDraw();   // position, heading, sector and frame-rate texts
void App_NavigationReset();  // every speed 0
