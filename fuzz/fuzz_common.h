// Shared set-up of the harnesses: a private working directory and archive files built with
// the fixture writers around the fuzzer's input.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/fixture_art.h"
#include "common/fixture_bytes.h"
#include "common/fixture_grp.h"
#include "common/fixture_palette.h"

// Makes a fresh directory under /tmp current once per process; names inside it are plain.
inline void Fuzz_WorkDirEnter() {
    static bool entered = false;
    if (!entered) {
        char pattern[] = "/tmp/morvane-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (made != nullptr && chdir(made) == 0) entered = true;
    }
}

inline Bytes Fuzz_Palette() {
    PaletteColour colours[PALETTE_COLOURS];
    PaletteFixture_Ramps(colours);
    return PaletteFixture_Build(colours);
}

// A few small tiles, among them an animated run, for levels to texture with.
inline Bytes Fuzz_Tiles() {
    std::vector<ArtTile> tiles;
    for (int i = 0; i < 6; ++i) {
        ArtTile tile = ArtFixture_Tile(8 + 4 * i, 16, static_cast<uint8_t>(16 * i + 3));
        ArtFixture_PixelSet(&tile, 1, 1, 255);
        tiles.push_back(tile);
    }
    tiles[2].animation = ArtFixture_AnimationWord(2, 2, 1);
    return ArtFixture_Build(0, tiles);
}

inline Bytes Fuzz_Input(const uint8_t* data, size_t size) { return Bytes(data, data + size); }
