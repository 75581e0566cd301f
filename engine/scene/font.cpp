// The overlay font, rendered once by FreeType from the face fontconfig matches.
#include "scene/font.h"

#include <GL/gl.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>

namespace {

constexpr int FONT_PIXEL_HEIGHT = 12;             // em height in pixels
constexpr int GLYPH_MAX_BYTES = 64 * 8;           // 1-bit glyph of up to 64 x 64 pixels
const char* const FONT_PATTERN = "Courier New,monospace";

// File and face index of the best match for the overlay font; 0 when fontconfig finds none.
// A configuration of its own is loaded and destroyed here, so the process-wide one that a
// toolkit may be using is neither touched nor left half-initialised by the library.
int FontFileFind(char* path, int pathSize, int* faceIndex) {
    int result = 0;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(FONT_PATTERN));
        if (pattern) {
            FcPatternAddDouble(pattern, FC_PIXEL_SIZE, FONT_PIXEL_HEIGHT);
            FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
            FcConfigSubstitute(config, pattern, FcMatchPattern);
            FcDefaultSubstitute(pattern);
            FcResult matchResult = FcResultNoMatch;
            FcPattern* match = FcFontMatch(config, pattern, &matchResult);
            if (match) {
                FcChar8* file = nullptr;
                int index = 0;
                if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
                    std::strlen(reinterpret_cast<const char*>(file)) < static_cast<size_t>(pathSize)) {
                    std::strcpy(path, reinterpret_cast<const char*>(file));
                    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
                    *faceIndex = index;
                    result = 1;
                }
                FcPatternDestroy(match);
            }
            FcPatternDestroy(pattern);
        }
        FcConfigDestroy(config);
    }
    return result;
}

// Compiles one list from the glyph in the face's slot: a bitmap whose origin is the pen position
// on the baseline, advancing the raster position by the glyph's advance.
void GlyphListCompile(unsigned int list, FT_GlyphSlot slot) {
    static unsigned char rows[GLYPH_MAX_BYTES];
    const FT_Bitmap& bitmap = slot->bitmap;
    int width = static_cast<int>(bitmap.width);
    int height = static_cast<int>(bitmap.rows);
    int rowBytes = (width + 7) / 8;
    int pitch = bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch;
    int drawable = bitmap.pixel_mode == FT_PIXEL_MODE_MONO && bitmap.buffer && rowBytes * height <= GLYPH_MAX_BYTES &&
                   rowBytes <= pitch;
    if (drawable) {
        // FreeType stores rows top-down; glBitmap wants them bottom-up.
        for (int r = 0; r < height; ++r) {
            const unsigned char* source = bitmap.buffer + static_cast<long>(r) * pitch;
            std::memcpy(rows + (height - 1 - r) * rowBytes, source, rowBytes);
        }
    } else {
        width = 0;
        height = 0;
    }
    float advance = static_cast<float>(slot->advance.x) / 64.0f;
    glNewList(list, GL_COMPILE);
    glBitmap(width, height, static_cast<float>(-slot->bitmap_left), static_cast<float>(height - slot->bitmap_top),
             advance, 0.0f, drawable ? rows : nullptr);
    glEndList();
}

}  // namespace

unsigned int SceneFont_ListsBuild() {
    unsigned int first = glGenLists(SCENE_FONT_LISTS);
    if (first != 0) {
        char path[4096];
        int faceIndex = 0;
        FT_Library library = nullptr;
        FT_Face face = nullptr;
        int haveFace = FontFileFind(path, sizeof path, &faceIndex) && FT_Init_FreeType(&library) == 0;
        if (haveFace && FT_New_Face(library, path, faceIndex, &face) != 0) {
            face = nullptr;
        }
        if (face && FT_Set_Pixel_Sizes(face, 0, FONT_PIXEL_HEIGHT) != 0) {
            FT_Done_Face(face);
            face = nullptr;
        }
        GLint alignment = 4;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (int i = 0; i < SCENE_FONT_LISTS; ++i) {
            unsigned long code = static_cast<unsigned long>(SCENE_FONT_FIRST_CODE + i);
            if (face && FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) == 0) {
                GlyphListCompile(first + i, face->glyph);
            } else {
                glNewList(first + i, GL_COMPILE);
                glEndList();
            }
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
    return first;
}

void SceneFont_ListsDelete(unsigned int firstList) {
    if (firstList != 0) glDeleteLists(firstList, SCENE_FONT_LISTS);
}
