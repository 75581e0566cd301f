// Lists of tile numbers for the Texture Picker: the list the caller passes, and the lists of
// tiles a kind of surface already uses.
#pragma once

#include <vector>

struct TileList {
    const int* tiles;  // tile numbers, in the order shown
    int count;         // entries of tiles
    int selected;      // index into tiles of the entry selected at the start
};

// The distinct tile numbers textureOf(0 .. recordCount - 1) yields, ascending, into tiles;
// returns the index of own among them (0 when absent). Numbers outside 0 .. MAX_TILES - 1
// have no tile and are left out.
int TileList_UsedBuild(int recordCount, int (*textureOf)(int record), int own, std::vector<int>* tiles);
