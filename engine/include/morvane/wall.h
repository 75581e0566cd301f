// Wall_ family: the wall store, its counter and the per-wall accessors.
// Per-record setters ignore index -1 and getters answer a fixed value for it (0 unless noted).
// Setters of texture values rebuild the wall's texture coordinates; texture and palette setters
// create the tile's texture, so they need a current OpenGL context.
#pragma once

#include "morvane/export.h"
#include "morvane/types.h"

// ---- Store ----
MORVANE_API int Wall_NumWallsGet();            // walls in use
MORVANE_API void Wall_NumWallsSet(int count);  // overwrite the count (0 .. MAX_WALLS, else ignored)
MORVANE_API Wall* Wall_PointerGet(int wall);   // address of the record; no check

// ---- Point and links ----
// NOTE: moving a point rebuilds nothing; callers run Sector_Update on every sector concerned.
MORVANE_API double Wall_PointXGet(int wall);               // world units
MORVANE_API void Wall_PointXSet(int wall, double x);       // also the x of floorPoint and ceilingPoint
MORVANE_API double Wall_PointZGet(int wall);
MORVANE_API void Wall_PointZSet(int wall, double z);       // also the z of floorPoint and ceilingPoint
MORVANE_API int Wall_NextPointGet(int wall);               // -1 for wall -1
MORVANE_API void Wall_NextPointSet(int wall, int next);
MORVANE_API int Wall_NextWallGet(int wall);                // opposite wall; -1 for none or wall -1
MORVANE_API void Wall_NextWallSet(int wall, int next);
MORVANE_API int Wall_NextSectorGet(int wall);              // sector beyond; -1 for none or wall -1
MORVANE_API void Wall_NextSectorSet(int wall, int sector);
MORVANE_API int Wall_PrevPointGet(int wall);               // the wall whose nextPoint is this one
MORVANE_API int Wall_SectorGet(int wall);                  // the sector owning the wall, or -1

// ---- Textures and palettes ----
MORVANE_API int Wall_TextureTopGet(int wall);
MORVANE_API void Wall_TextureTopSet(int wall, int tile);
MORVANE_API int Wall_TextureBottomGet(int wall);
MORVANE_API void Wall_TextureBottomSet(int wall, int tile);
MORVANE_API int Wall_TextureMaskGet(int wall);
MORVANE_API void Wall_TextureMaskSet(int wall, int tile);
// 1 when the 3D view draws the wall's mask texture: a wall with a wall and a sector beyond it,
// masked or one-way. Elsewhere the mask field is kept as the file holds it but shows nothing.
MORVANE_API int Wall_MaskShownGet(int wall);
MORVANE_API int Wall_PaletteTopGet(int wall);
MORVANE_API void Wall_PaletteTopSet(int wall, int palette);
MORVANE_API int Wall_PaletteBottomGet(int wall);
MORVANE_API void Wall_PaletteBottomSet(int wall, int palette);

// ---- Shade (the fog distances follow) ----
MORVANE_API int Wall_ShadeGet(int wall);
MORVANE_API void Wall_ShadeSet(int wall, int shade);

// ---- Texture panning and repeat ----
MORVANE_API unsigned char Wall_PanningXGet(int wall);
MORVANE_API void Wall_PanningXSet(int wall, unsigned char panning);
MORVANE_API unsigned char Wall_PanningYGet(int wall);
MORVANE_API void Wall_PanningYSet(int wall, unsigned char panning);
MORVANE_API unsigned char Wall_RepeatXGet(int wall);
MORVANE_API void Wall_RepeatXSet(int wall, unsigned char repeat);
MORVANE_API unsigned char Wall_RepeatYGet(int wall);
MORVANE_API void Wall_RepeatYSet(int wall, unsigned char repeat);

// ---- Flags (getters 0 or 1; setters set the bit for any non-zero value) ----
MORVANE_API int Wall_BlockingGet(int wall);
MORVANE_API void Wall_BlockingSet(int wall, int on);
MORVANE_API int Wall_SwapBottomGet(int wall);   // lower piece textured like the opposite wall
MORVANE_API void Wall_SwapBottomSet(int wall, int on);
MORVANE_API int Wall_AlignBottomGet(int wall);
MORVANE_API void Wall_AlignBottomSet(int wall, int on);
MORVANE_API int Wall_FlipXGet(int wall);
MORVANE_API void Wall_FlipXSet(int wall, int on);
MORVANE_API int Wall_MaskingGet(int wall);
MORVANE_API void Wall_MaskingSet(int wall, int on);
MORVANE_API int Wall_OneWayGet(int wall);
MORVANE_API void Wall_OneWaySet(int wall, int on);
MORVANE_API int Wall_HitscanGet(int wall);
MORVANE_API void Wall_HitscanSet(int wall, int on);
MORVANE_API int Wall_FlipYGet(int wall);
MORVANE_API void Wall_FlipYSet(int wall, int on);
MORVANE_API int Wall_TranslucenceGet(int wall);             // 0 opaque, 1 or 2 translucence level
MORVANE_API void Wall_TranslucenceSet(int wall, int level);  // level clamped to 0 .. 2

// ---- Stored values ----
MORVANE_API int Wall_LoTagGet(int wall);
MORVANE_API void Wall_LoTagSet(int wall, int tag);
MORVANE_API int Wall_HiTagGet(int wall);
MORVANE_API void Wall_HiTagSet(int wall, int tag);
MORVANE_API int Wall_ExtraGet(int wall);
MORVANE_API void Wall_ExtraSet(int wall, int extra);

// ---- Derived ----
MORVANE_API Plane* Wall_PlaneGet(int wall);  // the wall's vertical plane; null for wall -1
