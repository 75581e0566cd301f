// Fragment_ family: pieces of a level as clipboard bytes, read back only through the bounded
// reader, and placed into the world as one change that is taken back whole when it is refused.
#include "morvane/fragment.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "edit/openwalls.h"
#include "edit/refuse.h"
#include "geometry/geometry.h"
#include "morvane/artfile.h"
#include "morvane/edit.h"
#include "morvane/mapcheck.h"
#include "morvane/sector.h"
#include "morvane/snapshot.h"
#include "morvane/sprite.h"
#include "morvane/wall.h"
#include "resources/reader.h"
#include "world/world.h"

namespace {

// FragmentWrite puts these four bytes at the very start and Fragment_Decode compares them before
// it reads anything else, so ordinary clipboard text is refused as not being a fragment rather
// than as a corrupt one.
constexpr unsigned char FRAGMENT_MAGIC[4] = {'M', 'V', 'F', 'R'};
constexpr double COORDINATE_LIMIT = 134217728.0;  // world units a level file's 32-bit MAP units hold
constexpr double HEIGHT_LIMIT = 8388608.0;        // world units a file's 32-bit heights hold
constexpr double MAP_UNITS_PER_WORLD_UNIT = 16.0;  // horizontally
// WorldLoopsSound applies this when copying and FragmentCheck when decoding. The two must agree,
// or a fragment that was copied without complaint would be refused on paste.
constexpr int LOOP_MIN_WALLS = 3;                 // fewest walls of a loop that can enclose an area
// Sectors and sprites share this one allowance, sectors first. With 60 sectors and 10 sprites, and
// room in the buffer, Fragment_TextGet lists the 60 sectors and 4 sprites and then says that 6
// more records follow.
constexpr int TEXT_RECORD_LINES = 64;             // records the text form lists one by one

// One side of a sector as the fragment carries it.
struct FragmentSurface {
    int32_t height;      // world units
    int32_t slope;
    uint32_t flags;
    uint8_t panningX;
    uint8_t panningZ;
    int16_t slopeFile;   // the level file's own values the record keeps (types.h)
    int32_t shade;
    int32_t texture;
    int32_t palette;
    int32_t heightFile;
};

struct FragmentSector {
    // There is no first-wall field, so the start is the running sum of the counts before it: with
    // sectors of 4 and 3 walls the second one starts at fragment wall 4. Sector order and wall
    // order therefore have to be kept together.
    int32_t numWalls;    // its walls follow those of the sector before it
    FragmentSurface floor;
    FragmentSurface ceiling;
    int32_t visibility;
    int32_t loTag;
    int32_t hiTag;
    int32_t extra;
    uint8_t fillerFile;
};

struct FragmentWall {
    // Positions stay where they were in the level they came from. PlaceChecked adds the paste
    // offset, so the held fragment is not changed by a placement and can be placed again
    // elsewhere.
    double pointX;       // world units
    double pointZ;
    int32_t nextPoint;   // fragment wall
    // Set together with nextSector or not at all: FragmentCheck refuses a wall that has -1 in just
    // one of the two.
    int32_t nextWall;    // fragment wall, or -1
    int32_t nextSector;  // fragment sector, or -1
    uint32_t flags;
    uint8_t repeatX;
    uint8_t repeatY;
    uint8_t panningX;
    uint8_t panningY;
    int32_t shade;
    int32_t textureTop;
    int32_t paletteTop;
    int32_t textureBottom;
    int32_t paletteBottom;
    int32_t textureMask;
    int32_t loTag;
    int32_t hiTag;
    int32_t extra;
    int32_t maskTileFile;
};

struct FragmentSprite {
    double x;            // world units
    double y;            // height
    double z;
    double angle;        // degrees
    int32_t rotateType;  // SPRITE_ROTATE_TYPE
    // Loose means that the sprite was selected without the sector it is filed under. Such a sprite
    // needs a sector found for it at the place where it is pasted, while one with a sector can
    // fall back on that.
    int32_t sector;      // fragment sector, or -1 for a loose sprite
    int32_t status;
    uint32_t flags;
    uint8_t repeatX;
    uint8_t repeatY;
    uint8_t offsetX;
    uint8_t offsetY;
    int32_t shade;
    int32_t texture;
    int32_t palette;
    int32_t clipDistance;
    int32_t owner;
    int32_t velocityX;
    int32_t velocityY;
    int32_t velocityZ;
    int32_t loTag;
    int32_t hiTag;
    int32_t extra;
    int16_t statFile;
    int16_t angleFile;
    int8_t clipDistanceFile;
    uint8_t fillerFile;
};

struct FragmentState {
    // These three counts alone say what is held. Records beyond them are leftovers of earlier
    // fragments and must not be read.
    int sectorCount;                        // the held fragment
    int wallCount;
    int spriteCount;
    FragmentSector sectors[MAX_SECTORS];
    FragmentWall walls[MAX_WALLS];
    FragmentSprite sprites[MAX_SPRITES];
    // FragmentCheck fills this in while it walks the sectors' wall ranges. PlaceChecked reads it
    // to tell which placed sector owns a placed wall.
    int wallSector[MAX_WALLS];              // fragment sector of each fragment wall
    // Encoding: the world's sectors given, and the first sector whose range holds each wall.
    int fragmentSector[MAX_SECTORS];        // fragment index of each given world sector, -1 when not given
    int wallOwner[MAX_WALLS];
    int spriteTaken[MAX_SPRITES];           // 1 once a sprite slot is in the fragment
    int spriteOrder[MAX_SPRITES];           // the sprite slots of the fragment, ascending
    // Placing.
    WorldSnapshot* before;                  // the level before the last placement (heap, made once)
    // Cleared at the start of each placement and again once the level has been put back, so one
    // snapshot is restored through Fragment_PlacedTakeBack at most once.
    int placedValid;                        // 1 while `before` can be put back
    int placedFirstSector;
    int placedFirstWall;
    int placedSpriteCount;
    // Sprites are remembered slot by slot because free slots may lie scattered, unlike sectors and
    // walls, which are appended and need only their first index.
    int placedSprites[MAX_SPRITES];
    int openWalls[MAX_WALLS];               // the world's one-sided walls, sorted by their start point
    int linkedTo[MAX_WALLS];                // per fragment wall: the world wall it was linked with, or -1
    uint64_t keysBefore[MAPCHECK_MAX_KEYS]; // the checker's content keys of the level before
    uint8_t sectorClasses[MAX_SECTORS];      // how the placement changed each sector, for the limited check
    int keyCount;                           // keys in keysBefore
    WorldSnapshot* keysLevel;               // the level they were found in (heap, made once)
    int keysValid;                          // keysLevel and keysBefore belong together
};

FragmentState fragment;

// A null buffer or a size of 0 is accepted, for callers that do not want the text. Clearing first
// means a successful call leaves an empty reason and not the one from an earlier refusal.
void ReasonClear(char* reason, int reasonSize) {
    if (reason != nullptr && reasonSize > 0) reason[0] = '\0';
}

// CRC-32 (the common reflected polynomial) of the records, so a clipboard whose bytes changed on
// the way is told from a fragment.
// A byte at a time through a table made once.
uint32_t Checksum(const unsigned char* data, size_t size) {
    static uint32_t table[256];
    static bool made = false;
    if (!made) {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            // When the low bit is set, 0u - 1u is all ones and the polynomial is mixed in; when it
            // is clear, the mask is 0 and only the shift remains. For c = 1 the step gives 0 ^
            // 0xEDB88320, for c = 2 it gives 1.
            for (int bit = 0; bit < 8; ++bit) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
            table[n] = c;
        }
        made = true;
    }
    // Starting from all ones makes leading zero bytes count, and the inversion at the end
    // completes the usual CRC-32. With no data the result is 0. Changing either would make
    // existing fragments fail their checksum.
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

// ---- Writing bytes ----

struct Writer {
    unsigned char* data;
    size_t capacity;
    size_t position;
    int failed;  // 1 once a write ran past the capacity
};

// Writes the lowest byte first whatever the machine's own order: 0x01020304 with count 4 becomes
// 04 03 02 01. A value that does not fit whole is not written at all, and from then on each Put
// does nothing, so callers need to look at failed only once at the end. The position never passes
// the capacity, which keeps the subtraction from wrapping.
void Put(Writer* w, uint64_t value, int count) {
    if (w->failed || static_cast<size_t>(count) > w->capacity - w->position) {
        w->failed = 1;
    } else {
        for (int i = 0; i < count; ++i) w->data[w->position++] = static_cast<unsigned char>(value >> (8 * i));
    }
}
void PutU8(Writer* w, uint32_t v) { Put(w, v, 1); }
// Going through uint16_t keeps a negative value to its two low bytes: -2 becomes 0xFFFE and is
// stored as FE FF. Without it the sign bits would be widened into the 64-bit argument.
void PutI16(Writer* w, int32_t v) { Put(w, static_cast<uint16_t>(v), 2); }
void PutU32(Writer* w, uint32_t v) { Put(w, v, 4); }
void PutI32(Writer* w, int32_t v) { Put(w, static_cast<uint32_t>(v), 4); }
// Stores the bit pattern itself, so a coordinate comes back exactly as it was. The link checks
// compare points with ==, and a rounded text form could make them fail.
void PutF64(Writer* w, double v) {
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    Put(w, bits, 8);
}

// ---- Reading bytes (every value through the bounded reader) ----

uint8_t GetU8(Reader* r) {
    // The outcome of the read is not looked at in these helpers; Fragment_Decode asks Reader_Ok
    // after the header and again after the records. Starting from 0 gives a defined value even
    // where a read stores nothing.
    uint8_t v = 0;
    Reader_U8(r, &v);
    return v;
}
int8_t GetI8(Reader* r) {
    int8_t v = 0;
    Reader_I8(r, &v);
    return v;
}
int16_t GetI16(Reader* r) {
    int16_t v = 0;
    Reader_I16(r, &v);
    return v;
}
uint32_t GetU32(Reader* r) {
    uint32_t v = 0;
    Reader_U32(r, &v);
    return v;
}
int32_t GetI32(Reader* r) {
    int32_t v = 0;
    Reader_I32(r, &v);
    return v;
}
// Put writes the lowest byte first, so the low half of the pattern comes first in the data and has
// to be read before the high one.
double GetF64(Reader* r) {
    uint32_t low = 0;
    uint32_t high = 0;
    Reader_U32(r, &low);
    Reader_U32(r, &high);
    const uint64_t bits = (static_cast<uint64_t>(high) << 32) | low;
    double v = 0.0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// ---- Records ----

void SurfacePut(Writer* w, const FragmentSurface* s) {
    // The order and widths here are the format, and SurfaceGet must mirror them step by step. One
    // surface takes 32 bytes: three 4-byte values, two single bytes, one 2-byte value and four
    // more 4-byte values.
    PutI32(w, s->height);
    PutI32(w, s->slope);
    PutU32(w, s->flags);
    PutU8(w, s->panningX);
    PutU8(w, s->panningZ);
    PutI16(w, s->slopeFile);
    PutI32(w, s->shade);
    PutI32(w, s->texture);
    PutI32(w, s->palette);
    PutI32(w, s->heightFile);
}

void SurfaceGet(Reader* r, FragmentSurface* s) {
    s->height = GetI32(r);
    s->slope = GetI32(r);
    s->flags = GetU32(r);
    s->panningX = GetU8(r);
    s->panningZ = GetU8(r);
    s->slopeFile = GetI16(r);
    s->shade = GetI32(r);
    s->texture = GetI32(r);
    s->palette = GetI32(r);
    s->heightFile = GetI32(r);
}

// A sector comes to 85 bytes: 4 for the wall count, 32 for each of the two surfaces, 16 for the
// four values after them and 1 for the filler. A field added here needs the same change in
// SectorGet and in FRAGMENT_SECTOR_BYTES, or FragmentWrite writes nothing.
void SectorPut(Writer* w, const FragmentSector* s) {
    PutI32(w, s->numWalls);
    SurfacePut(w, &s->floor);
    SurfacePut(w, &s->ceiling);
    PutI32(w, s->visibility);
    PutI32(w, s->loTag);
    PutI32(w, s->hiTag);
    PutI32(w, s->extra);
    PutU8(w, s->fillerFile);
}

void SectorGet(Reader* r, FragmentSector* s) {
    s->numWalls = GetI32(r);
    SurfaceGet(r, &s->floor);
    SurfaceGet(r, &s->ceiling);
    s->visibility = GetI32(r);
    s->loTag = GetI32(r);
    s->hiTag = GetI32(r);
    s->extra = GetI32(r);
    s->fillerFile = GetU8(r);
}

// A wall comes to 76 bytes: 16 for the point, 16 for the links and flags, 4 single bytes and ten
// 4-byte values. WallGet reads them in this same order.
void WallPut(Writer* w, const FragmentWall* p) {
    PutF64(w, p->pointX);
    PutF64(w, p->pointZ);
    PutI32(w, p->nextPoint);
    PutI32(w, p->nextWall);
    PutI32(w, p->nextSector);
    PutU32(w, p->flags);
    PutU8(w, p->repeatX);
    PutU8(w, p->repeatY);
    PutU8(w, p->panningX);
    PutU8(w, p->panningY);
    PutI32(w, p->shade);
    PutI32(w, p->textureTop);
    PutI32(w, p->paletteTop);
    PutI32(w, p->textureBottom);
    PutI32(w, p->paletteBottom);
    PutI32(w, p->textureMask);
    PutI32(w, p->loTag);
    PutI32(w, p->hiTag);
    PutI32(w, p->extra);
    PutI32(w, p->maskTileFile);
}

void WallGet(Reader* r, FragmentWall* p) {
    p->pointX = GetF64(r);
    p->pointZ = GetF64(r);
    p->nextPoint = GetI32(r);
    p->nextWall = GetI32(r);
    p->nextSector = GetI32(r);
    p->flags = GetU32(r);
    p->repeatX = GetU8(r);
    p->repeatY = GetU8(r);
    p->panningX = GetU8(r);
    p->panningY = GetU8(r);
    p->shade = GetI32(r);
    p->textureTop = GetI32(r);
    p->paletteTop = GetI32(r);
    p->textureBottom = GetI32(r);
    p->paletteBottom = GetI32(r);
    p->textureMask = GetI32(r);
    p->loTag = GetI32(r);
    p->hiTag = GetI32(r);
    p->extra = GetI32(r);
    p->maskTileFile = GetI32(r);
}

// A sprite comes to 102 bytes: 32 for position and angle, 16 for the next four values, 4 single
// bytes, eleven 4-byte values, then 2 + 2 + 1 + 1 for the fields kept from the level file.
void SpritePut(Writer* w, const FragmentSprite* p) {
    PutF64(w, p->x);
    PutF64(w, p->y);
    PutF64(w, p->z);
    PutF64(w, p->angle);
    PutI32(w, p->rotateType);
    PutI32(w, p->sector);
    PutI32(w, p->status);
    PutU32(w, p->flags);
    PutU8(w, p->repeatX);
    PutU8(w, p->repeatY);
    PutU8(w, p->offsetX);
    PutU8(w, p->offsetY);
    PutI32(w, p->shade);
    PutI32(w, p->texture);
    PutI32(w, p->palette);
    PutI32(w, p->clipDistance);
    PutI32(w, p->owner);
    PutI32(w, p->velocityX);
    PutI32(w, p->velocityY);
    PutI32(w, p->velocityZ);
    PutI32(w, p->loTag);
    PutI32(w, p->hiTag);
    PutI32(w, p->extra);
    PutI16(w, p->statFile);
    PutI16(w, p->angleFile);
    // The cast keeps the bit pattern, so -1 is stored as FF and GetI8 turns it back into -1.
    PutU8(w, static_cast<uint8_t>(p->clipDistanceFile));
    PutU8(w, p->fillerFile);
}

void SpriteGet(Reader* r, FragmentSprite* p) {
    p->x = GetF64(r);
    p->y = GetF64(r);
    p->z = GetF64(r);
    p->angle = GetF64(r);
    p->rotateType = GetI32(r);
    p->sector = GetI32(r);
    p->status = GetI32(r);
    p->flags = GetU32(r);
    p->repeatX = GetU8(r);
    p->repeatY = GetU8(r);
    p->offsetX = GetU8(r);
    p->offsetY = GetU8(r);
    p->shade = GetI32(r);
    p->texture = GetI32(r);
    p->palette = GetI32(r);
    p->clipDistance = GetI32(r);
    p->owner = GetI32(r);
    p->velocityX = GetI32(r);
    p->velocityY = GetI32(r);
    p->velocityZ = GetI32(r);
    p->loTag = GetI32(r);
    p->hiTag = GetI32(r);
    p->extra = GetI32(r);
    p->statFile = GetI16(r);
    p->angleFile = GetI16(r);
    p->clipDistanceFile = GetI8(r);
    p->fillerFile = GetU8(r);
}

// ---- From and to the world ----

FragmentSurface SurfaceFromWorld(const SectorSurface* s) {
    // Filled by position, so the order must follow the fields of FragmentSurface. The surface's
    // fog distances are not carried, because SurfaceToWorld works them out again from the shade.
    return FragmentSurface{s->height, s->slope,   s->flags,   s->panningX, s->panningZ, s->slopeFile,
                           s->shade,  s->texture, s->palette, s->heightFile};
}

void SurfaceToWorld(const FragmentSurface* f, SectorSurface* s) {
    s->height = f->height;
    s->slope = f->slope;
    s->flags = f->flags;
    s->panningX = f->panningX;
    s->panningZ = f->panningZ;
    s->slopeFile = f->slopeFile;
    s->shade = f->shade;
    // Fog is derived from the shade and is not in the fragment, so it has to be set here or the
    // surface would keep whatever its new record held.
    World_FogFromShade(s->shade, &s->fogStart, &s->fogEnd);
    s->texture = f->texture;
    s->palette = f->palette;
    s->heightFile = f->heightFile;
    ARTFile_TextureCreate(s->texture, 0);
    ARTFile_TextureCreate(s->texture, s->palette);
}

// The limit itself is allowed, on both sides of 0. Infinities and NaN are refused, so later sums
// and comparisons with these values can be relied on.
bool Finite(double v, double limit) { return std::isfinite(v) && std::fabs(v) <= limit; }

// A sector of the world whose wall range lies in the store and holds closed loops (each wall's
// next point the next wall, the loop's last wall naming its first) of three walls or more.
bool WorldLoopsSound(const Sector* s) {
    bool sound = s->numWalls >= LOOP_MIN_WALLS && s->firstWall >= 0 && s->firstWall <= MAX_WALLS - s->numWalls &&
                 s->firstWall + s->numWalls <= Wall_NumWallsGet();
    int loopStart = s->firstWall;
    const int end = s->firstWall + s->numWalls;
    // For example, firstWall 10 with 7 walls: wall 13 names 10, which closes a loop of 13 - 10 + 1
    // = 4 walls and starts the next at 14; wall 16 names 14 and closes one of 3. Any other wall
    // must name the one after it. The last wall of the range may not, since its loop would then
    // run out of the sector.
    for (int i = s->firstWall; sound && i < end; ++i) {
        const int next = Wall_PointerGet(i)->nextPoint;
        if (next == loopStart && i - loopStart + 1 >= LOOP_MIN_WALLS) {
            loopStart = i + 1;
        } else if (next != i + 1 || i + 1 == end) {
            sound = false;
        }
    }
    return sound;
}

// Compares exactly, without a tolerance. Joined walls are expected to hold identical coordinates,
// which is also why PlaceChecked rounds the paste offset.
bool SamePoint(double ax, double az, double bx, double bz) { return ax == bx && az == bz; }

// Builds the held fragment from the world. 1 when it holds; 0 with the reason.
int FragmentCollect(const int* sectors, int sectorCount, const int* sprites, int spriteCount, char* reason,
                    int reasonSize) {
    // Works in passes over the world. The first marks what was given, the next numbers the sectors
    // and claims their walls, and the one after copies the walls, which needs those numbers for
    // partners in later sectors. Then the links are renumbered and the sprites added. The held
    // fragment is overwritten on the way, so after a refusal the caller has to empty it, as
    // Fragment_Encode does.
    const int numSectors = Sector_NumSectorsGet();
    const int numWalls = Wall_NumWallsGet();
    for (int s = 0; s < MAX_SECTORS; ++s) fragment.fragmentSector[s] = -1;
    for (int j = 0; j < MAX_WALLS; ++j) fragment.wallOwner[j] = -1;
    for (int k = 0; k < MAX_SPRITES; ++k) fragment.spriteTaken[k] = 0;
    for (int i = 0; i < sectorCount; ++i) {
        const int s = sectors[i];
        if (s < 0 || s >= numSectors) {
            return Edit_Refuse(reason, reasonSize, "Sector %d is not a sector of the level, so nothing was copied.", s);
        }
        if (!WorldLoopsSound(Sector_PointerGet(s))) {
            return Edit_Refuse(reason, reasonSize,
                          "The walls of sector %d are not closed loops of three walls or more, so nothing was copied.",
                          s);
        }
        // Just a mark for now, replaced by the real index once the sectors are counted. A sector
        // given twice sets the same mark twice and is copied once.
        fragment.fragmentSector[s] = 1;
    }
    for (int i = 0; i < spriteCount; ++i) {
        const int k = sprites[i];
        // The range is tested first because the index is used to reach the record. A slot whose
        // sector is MAX_SECTORS is free. Here the list is only checked; the sprites are taken
        // further down.
        if (k < 0 || k >= MAX_SPRITES || Sprite_PointerGet(k)->sector == MAX_SECTORS) {
            return Edit_Refuse(reason, reasonSize, "Sprite %d is not a sprite of the level, so nothing was copied.", k);
        }
    }
    // Fragment sectors in ascending world order, each with its walls in order.
    int sectorsOut = 0;
    int wallsOut = 0;
    for (int s = 0; s < numSectors; ++s) {
        if (fragment.fragmentSector[s] == -1) continue;
        const Sector* w = Sector_PointerGet(s);
        // Each given sector's range was found to lie in the store, but ranges that overlap can
        // still add up to more walls than the store holds. Stopping here keeps the writes to the
        // walls table in bounds.
        if (wallsOut + w->numWalls > MAX_WALLS) {
            return Edit_Refuse(reason, reasonSize, "The sectors given share walls, so nothing was copied.");
        }
        fragment.fragmentSector[s] = sectorsOut;
        FragmentSector* f = &fragment.sectors[sectorsOut];
        f->numWalls = w->numWalls;
        f->floor = SurfaceFromWorld(&w->floor);
        f->ceiling = SurfaceFromWorld(&w->ceiling);
        f->visibility = w->visibility;
        f->loTag = w->loTag;
        f->hiTag = w->hiTag;
        f->extra = w->extra;
        f->fillerFile = w->fillerFile;
        for (int j = w->firstWall; j < w->firstWall + w->numWalls; ++j) {
            // The first sector to claim a wall keeps it. In a level where two ranges overlap, this
            // gives each wall a single owner for the link test below.
            if (fragment.wallOwner[j] == -1) fragment.wallOwner[j] = s;
        }
        sectorsOut++;
        wallsOut += w->numWalls;
    }
    // Walls, with the links that stay inside the fragment.
    int base = 0;
    for (int s = 0; s < numSectors; ++s) {
        const int fs = fragment.fragmentSector[s];
        if (fs == -1) continue;
        const Sector* w = Sector_PointerGet(s);
        for (int j = w->firstWall; j < w->firstWall + w->numWalls; ++j) {
            const Wall* r = Wall_PointerGet(j);
            FragmentWall* f = &fragment.walls[base + (j - w->firstWall)];
            f->pointX = r->pointX;
            f->pointZ = r->pointZ;
            // Takes the offset within the sector and moves it to the sector's place in the
            // fragment. With firstWall 40 and base 4, a next point of 42 becomes 4 + 2 = 6.
            f->nextPoint = base + (r->nextPoint - w->firstWall);
            f->nextWall = -1;
            f->nextSector = -1;
            const int b = r->nextWall;
            // A link is kept only when the partner belongs to another given sector and the wall
            // names that sector correctly. A link to a sector that was not given is cut, which
            // leaves a one-sided wall that can be joined again when it is placed.
            if (b >= 0 && b < numWalls && b != j && fragment.wallOwner[b] != -1 && fragment.wallOwner[b] != s &&
                r->nextSector == fragment.wallOwner[b]) {
                const Wall* partner = Wall_PointerGet(b);
                const Wall* after = Wall_PointerGet(r->nextPoint);
                const int partnerNext = partner->nextPoint;
                // The partner must also name this wall and sector and run along the same two
                // points in the opposite direction. FragmentCheck asks the same of a decoded
                // fragment, so a link that fails here would make the copy unpastable.
                if (partner->nextWall == j && partner->nextSector == s && partnerNext >= 0 && partnerNext < MAX_WALLS &&
                    SamePoint(partner->pointX, partner->pointZ, after->pointX, after->pointZ) &&
                    SamePoint(Wall_PointerGet(partnerNext)->pointX, Wall_PointerGet(partnerNext)->pointZ, r->pointX,
                              r->pointZ)) {
                    // Found later from the partner's sector: the fragment index is the partner's.
                    f->nextWall = b;  // world index for now, renumbered below
                    f->nextSector = fragment.fragmentSector[fragment.wallOwner[b]];
                }
            }
            f->flags = r->flags;
            f->repeatX = r->repeatX;
            f->repeatY = r->repeatY;
            f->panningX = r->panningX;
            f->panningY = r->panningY;
            f->shade = r->shade;
            f->textureTop = r->textureTop;
            f->paletteTop = r->paletteTop;
            f->textureBottom = r->textureBottom;
            f->paletteBottom = r->paletteBottom;
            f->textureMask = r->textureMask;
            f->loTag = r->loTag;
            f->hiTag = r->hiTag;
            f->extra = r->extra;
            f->maskTileFile = r->maskTileFile;
        }
        base += w->numWalls;
    }
    // World wall indices of kept links become fragment indices: the partner's sector's base plus
    // its offset in that sector.
    base = 0;
    // Where each fragment sector's walls start. It has to be complete before any link is
    // renumbered, because a partner may lie in a later sector.
    int bases[MAX_SECTORS];
    for (int s = 0; s < numSectors; ++s) {
        if (fragment.fragmentSector[s] == -1) continue;
        bases[fragment.fragmentSector[s]] = base;
        base += Sector_PointerGet(s)->numWalls;
    }
    for (int j = 0; j < wallsOut; ++j) {
        FragmentWall* f = &fragment.walls[j];
        if (f->nextWall != -1) {
            const int owner = fragment.wallOwner[f->nextWall];
            // For a partner at world wall 41 in a sector whose firstWall is 40 and whose fragment
            // base is 4, the link becomes 4 + (41 - 40) = 5.
            f->nextWall = bases[f->nextSector] + (f->nextWall - Sector_PointerGet(owner)->firstWall);
        }
    }
    // A wall counted in two given sectors' ranges would make the fragment's links ambiguous.
    for (int j = 0; j < wallsOut; ++j) {
        const FragmentWall* f = &fragment.walls[j];
        // -2 stands for a link to be dropped. It keeps such walls apart from those that were
        // one-sided from the start, so that the next loop can clear both link fields together.
        if (f->nextWall != -1 && fragment.walls[f->nextWall].nextWall != j) fragment.walls[j].nextWall = -2;
    }
    for (int j = 0; j < wallsOut; ++j) {
        if (fragment.walls[j].nextWall == -2) {
            fragment.walls[j].nextWall = -1;
            fragment.walls[j].nextSector = -1;
        }
    }
    // Sprites: every sprite filed under a given sector, and the sprites given; ascending slots.
    for (int k = 0; k < MAX_SPRITES; ++k) {
        const int s = Sprite_PointerGet(k)->sector;
        // The sprites of a copied sector come along without being selected. Free slots carry
        // MAX_SECTORS, which is never below numSectors, so they are left out.
        if (s >= 0 && s < numSectors && fragment.fragmentSector[s] != -1) fragment.spriteTaken[k] = 1;
    }
    // The indices were checked at the top. Setting a flag means that a sprite given twice, or
    // given along with its sector, is still copied once.
    for (int i = 0; i < spriteCount; ++i) fragment.spriteTaken[sprites[i]] = 1;
    int spritesOut = 0;
    for (int k = 0; k < MAX_SPRITES; ++k) {
        if (!fragment.spriteTaken[k]) continue;
        const Sprite* p = Sprite_PointerGet(k);
        FragmentSprite* f = &fragment.sprites[spritesOut++];
        f->x = p->pos.x;
        f->y = p->pos.y;
        f->z = p->pos.z;
        f->angle = p->angle;
        f->rotateType = p->rotateType;
        // A sprite whose sector was not given gets -1 from the table as well, and so becomes a
        // loose sprite.
        f->sector = p->sector >= 0 && p->sector < numSectors ? fragment.fragmentSector[p->sector] : -1;
        f->status = p->status;
        f->flags = p->flags;
        f->repeatX = p->repeatX;
        f->repeatY = p->repeatY;
        f->offsetX = p->offsetX;
        f->offsetY = p->offsetY;
        f->shade = p->shade;
        f->texture = p->texture;
        f->palette = p->palette;
        f->clipDistance = p->clipDistance;
        f->owner = p->owner;
        f->velocityX = p->velocityX;
        f->velocityY = p->velocityY;
        f->velocityZ = p->velocityZ;
        f->loTag = p->loTag;
        f->hiTag = p->hiTag;
        f->extra = p->extra;
        f->statFile = p->statFile;
        f->angleFile = p->angleFile;
        f->clipDistanceFile = p->clipDistanceFile;
        f->fillerFile = p->fillerFile;
    }
    fragment.sectorCount = sectorsOut;
    fragment.wallCount = wallsOut;
    fragment.spriteCount = spritesOut;
    if (sectorsOut == 0 && spritesOut == 0) {
        return Edit_Refuse(reason, reasonSize, "Nothing is selected to copy.");
    }
    return 1;
}

// The held fragment's records checked as a decoded fragment must be: 1, or 0 with the reason.
int FragmentCheck(char* reason, int reasonSize) {
    // Sectors and loops are checked first on purpose: they prove that each nextPoint lies inside
    // the fragment, and the link checks further down use nextPoint as an index without testing it
    // again. wall runs along as the first wall of the current sector.
    int wall = 0;
    for (int s = 0; s < fragment.sectorCount; ++s) {
        const FragmentSector* f = &fragment.sectors[s];
        // Comparing with what is left, rather than adding, cannot overflow even when the decoded
        // count is the largest 32-bit value.
        if (f->numWalls < LOOP_MIN_WALLS || f->numWalls > fragment.wallCount - wall) {
            return Edit_Refuse(reason, reasonSize,
                          "The fragment is corrupt: sector %d has %d walls where %d of the fragment's %d are left.", s,
                          f->numWalls, fragment.wallCount - wall, fragment.wallCount);
        }
        int loopStart = wall;
        const int end = wall + f->numWalls;
        for (int j = wall; j < end; ++j) {
            fragment.wallSector[j] = s;
            const int next = fragment.walls[j].nextPoint;
            // The same loop rule as WorldLoopsSound, in fragment indices. A next point of -1 or
            // one far outside matches neither case and is refused here.
            if (next == loopStart && j - loopStart + 1 >= LOOP_MIN_WALLS) {
                loopStart = j + 1;
            } else if (next != j + 1 || j + 1 == end) {
                return Edit_Refuse(reason, reasonSize,
                              "The fragment is corrupt: the walls of its sector %d are not closed loops of three "
                              "walls or more.",
                              s);
            }
        }
        wall = end;
    }
    // With sectors of 4 and 3 walls, a wall count of 9 leaves 2 walls that no sector would own
    // once placed.
    if (wall != fragment.wallCount) {
        return Edit_Refuse(reason, reasonSize, "The fragment is corrupt: %d of its walls belong to no sector.",
                      fragment.wallCount - wall);
    }
    for (int j = 0; j < fragment.wallCount; ++j) {
        const FragmentWall* f = &fragment.walls[j];
        if (!Finite(f->pointX, COORDINATE_LIMIT) || !Finite(f->pointZ, COORDINATE_LIMIT)) {
            return Edit_Refuse(reason, reasonSize, "The fragment is corrupt: wall %d has a point no level holds.", j);
        }
    }
    for (int j = 0; j < fragment.wallCount; ++j) {
        const FragmentWall* f = &fragment.walls[j];
        const int b = f->nextWall;
        // Both fields at -1 make a one-sided wall. If just one of them is -1, the wall goes on to
        // the range test and is refused.
        if (b == -1 && f->nextSector == -1) continue;
        if (b < 0 || b >= fragment.wallCount || f->nextSector < 0 || f->nextSector >= fragment.sectorCount) {
            return Edit_Refuse(reason, reasonSize, "The fragment is corrupt: wall %d is linked outside the fragment.", j);
        }
        const FragmentWall* partner = &fragment.walls[b];
        const FragmentWall* after = &fragment.walls[f->nextPoint];
        const FragmentWall* partnerAfter = &fragment.walls[partner->nextPoint];
        // Both walls must name each other, lie in different sectors and run along the same two
        // points in opposite directions. The range test above has to come first, since b is used
        // as an index here.
        if (partner->nextWall != j || fragment.wallSector[b] != f->nextSector ||
            fragment.wallSector[b] == fragment.wallSector[j] ||
            !SamePoint(partner->pointX, partner->pointZ, after->pointX, after->pointZ) ||
            !SamePoint(partnerAfter->pointX, partnerAfter->pointZ, f->pointX, f->pointZ)) {
            return Edit_Refuse(reason, reasonSize,
                          "The fragment is corrupt: wall %d and the wall it is linked with do not name each other "
                          "along the same two points.",
                          j);
        }
    }
    for (int k = 0; k < fragment.spriteCount; ++k) {
        const FragmentSprite* p = &fragment.sprites[k];
        // -1 is a valid value for a loose sprite. The rotate type is not checked here, since
        // PlaceChecked maps unknown values itself.
        if (p->sector < -1 || p->sector >= fragment.sectorCount) {
            return Edit_Refuse(reason, reasonSize, "The fragment is corrupt: sprite %d names sector %d of %d.", k,
                          p->sector, fragment.sectorCount);
        }
        if (!Finite(p->x, COORDINATE_LIMIT) || !Finite(p->z, COORDINATE_LIMIT) || !Finite(p->y, HEIGHT_LIMIT) ||
            !std::isfinite(p->angle)) {
            return Edit_Refuse(reason, reasonSize, "The fragment is corrupt: sprite %d has a position no level holds.", k);
        }
    }
    return 1;
}

// Sets the counts alone and leaves the records as they are. Code that reads records stops at the
// counts, so this is enough to hold nothing.
void FragmentEmpty() {
    fragment.sectorCount = 0;
    fragment.wallCount = 0;
    fragment.spriteCount = 0;
}

size_t FragmentWrite(unsigned char* out, size_t capacity) {
    Writer w = {out, capacity, 0, 0};
    for (unsigned char c : FRAGMENT_MAGIC) PutU8(&w, c);
    PutU32(&w, FRAGMENT_VERSION);
    PutU32(&w, static_cast<uint32_t>(fragment.sectorCount));
    PutU32(&w, static_cast<uint32_t>(fragment.wallCount));
    PutU32(&w, static_cast<uint32_t>(fragment.spriteCount));
    // Holds the checksum's place, so that the records start at the right offset.
    PutU32(&w, 0);  // the checksum, written once the records are
    for (int s = 0; s < fragment.sectorCount; ++s) SectorPut(&w, &fragment.sectors[s]);
    for (int j = 0; j < fragment.wallCount; ++j) WallPut(&w, &fragment.walls[j]);
    for (int k = 0; k < fragment.spriteCount; ++k) SpritePut(&w, &fragment.sprites[k]);
    const size_t size = FRAGMENT_HEADER_BYTES + static_cast<size_t>(fragment.sectorCount) * FRAGMENT_SECTOR_BYTES +
                        static_cast<size_t>(fragment.wallCount) * FRAGMENT_WALL_BYTES +
                        static_cast<size_t>(fragment.spriteCount) * FRAGMENT_SPRITE_BYTES;
    // The record sizes are those the decoder asks for; anything else writes nothing.
    if (w.failed || w.position != size) return 0;
    // Covers the records but not the header. The decoder tests the version and the counts
    // separately before it computes the same sum.
    const uint32_t crc = Checksum(out + FRAGMENT_HEADER_BYTES, size - FRAGMENT_HEADER_BYTES);
    // The header is six 4-byte fields with the checksum last, so stepping back 4 bytes from its
    // end lands on byte 20, right after the sprite count.
    w.position = FRAGMENT_HEADER_BYTES - 4;
    PutU32(&w, crc);
    return size;
}

// ---- The text form ----

struct TextOut {
    char* data;
    size_t room;    // bytes of data, NUL included
    size_t length;  // characters written
};

// Appends one line while it fits whole; 0 once it does not.
__attribute__((format(printf, 2, 3))) int TextLine(TextOut* text, const char* format, ...) {
    char buffer[256];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // The line needs n characters, a newline and a NUL. With 10 bytes free, 8 characters fit (8 +
    // 1 < 10) and 9 do not. A line too long for the local buffer is refused whole and not cut. The
    // length stays below the room, so the subtraction cannot wrap.
    if (n < 0 || static_cast<size_t>(n) >= sizeof buffer || static_cast<size_t>(n) + 1 >= text->room - text->length) {
        return 0;
    }
    std::memcpy(text->data + text->length, buffer, static_cast<size_t>(n));
    text->length += static_cast<size_t>(n);
    text->data[text->length++] = '\n';
    text->data[text->length] = '\0';
    return 1;
}

// ---- Placing ----

// The first sector of the world whose wall range holds the wall, or -1.
int WorldWallOwner(int wall) {
    int owner = -1;
    // The scan stops at the first match, which gives the lowest-numbered owner if ranges overlap.
    for (int s = 0; s < Sector_NumSectorsGet() && owner == -1; ++s) {
        const Sector* r = Sector_PointerGet(s);
        if (wall >= r->firstWall && wall - r->firstWall < r->numWalls) owner = s;
    }
    return owner;
}

// Works in three stages: refusals that leave the level untouched, then a snapshot, then the
// changes themselves. Once the snapshot is taken, a refusal must go through the refused flag and
// not return directly, because the restore near the end is what takes the half-made paste out
// again.
int PlaceChecked(double dx, double dz, int shapeCheck, char* reason, int reasonSize) {
    ReasonClear(reason, reasonSize);
    // Done before anything can be refused, so even a placement that fails its first check gives up
    // the chance to take back the one before it.
    fragment.placedValid = 0;
    const int numSectors = Sector_NumSectorsGet();
    const int numWalls = Wall_NumWallsGet();
    // Twice the limit is the longest move there can be, from one end of the coordinate range to
    // the other. NaN fails the isfinite test, which matters because it would pass the comparisons.
    if (!std::isfinite(dx) || !std::isfinite(dz) || std::fabs(dx) > 2 * COORDINATE_LIMIT ||
        std::fabs(dz) > 2 * COORDINATE_LIMIT) {
        return Edit_Refuse(reason, reasonSize, "The paste offset is not a distance a level holds, so nothing was pasted.");
    }
    // Whole MAP units, the finest a level file stores, so that joined walls meet exactly.
    dx = std::nearbyint(dx * MAP_UNITS_PER_WORLD_UNIT) / MAP_UNITS_PER_WORLD_UNIT;
    // For example, 0.1 becomes 1.6 map units, is rounded to 2 and comes back as 0.125. The area
    // tests and the records below all use the rounded offset.
    dz = std::nearbyint(dz * MAP_UNITS_PER_WORLD_UNIT) / MAP_UNITS_PER_WORLD_UNIT;
    if (fragment.sectorCount == 0 && fragment.spriteCount == 0) {
        return Edit_Refuse(reason, reasonSize, "There is nothing to paste.");
    }
    // Tested before anything is created, as the sector, wall and sprite steps below do not check
    // for room again. The largest allowed count is exactly the number of free entries.
    if (fragment.sectorCount > MAX_SECTORS - numSectors || fragment.wallCount > MAX_WALLS - numWalls ||
        fragment.spriteCount > MAX_SPRITES - Sprite_NumSpritesGet()) {
        return Edit_Refuse(reason, reasonSize,
                      "Pasting %d sectors, %d walls and %d sprites would not fit the level's stores (%d sectors, %d "
                      "walls, %d sprites are free), so nothing was pasted.",
                      fragment.sectorCount, fragment.wallCount, fragment.spriteCount, MAX_SECTORS - numSectors,
                      MAX_WALLS - numWalls, MAX_SPRITES - Sprite_NumSpritesGet());
    }
    for (int j = 0; j < fragment.wallCount; ++j) {
        // Tested point by point after the offset is added, since a fragment that fits in one place
        // may stick out in another.
        if (!Edit_AreaInside(fragment.walls[j].pointX + dx, fragment.walls[j].pointZ + dz)) {
            return Edit_Refuse(reason, reasonSize, "Pasted here, a point would lie outside the editable area, so nothing was pasted.");
        }
    }
    for (int k = 0; k < fragment.spriteCount; ++k) {
        if (!Edit_AreaInside(fragment.sprites[k].x + dx, fragment.sprites[k].z + dz)) {
            return Edit_Refuse(reason, reasonSize, "Pasted here, a sprite would lie outside the editable area, so nothing was pasted.");
        }
    }
    if (fragment.before == nullptr) {
        fragment.before = static_cast<WorldSnapshot*>(std::calloc(1, sizeof(WorldSnapshot)));
        if (fragment.before == nullptr) {
            return Edit_Refuse(reason, reasonSize, "There was no memory to paste with, so nothing was pasted.");
        }
    }
    // Taken after the last refusal that leaves the level alone and before the first change to it.
    // Moving it later would put part of the paste into the state that is restored.
    Snapshot_Take(fragment.before);
    // The checker's keys of the level before, found again only when the level is not the one they
    // were found in (a group following the pointer is put back and in again on the same level, so
    // its click checks the level after alone). An unchecked placement finds them once for its checked one.
    if (fragment.keysLevel == nullptr) {
        fragment.keysLevel = static_cast<WorldSnapshot*>(std::calloc(1, sizeof(WorldSnapshot)));
    }
    // The snapshots are compared byte for byte. A difference costs no more than a new check of the
    // level, while equality lets the earlier keys be used again.
    const int keysKnown = fragment.keysValid && fragment.keysLevel != nullptr &&
                          std::memcmp(fragment.keysLevel, fragment.before, sizeof(WorldSnapshot)) == 0;
    if (!keysKnown) {
        MapCheck_World();
        fragment.keyCount = MapCheck_KeysGet(fragment.keysBefore, MAPCHECK_MAX_KEYS);
        // Without memory for keysLevel the keys just found still serve this placement, but they
        // cannot be matched to a level later, so the next placement finds them again.
        fragment.keysValid = fragment.keysLevel != nullptr;
        if (fragment.keysValid) std::memcpy(fragment.keysLevel, fragment.before, sizeof(WorldSnapshot));
    }
    const int keyCount = fragment.keyCount;
    // Must run before the fragment's walls are added. The list then holds walls of the level
    // alone, and a placed wall cannot be matched with another placed one.
    const int openCount = OpenWalls_Sort(fragment.openWalls, nullptr);

    // Sectors and walls, appended.
    const int firstSector = numSectors;
    // A placed index is the fragment index plus one of these two bases: with firstWall 100,
    // fragment wall 5 becomes wall 105 and a link to it is moved by the same amount.
    const int firstWall = numWalls;
    int wall = firstWall;
    for (int s = 0; s < fragment.sectorCount; ++s) {
        const FragmentSector* f = &fragment.sectors[s];
        // The new sector has to land at firstSector + s, because the wall links, the geometry pass
        // and the returned first index are all counted from there.
        const int index = Sector_Create();
        Sector* r = Sector_PointerGet(index);
        r->numWalls = f->numWalls;
        r->firstWall = wall;
        SurfaceToWorld(&f->floor, &r->floor);
        SurfaceToWorld(&f->ceiling, &r->ceiling);
        r->visibility = f->visibility;
        r->loTag = f->loTag;
        r->hiTag = f->hiTag;
        r->extra = f->extra;
        r->fillerFile = f->fillerFile;
        wall += f->numWalls;
    }
    for (int j = 0; j < fragment.wallCount; ++j) {
        const FragmentWall* f = &fragment.walls[j];
        Wall* r = Wall_PointerGet(firstWall + j);
        const double x = f->pointX + dx;
        const double z = f->pointZ + dz;
        r->pointX = x;
        r->pointZ = z;
        r->floorPoint.x = x;
        r->floorPoint.z = z;
        r->ceilingPoint.x = x;
        r->ceilingPoint.z = z;
        r->nextPoint = firstWall + f->nextPoint;
        // -1 has to be kept apart, since adding the base to it would turn a one-sided wall into a
        // link to the level's last wall.
        r->nextWall = f->nextWall == -1 ? -1 : firstWall + f->nextWall;
        r->nextSector = f->nextSector == -1 ? -1 : firstSector + f->nextSector;
        r->flags = f->flags;
        r->repeatX = f->repeatX;
        r->repeatY = f->repeatY;
        r->panningX = f->panningX;
        r->panningY = f->panningY;
        r->shade = f->shade;
        World_FogFromShade(r->shade, &r->fogStart, &r->fogEnd);
        r->textureTop = f->textureTop;
        r->paletteTop = f->paletteTop;
        r->textureBottom = f->textureBottom;
        r->paletteBottom = f->paletteBottom;
        r->textureMask = f->textureMask;
        r->loTag = f->loTag;
        r->hiTag = f->hiTag;
        r->extra = f->extra;
        r->maskTileFile = f->maskTileFile;
        ARTFile_TextureCreate(r->textureTop, 0);
        ARTFile_TextureCreate(r->textureTop, r->paletteTop);
        ARTFile_TextureCreate(r->textureBottom, 0);
        ARTFile_TextureCreate(r->textureBottom, r->paletteBottom);
        ARTFile_TextureCreate(r->textureMask, 0);
    }
    Wall_NumWallsSet(firstWall + fragment.wallCount);
    // One-sided placed walls lying on one-sided world walls, run the other way: shared walls.
    for (int j = 0; j < fragment.wallCount; ++j) {
        fragment.linkedTo[j] = -1;
        const Wall* r = Wall_PointerGet(firstWall + j);
        // Walls joined inside the fragment already have their partner; only the outer ones are
        // offered to the level.
        if (r->nextWall != -1) continue;
        const Wall* after = Wall_PointerGet(r->nextPoint);
        // The two ends are passed in reverse because the walls on either side of a shared line run
        // opposite ways. A placed wall from (0, 0) to (64, 0) looks for an open wall of the level
        // from (64, 0) to (0, 0).
        const int match = OpenWalls_Find(fragment.openWalls, openCount, after->pointX, after->pointZ, r->pointX, r->pointZ);
        const int owner = match == -1 ? -1 : WorldWallOwner(match);
        if (owner != -1) {
            // Joins the placed wall and the level's wall. The match is remembered, as the level's
            // own wall has changed too and must be built again below.
            OpenWalls_Link(firstWall + j, firstSector + fragment.wallSector[j], match, owner);
            fragment.linkedTo[j] = match;
        }
    }
    // Each placed sector's own geometry, then every placed wall once all their sectors exist.
    for (int s = 0; s < fragment.sectorCount; ++s) Sector_OwnGeometryBuild(firstSector + s);
    // Runs after the linking so that each wall is built in its final state, one-sided or joined. A
    // wall that stayed one-sided is given its own sector as an extra argument.
    for (int j = 0; j < fragment.wallCount; ++j) {
        const int w = firstWall + j;
        if (Wall_PointerGet(w)->nextWall != -1) {
            Wall_Build(w);
        } else {
            Wall_Build(w, firstSector + fragment.wallSector[j]);
        }
        // This wall belongs to the level, not to the fragment, and no other step here would build
        // it again after its link changed.
        if (fragment.linkedTo[j] != -1) Wall_Build(fragment.linkedTo[j]);
    }

    // Sprites, filed by the sprite-sector rule.
    int refused = 0;
    fragment.placedSpriteCount = 0;
    for (int k = 0; k < fragment.spriteCount && !refused; ++k) {
        const FragmentSprite* f = &fragment.sprites[k];
        const double x = f->x + dx;
        const double z = f->z + dz;
        const int own = f->sector == -1 ? -1 : firstSector + f->sector;
        int sector = Sprite_SectorFor(own, x, z);
        // When no sector is found at the point, a sprite copied with its sector stays in that
        // sector's placed copy. A loose sprite has nothing to fall back on, so it makes the whole
        // paste refused.
        if (sector == -1) sector = own;
        if (sector == -1) {
            Edit_Refuse(reason, reasonSize, "Pasted here, sprite %d of the fragment would lie in no sector, so nothing was pasted.",
                   k);
            // Sets the flag instead of returning, because the sectors, walls and earlier sprites
            // are already in the level and have to be taken out by the restore below.
            refused = 1;
            break;
        }
        const int slot = Sprite_Insert(sector, f->status);
        Sprite* p = Sprite_PointerGet(slot);
        p->pos = Vector{x, f->y, z};
        p->angle = f->angle;
        // The type comes from the clipboard unchecked, so a value other than wall or floor is
        // placed as a face sprite.
        p->rotateType = f->rotateType == SPRITE_ROTATE_WALL    ? SPRITE_ROTATE_WALL
                        : f->rotateType == SPRITE_ROTATE_FLOOR ? SPRITE_ROTATE_FLOOR
                                                               : SPRITE_ROTATE_FACE;
        p->flags = f->flags;
        p->repeatX = f->repeatX;
        p->repeatY = f->repeatY;
        p->offsetX = f->offsetX;
        p->offsetY = f->offsetY;
        p->shade = f->shade;
        p->texture = f->texture;
        p->palette = f->palette;
        ARTFile_TextureCreate(p->texture, 0);
        ARTFile_TextureCreate(p->texture, p->palette);
        p->clipDistance = f->clipDistance;
        p->owner = f->owner;
        p->velocityX = f->velocityX;
        p->velocityY = f->velocityY;
        p->velocityZ = f->velocityZ;
        p->loTag = f->loTag;
        p->hiTag = f->hiTag;
        p->extra = f->extra;
        p->statFile = f->statFile;
        p->angleFile = f->angleFile;
        p->clipDistanceFile = f->clipDistanceFile;
        p->fillerFile = f->fillerFile;
        // Called once the fields are filled in, so that it works from the placed sprite's own
        // position, size and texture.
        Sprite_Update(slot);
        fragment.placedSprites[fragment.placedSpriteCount++] = slot;
    }
    if (!refused && shapeCheck) {
        // A crossing or an overlap the paste made involves a placed sector: the sectors of the
        // level before are kept (a join changes links, not points), so only the placed ones are
        // looked at for crossings, and against every sector for overlaps.
        const int sectorsAfter = Sector_NumSectorsGet();
        for (int s = 0; s < sectorsAfter; ++s) {
            // With 12 sectors before and 2 placed, sectors 0 to 11 are marked as kept and 12 and
            // 13 as reshaped.
            fragment.sectorClasses[s] = s < firstSector ? MAPCHECK_SECTOR_KEPT : MAPCHECK_SECTOR_RESHAPED;
        }
        MapCheck_WorldChanged(fragment.sectorClasses, sectorsAfter);
        // The keys of the level before are passed in so that the search is for what this paste
        // brought about. A fault the level already had does not stand in the way of pasting
        // elsewhere in it.
        const MapCheckFinding* finding = MapCheck_FindingGet(MapCheck_NewShapeGet(fragment.keysBefore, keyCount));
        if (finding != nullptr) {
            Edit_Refuse(reason, reasonSize, "Pasted here, the level would have a place where %s, so nothing was pasted.",
                   finding->message);
            refused = 1;
        }
    }
    if (refused) {
        // Puts back the whole level, including the links of its own walls that were joined. The
        // reason is already written, and placedValid is still 0, so there is nothing left to take
        // back.
        Snapshot_Restore(fragment.before);
        fragment.placedSpriteCount = 0;
        return 0;
    }
    fragment.placedValid = 1;
    fragment.placedFirstSector = firstSector;
    fragment.placedFirstWall = firstWall;
    return 1;
}

}  // namespace

size_t Fragment_Encode(const int* sectors, int sectorCount, const int* sprites, int spriteCount, unsigned char* out,
                       size_t capacity, char* reason, int reasonSize) {
    ReasonClear(reason, reasonSize);
    size_t size = 0;
    if (sectorCount < 0 || spriteCount < 0 || (sectorCount > 0 && sectors == nullptr) ||
        (spriteCount > 0 && sprites == nullptr)) {
        Edit_Refuse(reason, reasonSize, "Nothing is selected to copy.");
    } else if (FragmentCollect(sectors, sectorCount, sprites, spriteCount, reason, reasonSize)) {
        // A null out is treated like a buffer that is too small: it gives a refusal, not the size
        // that would be needed.
        size = out == nullptr ? 0 : FragmentWrite(out, capacity);
        if (size == 0) Edit_Refuse(reason, reasonSize, "The fragment does not fit the room given for it.");
    }
    // After any failure nothing is held, not even a fragment from an earlier call. After a success
    // the copied fragment stays held, and the count and bounds functions describe it.
    if (size == 0) FragmentEmpty();
    return size;
}

int Fragment_TextGet(const unsigned char* data, size_t size, char* out, int outSize) {
    if (out == nullptr || outSize <= 0) return 0;
    // The output buffer doubles as the reason buffer, so a return of 0 leaves the explanation in
    // out instead of a description. Decoding also replaces the held fragment.
    if (!Fragment_Decode(data, size, out, outSize)) return 0;
    TextOut text = {out, static_cast<size_t>(outSize), 0};
    out[0] = '\0';
    TextLine(&text, "Morvane fragment: %d sector%s, %d wall%s, %d sprite%s", fragment.sectorCount,
             fragment.sectorCount == 1 ? "" : "s", fragment.wallCount, fragment.wallCount == 1 ? "" : "s",
             fragment.spriteCount, fragment.spriteCount == 1 ? "" : "s");
    double minX = 0, minZ = 0, maxX = 0, maxZ = 0;
    Fragment_BoundsGet(&minX, &minZ, &maxX, &maxZ);
    TextLine(&text, "box %g %g .. %g %g (world units)", minX, minZ, maxX, maxZ);
    int listed = 0;
    int wall = 0;
    bool fits = true;
    for (int s = 0; s < fragment.sectorCount && fits; ++s) {
        const FragmentSector* f = &fragment.sectors[s];
        const FragmentWall* first = &fragment.walls[wall];
        // The record limit is tested first, so no line is written past it. Once a line does not
        // fit, fits stays false and the sprites are skipped as well, which keeps the list free of
        // gaps.
        fits = listed < TEXT_RECORD_LINES &&
               TextLine(&text, "sector %d: %d walls from %g %g, floor %d tile %d, ceiling %d tile %d, tags %d %d", s, f->numWalls,
                    first->pointX, first->pointZ, f->floor.height, f->floor.texture, f->ceiling.height,
                    f->ceiling.texture, f->loTag, f->hiTag);
        if (fits) listed++;
        wall += f->numWalls;
    }
    for (int k = 0; k < fragment.spriteCount && fits; ++k) {
        const FragmentSprite* p = &fragment.sprites[k];
        fits = listed < TEXT_RECORD_LINES &&
               TextLine(&text, "sprite %d: at %g %g height %g, tile %d, angle %g, sector %d, tags %d %d", k, p->x, p->z, p->y,
                    p->texture, p->angle, p->sector, p->loTag, p->hiTag);
        if (fits) listed++;
    }
    const int left = fragment.sectorCount + fragment.spriteCount - listed;
    if (left > 0) TextLine(&text, "(%d more records)", left);  // without room even for this, the text ends as it is
    return static_cast<int>(text.length);
}

// The checks go from cheap to detailed, each relying on those before: magic, version, counts,
// exact size, checksum, then the records' meaning. The held fragment is emptied first, so a
// refusal at any step leaves nothing held and also loses what was there before.
int Fragment_Decode(const unsigned char* data, size_t size, char* reason, int reasonSize) {
    ReasonClear(reason, reasonSize);
    FragmentEmpty();
    // Null data is read as no bytes at all and ends in the magic test, whatever size the caller
    // gave.
    if (data == nullptr) size = 0;
    Reader r = Reader_Make(data, size);
    unsigned char magic[4] = {0, 0, 0, 0};
    Reader_Bytes(&r, magic, sizeof magic);
    if (!Reader_Ok(&r) || std::memcmp(magic, FRAGMENT_MAGIC, sizeof magic) != 0) {
        return Edit_Refuse(reason, reasonSize, "The clipboard does not hold a Morvane fragment.");
    }
    const uint32_t version = GetU32(&r);
    const uint32_t sectors = GetU32(&r);
    const uint32_t walls = GetU32(&r);
    const uint32_t sprites = GetU32(&r);
    const uint32_t crc = GetU32(&r);
    if (!Reader_Ok(&r)) {
        return Edit_Refuse(reason, reasonSize, "The fragment is truncated: its header is %zu bytes of %zu.", size,
                      FRAGMENT_HEADER_BYTES);
    }
    if (version > FRAGMENT_VERSION) {
        return Edit_Refuse(reason, reasonSize,
                      "The fragment was made by a newer Morvane (version %u; this one reads up to %u), so it cannot "
                      "be pasted.",
                      version, FRAGMENT_VERSION);
    }
    if (version == 0) {
        return Edit_Refuse(reason, reasonSize, "The fragment is corrupt: its version is 0.");
    }
    // Compared as unsigned values, before the conversion to int, so a huge count cannot turn
    // negative. This bound keeps the size computed next from overflowing and the read loops inside
    // the tables.
    if (sectors > static_cast<uint32_t>(MAX_SECTORS) || walls > static_cast<uint32_t>(MAX_WALLS) ||
        sprites > static_cast<uint32_t>(MAX_SPRITES)) {
        return Edit_Refuse(reason, reasonSize,
                      "The fragment is corrupt: it counts %u sectors, %u walls and %u sprites, more than a level "
                      "holds (%d, %d, %d).",
                      sectors, walls, sprites, MAX_SECTORS, MAX_WALLS, MAX_SPRITES);
    }
    // The records must fill exactly this many bytes. One sector with 4 walls and no sprites needs
    // 85 + 4 * 76 = 389.
    const size_t need = FRAGMENT_SECTOR_BYTES * sectors + FRAGMENT_WALL_BYTES * walls + FRAGMENT_SPRITE_BYTES * sprites;
    if (Reader_RemainingGet(&r) < need) {
        return Edit_Refuse(reason, reasonSize, "The fragment is truncated: its records need %zu bytes, it has %zu.", need,
                      Reader_RemainingGet(&r));
    }
    if (Reader_RemainingGet(&r) > need) {
        return Edit_Refuse(reason, reasonSize, "The fragment is corrupt: %zu bytes follow its records.",
                      Reader_RemainingGet(&r) - need);
    }
    // Comes after the size tests, which have shown that the records are really there to be summed.
    if (Checksum(data + FRAGMENT_HEADER_BYTES, need) != crc) {
        return Edit_Refuse(reason, reasonSize, "The fragment is corrupt: its bytes do not match its checksum.");
    }
    fragment.sectorCount = static_cast<int>(sectors);
    fragment.wallCount = static_cast<int>(walls);
    fragment.spriteCount = static_cast<int>(sprites);
    for (int s = 0; s < fragment.sectorCount; ++s) SectorGet(&r, &fragment.sectors[s]);
    for (int j = 0; j < fragment.wallCount; ++j) WallGet(&r, &fragment.walls[j]);
    for (int k = 0; k < fragment.spriteCount; ++k) SpriteGet(&r, &fragment.sprites[k]);
    // The single place where failed reads of records are noticed. Bytes left over here would mean
    // that the Get functions and the record sizes disagree.
    if (!Reader_Ok(&r) || Reader_RemainingGet(&r) != 0) {
        FragmentEmpty();
        return Edit_Refuse(reason, reasonSize, "The fragment is corrupt: its records do not fill their bytes.");
    }
    if (fragment.sectorCount == 0 && fragment.spriteCount == 0) {
        FragmentEmpty();
        return Edit_Refuse(reason, reasonSize, "The fragment is empty.");
    }
    // The records are already in the held fragment when they are checked, so a refusal has to
    // empty it again. The reason was written by the check itself.
    if (!FragmentCheck(reason, reasonSize)) {
        FragmentEmpty();
        return 0;
    }
    return 1;
}

int Fragment_SectorCountGet() { return fragment.sectorCount; }
int Fragment_WallCountGet() { return fragment.wallCount; }
int Fragment_SpriteCountGet() { return fragment.spriteCount; }

void Fragment_BoundsGet(double* minX, double* minZ, double* maxX, double* maxZ) {
    bool any = false;
    double box[4] = {0.0, 0.0, 0.0, 0.0};
    auto take = [&](double x, double z) {
        // The first point sets all four sides, so the starting zeros do not stretch the box: (100,
        // 100) and (200, 150) give 100 .. 200 by 100 .. 150. With nothing held, the box stays all
        // zeros.
        if (!any) {
            box[0] = box[2] = x;
            box[1] = box[3] = z;
            any = true;
        }
        box[0] = std::min(box[0], x);
        box[1] = std::min(box[1], z);
        box[2] = std::max(box[2], x);
        box[3] = std::max(box[3], z);
    };
    for (int j = 0; j < fragment.wallCount; ++j) take(fragment.walls[j].pointX, fragment.walls[j].pointZ);
    for (int k = 0; k < fragment.spriteCount; ++k) take(fragment.sprites[k].x, fragment.sprites[k].z);
    *minX = box[0];
    *minZ = box[1];
    *maxX = box[2];
    *maxZ = box[3];
}

int Fragment_Place(double dx, double dz, char* reason, int reasonSize) {
    return PlaceChecked(dx, dz, 1, reason, reasonSize);
}

// Leaves out only the search for crossings and overlaps. The limits, the area test, the joining of
// walls and the refusal of sprites without a sector still apply, and the result can be taken back
// in the same way.
int Fragment_PlaceUnchecked(double dx, double dz, char* reason, int reasonSize) {
    return PlaceChecked(dx, dz, 0, reason, reasonSize);
}

int Fragment_PlacedTakeBack() {
    int done = 0;
    if (fragment.placedValid && fragment.before != nullptr) {
        // Restores the level as it was before the placement, so changes made to it since then are
        // undone along with it. Without a valid placement nothing happens and 0 is returned.
        done = Snapshot_Restore(fragment.before);
        fragment.placedValid = 0;
        fragment.placedSpriteCount = 0;
    }
    return done;
}

// Meaningful only while a placement stands. This value and the one below are not reset when it is
// taken back or when a later one is refused.
int Fragment_PlacedFirstSectorGet() { return fragment.placedFirstSector; }
int Fragment_PlacedFirstWallGet() { return fragment.placedFirstWall; }

// Gives -1 past the last placed sprite, so a caller can count up from 0 until it meets that.
int Fragment_PlacedSpriteGet(int i) {
    return i >= 0 && i < fragment.placedSpriteCount ? fragment.placedSprites[i] : -1;
}

// Can be called more than once, as freeing a null pointer does nothing and both pointers are
// cleared. The flags go with them, and a later placement allocates its snapshots anew.
void Fragment_Release() {
    FragmentEmpty();
    std::free(fragment.before);
    fragment.before = nullptr;
    std::free(fragment.keysLevel);
    fragment.keysLevel = nullptr;
    fragment.keysValid = 0;
    fragment.placedValid = 0;
    fragment.placedSpriteCount = 0;
}
