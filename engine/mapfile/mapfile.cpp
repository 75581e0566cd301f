// MAPFile_ family: a level file is read and checked whole before the world is replaced, and
// written through a temporary file so the old file survives any failure.
#include "morvane/mapfile.h"

#include <fcntl.h>     // open flags for reading a level
#include <sys/stat.h>  // regular-file test
#include <unistd.h>    // read, close, access

#include <cerrno>
#include <cstdarg>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "geometry/geometry.h"
#include "mapfile/filereplace.h"
#include "mapfile/mapformat.h"
#include "morvane/artfile.h"
#include "morvane/edit.h"
#include "morvane/grpfile.h"
#include "morvane/movecoll.h"
#include "morvane/position.h"
#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/wall.h"
#include "resources/resources.h"
#include "world/world.h"

namespace {

constexpr double MAP_UNITS_HORIZONTAL = 16.0;  // file units per world unit along x and z
constexpr double MAP_UNITS_VERTICAL = 256.0;   // file units per world unit of height
constexpr int32_t MAP_ANGLE_UNITS = 2048;      // file angle units in a full turn
constexpr double START_EYE_HEIGHT = 40.0;      // camera height above the start sector's floor
constexpr uint32_t SPRITE_ORIENT_MASK = 0x30;  // stat bits 4 and 5: face, wall or floor sprite
constexpr uint32_t SURFACE_SLOPED = 0x2;       // sector side stat: the slope field applies
constexpr uint32_t WALL_SWAP_BOTTOM = 0x2;     // wall stat: lower piece textured like the opposite wall
constexpr size_t MAP_PATH_SIZE = 4096;         // longest target path a save accepts

// The header of the level last loaded, with what the loader made of it: a save writes the file's
// own values back while what they gave is unchanged.
struct MapFileHeaderRead {
    int loaded;            // 1 after a load; 0 after an unload (a new level writes the defaults)
    int32_t version;       // written back as read
    int32_t startZ;        // written back while the start and its sector's floor are as loaded
    int16_t startAngle;    // written back while the start angle is the one it gave
    double startDegrees;   // the start angle it gave
    Vector startPos;       // the start position it gave (world units)
    int startInLevel;      // 1 when the start sector was a sector of the level
    int32_t startFloorZ;   // that sector's file floor z as loaded
};

struct MapFileState {
    MapFileHeaderRead header;                // the header of the last load
    MapFileLevel level;                      // the level being loaded or saved, in file units
    unsigned char bytes[MAPFILE_MAX_BYTES];  // file bytes read or to be written
    char error[MAPFILE_REASON_SIZE];         // reason of the last refused load or failed save
    MapFileWarnings warnings;                // what the last load repaired
    int16_t wallOwner[MAX_WALLS];            // while loading: first sector whose wall range holds the wall, or -1
    unsigned char wallFacing[MAX_WALLS];     // while loading: a wall of a range names the wall as its opposite
    uint32_t texturesAsked[MAX_TILES];       // while loading: bit r of tile t once (t, r) was asked for
};

MapFileState mapState;

static_assert(MAX_PALETTES <= 32, "one bit per remap table in texturesAsked");

// Creates the texture of a tile and remap pair the level uses, as the setters do, asking the
// texture store once per pair and load (records share a few tiles; a second ask changes nothing).
void MAPFile_TextureAsk(int tile, int remap) {
    if (tile >= 0 && tile < MAX_TILES && remap >= 0 && remap < MAX_PALETTES) {
        const uint32_t bit = 1u << remap;
        if ((mapState.texturesAsked[tile] & bit) == 0) {
            mapState.texturesAsked[tile] |= bit;
            ARTFile_TextureCreate(tile, remap);
        }
    } else {
        ARTFile_TextureCreate(tile, remap);
    }
}

__attribute__((format(printf, 1, 2))) void MAPFile_ErrorSet(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(mapState.error, sizeof(mapState.error), format, args);
    va_end(args);
}

// Reads up to MAPFILE_MAX_BYTES of a regular file on disk. Opened without blocking and checked
// on the open descriptor, so a FIFO or device under the name is refused, not waited on.
// 1 on success.
int MAPFile_DiskRead(const char* path, size_t* size) {
    int ok = 0;
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        struct stat info;
        if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
            ok = 1;
            size_t done = 0;
            int more = 1;
            while (ok && more && done < sizeof(mapState.bytes)) {
                ssize_t n = read(fd, mapState.bytes + done, sizeof(mapState.bytes) - done);
                if (n > 0) {
                    done += static_cast<size_t>(n);
                } else if (n == 0) {
                    more = 0;
                } else if (errno != EINTR) {
                    ok = 0;
                }
            }
            *size = done;
        }
        close(fd);
    }
    return ok;
}

// Reads up to MAPFILE_MAX_BYTES of the level file into mapState.bytes; what lies beyond cannot be
// part of a level that fits the stores. A plain name goes through the named-file service (a
// loose file wins over the archive member); a path with a directory is read from disk, since
// the named-file service looks up loose files by plain name only. 1 on success.
int MAPFile_BytesRead(const char* name, size_t* size) {
    int ok = 0;
    *size = 0;
    if (std::strchr(name, '/') != nullptr) {
        ok = MAPFile_DiskRead(name, size);
    } else {
        int slot = GRPFile_FileOpen(name);
        if (slot >= 0) {
            int length = GRPFile_FileSizeGet(slot);
            if (length >= 0) {
                size_t want = static_cast<size_t>(length) < sizeof(mapState.bytes) ? static_cast<size_t>(length)
                                                                                   : sizeof(mapState.bytes);
                // A short read leaves the rest as zeros, never as bytes of the previous file.
                std::memset(mapState.bytes, 0, want);
                GRPFile_FileRead(slot, mapState.bytes, static_cast<int>(want));
                *size = want;
                ok = 1;
            }
            GRPFile_FileClose(slot);
        }
    }
    return ok;
}

// Writes the walls of a sector record from their records, in order. The fields are written
// straight into the records: the geometry is built once per sector and once per wall after all
// sectors exist, so only the setters' lasting effects are repeated here (the point copied into
// floorPoint and ceilingPoint, the fog of the shade, and each tile and palette pair's texture,
// created in the order the setters create them).
void MAPFile_WallsApply(const MapFileLevel* level, const MapFileSector* s) {
    for (int32_t j = s->firstWall; j < s->firstWall + s->numWalls; ++j) {
        const MapFileWall* w = &level->walls[j];
        Wall* r = Wall_PointerGet(j);
        const double x = w->x / MAP_UNITS_HORIZONTAL;
        const double z = w->y / MAP_UNITS_HORIZONTAL;
        r->pointX = x;
        r->floorPoint.x = x;
        r->ceilingPoint.x = x;
        r->pointZ = z;
        r->floorPoint.z = z;
        r->ceilingPoint.z = z;
        r->nextWall = w->nextWall;
        r->nextSector = w->nextSector;
        r->nextPoint = w->nextPoint;
        r->panningX = w->panningX;
        r->panningY = w->panningY;
        r->repeatX = w->repeatX;
        r->repeatY = w->repeatY;
        r->flags = static_cast<uint32_t>(static_cast<int32_t>(w->stat));
        r->textureTop = w->tile;
        MAPFile_TextureAsk(r->textureTop, 0);
        r->paletteTop = w->palette;
        MAPFile_TextureAsk(r->textureTop, r->paletteTop);
        // Swap bottom takes the lower texture from the opposite wall's record (checked to exist).
        const MapFileWall* bottom = w;
        if ((static_cast<uint16_t>(w->stat) & WALL_SWAP_BOTTOM) != 0 && w->nextWall != -1) {
            bottom = &level->walls[w->nextWall];
        }
        r->textureBottom = bottom->tile;
        MAPFile_TextureAsk(r->textureBottom, 0);
        r->paletteBottom = bottom->palette;
        MAPFile_TextureAsk(r->textureBottom, r->paletteBottom);
        r->textureMask = w->maskTile == -1 ? 0 : w->maskTile;
        r->maskTileFile = w->maskTile;
        MAPFile_TextureAsk(r->textureMask, 0);
        r->shade = w->shade;
        World_FogFromShade(r->shade, &r->fogStart, &r->fogEnd);
        r->loTag = w->loTag;
        r->hiTag = w->hiTag;
        r->extra = w->extra;
    }
}

// One side of a sector from its file fields. The stat word is kept whole; the height and slope
// are rounded to the library's units, and the file's own values kept beside them.
void MAPFile_SurfaceApply(SectorSurface* surface, int32_t z, uint32_t stat, int16_t slope, int16_t tile,
                          int8_t palette, int8_t shade, uint8_t panningX, uint8_t panningZ) {
    surface->flags = stat;
    // Integer division cuts toward zero, so heights lose what is not a whole world unit.
    surface->height = -(z / MAP_HEIGHT_UNITS);
    surface->heightFile = z;
    surface->slope = (stat & SURFACE_SLOPED) != 0 ? slope / MAP_SLOPE_UNITS : 0;
    surface->slopeFile = slope;
    surface->texture = tile;
    surface->palette = palette;
    surface->shade = shade;
    World_FogFromShade(surface->shade, &surface->fogStart, &surface->fogEnd);
    surface->panningX = panningX;
    surface->panningZ = panningZ;
}

// Writes sector i and its walls from its record, then builds and counts it.
void MAPFile_SectorApply(const MapFileLevel* level, int32_t i) {
    const MapFileSector* s = &level->sectors[i];
    Sector* sector = Sector_PointerGet(i);
    sector->firstWall = s->firstWall;
    sector->numWalls = s->numWalls;
    MAPFile_WallsApply(level, s);
    MAPFile_SurfaceApply(&sector->floor, s->floorZ, static_cast<uint32_t>(static_cast<int32_t>(s->floorStat)),
                         s->floorSlope, s->floorTile, s->floorPalette, s->floorShade, s->floorPanningX,
                         s->floorPanningY);
    MAPFile_SurfaceApply(&sector->ceiling, s->ceilingZ, static_cast<uint32_t>(static_cast<int32_t>(s->ceilingStat)),
                         s->ceilingSlope, s->ceilingTile, s->ceilingPalette, s->ceilingShade, s->ceilingPanningX,
                         s->ceilingPanningY);
    MAPFile_TextureAsk(sector->floor.texture, 0);
    MAPFile_TextureAsk(sector->ceiling.texture, 0);
    MAPFile_TextureAsk(sector->floor.texture, sector->floor.palette);
    MAPFile_TextureAsk(sector->ceiling.texture, sector->ceiling.palette);
    sector->visibility = s->visibility;
    sector->fillerFile = s->filler;
    sector->loTag = s->loTag;
    sector->hiTag = s->hiTag;
    sector->extra = s->extra;
    // The sector's own geometry; its walls are built once all sectors exist.
    Sector_OwnGeometryBuild(i);
    Sector_NumSectorsSet(i + 1);
}

// Inserts one sprite from its record into `sector`, fills the record and builds its quad once.
// The lists were just reset, so sprites inserted in file order take slots 0, 1, 2, ...
void MAPFile_SpriteApply(const MapFileSprite* p, int sector) {
    const int sprite = Sprite_Insert(sector, p->status);
    if (sprite >= 0) {
        Sprite* r = Sprite_PointerGet(sprite);
        // Negated as a double: the file's z may be the one int32 value without a negative.
        r->pos = {p->x / MAP_UNITS_HORIZONTAL, -static_cast<double>(p->z) / MAP_UNITS_VERTICAL,
                  p->y / MAP_UNITS_HORIZONTAL};
        r->repeatX = p->repeatX;
        r->repeatY = p->repeatY;
        r->offsetX = static_cast<uint8_t>(p->offsetX);
        r->offsetY = static_cast<uint8_t>(p->offsetY);
        const uint32_t stat = static_cast<uint32_t>(static_cast<int32_t>(p->stat));
        r->flags = stat & ~SPRITE_ORIENT_MASK;
        r->texture = p->tile;
        MAPFile_TextureAsk(r->texture, 0);
        r->palette = p->palette;
        MAPFile_TextureAsk(r->texture, r->palette);
        r->shade = p->shade;
        // Both orientation bits set is not a kind of its own; such a sprite faces the viewer.
        const uint32_t orientation = (stat & SPRITE_ORIENT_MASK) >> 4;
        r->rotateType = orientation == 1   ? SPRITE_ROTATE_WALL
                        : orientation == 2 ? SPRITE_ROTATE_FLOOR
                                           : SPRITE_ROTATE_FACE;
        r->angle = p->angle * 360.0 / MAP_ANGLE_UNITS;
        r->clipDistance = p->clipDistance >> 2;
        r->statFile = p->stat;
        r->angleFile = p->angle;
        r->clipDistanceFile = p->clipDistance;
        r->fillerFile = p->filler;
        r->status = p->status;
        r->owner = p->owner;
        r->velocityX = p->velocityX;
        r->velocityY = p->velocityY;
        r->velocityZ = p->velocityZ;
        r->loTag = p->loTag;
        r->hiTag = p->hiTag;
        r->extra = p->extra;
        Sprite_Update(sprite);
    }
}

// The sector a sprite is loaded into: the sector its record names, which a sprite keeps where
// it stands (decals outside their room, sprites between rooms are the mapper's); a number that
// is not a sector of the level is repaired by the filing rule, else to sector 0, and named.
int MAPFile_SpriteSector(const MapFileLevel* level, int32_t j) {
    const MapFileSprite* p = &level->sprites[j];
    int sector = p->sector;
    if (level->numSectors > 0 && (sector < 0 || sector >= level->numSectors)) {
        sector = Sprite_SectorFor(-1, p->x / MAP_UNITS_HORIZONTAL, p->y / MAP_UNITS_HORIZONTAL);
        const char* how = "the sector its position lies in or next to";
        if (sector == -1) {
            sector = 0;
            how = "as no sector holds its position or lies next to it";
        }
        MAPFile_WarningAdd(&mapState.warnings,
                           "sprite %d: sector %d is not a sector of this level (it has %d); the sprite is in sector "
                           "%d now, %s",
                           j, p->sector, level->numSectors, sector, how);
    }
    return sector;
}

// Replaces the world with a decoded and checked level.
void MAPFile_LevelApply(const MapFileLevel* level) {
    MAPFile_UnloadMAP();
    std::memset(mapState.texturesAsked, 0, sizeof mapState.texturesAsked);
    // The eye is 40 units above the start sector's raw floor z; the file's start z is used only
    // when there is no start sector (-1), and then as the writer writes it: the eye's height.
    const int hasStart = level->numSectors > 0 && level->startSector >= 0;
    const double floorZ = hasStart ? level->sectors[level->startSector].floorZ : 0.0;
    const double eye = hasStart || level->numSectors == 0 ? START_EYE_HEIGHT - floorZ / MAP_UNITS_VERTICAL
                                                          : -static_cast<double>(level->startZ) / MAP_UNITS_VERTICAL;
    Vector start = {level->startX / MAP_UNITS_HORIZONTAL, eye, level->startY / MAP_UNITS_HORIZONTAL};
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
    // A level without sectors keeps its start sector number, but the camera is in no sector.
    Sector_CurrentSectorSet(level->numSectors > 0 ? level->startSector : -1);
    Sector_StartSectorSet(level->startSector);
    for (int32_t i = 0; i < level->numSectors; ++i) MAPFile_SectorApply(level, i);
    // Without a start sector the camera is in the sector holding the start position, if any.
    if (level->numSectors > 0 && !hasStart) {
        int current = -1;
        MoveColl_SectorUpdate(start.x, start.z, &current);
        Sector_CurrentSectorSet(current);
    }
    // A white wall belongs to the first sector whose range holds it (ranges may overlap); one
    // pass finds that sector for every wall instead of a search of the sector store per wall.
    for (int32_t j = 0; j < MAX_WALLS; ++j) {
        mapState.wallOwner[j] = -1;
        mapState.wallFacing[j] = 0;
    }
    for (int32_t i = 0; i < level->numSectors; ++i) {
        const MapFileSector* s = &level->sectors[i];
        for (int32_t j = s->firstWall; j < s->firstWall + s->numWalls; ++j) {
            if (mapState.wallOwner[j] == -1) mapState.wallOwner[j] = static_cast<int16_t>(i);
        }
    }
    // Every wall once, now that every sector's heights exist: the walls of the sectors' ranges,
    // then walls in no range that a red wall names as its opposite (rebuilt with it by a setter).
    for (int32_t j = 0; j < level->numWalls; ++j) {
        const int32_t opposite = Wall_PointerGet(j)->nextWall;
        if (mapState.wallOwner[j] != -1 && opposite >= 0 && opposite < MAX_WALLS) {
            Wall_Build(j);  // a red wall's sector is read from its opposite wall
            mapState.wallFacing[opposite] = 1;
        } else if (mapState.wallOwner[j] != -1) {
            Wall_Build(j, mapState.wallOwner[j]);
        }
    }
    for (int32_t j = 0; j < level->numWalls; ++j) {
        if (mapState.wallOwner[j] == -1 && mapState.wallFacing[j]) Wall_Build(j);
    }
    Wall_NumWallsSet(level->numWalls);
    for (int32_t j = 0; j < level->numSprites; ++j) {
        MAPFile_SpriteApply(&level->sprites[j], MAPFile_SpriteSector(level, j));
    }
    MapFileHeaderRead* header = &mapState.header;
    header->loaded = 1;
    header->version = level->version;
    header->startZ = level->startZ;
    header->startAngle = level->startAngle;
    header->startDegrees = angle;
    header->startPos = start;
    header->startInLevel = hasStart;
    header->startFloorZ = hasStart ? level->sectors[level->startSector].floorZ : 0;
    Edit_AreaFit();  // the 2D view can reach the whole level
}

// A value in file units cut toward zero and held to the 32-bit field.
int32_t MAPFile_Cut(double scaled) {
    int32_t result = 0;
    if (scaled >= 2147483647.0) {
        result = INT32_MAX;
    } else if (scaled <= -2147483648.0) {
        result = INT32_MIN;
    } else if (scaled == scaled) {  // NaN writes as 0
        result = static_cast<int32_t>(scaled);
    }
    return result;
}

int16_t MAPFile_Low16(int64_t value) { return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF)); }
int8_t MAPFile_Low8(int64_t value) { return static_cast<int8_t>(static_cast<uint8_t>(value & 0xFF)); }

// A value in file units for one that may not be a whole number: the nearest whole number when
// it lies within a hair of one (a degree value times 2048 / 360 seldom comes out whole), else cut
// toward zero.
int32_t MAPFile_Whole(double scaled) {
    constexpr double HAIR = 1e-6;
    const double nearest = std::nearbyint(scaled);
    return MAPFile_Cut(std::fabs(scaled - nearest) < HAIR ? nearest : scaled);
}

// The file fields of one sector side: the file's own height and slope while the rounded fields
// still hold what they give, else the fields converted.
void MAPFile_SurfaceCollect(const SectorSurface* side, int32_t* z, int16_t* slope) {
    *z = -(side->heightFile / MAP_HEIGHT_UNITS) == side->height ? side->heightFile : World_FileHeight(side->height);
    const int32_t slopeGiven = (side->flags & SURFACE_SLOPED) != 0 ? side->slopeFile / MAP_SLOPE_UNITS : 0;
    *slope = slopeGiven == side->slope ? side->slopeFile : World_FileSlope(side->slope);
}

// The orientation bits of a sprite's stat word (0x30): the file's while they give its kind.
uint32_t MAPFile_OrientationBits(const Sprite* p) {
    const uint32_t file = static_cast<uint16_t>(p->statFile) & SPRITE_ORIENT_MASK;
    const SPRITE_ROTATE_TYPE given = file == 0x10u   ? SPRITE_ROTATE_WALL
                                     : file == 0x20u ? SPRITE_ROTATE_FLOOR
                                                     : SPRITE_ROTATE_FACE;
    uint32_t bits = file;
    if (given != p->rotateType) {
        bits = p->rotateType == SPRITE_ROTATE_WALL ? 0x10u : p->rotateType == SPRITE_ROTATE_FLOOR ? 0x20u : 0u;
    }
    return bits;
}

// Converts the world into file units for writing. Every value the library rounds or narrows is
// written as the file had it while the library's value is the one it gave, so a level saved
// without an edit is written back byte for byte.
void MAPFile_LevelCollect(MapFileLevel* level) {
    const MapFileHeaderRead* header = &mapState.header;
    level->version = header->loaded ? header->version : MAPFILE_VERSION;
    Vector start;
    Position_StartPosGet(&start);
    level->startX = MAPFile_Cut(start.x * MAP_UNITS_HORIZONTAL);
    level->startY = MAPFile_Cut(start.z * MAP_UNITS_HORIZONTAL);
    level->startZ = MAPFile_Cut(-start.y * MAP_UNITS_VERTICAL);  // kept for a level without a start sector
    const double startDegrees = Position_StartAngleGet();
    if (header->loaded && startDegrees == header->startDegrees) {
        level->startAngle = header->startAngle;
    } else {
        double angle = startDegrees - 90.0;
        if (angle < 0.0) angle += 360.0;
        level->startAngle = MAPFile_Low16(MAPFile_Whole(angle * MAP_ANGLE_UNITS / 360.0));
    }
    level->startSector = MAPFile_Low16(Sector_StartSectorGet());

    level->numSectors = Sector_NumSectorsGet();
    for (int32_t i = 0; i < level->numSectors; ++i) {
        const Sector* s = Sector_PointerGet(i);
        MapFileSector* r = &level->sectors[i];
        r->firstWall = MAPFile_Low16(s->firstWall);
        r->numWalls = MAPFile_Low16(s->numWalls);
        MAPFile_SurfaceCollect(&s->ceiling, &r->ceilingZ, &r->ceilingSlope);
        MAPFile_SurfaceCollect(&s->floor, &r->floorZ, &r->floorSlope);
        r->ceilingStat = MAPFile_Low16(s->ceiling.flags);
        r->floorStat = MAPFile_Low16(s->floor.flags);
        r->ceilingTile = MAPFile_Low16(s->ceiling.texture);
        r->ceilingShade = MAPFile_Low8(s->ceiling.shade);
        r->ceilingPalette = MAPFile_Low8(s->ceiling.palette);
        r->ceilingPanningX = s->ceiling.panningX;
        r->ceilingPanningY = s->ceiling.panningZ;
        r->floorTile = MAPFile_Low16(s->floor.texture);
        r->floorShade = MAPFile_Low8(s->floor.shade);
        r->floorPalette = MAPFile_Low8(s->floor.palette);
        r->floorPanningX = s->floor.panningX;
        r->floorPanningY = s->floor.panningZ;
        r->visibility = MAPFile_Low8(s->visibility);
        r->filler = s->fillerFile;
        r->loTag = MAPFile_Low16(s->loTag);
        r->hiTag = MAPFile_Low16(s->hiTag);
        r->extra = MAPFile_Low16(s->extra);
    }
    // The start height: as read while the start position and the start sector's floor are as
    // loaded (a deletion below it may renumber the start sector); otherwise the height the loader
    // gives back, 40 units above the start sector's floor as written (so a level whose start floor
    // was edited saves, loads and saves again to the same bytes).
    const int32_t startSector = Sector_StartSectorGet();
    const int startInLevel = startSector >= 0 && startSector < level->numSectors;
    const int startAsLoaded = header->loaded && startInLevel == header->startInLevel && start.x == header->startPos.x &&
                              start.y == header->startPos.y && start.z == header->startPos.z &&
                              (!startInLevel || level->sectors[startSector].floorZ == header->startFloorZ);
    if (startAsLoaded) {
        level->startZ = header->startZ;
    } else if (level->numSectors == 0) {
        level->startZ = MAPFile_Cut(-START_EYE_HEIGHT * MAP_UNITS_VERTICAL);
    } else if (startInLevel) {
        level->startZ = MAPFile_Cut(level->sectors[startSector].floorZ - START_EYE_HEIGHT * MAP_UNITS_VERTICAL);
    }

    level->numWalls = Wall_NumWallsGet();
    for (int32_t i = 0; i < level->numWalls; ++i) {
        const Wall* w = Wall_PointerGet(i);
        MapFileWall* r = &level->walls[i];
        r->x = MAPFile_Cut(w->pointX * MAP_UNITS_HORIZONTAL);
        r->y = MAPFile_Cut(w->pointZ * MAP_UNITS_HORIZONTAL);
        r->nextPoint = MAPFile_Low16(w->nextPoint);
        r->nextWall = MAPFile_Low16(w->nextWall);
        r->nextSector = MAPFile_Low16(w->nextSector);
        r->stat = MAPFile_Low16(w->flags);
        r->tile = MAPFile_Low16(w->textureTop);
        const int32_t maskGiven = w->maskTileFile == -1 ? 0 : w->maskTileFile;
        r->maskTile = MAPFile_Low16(maskGiven == w->textureMask ? w->maskTileFile : w->textureMask);
        r->shade = MAPFile_Low8(w->shade);
        r->palette = MAPFile_Low8(w->paletteTop);
        r->repeatX = w->repeatX;
        r->repeatY = w->repeatY;
        r->panningX = w->panningX;
        r->panningY = w->panningY;
        r->loTag = MAPFile_Low16(w->loTag);
        r->hiTag = MAPFile_Low16(w->hiTag);
        r->extra = MAPFile_Low16(w->extra);
    }

    // Every slot in use, in index order; a free slot has sector MAX_SECTORS.
    level->numSprites = 0;
    for (int32_t i = 0; i < MAX_SPRITES; ++i) {
        const Sprite* p = Sprite_PointerGet(i);
        if (p->sector != MAX_SECTORS) {
            MapFileSprite* r = &level->sprites[level->numSprites++];
            r->x = MAPFile_Cut(p->pos.x * MAP_UNITS_HORIZONTAL);
            r->y = MAPFile_Cut(p->pos.z * MAP_UNITS_HORIZONTAL);
            r->z = MAPFile_Cut(-p->pos.y * MAP_UNITS_VERTICAL);
            r->stat = MAPFile_Low16((p->flags & ~SPRITE_ORIENT_MASK) | MAPFile_OrientationBits(p));
            r->tile = MAPFile_Low16(p->texture);
            r->shade = MAPFile_Low8(p->shade);
            r->palette = MAPFile_Low8(p->palette);
            r->clipDistance = (p->clipDistanceFile >> 2) == p->clipDistance
                                  ? p->clipDistanceFile
                                  : MAPFile_Low8(static_cast<int64_t>(p->clipDistance) * 4);
            r->filler = p->fillerFile;
            r->repeatX = p->repeatX;
            r->repeatY = p->repeatY;
            r->offsetX = static_cast<int8_t>(p->offsetX);
            r->offsetY = static_cast<int8_t>(p->offsetY);
            r->sector = MAPFile_Low16(p->sector);
            r->status = MAPFile_Low16(p->status);
            r->angle = p->angleFile * 360.0 / MAP_ANGLE_UNITS == p->angle
                           ? p->angleFile
                           : MAPFile_Low16(MAPFile_Whole(p->angle * MAP_ANGLE_UNITS / 360.0));
            r->owner = MAPFile_Low16(p->owner);
            r->velocityX = MAPFile_Low16(p->velocityX);
            r->velocityY = MAPFile_Low16(p->velocityY);
            r->velocityZ = MAPFile_Low16(p->velocityZ);
            r->loTag = MAPFile_Low16(p->loTag);
            r->hiTag = MAPFile_Low16(p->hiTag);
            r->extra = MAPFile_Low16(p->extra);
        }
    }
}

// Writes data through a temporary file renamed over the target (filereplace.h: a symbolic link
// is saved through). 1 on success; 0 with the reason set and the target untouched.
int MAPFile_FileReplace(const char* target, const unsigned char* data, size_t size) {
    int ok = 0;
    if (std::strlen(target) >= MAP_PATH_SIZE) {
        MAPFile_ErrorSet("the file name is longer than %zu bytes", MAP_PATH_SIZE - 1);
    } else {
        ok = FileReplace_Write(target, FILE_REPLACE_TAG_SAVE, data, size, mapState.error, sizeof mapState.error);
    }
    return ok;
}

}  // namespace

int MAPFile_LoadMAP(const char* name) {
    int ok = 0;
    size_t size = 0;
    mapState.error[0] = '\0';
    mapState.warnings.text[0] = '\0';
    mapState.warnings.length = 0;
    mapState.warnings.unlisted = 0;
    if (name == nullptr || name[0] == '\0') {
        MAPFile_ErrorSet("no file name given");
    } else if (!MAPFile_BytesRead(name, &size)) {
        // Something of that name on disk that is not read as a level says what it is.
        struct stat info;
        if (stat(name, &info) == 0 && !S_ISREG(info.st_mode)) {
            MAPFile_ErrorSet("%s is not a regular file", name);
        } else if (stat(name, &info) == 0 && access(name, R_OK) != 0) {
            MAPFile_ErrorSet("cannot read %s: %s", name, std::strerror(errno));
        } else {
            MAPFile_ErrorSet("%s was found neither on disk nor in the archive", name);
        }
    } else if (MAPFile_LevelDecode(mapState.bytes, size, &mapState.level, mapState.error, sizeof(mapState.error),
                                   &mapState.warnings)) {
        MAPFile_LevelApply(&mapState.level);
        MAPFile_WarningsFinish(&mapState.warnings);
        ok = 1;
    }
    return ok;
}

int MAPFile_SaveMAP(const char* name) {
    int ok = 0;
    mapState.error[0] = '\0';
    if (name == nullptr || name[0] == '\0') {
        MAPFile_ErrorSet("no file name given");
    } else {
        MAPFile_LevelCollect(&mapState.level);
        size_t size = MAPFile_LevelEncode(&mapState.level, mapState.bytes, sizeof(mapState.bytes));
        if (size == 0) {
            MAPFile_ErrorSet("the level does not fit the file layout");
        } else {
            ok = MAPFile_FileReplace(name, mapState.bytes, size);
        }
    }
    return ok;
}

void MAPFile_UnloadMAP() {
    World_Reset();
    mapState.header.loaded = 0;
    Edit_AreaFit();
}

const char* MAPFile_ErrorGet() { return mapState.error; }

const char* MAPFile_WarningsGet() { return mapState.warnings.text; }
