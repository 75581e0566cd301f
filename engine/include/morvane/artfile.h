// ARTFile_ family: tile art, the palette, palette remap tables, tile textures and animation.
// Texture operations need a current OpenGL context.
#pragma once

#include "morvane/export.h"
#include "morvane/types.h"

// ---- Lifecycle ----
MORVANE_API void ARTFile_Init();    // read tile directories and PALETTE.DAT, reset remap tables and bind cache
MORVANE_API void ARTFile_DeInit();  // destroy every texture, unload every tile, free every tile record

// ---- Tiles ----
MORVANE_API unsigned char* ARTFile_TileLoad(int tile);  // pixels column by column (width*height bytes), or null
MORVANE_API void ARTFile_TileUnload(int tile);          // free the tile's pixels if loaded
MORVANE_API double ARTFile_TileWidthGet(int tile);      // width in pixels; 0 without a record
MORVANE_API double ARTFile_TileHeightGet(int tile);     // height in pixels; 0 without a record

// ---- Animation ----
MORVANE_API ANIM_TYPE ARTFile_AnimationTypeGet(int tile);  // bits 6-7 of the animation word
MORVANE_API int ARTFile_AnimationNumTilesGet(int tile);    // bits 0-5: number of further frames
MORVANE_API int ARTFile_AnimationSpeedGet(int tile);       // bits 24-27: frame changes every 2^s ticks of 1/120 s
MORVANE_API int ARTFile_AnimationOffsetGet(int tile);      // current frame offset to add to the tile number

// ---- Textures (remap 0 .. MAX_PALETTES-1) ----
MORVANE_API void ARTFile_TextureCreate(int tile, int remap);   // create the pair's texture once; leaves it bound
MORVANE_API void ARTFile_TextureDestroy(int tile, int remap);  // delete the pair's texture and its RGBA image
// Binds the pair's texture (creating it on first use); clamp non-zero clamps both axes,
// 0 repeats. Binding the pair bound last does nothing, not even the clamp change.
MORVANE_API void ARTFile_TextureCurrentSet(int tile, int remap, int clamp);

// ---- Palette ----
// NOTE: the pointer is kept, not the content; the table (256 bytes) must outlive its use.
MORVANE_API void ARTFile_PaletteRemapTableSet(int index, unsigned char* table);
MORVANE_API PaletteEntry* ARTFile_PalettePointerGet();  // the 256-entry palette, 8 bits per channel
