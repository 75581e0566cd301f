// The sprite-sector rule, written once for the world (Sprite_SectorKeeps, Sprite_SectorFor) and
// for the level checker's copies of a file's records, so that the editor, the loader, the checker
// and --fix file every sprite alike. A sprite stays in its stored sector while that sector holds
// its point or has a wall within SPRITE_SECTOR_TOLERANCE of it; otherwise it belongs to the sector
// holding the point, else to the sector whose wall lies nearest within the tolerance (the lowest
// number on a tie), else to none (-1).
#pragma once

#include "morvane/sprite.h"

// What the rule asks of a level, answered by the world or by the checker's copies.
struct SpriteRuleLevel {
    const void* user;                                                  // passed back to every callback
    int (*sectorCount)(const void* user);                              // sectors of the level
    int (*inside)(const void* user, int sector, double x, double z);   // 1 when the sector holds x, z
    double (*wallDistance)(const void* user, int sector, double x, double z);  // world units to its nearest wall
    int (*find)(const void* user, double x, double z, int from);       // the sector holding x, z (searched from `from`), or -1
};

constexpr double SPRITE_RULE_MAP_UNITS_PER_WORLD_UNIT = 16.0;  // horizontally
constexpr double SPRITE_RULE_TOLERANCE_WORLD = SPRITE_SECTOR_TOLERANCE / SPRITE_RULE_MAP_UNITS_PER_WORLD_UNIT;  // world units

double SpriteRule_SegmentDistance(double ax, double az, double bx, double bz, double x, double z);  // world units from x, z to the segment a..b
int SpriteRule_Keeps(const SpriteRuleLevel* level, int sector, double x, double z);  // 1 when `sector` keeps a sprite at x, z
int SpriteRule_Filed(const SpriteRuleLevel* level, int stored, double x, double z);  // the sector the rule files it under, or -1
