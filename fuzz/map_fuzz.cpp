// Loads the input as a level from an archive; when it loads, draws one 3D frame of it from its
// start, saves it, loads the saved file and saves again: the two saved files must be identical
// but for two header fields. The start height is never read back; it is written from the
// camera, which a load places from the start sector's raw floor value, while the saved floor
// keeps only its whole world units. The start angle of a file outside one turn comes back as
// the same direction, a whole turn apart.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_common.h"
#include "morvane/morvane.h"
#include "common/headless_gl.h"

namespace {

constexpr size_t kStartHeightOffset = 12;  // int32 start height in the file header
constexpr size_t kStartAngleOffset = 16;   // int16 start angle, 2048 to a turn
constexpr int kAngleTurn = 2048;

// The header with the start height cleared and the start angle reduced to one turn.
Bytes Fuzz_HeaderCompared(Bytes bytes) {
    if (bytes.size() >= kStartAngleOffset + 2) {
        for (size_t i = kStartHeightOffset; i < kStartHeightOffset + 4; ++i) bytes[i] = 0;
        int angle = static_cast<int16_t>(bytes[kStartAngleOffset] | (bytes[kStartAngleOffset + 1] << 8));
        angle = ((angle % kAngleTurn) + kAngleTurn) % kAngleTurn;
        bytes[kStartAngleOffset] = static_cast<uint8_t>(angle & 0xFF);
        bytes[kStartAngleOffset + 1] = static_cast<uint8_t>(angle >> 8);
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static HeadlessSurface host;
    static bool ready = false;
    if (!ready) {
        Fuzz_WorkDirEnter();
        Bytes art = GrpFixture_Build({{"PALETTE.DAT", Fuzz_Palette()}, {"TILES000.ART", Fuzz_Tiles()}});
        Fixture_FileWrite("art.grp", art);
        GRPFile_Init();
        GRPFile_Open("art.grp");
        SceneRect rect = {0, 64, 64, 0};
        Morvane_Init(HeadlessGL_Surface(&host, 64, 64), &rect);
        ARTFile_Init();
        ready = true;
    }
    Bytes archive = GrpFixture_Build(
        {{"PALETTE.DAT", Fuzz_Palette()}, {"TILES000.ART", Fuzz_Tiles()}, {"FUZZ.MAP", Fuzz_Input(data, size)}});
    if (Fixture_FileWrite("level.grp", archive) == 1 && GRPFile_Open("level.grp") == 1) {
        if (MAPFile_LoadMAP("FUZZ.MAP") == 1) {
            // One 3D frame from the level's start, as the program draws right after a load.
            Scene_Begin();
            Scene_Render();
            Scene_End();
            int saved = MAPFile_SaveMAP("FIRST.MAP");
            if (saved != 1 || MAPFile_LoadMAP("FIRST.MAP") != 1 || MAPFile_SaveMAP("SECOND.MAP") != 1) {
                std::fprintf(stderr, "a loaded level did not save and load back: %s\n", MAPFile_ErrorGet());
                std::abort();
            }
            if (Fuzz_HeaderCompared(Fixture_FileRead("FIRST.MAP")) !=
                Fuzz_HeaderCompared(Fixture_FileRead("SECOND.MAP"))) {
                std::fprintf(stderr, "saving a reloaded level changed its bytes\n");
                std::abort();
            }
        }
    }
    return 0;
}
