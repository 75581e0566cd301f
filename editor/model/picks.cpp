// The records picked last and which kinds the latest pick named.
#include "model/picks.h"

#include "model/step.h"

namespace {

struct PicksState {
    int sector, wall, sprite;  // -1 for none
    int changed;               // PICKED_ bits of the latest Picks_Set
};

PicksState picks = {-1, -1, -1, 0};

}  // namespace

void Picks_Set(int which, int sector, int wall, int sprite) {
    if (which & PICKED_SECTOR) picks.sector = sector;
    if (which & PICKED_WALL) picks.wall = wall;
    if (which & PICKED_SPRITE) picks.sprite = sprite;
    picks.changed = which & (PICKED_SECTOR | PICKED_WALL | PICKED_SPRITE);
    if (picks.changed) Step_Announce(CHANGE_PICK, -1);
}

int Picks_SectorGet() { return picks.sector; }
int Picks_WallGet() { return picks.wall; }
int Picks_SpriteGet() { return picks.sprite; }
int Picks_ChangedGet() { return picks.changed; }
