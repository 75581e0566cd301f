// OpenGL textures of (tile, remap) pairs and the one-entry bind cache.
#include <GL/gl.h>
#include <GL/glu.h>  // gluBuild2DMipmaps builds the mipmap chain the trilinear filter needs

#include <cstdlib>
#include <cstring>

#include "morvane/artfile.h"
#include "morvane/vecmath.h"
#include "resources/texture.h"

namespace {

constexpr int TEXTURE_BYTES_PER_PIXEL = 4;     // RGBA
constexpr unsigned char TRANSPARENT_INDEX = 255;  // colour index drawn fully transparent

struct TextureState {
    int boundTile;   // tile bound last by ARTFile_TextureCurrentSet, -1 for none
    int boundRemap;  // its remap index, -1 for none
};

TextureState textureState = {-1, -1};

// Builds the W x H RGBA image of the tile: rows from the tile's bottom row to its top,
// resampled by nearest neighbour from w x h. Sampling the tile directly gives the same
// image as resampling a full-size RGBA copy, without allocating one for large tiles.
unsigned char* Texture_ImageBuild(const Tile* record, const unsigned char* pixels, int remap, int sideWidth,
                                  int sideHeight) {
    size_t bytes = static_cast<size_t>(sideWidth) * sideHeight * TEXTURE_BYTES_PER_PIXEL;
    unsigned char* image = static_cast<unsigned char*>(std::calloc(bytes, 1));
    int w = record->width;
    int h = record->height;
    // A tile without pixels (zero width or height, or unreadable) stays fully transparent.
    if (image != nullptr && pixels != nullptr && w > 0 && h > 0) {
        const unsigned char* table = ARTFile_RemapTableGet(remap);
        const PaletteEntry* palette = ARTFile_PalettePointerGet();
        float sx = static_cast<float>(w) / static_cast<float>(sideWidth);
        float sy = static_cast<float>(h) / static_cast<float>(sideHeight);
        for (int i = 0; i < sideHeight; ++i) {
            int row = sideHeight == h ? i : static_cast<int>(static_cast<float>(i) * sy);
            if (row > h - 1) row = h - 1;
            int y = h - 1 - row;
            for (int j = 0; j < sideWidth; ++j) {
                int x = sideWidth == w ? j : static_cast<int>(static_cast<float>(j) * sx);
                if (x > w - 1) x = w - 1;
                unsigned char c = pixels[static_cast<size_t>(x) * h + y];
                unsigned char* out = image + (static_cast<size_t>(i) * sideWidth + j) * TEXTURE_BYTES_PER_PIXEL;
                // Transparency is decided on the index before remapping.
                if (c != TRANSPARENT_INDEX) {
                    const PaletteEntry* colour = &palette[table[c]];
                    out[0] = colour->red;
                    out[1] = colour->green;
                    out[2] = colour->blue;
                    out[3] = 255;
                }
            }
        }
    }
    return image;
}

}  // namespace

void ARTFile_TextureCreate(int tile, int remap) {
    remap = ARTFile_RemapIndexClamp(remap);
    Tile* record = ARTFile_TileRecordGet(tile);
    if (record != nullptr && record->textureIds[remap] == 0) {
        const unsigned char* pixels = ARTFile_TileLoad(tile);
        int sideWidth = ARTFile_TextureSideGet(record->width);
        int sideHeight = ARTFile_TextureSideGet(record->height);
        unsigned char* image = Texture_ImageBuild(record, pixels, remap, sideWidth, sideHeight);
        GLuint name = 0;
        if (image != nullptr) glGenTextures(1, &name);
        // Without a current context no name is made; nothing is kept, so a later call retries.
        if (name != 0) {
            std::free(record->rgbaBuffers[remap]);
            record->rgbaBuffers[remap] = image;
            record->textureIds[remap] = name;
            glBindTexture(GL_TEXTURE_2D, name);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, sideWidth, sideHeight, GL_RGBA, GL_UNSIGNED_BYTE, image);
        } else {
            std::free(image);
        }
    }
}

void ARTFile_TextureDestroy(int tile, int remap) {
    Tile* record = ARTFile_TileRecordGet(tile);
    if (record != nullptr && remap >= 0 && remap < MAX_PALETTES) {
        if (record->textureIds[remap] != 0) {
            GLuint name = record->textureIds[remap];
            glDeleteTextures(1, &name);
            record->textureIds[remap] = 0;
            // The cache must not claim a deleted texture is still bound.
            if (textureState.boundTile == tile && textureState.boundRemap == remap) ARTFile_BindCacheReset();
        }
        std::free(record->rgbaBuffers[remap]);
        record->rgbaBuffers[remap] = nullptr;
    }
}

void ARTFile_TextureCurrentSet(int tile, int remap, int clamp) {
    remap = ARTFile_RemapIndexClamp(remap);
    if (tile != textureState.boundTile || remap != textureState.boundRemap) {
        textureState.boundTile = tile;
        textureState.boundRemap = remap;
        Tile* record = ARTFile_TileRecordGet(tile);
        if (record != nullptr) {
            if (record->textureIds[remap] == 0) ARTFile_TextureCreate(tile, remap);
            glBindTexture(GL_TEXTURE_2D, record->textureIds[remap]);
            GLint wrap = clamp != 0 ? GL_CLAMP : GL_REPEAT;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        }
    }
}

unsigned int ARTFile_TextureIdGet(int tile, int remap) {
    const Tile* record = ARTFile_TileRecordGet(tile);
    return record != nullptr && remap >= 0 && remap < MAX_PALETTES ? record->textureIds[remap] : 0;
}

int ARTFile_TextureSideGet(int side) { return Math_PowerOfTwo(side); }

void ARTFile_BindCacheReset() {
    textureState.boundTile = -1;
    textureState.boundRemap = -1;
}
