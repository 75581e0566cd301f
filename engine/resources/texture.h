// Internal view of the tile table, shared by the tile reader, the texture code, the renderer and tests.
#pragma once

#include <cstdint>

#include "morvane/types.h"

// One tile of the tile table, owned by the ARTFile_ family.
struct Tile {
    uint16_t width;                            // width in pixels
    uint16_t height;                           // height in pixels
    uint32_t animation;                        // animation word
    int32_t artFile;                           // k of TILES<k>.ART holding the tile
    int32_t dataOffset;                        // offset of the pixels in that file
    uint32_t textureIds[MAX_PALETTES];         // GL texture name per remap index, 0 when none
    unsigned char* pixels;                     // loaded pixels, or null
    unsigned char* rgbaBuffers[MAX_PALETTES];  // RGBA image each texture was made from, or null
};

Tile* ARTFile_TileRecordGet(int tile);                     // the tile's record, or null (also out of range)
const unsigned char* ARTFile_RemapTableGet(int remap);     // remap table 0 .. MAX_PALETTES-1 (256 bytes)
int ARTFile_RemapIndexClamp(int remap);                    // remap itself when in range, else 0
int ARTFile_AnimationOffsetAt(int tile, double seconds);   // frame offset after `seconds` on the library clock

unsigned int ARTFile_TextureIdGet(int tile, int remap);    // GL texture name of the pair, 0 when none
// Side of the texture made for a dimension of the tile: the power of two the image is resampled to.
int ARTFile_TextureSideGet(int side);
// Forget the pair bound last, so the next ARTFile_TextureCurrentSet binds again; for code that
// binds other textures or replaces the GL context.
void ARTFile_BindCacheReset();
