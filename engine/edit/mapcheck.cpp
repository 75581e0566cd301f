// MapCheck_ family: level checks on plain copies of the records that matter (sector ranges,
// wall points and links, sprite positions and sectors, the start), filled either from a file's
// bytes as they stand or from the world, so a file and the level in memory are checked by the
// same code. A file is read here rather than through the loader because the loader refuses or
// repairs exactly the faults the checks must name.
#include "morvane/mapcheck.h"

#include <fcntl.h>     // open flags for reading the level
#include <sys/stat.h>  // regular-file test
#include <unistd.h>    // read, close

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "mapfile/filereplace.h"
#include "mapfile/mapformat.h"
#include "morvane/edit.h"
#include "morvane/position.h"
#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/wall.h"
#include "resources/reader.h"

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

struct CheckSector {
    int32_t firstWall;
    int32_t numWalls;
};

struct CheckWall {
    double x;            // world units
    double z;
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

struct MapCheckState {
    CheckLevel level;                         // the level being checked or repaired
    int32_t owner[MAX_WALLS];                 // first sector whose range holds each wall, or -1
    MapCheckFinding findings[MAPCHECK_MAX_FINDINGS];
    int count;                                // findings listed
    int dropped;                              // findings beyond the list
    unsigned char bytes[MAPFILE_MAX_BYTES];   // the file as read (and as repaired)
    size_t size;                              // bytes read
    MapFileLevel decoded;                     // the loader's decoding, for its verdict
    char error[MAPFILE_REASON_SIZE];          // why the last repair wrote nothing
};

MapCheckState checkState;

const char* const KIND_NAMES[MAPCHECK_KIND_COUNT] = {
    "unreadable",   "refused",      "storage",      "dangling-link", "one-way-link",
    "partner-points", "next-sector", "few-walls",    "sprite-sector", "sprite-outside",
    "start-sector", "start-outside", "relinked",    "cleared",       "resectored",
};

const char* const RECORD_NAMES[MAPCHECK_RECORD_COUNT] = {"level", "sector", "wall", "sprite"};

__attribute__((format(printf, 4, 5))) void Finding_Add(int kind, int record, int index, const char* format, ...) {
    if (checkState.count < MAPCHECK_MAX_FINDINGS) {
        MapCheckFinding* f = &checkState.findings[checkState.count++];
        f->kind = kind;
        f->record = record;
        f->index = index;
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
        level->walls[i] = {x / MAP_UNITS_HORIZONTAL, y / MAP_UNITS_HORIZONTAL, nextPoint, nextWall, nextSector};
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
// refusal. 1 when the records could be read (a refused file may still have readable records).
int Level_Load(const char* path) {
    int ok = 0;
    char reason[MAPFILE_REASON_SIZE] = "";
    if (path == nullptr || path[0] == '\0') {
        Finding_Add(MAPCHECK_UNREADABLE, MAPCHECK_RECORD_LEVEL, -1, "no file name given");
    } else if (!File_Read(path, reason, sizeof(reason))) {
        Finding_Add(MAPCHECK_UNREADABLE, MAPCHECK_RECORD_LEVEL, -1, "%s", reason);
    } else {
        if (!MAPFile_LevelDecode(checkState.bytes, checkState.size, &checkState.decoded, reason, sizeof(reason))) {
            Finding_Add(MAPCHECK_REFUSED, MAPCHECK_RECORD_LEVEL, -1, "%s", reason);
        }
        ok = Level_FromBytes(&checkState.level);
        // A file the loader takes always has readable records; should one not, it is named
        // unreadable rather than checked.
        if (!ok && checkState.count == 0) {
            Finding_Add(MAPCHECK_UNREADABLE, MAPCHECK_RECORD_LEVEL, -1, "the file's records do not fit its %zu bytes",
                        checkState.size);
        }
    }
    return ok;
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
        level->walls[i] = {w->pointX, w->pointZ, w->nextPoint, w->nextWall, w->nextSector};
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
            Finding_Add(MAPCHECK_FEW_WALLS, MAPCHECK_RECORD_SECTOR, s, "sector %d has %d wall%s; a sector needs at least %d",
                        s, count, count == 1 ? "" : "s", MIN_SECTOR_WALLS);
        }
        if (count > 0) {
            if (first < 0 || first > level->numWalls - count) {
                Finding_Add(MAPCHECK_STORAGE, MAPCHECK_RECORD_SECTOR, s,
                            "sector %d: walls %d .. %d are not walls of the level (it has %d)", s, first,
                            first + count - 1, level->numWalls);
            } else {
                if (first != expected) {
                    Finding_Add(MAPCHECK_STORAGE, MAPCHECK_RECORD_SECTOR, s,
                                "sector %d starts at wall %d, not at wall %d where the sectors before it end", s, first,
                                expected);
                }
                if (first + count > expected) expected = first + count;
            }
        }
    }
    if (expected < level->numWalls) {
        if (expected == level->numWalls - 1) {
            Finding_Add(MAPCHECK_STORAGE, MAPCHECK_RECORD_WALL, expected, "wall %d belongs to no sector", expected);
        } else {
            Finding_Add(MAPCHECK_STORAGE, MAPCHECK_RECORD_WALL, expected,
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
                    Finding_Add(MAPCHECK_STORAGE, MAPCHECK_RECORD_WALL, i,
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
                    Finding_Add(MAPCHECK_DANGLING_LINK, MAPCHECK_RECORD_WALL, a,
                                "wall %d has next wall %d but next sector %d; both are set or both are -1", a, b,
                                w->nextSector);
                } else if (!Wall_Valid(level, b)) {
                    Finding_Add(MAPCHECK_DANGLING_LINK, MAPCHECK_RECORD_WALL, a,
                                "wall %d: next wall %d is not a wall of the level (it has %d)", a, b, level->numWalls);
                } else if (b == a) {
                    Finding_Add(MAPCHECK_DANGLING_LINK, MAPCHECK_RECORD_WALL, a, "wall %d names itself as its next wall",
                                a);
                } else if (checkState.owner[b] < 0) {
                    Finding_Add(MAPCHECK_DANGLING_LINK, MAPCHECK_RECORD_WALL, a,
                                "wall %d: next wall %d belongs to no sector", a, b);
                } else {
                    Finding_Add(MAPCHECK_DANGLING_LINK, MAPCHECK_RECORD_WALL, a,
                                "wall %d: next sector %d is not a sector of the level (it has %d)", a, w->nextSector,
                                level->numSectors);
                }
                break;
            case MAPCHECK_ONE_WAY_LINK:
                if (level->walls[b].nextWall == -1) {
                    Finding_Add(MAPCHECK_ONE_WAY_LINK, MAPCHECK_RECORD_WALL, a,
                                "wall %d names wall %d as its partner, but wall %d is one-sided", a, b, b);
                } else {
                    Finding_Add(MAPCHECK_ONE_WAY_LINK, MAPCHECK_RECORD_WALL, a,
                                "wall %d names wall %d as its partner, but wall %d names wall %d", a, b, b,
                                level->walls[b].nextWall);
                }
                break;
            case MAPCHECK_PARTNER_POINTS:
                if (a < b || Link_Fault(level, b) != MAPCHECK_PARTNER_POINTS) {
                    Finding_Add(MAPCHECK_PARTNER_POINTS, MAPCHECK_RECORD_WALL, a,
                                "wall %d and wall %d are partners but do not run between the same two points", a, b);
                }
                break;
            case MAPCHECK_NEXT_SECTOR:
                Finding_Add(MAPCHECK_NEXT_SECTOR, MAPCHECK_RECORD_WALL, a,
                            "wall %d has next sector %d, but its partner wall %d is in sector %d", a, w->nextSector, b,
                            checkState.owner[b]);
                break;
            default:
                break;
        }
    }
}

void Check_Sprites(const CheckLevel* level) {
    for (int32_t j = 0; j < level->numSprites; j++) {
        const CheckSprite* p = &level->sprites[j];
        const int32_t slot = level->spriteSlot[j];
        const bool valid = Sector_Valid(level, p->sector);
        if (!valid || !Sector_Inside(level, p->x, p->z, p->sector)) {
            const int32_t holder = Sector_Find(level, p->x, p->z, valid ? p->sector : -1);
            char where[48];
            if (holder >= 0) {
                std::snprintf(where, sizeof(where), "it lies in sector %d", holder);
            } else {
                std::snprintf(where, sizeof(where), "it lies in no sector");
            }
            if (!valid) {
                Finding_Add(MAPCHECK_SPRITE_SECTOR, MAPCHECK_RECORD_SPRITE, slot,
                            "sprite %d names sector %d, but the level has %d sectors; %s", slot, p->sector,
                            level->numSectors, where);
            } else {
                Finding_Add(MAPCHECK_SPRITE_OUTSIDE, MAPCHECK_RECORD_SPRITE, slot,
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
            Finding_Add(MAPCHECK_START_SECTOR, MAPCHECK_RECORD_LEVEL, -1,
                        "start sector %d is not a sector of the level (it has %d)", start, level->numSectors);
        } else if (holder >= 0 && holder != start) {
            Finding_Add(MAPCHECK_START_SECTOR, MAPCHECK_RECORD_LEVEL, -1,
                        "the start position lies in sector %d, not in its start sector %d", holder, start);
        }
        if (holder < 0) {
            Finding_Add(MAPCHECK_START_OUTSIDE, MAPCHECK_RECORD_LEVEL, -1,
                        "the start position (%g, %g) lies outside every sector", level->startX, level->startZ);
        }
    }
}

void Level_Check(const CheckLevel* level) {
    Owners_Find(level);
    Check_Sectors(level);
    Check_Loops(level);
    Check_Links(level);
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

// A wall that may take `a` as its partner: it belongs to another sector, runs back along a, and
// is one-sided, names a already, or has a faulty link itself (a sound pair is never broken).
bool Partner_Fits(const CheckLevel* level, int32_t a, int32_t j) {
    return Wall_Valid(level, j) && j != a && checkState.owner[j] >= 0 && checkState.owner[j] != checkState.owner[a] &&
           Wall_RunsBack(level, a, j) &&
           ((level->walls[j].nextWall == -1 && level->walls[j].nextSector == -1) || level->walls[j].nextWall == a ||
            Link_Fault(level, j) >= 0);
}

// Repairs every link fault; a repair can leave the former partner of a wall one-way, so passes
// repeat until one changes nothing. A pass only turns faulty or one-sided walls into sound ones.
void Links_Repair(CheckLevel* level) {
    int changed = 1;
    for (int pass = 0; changed && pass < MAX_WALLS; pass++) {
        changed = 0;
        for (int32_t a = 0; a < level->numWalls; a++) {
            if (checkState.owner[a] < 0 || Link_Fault(level, a) < 0) continue;
            const int32_t old = level->walls[a].nextWall;
            int32_t partner = Partner_Fits(level, a, old) ? old : -1;
            for (int32_t j = 0; j < level->numWalls && partner < 0; j++) {
                if (Partner_Fits(level, a, j)) partner = j;
            }
            if (partner >= 0) {
                Wall_LinkSet(level, a, partner, checkState.owner[partner]);
                Wall_LinkSet(level, partner, a, checkState.owner[a]);
                Finding_Add(MAPCHECK_RELINKED, MAPCHECK_RECORD_WALL, a,
                            "wall %d and wall %d of sector %d, which runs back along it, linked both ways", a, partner,
                            checkState.owner[partner]);
            } else {
                Finding_Add(MAPCHECK_CLEARED, MAPCHECK_RECORD_WALL, a,
                            "wall %d: next wall %d and next sector %d cleared; no wall of another sector runs back along it",
                            a, old, level->walls[a].nextSector);
                Wall_LinkSet(level, a, -1, -1);
            }
            changed = 1;
        }
    }
}

// Sprites whose sector does not hold them get the sector found for their position, as the
// loader would place them; sprites in no sector are left as they are.
void Sprites_Repair(CheckLevel* level) {
    for (int32_t j = 0; j < level->numSprites; j++) {
        CheckSprite* p = &level->sprites[j];
        const bool valid = Sector_Valid(level, p->sector);
        if (!valid || !Sector_Inside(level, p->x, p->z, p->sector)) {
            const int32_t holder = Sector_Find(level, p->x, p->z, valid ? p->sector : -1);
            if (holder >= 0) {
                Finding_Add(MAPCHECK_RESECTORED, MAPCHECK_RECORD_SPRITE, j,
                            "sprite %d moved from sector %d to sector %d, which holds its position", j, p->sector, holder);
                p->sector = holder;
                Bytes_I16Put(level->spriteOffset + MAPFILE_SPRITE_BYTES * static_cast<size_t>(j) + SPRITE_SECTOR_OFFSET,
                             holder);
            }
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

int MapCheck_World() {
    Findings_Clear();
    Level_FromWorld(&checkState.level);
    Level_Check(&checkState.level);
    // The storage checker stops at its first violation; with the records sound (no empty sector,
    // no sprite beyond the sectors) it can only name what the copies do not hold: the sprite
    // lists and the prims.
    int recordsSound = 1;
    for (int i = 0; i < checkState.count; i++) {
        const int kind = checkState.findings[i].kind;
        if (kind != MAPCHECK_SPRITE_OUTSIDE && kind != MAPCHECK_START_SECTOR && kind != MAPCHECK_START_OUTSIDE &&
            kind != MAPCHECK_FEW_WALLS) {
            recordsSound = 0;
        }
    }
    for (int32_t s = 0; s < checkState.level.numSectors; s++) {
        if (checkState.level.sectors[s].numWalls < 1) recordsSound = 0;
    }
    char reason[MAPCHECK_MESSAGE_SIZE];
    if (recordsSound && !Edit_CheckStorage(reason, sizeof(reason))) {
        Finding_Add(MAPCHECK_STORAGE, MAPCHECK_RECORD_LEVEL, -1, "%s", reason);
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
        Links_Repair(level);
        Sprites_Repair(level);
        if (Copy_Write(out)) result = checkState.count + checkState.dropped;
    }
    return result;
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
