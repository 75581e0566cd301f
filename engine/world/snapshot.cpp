// Snapshot_ family: the world's own fields copied out and put back. A restore compares every
// record with the one in the store and writes only those that differ, so the geometry rebuilt
// afterwards is that of the changed records alone.
#include "morvane/snapshot.h"

#include <cstring>

#include "geometry/geometry.h"
#include "morvane/artfile.h"
#include "morvane/position.h"
#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/wall.h"
#include "world/world.h"

namespace {

constexpr int FREE_LIST = MAX_SECTORS;  // head entry of the free lists
static_assert(MAX_SECTORS == MAX_STATUS, "one free-list entry serves both kinds of list");

struct SnapshotState {
    unsigned char wallChanged[MAX_WALLS];     // restore: the wall's own fields were written
    unsigned char wallShifted[MAX_WALLS];     // restore: of the wall's own fields only its point changed
    double shiftX[MAX_WALLS];                 // restore: by how much (world units), for a shifted wall
    double shiftZ[MAX_WALLS];
    unsigned char sectorWritten[MAX_SECTORS]; // restore: the sector's own fields were written
    unsigned char sectorShifted[MAX_SECTORS]; // restore: the whole sector moved by one offset, its geometry is shifted
    unsigned char sectorDirty[MAX_SECTORS];   // restore: the sector's geometry is rebuilt
    unsigned char wallBuild[MAX_WALLS];       // restore: the wall's sections are rebuilt
    int wallOwner[MAX_WALLS];                 // restore: first sector whose range holds the wall, or -1
};

SnapshotState snap;

bool InStore(int index, int capacity) { return index >= 0 && index < capacity; }
bool IsLink(int sprite) { return sprite >= -1 && sprite < MAX_SPRITES; }

void SectorFieldsGet(const Sector* r, SnapshotSector* out) {
    out->numWalls = r->numWalls;
    out->firstWall = r->firstWall;
    out->floorHeight = r->floor.height;
    out->ceilingHeight = r->ceiling.height;
    out->floorSlope = r->floor.slope;
    out->ceilingSlope = r->ceiling.slope;
    out->floorFlags = r->floor.flags;
    out->ceilingFlags = r->ceiling.flags;
    out->floorShade = r->floor.shade;
    out->ceilingShade = r->ceiling.shade;
    out->floorFogStart = r->floor.fogStart;
    out->floorFogEnd = r->floor.fogEnd;
    out->ceilingFogStart = r->ceiling.fogStart;
    out->ceilingFogEnd = r->ceiling.fogEnd;
    out->floorTexture = r->floor.texture;
    out->ceilingTexture = r->ceiling.texture;
    out->floorPalette = r->floor.palette;
    out->ceilingPalette = r->ceiling.palette;
    out->floorPanningX = r->floor.panningX;
    out->floorPanningZ = r->floor.panningZ;
    out->ceilingPanningX = r->ceiling.panningX;
    out->ceilingPanningZ = r->ceiling.panningZ;
    out->visibility = r->visibility;
    out->loTag = r->loTag;
    out->hiTag = r->hiTag;
    out->extra = r->extra;
    out->floorSlopeFile = r->floor.slopeFile;
    out->ceilingSlopeFile = r->ceiling.slopeFile;
    out->floorHeightFile = r->floor.heightFile;
    out->ceilingHeightFile = r->ceiling.heightFile;
    out->fillerFile = r->fillerFile;
    std::memset(out->reservedBytes, 0, sizeof out->reservedBytes);
    out->reserved = 0;
}

// Textures are made for tiles and palettes that changed (all of them in a slot newly counted).
void SectorFieldsSet(Sector* r, const SnapshotSector* in, bool texturesNew) {
    const bool floor = texturesNew || r->floor.texture != in->floorTexture || r->floor.palette != in->floorPalette;
    const bool ceiling =
        texturesNew || r->ceiling.texture != in->ceilingTexture || r->ceiling.palette != in->ceilingPalette;
    r->numWalls = in->numWalls;
    r->firstWall = in->firstWall;
    r->floor.height = in->floorHeight;
    r->ceiling.height = in->ceilingHeight;
    r->floor.slope = in->floorSlope;
    r->ceiling.slope = in->ceilingSlope;
    r->floor.flags = in->floorFlags;
    r->ceiling.flags = in->ceilingFlags;
    r->floor.shade = in->floorShade;
    r->ceiling.shade = in->ceilingShade;
    r->floor.fogStart = in->floorFogStart;
    r->floor.fogEnd = in->floorFogEnd;
    r->ceiling.fogStart = in->ceilingFogStart;
    r->ceiling.fogEnd = in->ceilingFogEnd;
    r->floor.texture = in->floorTexture;
    r->ceiling.texture = in->ceilingTexture;
    r->floor.palette = in->floorPalette;
    r->ceiling.palette = in->ceilingPalette;
    r->floor.panningX = in->floorPanningX;
    r->floor.panningZ = in->floorPanningZ;
    r->ceiling.panningX = in->ceilingPanningX;
    r->ceiling.panningZ = in->ceilingPanningZ;
    r->visibility = in->visibility;
    r->loTag = in->loTag;
    r->hiTag = in->hiTag;
    r->extra = in->extra;
    r->floor.slopeFile = in->floorSlopeFile;
    r->ceiling.slopeFile = in->ceilingSlopeFile;
    r->floor.heightFile = in->floorHeightFile;
    r->ceiling.heightFile = in->ceilingHeightFile;
    r->fillerFile = in->fillerFile;
    if (floor) {
        ARTFile_TextureCreate(r->floor.texture, 0);
        ARTFile_TextureCreate(r->floor.texture, r->floor.palette);
    }
    if (ceiling) {
        ARTFile_TextureCreate(r->ceiling.texture, 0);
        ARTFile_TextureCreate(r->ceiling.texture, r->ceiling.palette);
    }
}

void WallFieldsGet(const Wall* r, SnapshotWall* out) {
    out->pointX = r->pointX;
    out->pointZ = r->pointZ;
    out->nextPoint = r->nextPoint;
    out->nextWall = r->nextWall;
    out->nextSector = r->nextSector;
    out->flags = r->flags;
    out->repeatX = r->repeatX;
    out->repeatY = r->repeatY;
    out->panningX = r->panningX;
    out->panningY = r->panningY;
    out->shade = r->shade;
    out->fogStart = r->fogStart;
    out->fogEnd = r->fogEnd;
    out->textureTop = r->textureTop;
    out->paletteTop = r->paletteTop;
    out->textureBottom = r->textureBottom;
    out->paletteBottom = r->paletteBottom;
    out->textureMask = r->textureMask;
    out->loTag = r->loTag;
    out->hiTag = r->hiTag;
    out->extra = r->extra;
    out->maskTileFile = r->maskTileFile;
    out->reserved = 0;
}

// The point is copied into floorPoint and ceilingPoint as the point setters do. The derived
// fields start from zero, as a load leaves them, so parts the wall's kind never builds (a white
// wall's middle and lower quads) hold nothing of the wall that held the slot before; the rebuild
// of its sector fills in the rest. Textures are made for tiles and palettes that changed.
void WallFieldsSet(Wall* r, const SnapshotWall* in, bool texturesNew) {
    const bool top = texturesNew || r->textureTop != in->textureTop || r->paletteTop != in->paletteTop;
    const bool bottom = texturesNew || r->textureBottom != in->textureBottom || r->paletteBottom != in->paletteBottom;
    const bool mask = texturesNew || r->textureMask != in->textureMask;
    r->pointX = in->pointX;
    r->pointZ = in->pointZ;
    r->floorPoint = Vector{in->pointX, 0.0, in->pointZ};
    r->ceilingPoint = Vector{in->pointX, 0.0, in->pointZ};
    r->upperQuad = WallQuad{};
    r->middleQuad = WallQuad{};
    r->lowerQuad = WallQuad{};
    r->plane = Plane{};
    r->nextPoint = in->nextPoint;
    r->nextWall = in->nextWall;
    r->nextSector = in->nextSector;
    r->flags = in->flags;
    r->repeatX = in->repeatX;
    r->repeatY = in->repeatY;
    r->panningX = in->panningX;
    r->panningY = in->panningY;
    r->shade = in->shade;
    r->fogStart = in->fogStart;
    r->fogEnd = in->fogEnd;
    r->textureTop = in->textureTop;
    r->paletteTop = in->paletteTop;
    r->textureBottom = in->textureBottom;
    r->paletteBottom = in->paletteBottom;
    r->textureMask = in->textureMask;
    r->loTag = in->loTag;
    r->hiTag = in->hiTag;
    r->extra = in->extra;
    r->maskTileFile = in->maskTileFile;
    if (top) {
        ARTFile_TextureCreate(r->textureTop, 0);
        ARTFile_TextureCreate(r->textureTop, r->paletteTop);
    }
    if (bottom) {
        ARTFile_TextureCreate(r->textureBottom, 0);
        ARTFile_TextureCreate(r->textureBottom, r->paletteBottom);
    }
    if (mask) ARTFile_TextureCreate(r->textureMask, 0);
}

void SpriteFieldsGet(int sprite, SnapshotSprite* out) {
    const Sprite* r = Sprite_PointerGet(sprite);
    out->pos = r->pos;
    out->angle = r->angle;
    out->rotateType = r->rotateType;
    out->sector = r->sector;
    out->status = r->status;
    out->flags = r->flags;
    out->repeatX = r->repeatX;
    out->repeatY = r->repeatY;
    out->offsetX = r->offsetX;
    out->offsetY = r->offsetY;
    out->shade = r->shade;
    out->texture = r->texture;
    out->palette = r->palette;
    out->clipDistance = r->clipDistance;
    out->owner = r->owner;
    out->velocityX = r->velocityX;
    out->velocityY = r->velocityY;
    out->velocityZ = r->velocityZ;
    out->loTag = r->loTag;
    out->hiTag = r->hiTag;
    out->extra = r->extra;
    SpriteListLinks links;
    Sprite_ListLinksGet(sprite, &links);
    out->nextSector = links.nextSector;
    out->prevSector = links.prevSector;
    out->nextStatus = links.nextStatus;
    out->prevStatus = links.prevStatus;
    out->statFile = r->statFile;
    out->angleFile = r->angleFile;
    out->clipDistanceFile = r->clipDistanceFile;
    out->fillerFile = r->fillerFile;
    out->reserved[0] = 0;
    out->reserved[1] = 0;
}

// What the quad and its texture coordinates are built from.
bool SpriteShapeSame(const SnapshotSprite* a, const SnapshotSprite* b) {
    return std::memcmp(&a->pos, &b->pos, sizeof(a->pos)) == 0 &&
           std::memcmp(&a->angle, &b->angle, sizeof(a->angle)) == 0 && a->rotateType == b->rotateType && a->flags == b->flags && a->repeatX == b->repeatX &&
           a->repeatY == b->repeatY && a->offsetX == b->offsetX && a->offsetY == b->offsetY && a->texture == b->texture;
}

// The quad is rebuilt only when what it is built from changed; a sprite that only moved to
// another list (its sector renumbered by a sector deletion) keeps it.
void SpriteFieldsSet(int sprite, const SnapshotSprite* in, const SnapshotSprite* current) {
    Sprite* r = Sprite_PointerGet(sprite);
    r->pos = in->pos;
    r->angle = in->angle;
    r->rotateType = static_cast<SPRITE_ROTATE_TYPE>(in->rotateType);
    r->sector = in->sector;
    r->status = in->status;
    r->flags = in->flags;
    r->repeatX = in->repeatX;
    r->repeatY = in->repeatY;
    r->offsetX = in->offsetX;
    r->offsetY = in->offsetY;
    r->shade = in->shade;
    r->texture = in->texture;
    r->palette = in->palette;
    r->clipDistance = in->clipDistance;
    r->owner = in->owner;
    r->velocityX = in->velocityX;
    r->velocityY = in->velocityY;
    r->velocityZ = in->velocityZ;
    r->loTag = in->loTag;
    r->hiTag = in->hiTag;
    r->extra = in->extra;
    r->statFile = in->statFile;
    r->angleFile = in->angleFile;
    r->clipDistanceFile = in->clipDistanceFile;
    r->fillerFile = in->fillerFile;
    const SpriteListLinks links = {in->nextSector, in->prevSector, in->nextStatus, in->prevStatus};
    Sprite_ListLinksSet(sprite, &links);
    if (in->texture != current->texture || in->palette != current->palette) {
        ARTFile_TextureCreate(r->texture, 0);
        ARTFile_TextureCreate(r->texture, r->palette);
    }
    if (!SpriteShapeSame(in, current)) {
        SnapshotSprite moved = *current;
        moved.pos.x = in->pos.x;
        moved.pos.z = in->pos.z;
        if (SpriteShapeSame(in, &moved)) {
            // Moved along the ground only: the quad is shifted.
            const double dx = in->pos.x - current->pos.x;
            const double dz = in->pos.z - current->pos.z;
            World_SpriteShift(sprite, dx, dz);
        } else {
            Sprite_Update(sprite);
        }
    }
}

// Counts within the stores and every sprite link inside the sprite store, so that no list walk
// after the restore can leave the arrays.
bool SnapshotSound(const WorldSnapshot* s) {
    bool sound = s->numSectors >= 0 && s->numSectors <= MAX_SECTORS && s->numWalls >= 0 &&
                 s->numWalls <= MAX_WALLS && s->numSprites >= 0 && s->numSprites <= MAX_SPRITES;
    for (int i = 0; i <= FREE_LIST && sound; i++) {
        sound = IsLink(s->sectorHeads[i]) && IsLink(s->statusHeads[i]);
    }
    for (int i = 0; i < MAX_SPRITES && sound; i++) {
        const SnapshotSprite* p = &s->sprites[i];
        sound = IsLink(p->nextSector) && IsLink(p->prevSector) && IsLink(p->nextStatus) && IsLink(p->prevStatus);
    }
    return sound;
}

void HeaderRestore(const WorldSnapshot* s) {
    Vector start;
    Position_StartPosGet(&start);
    if (std::memcmp(&start, &s->startPos, sizeof(start)) != 0) {
        Vector pos = s->startPos;
        Position_StartPosSet(&pos);
    }
    const double angle = Position_StartAngleGet();
    if (std::memcmp(&angle, &s->startAngle, sizeof(angle)) != 0) Position_StartAngleSet(s->startAngle);
    Sector_StartSectorSet(s->startSector);
    Sector_CurrentSectorSet(s->currentSector);
}

// Writes the walls that differ. A slot newly counted is written whatever it holds, since its
// derived fields are not those of the record; slots left out by a lowered count are zeroed.
void WallsRestore(const WorldSnapshot* s) {
    const int oldCount = Wall_NumWallsGet();
    const int newCount = s->numWalls;
    const int top = oldCount > newCount ? oldCount : newCount;
    for (int w = 0; w < top; w++) {
        Wall* record = Wall_PointerGet(w);
        if (w < newCount) {
            SnapshotWall current;
            WallFieldsGet(record, &current);
            if (w >= oldCount || std::memcmp(&current, &s->walls[w], sizeof(current)) != 0) {
                // A wall whose point alone moved keeps its built sections until its sector is seen
                // to have moved whole (GeometryRebuild); it gets its new point either way.
                SnapshotWall moved = current;
                moved.pointX = s->walls[w].pointX;
                moved.pointZ = s->walls[w].pointZ;
                if (w < oldCount && std::memcmp(&moved, &s->walls[w], sizeof(moved)) == 0) {
                    snap.wallShifted[w] = 1;
                    snap.shiftX[w] = s->walls[w].pointX - current.pointX;
                    snap.shiftZ[w] = s->walls[w].pointZ - current.pointZ;
                    record->pointX = s->walls[w].pointX;
                    record->pointZ = s->walls[w].pointZ;
                    record->floorPoint.x = record->ceilingPoint.x = record->pointX;
                    record->floorPoint.z = record->ceilingPoint.z = record->pointZ;
                } else {
                    WallFieldsSet(record, &s->walls[w], w >= oldCount);
                }
                snap.wallChanged[w] = 1;
            }
        } else {
            std::memset(static_cast<void*>(record), 0, sizeof(Wall));
        }
    }
    Wall_NumWallsSet(newCount);
}

void SectorsRestore(const WorldSnapshot* s) {
    const int oldCount = Sector_NumSectorsGet();
    const int newCount = s->numSectors;
    const int top = oldCount > newCount ? oldCount : newCount;
    for (int i = 0; i < top; i++) {
        Sector* record = Sector_PointerGet(i);
        if (i < newCount) {
            SnapshotSector current;
            SectorFieldsGet(record, &current);
            if (i >= oldCount || std::memcmp(&current, &s->sectors[i], sizeof(current)) != 0) {
                snap.sectorWritten[i] = 1;
                SectorFieldsSet(record, &s->sectors[i], i >= oldCount);
                snap.sectorDirty[i] = 1;
            }
        } else {
            Sector_PrimsRelease(i);
            std::memset(static_cast<void*>(record), 0, sizeof(Sector));
        }
    }
    Sector_NumSectorsSet(newCount);
}

// A sector is rebuilt when its record or any wall in its range changed: prims, heights and
// texture coordinates first, for every such sector, then each wall whose sections read them once:
// the walls of those sectors, the walls facing them, and walls of other sectors whose partner
// changed or whose far sector was rebuilt.
void GeometryRebuild() {
    const int sectors = Sector_NumSectorsGet();
    const int walls = Wall_NumWallsGet();
    for (int w = 0; w < walls; w++) snap.wallOwner[w] = -1;
    for (int i = 0; i < sectors; i++) {
        const Sector* record = Sector_PointerGet(i);
        const int first = record->firstWall < 0 ? 0 : record->firstWall;
        const int64_t end = static_cast<int64_t>(record->firstWall) + record->numWalls;
        const int last = end > walls ? walls : static_cast<int>(end);
        for (int w = first; w < last; w++) {
            if (snap.wallOwner[w] == -1) snap.wallOwner[w] = i;
            if (snap.wallChanged[w] != 0) snap.sectorDirty[i] = 1;
        }
    }
    // A dirty sector whose own record is as it was and whose every wall only moved by one offset,
    // as did every wall facing them, moved whole: its built geometry is shifted, not built again
    // (putting back a moved group costs no tessellation).
    for (int i = 0; i < sectors; i++) {
        if (snap.sectorDirty[i] != 0 && snap.sectorWritten[i] == 0) {
            const Sector* record = Sector_PointerGet(i);
            const int first = record->firstWall;
            bool whole = record->numWalls > 0 && first >= 0 && static_cast<int64_t>(first) + record->numWalls <= walls &&
                         snap.wallShifted[first] != 0;
            for (int w = first; whole && w < first + record->numWalls; w++) {
                const int partner = Wall_PointerGet(w)->nextWall;
                whole = snap.wallShifted[w] != 0 && snap.wallOwner[w] == i && snap.shiftX[w] == snap.shiftX[first] &&
                        snap.shiftZ[w] == snap.shiftZ[first] &&
                        (!InStore(partner, MAX_WALLS) ||
                         (partner < walls && snap.wallShifted[partner] != 0 && snap.shiftX[partner] == snap.shiftX[first] &&
                          snap.shiftZ[partner] == snap.shiftZ[first]));
            }
            if (whole) {
                snap.sectorShifted[i] = 1;
                snap.sectorDirty[i] = 0;
            }
        }
    }
    // A wall of a shifted sector facing a sector built again is built again with it (below), after
    // the shift, from its points.
    for (int i = 0; i < sectors; i++) {
        if (snap.sectorShifted[i] != 0) World_SectorShift(i, snap.shiftX[Sector_PointerGet(i)->firstWall], snap.shiftZ[Sector_PointerGet(i)->firstWall]);
    }
    for (int w = 0; w < walls; w++) {
        // A shifted wall of a sector built again is built from scratch, as a written one is.
        if (snap.wallShifted[w] != 0 && (snap.wallOwner[w] == -1 || snap.sectorShifted[snap.wallOwner[w]] == 0)) {
            Wall* record = Wall_PointerGet(w);
            record->upperQuad = WallQuad{};
            record->middleQuad = WallQuad{};
            record->lowerQuad = WallQuad{};
            record->plane = Plane{};
            record->floorPoint.y = 0.0;
            record->ceilingPoint.y = 0.0;
        }
    }
    // The tessellator reads the points' heights too; they are cleared first, as a load has them,
    // so that a sector gets the prims its plan gives whatever heights its walls last had.
    for (int w = 0; w < walls; w++) {
        const int owner = snap.wallOwner[w];
        snap.wallBuild[w] = owner != -1 && snap.sectorDirty[owner] != 0 ? 1 : 0;
        if (snap.wallBuild[w] != 0) {
            Wall* record = Wall_PointerGet(w);
            record->floorPoint.y = 0.0;
            record->ceilingPoint.y = 0.0;
        }
    }
    for (int i = 0; i < sectors; i++) {
        if (snap.sectorDirty[i] != 0) {
            Sector_PrimsRelease(i);
            Sector_InitPrims(i);
            Sector_SurfaceHeightsBuild(i, SECTOR_FLOOR);
            Sector_SurfaceHeightsBuild(i, SECTOR_CEILING);
            Sector_FloorTexCoordsBuild(i);
            Sector_CeilingTexCoordsBuild(i);
        }
    }
    for (int w = 0; w < walls; w++) {
        const Wall* record = Wall_PointerGet(w);
        const bool partner = InStore(record->nextWall, MAX_WALLS);
        if (snap.wallBuild[w] != 0 && partner) snap.wallBuild[record->nextWall] = 1;
        const int owner = snap.wallOwner[w];
        if (owner != -1 && snap.sectorDirty[owner] == 0) {
            // Partners in two shifted sectors moved together (checked above).
            const bool partnerChanged = partner && snap.wallChanged[record->nextWall] != 0 && snap.sectorShifted[owner] == 0;
            const bool farRebuilt = InStore(record->nextSector, MAX_SECTORS) && record->nextSector < sectors &&
                                    snap.sectorDirty[record->nextSector] != 0;
            if (partnerChanged || farRebuilt) snap.wallBuild[w] = 1;
        }
    }
    // A red wall's sector is read from its partner, a white wall's is the first whose range holds
    // it, as a load builds them.
    for (int w = 0; w < MAX_WALLS; w++) {
        if (snap.wallBuild[w] != 0) {
            if (InStore(Wall_PointerGet(w)->nextWall, MAX_WALLS)) {
                Wall_Build(w);
            } else {
                Wall_Build(w, w < walls ? snap.wallOwner[w] : -1);
            }
        }
    }
}

void SpritesRestore(const WorldSnapshot* s) {
    for (int i = 0; i < MAX_SPRITES; i++) {
        SnapshotSprite current;
        SpriteFieldsGet(i, &current);
        if (std::memcmp(&current, &s->sprites[i], sizeof(current)) != 0) SpriteFieldsSet(i, &s->sprites[i], &current);
    }
    for (int i = 0; i <= FREE_LIST; i++) {
        Sprite_SectorHeadSpriteSet(i, s->sectorHeads[i]);
        Sprite_StatusHeadSpriteSet(i, s->statusHeads[i]);
    }
    Sprite_NumSpritesSet(s->numSprites);
}

}  // namespace

void Snapshot_Take(WorldSnapshot* out) {
    out->numSectors = Sector_NumSectorsGet();
    out->numWalls = Wall_NumWallsGet();
    out->numSprites = Sprite_NumSpritesGet();
    out->currentSector = Sector_CurrentSectorGet();
    out->startSector = Sector_StartSectorGet();
    out->reserved = 0;
    Position_StartPosGet(&out->startPos);
    out->startAngle = Position_StartAngleGet();
    for (int i = 0; i <= FREE_LIST; i++) {
        out->sectorHeads[i] = Sprite_SectorHeadSpriteGet(i);
        out->statusHeads[i] = Sprite_StatusHeadSpriteGet(i);
    }
    for (int i = 0; i < out->numSectors; i++) SectorFieldsGet(Sector_PointerGet(i), &out->sectors[i]);
    std::memset(static_cast<void*>(&out->sectors[out->numSectors]), 0,
                sizeof(SnapshotSector) * static_cast<size_t>(MAX_SECTORS - out->numSectors));
    for (int i = 0; i < out->numWalls; i++) WallFieldsGet(Wall_PointerGet(i), &out->walls[i]);
    std::memset(static_cast<void*>(&out->walls[out->numWalls]), 0,
                sizeof(SnapshotWall) * static_cast<size_t>(MAX_WALLS - out->numWalls));
    for (int i = 0; i < MAX_SPRITES; i++) SpriteFieldsGet(i, &out->sprites[i]);
}

// Walls first, then sectors (their rebuild reads the walls), then the sprites.
int Snapshot_Restore(const WorldSnapshot* snapshot) {
    int result = 0;
    if (SnapshotSound(snapshot)) {
        std::memset(snap.wallChanged, 0, sizeof(snap.wallChanged));
        std::memset(snap.sectorDirty, 0, sizeof(snap.sectorDirty));
        std::memset(snap.wallBuild, 0, sizeof(snap.wallBuild));
        std::memset(snap.wallShifted, 0, sizeof(snap.wallShifted));
        std::memset(snap.sectorWritten, 0, sizeof(snap.sectorWritten));
        std::memset(snap.sectorShifted, 0, sizeof(snap.sectorShifted));
        HeaderRestore(snapshot);
        WallsRestore(snapshot);
        SectorsRestore(snapshot);
        GeometryRebuild();
        SpritesRestore(snapshot);
        result = 1;
    }
    return result;
}
