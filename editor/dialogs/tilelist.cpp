// Used-tile lists: one pass counting every record's tile, one pass over the tile numbers.
#include "dialogs/tilelist.h"

#include "morvane/types.h"

// Counts the tile numbers the callback yields in a table indexed by tile, then walks that table
// upwards, which gives a sorted list without duplicates and needs no sort.
int TileList_UsedBuild(int recordCount, int (*textureOf)(int record), int own, std::vector<int>* tiles) {
    std::vector<int> counting(MAX_TILES, 0);
    int distinct = 0;
    for (int i = 0; i < recordCount; i++) {
        int t = textureOf(i);
        if (t >= 0 && t < MAX_TILES) {
            counting[static_cast<size_t>(t)] += 1;
            if (counting[static_cast<size_t>(t)] == 1) distinct += 1;
        }
    }
    tiles->clear();
    tiles->reserve(static_cast<size_t>(distinct));
    int selected = 0;
    for (int t = 0; t < MAX_TILES; t++) {
        if (counting[static_cast<size_t>(t)] > 0) {
            // Taken before the push, the size is the index t is about to get: for tiles 3, 7, 9
            // and own 7 it is 1.
            if (t == own) selected = static_cast<int>(tiles->size());
            tiles->push_back(t);
        }
    }
    return selected;
}
