// MapCheck_ family: level checks on plain copies of the records that matter (sector ranges,
// wall points and links, sprite positions and sectors, the start), filled either from a file's
// bytes as they stand or from the world, so a file and the level in memory are checked by the
// same code. A file is read here rather than through the loader because the loader refuses or
// repairs exactly the faults the checks must name. The shape tests (crossing loops, loops of no
// area, overlapping sectors) are exact on integer points; each finding carries a content key so
// that two checks can be compared across renumbering.
#include "morvane/mapcheck.h"

#include <fcntl.h>     // open flags for reading the level
#include <sys/stat.h>  // regular-file test
#include <unistd.h>    // read, close

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "mapfile/filereplace.h"
#include "mapfile/mapformat.h"
#include "morvane/edit.h"
#include "morvane/grpfile.h"
#include "morvane/position.h"
#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/wall.h"
#include "resources/reader.h"
#include "resources/resources.h"
#include "world/spriterule.h"

namespace {

constexpr double MAP_UNITS_HORIZONTAL = 16.0;  // file units per world unit along x and z
constexpr size_t SECTOR_WALLS_OFFSET = 4;      // sector record: first wall, wall count, then the rest
constexpr size_t WALL_LINKS_OFFSET = 14;       // wall record: x, y, next point, next wall, next sector
constexpr size_t WALL_NEXT_WALL_OFFSET = 10;   // bytes into a wall record
constexpr size_t WALL_NEXT_SECTOR_OFFSET = 12;
constexpr size_t SPRITE_POSITION_OFFSET = 8;   // sprite record: x, y
constexpr size_t SPRITE_SECTOR_OFFSET = 24;    // bytes into a sprite record
constexpr int FREE_SPRITE_SECTOR = MAX_SECTORS;  // the sector of a free sprite slot
constexpr int MIN_SECTOR_WALLS = 3;            // fewer walls enclose no area
constexpr size_t PATH_SIZE = 4096;             // longest output path accepted
// Shapes are tested on points in fixed units of 1/4096 world unit (1/256 MAP unit), so every
// point a file can hold is exact and the orientation tests are exact in 128 bits.
constexpr double FIXED_PER_WORLD = 4096.0;
constexpr double FIXED_LIMIT = 70368744177664.0;  // 2^46 fixed units: points beyond are clamped
constexpr int64_t SAMPLE_OFFSET = 32;            // fixed units (1/8 MAP unit) from a wall's middle into its sector
// Sectors of many walls get an index for placing points: their walls sorted into bands of z,
// each wall in every band its z range meets, so a point's ray meets only the walls of its band.
constexpr int PLACE_INDEX_MIN_WALLS = 64;        // smaller sectors are scanned whole
constexpr int PLACE_WALLS_PER_BAND = 8;
constexpr int PLACE_MAX_BANDS = 256;
constexpr int PLACE_MAX_ENTRIES = 8 * MAX_WALLS;  // sectors whose walls would not fit are scanned whole
constexpr int MAX_CROSSING_PAIRS = 4 * MAX_WALLS;   // crossings listed for one sector; more are counted as dropped
constexpr int OVERLAP_FEW_SHARE = 8;        // a limited check lists its pairs when at most 1 sector in this many changed
constexpr int OVERLAP_FEW_PAIRS = 8 * MAX_SECTORS;  // pairs it lists at most; more, and the sweep runs
constexpr int64_t SAMPLE_MIN_LENGTH = 4 * SAMPLE_OFFSET;  // shorter walls give no sample point
// Content keys: a salt per kind of evidence of an overlap, apart from the finding kinds.
constexpr uint64_t KEY_EVIDENCE_INSIDE = 0x100;
constexpr uint64_t KEY_EVIDENCE_CROSS = 0x101;

struct CheckSector {
    int32_t firstWall;
    int32_t numWalls;
};

struct CheckWall {
    double x;            // world units
    double z;
    int64_t fx;          // the same point in fixed units
    int64_t fz;
    int32_t nextPoint;
    int32_t nextWall;
    int32_t nextSector;
};

struct CheckSprite {
    double x;            // world units
    double z;
    int32_t sector;
};

// The records a check reads, as they stand: counts within the stores, every index unchecked.
struct CheckLevel {
    int32_t numSectors;
    int32_t numWalls;
    int32_t numSprites;
    int32_t startSector;
    double startX;       // world units
    double startZ;
    CheckSector sectors[MAX_SECTORS];
    CheckWall walls[MAX_WALLS];
    CheckSprite sprites[MAX_SPRITES];
    int32_t spriteSlot[MAX_SPRITES];  // index a sprite is reported by: file record or world slot
    size_t wallOffset;                // file offset of wall record 0 (file levels only)
    size_t spriteOffset;              // file offset of sprite record 0
};

struct FixedPoint {
    int64_t x;  // fixed units
    int64_t z;
};

struct WallPair {
    int32_t first;
    int32_t second;
};

// A sector as the shape tests see it: its walls' box and, per wall, a point just inside the
// sector beside the wall's middle.
struct ShapeSector {
    int usable;            // a sound range of at least three walls
    FixedPoint low, high;  // box around its walls, fixed units
    int bands;             // bands of its place index; 0 for none
    int bandFirst;         // its first entry in placeBandStart
};

struct MapCheckState {
    CheckLevel level;                         // the level being checked or repaired
    int32_t owner[MAX_WALLS];                 // first sector whose range holds each wall, or -1
    uint64_t signature[MAX_SECTORS];          // content of each sector's walls, independent of their order
    MapCheckFinding findings[MAPCHECK_MAX_FINDINGS];
    int evidenceFirst[MAPCHECK_MAX_FINDINGS];  // each finding's further keys in `evidence`
    int evidenceCount[MAPCHECK_MAX_FINDINGS];
    uint64_t evidence[MAPCHECK_MAX_KEYS];     // keys of overlaps' evidence
    int evidenceUsed;
    int count;                                // findings listed
    int dropped;                              // findings beyond the list
    // Shape tests
    ShapeSector shape[MAX_SECTORS];
    int32_t loopNext[MAX_WALLS];              // next wall along the loop within the sector, or -1
    int32_t loopPrev[MAX_WALLS];              // wall whose next wall is this one, or -1
    int sampleValid[MAX_WALLS];               // 1 when `sample` holds a point just inside the wall's sector
    FixedPoint sample[MAX_WALLS];
    int32_t order[MAX_WALLS];                 // walls or sectors sorted by the left of their box
    int64_t orderKey[MAX_WALLS];
    WallPair crossing[MAX_CROSSING_PAIRS];    // crossing walls of the sector being tested
    int32_t loopOf[MAX_WALLS];                // first wall of the stored loop holding each wall of a sound sector
    uint8_t crossedWall[MAX_WALLS];           // 1 for a wall found crossing another
    uint64_t pairEvidence[4 * MAX_WALLS];     // evidence of the sector pair being tested
    // Place index: for band b of a sector, its walls are placeWalls[placeBandStart[first + b] ..
    // placeBandStart[first + b + 1]).
    int32_t placeBandStart[MAX_WALLS / PLACE_WALLS_PER_BAND + MAX_SECTORS + 1];
    int32_t placeWalls[PLACE_MAX_ENTRIES];
    int32_t near[MAX_WALLS];                  // walls of one sector near another's box (Walls_Near)
    uint32_t nearStamp[MAX_WALLS];            // the Walls_Near run that last listed each wall
    uint32_t nearRun;
    unsigned char bytes[MAPFILE_MAX_BYTES];   // the file as read (and as repaired)
    size_t size;                              // bytes read
    MapFileLevel decoded;                     // the loader's decoding, for its verdict
    char error[MAPFILE_REASON_SIZE];          // why the last repair wrote nothing
    const uint8_t* sectorClasses;             // MapCheck_WorldChanged's classes; null checks every shape
    uint8_t samplesPlaced[MAX_SECTORS];       // 1 once Sector_SamplesPlace ran for the sector in this check
    int32_t sectorRank[MAX_SECTORS];          // each usable sector's place in the overlap sweep's order
    int32_t changedRanks[MAX_SECTORS];        // ranks of the sectors a limited check treats as changed
    WallPair fewPairs[OVERLAP_FEW_PAIRS];     // the sector pairs (by rank) a limited check tests
};

MapCheckState checkState;

const char* const KIND_NAMES[MAPCHECK_KIND_COUNT] = {
    "unreadable",   "refused",       "storage",       "dangling-link",  "one-way-link",  "partner-points",
    "next-sector",  "few-walls",     "sprite-sector", "sprite-outside", "start-sector",  "start-outside",
    "relinked",     "cleared",       "resectored",    "loop-crossing",  "sector-overlap", "start-elsewhere",
    "no-area",
};

const MapCheckSeverity KIND_SEVERITIES[MAPCHECK_KIND_COUNT] = {
    MAPCHECK_ERROR,   MAPCHECK_ERROR,   MAPCHECK_ERROR,   MAPCHECK_ERROR,   MAPCHECK_ERROR,   MAPCHECK_ERROR,
    MAPCHECK_ERROR,   MAPCHECK_WARNING, MAPCHECK_ERROR,   MAPCHECK_WARNING, MAPCHECK_ERROR,   MAPCHECK_WARNING,
    MAPCHECK_REPAIR,  MAPCHECK_REPAIR,  MAPCHECK_REPAIR,  MAPCHECK_ERROR,   MAPCHECK_WARNING, MAPCHECK_WARNING,
    MAPCHECK_WARNING,
};

const char* const RECORD_NAMES[MAPCHECK_RECORD_COUNT] = {"level", "sector", "wall", "sprite"};
const char* const SEVERITY_NAMES[MAPCHECK_SEVERITY_COUNT] = {"warning", "error", "repair"};

// ---- Content keys ----

uint64_t Key_Scramble(uint64_t v) {
    v += 0x9e3779b97f4a7c15ull;
    v = (v ^ (v >> 30)) * 0xbf58476d1ce4e5b9ull;
    v = (v ^ (v >> 27)) * 0x94d049bb133111ebull;
    return v ^ (v >> 31);
}

uint64_t Key_Mix(uint64_t key, uint64_t value) { return Key_Scramble(key ^ Key_Scramble(value)); }

uint64_t Key_Point(uint64_t key, int64_t x, int64_t z) {
    return Key_Mix(Key_Mix(key, static_cast<uint64_t>(x)), static_cast<uint64_t>(z));
}

uint64_t Key_Text(uint64_t key, const char* text) {
    for (const char* c = text; *c != '\0'; c++) key = Key_Mix(key, static_cast<unsigned char>(*c));
    return key;
}

__attribute__((format(printf, 5, 6))) void Finding_Add(int kind, int record, int index, uint64_t key,
                                                       const char* format, ...) {
    if (checkState.count < MAPCHECK_MAX_FINDINGS) {
        checkState.evidenceFirst[checkState.count] = 0;
        checkState.evidenceCount[checkState.count] = 0;
        MapCheckFinding* f = &checkState.findings[checkState.count++];
        f->kind = kind;
        f->record = record;
        f->index = index;
        f->severity = MapCheck_SeverityGet(kind);
        f->key = Key_Mix(key, static_cast<uint64_t>(kind));
        va_list args;
        va_start(args, format);
        std::vsnprintf(f->message, sizeof(f->message), format, args);
        va_end(args);
    } else {
        checkState.dropped++;
    }
}

void Findings_Clear() {
    checkState.count = 0;
    checkState.dropped = 0;
    checkState.evidenceUsed = 0;
}

__attribute__((format(printf, 1, 2))) void Error_Set(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(checkState.error, sizeof(checkState.error), format, args);
    va_end(args);
}

// ---- Reading a file ----

// Reads up to MAPFILE_MAX_BYTES of a regular file (more cannot belong to a level that fits the
// stores). Opened without blocking, so a FIFO or device is refused rather than waited on.
// 1 on success; 0 with the reason in `reason`.
int File_Read(const char* path, char* reason, size_t reasonSize) {
    int ok = 0;
    checkState.size = 0;
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        std::snprintf(reason, reasonSize, "the file cannot be opened: %s", std::strerror(errno));
    } else {
        struct stat info;
        if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            std::snprintf(reason, reasonSize, "the name is not a regular file");
        } else {
            ok = 1;
            int more = 1;
            while (ok && more && checkState.size < sizeof(checkState.bytes)) {
                ssize_t n = read(fd, checkState.bytes + checkState.size, sizeof(checkState.bytes) - checkState.size);
                if (n > 0) {
                    checkState.size += static_cast<size_t>(n);
                } else if (n == 0) {
                    more = 0;
                } else if (errno != EINTR) {
                    std::snprintf(reason, reasonSize, "reading the file failed: %s", std::strerror(errno));
                    ok = 0;
                }
            }
        }
        close(fd);
    }
    return ok;
}

// Reads a plain level name through the named-file service, as the loader does: up to
// MAPFILE_MAX_BYTES of the loose file or archive member. 1 on success.
int Named_Read(const char* name, char* reason, size_t reasonSize) {
    int ok = 0;
    checkState.size = 0;
    const int slot = GRPFile_FileOpen(name);
    if (slot < 0) {
        std::snprintf(reason, reasonSize, "%s was found neither on disk nor in the archive", name);
    } else {
        const int length = GRPFile_FileSizeGet(slot);
        if (length < 0) {
            std::snprintf(reason, reasonSize, "the size of %s cannot be read", name);
        } else {
            const size_t want = static_cast<size_t>(length) < sizeof(checkState.bytes) ? static_cast<size_t>(length)
                                                                                       : sizeof(checkState.bytes);
            // A short read leaves zeros, as the loader's does.
            std::memset(checkState.bytes, 0, want);
            GRPFile_FileRead(slot, checkState.bytes, static_cast<int>(want));
            checkState.size = want;
            ok = 1;
        }
        GRPFile_FileClose(slot);
    }
    return ok;
}

// Reads a record count that must fit its store and the bytes left for its records and the
// `trailer` bytes that must follow them.
int Count_Read(Reader* r, int capacity, size_t recordBytes, size_t trailer, int32_t* count) {
    int16_t value = 0;
    int ok = Reader_I16(r, &value) && value >= 0 && value <= capacity &&
             Reader_RemainingGet(r) >= recordBytes * static_cast<size_t>(value) + trailer;
    *count = ok ? value : 0;
    return ok;
}

// The fields the checks read, from the file bytes through the bounded reader. 1 when every
// record the counts name is in the file.
int Level_FromBytes(CheckLevel* level) {
    Reader r = Reader_Make(checkState.bytes, checkState.size);
    int32_t startX = 0;
    int32_t startY = 0;
    int16_t startSector = 0;
    int ok = Reader_Skip(&r, 4) && Reader_I32(&r, &startX) && Reader_I32(&r, &startY) && Reader_Skip(&r, 6) &&
             Reader_I16(&r, &startSector);
    level->startX = startX / MAP_UNITS_HORIZONTAL;
    level->startZ = startY / MAP_UNITS_HORIZONTAL;
    level->startSector = startSector;
    ok = ok && Count_Read(&r, MAX_SECTORS, MAPFILE_SECTOR_BYTES, 2, &level->numSectors);
    for (int32_t i = 0; ok && i < level->numSectors; i++) {
        int16_t first = 0;
        int16_t count = 0;
        Reader_I16(&r, &first);
        Reader_I16(&r, &count);
        Reader_Skip(&r, MAPFILE_SECTOR_BYTES - SECTOR_WALLS_OFFSET);
        level->sectors[i] = {first, count};
    }
    ok = ok && Count_Read(&r, MAX_WALLS, MAPFILE_WALL_BYTES, 2, &level->numWalls);
    level->wallOffset = Reader_PositionGet(&r);
    for (int32_t i = 0; ok && i < level->numWalls; i++) {
        int32_t x = 0;
        int32_t y = 0;
        int16_t nextPoint = 0;
        int16_t nextWall = 0;
        int16_t nextSector = 0;
        Reader_I32(&r, &x);
        Reader_I32(&r, &y);
        Reader_I16(&r, &nextPoint);
        Reader_I16(&r, &nextWall);
        Reader_I16(&r, &nextSector);
        Reader_Skip(&r, MAPFILE_WALL_BYTES - WALL_LINKS_OFFSET);
        level->walls[i] = {x / MAP_UNITS_HORIZONTAL,
                           y / MAP_UNITS_HORIZONTAL,
                           static_cast<int64_t>(x) * static_cast<int64_t>(FIXED_PER_WORLD / MAP_UNITS_HORIZONTAL),
                           static_cast<int64_t>(y) * static_cast<int64_t>(FIXED_PER_WORLD / MAP_UNITS_HORIZONTAL),
                           nextPoint,
                           nextWall,
                           nextSector};
    }
    ok = ok && Count_Read(&r, MAX_SPRITES, MAPFILE_SPRITE_BYTES, 0, &level->numSprites);
    level->spriteOffset = Reader_PositionGet(&r);
    for (int32_t i = 0; ok && i < level->numSprites; i++) {
        int32_t x = 0;
        int32_t y = 0;
        int16_t sector = 0;
        Reader_I32(&r, &x);
        Reader_I32(&r, &y);
        Reader_Skip(&r, SPRITE_SECTOR_OFFSET - SPRITE_POSITION_OFFSET);
        Reader_I16(&r, &sector);
        Reader_Skip(&r, MAPFILE_SPRITE_BYTES - SPRITE_SECTOR_OFFSET - 2);
        level->sprites[i] = {x / MAP_UNITS_HORIZONTAL, y / MAP_UNITS_HORIZONTAL, sector};
        level->spriteSlot[i] = i;
    }
    ok = ok && Reader_Ok(&r);
    if (!ok) {
        level->numSectors = 0;
        level->numWalls = 0;
        level->numSprites = 0;
    }
    return ok;
}

// Reads and decodes the file into checkState.level, listing an unreadable file or the loader's
// refusal; `named` reads a plain name as the loader does. 1 when the records could be read (a
// refused file may still have readable records).
int Level_Load(const char* path, bool named = false) {
    int ok = 0;
    char reason[MAPFILE_REASON_SIZE] = "";
    if (path == nullptr || path[0] == '\0') {
        Finding_Add(MAPCHECK_UNREADABLE, MAPCHECK_RECORD_LEVEL, -1, 0, "no file name given");
    } else if (!(named && std::strchr(path, '/') == nullptr ? Named_Read(path, reason, sizeof(reason))
                                                            : File_Read(path, reason, sizeof(reason)))) {
        Finding_Add(MAPCHECK_UNREADABLE, MAPCHECK_RECORD_LEVEL, -1, Key_Text(0, reason), "%s", reason);
    } else {
        if (!MAPFile_LevelDecode(checkState.bytes, checkState.size, &checkState.decoded, reason, sizeof(reason))) {
            Finding_Add(MAPCHECK_REFUSED, MAPCHECK_RECORD_LEVEL, -1, Key_Text(0, reason), "%s", reason);
        }
        ok = Level_FromBytes(&checkState.level);
        // A file the loader takes always has readable records; should one not, it is named
        // unreadable rather than checked.
        if (!ok && checkState.count == 0) {
            Finding_Add(MAPCHECK_UNREADABLE, MAPCHECK_RECORD_LEVEL, -1, checkState.size, "the file's records do not fit its %zu bytes",
                        checkState.size);
        }
    }
    return ok;
}

// A world coordinate in fixed units, rounded, and clamped where no file could hold it.
int64_t Fixed_FromWorld(double v) {
    double fixed = v * FIXED_PER_WORLD;
    if (!(fixed > -FIXED_LIMIT)) fixed = -FIXED_LIMIT;  // NaN included
    if (fixed > FIXED_LIMIT) fixed = FIXED_LIMIT;
    return std::llround(fixed);
}

// The level in memory as the checks read it; every sprite slot in use, by slot.
void Level_FromWorld(CheckLevel* level) {
    int32_t sectors = Sector_NumSectorsGet();
    int32_t walls = Wall_NumWallsGet();
    level->numSectors = sectors < 0 ? 0 : (sectors > MAX_SECTORS ? MAX_SECTORS : sectors);
    level->numWalls = walls < 0 ? 0 : (walls > MAX_WALLS ? MAX_WALLS : walls);
    for (int32_t i = 0; i < level->numSectors; i++) {
        const Sector* s = Sector_PointerGet(i);
        level->sectors[i] = {s->firstWall, s->numWalls};
    }
    for (int32_t i = 0; i < level->numWalls; i++) {
        const Wall* w = Wall_PointerGet(i);
        level->walls[i] = {w->pointX,           w->pointZ,    Fixed_FromWorld(w->pointX), Fixed_FromWorld(w->pointZ),
                           w->nextPoint,        w->nextWall,  w->nextSector};
    }
    level->numSprites = 0;
    for (int32_t i = 0; i < MAX_SPRITES; i++) {
        const int32_t sector = Sprite_SectorGet(i);
        if (sector != FREE_SPRITE_SECTOR) {
            const Vector* pos = Sprite_PosGet(i);
            level->sprites[level->numSprites] = {pos->x, pos->z, sector};
            level->spriteSlot[level->numSprites] = i;
            level->numSprites++;
        }
    }
    Vector start;
    Position_StartPosGet(&start);
    level->startX = start.x;
    level->startZ = start.z;
    level->startSector = Sector_StartSectorGet();
    level->wallOffset = 0;
    level->spriteOffset = 0;
}

// ---- Geometry on the copies ----

bool Wall_Valid(const CheckLevel* level, int32_t wall) { return wall >= 0 && wall < level->numWalls; }
bool Sector_Valid(const CheckLevel* level, int32_t sector) { return sector >= 0 && sector < level->numSectors; }

// The wall range of a sector clipped to the level's walls.
void Range_Clip(const CheckLevel* level, const CheckSector* s, int32_t* begin, int32_t* end) {
    const int64_t stop = static_cast<int64_t>(s->firstWall) + s->numWalls;
    *begin = s->firstWall < 0 ? 0 : s->firstWall;
    *end = static_cast<int32_t>(stop < level->numWalls ? (stop < 0 ? 0 : stop) : level->numWalls);
}

// Even-odd rule with a ray towards +x over the half-open z range of each edge: the library's
// sector location test, so a point is inside exactly where the program would place it.
bool Sector_Inside(const CheckLevel* level, double x, double z, int32_t sector) {
    int crossings = 0;
    int32_t begin = 0;
    int32_t end = 0;
    Range_Clip(level, &level->sectors[sector], &begin, &end);
    for (int32_t i = begin; i < end; i++) {
        const CheckWall* a = &level->walls[i];
        if (Wall_Valid(level, a->nextPoint)) {
            const CheckWall* b = &level->walls[a->nextPoint];
            const double zLow = a->z < b->z ? a->z : b->z;
            const double zHigh = a->z < b->z ? b->z : a->z;
            const double xHigh = a->x < b->x ? b->x : a->x;
            if (zLow < z && z <= zHigh && x <= xHigh) {
                if (a->x == b->x || a->x + (b->x - a->x) * (z - a->z) / (b->z - a->z) >= x) crossings++;
            }
        }
    }
    return (crossings & 1) != 0;
}

// The sector holding a point, searched as the library re-sectors: the guess, its neighbours
// through its walls' next sectors, then every sector from the highest down; -1 for none.
int32_t Sector_Find(const CheckLevel* level, double x, double z, int32_t guess) {
    int32_t found = -1;
    if (Sector_Valid(level, guess)) {
        if (Sector_Inside(level, x, z, guess)) {
            found = guess;
        }
        int32_t begin = 0;
        int32_t end = 0;
        Range_Clip(level, &level->sectors[guess], &begin, &end);
        for (int32_t i = begin; i < end && found < 0; i++) {
            const int32_t neighbour = level->walls[i].nextSector;
            if (Sector_Valid(level, neighbour) && Sector_Inside(level, x, z, neighbour)) found = neighbour;
        }
    }
    for (int32_t s = level->numSectors - 1; s >= 0 && found < 0; s--) {
        if (Sector_Inside(level, x, z, s)) found = s;
    }
    return found;
}

// ---- The sprite-sector rule on the copies ----
// The library's one rule (world/spriterule.h), asked of the copies so that a file is judged
// without loading it: the same inside test, the same tolerance and the same search.

// Distance (world units) from x, z to the nearest wall of the sector; infinite when it has none.
double Copies_WallDistance(const void* user, int sector, double x, double z) {
    const CheckLevel* level = static_cast<const CheckLevel*>(user);
    int32_t begin = 0;
    int32_t end = 0;
    Range_Clip(level, &level->sectors[sector], &begin, &end);
    double best = HUGE_VAL;
    for (int32_t i = begin; i < end; i++) {
        const CheckWall* a = &level->walls[i];
        if (!Wall_Valid(level, a->nextPoint)) continue;
        const CheckWall* b = &level->walls[a->nextPoint];
        best = std::min(best, SpriteRule_SegmentDistance(a->x, a->z, b->x, b->z, x, z));
    }
    return best;
}

int Copies_SectorCount(const void* user) { return static_cast<const CheckLevel*>(user)->numSectors; }
int Copies_Inside(const void* user, int sector, double x, double z) {
    return Sector_Inside(static_cast<const CheckLevel*>(user), x, z, sector) ? 1 : 0;
}
int Copies_Find(const void* user, double x, double z, int from) {
    return Sector_Find(static_cast<const CheckLevel*>(user), x, z, from);
}

SpriteRuleLevel Copies_RuleLevel(const CheckLevel* level) {
    return {level, Copies_SectorCount, Copies_Inside, Copies_WallDistance, Copies_Find};
}

// 1 when a sprite at x, z stays in `sector` by the rule.
bool Sprite_Kept(const CheckLevel* level, int32_t sector, double x, double z) {
    const SpriteRuleLevel rule = Copies_RuleLevel(level);
    return SpriteRule_Keeps(&rule, sector, x, z) != 0;
}

// The sector the rule files a sprite at x, z under, or -1. `inside` says whether the sector
// found holds the point (rather than standing within the tolerance of it).
int32_t Sprite_Filed(const CheckLevel* level, int32_t stored, double x, double z, int* inside) {
    const SpriteRuleLevel rule = Copies_RuleLevel(level);
    const int32_t result = SpriteRule_Filed(&rule, stored, x, z);
    *inside = result >= 0 && Sector_Inside(level, x, z, result) ? 1 : 0;
    return result;
}

bool Point_Same(const CheckWall* a, const CheckWall* b) { return a->x == b->x && a->z == b->z; }

// 1 when wall b runs from a's next point to a's point.
bool Wall_RunsBack(const CheckLevel* level, int32_t a, int32_t b) {
    const CheckWall* wa = &level->walls[a];
    const CheckWall* wb = &level->walls[b];
    return Wall_Valid(level, wa->nextPoint) && Wall_Valid(level, wb->nextPoint) &&
           Point_Same(wb, &level->walls[wa->nextPoint]) && Point_Same(&level->walls[wb->nextPoint], wa);
}

void Owners_Find(const CheckLevel* level) {
    for (int32_t j = 0; j < level->numWalls; j++) checkState.owner[j] = -1;
    for (int32_t s = 0; s < level->numSectors; s++) {
        int32_t begin = 0;
        int32_t end = 0;
        Range_Clip(level, &level->sectors[s], &begin, &end);
        for (int32_t j = begin; j < end; j++) {
            if (checkState.owner[j] < 0) checkState.owner[j] = s;
        }
    }
}

// Each sector's content: the sum of its walls' keys, so it does not depend on their order or on
// where the sector's range lies.
void Signatures_Build(const CheckLevel* level) {
    for (int32_t s = 0; s < level->numSectors; s++) {
        int32_t begin = 0;
        int32_t end = 0;
        Range_Clip(level, &level->sectors[s], &begin, &end);
        uint64_t sum = Key_Mix(0, static_cast<uint64_t>(level->sectors[s].numWalls));
        for (int32_t i = begin; i < end; i++) sum += Key_Point(0, level->walls[i].fx, level->walls[i].fz);
        checkState.signature[s] = sum;
    }
}

// What a wall is: its two points and its partner's, and the numbers of links that name no record
// of the level. A sector is not named by its content here, so that editing the sector a link
// names elsewhere does not make the wall's finding look new.
uint64_t Key_Wall(const CheckLevel* level, int32_t wall) {
    const CheckWall* w = &level->walls[wall];
    uint64_t key = Key_Point(1, w->fx, w->fz);
    key = Wall_Valid(level, w->nextPoint) ? Key_Point(key, level->walls[w->nextPoint].fx, level->walls[w->nextPoint].fz)
                                          : Key_Mix(key, static_cast<uint64_t>(w->nextPoint));
    key = Wall_Valid(level, w->nextWall) ? Key_Point(key, level->walls[w->nextWall].fx, level->walls[w->nextWall].fz)
                                         : Key_Mix(key, static_cast<uint64_t>(w->nextWall));
    return Key_Mix(key, Sector_Valid(level, w->nextSector) ? 1 : static_cast<uint64_t>(w->nextSector) << 1);
}

uint64_t Key_Sector(const CheckLevel* level, int32_t sector) {
    return Key_Mix(Key_Mix(2, checkState.signature[sector]), static_cast<uint64_t>(level->sectors[sector].numWalls));
}

// A sprite by its position, and its sector's number only when that is no sector of the level.
uint64_t Key_Sprite(const CheckLevel* level, int32_t j) {
    const CheckSprite* p = &level->sprites[j];
    const uint64_t key = Key_Point(3, Fixed_FromWorld(p->x), Fixed_FromWorld(p->z));
    return Key_Mix(key, Sector_Valid(level, p->sector) ? 1 : static_cast<uint64_t>(p->sector) << 1);
}

uint64_t Key_Start(const CheckLevel* level) {
    const uint64_t key = Key_Point(4, Fixed_FromWorld(level->startX), Fixed_FromWorld(level->startZ));
    return Key_Mix(key, Sector_Valid(level, level->startSector) ? 1 : static_cast<uint64_t>(level->startSector) << 1);
}

// The link fault of an owned wall: a MapCheckKind, or -1 when its links are sound. A wall whose
// partner runs elsewhere is tested for the partner's points before its sector.
int Link_Fault(const CheckLevel* level, int32_t a) {
    int fault = -1;
    const CheckWall* w = &level->walls[a];
    const int32_t b = w->nextWall;
    if (b == -1 && w->nextSector == -1) {
        fault = -1;
    } else if (b == -1 || w->nextSector == -1 || !Wall_Valid(level, b) || b == a || checkState.owner[b] < 0 ||
               !Sector_Valid(level, w->nextSector)) {
        fault = MAPCHECK_DANGLING_LINK;
    } else if (level->walls[b].nextWall != a) {
        fault = MAPCHECK_ONE_WAY_LINK;
    } else if (!Wall_RunsBack(level, a, b)) {
        fault = MAPCHECK_PARTNER_POINTS;
    } else if (w->nextSector != checkState.owner[b]) {
        fault = MAPCHECK_NEXT_SECTOR;
    }
    return fault;
}

// ---- Checks ----

// Sector sizes and ranges: each sector starts where the walls of the sectors before it end, and
// every wall belongs to a sector. One finding per gap or overlap, not one per later sector: the
// expected start only grows.
void Check_Sectors(const CheckLevel* level) {
    int32_t expected = 0;
    for (int32_t s = 0; s < level->numSectors; s++) {
        const CheckSector* sector = &level->sectors[s];
        const int32_t first = sector->firstWall;
        const int32_t count = sector->numWalls;
        if (count < MIN_SECTOR_WALLS) {
            Finding_Add(MAPCHECK_FEW_WALLS, MAPCHECK_RECORD_SECTOR, s, Key_Sector(level, s), "sector %d has %d wall%s; a sector needs at least %d",
                        s, count, count == 1 ? "" : "s", MIN_SECTOR_WALLS);
        }
        if (count > 0) {
            if (first < 0 || first > level->numWalls - count) {
                Finding_Add(MAPCHECK_STORAGE, MAPCHECK_RECORD_SECTOR, s, Key_Sector(level, s),
                            "sector %d: walls %d .. %d are not walls of the level (it has %d)", s, first,
                            first + count - 1, level->numWalls);
            } else {
                if (first != expected) {
                    Finding_Add(MAPCHECK_STORAGE, MAPCHECK_RECORD_SECTOR, s, Key_Sector(level, s),
                                "sector %d starts at wall %d, not at wall %d where the sectors before it end", s, first,
                                expected);
                }
                if (first + count > expected) expected = first + count;
            }
        }
    }
    if (expected < level->numWalls) {
        if (expected == level->numWalls - 1) {
            Finding_Add(MAPCHECK_STORAGE, MAPCHECK_RECORD_WALL, expected, Key_Wall(level, expected), "wall %d belongs to no sector", expected);
        } else {
            Finding_Add(MAPCHECK_STORAGE, MAPCHECK_RECORD_WALL, expected, Key_Wall(level, expected),
                        "wall %d and the walls after it up to %d belong to no sector", expected, level->numWalls - 1);
        }
    }
}

// Loops: within a sector each wall's next point is the next wall, except the last wall of a
// loop, which names the loop's first wall; the sector's last wall closes a loop. A wall shared
// by overlapping ranges is checked with its first sector only.
void Check_Loops(const CheckLevel* level) {
    for (int32_t s = 0; s < level->numSectors; s++) {
        const CheckSector* sector = &level->sectors[s];
        if (sector->numWalls > 0 && sector->firstWall >= 0 && sector->firstWall <= level->numWalls - sector->numWalls) {
            const int32_t end = sector->firstWall + sector->numWalls;
            int32_t loopStart = sector->firstWall;
            for (int32_t i = sector->firstWall; i < end; i++) {
                const int32_t next = level->walls[i].nextPoint;
                if (next == loopStart) {
                    loopStart = i + 1;
                } else if ((next != i + 1 || i + 1 == end) && checkState.owner[i] == s) {
                    Finding_Add(MAPCHECK_STORAGE, MAPCHECK_RECORD_WALL, i, Key_Wall(level, i),
                                "wall %d of sector %d has next point %d; its loop starts at wall %d", i, s, next,
                                loopStart);
                }
            }
        }
    }
}

// Links of every wall that belongs to a sector. Partners whose points differ are one fault of
// the pair, named once by the lower wall.
void Check_Links(const CheckLevel* level) {
    for (int32_t a = 0; a < level->numWalls; a++) {
        if (checkState.owner[a] < 0) continue;
        const CheckWall* w = &level->walls[a];
        const int32_t b = w->nextWall;
        switch (Link_Fault(level, a)) {
            case MAPCHECK_DANGLING_LINK:
                if (b == -1 || w->nextSector == -1) {
                    Finding_Add(MAPCHECK_DANGLING_LINK, MAPCHECK_RECORD_WALL, a, Key_Wall(level, a),
                                "wall %d has next wall %d but next sector %d; both are set or both are -1", a, b,
                                w->nextSector);
                } else if (!Wall_Valid(level, b)) {
                    Finding_Add(MAPCHECK_DANGLING_LINK, MAPCHECK_RECORD_WALL, a, Key_Wall(level, a),
                                "wall %d: next wall %d is not a wall of the level (it has %d)", a, b, level->numWalls);
                } else if (b == a) {
                    Finding_Add(MAPCHECK_DANGLING_LINK, MAPCHECK_RECORD_WALL, a, Key_Wall(level, a), "wall %d names itself as its next wall",
                                a);
                } else if (checkState.owner[b] < 0) {
                    Finding_Add(MAPCHECK_DANGLING_LINK, MAPCHECK_RECORD_WALL, a, Key_Wall(level, a),
                                "wall %d: next wall %d belongs to no sector", a, b);
                } else {
                    Finding_Add(MAPCHECK_DANGLING_LINK, MAPCHECK_RECORD_WALL, a, Key_Wall(level, a),
                                "wall %d: next sector %d is not a sector of the level (it has %d)", a, w->nextSector,
                                level->numSectors);
                }
                break;
            case MAPCHECK_ONE_WAY_LINK:
                if (level->walls[b].nextWall == -1) {
                    Finding_Add(MAPCHECK_ONE_WAY_LINK, MAPCHECK_RECORD_WALL, a, Key_Wall(level, a),
                                "wall %d names wall %d as its partner, but wall %d is one-sided", a, b, b);
                } else {
                    Finding_Add(MAPCHECK_ONE_WAY_LINK, MAPCHECK_RECORD_WALL, a, Key_Wall(level, a),
                                "wall %d names wall %d as its partner, but wall %d names wall %d", a, b, b,
                                level->walls[b].nextWall);
                }
                break;
            case MAPCHECK_PARTNER_POINTS:
                if (a < b || Link_Fault(level, b) != MAPCHECK_PARTNER_POINTS) {
                    Finding_Add(MAPCHECK_PARTNER_POINTS, MAPCHECK_RECORD_WALL, a, Key_Wall(level, a),
                                "wall %d and wall %d are partners but do not run between the same two points", a, b);
                }
                break;
            case MAPCHECK_NEXT_SECTOR:
                Finding_Add(MAPCHECK_NEXT_SECTOR, MAPCHECK_RECORD_WALL, a, Key_Wall(level, a),
                            "wall %d has next sector %d, but its partner wall %d is in sector %d", a, w->nextSector, b,
                            checkState.owner[b]);
                break;
            default:
                break;
        }
    }
}

// Sprites judged by the sprite-sector rule: a sprite inside its sector, or within the
// tolerance of one of its walls, is in its sector.
void Check_Sprites(const CheckLevel* level) {
    for (int32_t j = 0; j < level->numSprites; j++) {
        const CheckSprite* p = &level->sprites[j];
        const int32_t slot = level->spriteSlot[j];
        const bool valid = Sector_Valid(level, p->sector);
        if (!Sprite_Kept(level, p->sector, p->x, p->z)) {
            int inside = 0;
            const int32_t filed = Sprite_Filed(level, p->sector, p->x, p->z, &inside);
            char where[64];
            if (filed < 0) {
                std::snprintf(where, sizeof(where), "it lies in no sector");
            } else if (inside) {
                std::snprintf(where, sizeof(where), "it lies in sector %d", filed);
            } else {
                std::snprintf(where, sizeof(where), "it stands by a wall of sector %d", filed);
            }
            if (!valid) {
                Finding_Add(MAPCHECK_SPRITE_SECTOR, MAPCHECK_RECORD_SPRITE, slot, Key_Sprite(level, j),
                            "sprite %d names sector %d, but the level has %d sectors; %s", slot, p->sector,
                            level->numSectors, where);
            } else {
                Finding_Add(MAPCHECK_SPRITE_OUTSIDE, MAPCHECK_RECORD_SPRITE, slot, Key_Sprite(level, j),
                            "sprite %d at (%g, %g) lies outside its sector %d; %s", slot, p->x, p->z, p->sector, where);
            }
        }
    }
}

// The start: a level with sectors starts inside one, and its start sector is the one holding it.
void Check_Start(const CheckLevel* level) {
    if (level->numSectors > 0) {
        const int32_t start = level->startSector;
        const bool valid = Sector_Valid(level, start);
        const int32_t holder = Sector_Find(level, level->startX, level->startZ, valid ? start : -1);
        if (!valid) {
            Finding_Add(MAPCHECK_START_SECTOR, MAPCHECK_RECORD_LEVEL, -1, Key_Start(level),
                        "start sector %d is not a sector of the level (it has %d)", start, level->numSectors);
        } else if (holder >= 0 && holder != start) {
            Finding_Add(MAPCHECK_START_ELSEWHERE, MAPCHECK_RECORD_LEVEL, -1, Key_Start(level),
                        "the start position lies in sector %d, not in its start sector %d", holder, start);
        }
        if (holder < 0) {
            Finding_Add(MAPCHECK_START_OUTSIDE, MAPCHECK_RECORD_LEVEL, -1, Key_Start(level),
                        "the start position (%g, %g) lies outside every sector", level->startX, level->startZ);
        }
    }
}

// ---- Shapes: crossing loops and overlapping sectors ----

FixedPoint Point_Fixed(const CheckLevel* level, int32_t wall) { return {level->walls[wall].fx, level->walls[wall].fz}; }

bool Fixed_Same(FixedPoint a, FixedPoint b) { return a.x == b.x && a.z == b.z; }

FixedPoint Fixed_Minus(FixedPoint a, FixedPoint b) { return {a.x - b.x, a.z - b.z}; }

__int128 Fixed_Cross(FixedPoint u, FixedPoint v) {
    return static_cast<__int128>(u.x) * v.z - static_cast<__int128>(u.z) * v.x;
}

// Which side of the line from a to b the point p lies on: 1, -1, or 0 on the line; exact.
int Fixed_Orient(FixedPoint a, FixedPoint b, FixedPoint p) {
    const __int128 c = Fixed_Cross(Fixed_Minus(b, a), Fixed_Minus(p, a));
    return c > 0 ? 1 : (c < 0 ? -1 : 0);
}

// 1 when p lies on the segment from a to b, ends included.
bool Fixed_OnSegment(FixedPoint p, FixedPoint a, FixedPoint b) {
    return Fixed_Orient(a, b, p) == 0 && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
           std::min(a.z, b.z) <= p.z && p.z <= std::max(a.z, b.z);
}

// Directions ordered by their angle from +x, exactly: the half-plane first, then the turn.
int Direction_Half(FixedPoint v) { return (v.z < 0 || (v.z == 0 && v.x < 0)) ? 1 : 0; }

bool Direction_Before(FixedPoint a, FixedPoint b) {
    const int ha = Direction_Half(a);
    const int hb = Direction_Half(b);
    return ha != hb ? ha < hb : Fixed_Cross(a, b) > 0;
}

bool Direction_Same(FixedPoint a, FixedPoint b) {
    return Direction_Half(a) == Direction_Half(b) && Fixed_Cross(a, b) == 0;
}

// 1 when direction v lies strictly inside the turn from a round to b.
bool Direction_Between(FixedPoint a, FixedPoint b, FixedPoint v) {
    return Direction_Before(a, b) ? (Direction_Before(a, v) && Direction_Before(v, b))
                                  : (Direction_Before(a, v) || Direction_Before(v, b));
}

// How a loop passes through a point: the directions back to where it came from and on to
// where it goes.
struct Passage {
    FixedPoint back;
    FixedPoint on;
};

// The passage of wall w's loop through x, a point of the wall other than its end: at the wall's
// start the loop arrives along the wall before it.
// Walls of no length before it are passed over, so that both directions are directions.
Passage Passage_At(const CheckLevel* level, int32_t w, FixedPoint x) {
    const FixedPoint start = Point_Fixed(level, w);
    const FixedPoint end = Point_Fixed(level, checkState.loopNext[w]);
    FixedPoint from = start;
    int32_t before = w;
    for (int32_t steps = 0; Fixed_Same(from, x) && steps < level->numWalls; steps++) {
        before = checkState.loopPrev[before];
        if (before < 0) break;
        from = Point_Fixed(level, before);
    }
    return {Fixed_Minus(from, x), Fixed_Minus(end, x)};
}

// Two passages through one point cross when one has a direction on each side of the other.
// Passages sharing a direction run along each other there: that is a touch, not a crossing.
bool Passages_Cross(Passage a, Passage b) {
    const FixedPoint none = {0, 0};
    const bool shared = Fixed_Same(a.back, none) || Fixed_Same(a.on, none) || Fixed_Same(b.back, none) ||
                        Fixed_Same(b.on, none) || Direction_Same(a.back, a.on) || Direction_Same(b.back, b.on) ||
                        Direction_Same(a.back, b.back) || Direction_Same(a.back, b.on) ||
                        Direction_Same(a.on, b.back) || Direction_Same(a.on, b.on);
    return !shared && Direction_Between(a.back, a.on, b.back) != Direction_Between(a.back, a.on, b.on);
}

// 1 when the segments cross at a point inside both, exactly.
bool Segments_CrossProperly(FixedPoint a, FixedPoint b, FixedPoint c, FixedPoint d) {
    return Fixed_Orient(a, b, c) * Fixed_Orient(a, b, d) < 0 && Fixed_Orient(c, d, a) * Fixed_Orient(c, d, b) < 0;
}

// 1 when walls i and j of one sector's loops cross: inside both, or where the start of one lies
// on the other and the loops pass through each other there (not where they only touch).
bool Walls_Cross(const CheckLevel* level, int32_t i, int32_t j) {
    const FixedPoint pi = Point_Fixed(level, i);
    const FixedPoint qi = Point_Fixed(level, checkState.loopNext[i]);
    const FixedPoint pj = Point_Fixed(level, j);
    const FixedPoint qj = Point_Fixed(level, checkState.loopNext[j]);
    bool cross = Segments_CrossProperly(pi, qi, pj, qj);
    if (!cross && !Fixed_Same(pj, qi) && Fixed_OnSegment(pj, pi, qi)) {
        cross = Passages_Cross(Passage_At(level, i, pj), Passage_At(level, j, pj));
    }
    if (!cross && !Fixed_Same(pi, qj) && !Fixed_Same(pi, pj) && Fixed_OnSegment(pi, pj, qj)) {
        cross = Passages_Cross(Passage_At(level, j, pi), Passage_At(level, i, pi));
    }
    return cross;
}

// A wall's key for shapes: its two points, in either order.
uint64_t Key_Segment(const CheckLevel* level, int32_t wall) {
    FixedPoint a = Point_Fixed(level, wall);
    FixedPoint b = Point_Fixed(level, checkState.loopNext[wall]);
    if (b.x < a.x || (b.x == a.x && b.z < a.z)) std::swap(a, b);
    return Key_Point(Key_Point(5, a.x, a.z), b.x, b.z);
}

uint64_t Key_Pair(uint64_t salt, uint64_t a, uint64_t b) {
    return a < b ? Key_Mix(Key_Mix(salt, a), b) : Key_Mix(Key_Mix(salt, b), a);
}

// Loops within each sound sector: the next and previous wall along the loop, as stored; -1
// where a link leaves the sector. Sectors whose range is not sound, or of fewer than three
// walls, take no part in the shape tests.
void Shapes_Prepare(const CheckLevel* level) {
    for (int32_t i = 0; i < level->numWalls; i++) {
        checkState.loopNext[i] = -1;
        checkState.loopPrev[i] = -1;
        checkState.sampleValid[i] = 0;
    }
    for (int32_t s = 0; s < level->numSectors; s++) {
        const CheckSector* sector = &level->sectors[s];
        ShapeSector* shape = &checkState.shape[s];
        shape->usable = sector->numWalls >= MIN_SECTOR_WALLS && sector->firstWall >= 0 &&
                        sector->firstWall <= level->numWalls - sector->numWalls;
        const int32_t begin = sector->firstWall;
        const int32_t end = begin + sector->numWalls;
        for (int32_t i = begin; shape->usable && i < end; i++) {
            if (checkState.owner[i] != s) shape->usable = 0;
        }
        if (!shape->usable) continue;
        shape->low = shape->high = Point_Fixed(level, begin);
        int32_t loopStart = begin;
        for (int32_t i = begin; i < end; i++) {
            checkState.loopOf[i] = loopStart;
            checkState.crossedWall[i] = 0;
            if (level->walls[i].nextPoint == loopStart) loopStart = i + 1;
        }
        for (int32_t i = begin; i < end; i++) {
            const int32_t next = level->walls[i].nextPoint;
            if (next >= begin && next < end && next != i) {
                checkState.loopNext[i] = next;
                checkState.loopPrev[next] = i;
            }
            const FixedPoint p = Point_Fixed(level, i);
            shape->low = {std::min(shape->low.x, p.x), std::min(shape->low.z, p.z)};
            shape->high = {std::max(shape->high.x, p.x), std::max(shape->high.z, p.z)};
        }
    }
}

// A wall that takes part in the shape tests: on a loop both ways and of some length.
bool Wall_Shaped(const CheckLevel* level, int32_t w) {
    return checkState.loopNext[w] >= 0 && checkState.loopPrev[w] >= 0 &&
           !Fixed_Same(Point_Fixed(level, w), Point_Fixed(level, checkState.loopNext[w]));
}

// Sorts the indices in checkState.order[0 .. n) by checkState.orderKey of each.
void Order_Sort(int32_t n) {
    std::sort(checkState.order, checkState.order + n,
              [](int32_t a, int32_t b) { return checkState.orderKey[a] < checkState.orderKey[b]; });
}

// Loops crossing themselves or each other, within each sector: one finding per pair of walls
// that cross, named by the lower wall, in the order of the walls. Walls are swept by the left
// of their box, so only walls whose boxes meet are compared.
// Whether a crossing within sector s can be new (MapCheck_WorldChanged).
bool Shape_Changed(int32_t s) {
    return checkState.sectorClasses == nullptr || checkState.sectorClasses[s] == MAPCHECK_SECTOR_RESHAPED;
}

// Whether an overlap of sectors a and b can be new (MapCheck_WorldChanged).
bool Pair_Changed(int32_t a, int32_t b) {
    return Shape_Changed(a) || Shape_Changed(b) || checkState.sectorClasses[a] != checkState.sectorClasses[b];
}

void Check_Crossings(const CheckLevel* level) {
    for (int32_t s = 0; s < level->numSectors; s++) {
        if (!checkState.shape[s].usable || !Shape_Changed(s)) continue;
        const int32_t begin = level->sectors[s].firstWall;
        const int32_t end = begin + level->sectors[s].numWalls;
        int32_t n = 0;
        for (int32_t i = begin; i < end; i++) {
            if (Wall_Shaped(level, i)) {
                checkState.order[n++] = i;
                checkState.orderKey[i] = std::min(level->walls[i].fx, level->walls[checkState.loopNext[i]].fx);
            }
        }
        Order_Sort(n);
        int pairs = 0;
        for (int32_t a = 0; a < n; a++) {
            const int32_t i = checkState.order[a];
            const CheckWall* wi = &level->walls[i];
            const CheckWall* ni = &level->walls[checkState.loopNext[i]];
            const int64_t right = std::max(wi->fx, ni->fx);
            const int64_t low = std::min(wi->fz, ni->fz);
            const int64_t high = std::max(wi->fz, ni->fz);
            for (int32_t b = a + 1; b < n && checkState.orderKey[checkState.order[b]] <= right; b++) {
                const int32_t j = checkState.order[b];
                const CheckWall* wj = &level->walls[j];
                const CheckWall* nj = &level->walls[checkState.loopNext[j]];
                if (std::max(wj->fz, nj->fz) < low || std::min(wj->fz, nj->fz) > high) continue;
                if (Walls_Cross(level, i, j)) {
                    if (pairs < MAX_CROSSING_PAIRS) {
                        checkState.crossing[pairs++] = {std::min(i, j), std::max(i, j)};
                    } else {
                        checkState.dropped++;
                    }
                }
            }
        }
        std::sort(checkState.crossing, checkState.crossing + pairs, [](const WallPair& x, const WallPair& y) {
            return x.first != y.first ? x.first < y.first : x.second < y.second;
        });
        for (int k = 0; k < pairs; k++) {
            const int32_t i = checkState.crossing[k].first;
            const int32_t j = checkState.crossing[k].second;
            checkState.crossedWall[i] = checkState.crossedWall[j] = 1;
            Finding_Add(MAPCHECK_LOOP_CROSSING, MAPCHECK_RECORD_WALL, i,
                        Key_Pair(KEY_EVIDENCE_CROSS, Key_Segment(level, i), Key_Segment(level, j)),
                        "wall %d of sector %d crosses wall %d of the same sector", i, s, j);
        }
    }
}

// Loops of sound sectors that enclose no area: every point on one line (walls drawn back over
// themselves, or points pressed at one place). Sectors of fewer than three walls are named as
// such instead.
void Check_Areas(const CheckLevel* level) {
    for (int32_t s = 0; s < level->numSectors; s++) {
        if (!checkState.shape[s].usable) continue;
        const int32_t begin = level->sectors[s].firstWall;
        const int32_t end = begin + level->sectors[s].numWalls;
        int32_t loopStart = begin;
        for (int32_t i = begin; i < end; i++) {
            if (level->walls[i].nextPoint != loopStart && i + 1 != end) continue;
            // On one line: every point on the line through the loop's first point and the first
            // point apart from it (or all at one place).
            bool closed = i > loopStart;
            bool flat = true;
            uint64_t points = 0;
            const FixedPoint origin = Point_Fixed(level, loopStart);
            FixedPoint apart = origin;
            for (int32_t k = loopStart; closed && k <= i; k++) {
                const FixedPoint p = Point_Fixed(level, k);
                closed = checkState.loopNext[k] >= 0;
                points += Key_Point(6, p.x, p.z);
                if (Fixed_Same(apart, origin)) {
                    apart = p;
                } else if (Fixed_Orient(origin, apart, p) != 0) {
                    flat = false;
                }
            }
            if (closed && flat) {
                Finding_Add(MAPCHECK_NO_AREA, MAPCHECK_RECORD_WALL, loopStart, points,
                            "wall %d of sector %d starts a loop of %d walls that encloses no area", loopStart, s,
                            i - loopStart + 1);
            }
            loopStart = i + 1;
        }
    }
}

// The band of a sector's place index that holds z (inside the sector's z range), exactly.
int Band_Of(const ShapeSector* shape, int64_t z) {
    const __int128 span = static_cast<__int128>(shape->high.z) - shape->low.z + 1;
    return static_cast<int>((static_cast<__int128>(z) - shape->low.z) * shape->bands / span);
}

// Builds the place index of every sound sector of many walls, as long as the entries fit.
void PlaceIndex_Build(const CheckLevel* level) {
    int starts = 0;
    int entries = 0;
    for (int32_t s = 0; s < level->numSectors; s++) {
        ShapeSector* shape = &checkState.shape[s];
        shape->bands = 0;
        const int32_t walls = level->sectors[s].numWalls;
        if (!shape->usable || walls < PLACE_INDEX_MIN_WALLS) continue;
        const int bands = std::min(PLACE_MAX_BANDS, walls / PLACE_WALLS_PER_BAND);
        const int32_t begin = level->sectors[s].firstWall;
        const int32_t end = begin + walls;
        shape->bands = bands;
        // Count each band's walls, then place them.
        int needed = 0;
        for (int32_t i = begin; i < end; i++) {
            if (checkState.loopNext[i] < 0) continue;
            const int64_t z0 = level->walls[i].fz;
            const int64_t z1 = level->walls[checkState.loopNext[i]].fz;
            needed += Band_Of(shape, std::max(z0, z1)) - Band_Of(shape, std::min(z0, z1)) + 1;
        }
        if (entries + needed > PLACE_MAX_ENTRIES) {
            shape->bands = 0;
            continue;
        }
        shape->bandFirst = starts;
        int32_t* start = &checkState.placeBandStart[starts];
        int32_t cursor[PLACE_MAX_BANDS] = {};
        for (int32_t i = begin; i < end; i++) {
            if (checkState.loopNext[i] < 0) continue;
            const int64_t z0 = level->walls[i].fz;
            const int64_t z1 = level->walls[checkState.loopNext[i]].fz;
            for (int band = Band_Of(shape, std::min(z0, z1)); band <= Band_Of(shape, std::max(z0, z1)); band++) {
                cursor[band]++;
            }
        }
        start[0] = entries;
        for (int band = 0; band < bands; band++) {
            start[band + 1] = start[band] + cursor[band];
            cursor[band] = start[band];
        }
        for (int32_t i = begin; i < end; i++) {
            if (checkState.loopNext[i] < 0) continue;
            const int64_t z0 = level->walls[i].fz;
            const int64_t z1 = level->walls[checkState.loopNext[i]].fz;
            for (int band = Band_Of(shape, std::min(z0, z1)); band <= Band_Of(shape, std::max(z0, z1)); band++) {
                checkState.placeWalls[cursor[band]++] = i;
            }
        }
        entries += needed;
        starts += bands + 1;
    }
}

enum PointPlace { POINT_OUTSIDE = 0, POINT_INSIDE = 1, POINT_ON_EDGE = 2 };

// Where a point lies in a sound sector, by the even-odd rule over its loops, exactly; for a
// point inside, `bound` is the wall the ray towards +x leaves the sector through first.
PointPlace Sector_Place(const CheckLevel* level, int32_t s, FixedPoint p, int32_t* bound) {
    const ShapeSector* shape = &checkState.shape[s];
    *bound = -1;
    // Beyond the sector's z range no wall meets the point's ray, nor holds the point.
    if (p.z < shape->low.z || p.z > shape->high.z) return POINT_OUTSIDE;
    const int32_t* walls = nullptr;
    int32_t count = level->sectors[s].numWalls;
    int32_t first = level->sectors[s].firstWall;
    if (shape->bands > 0) {
        const int band = Band_Of(shape, p.z);
        const int32_t* start = &checkState.placeBandStart[shape->bandFirst];
        walls = &checkState.placeWalls[start[band]];
        count = start[band + 1] - start[band];
    }
    int crossings = 0;
    double nearest = 0.0;
    for (int32_t k = 0; k < count; k++) {
        const int32_t i = walls != nullptr ? walls[k] : first + k;
        if (checkState.loopNext[i] < 0) continue;
        const FixedPoint a = Point_Fixed(level, i);
        const FixedPoint b = Point_Fixed(level, checkState.loopNext[i]);
        if (Fixed_OnSegment(p, a, b)) return POINT_ON_EDGE;
        if ((a.z > p.z) != (b.z > p.z)) {
            const __int128 side = Fixed_Cross(Fixed_Minus(a, p), Fixed_Minus(b, a));
            if ((side > 0) == (b.z > a.z)) {
                crossings++;
                const double x = static_cast<double>(a.x) + static_cast<double>(p.z - a.z) *
                                                                static_cast<double>(b.x - a.x) /
                                                                static_cast<double>(b.z - a.z);
                if (*bound < 0 || x < nearest) {
                    nearest = x;
                    *bound = i;
                }
            }
        }
    }
    return (crossings & 1) != 0 ? POINT_INSIDE : POINT_OUTSIDE;
}

// The point beside wall w's middle, SAMPLE_OFFSET to its left (side 1) or right (side -1).
FixedPoint Wall_Beside(const CheckLevel* level, int32_t w, int side) {
    const FixedPoint a = Point_Fixed(level, w);
    const FixedPoint b = Point_Fixed(level, checkState.loopNext[w]);
    const double dx = static_cast<double>(b.x - a.x);
    const double dz = static_cast<double>(b.z - a.z);
    const double scale = side * static_cast<double>(SAMPLE_OFFSET) / std::sqrt(dx * dx + dz * dz);
    return {a.x + (b.x - a.x) / 2 + std::llround(-dz * scale), a.z + (b.z - a.z) / 2 + std::llround(dx * scale)};
}

bool Wall_LongEnough(const CheckLevel* level, int32_t w) {
    const FixedPoint d = Fixed_Minus(Point_Fixed(level, checkState.loopNext[w]), Point_Fixed(level, w));
    return static_cast<double>(d.x) * d.x + static_cast<double>(d.z) * d.z >=
           static_cast<double>(SAMPLE_MIN_LENGTH) * SAMPLE_MIN_LENGTH;
}

// The side of wall w (1 left, -1 right) where its sector lies beside its middle: where exactly
// one of the two sides is inside; 0 when neither or both are.
int Wall_SectorSide(const CheckLevel* level, int32_t s, int32_t w) {
    int32_t bound = -1;
    const PointPlace left = Sector_Place(level, s, Wall_Beside(level, w, 1), &bound);
    const PointPlace right = Sector_Place(level, s, Wall_Beside(level, w, -1), &bound);
    int side = 0;
    if (left == POINT_INSIDE && right == POINT_OUTSIDE) side = 1;
    if (right == POINT_INSIDE && left == POINT_OUTSIDE) side = -1;
    return side;
}

// 1 when the middle of wall w lies on another wall of its sector: walls drawn over one another,
// beside which the sector's side says nothing about the loop's direction.
bool Wall_Overlaid(const CheckLevel* level, int32_t s, int32_t w) {
    const ShapeSector* shape = &checkState.shape[s];
    const FixedPoint a = Point_Fixed(level, w);
    const FixedPoint b = Point_Fixed(level, checkState.loopNext[w]);
    const FixedPoint middle = {a.x + (b.x - a.x) / 2, a.z + (b.z - a.z) / 2};
    const int32_t* walls = nullptr;
    int32_t count = level->sectors[s].numWalls;
    const int32_t first = level->sectors[s].firstWall;
    if (shape->bands > 0) {
        const int32_t* start = &checkState.placeBandStart[shape->bandFirst];
        const int band = Band_Of(shape, middle.z);
        walls = &checkState.placeWalls[start[band]];
        count = start[band + 1] - start[band];
    }
    bool overlaid = false;
    for (int32_t k = 0; k < count && !overlaid; k++) {
        const int32_t i = walls != nullptr ? walls[k] : first + k;
        overlaid = i != w && checkState.loopNext[i] >= 0 &&
                   Fixed_OnSegment(middle, Point_Fixed(level, i), Point_Fixed(level, checkState.loopNext[i]));
    }
    return overlaid;
}

// A point just inside the sector beside each wall long enough to give one, on the side where
// the sector lies there. The side is found for each wall, not once per loop: where a loop folds
// back along itself or crosses itself, the sector changes sides along it.
//
// That change is also a crossing where no two walls cross at a point (a loop running along a
// wall, its own or another loop's, and leaving it on the other side): along a loop that crosses
// none, the sector lies on the same side, left or right, of every wall. Walls with the sector on
// neither side or both, and walls drawn over other walls, say nothing. Loops already found
// crossing are not named again.
void Sector_SamplesPlace(const CheckLevel* level, int32_t s) {
    checkState.samplesPlaced[s] = 1;
    const int32_t begin = level->sectors[s].firstWall;
    const int32_t end = begin + level->sectors[s].numWalls;
    int32_t loop = begin;
    int32_t sideWall[2] = {-1, -1};  // the first wall of the loop with the sector on its left, on its right
    bool crossed = false;
    uint64_t points = 0;
    for (int32_t k = begin; k < end; k++) {
        if (checkState.loopOf[k] != loop) {
            loop = checkState.loopOf[k];
            sideWall[0] = sideWall[1] = -1;
            crossed = false;
            points = 0;
        }
        crossed = crossed || checkState.crossedWall[k] != 0;
        points += Key_Point(7, level->walls[k].fx, level->walls[k].fz);
        if (Wall_Shaped(level, k) && Wall_LongEnough(level, k)) {
            const int side = Wall_SectorSide(level, s, k);
            if (side != 0) {
                checkState.sample[k] = Wall_Beside(level, k, side);
                checkState.sampleValid[k] = 1;
                int32_t* first = &sideWall[side > 0 ? 0 : 1];
                if (*first < 0 && !Wall_Overlaid(level, s, k)) *first = k;
            }
        }
        const bool loopEnds = k + 1 == end || checkState.loopOf[k + 1] != loop;
        if (loopEnds && !crossed && sideWall[0] >= 0 && sideWall[1] >= 0 && Shape_Changed(s)) {
            const int32_t at = std::max(sideWall[0], sideWall[1]);
            Finding_Add(MAPCHECK_LOOP_CROSSING, MAPCHECK_RECORD_WALL, at, points,
                        "wall %d of sector %d has the sector on the other side than wall %d of its loop: the "
                        "loop crosses over",
                        at, s, std::min(sideWall[0], sideWall[1]));
        }
    }
}

// The samples of every usable sector. A limited check (MapCheck_WorldChanged) places those of
// the sectors whose crossings it looks for, and the others' only when an overlap test needs them,
// unless sector ranges share walls (then the last sector's sample of a shared wall stands, as in
// the full check, only when they are placed in order).
void Samples_Place(const CheckLevel* level) {
    bool lazy = checkState.sectorClasses != nullptr;
    for (int32_t s = 0; s < level->numSectors && lazy; s++) {
        if (!checkState.shape[s].usable) continue;
        const int32_t begin = level->sectors[s].firstWall;
        const int32_t end = begin + level->sectors[s].numWalls;
        for (int32_t k = begin; k < end && lazy; k++) lazy = checkState.owner[k] == s;
    }
    for (int32_t s = 0; s < level->numSectors; s++) {
        checkState.samplesPlaced[s] = 0;
        if (checkState.shape[s].usable && (!lazy || Shape_Changed(s))) Sector_SamplesPlace(level, s);
    }
}

bool Box_Holds(const ShapeSector* shape, FixedPoint p) {
    return shape->low.x <= p.x && p.x <= shape->high.x && shape->low.z <= p.z && p.z <= shape->high.z;
}

// The walls of sector s (each once) that may meet the box of sector `other`: with a place index
// those of the bands the box's z range meets, else all; either way only walls whose own box,
// grown by the sample offset, meets the other's box. The number written to checkState.near.
int32_t Walls_Near(const CheckLevel* level, int32_t s, int32_t other) {
    const ShapeSector* shape = &checkState.shape[s];
    const ShapeSector* box = &checkState.shape[other];
    const int64_t lowZ = std::max(box->low.z - SAMPLE_OFFSET, shape->low.z);
    const int64_t highZ = std::min(box->high.z + SAMPLE_OFFSET, shape->high.z);
    int32_t n = 0;
    if (lowZ > highZ) return 0;
    checkState.nearRun++;
    const int32_t first = level->sectors[s].firstWall;
    int32_t begin = 0;
    int32_t end = level->sectors[s].numWalls;
    const int32_t* start = shape->bands > 0 ? &checkState.placeBandStart[shape->bandFirst] : nullptr;
    if (start != nullptr) {
        begin = start[Band_Of(shape, lowZ)];
        end = start[Band_Of(shape, highZ) + 1];
    }
    for (int32_t k = begin; k < end; k++) {
        const int32_t i = start != nullptr ? checkState.placeWalls[k] : first + k;
        if (checkState.nearStamp[i] == checkState.nearRun || !Wall_Shaped(level, i)) continue;
        checkState.nearStamp[i] = checkState.nearRun;
        const FixedPoint p = Point_Fixed(level, i);
        const FixedPoint q = Point_Fixed(level, checkState.loopNext[i]);
        if (std::max(p.x, q.x) + SAMPLE_OFFSET < box->low.x || std::min(p.x, q.x) - SAMPLE_OFFSET > box->high.x ||
            std::max(p.z, q.z) + SAMPLE_OFFSET < box->low.z || std::min(p.z, q.z) - SAMPLE_OFFSET > box->high.z) {
            continue;
        }
        checkState.near[n++] = i;
    }
    return n;
}

// The walls of sector `inner` whose sample point lies inside sector `outer`, as evidence keys
// (the wall and the wall of `outer` bounding it there); the first such wall in `first`.
int Overlap_Inside(const CheckLevel* level, int32_t inner, int32_t outer, int count, int32_t* first) {
    if (!checkState.samplesPlaced[inner]) Sector_SamplesPlace(level, inner);
    const int32_t n = Walls_Near(level, inner, outer);
    for (int32_t k = 0; k < n && count < 4 * MAX_WALLS; k++) {
        const int32_t i = checkState.near[k];
        if (!checkState.sampleValid[i] || !Box_Holds(&checkState.shape[outer], checkState.sample[i])) continue;
        int32_t bound = -1;
        if (Sector_Place(level, outer, checkState.sample[i], &bound) == POINT_INSIDE) {
            checkState.pairEvidence[count++] =
                Key_Pair(KEY_EVIDENCE_INSIDE, Key_Segment(level, i), bound >= 0 ? Key_Segment(level, bound) : 0);
            if (*first < 0 || i < *first) *first = i;
        }
    }
    return count;
}

// Walls of two sectors that cross inside both, as evidence keys; the first pair in `first`
// (a wall of a, then one of b). The walls of the larger sector near the other's box are
// compared with every wall of the smaller.
int Overlap_Crossings(const CheckLevel* level, int32_t a, int32_t b, int count, int32_t first[2]) {
    const bool aLarger = level->sectors[a].numWalls >= level->sectors[b].numWalls;
    const int32_t large = aLarger ? a : b;
    const int32_t small = aLarger ? b : a;
    const int32_t n = Walls_Near(level, large, small);
    const int32_t smallBegin = level->sectors[small].firstWall;
    const int32_t smallEnd = smallBegin + level->sectors[small].numWalls;
    for (int32_t k = 0; k < n && count < 4 * MAX_WALLS; k++) {
        const int32_t i = checkState.near[k];
        const FixedPoint p = Point_Fixed(level, i);
        const FixedPoint q = Point_Fixed(level, checkState.loopNext[i]);
        for (int32_t j = smallBegin; j < smallEnd && count < 4 * MAX_WALLS; j++) {
            if (Wall_Shaped(level, j) &&
                Segments_CrossProperly(p, q, Point_Fixed(level, j), Point_Fixed(level, checkState.loopNext[j]))) {
                checkState.pairEvidence[count++] =
                    Key_Pair(KEY_EVIDENCE_CROSS, Key_Segment(level, i), Key_Segment(level, j));
                const int32_t ofA = aLarger ? i : j;
                const int32_t ofB = aLarger ? j : i;
                if (first[0] < 0 || ofA < first[0] || (ofA == first[0] && ofB < first[1])) first[0] = ofA, first[1] = ofB;
            }
        }
    }
    return count;
}

// One finding for each pair of sectors whose areas overlap: a wall of one lies inside the
// other, or their walls cross. Neighbours that only share walls or points do not overlap, nor
// does a sector filling another's hole. Sectors are swept by the left of their box.
// Tests one pair of sectors whose boxes meet and lists their overlap, if any.
void Overlap_PairCheck(const CheckLevel* level, int32_t sa, int32_t sb) {
    const int32_t low = std::min(sa, sb);
    const int32_t high = std::max(sa, sb);
    int32_t insideHigh = -1;
    int32_t insideLow = -1;
    int32_t crossing[2] = {-1, -1};
    int count = Overlap_Inside(level, high, low, 0, &insideHigh);
    count = Overlap_Inside(level, low, high, count, &insideLow);
    count = Overlap_Crossings(level, low, high, count, crossing);
    if (count == 0) return;
    uint64_t key = checkState.pairEvidence[0];
    for (int k = 1; k < count; k++) key = std::min(key, checkState.pairEvidence[k]);
    const int findingIndex = checkState.count;
    if (insideHigh >= 0) {
        Finding_Add(MAPCHECK_SECTOR_OVERLAP, MAPCHECK_RECORD_SECTOR, low, key,
                    "sector %d overlaps sector %d: wall %d of sector %d lies inside sector %d", low, high,
                    insideHigh, high, low);
    } else if (insideLow >= 0) {
        Finding_Add(MAPCHECK_SECTOR_OVERLAP, MAPCHECK_RECORD_SECTOR, low, key,
                    "sector %d overlaps sector %d: its wall %d lies inside sector %d", low, high, insideLow,
                    high);
    } else {
        Finding_Add(MAPCHECK_SECTOR_OVERLAP, MAPCHECK_RECORD_SECTOR, low, key,
                    "sector %d overlaps sector %d: its wall %d crosses wall %d of sector %d", low, high,
                    crossing[0], crossing[1], high);
    }
    // The finding's own key is mixed with its kind; the evidence keys are kept as they are,
    // so each is compared on its own.
    if (findingIndex < checkState.count) {
        const int room = MAPCHECK_MAX_KEYS - checkState.evidenceUsed;
        const int kept = count < room ? count : room;
        checkState.evidenceFirst[findingIndex] = checkState.evidenceUsed;
        checkState.evidenceCount[findingIndex] = kept;
        for (int k = 0; k < kept; k++) {
            checkState.evidence[checkState.evidenceUsed++] =
                Key_Mix(checkState.pairEvidence[k], MAPCHECK_SECTOR_OVERLAP);
        }
    }
}

// The sweep's pairs that a limited check tests, when few sectors changed: each pair of sectors
// one of which changed (reshaped, or not of the class most sectors have), taken in the sweep's
// order. 0 when too many changed or the pairs do not fit: then the sweep runs.
int Overlap_PairsFew(int32_t n) {
    if (checkState.sectorClasses == nullptr || n == 0) return 0;
    int classCount[3] = {0, 0, 0};
    for (int32_t i = 0; i < n; i++) classCount[checkState.sectorClasses[checkState.order[i]] % 3]++;
    const int common = classCount[1] > classCount[0] ? 1 : 0;
    int32_t changed = 0;
    for (int32_t i = 0; i < n; i++) {
        const int32_t s = checkState.order[i];
        checkState.sectorRank[s] = i;
        if (checkState.sectorClasses[s] != common) checkState.changedRanks[changed++] = i;
    }
    if (changed * OVERLAP_FEW_SHARE > n) return 0;
    int pairs = 0;
    for (int32_t c = 0; c < changed; c++) {
        const int32_t r = checkState.changedRanks[c];
        const int32_t sr = checkState.order[r];
        for (int32_t k = 0; k < n; k++) {
            if (k == r) continue;
            const int32_t sk = checkState.order[k];
            // Each pair of two changed sectors once, from the lower rank.
            if (checkState.sectorClasses[sk] != common && k < r) continue;
            const int32_t i = std::min(r, k);
            const int32_t j = std::max(r, k);
            const ShapeSector* shapeA = &checkState.shape[checkState.order[i]];
            const ShapeSector* shapeB = &checkState.shape[checkState.order[j]];
            if (checkState.orderKey[checkState.order[j]] > shapeA->high.x) continue;
            if (shapeB->high.z < shapeA->low.z || shapeB->low.z > shapeA->high.z || !Pair_Changed(sr, sk)) continue;
            if (pairs == OVERLAP_FEW_PAIRS) return 0;
            checkState.fewPairs[pairs++] = {i, j};
        }
    }
    std::sort(checkState.fewPairs, checkState.fewPairs + pairs, [](const WallPair& x, const WallPair& y) {
        return x.first != y.first ? x.first < y.first : x.second < y.second;
    });
    return pairs > 0 ? pairs : -1;
}

void Check_Overlaps(const CheckLevel* level) {
    int32_t n = 0;
    for (int32_t s = 0; s < level->numSectors; s++) {
        if (checkState.shape[s].usable) {
            checkState.order[n++] = s;
            checkState.orderKey[s] = checkState.shape[s].low.x;
        }
    }
    Order_Sort(n);
    const int few = Overlap_PairsFew(n);
    if (few != 0) {
        for (int k = 0; k < few; k++) {
            Overlap_PairCheck(level, checkState.order[checkState.fewPairs[k].first], checkState.order[checkState.fewPairs[k].second]);
        }
        return;
    }
    for (int32_t a = 0; a < n; a++) {
        const int32_t sa = checkState.order[a];
        const ShapeSector* shapeA = &checkState.shape[sa];
        for (int32_t b = a + 1; b < n && checkState.orderKey[checkState.order[b]] <= shapeA->high.x; b++) {
            const int32_t sb = checkState.order[b];
            const ShapeSector* shapeB = &checkState.shape[sb];
            if (shapeB->high.z < shapeA->low.z || shapeB->low.z > shapeA->high.z || !Pair_Changed(sa, sb)) continue;
            Overlap_PairCheck(level, sa, sb);
        }
    }
}

void Level_Check(const CheckLevel* level) {
    Owners_Find(level);
    Signatures_Build(level);
    Shapes_Prepare(level);
    Check_Sectors(level);
    Check_Loops(level);
    Check_Crossings(level);
    Check_Areas(level);
    Check_Links(level);
    PlaceIndex_Build(level);
    Samples_Place(level);
    Check_Overlaps(level);
    Check_Sprites(level);
    Check_Start(level);
}

// ---- Repairs ----

void Bytes_I16Put(size_t offset, int32_t value) {
    checkState.bytes[offset] = static_cast<unsigned char>(value & 0xFF);
    checkState.bytes[offset + 1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

void Wall_LinkSet(CheckLevel* level, int32_t wall, int32_t nextWall, int32_t nextSector) {
    level->walls[wall].nextWall = nextWall;
    level->walls[wall].nextSector = nextSector;
    const size_t record = level->wallOffset + MAPFILE_WALL_BYTES * static_cast<size_t>(wall);
    Bytes_I16Put(record + WALL_NEXT_WALL_OFFSET, nextWall);
    Bytes_I16Put(record + WALL_NEXT_SECTOR_OFFSET, nextSector);
}

// A wall of another sector that runs back along `a`: the walls a partner may be chosen from.
bool Partner_RunsBack(const CheckLevel* level, int32_t a, int32_t j) {
    return Wall_Valid(level, j) && j != a && checkState.owner[j] >= 0 && checkState.owner[j] != checkState.owner[a] &&
           Wall_RunsBack(level, a, j);
}

// How well a wall that runs back along `a` fits as its partner: 3 it names a already, 2 it is
// one-sided, 1 its own link is faulty; 0 it is half of a sound pair, which is never broken.
int Partner_Fit(const CheckLevel* level, int32_t a, int32_t j) {
    int fit = 0;
    if (Partner_RunsBack(level, a, j)) {
        const CheckWall* w = &level->walls[j];
        if (w->nextWall == a) {
            fit = 3;
        } else if (w->nextWall == -1 && w->nextSector == -1) {
            fit = 2;
        } else if (Link_Fault(level, j) >= 0) {
            fit = 1;
        }
    }
    return fit;
}

// Repairs every link fault; a repair can leave the former partner of a wall one-way, so passes
// repeat until one changes nothing. A pass only turns faulty or one-sided walls into sound ones.
// Where rooms are stacked, several walls run back along a wall: the one that names it back is
// taken first, then its old partner, then a one-sided one, then one whose own link is faulty;
// each message names the walls it is about.
void Links_Repair(CheckLevel* level) {
    int changed = 1;
    for (int pass = 0; changed && pass < MAX_WALLS; pass++) {
        changed = 0;
        for (int32_t a = 0; a < level->numWalls; a++) {
            if (checkState.owner[a] < 0 || Link_Fault(level, a) < 0) continue;
            const int32_t old = level->walls[a].nextWall;
            const int32_t oldSector = level->walls[a].nextSector;
            int32_t partner = -1;
            int best = 0;
            int32_t taken = -1;  // a wall running back along a that is half of a sound pair
            for (int32_t j = 0; j < level->numWalls; j++) {
                const int fit = Partner_Fit(level, a, j);
                // The old partner wins a tie with another wall that fits as well.
                if (fit > best || (fit == best && fit > 0 && j == old)) {
                    best = fit;
                    partner = j;
                }
                if (fit == 0 && taken < 0 && Partner_RunsBack(level, a, j)) taken = j;
            }
            if (partner >= 0) {
                const int32_t replaced = level->walls[partner].nextWall;
                Wall_LinkSet(level, a, partner, checkState.owner[partner]);
                Wall_LinkSet(level, partner, a, checkState.owner[a]);
                if (replaced != -1 && replaced != a) {
                    Finding_Add(MAPCHECK_RELINKED, MAPCHECK_RECORD_WALL, a, Key_Wall(level, a),
                                "wall %d and wall %d of sector %d, which runs back along it, linked both ways; "
                                "wall %d named wall %d before",
                                a, partner, checkState.owner[partner], partner, replaced);
                } else {
                    Finding_Add(MAPCHECK_RELINKED, MAPCHECK_RECORD_WALL, a, Key_Wall(level, a),
                                "wall %d and wall %d of sector %d, which runs back along it, linked both ways", a,
                                partner, checkState.owner[partner]);
                }
            } else if (taken >= 0) {
                Finding_Add(MAPCHECK_CLEARED, MAPCHECK_RECORD_WALL, a, Key_Wall(level, a),
                            "wall %d: next wall %d and next sector %d cleared; wall %d of sector %d runs back along "
                            "it but is linked with wall %d",
                            a, old, oldSector, taken, checkState.owner[taken], level->walls[taken].nextWall);
                Wall_LinkSet(level, a, -1, -1);
            } else {
                Finding_Add(MAPCHECK_CLEARED, MAPCHECK_RECORD_WALL, a, Key_Wall(level, a),
                            "wall %d: next wall %d and next sector %d cleared; no wall of another sector runs back along it",
                            a, old, oldSector);
                Wall_LinkSet(level, a, -1, -1);
            }
            changed = 1;
        }
    }
}

// Sprites the sprite-sector rule does not keep in their sector are filed as the rule files
// them: under the sector holding the position, else the one with a wall within the tolerance.
// A sprite the rule keeps is never moved; one it files nowhere is left as it is.
void Sprites_Repair(CheckLevel* level) {
    for (int32_t j = 0; j < level->numSprites; j++) {
        CheckSprite* p = &level->sprites[j];
        if (Sprite_Kept(level, p->sector, p->x, p->z)) continue;
        int inside = 0;
        const int32_t filed = Sprite_Filed(level, p->sector, p->x, p->z, &inside);
        if (filed >= 0 && filed != p->sector) {
            Finding_Add(MAPCHECK_RESECTORED, MAPCHECK_RECORD_SPRITE, j, Key_Sprite(level, j),
                        inside ? "sprite %d moved from sector %d to sector %d, which holds its position"
                               : "sprite %d moved from sector %d to sector %d, whose wall lies within 16 MAP units of it",
                        j, p->sector, filed);
            p->sector = filed;
            Bytes_I16Put(level->spriteOffset + MAPFILE_SPRITE_BYTES * static_cast<size_t>(j) + SPRITE_SECTOR_OFFSET,
                         filed);
        }
    }
}

// Writes the bytes as a save writes a level (filereplace.h): through a temporary file renamed
// over `out`, a symbolic link written through. 1 on success.
int Copy_Write(const char* out) {
    int ok = 0;
    if (std::strlen(out) >= PATH_SIZE) {
        Error_Set("the output name is longer than %zu bytes", PATH_SIZE - 1);
    } else {
        ok = FileReplace_Write(out, FILE_REPLACE_TAG_FIX, checkState.bytes, checkState.size, checkState.error,
                               sizeof checkState.error);
    }
    return ok;
}

}  // namespace

int MapCheck_File(const char* path) {
    Findings_Clear();
    if (Level_Load(path)) Level_Check(&checkState.level);
    return checkState.count;
}

int MapCheck_Level(const char* name) {
    Findings_Clear();
    if (Level_Load(name, true)) Level_Check(&checkState.level);
    return checkState.count;
}

int MapCheck_World() { return MapCheck_WorldChanged(nullptr, -1); }

int MapCheck_WorldChanged(const uint8_t* classes, int count) {
    Findings_Clear();
    Level_FromWorld(&checkState.level);
    checkState.sectorClasses = classes != nullptr && count == checkState.level.numSectors ? classes : nullptr;
    Level_Check(&checkState.level);
    checkState.sectorClasses = nullptr;
    // The storage checker stops at its first violation; with the records sound (no empty sector,
    // no sprite beyond the sectors) it can only name what the copies do not hold: the sprite
    // lists and the prims.
    int recordsSound = 1;
    for (int i = 0; i < checkState.count; i++) {
        const int kind = checkState.findings[i].kind;
        if (kind != MAPCHECK_SPRITE_OUTSIDE && kind != MAPCHECK_START_SECTOR && kind != MAPCHECK_START_OUTSIDE &&
            kind != MAPCHECK_START_ELSEWHERE && kind != MAPCHECK_FEW_WALLS && kind != MAPCHECK_LOOP_CROSSING &&
            kind != MAPCHECK_SECTOR_OVERLAP && kind != MAPCHECK_NO_AREA) {
            recordsSound = 0;
        }
    }
    for (int32_t s = 0; s < checkState.level.numSectors; s++) {
        if (checkState.level.sectors[s].numWalls < 1) recordsSound = 0;
    }
    char reason[MAPCHECK_MESSAGE_SIZE];
    if (recordsSound && !Edit_CheckStorage(reason, sizeof(reason))) {
        Finding_Add(MAPCHECK_STORAGE, MAPCHECK_RECORD_LEVEL, -1, Key_Text(0, reason), "%s", reason);
    }
    return checkState.count;
}

int MapCheck_FixFile(const char* path, const char* out) {
    int result = -1;
    Findings_Clear();
    checkState.error[0] = '\0';
    if (out == nullptr || out[0] == '\0') {
        Error_Set("no output file name given");
    } else if (!Level_Load(path)) {
        Error_Set("%s", checkState.count > 0 ? checkState.findings[0].message : "the file cannot be read");
    } else {
        // The load's own findings are not repairs: the list holds repairs only.
        Findings_Clear();
        CheckLevel* level = &checkState.level;
        Owners_Find(level);
        Signatures_Build(level);
        Links_Repair(level);
        Sprites_Repair(level);
        if (Copy_Write(out)) result = checkState.count + checkState.dropped;
    }
    return result;
}

int MapCheck_KeysGet(uint64_t* keys, int capacity) {
    // Sorted in place in the state's own buffer, then copied out.
    static uint64_t all[MAPCHECK_MAX_FINDINGS + MAPCHECK_MAX_KEYS];
    int n = 0;
    for (int i = 0; i < checkState.count; i++) all[n++] = checkState.findings[i].key;
    for (int i = 0; i < checkState.evidenceUsed; i++) all[n++] = checkState.evidence[i];
    std::sort(all, all + n);
    n = static_cast<int>(std::unique(all, all + n) - all);
    for (int i = 0; keys != nullptr && i < n && i < capacity; i++) keys[i] = all[i];
    return n;
}

int MapCheck_FindingIsNewGet(int index, const uint64_t* earlier, int earlierCount) {
    int isNew = 0;
    if (index >= 0 && index < checkState.count) {
        const uint64_t* end = earlier + (earlier != nullptr && earlierCount > 0 ? earlierCount : 0);
        isNew = !std::binary_search(earlier, end, checkState.findings[index].key);
        const int first = checkState.evidenceFirst[index];
        for (int k = 0; isNew && k < checkState.evidenceCount[index]; k++) {
            if (std::binary_search(earlier, end, checkState.evidence[first + k])) isNew = 0;
        }
    }
    return isNew;
}

int MapCheck_NewShapeGet(const uint64_t* earlier, int earlierCount) {
    int found = -1;
    for (int i = 0; i < checkState.count && found < 0; i++) {
        const int kind = checkState.findings[i].kind;
        if ((kind == MAPCHECK_LOOP_CROSSING || kind == MAPCHECK_SECTOR_OVERLAP || kind == MAPCHECK_NO_AREA) &&
            MapCheck_FindingIsNewGet(i, earlier, earlierCount)) {
            found = i;
        }
    }
    return found;
}

int MapCheck_CountGet() { return checkState.count; }

int MapCheck_DroppedGet() { return checkState.dropped; }

const MapCheckFinding* MapCheck_FindingGet(int index) {
    return index >= 0 && index < checkState.count ? &checkState.findings[index] : nullptr;
}

const char* MapCheck_KindNameGet(int kind) {
    return kind >= 0 && kind < MAPCHECK_KIND_COUNT ? KIND_NAMES[kind] : "unknown";
}

const char* MapCheck_RecordNameGet(int record) {
    return record >= 0 && record < MAPCHECK_RECORD_COUNT ? RECORD_NAMES[record] : "unknown";
}

const char* MapCheck_ErrorGet() { return checkState.error; }

int MapCheck_SeverityGet(int kind) {
    return kind >= 0 && kind < MAPCHECK_KIND_COUNT ? KIND_SEVERITIES[kind] : MAPCHECK_ERROR;
}

const char* MapCheck_SeverityNameGet(int severity) {
    return severity >= 0 && severity < MAPCHECK_SEVERITY_COUNT ? SEVERITY_NAMES[severity] : "unknown";
}
