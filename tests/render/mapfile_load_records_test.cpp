// A level loaded by MAPFile_LoadMAP is the world the public setters make from the same file:
// every field of every sector, wall and sprite record, the prims, the start and the textures
// made. The setter path below applies each field through its setter, which rebuilds geometry
// after every field, then builds each sector and every wall as the loader does.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "geometry/geometry.h"
#include "mapfile/mapformat.h"
#include "morvane/morvane.h"
#include "common/demo_archive.h"
#include "common/fixture_bytes.h"
#include "common/headless_gl.h"
#include "support/tempdir.h"
#include "resources/resources.h"
#include "resources/texture.h"
#include "world/world.h"

namespace {

constexpr double MAP_UNITS_HORIZONTAL = 16.0;  // file units per world unit along x and z
constexpr double MAP_UNITS_VERTICAL = 256.0;   // file units per world unit of height
constexpr int32_t MAP_HEIGHT_UNITS = 256;      // the same, for the integer sector heights
constexpr int32_t MAP_SLOPE_UNITS = 16;        // file slope units per library slope step
constexpr int32_t MAP_ANGLE_UNITS = 2048;      // file angle units in a full turn
constexpr double START_EYE_HEIGHT = 40.0;      // camera height above the start sector's floor
constexpr uint32_t SPRITE_ORIENT_MASK = 0x30;  // stat bits 4 and 5: face, wall or floor sprite
constexpr uint32_t SURFACE_SLOPED = 0x2;       // sector side stat: the slope field applies
constexpr uint32_t WALL_SWAP_BOTTOM = 0x2;     // wall stat: lower piece textured like the opposite wall

// Sets the walls of a sector record from their records, in order.
void Setters_WallsApply(const MapFileLevel* level, const MapFileSector* s) {
    for (int32_t j = s->firstWall; j < s->firstWall + s->numWalls; ++j) {
        const MapFileWall* w = &level->walls[j];
        Wall_PointXSet(j, w->x / MAP_UNITS_HORIZONTAL);
        Wall_PointZSet(j, w->y / MAP_UNITS_HORIZONTAL);
        Wall_NextWallSet(j, w->nextWall);
        Wall_NextSectorSet(j, w->nextSector);
        Wall_NextPointSet(j, w->nextPoint);
        Wall_PanningXSet(j, w->panningX);
        Wall_PanningYSet(j, w->panningY);
        Wall_RepeatXSet(j, w->repeatX);
        Wall_RepeatYSet(j, w->repeatY);
        Wall_PointerGet(j)->flags = static_cast<uint32_t>(static_cast<int32_t>(w->stat));
        Wall_TextureTopSet(j, w->tile);
        Wall_PaletteTopSet(j, w->palette);
        // Swap bottom takes the lower texture from the opposite wall's record (checked to exist).
        const MapFileWall* bottom = w;
        if ((static_cast<uint16_t>(w->stat) & WALL_SWAP_BOTTOM) != 0 && w->nextWall != -1) {
            bottom = &level->walls[w->nextWall];
        }
        Wall_TextureBottomSet(j, bottom->tile);
        Wall_PaletteBottomSet(j, bottom->palette);
        Wall_TextureMaskSet(j, w->maskTile == -1 ? 0 : w->maskTile);
        Wall_ShadeSet(j, w->shade);
        Wall_LoTagSet(j, w->loTag);
        Wall_HiTagSet(j, w->hiTag);
        Wall_ExtraSet(j, w->extra);
        Wall_PointerGet(j)->maskTileFile = w->maskTile;  // the file's own value, kept for writing
    }
}

// Sets sector i and its walls from its record, then builds and counts it.
void Setters_SectorApply(const MapFileLevel* level, int32_t i) {
    const MapFileSector* s = &level->sectors[i];
    Sector* sector = Sector_PointerGet(i);
    sector->firstWall = s->firstWall;
    sector->numWalls = s->numWalls;
    Setters_WallsApply(level, s);
    const uint32_t floorStat = static_cast<uint32_t>(static_cast<int32_t>(s->floorStat));
    const uint32_t ceilingStat = static_cast<uint32_t>(static_cast<int32_t>(s->ceilingStat));
    sector->floor.flags = floorStat;
    sector->ceiling.flags = ceilingStat;
    // Integer division cuts toward zero, so heights lose what is not a whole world unit.
    Sector_HeightSet(i, SECTOR_FLOOR, -(s->floorZ / MAP_HEIGHT_UNITS));
    Sector_HeightSet(i, SECTOR_CEILING, -(s->ceilingZ / MAP_HEIGHT_UNITS));
    Sector_SlopeSet(i, SECTOR_FLOOR, (floorStat & SURFACE_SLOPED) != 0 ? s->floorSlope / MAP_SLOPE_UNITS : 0);
    Sector_SlopeSet(i, SECTOR_CEILING, (ceilingStat & SURFACE_SLOPED) != 0 ? s->ceilingSlope / MAP_SLOPE_UNITS : 0);
    Sector_FloorTextureSet(i, s->floorTile);
    Sector_CeilingTextureSet(i, s->ceilingTile);
    Sector_FloorPaletteSet(i, s->floorPalette);
    Sector_CeilingPaletteSet(i, s->ceilingPalette);
    Sector_FloorShadeSet(i, s->floorShade);
    Sector_CeilingShadeSet(i, s->ceilingShade);
    Sector_FloorPanningXSet(i, s->floorPanningX);
    Sector_FloorPanningZSet(i, s->floorPanningY);
    Sector_CeilingPanningXSet(i, s->ceilingPanningX);
    Sector_CeilingPanningZSet(i, s->ceilingPanningY);
    Sector_VisibilitySet(i, s->visibility);
    Sector_LoTagSet(i, s->loTag);
    Sector_HiTagSet(i, s->hiTag);
    Sector_ExtraSet(i, s->extra);
    // The file's own values, kept for writing; the stat words whole (the slope setter sets and
    // clears the sloped bit by the rounded slope).
    sector->floor.heightFile = s->floorZ;
    sector->ceiling.heightFile = s->ceilingZ;
    sector->floor.slopeFile = s->floorSlope;
    sector->ceiling.slopeFile = s->ceilingSlope;
    sector->floor.flags = floorStat;
    sector->ceiling.flags = ceilingStat;
    sector->fillerFile = s->filler;
    Sector_Create(i);
}

// Inserts and sets one sprite from its record. The lists were just reset, so sprites inserted
// in file order take slots 0, 1, 2, ...
void Setters_SpriteApply(const MapFileSprite* p) {
    const int sprite = Sprite_Insert(p->sector, p->status);
    if (sprite >= 0) {
        // Negated as a double: the file's z may be the one int32 value without a negative.
        Vector pos = {p->x / MAP_UNITS_HORIZONTAL, -static_cast<double>(p->z) / MAP_UNITS_VERTICAL,
                      p->y / MAP_UNITS_HORIZONTAL};
        Sprite_PosSet(sprite, &pos);
        Sprite_RepeatXSet(sprite, p->repeatX);
        Sprite_RepeatYSet(sprite, p->repeatY);
        Sprite_OffsetXSet(sprite, p->offsetX);
        Sprite_OffsetYSet(sprite, p->offsetY);
        const uint32_t stat = static_cast<uint32_t>(static_cast<int32_t>(p->stat));
        Sprite_PointerGet(sprite)->flags = stat & ~SPRITE_ORIENT_MASK;
        Sprite_TexCoordsBuild(sprite);
        Sprite_TextureSet(sprite, p->tile);
        Sprite_PaletteSet(sprite, p->palette);
        Sprite_ShadeSet(sprite, p->shade);
        // Both orientation bits set is not a kind of its own; such a sprite faces the viewer.
        const uint32_t orientation = (stat & SPRITE_ORIENT_MASK) >> 4;
        Sprite_RotateTypeSet(sprite, orientation == 1   ? SPRITE_ROTATE_WALL
                                     : orientation == 2 ? SPRITE_ROTATE_FLOOR
                                                        : SPRITE_ROTATE_FACE);
        Sprite_AngleSet(sprite, p->angle * 360.0 / 2048.0);
        Sprite_ClipDistanceSet(sprite, p->clipDistance >> 2);
        // The sector is not set back: a sprite that its position moved into another sector
        // stays in the list holding it, and one inside no sector kept the file's sector.
        Sprite_StatusSet(sprite, p->status);
        Sprite_OwnerSet(sprite, p->owner);
        Sprite_VelocityXSet(sprite, p->velocityX);
        Sprite_VelocityYSet(sprite, p->velocityY);
        Sprite_VelocityZSet(sprite, p->velocityZ);
        Sprite_LoTagSet(sprite, p->loTag);
        Sprite_HiTagSet(sprite, p->hiTag);
        Sprite_ExtraSet(sprite, p->extra);
        Sprite* record = Sprite_PointerGet(sprite);  // the file's own values, kept for writing
        record->statFile = p->stat;
        record->angleFile = p->angle;
        record->clipDistanceFile = p->clipDistance;
        record->fillerFile = p->filler;
    }
}

// Replaces the world with a decoded level through the setters.
void Setters_LevelApply(const MapFileLevel* level) {
    MAPFile_UnloadMAP();
    // The eye is 40 units above the start sector's raw floor z; the file's start z is not used.
    const double floorZ = level->numSectors > 0 ? level->sectors[level->startSector].floorZ : 0.0;
    Vector start = {level->startX / MAP_UNITS_HORIZONTAL, START_EYE_HEIGHT - floorZ / MAP_UNITS_VERTICAL,
                    level->startY / MAP_UNITS_HORIZONTAL};
    Position_StartPosSet(&start);
    Position_PosSet(&start);
    // The file angle is taken modulo a full turn first, so that headings stay in 0 .. 360 and
    // a level saved again writes back the angle it was read with.
    const int32_t turn = ((level->startAngle % MAP_ANGLE_UNITS) + MAP_ANGLE_UNITS) % MAP_ANGLE_UNITS;
    double angle = turn * 360.0 / MAP_ANGLE_UNITS + 90.0;
    if (angle >= 360.0) angle -= 360.0;
    Position_StartAngleSet(angle);
    Position_AngleSet(angle);
    Position_TiltSet(0.0);
    Sector_CurrentSectorSet(level->startSector);
    Sector_StartSectorSet(level->startSector);
    for (int32_t i = 0; i < level->numSectors; ++i) Setters_SectorApply(level, i);
    // Every wall again now that all sectors exist: the builds while sectors were set saw partial data.
    for (int32_t i = 0; i < level->numSectors; ++i) {
        const MapFileSector* s = &level->sectors[i];
        for (int32_t j = s->firstWall; j < s->firstWall + s->numWalls; ++j) Wall_Build(j);
    }
    Wall_NumWallsSet(level->numWalls);
    for (int32_t j = 0; j < level->numSprites; ++j) Setters_SpriteApply(&level->sprites[j]);
}

// Everything a load leaves in the world, copied out of the stores.
struct WorldCopy {
    std::vector<Sector> sectors;
    std::vector<std::vector<Prim>> prims;  // pointers replaced by the copies below
    std::vector<std::vector<std::vector<Vector>>> primVertices;      // floor then ceiling, per prim
    std::vector<std::vector<std::vector<TexCoord>>> primTexCoords;   // floor then ceiling, per prim
    std::vector<Wall> walls;
    std::vector<Sprite> sprites;
    std::vector<int> counts;  // sectors, walls, sprites, start sector, current sector
    std::vector<double> start;  // start position, start angle, angle, tilt
    std::vector<std::pair<int, int>> textures;  // tile and palette pairs with a texture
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

// Values compared bit for bit, so -0.0 against 0.0 and differing NaNs count as differences.
template <typename T>
bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

#define EXPECT_FIELD(a, b, field, where) EXPECT_TRUE(Same((a).field, (b).field)) << (where) << " " #field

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
        EXPECT_EQ(std::memcmp(&a.sprites[static_cast<size_t>(i)], &b.sprites[static_cast<size_t>(i)], sizeof(Sprite)), 0)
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

MapFileLevel level;  // too large for the stack

TEST_F(MapFileLoadRecords, TheLoaderLeavesTheWorldTheSettersMakeFromTheSameFile) {
    for (const char* name : {"DEMO1.MAP", "DEMO2.MAP"}) {
        SCOPED_TRACE(name);
        // Each path starts without textures, so the pairs each one makes are compared.
        ARTFile_DeInit();
        ARTFile_Init();
        ASSERT_EQ(MAPFile_LoadMAP(name), 1) << MAPFile_ErrorGet();
        const WorldCopy loaded = WorldCopyTake();
        ASSERT_GT(loaded.counts[0], 0);

        const int slot = GRPFile_FileOpen(name);
        ASSERT_GE(slot, 0);
        std::vector<unsigned char> bytes(static_cast<size_t>(GRPFile_FileSizeGet(slot)));
        GRPFile_FileRead(slot, bytes.data(), static_cast<int>(bytes.size()));
        GRPFile_FileClose(slot);
        char reason[256];
        ASSERT_EQ(MAPFile_LevelDecode(bytes.data(), bytes.size(), &level, reason, sizeof(reason)), 1) << reason;
        ARTFile_DeInit();
        ARTFile_Init();
        Setters_LevelApply(&level);
        WorldCompare(loaded, WorldCopyTake());
    }
}

}  // namespace
