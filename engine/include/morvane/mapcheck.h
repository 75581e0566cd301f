// MapCheck_ family: finds the faults of a level that break loading or editing, in a level file
// as its records stand on disk or in the level in memory, and repairs a file's link faults.
// Each run replaces the list of findings; a finding names one record (the level itself, a
// sector, a wall or a sprite) by its index, so a caller can select what it names.
#pragma once

#include "morvane/export.h"
#include "morvane/types.h"

// What a finding says. Kinds 12 .. 14 are repairs made by MapCheck_FixFile; the rest are faults.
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
    MAPCHECK_SPRITE_OUTSIDE = 9,   // a sprite farther than the sprite-sector rule's tolerance outside its sector
    MAPCHECK_START_SECTOR = 10,    // a start sector that is not a sector of the level
    MAPCHECK_START_OUTSIDE = 11,   // a start position outside every sector
    MAPCHECK_RELINKED = 12,        // repair: a wall and the wall running back along it linked both ways
    MAPCHECK_CLEARED = 13,         // repair: a wall's links cleared to -1 (no free wall runs back along it)
    MAPCHECK_RESECTORED = 14,      // repair: a sprite filed under the sector the sprite-sector rule gives
    MAPCHECK_LOOP_CROSSING = 15,   // two walls of one sector's loops that cross (a loop crossing itself or another)
    MAPCHECK_SECTOR_OVERLAP = 16,  // two sectors whose areas overlap (rooms stacked on purpose, or a stray sector)
    MAPCHECK_START_ELSEWHERE = 17, // a start sector of the level that is not the one holding the start position
    MAPCHECK_NO_AREA = 18,         // a loop of three walls or more that encloses no area (its points on one line)
    MAPCHECK_KIND_COUNT = 19
};

// How much a finding matters. Errors: the program would refuse the level, or editing it is
// unsafe (dangling or one-way links, ranges and loops not as the operations need, crossing
// loops). Warnings: the game plays the level but something is suspicious (overlapping sectors,
// a sector of fewer than three walls or a loop of no area, a sprite or the start in no sector or
// another one). Repairs are what MapCheck_FixFile changed.
enum MapCheckSeverity : int32_t {
    MAPCHECK_WARNING = 0,
    MAPCHECK_ERROR = 1,
    MAPCHECK_REPAIR = 2,
    MAPCHECK_SEVERITY_COUNT = 3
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
// Room for the findings of one check: two per sector, four per wall (a crossing among them),
// one per sprite, four overlaps per sector and a few for the level. Findings beyond it are
// counted in MapCheck_DroppedGet; repairs beyond it are made but not listed.
constexpr int MAPCHECK_MAX_FINDINGS = 6 * MAX_SECTORS + 4 * MAX_WALLS + MAX_SPRITES + 16;
// Room for the content keys of one check: every finding's, plus the further evidence of overlaps.
constexpr int MAPCHECK_MAX_KEYS = MAPCHECK_MAX_FINDINGS + 4 * MAX_WALLS;

struct MapCheckFinding {
    int32_t kind;                          // MapCheckKind
    int32_t record;                        // MapCheckRecord
    int32_t index;                         // sector, wall or sprite index; -1 for the level
    int32_t severity;                      // MapCheckSeverity, fixed by the kind
    uint64_t key;                          // content key: the kind and what the finding is about
                                           // (coordinates, field values), never a record index
    char message[MAPCHECK_MESSAGE_SIZE];   // one sentence naming the record, without a trailing newline
};
static_assert(std::is_standard_layout<MapCheckFinding>::value, "MapCheckFinding crosses the interface");

// ---- Actions ----
// Reads the level file at `path` on disk (no archive is needed) and checks its records as they
// stand, before anything the loader would refuse or change: the loader's verdict, the storage
// of sector ranges and wall loops, crossing loops and loops of no area, links, overlapping
// sectors, small sectors, sprites by the sprite-sector rule (Sprite_SectorKeeps) and the start.
// The number of findings; 0 for a clean level.
MORVANE_API int MapCheck_File(const char* path);
// Reads the level `name` as MAPFile_LoadMAP reads it (a plain name through the named-file
// service, where a loose file wins over the archive member; a name with a directory part from
// disk) and checks it as MapCheck_File does: what the program checks right after a load, to list
// the faults of the file as it was read, before the loader's repairs. The number of findings.
MORVANE_API int MapCheck_Level(const char* name);
// Checks the level in memory the same way, then the library's storage checker (sprite lists,
// prims) when the records themselves are sound. The number of findings.
MORVANE_API int MapCheck_World();
// How an operation changed each sector's points, for MapCheck_WorldChanged.
constexpr uint8_t MAPCHECK_SECTOR_KEPT = 0;      // no point of it changed
constexpr uint8_t MAPCHECK_SECTOR_CARRIED = 1;   // every point went by the operation's one exact transform
constexpr uint8_t MAPCHECK_SECTOR_RESHAPED = 2;  // some points changed, not all alike
// Checks the level in memory as MapCheck_World does, except that crossings are looked for only
// within reshaped sectors and overlaps only between two sectors of which one is reshaped or the
// two differ in class: a crossing or an overlap among kept sectors, or among sectors carried
// alike, is the same as before the operation (moved with it), so it cannot be new. `classes`
// holds one entry per sector of the level (count of them); any other count checks everything.
// NOTE: the findings it leaves out make its list and keys partial: compare them with the level
// before the operation, never keep them as the findings of the level.
MORVANE_API int MapCheck_WorldChanged(const uint8_t* classes, int count);
// Reads the level file at `path`, repairs its link faults and writes the copy to `out` (beside
// it under a temporary name, then renamed): a wall and a wall of another sector that runs back
// along it are linked both ways (where several do, the one naming it back first), other faulty
// links are cleared, and sprites the sprite-sector rule does not keep in their sector are filed
// as it files them (Sprite_SectorFor); a sprite it keeps is never moved. Every other byte of the file is written as read. The
// number of repairs, listed as findings; -1 when nothing was written, the reason in
// MapCheck_ErrorGet.
MORVANE_API int MapCheck_FixFile(const char* path, const char* out);

// ---- Comparing two checks ----
// A finding's content keys stay the same when an edit renumbers records without changing what
// the finding is about, so the findings of a level before and after an edit are compared by
// key. A finding has one key, except an overlap, which has one per piece of evidence (each wall
// of one sector lying inside the other, with the wall bounding it there, and each pair of walls
// that cross): an overlap is new only when none of its evidence was there before, so editing a
// room stacked over another on purpose does not make its overlap look new.
MORVANE_API int MapCheck_KeysGet(uint64_t* keys, int capacity);  // the last run's keys, sorted, at most `capacity` written; the number of keys
// 1 when finding `index` of the last run has no key among `earlier` (sorted, as MapCheck_KeysGet
// writes them); 0 otherwise and for an index outside the list.
MORVANE_API int MapCheck_FindingIsNewGet(int index, const uint64_t* earlier, int earlierCount);
// The first finding of the last run that is a crossing, an overlap or a loop of no area not among
// `earlier`; -1 for none.
MORVANE_API int MapCheck_NewShapeGet(const uint64_t* earlier, int earlierCount);

// ---- Queries ----
MORVANE_API int MapCheck_CountGet();                            // findings listed by the last run
MORVANE_API int MapCheck_DroppedGet();                          // findings of the last run beyond MAPCHECK_MAX_FINDINGS
MORVANE_API const MapCheckFinding* MapCheck_FindingGet(int index);  // finding 0 .. count - 1; null otherwise
MORVANE_API const char* MapCheck_KindNameGet(int kind);         // "one-way-link", ...; "unknown" outside the kinds
MORVANE_API const char* MapCheck_RecordNameGet(int record);     // "level", "sector", "wall", "sprite"; "unknown" otherwise
MORVANE_API int MapCheck_SeverityGet(int kind);                 // the MapCheckSeverity of a kind; MAPCHECK_ERROR outside the kinds
MORVANE_API const char* MapCheck_SeverityNameGet(int severity); // "warning", "error", "repair"; "unknown" otherwise
MORVANE_API const char* MapCheck_ErrorGet();                    // why the last MapCheck_FixFile wrote nothing; "" otherwise
