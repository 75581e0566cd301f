// Position_ family: the camera's position, heading and tilt, the level's start position and
// the view vector. No clamping or wrapping is done here.
#pragma once

#include "morvane/export.h"
#include "morvane/types.h"

MORVANE_API void Position_Init();  // position and start position at the origin, angle 0, tilt 0

// ---- Position (world units; y is the height) ----
MORVANE_API void Position_PosGet(Vector* out);  // copy of the position
MORVANE_API void Position_PosSet(Vector* pos);
MORVANE_API double Position_PosXGet();
MORVANE_API double Position_PosYGet();
MORVANE_API double Position_PosZGet();
MORVANE_API void Position_PosXSet(double x);
MORVANE_API void Position_PosYSet(double y);
MORVANE_API void Position_PosZSet(double z);
MORVANE_API void Position_StartPosGet(Vector* out);  // copy of the level's start position
MORVANE_API void Position_StartPosSet(Vector* pos);

// ---- Heading and tilt ----
// Heading in degrees: 0 looks along -z, 90 along +x; grows clockwise seen from above.
MORVANE_API double Position_AngleGet();
MORVANE_API void Position_AngleSet(double angle);       // also view x = sin, view z = -cos
MORVANE_API double Position_StartAngleGet();
MORVANE_API void Position_StartAngleSet(double angle);  // the view is not touched
MORVANE_API double Position_TiltGet();                  // vertical part of the view vector
MORVANE_API void Position_TiltSet(double tilt);         // also view y

// ---- View vector (horizontal part of length 1, y = tilt) ----
MORVANE_API void Position_ViewGet(Vector* out);
MORVANE_API double Position_ViewXGet();
MORVANE_API double Position_ViewYGet();
MORVANE_API double Position_ViewZGet();
