// Sector_ family: the sector store, its counters and the per-sector accessors.
#include "morvane/sector.h"

#include "geometry/geometry.h"
#include "morvane/artfile.h"
#include "morvane/vecmath.h"
#include "world/world.h"

namespace {

// The search in visibility.cpp tests this same bit under its own constant, so the two values have
// to stay equal.
constexpr uint32_t SURFACE_PARALLAX = 0x1;
// Mirrors whether the slope is nonzero. Sector_SlopeSet keeps it in step, and height queries test
// this bit rather than the slope, so code that writes a slope directly must update the bit too.
constexpr uint32_t SURFACE_SLOPED = 0x2;
constexpr uint32_t SURFACE_SWAP_XZ = 0x4;
constexpr uint32_t SURFACE_EXPAND = 0x8;
constexpr uint32_t SURFACE_FLIP_X = 0x10;
constexpr uint32_t SURFACE_FLIP_Z = 0x20;
constexpr uint32_t SURFACE_ALIGN = 0x40;

// A new sector's floor lies 64 units below its ceiling; the larger height is the upper one.
constexpr int NEW_FLOOR_HEIGHT = -32;
constexpr int NEW_CEILING_HEIGHT = 32;

struct SectorStore {
    Sector sectors[MAX_SECTORS];  // records 0 .. numSectors-1 are in use
    int numSectors;               // sectors in use
    // The visibility walk starts from this index and skips the search when it is outside 0 ..
    // MAX_SECTORS-1, so -1 leaves no sector marked visible.
    int currentSector;            // sector the camera is in, -1 after a reset
    int startSector;              // sector of the level's start position
};

// Static storage starts zeroed, so the count is 0 until sectors are created or a count is set.
SectorStore store;

// Any side other than the floor is the ceiling.
SectorSurface* SurfaceOf(int sector, SECTOR_TYPE type) {
    // The index is not checked here. Callers rule out -1, the "no sector" value, before asking;
    // any other value must be a real slot.
    Sector* record = &store.sectors[sector];
    return static_cast<int>(type) == SECTOR_FLOOR ? &record->floor : &record->ceiling;
}

void TexCoordsBuild(int sector, SECTOR_TYPE type) {
    if (static_cast<int>(type) == SECTOR_FLOOR) {
        Sector_FloorTexCoordsBuild(sector);
    } else {
        Sector_CeilingTexCoordsBuild(sector);
    }
}

// Reduces the masked bit to 0 or 1, so callers never see the mask's own value: flags 0x14 with
// mask 0x10 gives 1, not 16. Sector -1 reads as 0.
int FlagGet(int sector, SECTOR_TYPE type, uint32_t mask) {
    int result = 0;
    if (sector != -1) {
        result = (SurfaceOf(sector, type)->flags & mask) != 0 ? 1 : 0;
    }
    return result;
}

// Sets or clears one surface bit; rebuilds the side's texture coordinates when asked.
void FlagSet(int sector, SECTOR_TYPE type, uint32_t mask, int on, bool rebuild) {
    if (sector != -1) {
        SectorSurface* surface = SurfaceOf(sector, type);
        if (on != 0) {
            surface->flags |= mask;
        } else {
            // Clears the one bit and keeps the rest: flags 0x5 with mask 0x4 become 0x1.
            surface->flags &= ~mask;
        }
        if (rebuild) {
            TexCoordsBuild(sector, type);
        }
    }
}

// The new tile is stored before the coordinates are rebuilt, so the rebuild sees the record with
// its new texture. The tile is requested in palette 0 here; PaletteSet requests it in a chosen
// palette.
void TextureSet(int sector, SECTOR_TYPE type, int tile) {
    if (sector != -1) {
        SurfaceOf(sector, type)->texture = tile;
        ARTFile_TextureCreate(tile, 0);
        TexCoordsBuild(sector, type);
    }
}

// Requests the surface's present tile in the new palette. Texture coordinates are left alone,
// since the tile itself does not change.
void PaletteSet(int sector, SECTOR_TYPE type, int palette) {
    if (sector != -1) {
        SectorSurface* surface = SurfaceOf(sector, type);
        surface->palette = palette;
        ARTFile_TextureCreate(surface->texture, palette);
    }
}

// The fog range is derived from the shade and stored beside it. Writing the shade straight into
// the record would leave the old fog start and end in place.
void ShadeSet(int sector, SECTOR_TYPE type, int shade) {
    if (sector != -1) {
        SectorSurface* surface = SurfaceOf(sector, type);
        surface->shade = shade;
        World_FogFromShade(shade, &surface->fogStart, &surface->fogEnd);
    }
}

// Panning is a single byte, so a larger value is reduced modulo 256 on the way in: 260 arrives as
// 4. The coordinates are rebuilt because they carry the offset.
void PanningSet(int sector, SECTOR_TYPE type, bool alongX, unsigned char panning) {
    if (sector != -1) {
        SectorSurface* surface = SurfaceOf(sector, type);
        if (alongX) {
            surface->panningX = panning;
        } else {
            surface->panningZ = panning;
        }
        TexCoordsBuild(sector, type);
    }
}

// Height of the surface at plan position x, z. The sector must be a real index, as -1 is not
// filtered here. A surface without the sloped bit has its stored height everywhere, and x and z
// are then ignored.
double YPosGet(int sector, SECTOR_TYPE type, double x, double z) {
    const SectorSurface* surface = SurfaceOf(sector, type);
    double result = static_cast<double>(surface->height);
    if ((surface->flags & SURFACE_SLOPED) != 0) {
        const Vector point = {x, 0.0, z};
        const double distance = Math_DistanceToPlane(&store.sectors[sector].firstWallPlane, &point);
        // Slope is in 1/256 units of height per unit of distance from the first wall's plane,
        // where the surface keeps its stored height. With height 32, slope 64 and distance 128 the
        // result is 32 - 0.5 * 64 = 0. The double arithmetic keeps fractions that the integer
        // height cannot hold.
        result = surface->height - distance * (1.0 / 256.0) * surface->slope;
    }
    return result;
}

// Sets the height and slope together with their file-precision copies, so neither copy keeps a
// value from the slot's earlier use. Tile -1 means no texture, and the fog range is computed for
// shade 0 to match the shade.
void SurfaceDefaultsSet(SectorSurface* surface, int height) {
    surface->height = height;
    surface->heightFile = World_FileHeight(height);
    surface->slope = 0;
    surface->slopeFile = 0;
    surface->flags = 0;
    surface->texture = -1;
    surface->palette = 0;
    surface->shade = 0;
    World_FogFromShade(0, &surface->fogStart, &surface->fogEnd);
}

}  // namespace

// ---- Store ----

int Sector_NumSectorsGet() { return store.numSectors; }

// A count outside 0 .. MAX_SECTORS is ignored and the old one stays. Only the number changes: the
// records are neither cleared nor initialised.
void Sector_NumSectorsSet(int count) {
    if (count >= 0 && count <= MAX_SECTORS) {
        store.numSectors = count;
    }
}

int Sector_CurrentSectorGet() { return store.currentSector; }
void Sector_CurrentSectorSet(int sector) { store.currentSector = sector; }
int Sector_StartSectorGet() { return store.startSector; }
void Sector_StartSectorSet(int sector) { store.startSector = sector; }

// Appends a sector at the end of the used range and returns its index, or -1 when the store is
// full. With 5 sectors in use the new one is index 5 and the count becomes 6.
int Sector_Create() {
    int result = -1;
    if (store.numSectors >= 0 && store.numSectors < MAX_SECTORS) {
        result = store.numSectors;
        store.numSectors++;
        Sector* record = &store.sectors[result];
        SurfaceDefaultsSet(&record->floor, NEW_FLOOR_HEIGHT);
        SurfaceDefaultsSet(&record->ceiling, NEW_CEILING_HEIGHT);
        record->primCount = 0;
        record->prims = nullptr;
        record->numWalls = 0;
        // With no walls and first wall -1, the visibility walk clamps the start to 0 and gets an
        // end of -1, so its wall loop does not run for this sector.
        record->firstWall = -1;
        record->fillerFile = 0;
    }
    return result;
}

// Takes a slot the caller names and writes no defaults itself, unlike the overload without an
// argument. The count rises by one whichever slot is named, so the used records stay contiguous
// only when the index equals the current count.
void Sector_Create(int sector) {
    // Refused when the slot or the count would fall outside the store.
    if (sector >= 0 && sector < MAX_SECTORS && store.numSectors >= 0 && store.numSectors < MAX_SECTORS) {
        Sector_Update(sector);
        store.numSectors++;
    }
}

// Points into the static store, so the address stays valid and must not be freed. The index is not
// checked, and writes through the pointer skip the rebuilding of geometry, fog and texture
// coordinates that the setters do.
Sector* Sector_PointerGet(int sector) { return &store.sectors[sector]; }

// ---- Walls of the sector ----

int Sector_NumWallsGet(int sector) { return sector == -1 ? 0 : store.sectors[sector].numWalls; }

void Sector_NumWallsSet(int sector, int numWalls) {
    if (sector != -1) {
        store.sectors[sector].numWalls = numWalls;
    }
}

int Sector_FirstWallGet(int sector) { return sector == -1 ? -1 : store.sectors[sector].firstWall; }

// Together with the wall count this gives a contiguous run of walls: first wall 10 and count 4
// cover walls 10 to 13. Change both to describe a new run; neither setter rebuilds anything.
void Sector_FirstWallSet(int sector, int wall) {
    if (sector != -1) {
        store.sectors[sector].firstWall = wall;
    }
}

// ---- Heights and slopes ----

int Sector_HeightGet(int sector, SECTOR_TYPE type) { return sector == -1 ? 0 : SurfaceOf(sector, type)->height; }

void Sector_HeightSet(int sector, SECTOR_TYPE type, int height) {
    if (sector != -1) {
        SectorSurface* surface = SurfaceOf(sector, type);
        // Setting the height it has keeps the file's finer height.
        if (surface->height != height) surface->heightFile = World_FileHeight(height);
        surface->height = height;
        // Runs after the new height is stored, so the surface is built from the new value.
        Sector_SurfaceBuild(sector, type);
    }
}

int Sector_SlopeGet(int sector, SECTOR_TYPE type) { return sector == -1 ? 0 : SurfaceOf(sector, type)->slope; }

// Heights first, then texture coordinates (aligned texturing reads the new heights), then the bit.
void Sector_SlopeSet(int sector, SECTOR_TYPE type, int slope) {
    if (sector != -1) {
        SectorSurface* surface = SurfaceOf(sector, type);
        // Setting the slope it has keeps the file's finer slope.
        if (surface->slope != slope) surface->slopeFile = World_FileSlope(slope);
        surface->slope = slope;
        Sector_SurfaceBuild(sector, type);
        TexCoordsBuild(sector, type);
        // A slope of 0 drops the bit, which sends height queries back to the flat stored height.
        if (slope != 0) {
            surface->flags |= SURFACE_SLOPED;
        } else {
            surface->flags &= ~SURFACE_SLOPED;
        }
    }
}

double Sector_FloorYPosGet(int sector, double x, double z) { return YPosGet(sector, SECTOR_FLOOR, x, z); }
double Sector_CeilingYPosGet(int sector, double x, double z) { return YPosGet(sector, SECTOR_CEILING, x, z); }

// ---- Textures and palettes ----

int Sector_FloorTextureGet(int sector) { return sector == -1 ? -1 : store.sectors[sector].floor.texture; }
void Sector_FloorTextureSet(int sector, int tile) { TextureSet(sector, SECTOR_FLOOR, tile); }
int Sector_CeilingTextureGet(int sector) { return sector == -1 ? -1 : store.sectors[sector].ceiling.texture; }
void Sector_CeilingTextureSet(int sector, int tile) { TextureSet(sector, SECTOR_CEILING, tile); }
int Sector_FloorPaletteGet(int sector) { return sector == -1 ? 0 : store.sectors[sector].floor.palette; }
void Sector_FloorPaletteSet(int sector, int palette) { PaletteSet(sector, SECTOR_FLOOR, palette); }
int Sector_CeilingPaletteGet(int sector) { return sector == -1 ? 0 : store.sectors[sector].ceiling.palette; }
void Sector_CeilingPaletteSet(int sector, int palette) { PaletteSet(sector, SECTOR_CEILING, palette); }

// ---- Shades ----

int Sector_FloorShadeGet(int sector) { return sector == -1 ? 0 : store.sectors[sector].floor.shade; }
void Sector_FloorShadeSet(int sector, int shade) { ShadeSet(sector, SECTOR_FLOOR, shade); }
int Sector_CeilingShadeGet(int sector) { return sector == -1 ? 0 : store.sectors[sector].ceiling.shade; }
void Sector_CeilingShadeSet(int sector, int shade) { ShadeSet(sector, SECTOR_CEILING, shade); }

// ---- Panning ----

unsigned char Sector_FloorPanningXGet(int sector) { return sector == -1 ? 0 : store.sectors[sector].floor.panningX; }
void Sector_FloorPanningXSet(int sector, unsigned char panning) { PanningSet(sector, SECTOR_FLOOR, true, panning); }
unsigned char Sector_FloorPanningZGet(int sector) { return sector == -1 ? 0 : store.sectors[sector].floor.panningZ; }
void Sector_FloorPanningZSet(int sector, unsigned char panning) { PanningSet(sector, SECTOR_FLOOR, false, panning); }
unsigned char Sector_CeilingPanningXGet(int sector) {
    return sector == -1 ? 0 : store.sectors[sector].ceiling.panningX;
}
void Sector_CeilingPanningXSet(int sector, unsigned char panning) {
    PanningSet(sector, SECTOR_CEILING, true, panning);
}
unsigned char Sector_CeilingPanningZGet(int sector) {
    return sector == -1 ? 0 : store.sectors[sector].ceiling.panningZ;
}
void Sector_CeilingPanningZSet(int sector, unsigned char panning) {
    PanningSet(sector, SECTOR_CEILING, false, panning);
}

// ---- Surface flags ----

int Sector_FloorParallaxGet(int sector) { return FlagGet(sector, SECTOR_FLOOR, SURFACE_PARALLAX); }
// Changing parallax does not rebuild texture coordinates, unlike the other flag setters. The
// visibility search reads the bit when it first reaches a sector and looks at the ceiling first,
// so a parallaxed floor supplies the sky tile only if the ceiling is not parallaxed.
void Sector_FloorParallaxSet(int sector, int on) { FlagSet(sector, SECTOR_FLOOR, SURFACE_PARALLAX, on, false); }
int Sector_FloorSwapXZGet(int sector) { return FlagGet(sector, SECTOR_FLOOR, SURFACE_SWAP_XZ); }
void Sector_FloorSwapXZSet(int sector, int on) { FlagSet(sector, SECTOR_FLOOR, SURFACE_SWAP_XZ, on, true); }
int Sector_FloorExpandGet(int sector) { return FlagGet(sector, SECTOR_FLOOR, SURFACE_EXPAND); }
void Sector_FloorExpandSet(int sector, int on) { FlagSet(sector, SECTOR_FLOOR, SURFACE_EXPAND, on, true); }
int Sector_FloorFlipXGet(int sector) { return FlagGet(sector, SECTOR_FLOOR, SURFACE_FLIP_X); }
void Sector_FloorFlipXSet(int sector, int on) { FlagSet(sector, SECTOR_FLOOR, SURFACE_FLIP_X, on, true); }
int Sector_FloorFlipZGet(int sector) { return FlagGet(sector, SECTOR_FLOOR, SURFACE_FLIP_Z); }
void Sector_FloorFlipZSet(int sector, int on) { FlagSet(sector, SECTOR_FLOOR, SURFACE_FLIP_Z, on, true); }
int Sector_FloorAlignGet(int sector) { return FlagGet(sector, SECTOR_FLOOR, SURFACE_ALIGN); }
void Sector_FloorAlignSet(int sector, int on) { FlagSet(sector, SECTOR_FLOOR, SURFACE_ALIGN, on, true); }
int Sector_CeilingParallaxGet(int sector) { return FlagGet(sector, SECTOR_CEILING, SURFACE_PARALLAX); }
void Sector_CeilingParallaxSet(int sector, int on) { FlagSet(sector, SECTOR_CEILING, SURFACE_PARALLAX, on, false); }
int Sector_CeilingSwapXZGet(int sector) { return FlagGet(sector, SECTOR_CEILING, SURFACE_SWAP_XZ); }
void Sector_CeilingSwapXZSet(int sector, int on) { FlagSet(sector, SECTOR_CEILING, SURFACE_SWAP_XZ, on, true); }
int Sector_CeilingExpandGet(int sector) { return FlagGet(sector, SECTOR_CEILING, SURFACE_EXPAND); }
void Sector_CeilingExpandSet(int sector, int on) { FlagSet(sector, SECTOR_CEILING, SURFACE_EXPAND, on, true); }
int Sector_CeilingFlipXGet(int sector) { return FlagGet(sector, SECTOR_CEILING, SURFACE_FLIP_X); }
void Sector_CeilingFlipXSet(int sector, int on) { FlagSet(sector, SECTOR_CEILING, SURFACE_FLIP_X, on, true); }
int Sector_CeilingFlipZGet(int sector) { return FlagGet(sector, SECTOR_CEILING, SURFACE_FLIP_Z); }
void Sector_CeilingFlipZSet(int sector, int on) { FlagSet(sector, SECTOR_CEILING, SURFACE_FLIP_Z, on, true); }
int Sector_CeilingAlignGet(int sector) { return FlagGet(sector, SECTOR_CEILING, SURFACE_ALIGN); }
void Sector_CeilingAlignSet(int sector, int on) { FlagSet(sector, SECTOR_CEILING, SURFACE_ALIGN, on, true); }

// ---- Stored values ----

int Sector_VisibilityGet(int sector) { return sector == -1 ? -1 : store.sectors[sector].visibility; }

// Stored as given, with no range check and nothing derived from it here.
void Sector_VisibilitySet(int sector, int visibility) {
    if (sector != -1) {
        store.sectors[sector].visibility = visibility;
    }
}

// Returns -1 for sector -1, which a caller cannot tell apart from a stored tag of -1.
int Sector_LoTagGet(int sector) { return sector == -1 ? -1 : store.sectors[sector].loTag; }

void Sector_LoTagSet(int sector, int tag) {
    if (sector != -1) {
        store.sectors[sector].loTag = tag;
    }
}

int Sector_HiTagGet(int sector) { return sector == -1 ? -1 : store.sectors[sector].hiTag; }

void Sector_HiTagSet(int sector, int tag) {
    if (sector != -1) {
        store.sectors[sector].hiTag = tag;
    }
}

// Sector -1 also reads as -1 here, so check the index first where a stored -1 has a meaning of its
// own.
int Sector_ExtraGet(int sector) { return sector == -1 ? -1 : store.sectors[sector].extra; }

void Sector_ExtraSet(int sector, int extra) {
    if (sector != -1) {
        store.sectors[sector].extra = extra;
    }
}
