// The selection as one membership table per kind, with the items of each kind listed in ascending
// order on demand (the list is built again after a change, when first asked for).
#include "model/selection.h"

#include "model/step.h"
#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/types.h"
#include "morvane/wall.h"

namespace {

constexpr int SELECT_CAPACITY = MAX_WALLS > MAX_SPRITES ? MAX_WALLS : MAX_SPRITES;  // the largest store
static_assert(MAX_SECTORS <= SELECT_CAPACITY, "every store fits the tables");

struct SelectionKind {
    unsigned char has[SELECT_CAPACITY];  // 1 for each selected index
    int count;                           // selected indices
    int listed[SELECT_CAPACITY];         // the selected indices in ascending order, when listValid
    int listValid;
};

struct SelectionState {
    SelectionKind kinds[SELECT_KINDS];
    int revision;     // moves at every change
    int batchDepth;   // open Selection_BatchBegin pairs
    int batchChanged; // a change was made inside the open batch
    int sectors, walls;  // the level's counts when the selection last changed
};

SelectionState selection = {};

int KindValid(int kind) { return kind >= 0 && kind < SELECT_KINDS; }

bool SpriteInUse(int sprite) {
    return sprite >= 0 && sprite < MAX_SPRITES && Sprite_SectorGet(sprite) != MAX_SECTORS;
}

// The index names a record of the level as it is now.
bool RecordExists(int kind, int index) {
    if (kind == SELECT_POINT || kind == SELECT_WALL) return index >= 0 && index < Wall_NumWallsGet();
    if (kind == SELECT_SECTOR) return index >= 0 && index < Sector_NumSectorsGet();
    return kind == SELECT_SPRITE && SpriteInUse(index);
}

// One change was made: announced now, or at the end of the open batch.
void Changed() {
    ++selection.revision;
    selection.sectors = Sector_NumSectorsGet();
    selection.walls = Wall_NumWallsGet();
    for (SelectionKind& k : selection.kinds) k.listValid = 0;
    if (selection.batchDepth > 0) {
        selection.batchChanged = 1;
        return;
    }
    Step_Announce(CHANGE_SELECTION, -1);
}

// Sets the membership of one item without announcing; 1 when it changed.
int Put(int kind, int index, unsigned char on) {
    SelectionKind& k = selection.kinds[kind];
    if (k.has[index] == on) return 0;
    k.has[index] = on;
    k.count += on ? 1 : -1;
    return 1;
}

int ClearAll() {
    int changed = 0;
    for (SelectionKind& k : selection.kinds) {
        if (k.count == 0) continue;
        for (unsigned char& h : k.has) h = 0;
        k.count = 0;
        changed = 1;
    }
    return changed;
}

void ListBuild(SelectionKind& k) {
    int n = 0;
    for (int i = 0; i < SELECT_CAPACITY && n < k.count; ++i) {
        if (k.has[i]) k.listed[n++] = i;
    }
    k.listValid = 1;
}

}  // namespace

void Selection_Clear() {
    if (ClearAll()) Changed();
}

void Selection_Add(int kind, int index) {
    if (KindValid(kind) && RecordExists(kind, index) && Put(kind, index, 1)) Changed();
}

void Selection_Remove(int kind, int index) {
    if (KindValid(kind) && index >= 0 && index < SELECT_CAPACITY && Put(kind, index, 0)) Changed();
}

void Selection_Toggle(int kind, int index) {
    if (Selection_Has(kind, index)) {
        Selection_Remove(kind, index);
    } else {
        Selection_Add(kind, index);
    }
}

void Selection_AllSet() {
    int changed = 0;
    for (int kind = SELECT_POINT; kind <= SELECT_WALL; ++kind) {
        SelectionKind& k = selection.kinds[kind];
        for (int i = 0; i < SELECT_CAPACITY && k.count > 0; ++i) changed |= Put(kind, i, 0);
    }
    for (int s = 0; s < MAX_SECTORS; ++s) {
        changed |= Put(SELECT_SECTOR, s, s < Sector_NumSectorsGet() ? 1 : 0);
    }
    for (int sp = 0; sp < MAX_SPRITES; ++sp) changed |= Put(SELECT_SPRITE, sp, SpriteInUse(sp) ? 1 : 0);
    if (changed) Changed();
}

void Selection_BatchBegin() { ++selection.batchDepth; }

void Selection_BatchEnd() {
    if (selection.batchDepth == 0) return;
    if (--selection.batchDepth == 0 && selection.batchChanged) {
        selection.batchChanged = 0;
        Step_Announce(CHANGE_SELECTION, -1);
    }
}

int Selection_Has(int kind, int index) {
    return KindValid(kind) && index >= 0 && index < SELECT_CAPACITY && selection.kinds[kind].has[index];
}

int Selection_CountGet(int kind) { return KindValid(kind) ? selection.kinds[kind].count : 0; }

int Selection_ItemGet(int kind, int i) {
    if (!KindValid(kind)) return -1;
    SelectionKind& k = selection.kinds[kind];
    if (i < 0 || i >= k.count) return -1;
    if (!k.listValid) ListBuild(k);
    return k.listed[i];
}

int Selection_EmptyGet() {
    for (const SelectionKind& k : selection.kinds) {
        if (k.count > 0) return 0;
    }
    return 1;
}

int Selection_RevisionGet() { return selection.revision; }

void Selection_RecordsCheck() {
    if (Selection_EmptyGet()) return;
    int changed = 0;
    if (selection.sectors != Sector_NumSectorsGet() || selection.walls != Wall_NumWallsGet()) {
        changed = ClearAll();
    } else {
        SelectionKind& k = selection.kinds[SELECT_SPRITE];
        for (int sp = 0; sp < MAX_SPRITES && k.count > 0; ++sp) {
            if (k.has[sp] && !SpriteInUse(sp)) changed |= Put(SELECT_SPRITE, sp, 0);
        }
    }
    if (changed) Changed();
}
