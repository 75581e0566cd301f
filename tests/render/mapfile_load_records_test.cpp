// A level loaded by MAPFile_LoadMAP holds what its file holds: every field of every sector, wall
// and sprite record is the value the writer put in the file (the demo archive's own level records),
// in the library's units; the start, the counts and the textures made follow from the same
// records; and the geometry and fog the load derived are what the library's builders and shade
// setters make again from the loaded records.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "morvane/morvane.h"
#include "common/demo_archive.h"
#include "common/fixture_bytes.h"
#include "common/fixture_map.h"
#include "common/headless_gl.h"
#include "support/tempdir.h"
#include "resources/texture.h"
#include "world/world.h"

namespace {

// The file's units.
constexpr double MAP_UNITS_HORIZONTAL = 16.0;  // file units per world unit along x and z
constexpr double MAP_UNITS_VERTICAL = 256.0;   // file units per world unit of height
constexpr int32_t MAP_HEIGHT_UNITS = 256;      // the same, for the integer sector heights
constexpr int32_t MAP_SLOPE_UNITS = 16;        // file slope units per library slope step
constexpr int32_t MAP_ANGLE_UNITS = 2048;      // file angle units in a full turn
constexpr int32_t MAP_CLIP_UNITS_SHIFT = 2;    // clip distance bytes are 4 to a world unit
constexpr double START_EYE_HEIGHT = 40.0;      // camera height above the start sector's floor
constexpr double START_HEADING = 90.0;         // degrees the library's heading is ahead of the file's angle
constexpr uint32_t SPRITE_ORIENT_MASK = 0x30;  // stat bits 4 and 5: face, wall or floor sprite
constexpr int SPRITE_ORIENT_SHIFT = 4;
constexpr uint32_t SURFACE_SLOPED = 0x2;    // sector side stat: the slope field applies
constexpr uint32_t WALL_SWAP_BOTTOM = 0x2;  // wall stat: lower piece textured like the opposite wall

// Values compared bit for bit, so -0.0 against 0.0 and differing NaNs count as differences.
template <typename T>
bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

#define EXPECT_FIELD(a, b, field, where) EXPECT_TRUE(Same((a).field, (b).field)) << (where) << " " #field
// The expected value in the type of the field that holds it, then compared bit for bit.
#define EXPECT_VALUE(actual, expected, where) \
    EXPECT_TRUE(Same(actual, static_cast<std::decay_t<decltype(actual)>>(expected))) << (where) << " " << #actual

// A stat word as the library keeps it: the file's 16 bits, sign-extended.
uint32_t Flags(int16_t stat) { return static_cast<uint32_t>(static_cast<int32_t>(stat)); }

void SurfaceExpect(const SectorSurface& surface, int32_t z, int16_t stat, int16_t slope, int16_t tile, int8_t palette,
                   int8_t shade, uint8_t panningX, uint8_t panningY, const std::string& where) {
    // Integer division cuts toward zero, so heights lose what is not a whole world unit.
    EXPECT_VALUE(surface.height, -(z / MAP_HEIGHT_UNITS), where);
    EXPECT_VALUE(surface.slope, (Flags(stat) & SURFACE_SLOPED) != 0 ? slope / MAP_SLOPE_UNITS : 0, where);
    EXPECT_VALUE(surface.flags, Flags(stat), where);
    EXPECT_VALUE(surface.texture, static_cast<int32_t>(tile), where);
    EXPECT_VALUE(surface.palette, static_cast<int32_t>(palette), where);
    EXPECT_VALUE(surface.shade, static_cast<int32_t>(shade), where);
    EXPECT_VALUE(surface.panningX, panningX, where);
    EXPECT_VALUE(surface.panningZ, panningY, where);
    EXPECT_VALUE(surface.heightFile, z, where);
    EXPECT_VALUE(surface.slopeFile, slope, where);
}

// Every record, the counts and the start against the level the file was written from.
void RecordsExpect(const MapLevel& level) {
    ASSERT_EQ(Sector_NumSectorsGet(), static_cast<int>(level.sectors.size()));
    ASSERT_EQ(Wall_NumWallsGet(), static_cast<int>(level.walls.size()));
    ASSERT_EQ(Sprite_NumSpritesGet(), static_cast<int>(level.sprites.size()));
    EXPECT_EQ(Sector_StartSectorGet(), level.startSector);
    EXPECT_EQ(Sector_CurrentSectorGet(), level.startSector);
    for (size_t i = 0; i < level.sectors.size(); ++i) {
        const MapSector& s = level.sectors[i];
        const Sector* sector = Sector_PointerGet(static_cast<int>(i));
        const std::string where = "sector " + std::to_string(i);
        EXPECT_VALUE(sector->firstWall, static_cast<int32_t>(s.firstWall), where);
        EXPECT_VALUE(sector->numWalls, static_cast<int32_t>(s.numWalls), where);
        SurfaceExpect(sector->floor, s.floorZ, s.floorStat, s.floorSlope, s.floorTile, s.floorPalette, s.floorShade,
                      s.floorPanningX, s.floorPanningY, where + " floor");
        SurfaceExpect(sector->ceiling, s.ceilingZ, s.ceilingStat, s.ceilingSlope, s.ceilingTile, s.ceilingPalette,
                      s.ceilingShade, s.ceilingPanningX, s.ceilingPanningY, where + " ceiling");
        EXPECT_VALUE(sector->visibility, static_cast<int32_t>(s.visibility), where);
        EXPECT_VALUE(sector->loTag, static_cast<int32_t>(s.loTag), where);
        EXPECT_VALUE(sector->hiTag, static_cast<int32_t>(s.hiTag), where);
        EXPECT_VALUE(sector->extra, static_cast<int32_t>(s.extra), where);
        EXPECT_VALUE(sector->fillerFile, s.filler, where);
    }
    for (size_t j = 0; j < level.walls.size(); ++j) {
        const MapWall& w = level.walls[j];
        const Wall* wall = Wall_PointerGet(static_cast<int>(j));
        const std::string where = "wall " + std::to_string(j);
        EXPECT_VALUE(wall->pointX, w.x / MAP_UNITS_HORIZONTAL, where);
        EXPECT_VALUE(wall->pointZ, w.y / MAP_UNITS_HORIZONTAL, where);
        EXPECT_VALUE(wall->nextPoint, static_cast<int32_t>(w.nextPoint), where);
        EXPECT_VALUE(wall->nextWall, static_cast<int32_t>(w.nextWall), where);
        EXPECT_VALUE(wall->nextSector, static_cast<int32_t>(w.nextSector), where);
        EXPECT_VALUE(wall->flags, Flags(w.stat), where);
        EXPECT_VALUE(wall->textureTop, static_cast<int32_t>(w.tile), where);
        EXPECT_VALUE(wall->paletteTop, static_cast<int32_t>(w.palette), where);
        // Swap bottom takes the lower texture from the opposite wall's record.
        const MapWall& bottom = (Flags(w.stat) & WALL_SWAP_BOTTOM) != 0 && w.nextWall != -1
                                    ? level.walls[static_cast<size_t>(w.nextWall)]
                                    : w;
        EXPECT_VALUE(wall->textureBottom, static_cast<int32_t>(bottom.tile), where);
        EXPECT_VALUE(wall->paletteBottom, static_cast<int32_t>(bottom.palette), where);
        EXPECT_VALUE(wall->textureMask, static_cast<int32_t>(w.maskTile == -1 ? 0 : w.maskTile), where);
        EXPECT_VALUE(wall->maskTileFile, w.maskTile, where);
        EXPECT_VALUE(wall->shade, static_cast<int32_t>(w.shade), where);
        EXPECT_VALUE(wall->repeatX, w.repeatX, where);
        EXPECT_VALUE(wall->repeatY, w.repeatY, where);
        EXPECT_VALUE(wall->panningX, w.panningX, where);
        EXPECT_VALUE(wall->panningY, w.panningY, where);
        EXPECT_VALUE(wall->loTag, static_cast<int32_t>(w.loTag), where);
        EXPECT_VALUE(wall->hiTag, static_cast<int32_t>(w.hiTag), where);
        EXPECT_VALUE(wall->extra, static_cast<int32_t>(w.extra), where);
    }
    // Sprites take the slots 0, 1, 2, ... in file order.
    for (size_t j = 0; j < level.sprites.size(); ++j) {
        const MapSprite& p = level.sprites[j];
        const Sprite* sprite = Sprite_PointerGet(static_cast<int>(j));
        const std::string where = "sprite " + std::to_string(j);
        // Negated as a double: the file's z may be the one int32 value without a negative.
        EXPECT_VALUE(sprite->pos.x, p.x / MAP_UNITS_HORIZONTAL, where);
        EXPECT_VALUE(sprite->pos.y, -static_cast<double>(p.z) / MAP_UNITS_VERTICAL, where);
        EXPECT_VALUE(sprite->pos.z, p.y / MAP_UNITS_HORIZONTAL, where);
        EXPECT_VALUE(sprite->sector, static_cast<int32_t>(p.sector), where);
        EXPECT_VALUE(sprite->status, static_cast<int32_t>(p.status), where);
        EXPECT_VALUE(sprite->flags, Flags(p.stat) & ~SPRITE_ORIENT_MASK, where);
        // Both orientation bits set is not a kind of its own; such a sprite faces the viewer.
        const uint32_t orientation = (Flags(p.stat) & SPRITE_ORIENT_MASK) >> SPRITE_ORIENT_SHIFT;
        const SPRITE_ROTATE_TYPE rotate = orientation == 1   ? SPRITE_ROTATE_WALL
                                          : orientation == 2 ? SPRITE_ROTATE_FLOOR
                                                             : SPRITE_ROTATE_FACE;
        EXPECT_VALUE(sprite->rotateType, rotate, where);
        EXPECT_VALUE(sprite->angle, p.angle * 360.0 / MAP_ANGLE_UNITS, where);
        EXPECT_VALUE(sprite->repeatX, p.repeatX, where);
        EXPECT_VALUE(sprite->repeatY, p.repeatY, where);
        EXPECT_VALUE(sprite->offsetX, static_cast<uint8_t>(p.offsetX), where);
        EXPECT_VALUE(sprite->offsetY, static_cast<uint8_t>(p.offsetY), where);
        EXPECT_VALUE(sprite->shade, static_cast<int32_t>(p.shade), where);
        EXPECT_VALUE(sprite->texture, static_cast<int32_t>(p.tile), where);
        EXPECT_VALUE(sprite->palette, static_cast<int32_t>(p.palette), where);
        EXPECT_VALUE(sprite->clipDistance, static_cast<int32_t>(p.clipDistance >> MAP_CLIP_UNITS_SHIFT), where);
        EXPECT_VALUE(sprite->owner, static_cast<int32_t>(p.owner), where);
        EXPECT_VALUE(sprite->velocityX, static_cast<int32_t>(p.velocityX), where);
        EXPECT_VALUE(sprite->velocityY, static_cast<int32_t>(p.velocityY), where);
        EXPECT_VALUE(sprite->velocityZ, static_cast<int32_t>(p.velocityZ), where);
        EXPECT_VALUE(sprite->loTag, static_cast<int32_t>(p.loTag), where);
        EXPECT_VALUE(sprite->hiTag, static_cast<int32_t>(p.hiTag), where);
        EXPECT_VALUE(sprite->extra, static_cast<int32_t>(p.extra), where);
        EXPECT_VALUE(sprite->statFile, p.stat, where);
        EXPECT_VALUE(sprite->angleFile, p.angle, where);
        EXPECT_VALUE(sprite->clipDistanceFile, p.clipDistance, where);
        EXPECT_VALUE(sprite->fillerFile, p.filler, where);
    }
    // The eye is 40 units above the start sector's raw floor z; the file's start z is not used.
    const double floorZ = level.sectors[static_cast<size_t>(level.startSector)].floorZ;
    Vector start;
    Position_StartPosGet(&start);
    EXPECT_VALUE(start.x, level.startX / MAP_UNITS_HORIZONTAL, std::string("start"));
    EXPECT_VALUE(start.y, START_EYE_HEIGHT - floorZ / MAP_UNITS_VERTICAL, std::string("start"));
    EXPECT_VALUE(start.z, level.startY / MAP_UNITS_HORIZONTAL, std::string("start"));
    Vector pos;
    Position_PosGet(&pos);
    EXPECT_TRUE(Same(pos.x, start.x) && Same(pos.y, start.y) && Same(pos.z, start.z));
    // The file angle is taken modulo a full turn first, so that headings stay in 0 .. 360.
    const int32_t turn = ((level.startAngle % MAP_ANGLE_UNITS) + MAP_ANGLE_UNITS) % MAP_ANGLE_UNITS;
    double angle = turn * 360.0 / MAP_ANGLE_UNITS + START_HEADING;
    if (angle >= 360.0) angle -= 360.0;
    EXPECT_VALUE(Position_StartAngleGet(), angle, std::string("start"));
    EXPECT_VALUE(Position_AngleGet(), angle, std::string("start"));
    EXPECT_VALUE(Position_TiltGet(), 0.0, std::string("start"));
}

// The (tile, palette) pairs whose textures a level's records call for: each tile of both sides of
// each sector, of each wall's upper and lower pieces and of each sprite in remap 0 and in the
// record's palette; each wall's masked tile in remap 0.
std::vector<std::pair<int, int>> PairsNamed(const MapLevel& level) {
    std::set<std::pair<int, int>> pairs;
    auto both = [&pairs](int tile, int palette) {
        pairs.emplace(tile, 0);
        pairs.emplace(tile, palette);
    };
    for (const MapSector& s : level.sectors) {
        both(s.floorTile, s.floorPalette);
        both(s.ceilingTile, s.ceilingPalette);
    }
    for (const MapWall& w : level.walls) {
        const MapWall& bottom = (Flags(w.stat) & WALL_SWAP_BOTTOM) != 0 && w.nextWall != -1
                                    ? level.walls[static_cast<size_t>(w.nextWall)]
                                    : w;
        both(w.tile, w.palette);
        both(bottom.tile, bottom.palette);
        pairs.emplace(w.maskTile == -1 ? 0 : w.maskTile, 0);
    }
    for (const MapSprite& p : level.sprites) both(p.tile, p.palette);
    return std::vector<std::pair<int, int>>(pairs.begin(), pairs.end());
}

// Everything a load leaves in the world, copied out of the stores.
struct WorldCopy {
    std::vector<Sector> sectors;
    std::vector<std::vector<Prim>> prims;                           // pointers replaced by the copies below
    std::vector<std::vector<std::vector<Vector>>> primVertices;     // floor then ceiling, per prim
    std::vector<std::vector<std::vector<TexCoord>>> primTexCoords;  // floor then ceiling, per prim
    std::vector<Wall> walls;
    std::vector<Sprite> sprites;
    std::vector<int> counts;                    // sectors, walls, sprites, start sector, current sector
    std::vector<double> start;                  // start position, start angle, angle, tilt
    std::vector<std::pair<int, int>> textures;  // tile and palette pairs with a texture, in order
};

WorldCopy WorldCopyTake() {
    WorldCopy c;
    for (int s = 0; s < MAX_SECTORS; ++s) {
        const Sector* sec = Sector_PointerGet(s);
        c.sectors.push_back(*sec);
        c.prims.emplace_back();
        c.primVertices.emplace_back();
        c.primTexCoords.emplace_back();
        for (int p = 0; p < sec->primCount; ++p) {
            const Prim& prim = sec->prims[p];
            const size_t n = static_cast<size_t>(prim.vertexCount);
            c.prims.back().push_back(prim);
            c.primVertices.back().push_back(std::vector<Vector>(prim.floorVertices, prim.floorVertices + n));
            c.primVertices.back().push_back(std::vector<Vector>(prim.ceilingVertices, prim.ceilingVertices + n));
            c.primTexCoords.back().push_back(std::vector<TexCoord>(prim.floorTexCoords, prim.floorTexCoords + n));
            c.primTexCoords.back().push_back(std::vector<TexCoord>(prim.ceilingTexCoords, prim.ceilingTexCoords + n));
        }
    }
    for (int w = 0; w < MAX_WALLS; ++w) c.walls.push_back(*Wall_PointerGet(w));
    for (int i = 0; i < MAX_SPRITES; ++i) c.sprites.push_back(*Sprite_PointerGet(i));
    c.counts = {Sector_NumSectorsGet(), Wall_NumWallsGet(), Sprite_NumSpritesGet(), Sector_StartSectorGet(),
                Sector_CurrentSectorGet()};
    Vector start;
    Position_StartPosGet(&start);
    c.start = {start.x, start.y, start.z, Position_StartAngleGet(), Position_AngleGet(), Position_TiltGet()};
    for (int tile = 0; tile < MAX_TILES; ++tile) {
        for (int remap = 0; remap < MAX_PALETTES; ++remap) {
            if (ARTFile_TextureIdGet(tile, remap) != 0) c.textures.emplace_back(tile, remap);
        }
    }
    return c;
}

void SurfaceCompare(const SectorSurface& a, const SectorSurface& b, const std::string& where) {
    EXPECT_FIELD(a, b, height, where);
    EXPECT_FIELD(a, b, slope, where);
    EXPECT_FIELD(a, b, flags, where);
    EXPECT_FIELD(a, b, panningX, where);
    EXPECT_FIELD(a, b, panningZ, where);
    EXPECT_FIELD(a, b, shade, where);
    EXPECT_FIELD(a, b, fogStart, where);
    EXPECT_FIELD(a, b, fogEnd, where);
    EXPECT_FIELD(a, b, texture, where);
    EXPECT_FIELD(a, b, palette, where);
}

void PlaneCompare(const Plane& a, const Plane& b, const std::string& where) {
    EXPECT_FIELD(a, b, normal.x, where);
    EXPECT_FIELD(a, b, normal.y, where);
    EXPECT_FIELD(a, b, normal.z, where);
    EXPECT_FIELD(a, b, distance, where);
}

void VectorCompare(const Vector& a, const Vector& b, const std::string& where) {
    EXPECT_FIELD(a, b, x, where);
    EXPECT_FIELD(a, b, y, where);
    EXPECT_FIELD(a, b, z, where);
}

void QuadCompare(const WallQuad& a, const WallQuad& b, const std::string& where) {
    for (int k = 0; k < 4; ++k) {
        const std::string corner = where + " corner " + std::to_string(k);
        VectorCompare(a.corners[k], b.corners[k], corner);
        EXPECT_FIELD(a, b, texCoords[k].u, corner);
        EXPECT_FIELD(a, b, texCoords[k].v, corner);
    }
}

void WorldCompare(const WorldCopy& a, const WorldCopy& b) {
    EXPECT_EQ(a.counts, b.counts);
    EXPECT_TRUE(Same(a.start[0], b.start[0]) && Same(a.start[1], b.start[1]) && Same(a.start[2], b.start[2]) &&
                Same(a.start[3], b.start[3]) && Same(a.start[4], b.start[4]) && Same(a.start[5], b.start[5]));
    EXPECT_EQ(a.textures, b.textures);
    for (int s = 0; s < MAX_SECTORS; ++s) {
        const Sector& x = a.sectors[static_cast<size_t>(s)];
        const Sector& y = b.sectors[static_cast<size_t>(s)];
        const std::string where = "sector " + std::to_string(s);
        EXPECT_FIELD(x, y, numWalls, where);
        EXPECT_FIELD(x, y, firstWall, where);
        SurfaceCompare(x.floor, y.floor, where + " floor");
        SurfaceCompare(x.ceiling, y.ceiling, where + " ceiling");
        PlaneCompare(x.firstWallPlane, y.firstWallPlane, where + " firstWallPlane");
        PlaneCompare(x.ceilingPlane, y.ceilingPlane, where + " ceilingPlane");
        PlaneCompare(x.floorPlane, y.floorPlane, where + " floorPlane");
        EXPECT_FIELD(x, y, visibility, where);
        EXPECT_FIELD(x, y, loTag, where);
        EXPECT_FIELD(x, y, hiTag, where);
        EXPECT_FIELD(x, y, extra, where);
        EXPECT_FIELD(x, y, primCount, where);
        EXPECT_EQ(x.prims == nullptr, y.prims == nullptr) << where;
        const size_t n = a.prims[static_cast<size_t>(s)].size();
        if (n != b.prims[static_cast<size_t>(s)].size()) continue;
        for (size_t p = 0; p < n; ++p) {
            const std::string prim = where + " prim " + std::to_string(p);
            EXPECT_FIELD(a.prims[static_cast<size_t>(s)][p], b.prims[static_cast<size_t>(s)][p], type, prim);
            EXPECT_FIELD(a.prims[static_cast<size_t>(s)][p], b.prims[static_cast<size_t>(s)][p], vertexCount, prim);
        }
        const auto& va = a.primVertices[static_cast<size_t>(s)];
        const auto& vb = b.primVertices[static_cast<size_t>(s)];
        const auto& ta = a.primTexCoords[static_cast<size_t>(s)];
        const auto& tb = b.primTexCoords[static_cast<size_t>(s)];
        for (size_t k = 0; k < va.size() && k < vb.size(); ++k) {
            ASSERT_EQ(va[k].size(), vb[k].size()) << where;
            for (size_t v = 0; v < va[k].size(); ++v) {
                const std::string vertex = where + " prim array " + std::to_string(k) + " vertex " + std::to_string(v);
                VectorCompare(va[k][v], vb[k][v], vertex);
                EXPECT_FIELD(ta[k][v], tb[k][v], u, vertex);
                EXPECT_FIELD(ta[k][v], tb[k][v], v, vertex);
            }
        }
    }
    for (int w = 0; w < MAX_WALLS; ++w) {
        const Wall& x = a.walls[static_cast<size_t>(w)];
        const Wall& y = b.walls[static_cast<size_t>(w)];
        const std::string where = "wall " + std::to_string(w);
        EXPECT_FIELD(x, y, pointX, where);
        EXPECT_FIELD(x, y, pointZ, where);
        VectorCompare(x.floorPoint, y.floorPoint, where + " floorPoint");
        VectorCompare(x.ceilingPoint, y.ceilingPoint, where + " ceilingPoint");
        QuadCompare(x.upperQuad, y.upperQuad, where + " upperQuad");
        QuadCompare(x.middleQuad, y.middleQuad, where + " middleQuad");
        QuadCompare(x.lowerQuad, y.lowerQuad, where + " lowerQuad");
        EXPECT_FIELD(x, y, flags, where);
        EXPECT_FIELD(x, y, repeatX, where);
        EXPECT_FIELD(x, y, repeatY, where);
        EXPECT_FIELD(x, y, panningX, where);
        EXPECT_FIELD(x, y, panningY, where);
        EXPECT_FIELD(x, y, shade, where);
        EXPECT_FIELD(x, y, fogStart, where);
        EXPECT_FIELD(x, y, fogEnd, where);
        EXPECT_FIELD(x, y, nextPoint, where);
        EXPECT_FIELD(x, y, nextWall, where);
        EXPECT_FIELD(x, y, nextSector, where);
        EXPECT_FIELD(x, y, textureTop, where);
        EXPECT_FIELD(x, y, paletteTop, where);
        EXPECT_FIELD(x, y, textureBottom, where);
        EXPECT_FIELD(x, y, paletteBottom, where);
        EXPECT_FIELD(x, y, textureMask, where);
        PlaneCompare(x.plane, y.plane, where + " plane");
        EXPECT_FIELD(x, y, loTag, where);
        EXPECT_FIELD(x, y, hiTag, where);
        EXPECT_FIELD(x, y, extra, where);
        // Anything the list above misses still shows as a byte difference of the record.
        EXPECT_EQ(std::memcmp(&x, &y, sizeof(Wall)), 0) << where;
    }
    for (int i = 0; i < MAX_SPRITES; ++i) {
        const std::string where = "sprite " + std::to_string(i);
        EXPECT_EQ(std::memcmp(&a.sprites[static_cast<size_t>(i)], &b.sprites[static_cast<size_t>(i)], sizeof(Sprite)),
                  0)
            << where;
    }
}

class MapFileLoadRecords : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(Fixture_FileWrite(temp.File("demo.grp"), DemoArchive_Build()), 1);
        SceneRect rect = {0, 32, 32, 0};
        GRPFile_Init();
        Morvane_Init(HeadlessGL_Surface(&host, 32, 32), &rect);
        ASSERT_NE(host.gl, nullptr);
        ASSERT_EQ(GRPFile_Open(temp.File("demo.grp").c_str()), 1);
        ARTFile_Init();
    }
    void TearDown() override {
        MAPFile_UnloadMAP();
        ARTFile_DeInit();
        Morvane_DeInit();
        HeadlessGL_SurfaceRelease(&host);
        GRPFile_DeInit();
    }
    ScopedTempDir temp;
    HeadlessSurface host = {};
};

const MapLevel LEVELS[] = {DemoArchive_Level1(), DemoArchive_Level2()};
const char* const LEVEL_NAMES[] = {"DEMO1.MAP", "DEMO2.MAP"};

TEST_F(MapFileLoadRecords, EveryRecordTheStartAndTheCountsAreTheFilesValuesInTheLibrarysUnits) {
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(LEVEL_NAMES[i]);
        ASSERT_EQ(MAPFile_LoadMAP(LEVEL_NAMES[i]), 1) << MAPFile_ErrorGet();
        RecordsExpect(LEVELS[i]);
    }
}

TEST_F(MapFileLoadRecords, TheLoadMakesTheTextureOfEveryPairTheRecordsNameAndNoOther) {
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(LEVEL_NAMES[i]);
        ARTFile_DeInit();  // no texture from an earlier load
        ARTFile_Init();
        ASSERT_EQ(MAPFile_LoadMAP(LEVEL_NAMES[i]), 1) << MAPFile_ErrorGet();
        EXPECT_EQ(WorldCopyTake().textures, PairsNamed(LEVELS[i]));
    }
}

TEST_F(MapFileLoadRecords, TheGeometryAndFogOfTheLoadAreWhatTheBuildersMakeAgainFromTheLoadedRecords) {
    for (const char* name : LEVEL_NAMES) {
        SCOPED_TRACE(name);
        ASSERT_EQ(MAPFile_LoadMAP(name), 1) << MAPFile_ErrorGet();
        const WorldCopy loaded = WorldCopyTake();
        ASSERT_GT(loaded.counts[0], 0);
        // The fog each shade gives, through the shade setters; then each sector's surfaces, prims and
        // planes, and the walls of and facing it; each sprite's quad.
        for (int s = 0; s < Sector_NumSectorsGet(); ++s) {
            Sector_FloorShadeSet(s, Sector_FloorShadeGet(s));
            Sector_CeilingShadeSet(s, Sector_CeilingShadeGet(s));
        }
        for (int w = 0; w < Wall_NumWallsGet(); ++w) Wall_ShadeSet(w, Wall_ShadeGet(w));
        for (int s = 0; s < Sector_NumSectorsGet(); ++s) Sector_Update(s);
        for (int j = 0; j < MAX_SPRITES; ++j) {
            if (Sprite_SectorGet(j) != MAX_SECTORS) Sprite_Update(j);
        }
        WorldCompare(loaded, WorldCopyTake());
    }
}

}  // namespace
