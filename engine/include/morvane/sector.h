// Sector_ family: the sector store, its counters and the per-sector accessors.
// Per-record setters ignore index -1 and getters answer a fixed value for it (0 unless noted).
// Setters of drawable values rebuild the affected geometry at once; texture and palette
// setters create the tile's texture, so they need a current OpenGL context.
#pragma once

#include "morvane/export.h"
#include "morvane/types.h"

// ---- Store ----
MORVANE_API int Sector_NumSectorsGet();             // sectors in use
MORVANE_API void Sector_NumSectorsSet(int count);   // overwrite the count (0 .. MAX_SECTORS, else ignored)
MORVANE_API int Sector_CurrentSectorGet();          // sector the camera is in, -1 for none
MORVANE_API void Sector_CurrentSectorSet(int sector);
MORVANE_API int Sector_StartSectorGet();            // sector of the level's start position
MORVANE_API void Sector_StartSectorSet(int sector);
// Takes index numSectors with default heights (-32 floor, 32 ceiling), no textures and no walls;
// builds no geometry. Returns the index, or -1 when the store is full.
MORVANE_API int Sector_Create();
// Commits a sector filled in by hand at index sector: Sector_Update, then numSectors + 1.
// Ignored for an index outside the store or when the store is full.
MORVANE_API void Sector_Create(int sector);
MORVANE_API Sector* Sector_PointerGet(int sector);  // address of the record; no check
// Releases the sector's prims and rebuilds all of its derived geometry.
// NOTE: callers run this after moving points or changing wall links of the sector.
MORVANE_API void Sector_Update(int sector);

// ---- Walls of the sector ----
MORVANE_API int Sector_NumWallsGet(int sector);
MORVANE_API void Sector_NumWallsSet(int sector, int numWalls);
MORVANE_API int Sector_FirstWallGet(int sector);     // -1 for sector -1
MORVANE_API void Sector_FirstWallSet(int sector, int wall);

// ---- Heights and slopes (SECTOR_FLOOR, any other value the ceiling) ----
// A level file holds heights and slopes finer than these integers; a set that changes the value
// replaces the file's value (heightFile, slopeFile), one that sets the value there keeps it.
MORVANE_API int Sector_HeightGet(int sector, SECTOR_TYPE type);              // world units
MORVANE_API void Sector_HeightSet(int sector, SECTOR_TYPE type, int height);  // rebuilds that side's surface
MORVANE_API int Sector_SlopeGet(int sector, SECTOR_TYPE type);               // 256 is 45 degrees
MORVANE_API void Sector_SlopeSet(int sector, SECTOR_TYPE type, int slope);    // surface, texcoords, slope bit
MORVANE_API double Sector_FloorYPosGet(int sector, double x, double z);      // floor height at x, z; valid sector only
MORVANE_API double Sector_CeilingYPosGet(int sector, double x, double z);    // ceiling height at x, z; valid sector only

// ---- Textures and palettes ----
MORVANE_API int Sector_FloorTextureGet(int sector);    // -1 for sector -1
MORVANE_API void Sector_FloorTextureSet(int sector, int tile);
MORVANE_API int Sector_CeilingTextureGet(int sector);  // -1 for sector -1
MORVANE_API void Sector_CeilingTextureSet(int sector, int tile);
MORVANE_API int Sector_FloorPaletteGet(int sector);
MORVANE_API void Sector_FloorPaletteSet(int sector, int palette);
MORVANE_API int Sector_CeilingPaletteGet(int sector);
MORVANE_API void Sector_CeilingPaletteSet(int sector, int palette);

// ---- Shades (the fog distances follow) ----
MORVANE_API int Sector_FloorShadeGet(int sector);
MORVANE_API void Sector_FloorShadeSet(int sector, int shade);
MORVANE_API int Sector_CeilingShadeGet(int sector);
MORVANE_API void Sector_CeilingShadeSet(int sector, int shade);

// ---- Panning (1/255 of a tile per step) ----
MORVANE_API unsigned char Sector_FloorPanningXGet(int sector);
MORVANE_API void Sector_FloorPanningXSet(int sector, unsigned char panning);
MORVANE_API unsigned char Sector_FloorPanningZGet(int sector);
MORVANE_API void Sector_FloorPanningZSet(int sector, unsigned char panning);
MORVANE_API unsigned char Sector_CeilingPanningXGet(int sector);
MORVANE_API void Sector_CeilingPanningXSet(int sector, unsigned char panning);
MORVANE_API unsigned char Sector_CeilingPanningZGet(int sector);
MORVANE_API void Sector_CeilingPanningZSet(int sector, unsigned char panning);

// ---- Surface flags (getters 0 or 1; setters set the bit for any non-zero value) ----
MORVANE_API int Sector_FloorParallaxGet(int sector);  // sky instead of a textured floor
MORVANE_API void Sector_FloorParallaxSet(int sector, int on);
MORVANE_API int Sector_FloorSwapXZGet(int sector);    // swap the texture axes
MORVANE_API void Sector_FloorSwapXZSet(int sector, int on);
MORVANE_API int Sector_FloorExpandGet(int sector);    // double-size texture
MORVANE_API void Sector_FloorExpandSet(int sector, int on);
MORVANE_API int Sector_FloorFlipXGet(int sector);
MORVANE_API void Sector_FloorFlipXSet(int sector, int on);
MORVANE_API int Sector_FloorFlipZGet(int sector);
MORVANE_API void Sector_FloorFlipZSet(int sector, int on);
MORVANE_API int Sector_FloorAlignGet(int sector);     // texture aligned to the first wall
MORVANE_API void Sector_FloorAlignSet(int sector, int on);
MORVANE_API int Sector_CeilingParallaxGet(int sector);
MORVANE_API void Sector_CeilingParallaxSet(int sector, int on);
MORVANE_API int Sector_CeilingSwapXZGet(int sector);
MORVANE_API void Sector_CeilingSwapXZSet(int sector, int on);
MORVANE_API int Sector_CeilingExpandGet(int sector);
MORVANE_API void Sector_CeilingExpandSet(int sector, int on);
MORVANE_API int Sector_CeilingFlipXGet(int sector);
MORVANE_API void Sector_CeilingFlipXSet(int sector, int on);
MORVANE_API int Sector_CeilingFlipZGet(int sector);
MORVANE_API void Sector_CeilingFlipZSet(int sector, int on);
MORVANE_API int Sector_CeilingAlignGet(int sector);
MORVANE_API void Sector_CeilingAlignSet(int sector, int on);

// ---- Stored values (-1 for sector -1) ----
MORVANE_API int Sector_VisibilityGet(int sector);
MORVANE_API void Sector_VisibilitySet(int sector, int visibility);
MORVANE_API int Sector_LoTagGet(int sector);
MORVANE_API void Sector_LoTagSet(int sector, int tag);
MORVANE_API int Sector_HiTagGet(int sector);
MORVANE_API void Sector_HiTagSet(int sector, int tag);
MORVANE_API int Sector_ExtraGet(int sector);
MORVANE_API void Sector_ExtraSet(int sector, int extra);
