// Level file records in file units, decoding with every check that keeps the loader inside
// the stores, and encoding. No world access here: the loader and the writer convert.
#pragma once

#include <cstddef>
#include <cstdint>

#include "morvane/types.h"

constexpr int32_t MAPFILE_VERSION = 7;          // version written; any version is read as this layout
constexpr size_t MAPFILE_HEADER_BYTES = 20;     // version .. start sector
constexpr size_t MAPFILE_SECTOR_BYTES = 40;
constexpr size_t MAPFILE_WALL_BYTES = 32;
constexpr size_t MAPFILE_SPRITE_BYTES = 44;
// Largest file whose counts fit the stores; bytes beyond what the counts need are ignored.
constexpr size_t MAPFILE_MAX_BYTES = MAPFILE_HEADER_BYTES + 2 + MAPFILE_SECTOR_BYTES * MAX_SECTORS + 2 +
                                 MAPFILE_WALL_BYTES * MAX_WALLS + 2 + MAPFILE_SPRITE_BYTES * MAX_SPRITES;
constexpr size_t MAPFILE_REASON_SIZE = 256;     // room for one refusal or failure text

// Field widths and signedness as in the file.
struct MapFileSector {
    int16_t firstWall;
    int16_t numWalls;
    int32_t ceilingZ;        // grows downward, 256 to a world unit
    int32_t floorZ;
    int16_t ceilingStat;
    int16_t floorStat;
    int16_t ceilingTile;
    int16_t ceilingSlope;    // 16 to a library slope step
    int8_t ceilingShade;
    int8_t ceilingPalette;
    uint8_t ceilingPanningX;
    uint8_t ceilingPanningY;
    int16_t floorTile;
    int16_t floorSlope;
    int8_t floorShade;
    int8_t floorPalette;
    uint8_t floorPanningX;
    uint8_t floorPanningY;
    int8_t visibility;
    uint8_t filler;          // not interpreted; kept and written back
    int16_t loTag;
    int16_t hiTag;
    int16_t extra;
};

struct MapFileWall {
    int32_t x;               // 16 to a world unit
    int32_t y;               // the second horizontal axis (library z)
    int16_t nextPoint;
    int16_t nextWall;
    int16_t nextSector;
    int16_t stat;
    int16_t tile;
    int16_t maskTile;
    int8_t shade;
    int8_t palette;
    uint8_t repeatX;
    uint8_t repeatY;
    uint8_t panningX;
    uint8_t panningY;
    int16_t loTag;
    int16_t hiTag;
    int16_t extra;
};

struct MapFileSprite {
    int32_t x;
    int32_t y;               // library z
    int32_t z;               // height, grows downward, 256 to a world unit
    int16_t stat;            // flag bits; bits 4 and 5 give the orientation
    int16_t tile;
    int8_t shade;
    int8_t palette;
    int8_t clipDistance;     // 4 to a world unit
    uint8_t filler;          // not interpreted; kept and written back
    uint8_t repeatX;
    uint8_t repeatY;
    int8_t offsetX;
    int8_t offsetY;
    int16_t sector;
    int16_t status;
    int16_t angle;           // 2048 to a full turn
    int16_t owner;
    int16_t velocityX;
    int16_t velocityY;
    int16_t velocityZ;
    int16_t loTag;
    int16_t hiTag;
    int16_t extra;
};

// A whole level in file units. Counts are kept as read (0 .. the store capacities once decoded).
struct MapFileLevel {
    int32_t version;
    int32_t startX;
    int32_t startY;
    int32_t startZ;          // kept for writing; the loader places the camera from the start sector's floor
    int16_t startAngle;
    int16_t startSector;
    int32_t numSectors;
    int32_t numWalls;
    int32_t numSprites;
    MapFileSector sectors[MAX_SECTORS];
    MapFileWall walls[MAX_WALLS];
    MapFileSprite sprites[MAX_SPRITES];
};

constexpr size_t MAPFILE_WARNINGS_SIZE = 16384;  // room for the repair lines of one load

// What the decoder repaired, one line per repair ("" when nothing was). Lines past the room
// are counted, and a last line says how many were left out.
struct MapFileWarnings {
    char text[MAPFILE_WARNINGS_SIZE];
    size_t length;
    int unlisted;
};

// Adds one repair line to the warnings; past their room the line is only counted.
__attribute__((format(printf, 2, 3))) void MAPFile_WarningAdd(MapFileWarnings* warnings, const char* format, ...);
// Ends the warnings of a load: a last line counts the repairs that found no room.
void MAPFile_WarningsFinish(MapFileWarnings* warnings);

// Decodes and checks a whole file. 1 when the level is safe to apply; 0 with the reason in
// `reason` (NUL-terminated, cut to reasonSize) when the counts need more bytes than there
// are, a count is negative or beyond its store, or an index would leave the stores.
// Two inconsistencies that cannot make the loader leave its stores are repaired in `level`
// instead, each named in `warnings` (when given): a wall of a sector whose next wall and next
// sector are not both set or both -1 becomes one-sided, and a start sector that is not a
// sector of a level with sectors (nor -1, no start sector) becomes the first sector holding the
// start position, else 0.
// Sprites naming a sector that is not one of a level with sectors are accepted: the loader
// files them by the filing rule. The warnings are left for MAPFile_WarningsFinish.
int MAPFile_LevelDecode(const unsigned char* data, size_t size, MapFileLevel* level, char* reason,
                        size_t reasonSize, MapFileWarnings* warnings = nullptr);
// Encodes the level in file layout into out; the number of bytes written, or 0 when the
// counts are out of range or out has less than the level needs.
size_t MAPFile_LevelEncode(const MapFileLevel* level, unsigned char* out, size_t capacity);
