// PALETTE.DAT bytes: 256 entries of red, green, blue (6-bit, 0 .. 63), then optionally the
// remap tables: a 16-bit count followed by that many 256-byte tables. Readers use only the
// first 768 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "common/fixture_bytes.h"

constexpr int PALETTE_COLOURS = 256;

struct PaletteColour {
    uint8_t red;    // 0 .. 63
    uint8_t green;  // 0 .. 63
    uint8_t blue;   // 0 .. 63
};

typedef std::array<uint8_t, 256> RemapTable;  // colour index to colour index

Bytes PaletteFixture_Build(const PaletteColour (&colours)[PALETTE_COLOURS]);
Bytes PaletteFixture_BuildWithRemaps(const PaletteColour (&colours)[PALETTE_COLOURS],
                                     const std::vector<RemapTable>& remaps);

// Readable ramps: 16 ramps of 16 steps from dark to bright (grey, red, green, blue, brown, ...);
// entry 255 is a magenta kept for transparency.
void PaletteFixture_Ramps(PaletteColour (&out)[PALETTE_COLOURS]);
// Entry i has all three components i / 4 (a plain grey ramp 0 .. 63).
void PaletteFixture_Grey(PaletteColour (&out)[PALETTE_COLOURS]);
RemapTable PaletteFixture_Identity();  // entry i holds i
