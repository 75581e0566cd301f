// Generated levels that carry, in every field the topology leaves free, values a level file
// holds and the library rounds, narrows or does not interpret: heights that are not whole world
// units, slopes that are not multiples of 16 (and slopes of unsloped sides), every stat bit in
// any combination (sprite orientation bits 4 and 5 both set included), face sprites, mask
// tiles of -1, clip bytes that are not multiples of 4, angles past a turn, statuses outside
// every list, sprites a hair outside their room, non-zero fillers, another version number.
// The topology is the generated grid of fixture_biglevel; built from the file layout alone,
// independent of the library's readers.
#pragma once

#include <cstdint>

#include "common/fixture_map.h"

constexpr int32_t LOSSYLEVEL_OUTSIDE_MAX = 15;  // MAP units a displaced sprite lies outside its room

struct LossyLevelOptions {
    uint32_t seed = 1;        // the same seed gives the same level
    int rooms = 16;           // grid rooms, as BigLevel_Build
    int spritesPerRoom = 3;
    int tiles = 32;           // most tiles are drawn from 0 .. tiles-1, a few from the whole int16 range
};

MapLevel LossyLevel_Build(const LossyLevelOptions& options);
