// Decodes the input as a clipboard fragment; half of the inputs get a right checksum first, so
// the checks behind it are reached. A fragment that decodes is described as text and placed into
// an empty level, which must keep every storage invariant; the placement is then taken back.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/headless_gl.h"
#include "fuzz/fuzz_common.h"
#include "morvane/morvane.h"

namespace {

constexpr size_t kHeaderBytes = 24;  // magic .. checksum
constexpr size_t kChecksumOffset = 20;

uint32_t Fuzz_Crc32(const uint8_t* data, size_t size) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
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
    std::vector<uint8_t> bytes(data, data + size);
    if (size > kHeaderBytes && (data[size - 1] & 1) == 0) {
        const uint32_t crc = Fuzz_Crc32(bytes.data() + kHeaderBytes, size - kHeaderBytes);
        for (int i = 0; i < 4; ++i) bytes[kChecksumOffset + i] = static_cast<uint8_t>(crc >> (8 * i));
    }
    char reason[FRAGMENT_REASON_SIZE];
    if (Fragment_Decode(bytes.data(), bytes.size(), reason, sizeof reason) == 1) {
        static char text[8192];
        if (Fragment_TextGet(bytes.data(), bytes.size(), text, sizeof text) <= 0) {
            std::fprintf(stderr, "a fragment that decodes has no text form: %s\n", text);
            std::abort();
        }
        MAPFile_UnloadMAP();
        if (Fragment_PlaceUnchecked(0.0, 0.0, reason, sizeof reason) == 1) {
            char storage[256];
            if (Edit_CheckStorage(storage, sizeof storage) != 1) {
                std::fprintf(stderr, "a placed fragment broke the storage: %s\n", storage);
                std::abort();
            }
            if (Fragment_PlacedTakeBack() != 1 || Sector_NumSectorsGet() != 0 || Sprite_NumSpritesGet() != 0) {
                std::fprintf(stderr, "a placement was not taken back whole\n");
                std::abort();
            }
        }
    } else if (reason[0] == '\0') {
        std::fprintf(stderr, "a refused fragment gave no reason\n");
        std::abort();
    }
    return 0;
}
