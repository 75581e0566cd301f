/*
 * Produces sample palettes and turns palettes into file bytes. The fill functions write into an
 * array the caller owns, and either build function then serialises such an array; the one without
 * remaps passes an empty list to the other. Nothing is kept between calls, so their order is free.
 */
#include "common/fixture_palette.h"

namespace {

constexpr int RAMP_COUNT = 16;
constexpr int RAMP_STEPS = 16;

// Brightest colour of each ramp (6-bit components); ramp r fills entries 16 r .. 16 r + 15.
const PaletteColour RAMP_TOPS[RAMP_COUNT] = {
    {63, 63, 63},  // grey
    {63, 12, 8},   // red
    {16, 56, 12},  // green
    {12, 24, 63},  // blue
    {48, 32, 16},  // brown
    {63, 36, 8},   // orange
    {63, 60, 16},  // yellow
    {16, 60, 60},  // cyan
    {44, 16, 60},  // purple
    {63, 36, 48},  // pink
    {44, 48, 20},  // olive
    {12, 44, 36},  // teal
    {36, 48, 63},  // sky blue
    {52, 48, 40},  // warm stone
    {8, 36, 16},   // dark green
    {60, 52, 36},  // sand
};

}  // namespace

Bytes PaletteFixture_BuildWithRemaps(const PaletteColour (&colours)[PALETTE_COLOURS],
                                     const std::vector<RemapTable>& remaps) {
    Bytes out;
    for (const PaletteColour& colour : colours) {
        Fixture_PutU8(&out, colour.red);
        Fixture_PutU8(&out, colour.green);
        Fixture_PutU8(&out, colour.blue);
    }
    // An empty list leaves out the count too, so the result is the bare 768 bytes. Two tables give
    // 768 + 2 + 512 = 1282. The count is signed 16-bit, so at most 32767 tables fit.
    if (!remaps.empty()) {
        Fixture_PutI16(&out, static_cast<int16_t>(remaps.size()));
        for (const RemapTable& table : remaps) {
            out.insert(out.end(), table.begin(), table.end());
        }
    }
    return out;
}

Bytes PaletteFixture_Build(const PaletteColour (&colours)[PALETTE_COLOURS]) {
    return PaletteFixture_BuildWithRemaps(colours, std::vector<RemapTable>());
}

void PaletteFixture_Ramps(PaletteColour (&out)[PALETTE_COLOURS]) {
    for (int ramp = 0; ramp < RAMP_COUNT; ramp++) {
        for (int step = 0; step < RAMP_STEPS; step++) {
            const PaletteColour& top = RAMP_TOPS[ramp];
            // Scale runs 1 .. 16, so the last step equals the top colour exactly and no ramp
            // starts at pure black: red starts at (3, 0, 0).
            int scale = step + 1;
            out[ramp * RAMP_STEPS + step] = PaletteColour{static_cast<uint8_t>(top.red * scale / RAMP_STEPS),
                                                          static_cast<uint8_t>(top.green * scale / RAMP_STEPS),
                                                          static_cast<uint8_t>(top.blue * scale / RAMP_STEPS)};
        }
    }
    // Replaces the brightest sand step (15 * 16 + 15 = 255), so it must come after the loop.
    out[255] = PaletteColour{63, 0, 63};
}

void PaletteFixture_Grey(PaletteColour (&out)[PALETTE_COLOURS]) {
    for (int i = 0; i < PALETTE_COLOURS; i++) {
        // Four neighbouring entries share a level: 0 .. 3 give 0 and 252 .. 255 give 63, the 6-bit
        // maximum.
        uint8_t level = static_cast<uint8_t>(i / 4);
        out[i] = PaletteColour{level, level, level};
    }
}

RemapTable PaletteFixture_Identity() {
    RemapTable table;
    for (int i = 0; i < 256; i++) {
        table[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    }
    return table;
}
