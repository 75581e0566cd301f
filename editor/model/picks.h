// The records picked last, one of each kind: by a click in the 2D view (the sector under the
// pointer and the wall nearest it, or a sprite), a click in the 3D view, Check Map's jump, Go To
// and a load. The pick sites set it here; the info windows follow it by listening (each change is
// announced once as CHANGE_PICK, which never marks the level modified), so no pick site fills a
// window itself. The index upkeep after an edit that renumbers records sets it too.
#pragma once

constexpr int PICKED_SECTOR = 1;
constexpr int PICKED_WALL = 2;
constexpr int PICKED_SPRITE = 4;

// The kinds named by `which` (PICKED_ bits) are picked anew (-1: none of that kind); the others
// keep theirs. Announced even when the records are the ones already picked: a click on the same
// sector shows it again.
void Picks_Set(int which, int sector, int wall, int sprite);
int Picks_SectorGet();   // -1 for none
int Picks_WallGet();
int Picks_SpriteGet();
int Picks_ChangedGet();  // the PICKED_ bits of the latest Picks_Set
