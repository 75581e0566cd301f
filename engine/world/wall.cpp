// Wall_ family: the wall store, its counter and the per-wall accessors.
#include "morvane/wall.h"

#include <cstdint>
#include <cstring>

#include "geometry/geometry.h"
#include "morvane/artfile.h"
#include "morvane/sector.h"
#include "world/world.h"

namespace {

// Each value is a single distinct bit, so one flag can change without touching the others; 0x80
// and 0x200 are read together as one translucence level.
constexpr uint32_t WALL_BLOCKING = 0x1;
constexpr uint32_t WALL_SWAP_BOTTOM = 0x2;
constexpr uint32_t WALL_ALIGN_BOTTOM = 0x4;
constexpr uint32_t WALL_FLIP_X = 0x8;
constexpr uint32_t WALL_MASKING = 0x10;
constexpr uint32_t WALL_ONE_WAY = 0x20;
constexpr uint32_t WALL_HITSCAN = 0x40;
constexpr uint32_t WALL_TRANSLUCENT = 0x80;
constexpr uint32_t WALL_FLIP_Y = 0x100;
constexpr uint32_t WALL_TRANSLUCENT_MORE = 0x200;

// A loop that closes passes each wall at most once, so this many steps reach the start of any
// closed loop; a longer walk is circling without it.
constexpr int PREV_POINT_MAX_STEPS = MAX_WALLS;  // bound of the loop walk in Wall_PrevPointGet

// The accessors test an index against -1 or the array size, not against numWalls, so a record can
// be filled before the count is raised to include it.
struct WallStore {
    Wall walls[MAX_WALLS];  // records 0 .. numWalls-1 are in use
    int numWalls;           // walls in use
};

WallStore store;

bool InStore(int wall) { return wall >= 0 && wall < MAX_WALLS; }

// Answers exactly 1 or 0 whichever bit is asked for, so 0x100 also gives 1. Only -1 is caught
// before indexing; any other wall must lie in 0 .. MAX_WALLS-1, as in the setters below.
int FlagGet(int wall, uint32_t mask) { return wall != -1 && (store.walls[wall].flags & mask) != 0 ? 1 : 0; }

// Sets or clears one flag bit, then refreshes the texture coordinates that may read it.
void FlagSet(int wall, uint32_t mask, int on) {
    if (wall != -1) {
        if (on != 0) {
            store.walls[wall].flags |= mask;
        } else {
            store.walls[wall].flags &= ~mask;
        }
        // Must follow the write, so that the rebuild sees the new flags.
        Wall_TexCoordsBuild(wall);
    }
}

// Stores a tile in one of the wall's texture fields, creates its texture and rebuilds the texcoords.
void TextureSet(int wall, int32_t Wall::*field, int tile) {
    if (wall != -1) {
        store.walls[wall].*field = tile;
        // Requested with palette 0 whatever palette the wall holds; the palette setters request
        // the tile again with theirs.
        ARTFile_TextureCreate(tile, 0);
        Wall_TexCoordsBuild(wall);
    }
}

void ByteSet(int wall, uint8_t Wall::*field, unsigned char value) {
    if (wall != -1) {
        store.walls[wall].*field = value;
        Wall_TexCoordsBuild(wall);
    }
}

// Stores and nothing more: unlike ByteSet and TextureSet, no texture coordinates are rebuilt.
void IntSet(int wall, int32_t Wall::*field, int value) {
    if (wall != -1) {
        store.walls[wall].*field = value;
    }
}

// The caller picks the answer for wall -1: links pass -1, because 0 is a valid wall or sector
// number, while plain values pass 0.
int IntGet(int wall, int32_t Wall::*field, int forNone) { return wall == -1 ? forNone : store.walls[wall].*field; }

unsigned char ByteGet(int wall, uint8_t Wall::*field) { return wall == -1 ? 0 : store.walls[wall].*field; }

}  // namespace

void Wall_StoreReset() {
    // Zeroed links read as wall 0 or sector 0, not as none, so whoever fills a record has to write
    // -1 where there is no neighbour.
    std::memset(static_cast<void*>(store.walls), 0, sizeof(store.walls));
    store.numWalls = 0;
}

// ---- Store ----

int Wall_NumWallsGet() { return store.numWalls; }

// A count out of range is ignored and the old one stays; MAX_WALLS itself is accepted as a full
// store. Lowering the count does not clear the records above it.
void Wall_NumWallsSet(int count) {
    if (count >= 0 && count <= MAX_WALLS) {
        store.numWalls = count;
    }
}

// No check, not even for -1. Writing through the pointer skips the work of the setters, such as
// the copied points, the fog distances and the texture coordinates.
Wall* Wall_PointerGet(int wall) { return &store.walls[wall]; }

// ---- Point and links ----

double Wall_PointXGet(int wall) { return wall == -1 ? 0.0 : store.walls[wall].pointX; }

// The coordinate is held three times and all copies must agree, so they are written together. The
// heights of the floor and ceiling points stay as they are, and no geometry is rebuilt here.
void Wall_PointXSet(int wall, double x) {
    if (wall != -1) {
        Wall* record = &store.walls[wall];
        record->pointX = x;
        record->floorPoint.x = x;
        record->ceilingPoint.x = x;
    }
}

double Wall_PointZGet(int wall) { return wall == -1 ? 0.0 : store.walls[wall].pointZ; }

void Wall_PointZSet(int wall, double z) {
    if (wall != -1) {
        Wall* record = &store.walls[wall];
        record->pointZ = z;
        record->floorPoint.z = z;
        record->ceilingPoint.z = z;
    }
}

int Wall_NextPointGet(int wall) { return IntGet(wall, &Wall::nextPoint, -1); }
// Changes this one link only. No backward link is stored; Wall_PrevPointGet works it out from the
// forward ones.
void Wall_NextPointSet(int wall, int next) { IntSet(wall, &Wall::nextPoint, next); }
int Wall_NextWallGet(int wall) { return IntGet(wall, &Wall::nextWall, -1); }
// One side only: joining two walls takes a call for each, and nextSector is set separately.
// Wall_SectorGet depends on the opposite wall's nextSector being right.
void Wall_NextWallSet(int wall, int next) { IntSet(wall, &Wall::nextWall, next); }
int Wall_NextSectorGet(int wall) { return IntGet(wall, &Wall::nextSector, -1); }
void Wall_NextSectorSet(int wall, int sector) { IntSet(wall, &Wall::nextSector, sector); }

// The common case is a loop stored in order; otherwise the loop is walked, at most
// PREV_POINT_MAX_STEPS steps. A loop that never comes back, or leaves the store, answers the wall itself.
int Wall_PrevPointGet(int wall) {
    int result = -1;
    if (wall != -1) {
        // With the loop 4, 5, 6, wall 5 is answered here as 4. Wall 4 is not the next point of
        // wall 3, so the walk below goes 5, 6 and answers 6. The test for wall > 0 keeps the index
        // from reaching -1.
        if (wall > 0 && store.walls[wall - 1].nextPoint == wall) {
            result = wall - 1;
        } else {
            result = wall;
            int previous = wall;
            int current = store.walls[wall].nextPoint;
            int steps = 0;
            // InStore is tested before the body uses current as an index, so a broken link ends
            // the walk instead of reading outside the array.
            while (current != wall && InStore(current) && steps < PREV_POINT_MAX_STEPS) {
                previous = current;
                current = store.walls[current].nextPoint;
                steps++;
            }
            // A wall linked to itself skips the loop and arrives here with previous still equal to
            // the wall.
            if (current == wall) {
                result = previous;
            }
        }
    }
    return result;
}

// A red wall's sector is the far side of its opposite wall; a white wall's is the first sector
// whose wall range holds it. An opposite wall outside the store is treated as none.
int Wall_SectorGet(int wall) {
    int result = -1;
    if (wall != -1) {
        const int opposite = store.walls[wall].nextWall;
        if (InStore(opposite)) {
            result = store.walls[opposite].nextSector;
        } else {
            // A sector with firstWall 10 and numWalls 4 holds walls 10 to 13: wall 13 gives 3 < 4,
            // wall 14 gives 4 < 4 and fails. A sector without walls matches nothing, and if no
            // sector matches the answer stays -1.
            const int count = Sector_NumSectorsGet();
            for (int s = 0; s < count && result == -1; s++) {
                const Sector* sector = Sector_PointerGet(s);
                // In 64 bits, so that a far negative first wall cannot wrap into the range.
                if (sector->firstWall <= wall &&
                    static_cast<int64_t>(wall) - sector->firstWall < sector->numWalls) {
                    result = s;
                }
            }
        }
    }
    return result;
}

// ---- Textures and palettes ----

int Wall_TextureTopGet(int wall) { return IntGet(wall, &Wall::textureTop, 0); }
void Wall_TextureTopSet(int wall, int tile) { TextureSet(wall, &Wall::textureTop, tile); }
int Wall_TextureBottomGet(int wall) { return IntGet(wall, &Wall::textureBottom, 0); }
void Wall_TextureBottomSet(int wall, int tile) { TextureSet(wall, &Wall::textureBottom, tile); }
int Wall_TextureMaskGet(int wall) { return IntGet(wall, &Wall::textureMask, 0); }
void Wall_TextureMaskSet(int wall, int tile) { TextureSet(wall, &Wall::textureMask, tile); }
// A masking or one-way flag counts only on a wall with both a neighbour wall and a neighbour
// sector in range, so a white wall answers 0 even with the flag set. Every index is range-checked
// here, not just -1.
int Wall_MaskShownGet(int wall) {
    if (!InStore(wall)) return 0;
    const Wall& w = store.walls[wall];
    return InStore(w.nextWall) && w.nextSector >= 0 && w.nextSector < MAX_SECTORS && (w.flags & (WALL_MASKING | WALL_ONE_WAY)) != 0
               ? 1
               : 0;
}
int Wall_PaletteTopGet(int wall) { return IntGet(wall, &Wall::paletteTop, 0); }

void Wall_PaletteTopSet(int wall, int palette) {
    if (wall != -1) {
        store.walls[wall].paletteTop = palette;
        // Uses the tile stored at this moment, so when both change, setting the tile first and the
        // palette second requests the right pair.
        ARTFile_TextureCreate(store.walls[wall].textureTop, palette);
    }
}

int Wall_PaletteBottomGet(int wall) { return IntGet(wall, &Wall::paletteBottom, 0); }

void Wall_PaletteBottomSet(int wall, int palette) {
    if (wall != -1) {
        store.walls[wall].paletteBottom = palette;
        ARTFile_TextureCreate(store.walls[wall].textureBottom, palette);
    }
}

// ---- Shade ----

int Wall_ShadeGet(int wall) { return IntGet(wall, &Wall::shade, 0); }

void Wall_ShadeSet(int wall, int shade) {
    if (wall != -1) {
        Wall* record = &store.walls[wall];
        record->shade = shade;
        // The fog distances are derived from the shade and must change with it: shade 8 gives 0 to
        // 768, shade -2 gives 1136 to 1636.
        World_FogFromShade(shade, &record->fogStart, &record->fogEnd);
    }
}

// ---- Texture panning and repeat ----

unsigned char Wall_PanningXGet(int wall) { return ByteGet(wall, &Wall::panningX); }
// The parameter is a byte, so a larger int is reduced modulo 256 before it arrives: 260 is stored
// as 4.
void Wall_PanningXSet(int wall, unsigned char panning) { ByteSet(wall, &Wall::panningX, panning); }
unsigned char Wall_PanningYGet(int wall) { return ByteGet(wall, &Wall::panningY); }
void Wall_PanningYSet(int wall, unsigned char panning) { ByteSet(wall, &Wall::panningY, panning); }
unsigned char Wall_RepeatXGet(int wall) { return ByteGet(wall, &Wall::repeatX); }
void Wall_RepeatXSet(int wall, unsigned char repeat) { ByteSet(wall, &Wall::repeatX, repeat); }
unsigned char Wall_RepeatYGet(int wall) { return ByteGet(wall, &Wall::repeatY); }
void Wall_RepeatYSet(int wall, unsigned char repeat) { ByteSet(wall, &Wall::repeatY, repeat); }

// ---- Flags ----

int Wall_BlockingGet(int wall) { return FlagGet(wall, WALL_BLOCKING); }
void Wall_BlockingSet(int wall, int on) { FlagSet(wall, WALL_BLOCKING, on); }
int Wall_SwapBottomGet(int wall) { return FlagGet(wall, WALL_SWAP_BOTTOM); }
void Wall_SwapBottomSet(int wall, int on) { FlagSet(wall, WALL_SWAP_BOTTOM, on); }
int Wall_AlignBottomGet(int wall) { return FlagGet(wall, WALL_ALIGN_BOTTOM); }
void Wall_AlignBottomSet(int wall, int on) { FlagSet(wall, WALL_ALIGN_BOTTOM, on); }
int Wall_FlipXGet(int wall) { return FlagGet(wall, WALL_FLIP_X); }
void Wall_FlipXSet(int wall, int on) { FlagSet(wall, WALL_FLIP_X, on); }
int Wall_MaskingGet(int wall) { return FlagGet(wall, WALL_MASKING); }
void Wall_MaskingSet(int wall, int on) { FlagSet(wall, WALL_MASKING, on); }
int Wall_OneWayGet(int wall) { return FlagGet(wall, WALL_ONE_WAY); }
void Wall_OneWaySet(int wall, int on) { FlagSet(wall, WALL_ONE_WAY, on); }
int Wall_HitscanGet(int wall) { return FlagGet(wall, WALL_HITSCAN); }
void Wall_HitscanSet(int wall, int on) { FlagSet(wall, WALL_HITSCAN, on); }
int Wall_FlipYGet(int wall) { return FlagGet(wall, WALL_FLIP_Y); }
void Wall_FlipYSet(int wall, int on) { FlagSet(wall, WALL_FLIP_Y, on); }

// The second bit counts only together with the first: WALL_TRANSLUCENT_MORE alone reads as 0.
int Wall_TranslucenceGet(int wall) {
    int result = 0;
    if (FlagGet(wall, WALL_TRANSLUCENT) != 0) {
        result = FlagGet(wall, WALL_TRANSLUCENT_MORE) != 0 ? 2 : 1;
    }
    return result;
}

// Both bits are cleared first, so going from level 2 to 1 leaves no stale second bit: flags 0x291
// become 0x011, then 0x091. Levels above 2 act as 2, and 0 or less leaves both clear. Texture
// coordinates are not rebuilt, unlike in FlagSet.
void Wall_TranslucenceSet(int wall, int level) {
    if (wall != -1) {
        uint32_t* flags = &store.walls[wall].flags;
        *flags &= ~(WALL_TRANSLUCENT | WALL_TRANSLUCENT_MORE);
        if (level >= 2) {
            *flags |= WALL_TRANSLUCENT | WALL_TRANSLUCENT_MORE;
        } else if (level == 1) {
            *flags |= WALL_TRANSLUCENT;
        }
    }
}

// ---- Stored values ----

int Wall_LoTagGet(int wall) { return IntGet(wall, &Wall::loTag, 0); }
// The tags and the extra value are only stored. Their getters answer 0 for wall -1, which a caller
// cannot tell from a stored 0.
void Wall_LoTagSet(int wall, int tag) { IntSet(wall, &Wall::loTag, tag); }
int Wall_HiTagGet(int wall) { return IntGet(wall, &Wall::hiTag, 0); }
void Wall_HiTagSet(int wall, int tag) { IntSet(wall, &Wall::hiTag, tag); }
int Wall_ExtraGet(int wall) { return IntGet(wall, &Wall::extra, 0); }
void Wall_ExtraSet(int wall, int extra) { IntSet(wall, &Wall::extra, extra); }

// ---- Derived ----

Plane* Wall_PlaneGet(int wall) { return wall == -1 ? nullptr : &store.walls[wall].plane; }
