// Small levels for the drawing and visibility tests: flat single-colour tiles, rooms given in
// world units, loaded from a generated archive into a headless library, and pixel helpers.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "morvane/morvane.h"
#include "common/fixture_art.h"
#include "common/fixture_grp.h"
#include "common/fixture_map.h"
#include "common/fixture_palette.h"
#include "common/headless_gl.h"
#include "support/tempdir.h"
#include "world/clock.h"

// Tiles 0 .. DRAW_TILE_COUNT-1, tile t of one colour: palette index t + 1.
enum DrawTile {
    TILE_WHITE = 0,
    TILE_RED = 1,
    TILE_GREEN = 2,
    TILE_BLUE = 3,
    TILE_YELLOW = 4,
    TILE_DARK = 5,
    TILE_SKY = 8,  // tiles 8 .. 15: sky panels of distinct colours
};
constexpr int DRAW_TILE_COUNT = 16;
constexpr int DRAW_TILE_SIDE = 32;

struct DrawColour {
    int red;
    int green;
    int blue;
};

inline void DrawPaletteFill(PaletteColour (&colours)[PALETTE_COLOURS]) {
    for (int i = 0; i < PALETTE_COLOURS; ++i) colours[i] = {0, 0, 0};
    static const PaletteColour tileColours[DRAW_TILE_COUNT] = {
        {63, 63, 63}, {63, 0, 0}, {0, 63, 0}, {0, 0, 63}, {63, 63, 0}, {8, 8, 8}, {20, 40, 60}, {60, 40, 20},
        {63, 0, 63}, {0, 63, 63}, {32, 0, 0}, {0, 32, 0}, {0, 0, 32}, {32, 32, 0}, {0, 32, 32}, {32, 0, 32}};
    for (int t = 0; t < DRAW_TILE_COUNT; ++t) colours[t + 1] = tileColours[t];
}

// Level building in world units (x right, z down on the plan; heights up).
struct DrawPoint {
    double x;
    double z;
};

inline MapPoint DrawMapPoint(DrawPoint p) {
    return {static_cast<int32_t>(std::lround(p.x * 16.0)), static_cast<int32_t>(std::lround(p.z * 16.0))};
}

// A room over the clockwise loop, floor and ceiling heights, every wall tiled `wallTile`.
// Returns its first wall; the sector is the last one added.
inline int DrawRoomAdd(MapLevel* level, const std::vector<DrawPoint>& loop, int floor, int ceiling,
                       int surfaceTile, int wallTile) {
    MapSector sector;
    sector.floorZ = -floor * 256;
    sector.ceilingZ = -ceiling * 256;
    sector.floorTile = static_cast<int16_t>(surfaceTile);
    sector.ceilingTile = static_cast<int16_t>(surfaceTile);
    MapWall wall;
    wall.tile = static_cast<int16_t>(wallTile);
    wall.maskTile = static_cast<int16_t>(wallTile);
    std::vector<MapPoint> outer;
    for (const DrawPoint& p : loop) outer.push_back(DrawMapPoint(p));
    int s = MapFixture_SectorAdd(level, sector, outer, {}, wall);
    return level->sectors[static_cast<size_t>(s)].firstWall;
}

inline int DrawSquareAdd(MapLevel* level, double x0, double z0, double x1, double z1, int surfaceTile,
                         int wallTile) {
    return DrawRoomAdd(level, {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}}, 0, 64, surfaceTile, wallTile);
}

// A sprite at a world position, in the sector given.
inline void DrawSpriteAdd(MapLevel* level, double x, double y, double z, int sector, int tile, int16_t stat) {
    MapSprite sprite;
    sprite.x = static_cast<int32_t>(std::lround(x * 16.0));
    sprite.y = static_cast<int32_t>(std::lround(z * 16.0));
    sprite.z = static_cast<int32_t>(std::lround(-y * 256.0));
    sprite.sector = static_cast<int16_t>(sector);
    sprite.tile = static_cast<int16_t>(tile);
    sprite.stat = stat;
    level->sprites.push_back(sprite);
}

// Loads a level into a headless library of the given size; the fixture undoes it all.
class DrawScene : public ::testing::Test {
protected:
    void Load(const MapLevel& level, int width, int height) {
        width_ = width;
        height_ = height;
        std::vector<ArtTile> tiles;
        for (int t = 0; t < DRAW_TILE_COUNT; ++t) {
            tiles.push_back(ArtFixture_Tile(DRAW_TILE_SIDE, DRAW_TILE_SIDE, static_cast<uint8_t>(t + 1)));
            tiles.back().animation = animations_[t];
        }
        PaletteColour colours[PALETTE_COLOURS];
        DrawPaletteFill(colours);
        LoadArchive(GrpFixture_Build({{"PALETTE.DAT", PaletteFixture_Build(colours)},
                                      {"TILES000.ART", ArtFixture_Build(0, tiles)},
                                      {"DRAWTEST.MAP", MapFixture_Build(level)}}),
                    "DRAWTEST.MAP", width, height);
    }

    // Any archive and one of its levels.
    void LoadArchive(const Bytes& archive, const char* mapName, int width, int height) {
        width_ = width;
        height_ = height;
        const std::string path = dir_.File("draw.grp");
        ASSERT_EQ(Fixture_FileWrite(path, archive), 1);
        GRPFile_Init();
        loaded_ = true;  // whatever follows is undone by TearDown, also after a failed step
        ASSERT_EQ(GRPFile_Open(path.c_str()), 1);
        SceneRect rect = {0, height, width, 0};
        Morvane_Init(HeadlessGL_Surface(&host_, width, height), &rect);
        ASSERT_NE(host_.gl, nullptr);
        ARTFile_Init();
        ASSERT_EQ(MAPFile_LoadMAP(mapName), 1) << MAPFile_ErrorGet();
        Scene_EnableLightingSet(0);
    }

    void TearDown() override {
        Clock_FixedClear();  // a test that held the library clock gives it back
        if (loaded_) {
            MAPFile_UnloadMAP();
            ARTFile_DeInit();
            Morvane_DeInit();
            HeadlessGL_SurfaceRelease(&host_);
            GRPFile_Close();
            GRPFile_DeInit();
            loaded_ = false;  // a test that tears down between cases is not torn down twice
        }
    }

    // Camera at a world point with a heading and tilt, in the sector found there.
    void Camera(double x, double y, double z, double angle, double tilt) {
        Vector pos = {x, y, z};
        Position_PosSet(&pos);
        Position_AngleSet(angle);
        Position_TiltSet(tilt);
        int sector = -1;
        MoveColl_SectorUpdate(x, z, &sector);
        Sector_CurrentSectorSet(sector);
    }

    std::vector<uint8_t> Frame() {
        Scene_Begin();
        Scene_Render();
        Scene_End();
        return HeadlessGL_FrameRead(width_, height_);
    }

    HeadlessPixel Pixel(const std::vector<uint8_t>& frame, int x, int y) const {
        return HeadlessGL_FramePixel(frame, width_, x, y);
    }

    // Colour of tile t's palette entry at 8 bits, scaled by a grey.
    static DrawColour TileColour(int tile, double grey) {
        const PaletteEntry& e = ARTFile_PalettePointerGet()[tile + 1];
        return {static_cast<int>(e.red * grey + 0.5), static_cast<int>(e.green * grey + 0.5),
                static_cast<int>(e.blue * grey + 0.5)};
    }

    static bool Near(HeadlessPixel p, DrawColour c, int tolerance) {
        return std::abs(p.red - c.red) <= tolerance && std::abs(p.green - c.green) <= tolerance &&
               std::abs(p.blue - c.blue) <= tolerance;
    }

    // Some pixel within radius of (x, y) has the colour.
    bool FoundNear(const std::vector<uint8_t>& frame, int x, int y, int radius, DrawColour c) const {
        bool found = false;
        for (int dy = -radius; dy <= radius && !found; ++dy) {
            for (int dx = -radius; dx <= radius && !found; ++dx) {
                int px = x + dx;
                int py = y + dy;
                if (px >= 0 && py >= 0 && px < width_ && py < height_) found = Near(Pixel(frame, px, py), c, 3);
            }
        }
        return found;
    }

    int CountColour(const std::vector<uint8_t>& frame, DrawColour c) const {
        int count = 0;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) count += Near(Pixel(frame, x, y), c, 3) ? 1 : 0;
        }
        return count;
    }

    ScopedTempDir dir_;
    uint32_t animations_[DRAW_TILE_COUNT] = {};  // animation words of the tiles Load writes
    HeadlessSurface host_{};
    int width_ = 0;
    int height_ = 0;
    bool loaded_ = false;
};

constexpr DrawColour CLEAR_GREY = {191, 191, 191};  // the scene's clear colour 0.75
