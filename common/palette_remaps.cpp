// The built-in palette remap tables, built from their remapping rules once and installed as the
// library's tables 0 .. 25. The library keeps the tables' addresses for the whole run.
#include "common/palette_remaps.h"

#include "morvane/artfile.h"

namespace {

constexpr int REMAP_SIZE = 256;
// Palette indices run 0 .. 255, so -1 cannot be mistaken for a real end value.
constexpr int SINGLE = -1;  // d of a rule whose whole range maps to c

// Entries a .. b map to c .. d (c + (i - a), counting down when d < c), to c alone when d is
// SINGLE, or, for pairs, to c + (i - a) / 2 so that each value occurs twice.
struct RemapRule {
    int table;
    int a, b;
    int c, d;
    // Nonzero selects halving; it is looked at only when d is not SINGLE, and d then plays no part
    // in the result.
    int pairs;
};

// Tables 0, 3 and 9 have no rules and stay the identity, as does every index a table's rules leave
// out, such as 64 .. 95 in table 1. Ranges within one table do not overlap, so the order of its
// rules does not matter; with an overlap the later rule would win.
constexpr RemapRule REMAP_RULES[] = {
    {1, 0, 15, 80, 95, 0},     {1, 16, 47, 64, 95, 0},    {1, 48, 63, 64, 79, 0},    {1, 96, 111, 80, 95, 0},
    {1, 112, 143, 64, 95, 0},  {1, 144, 148, 91, 95, 0},  {1, 149, 159, 64, 74, 0},  {1, 160, 175, 80, 95, 0},
    {1, 176, 191, 64, 79, 0},  {1, 192, 196, 91, 95, 0},  {1, 197, 207, 64, 74, 0},  {1, 208, 239, 64, 95, 0},

    {2, 0, 15, 128, 143, 0},   {2, 16, 31, 208, 223, 0},  {2, 32, 47, 128, 143, 0},  {2, 48, 63, 208, 223, 0},
    {2, 64, 79, 208, 223, 0},  {2, 80, 95, 128, 143, 0},  {2, 96, 111, 128, 143, 0}, {2, 112, 127, 208, 223, 0},
    {2, 144, 159, 128, 143, 0}, {2, 160, 175, 128, 143, 0}, {2, 176, 191, 208, 223, 0}, {2, 192, 207, 128, 143, 0},
    {2, 224, 239, 128, 143, 0},

    {4, 0, 255, 0, SINGLE, 0},

    {5, 128, 143, 32, 47, 0},  {5, 208, 223, 48, 63, 0},  {5, 239, 239, 63, SINGLE, 0},

    {6, 0, 31, 127, 96, 0},    {6, 32, 63, 127, 96, 0},   {6, 64, 79, 127, 112, 0},  {6, 80, 81, 127, 126, 0},
    {6, 82, 95, 109, 96, 0},   {6, 96, 127, 127, 96, 0},  {6, 128, 128, 127, SINGLE, 0}, {6, 129, 143, 110, 96, 0},
    {6, 144, 159, 127, 112, 0}, {6, 160, 191, 127, 96, 0}, {6, 192, 207, 127, 112, 0}, {6, 208, 223, 127, 112, 0},
    {6, 224, 238, 119, 105, 0}, {6, 239, 239, 96, SINGLE, 0},

    {7, 0, 15, 160, 175, 0},   {7, 16, 47, 144, 175, 0},  {7, 48, 63, 144, 159, 0},  {7, 64, 95, 144, 175, 0},
    {7, 96, 111, 160, 175, 0}, {7, 112, 143, 144, 175, 0}, {7, 176, 191, 144, 159, 0}, {7, 192, 207, 144, 159, 0},
    {7, 208, 223, 144, 159, 0}, {7, 224, 238, 144, 158, 0}, {7, 239, 239, 175, SINGLE, 0},

    {8, 0, 31, 96, 127, 0},    {8, 32, 63, 96, 127, 0},   {8, 64, 79, 112, 127, 0},  {8, 80, 95, 96, 111, 0},
    {8, 128, 159, 96, 127, 0}, {8, 160, 191, 96, 127, 0}, {8, 192, 207, 112, 127, 0}, {8, 208, 223, 112, 127, 0},
    {8, 224, 238, 104, 118, 0}, {8, 239, 239, 111, SINGLE, 0},

    {10, 64, 79, 136, 143, 1}, {10, 80, 95, 128, 135, 1},

    {11, 64, 95, 96, 127, 0},

    {12, 64, 79, 16, 31, 0},   {12, 80, 95, 0, 15, 0},

    {13, 64, 79, 9, 16, 1},    {13, 80, 95, 1, 8, 1},     {13, 128, 143, 0, 7, 1},   {13, 144, 207, 128, 191, 0},
    {13, 208, 223, 8, 15, 1},  {13, 239, 239, 8, SINGLE, 0},

    {14, 64, 79, 104, 111, 1}, {14, 80, 95, 96, 103, 1},  {14, 128, 143, 96, 103, 1}, {14, 208, 223, 104, 111, 1},
    {14, 239, 239, 103, SINGLE, 0},

    {15, 64, 79, 48, 63, 0},   {15, 80, 95, 32, 47, 0},

    {16, 64, 79, 8, 15, 1},    {16, 80, 95, 80, 87, 1},

    {17, 32, 47, 80, 95, 0},   {17, 48, 63, 64, 79, 0},   {17, 64, 79, 112, 127, 0}, {17, 80, 95, 96, 111, 0},
    {17, 96, 111, 80, 95, 0},  {17, 112, 127, 64, 79, 0}, {17, 192, 207, 80, 95, 0}, {17, 224, 238, 64, 78, 0},

    {18, 64, 79, 16, 31, 0},   {18, 80, 95, 0, 15, 0},

    {19, 32, 47, 128, 143, 0}, {19, 48, 63, 208, 223, 0}, {19, 64, 79, 16, 31, 0},   {19, 80, 95, 0, 15, 0},
    {19, 96, 111, 128, 143, 0}, {19, 112, 127, 208, 223, 0}, {19, 192, 207, 128, 143, 0}, {19, 224, 238, 208, 222, 0},

    {20, 32, 47, 80, 95, 0},   {20, 48, 63, 64, 79, 0},   {20, 64, 79, 16, 31, 0},   {20, 80, 95, 0, 15, 0},
    {20, 96, 111, 80, 95, 0},  {20, 112, 127, 64, 79, 0}, {20, 192, 207, 80, 95, 0}, {20, 224, 238, 64, 78, 0},

    {21, 64, 79, 208, 223, 0}, {21, 80, 95, 128, 143, 0},

    {22, 64, 79, 112, 127, 0}, {22, 80, 95, 96, 111, 0},

    {23, 64, 79, 152, 159, 1}, {23, 80, 81, 128, SINGLE, 0}, {23, 82, 95, 144, 150, 1},

    {24, 0, 15, 128, 143, 0},  {24, 16, 31, 208, 223, 0}, {24, 128, 143, 0, 15, 0},  {24, 208, 223, 16, 31, 0},
    {24, 239, 239, 15, SINGLE, 0},

    {25, 96, 111, 128, 143, 0}, {25, 112, 127, 208, 223, 0},
};

// A rule's table number indexes the first dimension unchecked, so it must stay below
// PALETTE_REMAP_TABLE_COUNT.
unsigned char remapTables[PALETTE_REMAP_TABLE_COUNT][REMAP_SIZE];  // filled once, kept for the run
int remapTablesBuilt;                                      // 1 once filled

// Starts from the identity and then overwrites the ranges the rules name. Values come from the
// rule and the index, never from the table's current content, so rules do not chain: table 24
// sends 0 to 128 and 128 to 0, a true swap.
void RemapTablesBuild() {
    for (int t = 0; t < PALETTE_REMAP_TABLE_COUNT; ++t) {
        for (int i = 0; i < REMAP_SIZE; ++i) remapTables[t][i] = static_cast<unsigned char>(i);
    }
    for (const RemapRule& rule : REMAP_RULES) {
        // Both ends are included, so a rule with a equal to b, such as 239, 239, sets one entry.
        for (int i = rule.a; i <= rule.b; ++i) {
            int value;
            // This test has to come first: SINGLE is below every c, so such a rule would otherwise
            // be taken for one that counts down.
            if (rule.d == SINGLE) {
                value = rule.c;
            } else if (rule.pairs) {
                // Integer division gives neighbours the same value: for {10, 64, 79, 136, 143, 1},
                // 64 and 65 give 136, and 78 and 79 give 143.
                value = rule.c + (i - rule.a) / 2;
            } else if (rule.d < rule.c) {
                // For {6, 82, 95, 109, 96, 0}, 82 gives 109 and 95 gives 109 - 13 = 96.
                value = rule.c - (i - rule.a);
            } else {
                // Here d only shows the direction and is no limit, so a new rule needs d - c equal
                // to b - a to end on d.
                value = rule.c + (i - rule.a);
            }
            remapTables[rule.table][i] = static_cast<unsigned char>(value);
        }
    }
    remapTablesBuilt = 1;
}

}  // namespace

// Builds the tables on first use, so it works without an earlier install. The pointer leads to the
// shared table itself, not a copy.
const unsigned char* PaletteRemaps_TableGet(int n) {
    if (!remapTablesBuilt) RemapTablesBuild();
    return n >= 0 && n < PALETTE_REMAP_TABLE_COUNT ? remapTables[n] : nullptr;
}

// Fills the tables before handing out their addresses, so the library never sees unfilled ones. A
// repeated call passes the same addresses without rebuilding.
void PaletteRemaps_Install() {
    if (!remapTablesBuilt) RemapTablesBuild();
    for (int n = 0; n < PALETTE_REMAP_TABLE_COUNT; ++n) ARTFile_PaletteRemapTableSet(n, remapTables[n]);
}
