// Sprites that rest on a floor or hang from a ceiling move with it. A height or slope change of a
// sector's floor or ceiling goes through these setters, which move those sprites by as much as the
// surface moves at each sprite's point, in the same undo step as the change itself.
//
// Which sprites count, among those filed under the sector:
// - on the floor: any sprite whose position (the bottom of an upright sprite, the plane of a flat
//   one) lies within RESTING_TOLERANCE of the floor at its point;
// - on the ceiling: an upright (face or wall) sprite whose top (its tile height times its vertical
//   repeat above the position) lies within the tolerance of the ceiling at its point, and a flat
//   sprite lying there.
#pragma once

#include "morvane/types.h"

constexpr double RESTING_TOLERANCE = 1.0;  // world units (256 MAP units) above or below the surface

// Sets the height (world units) of the sector's floor (SECTOR_FLOOR) or ceiling and moves the
// sprites resting on it. When a moved sprite would leave the heights a level file holds, nothing
// changes and the refusal is said (Refusal_Say); 1 when the change was made (or was none).
int Resting_HeightSet(int sector, SECTOR_TYPE side, int height);
// The same for the slope (256 is 45 degrees).
int Resting_SlopeSet(int sector, SECTOR_TYPE side, int slope);
// 1 when the sprite (in use) counts as resting on that side of the sector, as described above.
int Resting_SpriteRestsGet(int sprite, int sector, SECTOR_TYPE side);
