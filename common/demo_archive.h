// The demo archive: a ramp palette, two tile files of procedural tiles and two levels, one
// hand-built for looking around and testing, one generated at the stores' limits.
#pragma once

#include <vector>

#include "common/fixture_art.h"
#include "common/fixture_grp.h"
#include "common/fixture_map.h"
#include "common/fixture_palette.h"

constexpr int DEMO1_SECTORS = 13;

std::vector<ArtTile> DemoArchive_Tiles();   // the 32 tiles of demo_tiles.h, in tile order
std::vector<RemapTable> DemoArchive_Remaps();  // remap tables stored after the palette colours
MapLevel DemoArchive_Level1();              // DEMO1.MAP: 13 rooms, steps, slopes, sky, pillar, masked and one-way walls
MapLevel DemoArchive_Level2();              // DEMO2.MAP: 1024 rooms, 8192 walls, 8192 sprites
// Members in order: PALETTE.DAT, TILES000.ART, TILES001.ART, DEMO1.MAP, DEMO2.MAP.
std::vector<GrpMember> DemoArchive_Members();
Bytes DemoArchive_Build();                  // the whole archive
