// Finding records of the level: sectors, walls or sprites whose field holds a value, in the whole
// level, the picked sector or the selection, and replacing that value in every record found as one undo
// step. A field may have several slots in one record (a sector's floor and ceiling texture, a
// wall's main and mask tile): a record matches when one slot holds the value, and a
// replace changes exactly the slots that hold it. A wall's mask tile is a slot only where the
// wall shows it (Wall_MaskShownGet), as the Texture Browser counts uses. Only what a level file keeps is a slot: a
// wall's lower piece takes the tile and palette of its own main piece (or its partner's, with
// swap bottom), and follows them when they are replaced. Flags (the stat word as the file holds
// it) match when every bit asked for is set, and a replace swaps exactly those bits for the bits
// given, keeping the others: a sprite's orientation bits are its kind, a wall's swap bottom
// decides what its lower piece shows. Record numbers are found, never replaced. The records are
// read with every index checked, so a level with broken links is searched like any other.
#pragma once

#include <string>
#include <vector>

#include "model/fieldrange.h"

// What is searched.
enum FindKind : int { FIND_SECTORS = 0, FIND_WALLS = 1, FIND_SPRITES = 2 };
constexpr int FIND_KIND_COUNT = 3;

enum FindField : int {
    FIND_TEXTURE = 0,  // tile number
    FIND_LOTAG,
    FIND_HITAG,
    FIND_SHADE,
    FIND_PALETTE,
    FIND_FLAGS,        // the record's stat bits as the file holds them: all bits of the value set
    FIND_NUMBER,       // the record's own index
};
constexpr int FIND_FIELD_COUNT = 7;

enum FindScope : int {
    FIND_IN_LEVEL = 0,  // every record of the kind
    FIND_IN_PICK = 1,   // the picked sector: itself, its walls, the sprites filed under it
    // The selection as it is when the query runs: the selected records of the kind and the
    // walls and sprites of the selected sectors.
    FIND_IN_SELECTION = 2,
};

struct FindQuery {
    int kind;         // FindKind
    int field;        // FindField
    long long value;  // the value looked for
    int scope;        // FindScope
    int pickSector;   // the picked sector for FIND_IN_PICK (-1: nothing is found)
};

// ---- Queries ----
const char* Find_KindNameGet(int kind);    // "Sectors", "Walls", "Sprites"
const char* Find_FieldNameGet(int field);  // "Texture", "Lotag", ...
int Find_FieldReplaceableGet(int field);   // 1 for texture, tags, shade, palette and flags
FieldRange Find_FieldRangeGet(int field);  // what a level file holds in the field
// 1 when record `index` of the kind (in use, index checked) matches field and value.
int Find_Matches(int kind, int field, int index, long long value);
// The matching records in ascending order (an empty list for a kind or field not known).
std::vector<int> Find_Run(const FindQuery& query);
// A result line: "Sector 12: floor tile 34, ceiling tile 35, lotag 0, hitag 0", a wall's tiles
// (its mask where it shows one) and tags, a sprite's tile, tags and sector. A search by shade,
// palette or flags adds the field's values: "...; floor flags 0, ceiling flags 1".
std::string Find_ResultTextGet(int kind, int field, int index);

// ---- Replacing ----
// Runs the query and sets every slot of the field that holds query.value to `to` (for flags: the
// bits of query.value cleared, those of `to` set), in all the records found, as one undo step;
// the info windows show the new values. `typed` is the text the user entered, for the refusal.
// Refused (said through the refusal routine, nothing changed, -1) for a field that is not
// replaced, a value outside the field's range, flags that would clear the sloped bit of a sloped
// floor or ceiling, or while a drawing is open. Returns the records changed (0 when none matched).
int Find_Replace(const FindQuery& query, long long to, const char* typed);
