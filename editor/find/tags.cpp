// The tag index, built in one pass over the records and sorted.
#include "find/tags.h"

#include <algorithm>

#include "find/find.h"
#include "model/model.h"
#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/wall.h"

namespace {

constexpr int FREE_SPRITE_SECTOR = MAX_SECTORS;  // the sector of a sprite slot not in use

struct TagsState {
    std::vector<TagEntry> entries;  // the index
    int lowestFree[2];              // per TagWhich
    int revision;                   // the level revision it was built at
    int built;                      // builds so far; 0: never built
};

TagsState tags = {{}, {1, 1}, 0, 0};

struct TagUse {
    int which, value, kind, index;
};

void Carry(std::vector<TagUse>* uses, int kind, int index, int loTag, int hiTag) {
    if (loTag != 0) uses->push_back(TagUse{TAG_LOTAG, loTag, kind, index});
    if (hiTag != 0) uses->push_back(TagUse{TAG_HITAG, hiTag, kind, index});
}

// The lowest value from 1 up missing from the sorted entries of one kind of tag.
int LowestFree(const std::vector<TagEntry>& entries, int which) {
    int lowest = 1;
    for (const TagEntry& e : entries) {
        if (e.which == which && e.value == lowest) lowest++;
    }
    return lowest;
}

void Build() {
    std::vector<TagUse> uses;
    for (int s = 0; s < Sector_NumSectorsGet(); s++) {
        const Sector* r = Sector_PointerGet(s);
        Carry(&uses, FIND_SECTORS, s, r->loTag, r->hiTag);
    }
    for (int w = 0; w < Wall_NumWallsGet(); w++) {
        const Wall* r = Wall_PointerGet(w);
        Carry(&uses, FIND_WALLS, w, r->loTag, r->hiTag);
    }
    for (int p = 0; p < MAX_SPRITES; p++) {
        const Sprite* r = Sprite_PointerGet(p);
        if (r->sector != FREE_SPRITE_SECTOR) Carry(&uses, FIND_SPRITES, p, r->loTag, r->hiTag);
    }
    // By value, lotags first; within one tag the records in the order they were met.
    std::stable_sort(uses.begin(), uses.end(), [](const TagUse& a, const TagUse& b) {
        return a.value != b.value ? a.value < b.value : a.which < b.which;
    });
    tags.entries.clear();
    for (const TagUse& u : uses) {
        if (tags.entries.empty() || tags.entries.back().value != u.value || tags.entries.back().which != u.which) {
            tags.entries.push_back(TagEntry{u.which, u.value, {}});
        }
        tags.entries.back().carriers.push_back(TagCarrier{u.kind, u.index});
    }
    tags.lowestFree[TAG_LOTAG] = LowestFree(tags.entries, TAG_LOTAG);
    tags.lowestFree[TAG_HITAG] = LowestFree(tags.entries, TAG_HITAG);
}

void Fresh() {
    if (tags.built == 0 || tags.revision != Model_LevelRevisionGet()) {
        Build();
        tags.revision = Model_LevelRevisionGet();
        tags.built++;
    }
}

}  // namespace

const std::vector<TagEntry>& Tags_IndexGet() {
    Fresh();
    return tags.entries;
}

int Tags_LowestFreeGet(int which) {
    Fresh();
    return which == TAG_HITAG ? tags.lowestFree[TAG_HITAG] : tags.lowestFree[TAG_LOTAG];
}

int Tags_BuildCountGet() { return tags.built; }
