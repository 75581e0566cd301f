// Generated levels with the inconsistencies that levels made by mappers carry and the loader
// keeps as they are: two-sided walls whose partner does not name them back (it is one-sided or
// names another wall), partners whose points differ, next sectors that do not own the next
// wall, sectors of two walls; and sprites whose sector lies past the level's sectors, which the
// loader repairs. Built
// from the file layout alone (a grid of rooms from fixture_biglevel, then flaws chosen by a
// seed), independent of the library's readers.
#pragma once

#include <cstdint>

#include "common/fixture_map.h"

struct FlawedLevelOptions {
    int rooms = 36;           // grid rooms, as BigLevel_Build
    int spritesPerRoom = 2;
    uint32_t seed = 1;        // chooses the flawed walls; the same seed gives the same level
    int flawPercent = 25;     // share of the red wall pairs given one of the partner flaws
    int twoWallSectors = 6;   // sectors of two walls added after the rooms
    int spritesPast = 6;      // sprites naming sectors past the level's sectors
    int overlapping = 0;      // rooms whose wall range also holds the next room's walls
    // Also the two flaws the loader repairs: walls whose next wall and next sector are not both
    // set, and a start sector past the level's sectors.
    bool repairable = false;
};

// How many of each flaw the level got.
struct FlawedLevelCounts {
    int partnersOneSided = 0;     // a names b, b is one-sided
    int partnersNamingOther = 0;  // a names b, b names a third wall
    int pointsDiffer = 0;         // a and b name each other, b's point moved off a's end
    int foreignSectors = 0;       // a's next sector is not the sector owning its next wall
    int twoWallSectors = 0;
    int spritesPast = 0;
    int halfSet = 0;              // repairable: next wall and next sector not both set
    int startPast = 0;            // repairable: 1 when the start sector lies past the sectors
    int overlapping = 0;          // ranges holding the next room's walls too
};

MapLevel FlawedLevel_Build(const FlawedLevelOptions& options, FlawedLevelCounts* counts = nullptr);
