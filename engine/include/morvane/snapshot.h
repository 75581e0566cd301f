// Snapshot_ family: a copy of everything a level holds (counts, the own fields of every sector,
// wall and sprite record, the sprite lists, the start position), without the geometry derived
// from it, and the restore that puts the world back record for record.
// The records are plain and packed into 8-byte units with no padding, so a snapshot can be
// compared and stored unit by unit (see SNAPSHOT_UNIT_BYTES); every field lies inside one unit.
#pragma once

#include <cstdint>

#include "morvane/export.h"
#include "morvane/types.h"

constexpr int SNAPSHOT_UNIT_BYTES = 8;  // size of the units the records are packed into

// The own fields of a sector; planes and prims are rebuilt on restore.
struct SnapshotSector {
    int32_t numWalls;
    int32_t firstWall;
    int32_t floorHeight;
    int32_t ceilingHeight;
    int32_t floorSlope;
    int32_t ceilingSlope;
    uint32_t floorFlags;
    uint32_t ceilingFlags;
    int32_t floorShade;
    int32_t ceilingShade;
    float floorFogStart;
    float floorFogEnd;
    float ceilingFogStart;
    float ceilingFogEnd;
    int32_t floorTexture;
    int32_t ceilingTexture;
    int32_t floorPalette;
    int32_t ceilingPalette;
    uint8_t floorPanningX;
    uint8_t floorPanningZ;
    uint8_t ceilingPanningX;
    uint8_t ceilingPanningZ;
    int32_t visibility;
    int32_t loTag;
    int32_t hiTag;
    int32_t extra;
    int16_t floorSlopeFile;     // the level file's own values the record keeps (types.h)
    int16_t ceilingSlopeFile;
    int32_t floorHeightFile;
    int32_t ceilingHeightFile;
    uint8_t fillerFile;
    uint8_t reservedBytes[3];   // always 0
    int32_t reserved;           // always 0
};

// The own fields of a wall; floorPoint and ceilingPoint follow pointX and pointZ, their heights,
// the quads and the plane are rebuilt on restore.
struct SnapshotWall {
    double pointX;
    double pointZ;
    int32_t nextPoint;
    int32_t nextWall;
    int32_t nextSector;
    uint32_t flags;
    uint8_t repeatX;
    uint8_t repeatY;
    uint8_t panningX;
    uint8_t panningY;
    int32_t shade;
    float fogStart;
    float fogEnd;
    int32_t textureTop;
    int32_t paletteTop;
    int32_t textureBottom;
    int32_t paletteBottom;
    int32_t textureMask;
    int32_t loTag;
    int32_t hiTag;
    int32_t extra;
    int32_t maskTileFile;  // the level file's mask tile (types.h)
    int32_t reserved;      // always 0
};

// The own fields of a sprite slot, in use or free, with its links in both kinds of sprite list;
// the quad, plane and texture coordinates are rebuilt on restore.
struct SnapshotSprite {
    Vector pos;
    double angle;
    int32_t rotateType;  // SPRITE_ROTATE_TYPE
    int32_t sector;      // MAX_SECTORS for a free slot
    int32_t status;      // MAX_STATUS for a free slot
    uint32_t flags;
    uint8_t repeatX;
    uint8_t repeatY;
    uint8_t offsetX;
    uint8_t offsetY;
    int32_t shade;
    int32_t texture;
    int32_t palette;
    int32_t clipDistance;
    int32_t owner;
    int32_t velocityX;
    int32_t velocityY;
    int32_t velocityZ;
    int32_t loTag;
    int32_t hiTag;
    int32_t extra;
    int32_t nextSector;  // next sprite of the same sector list (or free list), -1 at the end
    int32_t prevSector;  // previous sprite of the same sector list
    int32_t nextStatus;  // next sprite of the same status list (or free list)
    int32_t prevStatus;  // previous sprite of the same status list
    int16_t statFile;    // the level file's own values the record keeps (types.h)
    int16_t angleFile;
    int8_t clipDistanceFile;
    uint8_t fillerFile;
    uint8_t reserved[2];  // always 0
};

// The whole world. Sector and wall records beyond their counts are not part of the level and
// hold zeros; all sprite slots are kept, free ones too, since an insertion keeps a slot's fields.
struct WorldSnapshot {
    int32_t numSectors;
    int32_t numWalls;
    int32_t numSprites;
    int32_t currentSector;  // the camera's sector
    int32_t startSector;
    int32_t reserved;       // always 0
    Vector startPos;        // the level's start position (world units)
    double startAngle;      // the level's start heading (degrees)
    int32_t sectorHeads[MAX_SECTORS + 1];  // first sprite of each sector list; the last entry is the free list
    int32_t statusHeads[MAX_STATUS + 1];   // first sprite of each status list; the last entry is the free list
    SnapshotSector sectors[MAX_SECTORS];
    SnapshotWall walls[MAX_WALLS];
    SnapshotSprite sprites[MAX_SPRITES];
};

static_assert(sizeof(SnapshotSector) == 112 && sizeof(SnapshotWall) == 88 && sizeof(SnapshotSprite) == 120,
              "snapshot records are packed into whole units");
static_assert(offsetof(WorldSnapshot, sectors) % SNAPSHOT_UNIT_BYTES == 0 &&
                  sizeof(WorldSnapshot) ==
                      offsetof(WorldSnapshot, sectors) + sizeof(SnapshotSector) * MAX_SECTORS +
                          sizeof(SnapshotWall) * MAX_WALLS + sizeof(SnapshotSprite) * MAX_SPRITES,
              "a snapshot is whole units with no padding");

// ---- Actions ----
// Copies the world into *out (about 1.7 MB; callers keep it on the heap).
MORVANE_API void Snapshot_Take(WorldSnapshot* out);
// Puts the world back as *snapshot holds it: only records that differ are written, and geometry
// is rebuilt only for them (a sector whose record or any of whose walls changed, the walls facing
// it, a changed sprite), with the textures of changed tiles created. Sector and wall slots a
// lowered count leaves out are emptied (prims released, record zeroed). The camera and the edit
// view are not touched. 1 when done; 0 when a count or a sprite link lies outside its store,
// with the world unchanged. NOTE: needs the OpenGL context and the tessellator, as the setters do.
MORVANE_API int Snapshot_Restore(const WorldSnapshot* snapshot);
