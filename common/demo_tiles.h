// Tile numbers of the demo tile set (TILES000.ART holds 0 .. 15, TILES001.ART 16 .. 31).
// The demo levels and the generated grid levels use them.
#pragma once

enum DemoTile {
    DEMO_TILE_BRICKS = 0,        // 64 x 64
    DEMO_TILE_STONE = 1,         // 64 x 64
    DEMO_TILE_METAL = 2,         // 64 x 64
    DEMO_TILE_WOOD = 3,          // 64 x 64
    DEMO_TILE_FLOOR_PLATES = 4,  // 64 x 64
    DEMO_TILE_CEILING = 5,       // 64 x 64 ceiling panels
    DEMO_TILE_GRASS = 6,         // 64 x 64 outdoor ground
    DEMO_TILE_BANNER = 7,        // 100 x 30
    DEMO_TILE_MURAL = 8,         // 300 x 512
    DEMO_TILE_GRATE = 9,         // 64 x 64 with transparent holes, for masked walls
    DEMO_TILE_DOOR = 10,         // 48 x 80
    DEMO_TILE_LAMP = 11,         // 32 x 64 sprite, transparent around
    DEMO_TILE_BARREL = 12,       // 32 x 40 sprite
    DEMO_TILE_TREE = 13,         // 64 x 128 sprite
    DEMO_TILE_MAT = 14,          // 64 x 64 round floor decal
    DEMO_TILE_POSTER = 15,       // 48 x 48 wall decal
    DEMO_TILE_SCREEN = 16,       // 32 x 32 forward animation: base and 3 further frames (16 .. 19)
    DEMO_TILE_PULSE = 20,        // 32 x 32 oscillating animation: base and 3 further frames (20 .. 23)
    DEMO_TILE_SKY = 24,          // 8 sky panels 128 x 128 (24 .. 31)
    DEMO_TILE_COUNT = 32,
    DEMO_TILES_FIRST_FILE = 16,  // tiles in TILES000.ART
};

constexpr int DEMO_SKY_PANELS = 8;
constexpr int DEMO_ANIMATION_FRAMES = 3;  // further frames of each animated run
