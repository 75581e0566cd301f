// Where the camera goes when it is sent to a record (Check Map's jump, going to a record) or enters
// the 3D view: inside the sector concerned, clear of its walls by more than the collision radius
// where the sector is wide enough (otherwise at its widest point), at eye height above the floor
// within the room the vertical step keeps. A camera put on a wall's line would walk out of the
// level at its first step.
#pragma once

constexpr double PLACEMENT_CLEARANCE = 7.0;  // world units from every wall: the collision radius of 6 and 1 to spare
constexpr double PLACEMENT_EYE_HEIGHT = 40.0;  // world units above the floor, as at a level's start

// Results of Placement_PointFind.
constexpr int PLACEMENT_NONE = -1;    // not a sector of the level, or one with no inside
constexpr int PLACEMENT_NARROW = 0;   // no point is clear enough: the sector's widest point found
constexpr int PLACEMENT_CLEAR = 1;    // a point at least PLACEMENT_CLEARANCE from every wall

// The point of the sector to stand on: inside it, clear of its walls, as near as possible to
// (nearX, nearZ) but at least standOff world units from it where the sector allows (to see a wall
// or sprite there rather than stand in it). Writes it to out and returns PLACEMENT_CLEAR, or the
// widest point and PLACEMENT_NARROW, or PLACEMENT_NONE leaving out as it was.
int Placement_PointFind(int sector, double nearX, double nearZ, double standOff, double* outX, double* outZ);

// Puts the camera on Placement_PointFind's point, at eye height (held between floor + 4 and
// ceiling - 4 as the vertical step holds it), makes the sector the current one and, when look is
// non-zero and the point is not (nearX, nearZ) itself, turns the heading towards (nearX, nearZ).
// Returns Placement_PointFind's result; with PLACEMENT_NONE nothing changes.
int Placement_CameraPlace(int sector, double nearX, double nearZ, double standOff, int look);

// What the camera is sent to look at: a point of a wall or sprite, world units, and for a wall or
// a flat sprite standing upright (a wall sprite) the normal of its face, so that it is not seen
// edge on.
struct PlacementAim {
    double x, y, z;
    int faced;                // 1 when normalX, normalZ hold the face's horizontal normal
    double normalX, normalZ;
};

// As Placement_CameraPlace with look set, for the 3D view: among the points clear of the walls,
// one from which the eye sees the aimed point (no wall, floor or ceiling between, and a face
// seen from within 60 degrees of its normal) is preferred, and the camera is turned and
// tilted (up to the tilt the keys reach) to put it at the view's centre. Where no clear point
// sees it, the point Placement_CameraPlace would take (the camera still turned and tilted to it).
int Placement_CameraAim(int sector, const PlacementAim& aim, double standOff);

// The 3D view is entered: a camera inside a sector and clear of its walls at a height the room
// holds stays; one on or near a wall (on a one-sided wall's line it lies in no sector by the
// half-open rule, and belongs to that wall's sector) moves to the nearest clear point, one at a
// height outside the room goes to eye height. A camera farther than the clearance from every
// sector stays where it is.
void Placement_ViewEnter();
