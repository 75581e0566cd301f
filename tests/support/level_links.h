// The check that the randomized and fixture topology tests make after every operation on
// levels that need not keep the storage invariants: no link lies outside the level's part of
// the stores, a wall's next wall and next sector are set or cleared together, the start and
// current sectors are sectors of the level, and the sprite lists hold together. A level that
// passes is one that the MAP loader takes again. Written against the records alone.
#pragma once

#include <string>

#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/types.h"
#include "morvane/wall.h"

// "" when every link lies inside, else the first one found outside.
inline std::string LevelLinks_Fault() {
    const int sectors = Sector_NumSectorsGet();
    const int walls = Wall_NumWallsGet();
    if (sectors < 0 || sectors > MAX_SECTORS) return "numSectors is " + std::to_string(sectors);
    if (walls < 0 || walls > MAX_WALLS) return "numWalls is " + std::to_string(walls);
    auto name = [](const char* what, int index) { return std::string(what) + " " + std::to_string(index); };
    for (int s = 0; s < sectors; s++) {
        const Sector* sector = Sector_PointerGet(s);
        const int first = sector->firstWall;
        const int count = sector->numWalls;
        if (count < 0) return name("sector", s) + " has " + std::to_string(count) + " walls";
        if (count == 0 && (first < -1 || first >= MAX_WALLS)) {
            return name("sector", s) + ": first wall " + std::to_string(first);
        }
        if (count > 0 && (first < 0 || first + count > walls)) {
            return name("sector", s) + ": walls " + std::to_string(first) + " .. " + std::to_string(first + count - 1) +
                   " of " + std::to_string(walls);
        }
        for (int w = first; count > 0 && w < first + count; w++) {
            const Wall* wall = Wall_PointerGet(w);
            if (wall->nextPoint < first || wall->nextPoint >= first + count) {
                return name("wall", w) + ": next point " + std::to_string(wall->nextPoint) + " outside " +
                       name("sector", s);
            }
            if ((wall->nextWall == -1) != (wall->nextSector == -1)) {
                return name("wall", w) + ": next wall " + std::to_string(wall->nextWall) + " but next sector " +
                       std::to_string(wall->nextSector);
            }
        }
    }
    for (int w = 0; w < walls; w++) {
        const Wall* wall = Wall_PointerGet(w);
        if (wall->nextWall < -1 || wall->nextWall >= walls) {
            return name("wall", w) + ": next wall " + std::to_string(wall->nextWall) + " of " + std::to_string(walls);
        }
        if (wall->nextSector < -1 || wall->nextSector >= sectors) {
            return name("wall", w) + ": next sector " + std::to_string(wall->nextSector) + " of " +
                   std::to_string(sectors);
        }
    }
    const int start = Sector_StartSectorGet();
    if (sectors > 0 ? (start < 0 || start >= sectors) : (start < -1 || start >= MAX_SECTORS)) {
        return "start sector " + std::to_string(start) + " of " + std::to_string(sectors);
    }
    const int current = Sector_CurrentSectorGet();
    if (current < -1 || current >= sectors) {
        return "current sector " + std::to_string(current) + " of " + std::to_string(sectors);
    }
    int listed = 0;
    for (int s = 0; s < MAX_SECTORS; s++) {
        int sprite = Sprite_SectorHeadSpriteGet(s);
        for (int guard = 0; sprite != -1; guard++) {
            if (guard >= MAX_SPRITES || sprite < 0 || sprite >= MAX_SPRITES) {
                return "the sprite list of " + name("sector", s) + " is broken";
            }
            if (Sprite_SectorGet(sprite) != s) {
                return name("sprite", sprite) + " is listed under " + name("sector", s) + " but names " +
                       std::to_string(Sprite_SectorGet(sprite));
            }
            listed++;
            sprite = Sprite_NextSpriteGet(sprite);
        }
    }
    if (listed != Sprite_NumSpritesGet()) {
        return std::to_string(listed) + " sprites are listed but " + std::to_string(Sprite_NumSpritesGet()) + " in use";
    }
    return "";
}
