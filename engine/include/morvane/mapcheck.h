// MapCheck_ family: finds the faults of a level that break loading or editing, in a level file
// as its records stand on disk or in the level in memory, and repairs a file's link faults.
// Each run replaces the list of findings; a finding names one record (the level itself, a
// sector, a wall or a sprite) by its index, so a caller can select what it names.
#pragma once

#include "morvane/export.h"
#include "morvane/types.h"

// What a finding says. The first group are faults; the last three are repairs made by
// MapCheck_FixFile.
enum MapCheckKind : int32_t {
    MAPCHECK_UNREADABLE = 0,       // the file cannot be read or its records do not fit its size
    MAPCHECK_REFUSED = 1,          // the loader refuses the file; the message is its reason
    MAPCHECK_STORAGE = 2,          // sector ranges or wall loops not stored as the editing operations need
    MAPCHECK_DANGLING_LINK = 3,    // a link to no wall or sector of the level, half set, or to the wall itself
    MAPCHECK_ONE_WAY_LINK = 4,     // a two-sided wall whose partner does not name it back
    MAPCHECK_PARTNER_POINTS = 5,   // partners that do not run between the same two points
    MAPCHECK_NEXT_SECTOR = 6,      // a wall whose next sector is not the sector of its next wall
    MAPCHECK_FEW_WALLS = 7,        // a sector of fewer than three walls
    MAPCHECK_SPRITE_SECTOR = 8,    // a sprite whose sector is not a sector of the level
    MAPCHECK_SPRITE_OUTSIDE = 9,   // a sprite its sector does not contain
    MAPCHECK_START_SECTOR = 10,    // a start sector that is not a sector of the level or not the one holding the start
    MAPCHECK_START_OUTSIDE = 11,   // a start position outside every sector
    MAPCHECK_RELINKED = 12,        // repair: a wall and the wall running back along it linked both ways
    MAPCHECK_CLEARED = 13,         // repair: a wall's links cleared to -1 (no wall runs back along it)
    MAPCHECK_RESECTORED = 14,      // repair: a sprite given the sector that holds its position
    MAPCHECK_KIND_COUNT = 15
};

// The kind of record a finding names.
enum MapCheckRecord : int32_t {
    MAPCHECK_RECORD_LEVEL = 0,   // the level as a whole (index -1)
    MAPCHECK_RECORD_SECTOR = 1,
    MAPCHECK_RECORD_WALL = 2,
    MAPCHECK_RECORD_SPRITE = 3,
    MAPCHECK_RECORD_COUNT = 4
};

constexpr int MAPCHECK_MESSAGE_SIZE = 128;  // bytes of a finding's message, NUL included
// Room for every finding one check can make: two per sector, three per wall, one per sprite
// and a few for the level. Repairs beyond it are made but not listed.
constexpr int MAPCHECK_MAX_FINDINGS = 2 * MAX_SECTORS + 3 * MAX_WALLS + MAX_SPRITES + 16;

struct MapCheckFinding {
    int32_t kind;                          // MapCheckKind
    int32_t record;                        // MapCheckRecord
    int32_t index;                         // sector, wall or sprite index; -1 for the level
    char message[MAPCHECK_MESSAGE_SIZE];   // one sentence naming the record, without a trailing newline
};
static_assert(std::is_standard_layout<MapCheckFinding>::value, "MapCheckFinding crosses the interface");

// ---- Actions ----
// Reads the level file at `path` on disk (no archive is needed) and checks its records as they
// stand, before anything the loader would refuse or change: the loader's verdict, the storage
// of sector ranges and wall loops, links, small sectors, sprite sectors and the start. The
// number of findings; 0 for a clean level.
MORVANE_API int MapCheck_File(const char* path);
// Checks the level in memory the same way, then the library's storage checker (sprite lists,
// prims) when the records themselves are sound. The number of findings.
MORVANE_API int MapCheck_World();
// Reads the level file at `path`, repairs its link faults and writes the copy to `out` (beside
// it under a temporary name, then renamed): a wall and a wall of another sector that runs back
// along it are linked both ways, other faulty links are cleared, and sprites whose sector does
// not hold them get the sector that does. Every other byte of the file is written as read. The
// number of repairs, listed as findings; -1 when nothing was written, the reason in
// MapCheck_ErrorGet.
MORVANE_API int MapCheck_FixFile(const char* path, const char* out);

// ---- Queries ----
MORVANE_API int MapCheck_CountGet();                            // findings listed by the last run
MORVANE_API int MapCheck_DroppedGet();                          // findings of the last run beyond MAPCHECK_MAX_FINDINGS
MORVANE_API const MapCheckFinding* MapCheck_FindingGet(int index);  // finding 0 .. count - 1; null otherwise
MORVANE_API const char* MapCheck_KindNameGet(int kind);         // "one-way-link", ...; "unknown" outside the kinds
MORVANE_API const char* MapCheck_RecordNameGet(int record);     // "level", "sector", "wall", "sprite"; "unknown" otherwise
MORVANE_API const char* MapCheck_ErrorGet();                    // why the last MapCheck_FixFile wrote nothing; "" otherwise
