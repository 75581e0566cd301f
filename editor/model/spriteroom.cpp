/*
 * Measures a sprite's vertical room at one point, then tests heights against that snapshot, so a
 * room must be taken again once the point or the surfaces change.
 */
#include "model/spriteroom.h"

#include <cstdio>

#include "morvane/sector.h"
#include "morvane/sprite.h"

namespace {

constexpr int RULE_TEXT_MAX = 200;  // room for the rule with three numbers of any size

}  // namespace

SpriteRoom SpriteRoom_Get(int stored, double x, double z) {
    SpriteRoom room = {Sprite_SectorFor(stored, x, z), 0.0, 0.0};
    if (room.sector != -1) {
        room.floor = Sector_FloorYPosGet(room.sector, x, z);
        room.ceiling = Sector_CeilingYPosGet(room.sector, x, z);
    }
    return room;
}

int SpriteRoom_HeightAdmit(const SpriteRoom& room, double y, std::string* rule) {
    // With floor 0 and ceiling 64, both 0 and 64 pass and 64.5 fails; where the floor lies above
    // the ceiling, no height passes.
    const int admitted = room.sector != -1 && y >= room.floor && y <= room.ceiling ? 1 : 0;
    // Without a sector, 0 comes back with *rule untouched, so the caller needs its own wording for
    // that case.
    if (!admitted && rule != nullptr && room.sector != -1) {
        char text[RULE_TEXT_MAX];
        std::snprintf(text, sizeof text,
                      "there the floor of sector %d lies at %g and its ceiling at %g (world units), and the sprite "
                      "stands between them",
                      room.sector, room.floor + 0.0, room.ceiling + 0.0);  // + 0.0: -0 reads as 0
        *rule = text;
    }
    return admitted;
}
