// morvane.cfg from its byte layout, for the tests and scripts that start the program with
// settings of their own: ten little-endian 32-bit words (1, 7, 1, the window size, Sector Info's
// left and top, Wall Info's left and top, whether each is open), then the archive's path,
// NUL-padded to 296 bytes. Independent of the program's own reader and writer.
#pragma once

#include <cstdint>
#include <string>

#include "common/fixture_bytes.h"

constexpr size_t CONFIG_FIXTURE_BYTES = 296;       // bytes of the whole file
constexpr size_t CONFIG_FIXTURE_PATH_OFFSET = 40;  // where the archive's path starts
constexpr size_t CONFIG_FIXTURE_PATH_MAX = 255;    // bytes of path that fit before the end

struct ConfigFixture {
    int32_t windowSize = 0;       // 0 .. 2: 640 x 480, 800 x 600, 1024 x 768
    int32_t sectorInfoLeft = 50;  // screen pixels
    int32_t sectorInfoTop = 50;
    int32_t wallInfoLeft = 50;
    int32_t wallInfoTop = 50;
    int32_t sectorInfoOpen = 0;  // 1: shown at start-up
    int32_t wallInfoOpen = 0;
    std::string grpPath;  // the archive, "" for none
};

Bytes ConfigFixture_Bytes(const ConfigFixture& config);  // the file's bytes; empty when the path does not fit
