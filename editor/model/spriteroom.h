// The room a sprite stands in and the heights it may take there: the one rule the Sprite Info
// window and the 3D view's height keys apply to a sprite's height.
#pragma once

#include <string>

struct SpriteRoom {
    int sector;      // -1 when no sector takes the point
    double floor;    // the sector's floor and ceiling heights at the point, world units
    double ceiling;  // (0 when sector is -1)
};

// The sector a sprite filed in `stored` takes at (x, z) by the filing rule (Sprite_SectorFor),
// and its floor and ceiling there.
SpriteRoom SpriteRoom_Get(int stored, double x, double z);
// 1 when height y (world units) lies between the room's floor and ceiling, both included; else
// 0 and, when rule is given and a sector takes the point, the room's limits as the end of a
// refusal: "there the floor of sector 3 lies at 0 and its ceiling at 64 (world units), and the
// sprite stands between them". A point no sector takes admits no height.
int SpriteRoom_HeightAdmit(const SpriteRoom& room, double y, std::string* rule);
