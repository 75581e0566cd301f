// One-sided walls found by their two points, so that a wall placed or moved exactly onto one
// (the same two points, run the other way) can be joined with it as a shared wall. The paste
// (Fragment_) and the group operations (Group_) join walls this way.
#pragma once

// Fills walls (room for MAX_WALLS) with the level's one-sided walls (no partner, no next sector,
// a next point among the level's walls) that keep accepts (null: all), ordered by start point;
// gives their number.
int OpenWalls_Sort(int* walls, bool (*keep)(int wall));
// The wall among walls (count of them, as OpenWalls_Sort left them) running from (ax, az) to
// (bx, bz) that is still one-sided, or -1.
int OpenWalls_Find(const int* walls, int count, double ax, double az, double bx, double bz);
// Makes wall (of sector) and match (of matchSector) partners.
void OpenWalls_Link(int wall, int sector, int match, int matchSector);
