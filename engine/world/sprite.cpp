// Sprite_ family: the sprite store and the per-sprite accessors. The lists that allocate the
// slots are in spritelists.cpp.
#include "morvane/sprite.h"

#include <cmath>
#include <cstdint>

#include "geometry/geometry.h"
#include "morvane/artfile.h"
#include "morvane/movecoll.h"
#include "morvane/sector.h"
#include "morvane/wall.h"
#include "world/spriterule.h"
#include "world/world.h"

namespace {

// Holds every sprite in one static array and gives access to it by index. Setters write the record
// first and then rebuild what depends on it: the quad through Sprite_Build, the texture
// coordinates through Sprite_TexCoordsBuild, or the texture through ARTFile_TextureCreate. Flag
// access goes through shared helpers that accept -1 as no sprite, while the other accessors index
// the array directly and need a valid slot. A position change also runs the filing rule, which
// sees the world through a small table of callbacks and may move the sprite to another sector.
constexpr uint32_t SPRITE_BLOCKING = 0x1;
constexpr uint32_t SPRITE_TRANSLUCENT = 0x2;
constexpr uint32_t SPRITE_FLIP_X = 0x4;
constexpr uint32_t SPRITE_FLIP_Y = 0x8;
constexpr uint32_t SPRITE_ONE_SIDED = 0x40;
constexpr uint32_t SPRITE_CENTRED = 0x80;
constexpr uint32_t SPRITE_HITSCAN = 0x100;
constexpr uint32_t SPRITE_TRANSLUCENT_MORE = 0x200;
constexpr uint32_t SPRITE_INVISIBLE = 0x8000;

struct SpriteStore {
    Sprite sprites[MAX_SPRITES];  // a slot is in use while its sector is not MAX_SECTORS
};

SpriteStore store;

// Gives 1 or 0, not the masked bit, so flags 0x8001 with mask 0x8000 gives 1. Sprite -1 reads as
// having no flags.
int FlagGet(int sprite, uint32_t mask) {
    return sprite != -1 && (store.sprites[sprite].flags & mask) != 0 ? 1 : 0;
}

void FlagSet(int sprite, uint32_t mask, int on) {
    if (sprite != -1) {
        if (on != 0) {
            store.sprites[sprite].flags |= mask;
        } else {
            store.sprites[sprite].flags &= ~mask;
        }
    }
}

// Flags that change how the texture is laid on the quad.
void TexFlagSet(int sprite, uint32_t mask, int on) {
    // FlagSet ignores -1 by itself; the test is repeated here to keep the rebuild from running on
    // it.
    if (sprite != -1) {
        FlagSet(sprite, mask, on);
        Sprite_TexCoordsBuild(sprite);
    }
}

// Distance (world units) from x, z to the nearest wall segment of the sector, over the walls of
// its range that lie in the store and whose next point does; infinite when it has none.
double SectorWallDistance(const void*, int sector, double x, double z) {
    const Sector* record = Sector_PointerGet(sector);
    // The sum is made in 64 bits, so a large firstWall plus numWalls cannot overflow an int.
    const int64_t first = record->firstWall;
    const int64_t stop = first + record->numWalls;
    // The first real distance replaces this, and a sector without usable walls returns it
    // unchanged.
    double best = HUGE_VAL;
    // Clamping changes the start but not the end: firstWall -2 with 5 walls has stop 3 and visits
    // walls 0, 1 and 2.
    for (int64_t w = first < 0 ? 0 : first; w < stop && w < MAX_WALLS; ++w) {
        const Wall* a = Wall_PointerGet(static_cast<int>(w));
        if (a->nextPoint < 0 || a->nextPoint >= MAX_WALLS) continue;
        const Wall* b = Wall_PointerGet(a->nextPoint);
        best = std::fmin(best, SpriteRule_SegmentDistance(a->pointX, a->pointZ, b->pointX, b->pointZ, x, z));
    }
    return best;
}

// The callbacks ignore their context argument because the world is global, which is why the table
// can carry a null one.
int WorldSectorCount(const void*) { return Sector_NumSectorsGet(); }
int WorldInside(const void*, int sector, double x, double z) { return MoveColl_SectorInside(x, z, sector); }
int WorldFind(const void*, double x, double z, int from) {
    // The search takes its starting sector and leaves its answer in the same variable, hence the
    // local copy of from.
    int sector = from;
    MoveColl_SectorUpdate(x, z, &sector);
    return sector;
}

// The world as the sprite-sector rule reads it.
const SpriteRuleLevel WORLD_LEVEL = {nullptr, WorldSectorCount, WorldInside, SectorWallDistance, WorldFind};

// Size and offset bytes keep the low 8 bits of the argument.
void ByteSet(int sprite, uint8_t Sprite::*field, int value) {
    // 300 is stored as 44 and -1 as 255, and the getters return those stored values, not the
    // argument.
    store.sprites[sprite].*field = static_cast<uint8_t>(value & 0xFF);
    Sprite_Build(sprite);
}

}  // namespace

// The index is not checked and must lie from 0 to MAX_SPRITES - 1. The pointer stays valid, as the
// store never moves, but writes through it rebuild nothing: follow them with Sprite_Update when
// they alter the shape.
Sprite* Sprite_PointerGet(int sprite) { return &store.sprites[sprite]; }

void Sprite_Update(int sprite) {
    Sprite_Build(sprite);
    Sprite_TexCoordsBuild(sprite);
}

// ---- Position and orientation ----

Vector* Sprite_PosGet(int sprite) { return &store.sprites[sprite].pos; }

// Rebuilds the quad, then files the sprite by the filing rule: it stays in its sector while the
// new position is inside it or within the tolerance of its walls.
void Sprite_PosSet(int sprite, Vector* pos) {
    // The argument may be the pointer from Sprite_PosGet, as the copy then changes nothing. That
    // makes this call a way to rebuild and refile after editing the position in place.
    Sprite* record = &store.sprites[sprite];
    record->pos.x = pos->x;
    record->pos.y = pos->y;
    record->pos.z = pos->z;
    Sprite_Build(sprite);
    // Refiling reads x and z from the record, so it has to come after the new position is stored.
    Sprite_Refile(sprite);
}

double Sprite_PosXGet(int sprite) { return store.sprites[sprite].pos.x; }
double Sprite_PosYGet(int sprite) { return store.sprites[sprite].pos.y; }
double Sprite_PosZGet(int sprite) { return store.sprites[sprite].pos.z; }
double Sprite_AngleGet(int sprite) { return store.sprites[sprite].angle; }

void Sprite_AngleSet(int sprite, double angle) {
    store.sprites[sprite].angle = angle;
    Sprite_Build(sprite);
}

SPRITE_ROTATE_TYPE Sprite_RotateTypeGet(int sprite) { return store.sprites[sprite].rotateType; }

void Sprite_RotateTypeSet(int sprite, SPRITE_ROTATE_TYPE type) {
    // The type affects both the quad and how the texture lies on it, so both are built again,
    // unlike after a change of angle.
    store.sprites[sprite].rotateType = type;
    Sprite_Build(sprite);
    Sprite_TexCoordsBuild(sprite);
}

// ---- Size and offsets ----

int Sprite_RepeatXGet(int sprite) { return store.sprites[sprite].repeatX; }
void Sprite_RepeatXSet(int sprite, int repeat) { ByteSet(sprite, &Sprite::repeatX, repeat); }
int Sprite_RepeatYGet(int sprite) { return store.sprites[sprite].repeatY; }
void Sprite_RepeatYSet(int sprite, int repeat) { ByteSet(sprite, &Sprite::repeatY, repeat); }
int Sprite_OffsetXGet(int sprite) { return store.sprites[sprite].offsetX; }
void Sprite_OffsetXSet(int sprite, int offset) { ByteSet(sprite, &Sprite::offsetX, offset); }
int Sprite_OffsetYGet(int sprite) { return store.sprites[sprite].offsetY; }
void Sprite_OffsetYSet(int sprite, int offset) { ByteSet(sprite, &Sprite::offsetY, offset); }

// ---- Texture, palette and shade ----

int Sprite_TextureGet(int sprite) { return store.sprites[sprite].texture; }

void Sprite_TextureSet(int sprite, int tile) {
    store.sprites[sprite].texture = tile;
    ARTFile_TextureCreate(tile, 0);
    // The tile is one of the inputs of the quad, so a new one can change its shape.
    Sprite_Build(sprite);
}

int Sprite_PaletteGet(int sprite) { return store.sprites[sprite].palette; }

void Sprite_PaletteSet(int sprite, int palette) {
    store.sprites[sprite].palette = palette;
    // The texture is made for the tile stored at this moment. When both change, set the tile
    // first; otherwise the new palette is made for the old tile.
    ARTFile_TextureCreate(store.sprites[sprite].texture, palette);
}

int Sprite_ShadeGet(int sprite) { return store.sprites[sprite].shade; }
void Sprite_ShadeSet(int sprite, int shade) { store.sprites[sprite].shade = shade; }

// ---- Flags ----

int Sprite_BlockingGet(int sprite) { return FlagGet(sprite, SPRITE_BLOCKING); }
void Sprite_BlockingSet(int sprite, int on) { FlagSet(sprite, SPRITE_BLOCKING, on); }
int Sprite_FlipXGet(int sprite) { return FlagGet(sprite, SPRITE_FLIP_X); }
void Sprite_FlipXSet(int sprite, int on) { TexFlagSet(sprite, SPRITE_FLIP_X, on); }
int Sprite_FlipYGet(int sprite) { return FlagGet(sprite, SPRITE_FLIP_Y); }
// A floor sprite's corner order and facing follow flip y, so its quad is rebuilt at once too.
void Sprite_FlipYSet(int sprite, int on) {
    // The flag is stored before the build that reads it, and the texture coordinates follow below,
    // once the quad is current. Setting the same flag a second time there has no effect.
    if (sprite != -1 && store.sprites[sprite].rotateType == SPRITE_ROTATE_FLOOR) {
        FlagSet(sprite, SPRITE_FLIP_Y, on);
        Sprite_Build(sprite);
    }
    TexFlagSet(sprite, SPRITE_FLIP_Y, on);
}
int Sprite_OneSidedGet(int sprite) { return FlagGet(sprite, SPRITE_ONE_SIDED); }
void Sprite_OneSidedSet(int sprite, int on) { TexFlagSet(sprite, SPRITE_ONE_SIDED, on); }
int Sprite_CentredGet(int sprite) { return FlagGet(sprite, SPRITE_CENTRED); }
void Sprite_CentredSet(int sprite, int on) { FlagSet(sprite, SPRITE_CENTRED, on); }
int Sprite_HitscanGet(int sprite) { return FlagGet(sprite, SPRITE_HITSCAN); }
void Sprite_HitscanSet(int sprite, int on) { FlagSet(sprite, SPRITE_HITSCAN, on); }
int Sprite_InvisibleGet(int sprite) { return FlagGet(sprite, SPRITE_INVISIBLE); }
void Sprite_InvisibleSet(int sprite, int on) { FlagSet(sprite, SPRITE_INVISIBLE, on); }

// Two bits encode three levels: 0x2 gives 1 and 0x202 gives 2. The stronger bit alone, 0x200,
// still gives 0.
int Sprite_TranslucenceGet(int sprite) {
    int result = 0;
    if (FlagGet(sprite, SPRITE_TRANSLUCENT) != 0) {
        result = FlagGet(sprite, SPRITE_TRANSLUCENT_MORE) != 0 ? 2 : 1;
    }
    return result;
}

void Sprite_TranslucenceSet(int sprite, int level) {
    if (sprite != -1) {
        uint32_t* flags = &store.sprites[sprite].flags;
        *flags &= ~(SPRITE_TRANSLUCENT | SPRITE_TRANSLUCENT_MORE);
        // Both bits were cleared above, so no earlier level lingers: flags 0x203 at level 1 become
        // 0x3. Levels above 2 act as 2, and zero or negative ones leave the sprite opaque.
        if (level >= 2) {
            *flags |= SPRITE_TRANSLUCENT | SPRITE_TRANSLUCENT_MORE;
        } else if (level == 1) {
            *flags |= SPRITE_TRANSLUCENT;
        }
    }
}

// ---- Stored values ----

int Sprite_ClipDistanceGet(int sprite) { return store.sprites[sprite].clipDistance; }
void Sprite_ClipDistanceSet(int sprite, int distance) { store.sprites[sprite].clipDistance = distance; }
int Sprite_OwnerGet(int sprite) { return store.sprites[sprite].owner; }
void Sprite_OwnerSet(int sprite, int owner) { store.sprites[sprite].owner = owner; }
int Sprite_VelocityXGet(int sprite) { return store.sprites[sprite].velocityX; }
void Sprite_VelocityXSet(int sprite, int velocity) { store.sprites[sprite].velocityX = velocity; }
int Sprite_VelocityYGet(int sprite) { return store.sprites[sprite].velocityY; }
void Sprite_VelocityYSet(int sprite, int velocity) { store.sprites[sprite].velocityY = velocity; }
int Sprite_VelocityZGet(int sprite) { return store.sprites[sprite].velocityZ; }
void Sprite_VelocityZSet(int sprite, int velocity) { store.sprites[sprite].velocityZ = velocity; }
int Sprite_LoTagGet(int sprite) { return store.sprites[sprite].loTag; }
void Sprite_LoTagSet(int sprite, int tag) { store.sprites[sprite].loTag = tag; }
int Sprite_HiTagGet(int sprite) { return store.sprites[sprite].hiTag; }
void Sprite_HiTagSet(int sprite, int tag) { store.sprites[sprite].hiTag = tag; }
int Sprite_ExtraGet(int sprite) { return store.sprites[sprite].extra; }
void Sprite_ExtraSet(int sprite, int extra) { store.sprites[sprite].extra = extra; }
int Sprite_SectorGet(int sprite) { return store.sprites[sprite].sector; }
// Writes the field alone and leaves the sector lists as they are. To move a sprite between sectors
// use Sprite_ChangeSpriteSector, as Sprite_Refile does.
void Sprite_SectorSet(int sprite, int sector) { store.sprites[sprite].sector = sector; }
int Sprite_StatusGet(int sprite) { return store.sprites[sprite].status; }
// Like the sector setter, this stores the number without touching the status lists.
void Sprite_StatusSet(int sprite, int status) { store.sprites[sprite].status = status; }

// ---- Derived ----

Plane* Sprite_PlaneGet(int sprite) { return &store.sprites[sprite].plane; }

// ---- Which sector a sprite belongs to ----

int Sprite_SectorKeeps(int sector, double x, double z) { return SpriteRule_Keeps(&WORLD_LEVEL, sector, x, z); }

// Works out the sector for a point without changing any sprite; Sprite_Refile takes a result of -1
// as no sector found.
int Sprite_SectorFor(int stored, double x, double z) { return SpriteRule_Filed(&WORLD_LEVEL, stored, x, z); }

int Sprite_Refile(int sprite) {
    Sprite* record = &store.sprites[sprite];
    const int filed = Sprite_SectorFor(record->sector, record->pos.x, record->pos.z);
    // A free slot is never filed, a sprite for which no sector is found stays where it was, and
    // one already in the right sector skips the list change.
    if (record->sector != MAX_SECTORS && filed != -1 && filed != record->sector) {
        Sprite_ChangeSpriteSector(sprite, filed);
    }
    // Read from the record after any change, so the caller gets the sector the sprite is in now,
    // which may be the old one, or MAX_SECTORS for a free slot.
    return record->sector;
}
