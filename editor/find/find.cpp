// Finding records by a field's value and replacing it, over the library's records.
#include "find/find.h"

#include <algorithm>
#include <cstdint>

#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/wall.h"
#include "model/step.h"
#include "model/model.h"
#include "model/refusal.h"
#include "model/history.h"
#include "model/selection.h"

namespace {

constexpr int FREE_SPRITE_SECTOR = MAX_SECTORS;  // the sector of a sprite slot not in use
constexpr int FIND_REPLACE_STEP = 0x46494e44;    // the undo step id of a replace (one step each)
constexpr int MAX_SLOTS = 2;                     // slots of one field in one record

const char* const KIND_NAMES[FIND_KIND_COUNT] = {"Sectors", "Walls", "Sprites"};
const char* const FIELD_NAMES[FIND_FIELD_COUNT] = {"Texture", "Lotag", "Hitag", "Shade", "Palette", "Flags", "Number"};
// The stat bits a file holds: 16 of them.
constexpr FieldRange FLAG_BITS = {0, 65535};
constexpr uint32_t SURFACE_SLOPED = 0x2;       // a sector side's bit: the side uses its slope
constexpr uint32_t WALL_SWAP_BOTTOM = 0x2;     // a wall's bit: its lower piece shows the other side's tile
constexpr uint32_t SPRITE_ORIENT_MASK = 0x30;  // a sprite's bits 4 and 5: face, wall or floor sprite
constexpr uint32_t SPRITE_ORIENT_WALL = 0x10;
constexpr uint32_t SPRITE_ORIENT_FLOOR = 0x20;
constexpr FieldRange RECORD_NUMBER = {0, MAX_SPRITES - 1};

// The values of one field of one record, as many as the record has slots for it.
struct Slots {
    long long values[MAX_SLOTS];
    int count;
};

int InUse(int kind, int index) {
    int used = 0;
    if (kind == FIND_SECTORS) used = index >= 0 && index < Sector_NumSectorsGet();
    if (kind == FIND_WALLS) used = index >= 0 && index < Wall_NumWallsGet();
    if (kind == FIND_SPRITES) used = index >= 0 && index < MAX_SPRITES && Sprite_SectorGet(index) != FREE_SPRITE_SECTOR;
    return used;
}

int RecordCount(int kind) {
    int count = MAX_SPRITES;
    if (kind == FIND_SECTORS) count = Sector_NumSectorsGet();
    if (kind == FIND_WALLS) count = Wall_NumWallsGet();
    return count;
}

// Stat bits as the file holds them (the low 16 bits of the record's word).
long long Stat(uint32_t flags) { return static_cast<long long>(flags & 0xffffu); }

// A stat word as the loader widens it into a record's flags: bit 15 fills the high bits.
uint32_t Widen(long long stat) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(stat & 0xffff))); }

// The kind of sprite orientation bits stand for; both bits set reads as a face sprite.
SPRITE_ROTATE_TYPE OrientationKind(uint32_t bits) {
    bits &= SPRITE_ORIENT_MASK;
    return bits == SPRITE_ORIENT_WALL ? SPRITE_ROTATE_WALL : bits == SPRITE_ORIENT_FLOOR ? SPRITE_ROTATE_FLOOR : SPRITE_ROTATE_FACE;
}

// A sprite's stat word as a save writes it: the record keeps the orientation as its kind, and
// the file's own bits stand while they still give that kind.
long long SpriteStat(const Sprite* p) {
    uint32_t bits = static_cast<uint16_t>(p->statFile) & SPRITE_ORIENT_MASK;
    if (OrientationKind(bits) != p->rotateType) {
        bits = p->rotateType == SPRITE_ROTATE_WALL ? SPRITE_ORIENT_WALL : p->rotateType == SPRITE_ROTATE_FLOOR ? SPRITE_ORIENT_FLOOR : 0u;
    }
    return Stat((p->flags & ~SPRITE_ORIENT_MASK) | bits);
}

// Flags replace the bits searched for by the bits given; the other bits stay.
long long FlagsReplaced(long long stat, long long found, long long to) { return (stat & ~found) | to; }

Slots SectorSlots(int index, int field) {
    const Sector* s = Sector_PointerGet(index);
    Slots slots = {{0, 0}, 0};
    if (field == FIND_TEXTURE) slots = {{s->floor.texture, s->ceiling.texture}, 2};
    if (field == FIND_LOTAG) slots = {{s->loTag, 0}, 1};
    if (field == FIND_HITAG) slots = {{s->hiTag, 0}, 1};
    if (field == FIND_SHADE) slots = {{s->floor.shade, s->ceiling.shade}, 2};
    if (field == FIND_PALETTE) slots = {{s->floor.palette, s->ceiling.palette}, 2};
    if (field == FIND_FLAGS) slots = {{Stat(s->floor.flags), Stat(s->ceiling.flags)}, 2};
    return slots;
}

Slots WallSlots(int index, int field) {
    const Wall* w = Wall_PointerGet(index);
    Slots slots = {{0, 0}, 0};
    // The lower piece's tile and palette are not kept in the file: they are the wall's own (or,
    // with swap bottom, its partner's), so only the main and mask tiles and the main palette count.
    // The mask tile is a slot only where the wall shows it: elsewhere the field is left as the
    // file holds it, neither found nor replaced.
    if (field == FIND_TEXTURE) slots = {{w->textureTop, w->textureMask}, Wall_MaskShownGet(index) ? 2 : 1};
    if (field == FIND_LOTAG) slots = {{w->loTag, 0}, 1};
    if (field == FIND_HITAG) slots = {{w->hiTag, 0}, 1};
    if (field == FIND_SHADE) slots = {{w->shade, 0}, 1};
    if (field == FIND_PALETTE) slots = {{w->paletteTop, 0}, 1};
    if (field == FIND_FLAGS) slots = {{Stat(w->flags), 0}, 1};
    return slots;
}

Slots SpriteSlots(int index, int field) {
    const Sprite* p = Sprite_PointerGet(index);
    Slots slots = {{0, 0}, 0};
    if (field == FIND_TEXTURE) slots = {{p->texture, 0}, 1};
    if (field == FIND_LOTAG) slots = {{p->loTag, 0}, 1};
    if (field == FIND_HITAG) slots = {{p->hiTag, 0}, 1};
    if (field == FIND_SHADE) slots = {{p->shade, 0}, 1};
    if (field == FIND_PALETTE) slots = {{p->palette, 0}, 1};
    if (field == FIND_FLAGS) slots = {{SpriteStat(p), 0}, 1};
    return slots;
}

Slots SlotsGet(int kind, int index, int field) {
    Slots slots = {{0, 0}, 0};
    if (kind == FIND_SECTORS) slots = SectorSlots(index, field);
    if (kind == FIND_WALLS) slots = WallSlots(index, field);
    if (kind == FIND_SPRITES) slots = SpriteSlots(index, field);
    return slots;
}

// A sector side's stat word takes the value; a setter of a bit the library draws with is called
// again so that the side's texture coordinates are built from the new bits.
void SectorFlagsSet(int sector, int slot, long long stat) {
    Sector* s = Sector_PointerGet(sector);
    SectorSurface* side = slot == 0 ? &s->floor : &s->ceiling;
    side->flags = Widen(stat);
    if (slot == 0) {
        Sector_FloorAlignSet(sector, Sector_FloorAlignGet(sector));
    } else {
        Sector_CeilingAlignSet(sector, Sector_CeilingAlignGet(sector));
    }
}

// A wall's stat word takes the value; its texture coordinates are built again, and a change of
// swap bottom gives the lower piece the tile and palette a reload of the file would give it.
void WallFlagsSet(int wall, long long stat) {
    Wall* w = Wall_PointerGet(wall);
    const uint32_t before = w->flags;
    w->flags = Widen(stat);
    if (((before ^ w->flags) & WALL_SWAP_BOTTOM) != 0) {
        int next = Wall_NextWallGet(wall);
        int source = Wall_SwapBottomGet(wall) && next >= 0 && next < Wall_NumWallsGet() ? next : wall;
        Wall_TextureBottomSet(wall, Wall_TextureTopGet(source));
        Wall_PaletteBottomSet(wall, Wall_PaletteTopGet(source));
    }
    Wall_FlipXSet(wall, Wall_FlipXGet(wall));
}

// A sprite's stat word takes the value: the orientation bits become its kind (and are kept as
// given for the save), the other bits its flags; its quad is built again.
void SpriteFlagsSet(int sprite, long long stat) {
    Sprite* p = Sprite_PointerGet(sprite);
    p->flags = Widen(stat) & ~SPRITE_ORIENT_MASK;
    const uint32_t orientation = static_cast<uint32_t>(stat) & SPRITE_ORIENT_MASK;
    p->statFile = static_cast<int16_t>((static_cast<uint16_t>(p->statFile) & ~SPRITE_ORIENT_MASK) | orientation);
    p->rotateType = OrientationKind(orientation);
    Sprite_Update(sprite);
}

// Slot `slot` of the field of a record takes the value (through the library's setters, which
// rebuild what depends on it).
void SlotSet(int kind, int index, int field, int slot, long long value64) {
    const int value = static_cast<int>(value64);
    if (field == FIND_FLAGS) {
        if (kind == FIND_SECTORS) SectorFlagsSet(index, slot, value64);
        if (kind == FIND_WALLS) WallFlagsSet(index, value64);
        if (kind == FIND_SPRITES) SpriteFlagsSet(index, value64);
    } else if (kind == FIND_SECTORS) {
        SECTOR_TYPE side = slot == 0 ? SECTOR_FLOOR : SECTOR_CEILING;
        if (field == FIND_TEXTURE) side == SECTOR_FLOOR ? Sector_FloorTextureSet(index, value) : Sector_CeilingTextureSet(index, value);
        if (field == FIND_SHADE) side == SECTOR_FLOOR ? Sector_FloorShadeSet(index, value) : Sector_CeilingShadeSet(index, value);
        if (field == FIND_PALETTE) side == SECTOR_FLOOR ? Sector_FloorPaletteSet(index, value) : Sector_CeilingPaletteSet(index, value);
        if (field == FIND_LOTAG) Sector_LoTagSet(index, value);
        if (field == FIND_HITAG) Sector_HiTagSet(index, value);
    } else if (kind == FIND_WALLS) {
        if (field == FIND_TEXTURE && slot == 0) Wall_TextureTopSet(index, value);
        if (field == FIND_TEXTURE && slot == 1) Wall_TextureMaskSet(index, value);
        if (field == FIND_PALETTE) Wall_PaletteTopSet(index, value);
        if (field == FIND_SHADE) Wall_ShadeSet(index, value);
        if (field == FIND_LOTAG) Wall_LoTagSet(index, value);
        if (field == FIND_HITAG) Wall_HiTagSet(index, value);
    } else if (kind == FIND_SPRITES) {
        if (field == FIND_TEXTURE) Sprite_TextureSet(index, value);
        if (field == FIND_SHADE) Sprite_ShadeSet(index, value);
        if (field == FIND_PALETTE) Sprite_PaletteSet(index, value);
        if (field == FIND_LOTAG) Sprite_LoTagSet(index, value);
        if (field == FIND_HITAG) Sprite_HiTagSet(index, value);
    }
}

// 1 when the record lies in the picked sector: the sector itself, a wall in its range, a sprite
// filed under it.
int InPick(int kind, int index, int sector) {
    int inside = 0;
    if (sector >= 0 && sector < Sector_NumSectorsGet()) {
        const Sector* s = Sector_PointerGet(sector);
        if (kind == FIND_SECTORS) inside = index == sector;
        // In 64 bits, so that a far negative first wall cannot wrap into the range.
        if (kind == FIND_WALLS) inside = s->firstWall <= index && static_cast<int64_t>(index) - s->firstWall < s->numWalls;
        if (kind == FIND_SPRITES) inside = Sprite_SectorGet(index) == sector;
    }
    return inside;
}

// One flag per record of the kind: the record lies in the selection (selected itself, or a wall
// or sprite of a selected sector). Wall ranges are read with every index checked.
std::vector<char> InSelection(int kind) {
    std::vector<char> inside(static_cast<size_t>(RecordCount(kind)), 0);
    const int own = kind == FIND_SECTORS ? SELECT_SECTOR : kind == FIND_WALLS ? SELECT_WALL : SELECT_SPRITE;
    for (int i = 0; i < Selection_CountGet(own); i++) {
        const int item = Selection_ItemGet(own, i);
        if (item >= 0 && static_cast<size_t>(item) < inside.size()) inside[static_cast<size_t>(item)] = 1;
    }
    if (kind == FIND_WALLS) {
        for (int i = 0; i < Selection_CountGet(SELECT_SECTOR); i++) {
            const int sector = Selection_ItemGet(SELECT_SECTOR, i);
            if (sector < 0 || sector >= Sector_NumSectorsGet()) continue;
            const Sector* s = Sector_PointerGet(sector);
            const int64_t first = s->firstWall < 0 ? 0 : s->firstWall;
            const int64_t end = std::min<int64_t>(static_cast<int64_t>(s->firstWall) + s->numWalls, static_cast<int64_t>(inside.size()));
            for (int64_t w = first; w < end; w++) inside[static_cast<size_t>(w)] = 1;
        }
    }
    if (kind == FIND_SPRITES && Selection_CountGet(SELECT_SECTOR) > 0) {
        for (size_t p = 0; p < inside.size(); p++) {
            if (InUse(FIND_SPRITES, static_cast<int>(p)) && Selection_Has(SELECT_SECTOR, Sprite_SectorGet(static_cast<int>(p)))) {
                inside[p] = 1;
            }
        }
    }
    return inside;
}

// Walls whose lower piece takes its tile and palette from a wall whose main ones were replaced
// (its own, or the partner's with swap bottom, as the loader gives them) show what a reload of
// the saved file would show. `replaced` has one flag per wall.
void LowerPiecesFollow(const std::vector<char>& replaced) {
    for (int w = 0; w < Wall_NumWallsGet(); w++) {
        int next = Wall_NextWallGet(w);
        int source = Wall_SwapBottomGet(w) && next >= 0 && next < Wall_NumWallsGet() ? next : w;
        if (replaced[static_cast<size_t>(source)]) {
            Wall_TextureBottomSet(w, Wall_TextureTopGet(source));
            Wall_PaletteBottomSet(w, Wall_PaletteTopGet(source));
        }
    }
}

std::string Number(long long value) { return std::to_string(value); }

// 1 when slot value `held` is one the query matches.
int SlotMatches(int field, long long held, long long value) {
    return field == FIND_FLAGS ? (held & value) == value : held == value;
}

// What a matching slot holds after the replace.
long long SlotReplaced(int field, long long held, long long value, long long to) {
    return field == FIND_FLAGS ? FlagsReplaced(held, value, to) : to;
}

// A replace of sector flags that would clear the sloped bit of a side that has a slope is
// refused whole: the bit says whether the slope is used, so clearing it alone would save a
// surface other than the one shown. 1 when the replace may go on.
int SlopedBitAdmit(const std::vector<int>& found, long long value, long long to) {
    for (int sector : found) {
        Slots slots = SectorSlots(sector, FIND_FLAGS);
        for (int i = 0; i < slots.count; i++) {
            SECTOR_TYPE side = i == 0 ? SECTOR_FLOOR : SECTOR_CEILING;
            long long after = FlagsReplaced(slots.values[i], value, to);
            if (SlotMatches(FIND_FLAGS, slots.values[i], value) && (after & SURFACE_SLOPED) == 0 &&
                Sector_SlopeGet(sector, side) != 0) {
                Refusal_Say("The " + std::string(side == SECTOR_FLOOR ? "floor" : "ceiling") + " of sector " +
                            Number(sector) + " is sloped; its sloped bit (2) follows its slope, set in Sector Info, so " +
                            "nothing was replaced.");
                return 0;
            }
        }
    }
    return 1;
}

}  // namespace

const char* Find_KindNameGet(int kind) { return kind >= 0 && kind < FIND_KIND_COUNT ? KIND_NAMES[kind] : ""; }
const char* Find_FieldNameGet(int field) { return field >= 0 && field < FIND_FIELD_COUNT ? FIELD_NAMES[field] : ""; }

int Find_FieldReplaceableGet(int field) { return field >= FIND_TEXTURE && field <= FIND_FLAGS ? 1 : 0; }

FieldRange Find_FieldRangeGet(int field) {
    FieldRange range = FIELD_WORD;  // tiles and tags
    if (field == FIND_SHADE) range = FIELD_SIGNED_BYTE;
    if (field == FIND_PALETTE) range = FIELD_BYTE;
    if (field == FIND_FLAGS) range = FLAG_BITS;
    if (field == FIND_NUMBER) range = RECORD_NUMBER;
    return range;
}

int Find_Matches(int kind, int field, int index, long long value) {
    int matches = 0;
    if (InUse(kind, index)) {
        if (field == FIND_NUMBER) matches = index == value;
        Slots slots = SlotsGet(kind, index, field);
        for (int i = 0; i < slots.count; i++) {
            if (SlotMatches(field, slots.values[i], value)) matches = 1;
        }
    }
    return matches;
}

std::vector<int> Find_Run(const FindQuery& query) {
    std::vector<int> found;
    if (query.kind >= 0 && query.kind < FIND_KIND_COUNT && query.field >= 0 && query.field < FIND_FIELD_COUNT) {
        int count = RecordCount(query.kind);
        const std::vector<char> selected = query.scope == FIND_IN_SELECTION ? InSelection(query.kind) : std::vector<char>();
        for (int i = 0; i < count; i++) {
            if ((query.scope != FIND_IN_PICK || InPick(query.kind, i, query.pickSector)) &&
                (query.scope != FIND_IN_SELECTION || selected[static_cast<size_t>(i)]) &&
                Find_Matches(query.kind, query.field, i, query.value)) {
                found.push_back(i);
            }
        }
    }
    return found;
}

std::string Find_ResultTextGet(int kind, int field, int index) {
    std::string text;
    if (InUse(kind, index) && kind == FIND_SECTORS) {
        const Sector* s = Sector_PointerGet(index);
        text = "Sector " + Number(index) + ": floor tile " + Number(s->floor.texture) + ", ceiling tile " +
               Number(s->ceiling.texture) + ", lotag " + Number(s->loTag) + ", hitag " + Number(s->hiTag);
    } else if (InUse(kind, index) && kind == FIND_WALLS) {
        const Wall* w = Wall_PointerGet(index);
        text = "Wall " + Number(index) + ": tile " + Number(w->textureTop) + ", lower " + Number(w->textureBottom) +
               (Wall_MaskShownGet(index) ? ", mask " + Number(w->textureMask) : std::string()) + ", lotag " +
               Number(w->loTag) + ", hitag " + Number(w->hiTag);
    } else if (InUse(kind, index) && kind == FIND_SPRITES) {
        const Sprite* p = Sprite_PointerGet(index);
        text = "Sprite " + Number(index) + ": tile " + Number(p->texture) + ", lotag " + Number(p->loTag) + ", hitag " +
               Number(p->hiTag) + ", in sector " + Number(p->sector);
    }
    // Tiles, tags and the number are in every line; the other fields searched for are added.
    if (!text.empty() && (field == FIND_SHADE || field == FIND_PALETTE || field == FIND_FLAGS)) {
        const char* const SIDE_NAMES[MAX_SLOTS] = {"floor ", "ceiling "};
        std::string name = field == FIND_SHADE ? "shade " : field == FIND_PALETTE ? "palette " : "flags ";
        Slots slots = SlotsGet(kind, index, field);
        for (int i = 0; i < slots.count; i++) {
            text += std::string(i == 0 ? "; " : ", ") + (kind == FIND_SECTORS ? SIDE_NAMES[i] : "") + name + Number(slots.values[i]);
        }
    }
    return text;
}

int Find_Replace(const FindQuery& query, long long to, const char* typed) {
    const std::string typedText = typed != nullptr ? typed : Number(to);
    if (!Find_FieldReplaceableGet(query.field)) {
        Refusal_Say(std::string(Find_FieldNameGet(query.field)) + " can be found but not replaced; " + typedText +
                    " was not applied.");
        return -1;
    }
    if (Model_DrawingRefuse()) return -1;
    if (!FieldRange_Admit(Find_FieldNameGet(query.field), Find_FieldRangeGet(query.field), to, typedText.c_str())) return -1;
    std::vector<int> found = Find_Run(query);
    if (query.kind == FIND_SECTORS && query.field == FIND_FLAGS && !SlopedBitAdmit(found, query.value, to)) return -1;
    if (!found.empty()) {
        Step_Begin(STEP_KIND_ACTION, FIND_REPLACE_STEP);
        std::vector<char> mainReplaced(query.kind == FIND_WALLS ? static_cast<size_t>(Wall_NumWallsGet()) : 0, 0);
        for (int index : found) {
            Slots slots = SlotsGet(query.kind, index, query.field);
            for (int i = 0; i < slots.count; i++) {
                if (SlotMatches(query.field, slots.values[i], query.value)) {
                    SlotSet(query.kind, index, query.field, i, SlotReplaced(query.field, slots.values[i], query.value, to));
                    if (query.kind == FIND_WALLS && i == 0) mainReplaced[static_cast<size_t>(index)] = 1;
                }
            }
        }
        if (query.kind == FIND_WALLS && (query.field == FIND_TEXTURE || query.field == FIND_PALETTE)) {
            LowerPiecesFollow(mainReplaced);
        }
        // The info windows fill themselves again, whatever kind of record was replaced.
        Step_Changed(CHANGE_RECORDS, -1, CHANGE_SOURCE_NONE);
        Step_End();
    }
    return static_cast<int>(found.size());
}
