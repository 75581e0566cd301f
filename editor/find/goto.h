// Going to a record by its number: Go To, the results of Find and the Tags window. The record is
// selected (its highlight and the info windows: a sector with its first wall, a wall with the
// sector whose range holds it, a sprite with the sector it stands in) and the camera goes to it:
// into the sector concerned, clear of its walls (Placement_CameraPlace). In the 2D view, which
// is centred on the camera, that centres the view on the record; in the 3D view the camera
// stands back from a wall or sprite where nothing hides it and looks at it, tilted to it
// (Placement_CameraAim), and stands level in a sector.
#pragma once

constexpr double GOTO_STAND_OFF = 48.0;  // world units between the 3D camera and a wall or sprite gone to

// 1 when the kind (FindKind) and number name a record of the level: it is selected and gone to.
// Otherwise the refusal says why (no such record, a free sprite slot) and nothing changes: 0.
int GoTo_Record(int kind, int number);
// The point gone to and the sector the camera goes into, for a record that GoTo_Record takes;
// 0 for one it refuses.
int GoTo_TargetGet(int kind, int number, double* x, double* z, int* sector);
