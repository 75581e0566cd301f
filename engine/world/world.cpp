// World reset, the shade-to-fog rule shared by the sector and wall shades, and the file values
// the records keep.
#include "world/world.h"

#include <cstdint>

#include "collision/collision.h"
#include "geometry/geometry.h"

void World_Init() {
    Sector_Init();
    Wall_StoreReset();
    Sprite_ListsReset();
    MoveColl_SavedPositionForget();
}

void World_Reset() {
    Sector_DeInit();
    World_Init();
}

void World_FogFromShade(int shade, float* fogStart, float* fogEnd) {
    if (shade < 0) {
        // Computed in 64 bits so that the most negative shade does not overflow.
        const int64_t brightness = -static_cast<int64_t>(shade);
        *fogStart = static_cast<float>(static_cast<double>(brightness * 56) + 1024.0);
        *fogEnd = *fogStart + 500.0f;
    } else {
        const int64_t end = (32 - static_cast<int64_t>(shade)) * 32;
        *fogStart = 0.0f;
        *fogEnd = end > 0 ? static_cast<float>(end) : 0.0f;
    }
}

int32_t World_FileHeight(int32_t height) {
    return static_cast<int32_t>(static_cast<uint32_t>(-static_cast<int64_t>(height) * MAP_HEIGHT_UNITS));
}

int16_t World_FileSlope(int32_t slope) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<int64_t>(slope) * MAP_SLOPE_UNITS));
}
