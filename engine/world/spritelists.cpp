// Sprite lists: one index-linked list per sector and per status, and a free list of each kind.
// The two free lists always hold the same slots in the same order, so one free head serves both.
#include "morvane/sprite.h"
#include "world/world.h"

namespace {

constexpr int FREE_LIST = MAX_SECTORS;  // head entry of the free list, and the list field of a free slot
static_assert(MAX_SECTORS == MAX_STATUS, "one free-list entry serves both kinds");

// One kind of list (by sector or by status); -1 ends a list or marks an empty one.
struct SpriteLinks {
    int head[MAX_SECTORS + 1];  // first sprite of each list; entry FREE_LIST is the free list
    int next[MAX_SPRITES];      // next sprite of the same list
    int prev[MAX_SPRITES];      // previous sprite of the same list
};

struct SpriteLists {
    SpriteLinks bySector;  // lists by Sprite.sector
    SpriteLinks byStatus;  // lists by Sprite.status
    int numSprites;        // sprites in use
};

SpriteLists lists;

bool IsList(int list) { return list >= 0 && list < FREE_LIST; }
bool IsSprite(int sprite) { return sprite >= 0 && sprite < MAX_SPRITES; }

void LinksReset(SpriteLinks* links) {
    for (int i = 0; i < FREE_LIST; i++) {
        links->head[i] = -1;
    }
    links->head[FREE_LIST] = 0;
    for (int i = 0; i < MAX_SPRITES; i++) {
        links->next[i] = i + 1;
        links->prev[i] = i - 1;
    }
    links->next[MAX_SPRITES - 1] = -1;
}

// Unlinks the free head; the caller has made sure there is one.
int FreeTake(SpriteLinks* links) {
    const int sprite = links->head[FREE_LIST];
    links->head[FREE_LIST] = links->next[sprite];
    if (links->next[sprite] != -1) {
        links->prev[links->next[sprite]] = -1;
    }
    return sprite;
}

void FrontLink(SpriteLinks* links, int list, int sprite) {
    links->prev[sprite] = -1;
    links->next[sprite] = links->head[list];
    if (links->head[list] != -1) {
        links->prev[links->head[list]] = sprite;
    }
    links->head[list] = sprite;
}

void Unlink(SpriteLinks* links, int list, int sprite) {
    if (links->head[list] == sprite) {
        links->head[list] = links->next[sprite];
    }
    if (links->prev[sprite] != -1) {
        links->next[links->prev[sprite]] = links->next[sprite];
    }
    if (links->next[sprite] != -1) {
        links->prev[links->next[sprite]] = links->prev[sprite];
    }
}

int ListInsert(SpriteLinks* links, int32_t Sprite::*field, int list) {
    int result = -1;
    if (IsList(list) && links->head[FREE_LIST] != -1) {
        result = FreeTake(links);
        FrontLink(links, list, result);
        Sprite_PointerGet(result)->*field = list;
    }
    return result;
}

int ListRemove(SpriteLinks* links, int32_t Sprite::*field, int sprite) {
    int result = -1;
    Sprite* record = Sprite_PointerGet(sprite);
    const int list = record->*field;
    if (IsList(list)) {
        Unlink(links, list, sprite);
        FrontLink(links, FREE_LIST, sprite);
        record->*field = FREE_LIST;
        result = 0;
    }
    return result;
}

// Moves a listed sprite to the front of another list of the same kind; a target of FREE_LIST
// is refused, since the sprite would be free by one kind and in use by the other.
int ListChange(SpriteLinks* links, int32_t Sprite::*field, int sprite, int target) {
    int result = -1;
    const int current = Sprite_PointerGet(sprite)->*field;
    if (!IsList(target)) {
        result = -1;
    } else if (target == current) {
        result = 0;
    } else if (current != FREE_LIST && ListRemove(links, field, sprite) == 0) {
        // The removal left the sprite at the free head, which the insertion takes back.
        result = ListInsert(links, field, target) == sprite ? 0 : -1;
    }
    return result;
}

// A slot handed out: its flags cleared, and the level file's values it kept from a sprite it
// held before forgotten, so the writer writes the new sprite from its own fields.
void FreshSpriteClear(Sprite* record) {
    record->flags = 0;
    record->statFile = 0;
    record->angleFile = 0;
    record->clipDistanceFile = 0;
    record->fillerFile = 0;
}

}  // namespace

void Sprite_ListsReset() {
    LinksReset(&lists.bySector);
    LinksReset(&lists.byStatus);
    for (int i = 0; i < MAX_SPRITES; i++) {
        Sprite* record = Sprite_PointerGet(i);
        record->sector = FREE_LIST;
        record->status = FREE_LIST;
    }
    lists.numSprites = 0;
}

int Sprite_SectorListInsert(int sector) { return ListInsert(&lists.bySector, &Sprite::sector, sector); }
int Sprite_StatusListInsert(int status) { return ListInsert(&lists.byStatus, &Sprite::status, status); }
int Sprite_SectorListRemove(int sprite) { return ListRemove(&lists.bySector, &Sprite::sector, sprite); }
int Sprite_StatusListRemove(int sprite) { return ListRemove(&lists.byStatus, &Sprite::status, sprite); }

// A status outside 0 .. MAX_STATUS-1 joins no status list: the slot is still taken off the
// status free list so both free lists stay in step, and the status value is kept in the record.
int Sprite_Insert(int sector, int status) {
    int result = -1;
    if (IsList(sector) && lists.bySector.head[FREE_LIST] != -1) {
        if (Sprite_StatusListInsert(status) == -1) {
            const int taken = FreeTake(&lists.byStatus);
            lists.byStatus.prev[taken] = -1;
            lists.byStatus.next[taken] = -1;
            Sprite_PointerGet(taken)->status = status;
        }
        result = Sprite_SectorListInsert(sector);
        FreshSpriteClear(Sprite_PointerGet(result));
        lists.numSprites++;
    }
    return result;
}

// The slot may sit anywhere on the free lists; it is unlinked where it is. A free slot is on both
// free lists, so a slot free by one kind only is refused as well.
int Sprite_InsertAt(int sprite, int sector, int status) {
    int result = -1;
    if (IsSprite(sprite) && IsList(sector)) {
        Sprite* record = Sprite_PointerGet(sprite);
        if (record->sector == FREE_LIST && record->status == FREE_LIST) {
            Unlink(&lists.bySector, FREE_LIST, sprite);
            Unlink(&lists.byStatus, FREE_LIST, sprite);
            if (IsList(status)) {
                FrontLink(&lists.byStatus, status, sprite);
            } else {
                lists.byStatus.prev[sprite] = -1;
                lists.byStatus.next[sprite] = -1;
            }
            record->status = status;
            FrontLink(&lists.bySector, sector, sprite);
            record->sector = sector;
            FreshSpriteClear(record);
            lists.numSprites++;
            result = sprite;
        }
    }
    return result;
}

// A sprite in use but in no status list goes back on the status free list too, keeping the
// free lists in step.
void Sprite_Delete(int sprite) {
    const int statusRemoved = Sprite_StatusListRemove(sprite);
    if (Sprite_SectorListRemove(sprite) == 0) {
        if (statusRemoved != 0) {
            FrontLink(&lists.byStatus, FREE_LIST, sprite);
            Sprite_PointerGet(sprite)->status = FREE_LIST;
        }
        lists.numSprites--;
    }
}

int Sprite_ChangeSpriteSector(int sprite, int sector) {
    return ListChange(&lists.bySector, &Sprite::sector, sprite, sector);
}

int Sprite_ChangeSpriteStatus(int sprite, int status) {
    return ListChange(&lists.byStatus, &Sprite::status, sprite, status);
}

// Entries outside the arrays answer -1 and are not written.
int Sprite_SectorHeadSpriteGet(int sector) {
    return sector >= 0 && sector <= FREE_LIST ? lists.bySector.head[sector] : -1;
}

void Sprite_SectorHeadSpriteSet(int sector, int sprite) {
    if (sector >= 0 && sector <= FREE_LIST) {
        lists.bySector.head[sector] = sprite;
    }
}

int Sprite_NextSpriteGet(int sprite) { return IsSprite(sprite) ? lists.bySector.next[sprite] : -1; }
int Sprite_PrevSpriteGet(int sprite) { return IsSprite(sprite) ? lists.bySector.prev[sprite] : -1; }
int Sprite_NumSpritesGet() { return lists.numSprites; }

// ---- Snapshot access ----

void Sprite_ListLinksGet(int sprite, SpriteListLinks* out) {
    out->nextSector = lists.bySector.next[sprite];
    out->prevSector = lists.bySector.prev[sprite];
    out->nextStatus = lists.byStatus.next[sprite];
    out->prevStatus = lists.byStatus.prev[sprite];
}

void Sprite_ListLinksSet(int sprite, const SpriteListLinks* links) {
    lists.bySector.next[sprite] = links->nextSector;
    lists.bySector.prev[sprite] = links->prevSector;
    lists.byStatus.next[sprite] = links->nextStatus;
    lists.byStatus.prev[sprite] = links->prevStatus;
}

int Sprite_StatusHeadSpriteGet(int status) {
    return status >= 0 && status <= FREE_LIST ? lists.byStatus.head[status] : -1;
}

void Sprite_StatusHeadSpriteSet(int status, int sprite) {
    if (status >= 0 && status <= FREE_LIST) {
        lists.byStatus.head[status] = sprite;
    }
}

void Sprite_NumSpritesSet(int count) { lists.numSprites = count; }
