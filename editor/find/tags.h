// The tag index: every lotag and hitag value in use, each with the sectors, walls and sprites
// carrying it, sorted by value (a lotag before a hitag of the same value). A tag of 0 is no tag.
// The index is built from the level when asked for and kept until the level changes (the app's
// level revision), so a window that shows it reads the level once per change, not per frame.
#pragma once

#include <vector>

enum TagWhich : int { TAG_LOTAG = 0, TAG_HITAG = 1 };

struct TagCarrier {
    int kind;   // FindKind: FIND_SECTORS, FIND_WALLS or FIND_SPRITES
    int index;  // the record
};

struct TagEntry {
    int which;  // TagWhich
    int value;  // the tag's value, never 0
    std::vector<TagCarrier> carriers;  // sectors, then walls, then sprites, each in ascending order
};

// The index of the level as it is now (rebuilt when the level changed since the last call).
const std::vector<TagEntry>& Tags_IndexGet();
// The lowest value from 1 up that no sector, wall or sprite carries as that kind of tag.
int Tags_LowestFreeGet(int which);
int Tags_BuildCountGet();  // times the index was built (a window that refills per frame shows here)
