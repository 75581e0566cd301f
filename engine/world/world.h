// Internal entry points of the world stores: resets, the shade-to-fog rule, the sprite list
// primitives and record access for the MAP reader and writer and the renderer.
#pragma once

#include "morvane/sprite.h"
#include "morvane/types.h"

// ---- World reset ----
// Empties the world for a library start: Sector_Init (fresh tessellator, zeroed sector store,
// currentSector -1), Wall_StoreReset, Sprite_ListsReset, and the collision's saved position is
// forgotten so no move returns into the previous level. startSector is kept.
void World_Init();
// Empties a loaded world: Sector_DeInit (prims and tessellator released), then World_Init.
void World_Reset();

void Wall_StoreReset();  // zero every wall record, numWalls = 0

// ---- File values kept in the records ----
// A level file holds heights and slopes in finer units than the records' integer fields; the
// records keep the file's values beside them (SectorSurface.heightFile, slopeFile).
constexpr int32_t MAP_HEIGHT_UNITS = 256;  // MAP height units per world unit (growing downward in the file)
constexpr int32_t MAP_SLOPE_UNITS = 16;    // MAP slope units per library slope step
int32_t World_FileHeight(int32_t height);  // the file height of a height: -height * 256, low 32 bits
int16_t World_FileSlope(int32_t slope);    // the file slope of a slope: slope * 16, low 16 bits

// ---- Fog ----
// Fog distances for a shade: negative shades fog from |shade| * 56 + 1024 over 500 units;
// others from 0 to (32 - shade) * 32, or 0 at shade 32 and above.
void World_FogFromShade(int shade, float* fogStart, float* fogEnd);

// ---- Sprite lists ----
// Every slot free in index order on both free lists, every list empty, numSprites = 0.
// Sprite records are not otherwise cleared.
void Sprite_ListsReset();
int Sprite_SectorListInsert(int sector);  // take the free head into the sector's list; sprite or -1
int Sprite_StatusListInsert(int status);  // take the free head into the status list; sprite or -1
int Sprite_SectorListRemove(int sprite);  // return the sprite to the sector free list; 0, or -1 if in no list
int Sprite_StatusListRemove(int sprite);  // return the sprite to the status free list; 0, or -1 if in no list

// ---- Sprite list links, for snapshots ----
// The links of one sprite in both kinds of list (-1 for none).
struct SpriteListLinks {
    int32_t nextSector;  // next sprite of the same sector list (or free list)
    int32_t prevSector;  // previous sprite of the same sector list
    int32_t nextStatus;  // next sprite of the same status list (or free list)
    int32_t prevStatus;  // previous sprite of the same status list
};
void Sprite_ListLinksGet(int sprite, SpriteListLinks* out);         // sprite 0 .. MAX_SPRITES-1; no check
void Sprite_ListLinksSet(int sprite, const SpriteListLinks* links);  // written as given; no check
int Sprite_StatusHeadSpriteGet(int status);              // status 0 .. MAX_STATUS (the free list); -1 outside
void Sprite_StatusHeadSpriteSet(int status, int sprite);  // ignored outside 0 .. MAX_STATUS
void Sprite_NumSpritesSet(int count);                    // overwrite numSprites

// ---- Shifting built geometry ----
// Moves a sector's built geometry along the ground by dx, dz (world units) once its points are
// already there: prims, planes and its walls' sections shifted; the floor and ceiling texture
// coordinates, anchored at the world's origin, built again. Heights, slopes and wall texture
// coordinates do not depend on where the sector lies. sector 0 .. numSectors-1; no check.
void World_SectorShift(int sector, double dx, double dz);
// Moves a sprite's built quad and plane along the ground by dx, dz (world units). No check.
void World_SpriteShift(int sprite, double dx, double dz);
