// Reads the input as the first tile file of an archive: directory, every tile's pixels,
// sizes and animation, and the textures of the first tiles in a headless context.
#include <cstdint>

#include "fuzz/fuzz_common.h"
#include "morvane/artfile.h"
#include "morvane/grpfile.h"
#include "common/headless_gl.h"

namespace {

constexpr int kTexturedTiles = 8;  // tiles per input that also get a texture

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static HeadlessGL* gl = nullptr;
    if (gl == nullptr) {
        Fuzz_WorkDirEnter();
        gl = HeadlessGL_Create(64, 64);
        GRPFile_Init();
    }
    Bytes archive = GrpFixture_Build({{"PALETTE.DAT", Fuzz_Palette()}, {"TILES000.ART", Fuzz_Input(data, size)}});
    if (Fixture_FileWrite("art.grp", archive) == 1 && GRPFile_Open("art.grp") == 1) {
        ARTFile_Init();
        int textured = 0;
        for (int tile = 0; tile < MAX_TILES; ++tile) {
            double width = ARTFile_TileWidthGet(tile);
            double height = ARTFile_TileHeightGet(tile);
            ARTFile_AnimationTypeGet(tile);
            ARTFile_AnimationNumTilesGet(tile);
            ARTFile_AnimationSpeedGet(tile);
            ARTFile_AnimationOffsetGet(tile);
            if (width > 0 && height > 0) {
                unsigned char* pixels = ARTFile_TileLoad(tile);
                if (pixels != nullptr && textured < kTexturedTiles) {
                    ARTFile_TextureCreate(tile, textured % 3 == 0 ? 40 : 0);
                    ARTFile_TextureCurrentSet(tile, 0, textured & 1);
                    ++textured;
                }
                ARTFile_TileUnload(tile);
            }
        }
        ARTFile_DeInit();
        GRPFile_Close();
    }
    return 0;
}
