// Sprite_ family: sprite accessors and the sector and status lists that allocate the slots.
// Only the flag accessors accept index -1 (setters ignore it, getters answer 0); the others
// need a valid sprite index.
#pragma once

#include "morvane/export.h"
#include "morvane/types.h"

// ---- Lists ----
// Takes the first free slot into the lists of sector and status; the sprite index, or -1 when
// the sector is outside 0 .. MAX_SECTORS-1 or no slot is free. A status outside
// 0 .. MAX_STATUS-1 leaves the sprite in its sector list only. The slot's flags and the level
// file's values it kept (statFile, angleFile, clipDistanceFile, fillerFile) are cleared.
MORVANE_API int Sprite_Insert(int sector, int status);
// Takes the free slot `sprite` into the lists of sector and status, as Sprite_Insert does with the
// first free slot (flags and file values cleared, every other field kept): puts a deleted sprite back at its own
// index. The sprite index, or -1 when the slot is outside the store or in use, or the sector is
// outside 0 .. MAX_SECTORS-1; nothing changes then.
MORVANE_API int Sprite_InsertAt(int sprite, int sector, int status);
MORVANE_API void Sprite_Delete(int sprite);                           // return the slot to the free lists
MORVANE_API int Sprite_ChangeSpriteSector(int sprite, int sector);    // move to the front of another sector's list; 0 or -1
MORVANE_API int Sprite_ChangeSpriteStatus(int sprite, int status);    // move to the front of another status list; 0 or -1
MORVANE_API int Sprite_SectorHeadSpriteGet(int sector);               // first sprite of the sector (0 .. 1024), -1 for none
MORVANE_API void Sprite_SectorHeadSpriteSet(int sector, int sprite);
MORVANE_API int Sprite_NextSpriteGet(int sprite);                     // next sprite of the same sector list, -1 at the end
MORVANE_API int Sprite_PrevSpriteGet(int sprite);                     // previous sprite of the same sector list, -1 at the front
MORVANE_API int Sprite_NumSpritesGet();                               // sprites in use

// ---- Record access ----
MORVANE_API Sprite* Sprite_PointerGet(int sprite);  // address of the record; no check
// Rebuilds the sprite's quad, plane and texture coordinates from its record.
// NOTE: callers run this after writing a record through Sprite_PointerGet.
MORVANE_API void Sprite_Update(int sprite);

// ---- Position and orientation ----
MORVANE_API Vector* Sprite_PosGet(int sprite);                 // address of the position
MORVANE_API void Sprite_PosSet(int sprite, Vector* pos);       // copy, rebuild the quad, Sprite_Refile
MORVANE_API double Sprite_PosXGet(int sprite);
MORVANE_API double Sprite_PosYGet(int sprite);
MORVANE_API double Sprite_PosZGet(int sprite);
MORVANE_API double Sprite_AngleGet(int sprite);                // degrees
MORVANE_API void Sprite_AngleSet(int sprite, double angle);
MORVANE_API SPRITE_ROTATE_TYPE Sprite_RotateTypeGet(int sprite);
MORVANE_API void Sprite_RotateTypeSet(int sprite, SPRITE_ROTATE_TYPE type);

// ---- Size and offsets (low 8 bits of the argument; getters 0 .. 255) ----
MORVANE_API int Sprite_RepeatXGet(int sprite);
MORVANE_API void Sprite_RepeatXSet(int sprite, int repeat);
MORVANE_API int Sprite_RepeatYGet(int sprite);
MORVANE_API void Sprite_RepeatYSet(int sprite, int repeat);
MORVANE_API int Sprite_OffsetXGet(int sprite);
MORVANE_API void Sprite_OffsetXSet(int sprite, int offset);
MORVANE_API int Sprite_OffsetYGet(int sprite);
MORVANE_API void Sprite_OffsetYSet(int sprite, int offset);

// ---- Texture, palette and shade ----
MORVANE_API int Sprite_TextureGet(int sprite);
MORVANE_API void Sprite_TextureSet(int sprite, int tile);        // creates the texture, rebuilds the quad
MORVANE_API int Sprite_PaletteGet(int sprite);
MORVANE_API void Sprite_PaletteSet(int sprite, int palette);     // creates the texture
MORVANE_API int Sprite_ShadeGet(int sprite);
MORVANE_API void Sprite_ShadeSet(int sprite, int shade);

// ---- Flags (accept -1; getters 0 or 1; setters set the bit for any non-zero value) ----
MORVANE_API int Sprite_BlockingGet(int sprite);
MORVANE_API void Sprite_BlockingSet(int sprite, int on);
MORVANE_API int Sprite_FlipXGet(int sprite);
MORVANE_API void Sprite_FlipXSet(int sprite, int on);
MORVANE_API int Sprite_FlipYGet(int sprite);
MORVANE_API void Sprite_FlipYSet(int sprite, int on);
MORVANE_API int Sprite_OneSidedGet(int sprite);
MORVANE_API void Sprite_OneSidedSet(int sprite, int on);
MORVANE_API int Sprite_CentredGet(int sprite);
MORVANE_API void Sprite_CentredSet(int sprite, int on);          // stored and saved only
MORVANE_API int Sprite_HitscanGet(int sprite);
MORVANE_API void Sprite_HitscanSet(int sprite, int on);
MORVANE_API int Sprite_InvisibleGet(int sprite);
MORVANE_API void Sprite_InvisibleSet(int sprite, int on);
MORVANE_API int Sprite_TranslucenceGet(int sprite);             // 0 opaque, 1 or 2 translucence level
MORVANE_API void Sprite_TranslucenceSet(int sprite, int level);  // level clamped to 0 .. 2

// ---- Stored values ----
MORVANE_API int Sprite_ClipDistanceGet(int sprite);  // collision radius (world units)
MORVANE_API void Sprite_ClipDistanceSet(int sprite, int distance);
MORVANE_API int Sprite_OwnerGet(int sprite);
MORVANE_API void Sprite_OwnerSet(int sprite, int owner);
MORVANE_API int Sprite_VelocityXGet(int sprite);
MORVANE_API void Sprite_VelocityXSet(int sprite, int velocity);
MORVANE_API int Sprite_VelocityYGet(int sprite);
MORVANE_API void Sprite_VelocityYSet(int sprite, int velocity);
MORVANE_API int Sprite_VelocityZGet(int sprite);
MORVANE_API void Sprite_VelocityZSet(int sprite, int velocity);
MORVANE_API int Sprite_LoTagGet(int sprite);
MORVANE_API void Sprite_LoTagSet(int sprite, int tag);
MORVANE_API int Sprite_HiTagGet(int sprite);
MORVANE_API void Sprite_HiTagSet(int sprite, int tag);
MORVANE_API int Sprite_ExtraGet(int sprite);
MORVANE_API void Sprite_ExtraSet(int sprite, int extra);
// NOTE: these write the field alone; Sprite_ChangeSpriteSector/Status move between lists.
MORVANE_API int Sprite_SectorGet(int sprite);
MORVANE_API void Sprite_SectorSet(int sprite, int sector);
MORVANE_API int Sprite_StatusGet(int sprite);
MORVANE_API void Sprite_StatusSet(int sprite, int status);

// ---- Derived ----
MORVANE_API Plane* Sprite_PlaneGet(int sprite);  // plane of the sprite quad

// ---- Which sector a sprite belongs to ----
// One filing rule for the loader, every edit, the info windows and the checker: a sprite keeps
// its stored sector while its position lies inside that sector or within SPRITE_SECTOR_TOLERANCE
// of one of the sector's walls (decals and signs on a wall lie a hair outside their room). Only
// then is it filed anew. Positions are world units; the inside test is MoveColl_SectorInside's.
constexpr double SPRITE_SECTOR_TOLERANCE = 16.0;  // MAP units (one world unit) outside the walls
// 1 when a sprite at x, z may stay filed under sector: a sector of the level that holds the
// point or has a wall within the tolerance of it; 0 otherwise (and for any other sector number).
MORVANE_API int Sprite_SectorKeeps(int sector, double x, double z);
// The sector a sprite at x, z whose record names `stored` belongs to: `stored` while it keeps the
// sprite; else the sector holding the point (searched as MoveColl_SectorUpdate does from
// `stored`); else the sector with a wall nearest the point within the tolerance; else -1.
MORVANE_API int Sprite_SectorFor(int stored, double x, double z);
// Files an in-use sprite by Sprite_SectorFor from its sector and position, moving it to the
// front of that sector's list when it is another sector; the sprite's sector afterwards.
MORVANE_API int Sprite_Refile(int sprite);
