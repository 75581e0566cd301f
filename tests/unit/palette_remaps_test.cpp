// The built-in palette remap tables: entries of each notation of their rules, checked against
// values worked out by hand, and the tables installed into the library's slots.
#include <gtest/gtest.h>

#include "common/palette_remaps.h"
#include "resources/texture.h"

namespace {

// One lookup: entry number entry of table number table must hold expected. The rule text is only
// printed when a lookup fails.
struct RemapCase {
    int table;
    int entry;
    int expected;
    const char* rule;
};

// Many rows probe the ends of a range, where an off-by-one shows first. A plain range keeps the
// offset: 208-239 -> 64-95 takes 239 to 64 + 31 = 95. A reversed one counts down: 0-31 -> 127-96
// takes 31 to 127 - 31 = 96. A pairs rule halves the offset, rounding down: 64-79 -> 136-143 takes
// 65 to 136 and 79 to 136 + 15 / 2 = 143.
const RemapCase REMAP_CASES[] = {
    {0, 0, 0, "identity"},
    {0, 255, 255, "identity"},
    {3, 77, 77, "identity"},
    {9, 200, 200, "identity"},
    {1, 0, 80, "range 0-15 -> 80-95, first"},
    {1, 15, 95, "range 0-15 -> 80-95, last"},
    {1, 16, 64, "range 16-47 -> 64-95"},
    {1, 47, 95, "range 16-47 -> 64-95"},
    {1, 64, 64, "not listed: itself"},
    {1, 95, 95, "not listed: itself"},
    {1, 149, 64, "range 149-159 -> 64-74"},
    {1, 239, 95, "range 208-239 -> 64-95"},
    {1, 240, 240, "not listed: itself"},
    {4, 0, 0, "single target"},
    {4, 128, 0, "single target"},
    {4, 255, 0, "single target"},
    {5, 239, 63, "single entry"},
    {5, 238, 238, "not listed"},
    {6, 0, 127, "reversed 0-31 -> 127-96"},
    {6, 31, 96, "reversed 0-31 -> 127-96"},
    {6, 80, 127, "reversed 80-81 -> 127-126"},
    {6, 81, 126, "reversed 80-81 -> 127-126"},
    {6, 82, 109, "reversed 82-95 -> 109-96"},
    {6, 95, 96, "reversed 82-95 -> 109-96"},
    {6, 128, 127, "single entry"},
    {6, 129, 110, "reversed 129-143 -> 110-96"},
    {6, 224, 119, "reversed 224-238 -> 119-105"},
    {6, 238, 105, "reversed 224-238 -> 119-105"},
    {6, 239, 96, "single entry"},
    {6, 240, 240, "not listed"},
    {10, 64, 136, "pairs 64-79 -> 136-143"},
    {10, 65, 136, "pairs 64-79 -> 136-143"},
    {10, 66, 137, "pairs 64-79 -> 136-143"},
    {10, 79, 143, "pairs 64-79 -> 136-143"},
    {10, 80, 128, "pairs 80-95 -> 128-135"},
    {13, 64, 9, "pairs 64-79 -> 9-16"},
    {13, 79, 16, "pairs 64-79 -> 9-16"},
    {13, 144, 128, "range 144-207 -> 128-191"},
    {13, 207, 191, "range 144-207 -> 128-191"},
    {13, 239, 8, "single entry"},
    {23, 80, 128, "range to one value"},
    {23, 81, 128, "range to one value"},
    {23, 82, 144, "pairs 82-95 -> 144-150"},
    {23, 95, 150, "pairs 82-95 -> 144-150"},
    {24, 128, 0, "range 128-143 -> 0-15"},
    {24, 239, 15, "single entry"},
    {25, 127, 223, "range 112-127 -> 208-223"},
    {25, 128, 128, "not listed"},
};

}  // namespace

TEST(PaletteRemaps, EntriesFollowTheirRules) {
    for (const RemapCase& c : REMAP_CASES) {
        const unsigned char* table = PaletteRemaps_TableGet(c.table);
        // Ends the test on a null table, which the next line would otherwise index.
        ASSERT_NE(table, nullptr) << c.table;
        EXPECT_EQ(table[c.entry], c.expected) << "table " << c.table << " entry " << c.entry << ": " << c.rule;
    }
}

TEST(PaletteRemaps, EveryPairsRuleGivesEachValueTwice) {
    const int pairsTables[] = {10, 13, 14, 16, 23};
    for (int t : pairsTables) {
        const unsigned char* table = PaletteRemaps_TableGet(t);
        // Pairs begin on even entries, so the step of 2 compares 64 with 65 and finally 78 with
        // 79. From an odd start it would compare values of neighbouring pairs.
        for (int i = 64; i < 80; i += 2) EXPECT_EQ(table[i], table[i + 1]) << "table " << t << " entry " << i;
    }
    // The cases above go up to table 25; 26 and -1 must give null, not an address outside the
    // tables.
    EXPECT_EQ(PaletteRemaps_TableGet(26), nullptr);
    EXPECT_EQ(PaletteRemaps_TableGet(-1), nullptr);
}

TEST(PaletteRemaps, InstallingPutsEachTableInItsLibrarySlotAndLeavesTheOthersAlone) {
    PaletteRemaps_Install();
    for (int n = 0; n < PALETTE_REMAP_TABLE_COUNT; ++n) {
        // Compares addresses, not contents: a copy with equal bytes in the slot would fail.
        EXPECT_EQ(ARTFile_RemapTableGet(n), PaletteRemaps_TableGet(n)) << "table " << n;
    }
    for (int n = PALETTE_REMAP_TABLE_COUNT; n < MAX_PALETTES; ++n) {
        const unsigned char* table = ARTFile_RemapTableGet(n);
        // ASSERT ends the test at the first wrong entry instead of reporting up to 256 of them for
        // a slot.
        for (int i = 0; i < 256; ++i) ASSERT_EQ(table[i], i) << "table " << n << " entry " << i;
    }
}
