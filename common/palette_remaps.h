// The 26 built-in palette remap tables, one definition for every program that draws a level: the
// editor and the headless renderer install the same tables, so a room on a remapped palette looks
// the same in both.
#pragma once

constexpr int PALETTE_REMAP_TABLE_COUNT = 26;  // built-in tables, installed as the library's tables 0 .. 25

const unsigned char* PaletteRemaps_TableGet(int n);  // table n (0 .. 25, 256 entries), null for another n
// Installs the tables as the library's tables 0 .. 25 (after ARTFile_Init, which resets them).
// NOTE: the library keeps the tables' addresses; they are static and live for the whole run.
void PaletteRemaps_Install();
