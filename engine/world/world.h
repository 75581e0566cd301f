// Internal entry points of the world stores: resets, the shade-to-fog rule, the sprite list
// primitives and record access for the MAP reader and writer and the renderer.
#pragma once

#include "morvane/types.h"

// ---- World reset ----
// Empties the world for a library start: Sector_Init (fresh tessellator, zeroed sector store,
// currentSector -1), Wall_StoreReset, Sprite_ListsReset, and the collision's saved position is
// forgotten so no move returns into the previous level. startSector is kept.
void World_Init();
// Empties a loaded world: Sector_DeInit (prims and tessellator released), then World_Init.
void World_Reset();

void Wall_StoreReset();  // zero every wall record, numWalls = 0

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

// ---- Record access ----
Sprite* Sprite_PointerGet(int sprite);  // address of the record; no check
