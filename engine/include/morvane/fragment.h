// Fragment_ family: a piece of a level (sectors with all their walls and sprites, and loose
// sprites) as self-contained bytes for the clipboard, and its placement into the world.
//
// The byte form is little-endian: a magic, a version, the counts, a CRC-32 of the records, then
// the sector, wall and sprite records (the records' own fields; geometry is rebuilt on placement).
// Sectors follow each other in the fragment's wall list as in the world, and every index a record
// holds (next point, next wall, next sector, a sprite's sector) is an index inside the fragment.
// Fragments are outside input: they are read only through the bounded reader and checked whole
// (counts, sizes, loops, links, values) before anything is kept.
//
// One fragment is held at a time: Fragment_Decode replaces it, the queries and Fragment_Place read it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "morvane/export.h"
#include "morvane/types.h"

constexpr uint32_t FRAGMENT_VERSION = 1;                                      // version written; newer ones are refused
constexpr const char* FRAGMENT_MIME_TYPE = "application/x-morvane-fragment";  // the clipboard format's name
constexpr size_t FRAGMENT_HEADER_BYTES = 24;                                  // magic .. checksum
constexpr size_t FRAGMENT_SECTOR_BYTES = 85;
constexpr size_t FRAGMENT_WALL_BYTES = 76;
constexpr size_t FRAGMENT_SPRITE_BYTES = 102;
// Largest fragment whose counts fit the stores: what an encoder's buffer needs at most.
constexpr size_t FRAGMENT_MAX_BYTES = FRAGMENT_HEADER_BYTES + FRAGMENT_SECTOR_BYTES * MAX_SECTORS +
                                      FRAGMENT_WALL_BYTES * MAX_WALLS + FRAGMENT_SPRITE_BYTES * MAX_SPRITES;
constexpr int FRAGMENT_REASON_SIZE = 256;  // room for one refusal, a full sentence

// ---- Encoding ----
// Encodes the given sectors of the world (each with all its walls and every sprite filed under it)
// and the given sprites (those filed under a sector not given travel as loose sprites) into out.
// Links between given sectors are kept; walls shared with sectors left behind become one-sided.
// Indices may repeat and come in any order. The number of bytes written; 0 with the reason when
// nothing is given, an index is not a sector or an in-use sprite of the level, a sector's walls are
// not closed loops of three walls or more, or out holds fewer than the fragment needs.
MORVANE_API size_t Fragment_Encode(const int* sectors, int sectorCount, const int* sprites, int spriteCount,
                                   unsigned char* out, size_t capacity, char* reason, int reasonSize);
// The short text form of a fragment for humans ("Morvane fragment: 3 sectors, 24 walls, 5 sprites"
// and a line with the main numbers of each record), cut to outSize with a last line saying how many
// records were left out. The text length; 0 with the reason in out when the bytes do not decode.
// NOTE: decodes the bytes, so it replaces the held fragment.
MORVANE_API int Fragment_TextGet(const unsigned char* data, size_t size, char* out, int outSize);

// ---- Decoding ----
// Reads and checks a fragment and holds it. 1 when held; 0 with the reason (the held fragment is
// then empty) when it is not a fragment, comes from a newer version, is truncated or has bytes
// after its records, fails its checksum, has counts past the stores, a sector whose walls are not
// closed loops of three walls or more, a link outside the fragment or one its partner does not name
// back, or a coordinate that is not a finite number inside what a level file holds.
MORVANE_API int Fragment_Decode(const unsigned char* data, size_t size, char* reason, int reasonSize);

// ---- Queries (the held fragment) ----
MORVANE_API int Fragment_SectorCountGet();
MORVANE_API int Fragment_WallCountGet();
MORVANE_API int Fragment_SpriteCountGet();
// The box around its wall points and sprites, world units (all 0 for an empty fragment).
MORVANE_API void Fragment_BoundsGet(double* minX, double* minZ, double* maxX, double* maxZ);

// ---- Placing (the held fragment) ----
// Adds the held fragment to the world moved by dx, dz (world units, rounded to whole MAP units): its sectors appended in
// order with their walls, links inside it kept, and each of its one-sided walls lying exactly on an
// existing one-sided wall (the same two points, run the other way) linked with it as a shared wall;
// its sprites inserted and filed by the sprite-sector rule (a sprite of a placed sector that the
// rule files nowhere stays in that sector). Tile numbers, tags and flags travel as they are.
// 1 when placed; 0 with the reason and the world unchanged when it would not fit the stores, would
// put a point or a sprite outside the editable area or a loose sprite in no sector, or would add a
// crossing, an overlap or a loop of no area the level did not have (the level checker's findings
// compared by content key, so findings already in the level do not block it; the findings of the
// level before are kept and found again only when the level has changed since).
// NOTE: needs the OpenGL context and the tessellator, as the setters do.
MORVANE_API int Fragment_Place(double dx, double dz, char* reason, int reasonSize);
// Fragment_Place without the crossing and overlap check: for a group that follows the pointer
// frame by frame before it is put down. Stores, area and sprite sectors are still checked.
MORVANE_API int Fragment_PlaceUnchecked(double dx, double dz, char* reason, int reasonSize);
// Puts the world back as it was before the last placement that succeeded, once; 1 when it did.
MORVANE_API int Fragment_PlacedTakeBack();
// What the last placement added: its sectors are firstSector .. firstSector + count - 1, its walls
// firstWall .. , and its sprites the slots Fragment_PlacedSpriteGet(0 .. count - 1) (-1 outside).
MORVANE_API int Fragment_PlacedFirstSectorGet();
MORVANE_API int Fragment_PlacedFirstWallGet();
MORVANE_API int Fragment_PlacedSpriteGet(int i);
// Forgets the held fragment, the last placement's snapshot and the level the checker's findings
// before it were kept for (about 3.4 MB is released).
MORVANE_API void Fragment_Release();
